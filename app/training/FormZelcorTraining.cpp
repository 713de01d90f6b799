// The main window's side of the training macros: the hidden Help menu commands, training mode
// (the training project on the faceplates), the engine's commands played on the faceplates
// (the pointer's glide, button presses, lamps, LCD lines, sounds, the narrator) and the
// faceplate hooks that record a macro.

#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/PanelOpening.h"

#include "app/faceplates/ALed.h"
#include "app/AppLog.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/training/FormNarrator.h"
#include "app/training/FormPointer.h"
#include "app/training/FormRecordMacro.h"
#include "app/training/FormShowMeHelp.h"
#include "app/project/NodeMenuRules.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/project/ProjectCommands.h"
#include "app/training/PointerGlide.h"
#include "app/project/ProjectTree.h"
#include "app/training/Training.h"
#include "app/training/TrainingPickers.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/FileFailures.h"
#include "core/ProgramValues.h"
#include "core/UserDialogs.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"
#include "schemas/TrainingCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSoundEffect>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace zel {

namespace {

// The longest a sound played to its end is waited for.
constexpr int kSoundWaitMs = 60000;
// The pause after a button press.
constexpr int kPressPauseMs = 500;
// The pointer's speed when none was chosen (pixels a tick).
constexpr int kDefaultSpeed = 5;
// Marks a faceplate control whose clicks are recorded.
const char* const kHooked = "zelTrainingHook";

// The lamp names used in recorded macros, by lamp.
const char* LedWord(TFaciaLed led)
{
    // These words become part of the lamps' object names, which are written into macros and looked
    // up when they are played. A changed word would leave the Blink commands recorded with the old
    // one without their lamp.
    switch (led) {
    case TFaciaLed::Alarm: return "Alarm";
    case TFaciaLed::Trouble: return "Trouble";
    case TFaciaLed::Supervisory: return "Supervisory";
    case TFaciaLed::Power: return "Power";
    case TFaciaLed::Disable: return "Disable";
    case TFaciaLed::AnnunTrouble: return "AnnunTrouble";
    case TFaciaLed::BattTrouble: return "BattTrouble";
    case TFaciaLed::GndFault: return "GndFault";
    case TFaciaLed::WalkTest: return "WalkTest";
    case TFaciaLed::AlarmSilence: return "AlarmSilence";
    case TFaciaLed::RemoteDisconnect: return "RemoteDisconnect";
    case TFaciaLed::WaterFlow: return "WaterFlow";
    case TFaciaLed::ServiceDetector: return "ServiceDetector";
    case TFaciaLed::ADXServiceDetector: return "ADXServiceDetector";
    case TFaciaLed::ADXRemoteDisconnect: return "ADXRemoteDisconnect";
    case TFaciaLed::UserKey1: return "UserKey1";
    case TFaciaLed::UserKey2: return "UserKey2";
    case TFaciaLed::ADXMonitor: return "ADXMonitor";
    case TFaciaLed::ADXReset: return "ADXReset";
    case TFaciaLed::ADXPanelSilence: return "ADXPanelSilence";
    case TFaciaLed::ADXDrill: return "ADXDrill";
    case TFaciaLed::IDCAlarm: return "IDCAlarm";
    case TFaciaLed::IDCTrouble: return "IDCTrouble";
    case TFaciaLed::IDCSupervisory: return "IDCSupervisory";
    case TFaciaLed::NACTrouble: return "NACTrouble";
    }
    return "Lamp";
}

// A control name from a caption: its letters and digits ("Signal Silence && Drill" ->
// "btnSignalSilenceDrill").
QString ButtonName(const QString& caption)
{
    // A caption without letters or digits gives the bare "btn".
    QString name = QStringLiteral("btn");
    for (const QChar c : caption)
        if (c.isLetterOrNumber())
            name += c;
    return name;
}

// Depth first through the children of a widget, names compared without regard to case.
QWidget* FindChildNamed(QWidget* parent, const QString& name)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Children that are not widgets, such as layouts, are passed over; the widgets inside a
        // layout are children of the parent widget itself.
        if (!widget)
            continue;
        // A child is compared before its own children are searched, and the first match wins. The
        // widget the search starts from is not compared.
        if (widget->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return widget;
        if (QWidget* found = FindChildNamed(widget, name))
            return found;
    }
    return nullptr;
}

