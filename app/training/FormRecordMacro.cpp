/*
 * Edits and plays a training macro whose commands live in the engine; the list holds only their
 * names, row for row. After a change to the order or number of commands the list is built anew by
 * Relist and the editors are filled again by ShowCommandParams, while an edited parameter goes
 * straight to the engine through WriteParam. A narration typed in the narrator is the exception:
 * it waits there until TakeNarration stores it, so the methods that change rows or the selection
 * take it first. Playing runs nested event loops, during which the window can be closed and freed.
 */
#include "app/training/FormRecordMacro.h"

#include "app/dialogs/DialogParts.h"
#include "app/training/FormNarrator.h"
#include "app/training/Training.h"
#include "app/training/TrainingPickers.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "schemas/TrainingCommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zel {

namespace {

// The command list: a row dropped onto another is handed to the window, which moves the
// command in the macro and lists it anew.
class TMacroList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(int from, int onto)> OnDropOnto;

protected:
    // The drop leaves the list's own rows alone and only reports the two row numbers, with -1 as
    // the target for empty space. The engine's order is changed by the handler, and the list then
    // follows it.
    void dropEvent(QDropEvent* event) override
    {
        const int from = currentRow();
        const QModelIndex target = indexAt(event->position().toPoint());
        // The view removes the dragged row itself after a move action. Ignoring the action
        // prevents that, as the handler has already listed the rows anew by then.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (from >= 0 && OnDropOnto)
            OnDropOnto(from, target.isValid() ? target.row() : -1);
    }
};

QToolButton* PlayerButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(Tr(hint));
    b->setAutoRaise(true);
    return b;
}

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

} // namespace