// The narrator picture: a speaker's head with a speech bubble, drawn here.
QPixmap NarratorPixmap()
{
    QPixmap pixmap(72, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x40, 0x40, 0x50);
    p.setPen(QPen(outline, 2));
    // Shoulders and head.
    p.setBrush(QColor(0x3a, 0x6e, 0xa5));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 draws the upper half of the ellipse,
    // from y 40 to 60, as the shoulders.
    p.drawChord(QRectF(4, 40, 44, 40), 0, 180 * 16);
    p.setBrush(QColor(0xf1, 0xc2, 0x8f));
    p.drawEllipse(QRectF(13, 14, 26, 28));
    // The speech bubble with its tail toward the mouth.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(38, 2, 32, 22), 8, 8);
    QPainterPath tail;
    tail.moveTo(44, 22);
    tail.lineTo(36, 32);
    tail.lineTo(52, 23);
    tail.closeSubpath();
    p.setBrush(QColor(0xff, 0xfb, 0xe6));
    // The two shapes are joined before drawing, so no outline runs between the bubble and its
    // tail.
    p.drawPath(bubble.united(tail));
    p.setBrush(outline);
    p.setPen(Qt::NoPen);
    // Three dots at x 46, 54 and 62, centred in the bubble, which reaches from 38 to 70.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(46 + i * 8, 13), 2, 2);
    return pixmap;
}

} // namespace

// The state of training that outlives a single macro: the engine, its windows and the pointer's
// path. The windows are held by guarded pointers because they can go away on their own: the
// recorder frees itself on closing, and the pointer is deleted when a macro ends.
struct TFormZelcor::TTrainingGlue {
    std::unique_ptr<TTraining> training;
    // Set when New or Existing Macro is chosen, cleared when the engine closes a macro. The
    // faceplate hooks stay in place and look at this flag on each click.
    bool recording = false;
    int speed = kDefaultSpeed;
    QPointer<TFormRecordMacro> recorder;
    QPointer<TFormNarrator> narrator;
    QPointer<TFormPointer> pointer;
    QPointer<QSoundEffect> media;
    // Runs only during a glide; that it has stopped is the sign MovePointerTo waits for.
    QTimer* timerMove = nullptr;
    bool lcdHooked = false;
    // The positions of the current glide, with glideAt as the index of the next one to show.
    QVector<QPoint> glide;
    int glideAt = 0;
    QPointer<QLabel> picture;
};

// Dereferenced without a check, so BuildTrainingMenus has to run before training is used.
// NarratorPicture and TakeNarration do check and can be called earlier.
TFormZelcor::TTrainingGlue& TFormZelcor::TrainingGlue() const { return *fTrainingGlue; }
TTraining* TFormZelcor::Training() const { return fTrainingGlue->training.get(); }
bool TFormZelcor::Recording() const { return fTrainingGlue->recording; }
int TFormZelcor::TrainingSpeed() const { return fTrainingGlue->speed; }
TFormRecordMacro* TFormZelcor::MacroRecorder() const { return fTrainingGlue->recorder; }
TFormNarrator* TFormZelcor::Narrator() const { return fTrainingGlue->narrator; }
TFormPointer* TFormZelcor::Pointer() const { return fTrainingGlue->pointer; }
QLabel* TFormZelcor::NarratorPicture() const { return fTrainingGlue ? fTrainingGlue->picture : nullptr; }

// ---- Menu ----

void TFormZelcor::BuildTrainingMenus(QMenu* help)
{
    fTrainingGlue = std::make_shared<TTrainingGlue>();
    TTrainingGlue& glue = *fTrainingGlue;
    glue.timerMove = new QTimer(this);
    // A tick each millisecond at best, one position a tick; the speed chosen changes the distance
    // between positions and not the interval.
    glue.timerMove->setInterval(1);
    connect(glue.timerMove, &QTimer::timeout, this, [this] {
        TTrainingGlue& g = TrainingGlue();
        // Events run here can end the macro and delete the pointer, so the pointer is checked
        // after them and before it is moved.
        QCoreApplication::processEvents();
        if (g.glideAt >= g.glide.size() || !g.pointer) {
            g.timerMove->stop();
            return;
        }
        g.pointer->MoveTo(g.glide.at(g.glideAt++));
        QCoreApplication::processEvents();
    });

    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    QAction* speed = AddItem(help, S("Training Speed"), false);
    QMenu* record = AddMenu(help, S("Record Macro"), false);
    QAction* newMacro = AddItem(record, S("New Macro"), false);
    QAction* existing = AddItem(record, S("Existing Macro"), false);
    QAction* showMe = AddItem(help, S("Show-Me Help"), false);
    QAction* stop = AddItem(help, S("Stop Macro"), false);
    AddItem(help, S("Training Demo"), false);
    BindCommand(speed, [this] { mnuTrainingSpeedClick(); });
    BindCommand(newMacro, [this] { mnuNewMacroClick(); });
    BindCommand(existing, [this] { mnuExistingMacroClick(); });
    BindCommand(showMe, [this] { mnuShowMeHelpClick(); });
    BindCommand(stop, [this] { mnuStopMacroClick(); });

    // The questions are replaceable functions, and each reports a cancel as no value. An accepted
    // empty text remains a value: an empty macro name goes on to the check of the name, and an
    // empty message can be recorded.
    AskMacroName = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(this, Tr("New Macro"), Tr("Please enter macro name"),
                                                   QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    AskMacroMessage = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QString(), Tr("Please enter a message"),
                                                   QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    PickMacroFile = [this](const QString& folder) -> std::optional<QString> {
        TFormFilePicker picker(Tr("Existing Macro"), QStringLiteral("*.MAC"), folder, this);
        if (picker.exec() != QDialog::Accepted || picker.FileName().isEmpty())
            return std::nullopt;
        return picker.FileName();
    };
    RunTrainingSpeedDialog = [this](int current) -> std::optional<int> {
        TFormTrainingSpeed dialog(current, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Speed();
    };
    // The result is empty when the dialog ended without a macro chosen; mnuShowMeHelpClick then
    // does nothing more.
    RunShowMeHelpDialog = [this](TTraining& training) {
        TFormShowMeHelp dialog(fDialogs, TADXFiles::Instance().TrainingDir(), this);
        dialog.Training = &training;
        dialog.exec();
        return dialog.MacroFileName;
    };
}

void TFormZelcor::mnuTrainingSpeedClick()
{
    if (!RunTrainingSpeedDialog)
        return;
    // The speed is raised to at least 1 pixel a tick: a choice of 0 would give the glide no step
    // forward.
    if (const std::optional<int> speed = RunTrainingSpeedDialog(TrainingGlue().speed))
        TrainingGlue().speed = qMax(1, *speed);
}

void TFormZelcor::mnuNewMacroClick()
{
    // A narration typed goes into the macro it was typed for, before another one is opened.
    TakeNarration();
    // A macro playing keeps the training project until it ends.
    if (Training() && Training()->Playing())
        return;
    TTrainingGlue& glue = TrainingGlue();
    glue.recording = true;
    const std::optional<QString> name = AskMacroName ? AskMacroName() : std::nullopt;
    if (!name)
        return;
    const QString fileName = TADXFiles::Instance().GetMacroFileName(name->trimmed());
    if (fileName.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("\"%1\" is not a valid macro name.").arg(*name));
        return;
    }
    if (QFileInfo::exists(fileName)) {
        if (!fDialogs.AskYesNo(TDialogKind::Warning, Tr("Are you sure to erase existing file?")))
            return;
        // A file that cannot be removed ends the command here, before the open project is saved
        // and left.
        if (QFile macro(fileName); !macro.remove()) {
            qCWarning(lcApp) << "Cannot erase the macro file" << fileName << macro.errorString();
            fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({FileOperationFailure(
                                                         TFileOperation::Delete, fileName, macro.errorString())}));
            return;
        }
    }
    // The engine is used only after this call, because EnterTrainingMode creates it on first use.
    if (!EnterTrainingMode())
        return;
    if (!glue.training->CreateMacro(fileName))
        return;
    OpenMacroRecorder();
}