TFormRecordMacro::TFormRecordMacro(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormRecordMacro"));
    // The window frees itself on closing, so whoever keeps a pointer to it must use a guarded one,
    // as Play does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr("Record Macro"));

    auto* list = new TMacroList(this);
    list->OnDropOnto = [this](int from, int onto) { MoveRow(from, onto); };
    lbCommand = list;
    lbCommand->setObjectName(QStringLiteral("lbCommand"));
    lbCommand->setDragDropMode(QAbstractItemView::InternalMove);
    lbCommand->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCommand->setMinimumWidth(140);
    lbCommand->setMaximumWidth(170);

    lblParam1 = new QLabel(this);
    lblParam1->setObjectName(QStringLiteral("lblParam1"));
    // A paste or an input method's text goes through the checks of every field: whole or told.
    edParam = NewLimitedEdit(this, 32767);
    edParam->setObjectName(QStringLiteral("edParam"));
    sbFileName = new QToolButton(this);
    sbFileName->setObjectName(QStringLiteral("sbFileName"));
    sbFileName->setText(QStringLiteral("\u2026"));
    TEntryLineEdit* delay = NewLimitedEdit(this, 9);
    delay->TakeDigitsOnly();
    edIntParam = delay;
    edIntParam->setObjectName(QStringLiteral("edIntParam"));
    // Up to nine digits, so the largest delay is 999999999, which still fits a 32-bit int. An
    // empty field passes the validator, and the handler of textEdited writes it as 0.
    edIntParam->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edIntParam));

    const auto radioGroup = [this](const char* name, const char* a, const char* b, QRadioButton** ra,
                                   QRadioButton** rb) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(box);
        *ra = new QRadioButton(Tr(a), box);
        *rb = new QRadioButton(Tr(b), box);
        row->addWidget(*ra);
        row->addWidget(*rb);
        return box;
    };
    rgBlink = radioGroup("rgBlink", "Blink", "Steady", &rbBlink, &rbSteady);
    rgWait = radioGroup("rgWait", "Synchronous", "Asynchronous", &rbSynchronous, &rbAsynchronous);
    rbBlink->setChecked(true);
    rbSynchronous->setChecked(true);

    btnAddCommand = new QPushButton(Tr("&Add Command"), this);
    btnAddCommand->setObjectName(QStringLiteral("btnAddCommand"));
    btnDeleteCommand = new QPushButton(Tr("&Delete Command"), this);
    btnDeleteCommand->setObjectName(QStringLiteral("btnDeleteCommand"));
    btnExit = new QPushButton(Tr("E&xit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));

    btnBegin = PlayerButton(this, "btnBegin", QStyle::SP_MediaSkipBackward, "Begin");
    btnLast = PlayerButton(this, "btnLast", QStyle::SP_MediaSeekBackward, "Last");
    btnPlay = PlayerButton(this, "btnPlay", QStyle::SP_MediaPlay, "Play");
    btnStop = PlayerButton(this, "btnStop", QStyle::SP_MediaStop, "Stop");
    btnNext = PlayerButton(this, "btnNext", QStyle::SP_MediaSeekForward, "Next");
    btnEnd = PlayerButton(this, "btnEnd", QStyle::SP_MediaSkipForward, "End");

    auto* params = new QVBoxLayout;
    params->addWidget(lblParam1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edParam, 1);
    fileRow->addWidget(sbFileName);
    params->addLayout(fileRow);
    params->addWidget(edIntParam);
    params->addWidget(rgBlink);
    params->addWidget(rgWait);
    params->addStretch(1);
    auto* commands = new QVBoxLayout;
    commands->addWidget(btnAddCommand);
    commands->addWidget(btnDeleteCommand);
    commands->addStretch(1);
    commands->addWidget(btnExit);
    auto* player = new QHBoxLayout;
    for (QToolButton* b : {btnBegin, btnLast, btnPlay, btnStop, btnNext, btnEnd})
        player->addWidget(b);
    player->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbCommand, 0, 0, 2, 1);
    grid->addLayout(params, 0, 1);
    grid->addLayout(commands, 0, 2);
    grid->addLayout(player, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    resize(540, 260);

    // Both signals are needed: a click on the row that is already current does not change the
    // current row, yet it must show the parameters again.
    connect(lbCommand, &QListWidget::itemClicked, this, [this] { ShowCommandParams(); });
    connect(lbCommand, &QListWidget::currentRowChanged, this, [this] { ShowCommandParams(); });
    // The clicked signal comes from the user and not from setChecked, so filling the editors does
    // not write the value back. The same holds for textEdited and setText below.
    connect(rbBlink, &QRadioButton::clicked, this, [this] { WriteParam(0, kTrue); });
    connect(rbSteady, &QRadioButton::clicked, this, [this] { WriteParam(0, kFalse); });
    connect(rbSynchronous, &QRadioButton::clicked, this, [this] { WriteParam(1, kTrue); });
    connect(rbAsynchronous, &QRadioButton::clicked, this, [this] { WriteParam(1, kFalse); });
    connect(edParam, &QLineEdit::textEdited, this, [this](const QString& text) { WriteParam(0, text); });
    connect(edIntParam, &QLineEdit::textEdited, this,
            [this](const QString& text) { WriteParam(0, text.isEmpty() ? QStringLiteral("0") : text); });
    connect(sbFileName, &QToolButton::clicked, this, [this] { PickSoundFile(); });
    connect(btnAddCommand, &QPushButton::clicked, this, [this] { btnAddCommandClick(); });
    connect(btnDeleteCommand, &QPushButton::clicked, this, [this] { btnDeleteCommandClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    connect(btnPlay, &QToolButton::clicked, this, [this] { Play(); });
    connect(btnStop, &QToolButton::clicked, this, [this] { Stop(); });
    connect(btnBegin, &QToolButton::clicked, this, [this] { Begin(); });
    connect(btnEnd, &QToolButton::clicked, this, [this] { End(); });
    connect(btnLast, &QToolButton::clicked, this, [this] { Last(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { Next(); });

    // The pickers are replaceable functions, so the commands that use them can run without a modal
    // dialog. An accepted dialog without a choice counts as cancelled.
    PickCommand = [this]() -> std::optional<QString> {
        TFormMacroCommand dialog(this);
        if (dialog.exec() != QDialog::Accepted || dialog.Command().isEmpty())
            return std::nullopt;
        return dialog.Command();
    };
    PickFile = [this](const QString& caption, const QString& mask, const QString& start) -> std::optional<QString> {
        TFormFilePicker dialog(caption, mask, start, this);
        if (dialog.exec() != QDialog::Accepted || dialog.FileName().isEmpty())
            return std::nullopt;
        return dialog.FileName();
    };
    HideEditors();
}

// ---- The list ----

int TFormRecordMacro::SelectedCommand() const
{
    // The selection is asked, not the current row, because a list can have a current row without a
    // selected one.
    const QList<QListWidgetItem*> selected = lbCommand->selectedItems();
    return selected.isEmpty() ? -1 : lbCommand->row(selected.first());
}

void TFormRecordMacro::SelectCommand(int row)
{
    // A row outside the list clears the selection, so callers may pass -1 for an empty list.
    if (row < 0 || row >= lbCommand->count()) {
        lbCommand->setCurrentRow(-1);
        lbCommand->clearSelection();
    } else {
        lbCommand->setCurrentRow(row);
    }
    // Called directly as well, because the list sends no signal when the row was current before.
    ShowCommandParams();
}

// With row 2 selected the new command goes to 3; with none selected, -1 + 1 gives 0, the top.
int TFormRecordMacro::InsertPosition() const { return SelectedCommand() + 1; }

void TFormRecordMacro::Relist(int select)
{
    // The rows may stand for other commands now: the narration was taken before they changed.
    fNarratedRow = -1;
    // Clearing and filling would send currentRowChanged with the list half built, and
    // ShowCommandParams would run on it. The signals stay blocked to the end of the method, so a
    // caller that wants the new row's parameters shown calls ShowCommandParams afterwards.
    const QSignalBlocker block(lbCommand);
    lbCommand->clear();
    if (Training)
        for (int i = 0; i < Training->CommandCount(); ++i)
            lbCommand->addItem(Training->Command(i));
    lbCommand->setCurrentRow(-1);
    lbCommand->clearSelection();
    if (select >= 0 && select < lbCommand->count())
        lbCommand->setCurrentRow(select);
}

void TFormRecordMacro::LoadMacro()
{
    // In a macro without commands row 0 does not exist, so nothing is selected and the editors
    // stay hidden.
    Relist(0);
    ShowCommandParams();
}

void TFormRecordMacro::AddCommand(int position)
{
    Relist(position);
    ShowCommandParams();
}

// ---- The parameters ----

void TFormRecordMacro::HideEditors()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edParam, edIntParam, rgBlink, rgWait, sbFileName})
        w->hide();
    lblParam1->clear();
}

void TFormRecordMacro::TakeNarration()
{
    // The text is stored only if the remembered row is still in the same macro file and still
    // holds a Narrate command. Without these checks a text typed for one command could end in
    // another. While the macro plays, the narrator shows what is being played, so nothing is
    // taken.
    const int row = fNarratedRow;
    if (!Training || Training->Playing() || !Narrator || !Narrator->Editable() || row < 0
        || row >= Training->CommandCount() || Training->MacroFileName() != fNarratedMacro
        || TrainingCommandFromName(Training->Command(row)) != TTrainingCommand::tcNarrate)
        return;
    // A macro nobody changed is not written.
    const QString text = Narrator->Text();
    if (text != Training->ParamValue(row, 0))
        Training->SetParamValue(row, 0, text);
}

void TFormRecordMacro::ShowCommandParams()
{
    // This has to come first: the narrator is emptied below, and a text typed but not yet stored
    // would be lost.
    TakeNarration();
    fNarratedRow = -1;
    // While this is set WriteParam does nothing, so values put into the editors are not taken for
    // the technician's changes.
    fShowing = true;
    HideEditors();
    if (Narrator)
        Narrator->ShowText(QString());
    const int row = SelectedCommand();
    if (!Training || row < 0) {
        fShowing = false;
        return;
    }
    lblParam1->setText(Training->ParamName(row, 0));
    const QString value = Training->ParamValue(row, 0);
    switch (TrainingCommandFromName(Training->Command(row))) {
    // The radio buttons show parameter 0 as a flag, and a click on them writes "True" or "False"
    // back to it.
    case TTrainingCommand::tcBlink:
        (TrainingFlag(value) ? rbBlink : rbSteady)->setChecked(true);
        rgBlink->show();
        break;
    case TTrainingCommand::tcDelay:
        edIntParam->setText(value);
        edIntParam->show();
        break;
    // This command uses two parameters: 0 is the file, changed only through the picker button, and
    // 1 tells whether playing waits for the sound's end.
    case TTrainingCommand::tcPlaySoundFile:
        edParam->setText(value);
        edParam->setReadOnly(true);
        edParam->show();
        (TrainingFlag(Training->ParamValue(row, 1)) ? rbSynchronous : rbAsynchronous)->setChecked(true);
        rgWait->show();
        sbFileName->show();
        break;
    case TTrainingCommand::tcPressButton:
        edParam->setText(value);
        edParam->setReadOnly(true);
        edParam->show();
        break;
    case TTrainingCommand::tcNarrate:
        edParam->setText(value);
        edParam->setReadOnly(true);
        edParam->show();
        if (Narrator) {
            Narrator->ShowText(value);
            // The row is remembered together with the macro's file name, because the same row
            // number in another macro is another command.
            fNarratedRow = row;
            fNarratedMacro = Training->MacroFileName();
        }
        break;
    case TTrainingCommand::tcDisplayLine1:
    case TTrainingCommand::tcDisplayLine2:
        edParam->setText(value);
        // The display lines are typed here directly, so the field, left read-only by the other
        // commands, has to be opened again.
        edParam->setReadOnly(false);
        edParam->show();
        break;
    case TTrainingCommand::tcUnknown:
        break;
    }
    edParam->setCursorPosition(0);
    fShowing = false;
}

void TFormRecordMacro::WriteParam(int param, const QString& value)
{
    // Writes to the selected row, so the editors must belong to the selection; ShowCommandParams
    // keeps the two together.
    const int row = SelectedCommand();
    if (fShowing || !Training || row < 0)
        return;
    Training->SetParamValue(row, param, value);
}

void TFormRecordMacro::PickSoundFile()
{
    TakeNarration();
    const int row = SelectedCommand();
    if (!Training || row < 0 || !PickFile)
        return;
    const std::optional<QString> file = PickFile(Tr("Sound File"), QStringLiteral("*.*"), Training->ParamValue(row, 0));
    if (!file)
        return;
    // The field is read-only and has no link to the engine, so the parameters are shown again to
    // bring the new name into it.
    Training->SetParamValue(row, 0, *file);
    ShowCommandParams();
}

// ---- Commands ----

void TFormRecordMacro::btnAddCommandClick()
{
    if (!Training || !Training->IsOpen() || !PickCommand)
        return;
    // Taken before the picker opens, while the narrated row still has its old number.
    TakeNarration();
    const std::optional<QString> keyword = PickCommand();
    if (!keyword)
        return;
    // The position is found after the dialog has closed, from the selection as it is then. The
    // command and its parameters are all added at this one index.
    const int at = InsertPosition();
    switch (TrainingCommandFromName(*keyword)) {
    case TTrainingCommand::tcDelay:
        Training->AddCommand(at, QStringLiteral("Delay"), QString());
        Training->AddParam(at, QStringLiteral("Delay (ms)"), QStringLiteral("1000"));
        break;
    case TTrainingCommand::tcPlaySoundFile: {
        if (!PickFile)
            return;
        const std::optional<QString> file =
            PickFile(Tr("Sound File"), QStringLiteral("*.*"), TADXFiles::Instance().SoundFolder());
        // The file is asked for before the command is added, so a cancelled picker leaves the
        // macro as it was.
        if (!file)
            return;
        Training->AddCommand(at, QStringLiteral("PlaySoundFile"), QString());
        Training->AddParam(at, QStringLiteral("File Name"), *file);
        // The new command takes over the choice the radio buttons hold at the moment, which is the
        // one last shown or clicked, or Synchronous at the start.
        Training->AddParam(at, QStringLiteral("Wait"), rbSynchronous->isChecked() ? kTrue : kFalse);
        break;
    }
    case TTrainingCommand::tcNarrate:
        Training->AddCommand(at, QStringLiteral("Narrate"), QString());
        Training->AddParam(at, QStringLiteral("Message"), QString());
        Training->AddParam(at, QStringLiteral("Sync"), kTrue);
        if (Narrator)
            Narrator->SetEditable(true);
        break;
    // Other keywords are not added from here. Button presses, lamps and display lines are recorded
    // by clicks on the faceplates, which supply the control's name.
    default:
        return;
    }
    Training->SaveMacro();
    AddCommand(at);
}

void TFormRecordMacro::btnDeleteCommandClick()
{
    TakeNarration();
    const int row = SelectedCommand();
    if (!Training || row < 0 || row >= Training->CommandCount())
        return;
    Training->DeleteCommand(row);
    Training->SaveMacro();
    // The row above the deleted one is selected: after deleting row 3 it is row 2, and after
    // deleting row 0 the -1 leaves nothing selected.
    Relist(row - 1);
    ShowCommandParams();
}

void TFormRecordMacro::MoveRow(int from, int onto)
{
    TakeNarration();
    if (!Training || from < 0 || from >= Training->CommandCount())
        return;
    // The target is a gap counted before the command is taken out. In five commands, row 1 dropped
    // onto row 3 gives 4, and onto empty space 5.
    const int to = onto < 0 ? Training->CommandCount() : onto + 1;
    // Both gaps next to the row leave it where it is: row 2 dropped onto row 1 gives 2, and
    // dropped onto itself gives 3.
    if (to == from || to == from + 1) {
        SelectCommand(from);
        return;
    }
    Training->MoveCommand(from, to);
    Training->SaveMacro();
    // Moving down, the command's own removal shifts the gap up by one: from 1 to gap 4 it ends in
    // row 3. Moving up, from 3 to gap 1, it ends in row 1.
    Relist(to > from ? to - 1 : to);
    ShowCommandParams();
}

void TFormRecordMacro::btnExitClick()
{
    // The narration is taken while the macro is still open; once it is closed there is no command
    // to store it in.
    TakeNarration();
    if (Training) {
        Training->StopMacro();
        Training->CloseMacro();
    }
    close();
}

// ---- Player ----

void TFormRecordMacro::Play()
{
    if (!Training || Training->Playing() || !Training->IsOpen())
        return;
    // The macro is played from its file: with the narration typed.
    TakeNarration();
    // ExecuteMacro returns only when playing has ended, and the window may have been closed and
    // freed by then. From here on the engine is reached through the local pointer and the window
    // through the guarded one.
    const QPointer<TFormRecordMacro> alive(this);
    TTraining* training = Training;
    training->OnNextCommand = [alive](int i) {
        if (!alive)
            return;
        alive->SelectCommand(i);
        QCoreApplication::processEvents();
    };
    // Playing starts at the selected row, or at the first one when none is selected.
    training->ExecuteMacro(training->MacroFileName(), qMax(0, SelectedCommand()));
    // The handler belongs to this run only; macros played from elsewhere must not move the
    // selection here.
    training->OnNextCommand = nullptr;
    if (alive)
        alive->Relist(alive->SelectedCommand());
}

void TFormRecordMacro::Stop()
{
    if (Training)
        Training->StopMacro();
}

void TFormRecordMacro::Begin()
{
    Stop();
    SelectCommand(0);
}

void TFormRecordMacro::End()
{
    Stop();
    // In an empty list this is -1, which clears the selection.
    SelectCommand(lbCommand->count() - 1);
}

void TFormRecordMacro::Last()
{
    Stop();
    // One row up, stopping at the top: 3 gives 2, and 0 stays 0. Without a selection, -2 is raised
    // to 0.
    SelectCommand(qMax(0, SelectedCommand() - 1));
}

void TFormRecordMacro::Next()
{
    Stop();
    // One row down, stopping at the last row. Without a selection it goes to row 0, and in an
    // empty list to -1.
    SelectCommand(qMin(lbCommand->count() - 1, SelectedCommand() + 1));
}

void TFormRecordMacro::closeEvent(QCloseEvent* event)
{
    TakeNarration();
    // A macro still playing is stopped, since its engine does not belong to this window and would
    // play on without it.
    if (Training && Training->Playing())
        Training->StopMacro();
    QWidget::closeEvent(event);
}

} // namespace zel