void TFormZelcor::mnuExistingMacroClick()
{
    TakeNarration();
    // A macro playing keeps the training project until it ends.
    if (Training() && Training()->Playing())
        return;
    TTrainingGlue& glue = TrainingGlue();
    glue.recording = true;
    const QString folder = TADXFiles::Instance().TrainingDir();
    const std::optional<QString> file = PickMacroFile ? PickMacroFile(folder) : std::nullopt;
    // The picker's answer is checked on the disk, so a name without a file behind it does not lead
    // into training mode.
    if (!file || !QFileInfo(*file).isFile())
        return;
    if (!EnterTrainingMode())
        return;
    if (!glue.training->OpenMacro(*file))
        return;
    // The recorder gets its engine in here, and LoadMacro lists the commands from that engine, so
    // the order of the two calls matters.
    OpenMacroRecorder();
    if (glue.recorder)
        glue.recorder->LoadMacro();
}

void TFormZelcor::mnuShowMeHelpClick()
{
    TakeNarration();
    // A macro playing keeps the training project until it ends.
    if (Training() && Training()->Playing())
        return;
    TTrainingGlue& glue = TrainingGlue();
    // The dialog takes the engine by reference, so it is created even though training mode has not
    // been entered yet.
    if (!glue.training)
        WireTraining();
    if (!RunShowMeHelpDialog)
        return;
    const QString macro = RunShowMeHelpDialog(*glue.training);
    if (macro.isEmpty() || !QFileInfo(macro).isFile())
        return;
    if (!EnterTrainingMode())
        return;
    // This returns when the macro has ended or was stopped, and only then is the training project
    // closed.
    glue.training->ExecuteMacro(macro, 0);
    CloseProjectView();
}

void TFormZelcor::mnuStopMacroClick()
{
    if (TTraining* training = Training())
        training->StopMacro();
}

// ---- Training mode ----

bool TFormZelcor::EnterTrainingMode()
{
    // The checks that can refuse come first: a connected panel, then the saving of open work.
    // Until both have passed, the open project stays as it is.
    if (PanelConnected()) {
        fDialogs.ShowMessage(TDialogKind::Information, CloseWhileConnectedText());
        return false;
    }
    // What is open (the panels, then the project) is saved first, as when the project is closed.
    LeaveOpenEditor();
    if (PanelOpening().SaveBeforeLeaving().SaveBeforeLeavingProject(true) == TPanelSaveBeforeLeaving::TLeaving::Stayed)
        return false;
    CloseProjectView();

    const QString folder = TADXFiles::Instance().TrainingDir();
    TPropProject* project = fModel->Project();
    // The name is simply appended, so the training folder's path has to end with a separator.
    if (!project || !project->OpenProject(folder + QStringLiteral("Project.xml"))) {
        qCWarning(lcApp) << "Cannot open the training project in" << folder;
        fDialogs.ShowMessage(TDialogKind::Error, Tr("The training project could not be opened."));
        return false;
    }
    const QString name = QStringLiteral("Training");
    project->SetFolder(folder);
    project->SetProject_Name(name);
    SetCurrentProjectName(name);
    if (fTree) {
        fTree->RebuildProjectTree(name);
        ShowProjectView();
        // Down to the first panel, whose faceplate then shows.
        QTreeWidgetItem* node = fTree->currentItem();
        // Goes down through the first child at each level and ends at a panel or at a node without
        // children. A tree without a current item gives no node, and the selection stays
        // untouched.
        while (node && node->childCount() > 0 && NodeKindOfImage(TProjectTree::ImageIndex(node)) != TNodeKind::Panel)
            node = node->child(0);
        if (node && node != fTree->currentItem()) {
            fTree->setCurrentItem(node);
            // The node is also dispatched by hand, so that its faceplate is shown here and not
            // left to the selection alone.
            fTree->DispatchTreeNode();
        }
    }
    InspectorInterface().Hide();
    if (fFaceplates && fFaceplates->Modem())
        fFaceplates->Modem()->hide();
    // The engine comes before the narrator, which keeps a plain pointer to it. WireTraining does
    // not replace an engine once made, so that pointer stays valid on later entries.
    WireTraining();
    TTrainingGlue& glue = TrainingGlue();
    if (!glue.narrator) {
        glue.narrator = new TFormNarrator(this);
        glue.narrator->Training = glue.training.get();
    }
    glue.narrator->show();
    ShowNarratorPicture();
    return true;
}

namespace {

// The bottom right corner of the client area, clear of the faceplate at its top left.
void PlaceInCorner(const QWidget* area, QWidget* picture)
{
    // In an area of 800 by 600 a picture of 72 by 64 goes to (723, 531), 5 pixels from both edges.
    // In an area narrower than the picture the negative result becomes 0, which keeps its left
    // part visible.
    picture->move(qMax(0, area->width() - picture->width() - 5), qMax(0, area->height() - picture->height() - 5));
}

// Keeps the narrator picture in the bottom right corner of the client area as that area changes
// size (a resized window, the inspector hidden on entering training mode).
class TCornerAnchor : public QObject {
public:
    // The picture is the parent, so the anchor goes away with it and does not keep a dangling
    // pointer to the label. Qt drops the event filter of a deleted object by itself.
    TCornerAnchor(QWidget* area, QLabel* picture) : QObject(picture), fArea(area), fPicture(picture)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The area already has its new size when this event arrives, so the corner can be worked
        // out at once.
        if (watched == fArea && event->type() == QEvent::Resize)
            PlaceInCorner(fArea, fPicture);
        // The event is passed on, as the area still has to lay out its own contents.
        return false;
    }

private:
    QWidget* fArea;
    QLabel* fPicture;
};

} // namespace

void TFormZelcor::ShowNarratorPicture()
{
    TTrainingGlue& glue = TrainingGlue();
    QWidget* client = fClientArea ? fClientArea : this;
    if (!glue.picture) {
        glue.picture = new QLabel(client);
        glue.picture->setObjectName(QStringLiteral("imgNarrator"));
        glue.picture->setPixmap(NarratorPixmap());
        glue.picture->adjustSize();
        // Created together with the picture and not on later calls; otherwise each entry into
        // training mode would add one more filter to the area.
        new TCornerAnchor(client, glue.picture);
    }
    PlaceInCorner(client, glue.picture);
    glue.picture->show();
    // Siblings in the client area, such as faceplates shown later, could cover the picture, so it
    // is brought to the front each time.
    glue.picture->raise();
}

// Creates the engine once and sets its handlers on each call, which simply replaces the former
// ones. The handlers tie each command of a macro to the faceplates, and the close handler ends
// recording.
void TFormZelcor::WireTraining()
{
    TTrainingGlue& glue = TrainingGlue();
    if (!glue.training)
        glue.training = std::make_unique<TTraining>();
    TTraining& t = *glue.training;
    t.OnPressButtonCommand = [this](const QString& control) { PressButtonCommand(control); };
    t.OnBlinkCommand = [this](const QString& control, bool on) {
        // A name that is not found gives null and a control that is no lamp fails the cast; in
        // both cases the command has no effect.
        if (auto* led = qobject_cast<ThhALed*>(FindControlByName(control)))
            led->ChangeBlink(on);
    };
    t.OnDelayCommand = [this](int ms) { Training()->Wait(ms); };
    t.OnDisplayLineCommand = [this](int line, const QString& text) {
        UpdateLCDLabels(line, text);
        // The macro runs in one long call, so waiting events are handled here to let the text be
        // painted before the next command.
        QCoreApplication::processEvents();
    };
    t.OnPlaySoundFileCommand = [this](const QString& file, bool wait) { PlaySoundFile(file, wait); };
    t.OnNarrateCommand = [this](const QString& message, bool sync) {
        TTrainingGlue& g = TrainingGlue();
        // The narrator is made again if it has gone away since training mode was entered.
        if (!g.narrator) {
            g.narrator = new TFormNarrator(this);
            g.narrator->Training = Training();
            g.narrator->show();
        }
        g.narrator->Narrate(message, sync);
    };
    t.OnInitMacro = [this] {
        TTrainingGlue& g = TrainingGlue();
        if (!g.pointer)
            g.pointer = new TFormPointer(this);
    };
    t.OnExitMacro = [this] {
        TTrainingGlue& g = TrainingGlue();
        g.timerMove->stop();
        // Deleting the window clears the guarded pointer, so the next macro starts with a new one.
        delete g.pointer.data();
    };
    t.OnStopMacro = [this] {
        TTrainingGlue& g = TrainingGlue();
        // Stopping the timer and the sound also ends the waits in MovePointerTo and PlaySoundFile,
        // whose conditions look at exactly these two.
        g.timerMove->stop();
        if (g.media)
            g.media->stop();
    };
    t.OnCloseMacro = [this] {
        CloseProjectView();
        // From here on clicks on the faceplates are no longer recorded, though the hooks remain.
        TrainingGlue().recording = false;
    };
    t.OnError = [this](const QString& error) { fDialogs.ShowMessage(TDialogKind::Error, error); };
}

// Expects the engine and the training project's panel to be there already. It can be called for
// one macro after another: the hooks mark what they have covered, and the windows still open are
// used again.
void TFormZelcor::OpenMacroRecorder()
{
    TTrainingGlue& glue = TrainingGlue();
    HookFaceplatesForRecording();
    if (!glue.recorder)
        glue.recorder = new TFormRecordMacro(this);
    glue.recorder->Training = glue.training.get();
    const TPanelBase* panel = fModel->Panel();
    QTabWidget* pcPanel = panel ? Faceplates().PageControl(const_cast<TPanelBase*>(panel)->Panel_Type()) : nullptr;
    if (pcPanel) {
        const QPoint client = fClientArea ? fClientArea->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
        // The recorder goes to the right of the faceplate at the height of its top edge: with the
        // client area at x 100 and a faceplate 600 wide, it stands at 700.
        glue.recorder->move(client.x() + pcPanel->width(), PointerTarget(pcPanel).y());
    }
    glue.recorder->show();
    if (!glue.narrator) {
        glue.narrator = new TFormNarrator(this);
        glue.narrator->Training = glue.training.get();
    }
    glue.recorder->Narrator = glue.narrator;
    // Placed 4 pixels below the recorder. The recorder is shown first because a window's frame,
    // which counts in its bottom edge, is known only after that.
    glue.narrator->move(glue.recorder->x() + 20, glue.recorder->frameGeometry().bottom() + 4);
    glue.narrator->SetEditable(true);
    // The narration typed is stored when the technician leaves it, not at every key; what it
    // refuses is told as every field's refusal is.
    glue.narrator->OnTextTaken = [this] { TakeNarration(); };
    glue.narrator->OnRefused = [this](const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); };
    glue.narrator->show();
}

// ---- Finding controls and the pointer ----

QWidget* TFormZelcor::FindControlByName(const QString& name) const
{
    // Looks only on the faceplate of the current panel, through its tab pages in order, hidden
    // ones included. No faceplate, no panel, an empty name or no match all give null, which
    // callers must expect.
    if (name.isEmpty() || !fFaceplates)
        return nullptr;
    const TPanelBase* panel = fModel->Panel();
    if (!panel)
        return nullptr;
    QTabWidget* pcPanel = fFaceplates->PageControl(const_cast<TPanelBase*>(panel)->Panel_Type());
    if (!pcPanel)
        return nullptr;
    for (int i = 0; i < pcPanel->count(); ++i)
        if (QWidget* found = FindChildNamed(pcPanel->widget(i), name))
            return found;
    return nullptr;
}

QPoint TFormZelcor::PointerTarget(QWidget* control)
{
    // The middle of the top edge: for a control 80 wide it is 40 to the right of the control's
    // corner. Without a control the result is the screen's origin.
    return control ? control->mapToGlobal(QPoint(control->width() / 2, 0)) : QPoint();
}

// Works out the whole path first, then lets the timer walk along it while this call waits. When it
// returns the timer is stopped, so a later glide starts from a settled pointer.
void TFormZelcor::MovePointerTo(const QPoint& target)
{
    TTrainingGlue& glue = TrainingGlue();
    if (!glue.pointer)
        glue.pointer = new TFormPointer(this);
    glue.glide = GlidePositions(glue.pointer->Position(), target, glue.speed);
    glue.glideAt = 0;
    // No positions mean there is nothing to walk, so the timer is not started.
    if (glue.glide.isEmpty())
        return;
    glue.timerMove->start();
    // A generous limit: a tick each few milliseconds at most.
    const int limit = 2000 + int(glue.glide.size()) * 50;
    // The path is done once the timer has stopped itself at its end, or was stopped with the
    // macro. The guard covers a timer freed along with the window during the wait.
    const auto done = [timer = QPointer<QTimer>(glue.timerMove)] { return !timer || !timer->isActive(); };
    if (Training())
        Training()->Wait(limit, done);
    // After a wait that ran into its limit the timer would still be running and moving the pointer
    // during the next commands.
    glue.timerMove->stop();
}

void TFormZelcor::PressButtonCommand(const QString& controlName)
{
    QCoreApplication::processEvents();
    // The glide, the sound and the pause below handle events, and the control can be destroyed in
    // any of them. It is therefore held by a guarded pointer and checked again after the waits.
    const QPointer<QWidget> control = FindControlByName(controlName);
    if (!control)
        return;
    TTrainingGlue& glue = TrainingGlue();
    if (!glue.pointer)
        glue.pointer = new TFormPointer(this);
    glue.pointer->show();
    glue.pointer->raise();
    MovePointerTo(PointerTarget(control));
    if (!control)
        return;
    const QString style = control->styleSheet();
    // The leading semicolon closes a last declaration that may lack one, so the colour is added to
    // the control's style without spoiling it.
    control->setStyleSheet(style + QStringLiteral(";background:red;"));
    QCoreApplication::processEvents();
    PlaySoundFile(TADXFiles::Instance().AppPath() + QStringLiteral("Sound/Clicker.wav"), true);
    if (Training())
        Training()->Wait(kPressPauseMs);
    if (!control)
        return;
    // The style is put back before the click, because the click's own action may change the style
    // or remove the control.
    control->setStyleSheet(style);
    // The control's own click: a disabled control does nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(control.data()))
        button->click();
}

void TFormZelcor::PlaySoundFile(const QString& fileName, bool wait)
{
    // Without the file or a sound output there is no end to wait for, so the macro goes on at once
    // even when the command is synchronous.
    if (!QFileInfo(fileName).isFile() || QMediaDevices::audioOutputs().isEmpty())
        return;
    TTrainingGlue& glue = TrainingGlue();
    if (!glue.media)
        glue.media = new QSoundEffect(this);
    // All sounds share this one effect, so a new sound cuts off one still playing from an
    // asynchronous command.
    glue.media->stop();
    glue.media->setSource(QUrl::fromLocalFile(fileName));
    glue.media->play();
    if (!wait || !Training())
        return;
    const QPointer<QSoundEffect> media(glue.media);
    // Not playing counts as ended only in the Ready state. An effect that is still loading is not
    // playing either, and would otherwise seem finished before it began.
    const auto ended = [media] {
        return !media || media->status() == QSoundEffect::Error
               || (media->status() == QSoundEffect::Ready && !media->isPlaying());
    };
    // Let it load and start first, then wait for its end.
    Training()->Wait(2000, [media] { return !media || media->isPlaying() || media->status() == QSoundEffect::Error; });
    // The wait is bounded, so a sound longer than a minute plays on while the macro continues.
    Training()->Wait(kSoundWaitMs, ended);
}

// ---- Recording ----

void TFormZelcor::HookFaceplatesForRecording()
{
    TFaceplates& faceplates = Faceplates();
    TFaceplateParts& parts = FaceplateParts();
    // Wrapped once only: a second wrapping would take the first one for the previous handler and
    // add a layer with each macro opened.
    if (!TrainingGlue().lcdHooked) {
        TrainingGlue().lcdHooked = true;
        std::function<void(int)> previous = faceplates.OnLCDClick;
        faceplates.OnLCDClick = [this, previous](int line) {
            // While recording, a click on a display line asks for a message instead of doing its
            // usual work; otherwise the former handler runs.
            if (Recording()) {
                OnMacroLCDClick(line);
                return;
            }
            if (previous)
                previous(line);
        };
    }
    // Lamps without a name get "led", the lamp's word and the index if it is not 0: Alarm gives
    // "ledAlarm", and NACTrouble with index 2 gives "ledNACTrouble2". The loop relies on Alarm and
    // NACTrouble being the ends of an unbroken enumeration. Names already set are kept.
    for (QTabWidget* pc : faceplates.All()) {
        // Lamps get names that macros can refer to.
        for (int l = int(TFaciaLed::Alarm); l <= int(TFaciaLed::NACTrouble); ++l)
            for (int index = 0; index <= 32; ++index)
                if (ThhALed* led = parts.Led(pc, TFaciaLed(l), index); led && led->objectName().isEmpty())
                    led->setObjectName(QStringLiteral("led") + QLatin1String(LedWord(TFaciaLed(l)))
                                       + (index ? QString::number(index) : QString()));
        for (ThhALed* led : pc->findChildren<ThhALed*>()) {
            // The mark on the control keeps it from being hooked twice, which would record one
            // click as two commands.
            if (led->property(kHooked).toBool())
                continue;
            led->setProperty(kHooked, true);
            std::function<void()> previous = led->OnClick;
            const QPointer<ThhALed> guarded(led);
            // The click is recorded before the lamp's former handler runs, so the value stored
            // comes from the lamp's state before that handler can change it.
            led->OnClick = [this, previous, guarded] {
                if (guarded)
                    OnMacroLEDClick(guarded);
                if (previous)
                    previous();
            };
        }
        for (QAbstractButton* button : pc->findChildren<QAbstractButton*>()) {
            // The buttons a tab bar makes for itself, such as its scroll arrows, belong to the
            // window's handling and are not part of the faceplate.
            if (button->property(kHooked).toBool() || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            button->setProperty(kHooked, true);
            if (button->objectName().isEmpty())
                button->setObjectName(ButtonName(button->text()));
            // A button needs no chaining as the lamps do, since a signal can have several
            // receivers and the button's own action stays connected.
            connect(button, &QAbstractButton::clicked, this, [this, button] { onMacroPressButtonClick(button); });
        }
    }
}

void TFormZelcor::TakeNarration()
{
    // Does nothing before the menus are built or when no recorder is open, so the menu commands
    // can call it without checks.
    if (fTrainingGlue && fTrainingGlue->recorder)
        fTrainingGlue->recorder->TakeNarration();
}

// The common path of the three kinds of recorded clicks: it adds the command with one parameter to
// the engine, has the recorder list it, and saves the macro.
void TFormZelcor::RecordCommand(const QString& keyword, const QString& controlName, const QString& paramName,
                                const QString& value)
{
    TTrainingGlue& glue = TrainingGlue();
    // A narration typed goes into its command before the rows move.
    TakeNarration();
    // Only into the macro the recorder shows: a recording flag left over from a cancelled
    // New or Existing Macro must not write into a macro closed before.
    if (!glue.training || !glue.training->IsOpen() || !glue.recorder || glue.recorder->isHidden())
        return;
    // The recorder selects the new row, so clicks made one after another keep their order: with
    // row 2 selected they go to 3, 4 and 5.
    const int at = glue.recorder->InsertPosition();
    glue.training->AddCommand(at, keyword, controlName);
    glue.training->AddParam(at, paramName, value);
    glue.recorder->AddCommand(at);
    glue.training->SaveMacro();
}

void TFormZelcor::onMacroPressButtonClick(QAbstractButton* button)
{
    TTrainingGlue& glue = TrainingGlue();
    // A playing macro presses faceplate buttons through their real click, which arrives here too.
    // Without the check for playing, the macro would record its own presses.
    if (!glue.recording || !button || (glue.training && glue.training->Playing()))
        return;
    RecordCommand(QStringLiteral("PressButton"), button->objectName(), QStringLiteral("Caption"), button->text());
}

void TFormZelcor::OnMacroLEDClick(ThhALed* led)
{
    TTrainingGlue& glue = TrainingGlue();
    if (!glue.recording || !led || (glue.training && glue.training->Playing()))
        return;
    // A lamp has no caption, so its object name also serves as the name of the parameter.
    RecordCommand(QStringLiteral("Blink"), led->objectName(), led->objectName(), RecordedBlinkValue(led->Blink()));
}

void TFormZelcor::OnMacroLCDClick(int line)
{
    TTrainingGlue& glue = TrainingGlue();
    // Other line numbers have no command of their own: the choice below knows only DisplayLine1
    // and DisplayLine2.
    if (!glue.recording || (line != 1 && line != 2) || (glue.training && glue.training->Playing()))
        return;
    const TPanelBase* panel = fModel->Panel();
    QLabel* label = panel ? Faceplates().LCD(Faceplates().PageControl(const_cast<TPanelBase*>(panel)->Panel_Type()), line)
                          : nullptr;
    // The label is looked up before the question is asked, so the technician is not asked for a
    // message that could not be recorded.
    if (!label || !AskMacroMessage)
        return;
    const std::optional<QString> message = AskMacroMessage();
    if (!message)
        return;
    RecordCommand(line == 1 ? QStringLiteral("DisplayLine1") : QStringLiteral("DisplayLine2"), label->objectName(),
                  QStringLiteral("Message"), *message);
}

} // namespace zel
