// The training windows: the macro recorder and editor on its own, and the main window's training
// commands on a training project (recording clicks on the faceplate, playing a macro on it,
// the New Macro questions).

#include "tests/app/project/ProjectWindowFixture.h"
#include "editors/PasteRoutes.h"
#include "tests/ActiveWindow.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/ALed.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/training/FormNarrator.h"
#include "app/training/FormRecordMacro.h"
#include "app/training/FormShowMeHelp.h"
#include "app/training/FormPointer.h"
#include "app/training/Training.h"
#include "app/training/TrainingPickers.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "editors/inspector/PastedText.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/EntryMemo.h"
#include "panels/PropProject.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// ---- The recorder on its own ----

class MacroRecorder : public ::testing::Test {
protected:
    // The tests count on these rows: 0 Delay, 1 Blink, 2 DisplayLine1, 3 Narrate. The engine and
    // the narrator are handed over before LoadMacro(), which fills the list from the engine and
    // shows row 0.
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(Engine.CreateMacro(fDir.filePath(QStringLiteral("Demo.MAC"))));
        // Appends a command with one parameter. The index is taken before the insertion, so it is
        // also the row the parameter belongs to.
        const auto add = [this](const char* word, const char* control, const char* name, const char* value) {
            const int at = Engine.CommandCount();
            Engine.AddCommand(at, QString::fromUtf8(word), QString::fromUtf8(control));
            Engine.AddParam(at, QString::fromUtf8(name), QString::fromUtf8(value));
        };
        add("Delay", "", "Delay (ms)", "1000");
        // A Blink command names its parameter after the lamp it controls, so the control name
        // stands here twice.
        add("Blink", "ledAlarm", "ledAlarm", "True");
        add("DisplayLine1", "fcLabelDisplay1", "Message", "SYSTEM NORMAL");
        add("Narrate", "", "Message", "Press Reset to clear the alarm.");
        ASSERT_TRUE(Engine.SaveMacro());
        Recorder = new TFormRecordMacro;
        Recorder->Training = &Engine;
        Narrator = new TFormNarrator;
        // Switched off before the recorder gets the narrator, so that no narration is spoken
        // during the tests.
        Narrator->SetSpeechEnabled(false);
        Recorder->Narrator = Narrator;
        Recorder->LoadMacro();
    }
    // GoogleTest calls this after a failed SetUp() too; the pointers are then null and deleting
    // them does nothing. The recorder goes first because it holds a pointer to the narrator.
    void TearDown() override
    {
        delete Recorder.data();
        delete Narrator.data();
    }
    QStringList Listed() const
    {
        QStringList words;
        for (int i = 0; i < Recorder->lbCommand->count(); ++i)
            words << Recorder->lbCommand->item(i)->text();
        return words;
    }
    // The macro as saved in its file.
    QStringList Saved() const
    {
        // A second engine reads the file, so a change that exists only in the memory of the first
        // one does not pass.
        TTraining reread;
        EXPECT_TRUE(reread.OpenMacro(Engine.MacroFileName()));
        QStringList words;
        for (int i = 0; i < reread.CommandCount(); ++i)
            words << reread.Command(i);
        return words;
    }

    QTemporaryDir fDir;
    TTraining Engine;
    // A QPointer turns null when its window is deleted elsewhere, so TearDown() cannot delete it
    // twice.
    QPointer<TFormRecordMacro> Recorder;
    QPointer<TFormNarrator> Narrator;
};

TEST_F(MacroRecorder, ShowsTheSelectedCommandWithItsEditor)
{
    EXPECT_EQ(Listed(), (QStringList{"Delay", "Blink", "DisplayLine1", "Narrate"}));
    EXPECT_EQ(Recorder->SelectedCommand(), 0);
    EXPECT_EQ(Recorder->lblParam1->text(), "Delay (ms)");
    // isHidden() is asked because the window is not shown yet: isVisible() would be false for
    // every child, while isHidden() tells whether the editor itself was put away.
    EXPECT_FALSE(Recorder->edIntParam->isHidden());
    EXPECT_EQ(Recorder->edIntParam->text(), "1000");

    Recorder->SelectCommand(1);
    EXPECT_FALSE(Recorder->rgBlink->isHidden());
    EXPECT_TRUE(Recorder->rbBlink->isChecked());
    EXPECT_TRUE(Recorder->edIntParam->isHidden());

    Recorder->SelectCommand(3);
    // The text of a narration is edited in the narrator window, so the recorder's own field only
    // displays it.
    EXPECT_TRUE(Recorder->edParam->isReadOnly());
    EXPECT_EQ(Narrator->Text(), "Press Reset to clear the alarm.");
    Recorder->show();
    EXPECT_FALSE(SnapshotWidget(*Recorder, QStringLiteral("MacroRecorder")).isEmpty());
    Narrator->show();
    EXPECT_FALSE(SnapshotWidget(*Narrator, QStringLiteral("MacroNarrator")).isEmpty());
}

// Three kinds of editor are changed with no save in between, and the file is read once at the end.
TEST_F(MacroRecorder, EditsAreSavedAtOnce)
{
    Recorder->SelectCommand(1);
    Recorder->rbSteady->click();
    Recorder->SelectCommand(0);
    Recorder->edIntParam->clear();
    // Qt sends textEdited only for a user's edits, not for clear() or setText(), so the signal is
    // raised by hand as typing would raise it.
    Q_EMIT Recorder->edIntParam->textEdited(QString());
    Recorder->SelectCommand(2);
    Recorder->edParam->setText(QStringLiteral("FIRE"));
    Q_EMIT Recorder->edParam->textEdited(QStringLiteral("FIRE"));

    TTraining reread;
    ASSERT_TRUE(reread.OpenMacro(Engine.MacroFileName()));
    // An emptied delay is stored as 0, which keeps the parameter a number; a delay that is no
    // number would stop the playing.
    EXPECT_EQ(reread.ParamValue(0, 0), "0");
    EXPECT_EQ(reread.ParamValue(1, 0), "False");
    EXPECT_EQ(reread.ParamValue(2, 0), "FIRE");
}

// The delay pasted, by every way a technician pastes, is a number of at most nine digits taken
// whole and saved, or told and not taken: the saved delay stays what it was.
class PastedDelay : public MacroRecorder, public ::testing::WithParamInterface<TPasteRoute> {};

TEST_P(PastedDelay, IsTakenWholeOrTold)
{
    // Some routes paste a selection, which not every window system has; those cases are skipped,
    // not failed.
    if (!RouteAvailable(GetParam()))
        GTEST_SKIP() << "no selection to paste on this window system";
    auto* delay = qobject_cast<TEntryLineEdit*>(Recorder->edIntParam);
    ASSERT_NE(delay, nullptr);
    QStringList told;
    // Collects the refusals as text, so that their wording and order can be checked.
    delay->OnRefused = [&told](const QString& text) { told << text; };
    // The paste routes work on the focused field, and a field can have the focus only in a shown,
    // active window.
    Recorder->show();
    Recorder->activateWindow();
    // Pastes over the whole content and returns two values, what the field shows and what the file
    // holds, so one comparison covers both.
    const auto paste = [&](const QString& text) {
        delay->setFocus();
        delay->selectAll();
        PasteBy(GetParam(), delay, text);
        TTraining reread;
        EXPECT_TRUE(reread.OpenMacro(Engine.MacroFileName()));
        return std::make_pair(delay->text(), reread.ParamValue(0, 0));
    };
    // Taken whole or not at all: "25x0" does not become 250, and both field and file keep 1000.
    EXPECT_EQ(paste(QStringLiteral("25x0")), std::make_pair(QStringLiteral("1000"), QStringLiteral("1000")));
    // 102400 digits, far beyond the nine allowed; the text is refused and not cut to its first
    // nine digits.
    EXPECT_EQ(paste(QString(100 * 1024, QLatin1Char('7'))), std::make_pair(QStringLiteral("1000"), QStringLiteral("1000")));
    EXPECT_EQ(told, (QStringList{QStringLiteral("The value pasted was not taken; only digits can be typed here, not: \"x\""),
                                 QStringLiteral("Value can be at most 9 characters long")}));
    told.clear();
    // Blanks and the line break around the number, as a copied cell or line brings them, are
    // dropped without a message.
    EXPECT_EQ(paste(QStringLiteral(" 2500\r\n")), std::make_pair(QStringLiteral("2500"), QStringLiteral("2500")));
    EXPECT_TRUE(told.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedDelay, ::testing::ValuesIn(kPasteRoutes),
                         [](const auto& info) { return std::string(RouteName(info.param)); });

TEST_F(MacroRecorder, DeletingTheFirstCommandLeavesNoSelection)
{
    // The selection moves to the row above the deleted one. For row 0 that is -1, which means no
    // selection.
    Recorder->SelectCommand(0);
    Recorder->btnDeleteCommand->click();
    EXPECT_EQ(Listed(), (QStringList{"Blink", "DisplayLine1", "Narrate"}));
    EXPECT_EQ(Recorder->SelectedCommand(), -1);
    EXPECT_EQ(Saved(), Listed());

    // Three rows are left after the first deletion, so 2 is the last of them.
    Recorder->SelectCommand(2);
    Recorder->btnDeleteCommand->click();
    EXPECT_EQ(Recorder->SelectedCommand(), 1); // the one above
}

TEST_F(MacroRecorder, DraggingTheLastRowOntoTheFirstPutsItSecond)
{
    // A row dropped on another lands behind it: Narrate from row 3, dropped on row 0, becomes row
    // 1, and the selection follows it.
    Recorder->MoveRow(3, 0);
    EXPECT_EQ(Listed(), (QStringList{"Delay", "Narrate", "Blink", "DisplayLine1"}));
    EXPECT_EQ(Recorder->SelectedCommand(), 1);
    EXPECT_EQ(Saved(), Listed());

    // Target -1 stands for a drop below the rows. Delay leaves row 0, the others move up, and it
    // becomes row 3.
    Recorder->MoveRow(0, -1); // onto empty space: behind the last
    EXPECT_EQ(Listed(), (QStringList{"Narrate", "Blink", "DisplayLine1", "Delay"}));
    EXPECT_EQ(Recorder->SelectedCommand(), 3);
}

TEST_F(MacroRecorder, AddsTheChosenCommandBehindTheSelectedRow)
{
    // Takes the place of the picker dialog, which would block the test. An empty optional would
    // mean cancelled.
    Recorder->PickCommand = [] { return std::optional<QString>(QStringLiteral("Narrate")); };
    Recorder->SelectCommand(0);
    Recorder->btnAddCommand->click();
    EXPECT_EQ(Listed(), (QStringList{"Delay", "Narrate", "Blink", "DisplayLine1", "Narrate"}));
    EXPECT_EQ(Recorder->SelectedCommand(), 1);
    // A new Narrate command gets its second parameter preset to True.
    EXPECT_EQ(Engine.ParamValue(1, 1), "True");
    EXPECT_TRUE(Narrator->Editable());

    // A sound file picked: its name and the wait choice; cancelled: nothing added.
    Recorder->PickCommand = [] { return std::optional<QString>(QStringLiteral("PlaySoundFile")); };
    // The file is asked for after the command is chosen, and cancelling it must not leave a
    // half-made command: the count stays at five.
    Recorder->PickFile = [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
    Recorder->btnAddCommand->click();
    EXPECT_EQ(Engine.CommandCount(), 5);
    Recorder->PickFile = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>(QStringLiteral("/snd/bell.wav"));
    };
    // The choice is set before the click because adding the command reads it; asynchronous is
    // stored as False in the second parameter.
    Recorder->rbAsynchronous->setChecked(true);
    Recorder->btnAddCommand->click();
    // The cancelled attempt left row 1 selected, so the sound goes into row 2.
    EXPECT_EQ(Engine.Command(2), "PlaySoundFile");
    EXPECT_EQ(Engine.ParamValue(2, 0), "/snd/bell.wav");
    EXPECT_EQ(Engine.ParamValue(2, 1), "False");
    EXPECT_EQ(Saved(), Listed());
}

TEST_F(MacroRecorder, PlaysFromTheSelectedRowMovingTheSelectionAlong)
{
    QStringList played;
    QList<int> selected;
    Engine.OnDelayCommand = [&](int) { played << "Delay"; };
    // The selection is read inside the handler, while the command plays; after the macro it would
    // no longer show whether it had moved along.
    Engine.OnBlinkCommand = [&](const QString&, bool) { played << "Blink"; selected << Recorder->SelectedCommand(); };
    Engine.OnDisplayLineCommand = [&](int, const QString&) { played << "Line"; selected << Recorder->SelectedCommand(); };
    Engine.OnNarrateCommand = [&](const QString&, bool) { played << "Narrate"; };
    // Row 1 is the start, so the Delay in row 0 must be missing from the played commands.
    Recorder->SelectCommand(1);
    Recorder->btnPlay->click();
    EXPECT_EQ(played, (QStringList{"Blink", "Line", "Narrate"}));
    EXPECT_EQ(selected, (QList<int>{1, 2}));
    // The recorder uses this callback to move its selection while playing. Left set, it would also
    // run for macros that are played without the recorder.
    EXPECT_FALSE(Engine.OnNextCommand); // cleared afterwards
}

// ---- The pickers ----

TEST(TrainingPickers, FilePickerTakesAClickedFileAndADoubleClickCloses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opening for writing is enough to create the files; the picker works with names and does not
    // need any content.
    for (const char* name : {"Ding.wav", "Clicker.wav", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Started on a file: its folder is listed and the file chosen.
    TFormFilePicker picker(QStringLiteral("Sound File"), QStringLiteral("*.wav"), dir.filePath(QStringLiteral("Ding.wav")));
    EXPECT_EQ(picker.windowTitle(), "Sound File");
    // The text file does not match the filter. The names are sorted, so item 0 is Clicker.wav and
    // item 1 is Ding.wav, although Ding.wav was created first.
    EXPECT_EQ(picker.FileListBox->count(), 2);
    EXPECT_EQ(picker.FileName(), dir.filePath(QStringLiteral("Ding.wav")));
    // The list's signals are raised directly, so the test does not depend on where a row is drawn.
    Q_EMIT picker.FileListBox->itemClicked(picker.FileListBox->item(0));
    EXPECT_EQ(picker.FileName(), dir.filePath(QStringLiteral("Clicker.wav")));
    // A single click chooses the file and leaves the dialog open; the result is still the initial
    // 0.
    EXPECT_EQ(picker.result(), 0);
    Q_EMIT picker.FileListBox->itemDoubleClicked(picker.FileListBox->item(1));
    EXPECT_EQ(picker.FileName(), dir.filePath(QStringLiteral("Ding.wav")));
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    // The default counts: a technician who presses OK without choosing gets a Delay.
    TFormMacroCommand command;
    EXPECT_EQ(command.Command(), "Delay");
    TFormTrainingSpeed speed(7);
    EXPECT_EQ(speed.Speed(), 7);
}

// ---- Show-Me Help ----

TEST(ShowMeHelpDialog, ListsTheMacrosAndFollowsOnlyTheirLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    TRecordingDialogs dialogs;
    {
        // Nothing has been written to the folder yet, so there is no page to load and the user is
        // told why. The block ends this dialog before the macro is created.
        TFormShowMeHelp empty(dialogs, folder);
        EXPECT_FALSE(empty.LoadPage());
        EXPECT_EQ(dialogs.Shown, QStringList{"No Macro File found!"});
    }
    QFile mac(folder + QStringLiteral("Demo.MAC"));
    ASSERT_TRUE(mac.open(QIODevice::WriteOnly));
    mac.close();
    TFormShowMeHelp help(dialogs, folder);
    ASSERT_TRUE(help.LoadPage());
    // The link shows the file name without its extension.
    EXPECT_EQ(help.WebBrowser->toPlainText().trimmed(), "Demo");
    // Two links that must not close the dialog: a macro outside the folder, and the help page
    // itself, which is inside but no macro.
    help.LinkClicked(QUrl::fromLocalFile(dir.path() + QStringLiteral("/../Other.MAC")));
    help.LinkClicked(QUrl::fromLocalFile(folder + QStringLiteral("ShowMeHelp.HTM")));
    EXPECT_TRUE(help.MacroFileName.isEmpty());
    // A link to a macro stores its path and accepts the dialog, so the caller reads MacroFileName
    // after the dialog has closed.
    help.LinkClicked(QUrl::fromLocalFile(folder + QStringLiteral("Demo.MAC")));
    EXPECT_EQ(help.MacroFileName, folder + QStringLiteral("Demo.MAC"));
    EXPECT_EQ(help.result(), QDialog::Accepted);
}

// ---- The main window's training commands ----

class TrainingWindow : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        ProjectWindowFixture::SetUp();
        TADXFiles& files = TADXFiles::Instance();
        // File names are appended to this directly, so it has to end with a separator.
        Folder = files.TrainingDir();
        ASSERT_TRUE(QDir().mkpath(Folder));
        // The training project: one conventional panel under the project.
        TPropProject& store = *Window->Model().Project();
        // The window has a single project store, which is switched to the training project below.
        // Folder and file of Alpha are kept here so that it can be switched back.
        const QString alpha = store.Folder();
        const QString alphaFile = files.GetProjectFileName(QStringLiteral("Alpha"), QStringLiteral("1"));
        WriteDocumentIfMissing(Folder + QStringLiteral("Project.xml"),
                               GetProjectTemplate(QStringLiteral("Training"), QStringLiteral("1")));
        // The panel has to be added while the training project is the open one, and the project
        // saved before the store moves on; otherwise training mode would find no faceplate.
        ASSERT_TRUE(store.OpenProject(Folder + QStringLiteral("Project.xml")));
        store.SetFolder(Folder);
        ASSERT_TRUE(store.AddPanelAsRegion(0, QStringLiteral("Demo"), TPanelType::TorA));
        ASSERT_TRUE(store.NewPanel(TPanelType::TorA, QStringLiteral("Demo")));
        ASSERT_TRUE(store.SaveProject());
        // Reopening the file and setting the folder belong together, since the store takes its
        // folder separately from its file.
        ASSERT_TRUE(store.OpenProject(alphaFile));
        store.SetFolder(alpha);
        // The speed goes through the menu handler as a technician's choice does; the dialog is
        // replaced by a function that answers 200.
        Window->RunTrainingSpeedDialog = [](int) { return std::optional<int>(200); };
        Window->mnuTrainingSpeedClick();
        // The first administrator's project manager (on first activation) stays out of the way.
        Window->RunProjectManagerDialog = [](TProjectManager&, TFormOperation) { return false; };
        Window->show();
    }
    void TearDown() override
    {
        // The window is null if the SetUp() of the base class failed early, and the narrator
        // exists only once training or recording has begun.
        if (Window && Window->Narrator())
            Window->Narrator()->SetSpeechEnabled(false);
        ProjectWindowFixture::TearDown();
    }
    // Looked up at each call and not kept, because closing and opening projects can change which
    // page is there.
    QTabWidget* Faceplate() { return Window->Faceplates().PageControl(TPanelType::TorA); }
    ThhALed* AlarmLed() { return Window->FaceplateParts().Led(Faceplate(), TFaciaLed::Alarm); }
    // Compares with the translated caption, since that is what the button shows. Returns null when
    // the faceplate has no such button, so callers check the result.
    QPushButton* ControlButton(const char* caption)
    {
        for (QPushButton* b : Faceplate()->findChildren<QPushButton*>())
            if (b->text() == Tr(caption))
                return b;
        return nullptr;
    }
    // Sends the release alone, just inside the lamp's corner; the lamp takes the release as the
    // click.
    static void ClickLed(ThhALed* led)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), led->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(led, &release);
    }
    void StartRecording(const char* name)
    {
        // The lambda keeps the pointer and not a copy of the text, so the name has to outlive the
        // window's use of it, as a string literal does.
        Window->AskMacroName = [name] { return std::optional<QString>(QString::fromUtf8(name)); };
        Window->MenuAction(QStringLiteral("New Macro"))->trigger();
        // If no recorder opened, the messages shown so far are printed, since they usually say
        // what was refused.
        ASSERT_NE(Window->MacroRecorder(), nullptr) << Dialogs.Shown.join(u'|').toStdString();
        Window->Narrator()->SetSpeechEnabled(false);
    }

    QString Folder;
};

TEST_F(TrainingWindow, TheHelpItemsStayHidden)
{
    for (const char* item : {"Training Speed", "New Macro", "Existing Macro", "Show-Me Help", "Stop Macro",
                             "Training Demo"}) {
        QAction* action = Window->MenuAction(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        // The items are hidden from the menu but still exist as actions, which is how the other
        // tests trigger them.
        EXPECT_FALSE(action->isVisible()) << item;
    }
    // The value that SetUp() gave through the speed dialog.
    EXPECT_EQ(Window->TrainingSpeed(), 200);
}

TEST_F(TrainingWindow, TrainingModeShowsTheNarratorPictureUntilAnotherProjectIsOpened)
{
    // The picture may not have been made yet or may be hidden; both count as not shown.
    EXPECT_TRUE(!Window->NarratorPicture() || Window->NarratorPicture()->isHidden());
    ASSERT_TRUE(Window->EnterTrainingMode());
    Window->Narrator()->SetSpeechEnabled(false);
    QLabel* picture = Window->NarratorPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->objectName(), QStringLiteral("imgNarrator"));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_TRUE(Window->ClientArea()->rect().contains(picture->geometry())) << "inside the client area";
    // It stays in the bottom right corner when the client area changes size.
    Window->resize(Window->width() + 120, Window->height() + 40);
    // The new sizes and the move of the picture may travel as posted events; without delivering
    // them here the old position would be compared.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QRect area = Window->ClientArea()->rect();
    // QRect::right() and bottom() name the last pixel inside, on both sides of the comparison. In
    // an area 800 wide, right() is 799 and the picture has to end at 794.
    EXPECT_EQ(picture->geometry().right(), area.right() - 5);
    EXPECT_EQ(picture->geometry().bottom(), area.bottom() - 5);
    SnapshotWidget(*Window, "TrainingNarratorPicture");
    // Opening a project (even one the project manager does not open) puts it away.
    Window->mnuOpenProjectClick();
    EXPECT_TRUE(picture->isHidden());
}

TEST_F(TrainingWindow, NoToEraseKeepsTheExistingMacro)
{
    QFile existing(Folder + QStringLiteral("Demo.MAC"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // A valid macro with one recognisable parameter, so that an erased or newly made file would be
    // noticed below.
    existing.write("<Training><Command Name=\"Delay\"><Param Name=\"Delay (ms)\" value=\"1\"/></Command></Training>");
    existing.close();
    Window->AskMacroName = [] { return std::optional<QString>(QStringLiteral("Demo")); };
    Window->MenuAction(QStringLiteral("New Macro"))->trigger();
    EXPECT_EQ(Dialogs.Asked, QStringList{"Are you sure to erase existing file?"});
    // The flag and the recorder window are separate states: after the refusal the flag is set
    // although no recorder was made, so the flag alone does not prove that a macro is open.
    EXPECT_TRUE(Window->Recording());
    EXPECT_EQ(Window->MacroRecorder(), nullptr);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(existing.readAll().contains("Delay (ms)"));

    // A name that would leave the Training folder is refused.
    Window->AskMacroName = [] { return std::optional<QString>(QStringLiteral("../Escape")); };
    // The existence of the file is checked as well as the message, because a refusal that came
    // after the file was created would still be wrong.
    Window->MenuAction(QStringLiteral("New Macro"))->trigger();
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("../Escape.MAC")));
    EXPECT_EQ(Dialogs.Shown.size(), 1);
}

TEST_F(TrainingWindow, RecordsFaceplateClicksIntoTheMacro)
{
    StartRecording("Lesson");
    ASSERT_NE(Faceplate(), nullptr);
    ASSERT_TRUE(Faceplate()->isVisible());
    ThhALed* led = AlarmLed();
    ASSERT_NE(led, nullptr);
    // Lit and blinking before the click, so that the recorded value can be told from a default.
    led->ChangeValue(true);
    led->ChangeBlink(true);
    ClickLed(led);
    QPushButton* reset = ControlButton("Reset");
    ASSERT_NE(reset, nullptr);
    reset->click();

    // Read while the recorder is still open: each click is in the file at once and does not wait
    // for Exit.
    TTraining reread;
    ASSERT_TRUE(reread.OpenMacro(Folder + QStringLiteral("Lesson.MAC")));
    ASSERT_EQ(reread.CommandCount(), 2);
    EXPECT_EQ(reread.Command(0), "Blink");
    EXPECT_EQ(reread.ControlName(0), led->objectName());
    // The lamp's name is stored as the control and again as the name of the parameter.
    EXPECT_EQ(reread.ParamName(0, 0), led->objectName());
    // A click records the change it asks for, not the state it finds: a blinking lamp gives False.
    EXPECT_EQ(reread.ParamValue(0, 0), "False"); // it was blinking
    EXPECT_EQ(reread.Command(1), "PressButton");
    EXPECT_EQ(reread.ControlName(1), "btnReset");
    // The caption is stored beside the control name; the button is identified by its object name
    // and not by this text.
    EXPECT_EQ(reread.ParamValue(1, 0), reset->text());

    // Exit ends recording and training mode.
    Window->MacroRecorder()->btnExit->click();
    EXPECT_FALSE(Window->Recording());
    EXPECT_FALSE(Window->ProjectOpen());

    // A New Macro refused at "Are you sure to erase existing file?" leaves the flag set, but
    // clicks no longer reach the closed macro.
    Window->AskMacroName = [] { return std::optional<QString>(QStringLiteral("Lesson")); };
    Window->MenuAction(QStringLiteral("New Macro"))->trigger();
    ASSERT_TRUE(Window->Recording());
    // The recording flag is set again but no macro is open, so the file must still hold the two
    // commands from before.
    reset->click();
    ASSERT_TRUE(reread.OpenMacro(Folder + QStringLiteral("Lesson.MAC")));
    EXPECT_EQ(reread.CommandCount(), 2);
}

// Keys typed into the control, one by one, each with the character it gives.
void TypeKeys(QWidget* control, const QString& text)
{
    for (const QChar ch : text) {
        // The editor inserts the text carried by the event, so one unknown key code serves for all
        // characters.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        // sendEvent() delivers at once and straight to the control, so the order is kept and the
        // keyboard focus plays no part.
        QApplication::sendEvent(control, &release);
    }
}

// The narration of a Narrate command being recorded, pasted by every way a technician pastes: a
// text the macro's file can hold and the narrator takes is taken whole and stored once, when he
// leaves the narrator, not at every key; one holding a character the file cannot hold, or longer
// than a narration is, is told and not taken, and the macro's file stays as it was.
class PastedNarration : public TrainingWindow, public ::testing::WithParamInterface<TPasteRoute> {
protected:
    QByteArray MacroBytes() const
    {
        QFile file(Folder + QStringLiteral("Spoken.MAC"));
        // A file that cannot be opened gives empty bytes, the same as an empty file, which is why
        // the test first asserts that the saved bytes are not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(PastedNarration, IsTakenWholeOrToldAndStoredWhenLeft)
{
    if (!RouteAvailable(GetParam()))
        GTEST_SKIP() << "no selection to paste on this window system";
    StartRecording("Spoken");
    TFormRecordMacro& recorder = *Window->MacroRecorder();
    recorder.PickCommand = [] { return std::optional<QString>(QStringLiteral("Narrate")); };
    recorder.btnAddCommand->click();
    ASSERT_EQ(Window->Training()->Command(0), "Narrate");
    TFormNarrator& narrator = *Window->Narrator();
    ASSERT_TRUE(narrator.Editable());
    QPlainTextEdit* memo = narrator.Memo;
    // Leaving the narrator is noticed by the change of the active window, so it has to be the
    // active one first.
    MakeActiveWindow(&narrator);
    memo->setFocus();
    // The state to compare with, taken after the empty Narrate command has been stored.
    const QByteArray saved = MacroBytes();
    ASSERT_FALSE(saved.isEmpty());
    Dialogs.Shown.clear();

    // Mouse events of a scrolling editor arrive at its viewport, while key events go to the editor
    // itself.
    QWidget* field = GetParam() == TPasteRoute::Menu || GetParam() == TPasteRoute::MiddleButton ? memo->viewport() : memo;
    // The macro file is written in ISO-8859-1, which has no euro sign, so the text could not be
    // stored unchanged.
    PasteBy(GetParam(), field, QStringLiteral("Press Reset \u20AC now"));
    // One character over the limit, to test the boundary itself: 651 where 650 are allowed.
    PasteBy(GetParam(), field, QString(TFormNarrator::kMaxNarrationLength + 1, QLatin1Char('x')));
    // Still empty: neither text was cut, cleaned or taken in part.
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(Dialogs.Shown, (QStringList{PastedValueRefusal(QString(), QStringLiteral("\u20AC")),
                                          QStringLiteral("Value can be at most 650 characters long")}));
    EXPECT_EQ(MacroBytes(), saved);

    Dialogs.Shown.clear();
    // The line break inside the text belongs to the narration and has to survive both the paste
    // and the file.
    const QString narration = QStringLiteral("Press Reset,\nthen Silence.");
    PasteBy(GetParam(), field, narration);
    // Typing continues at the end of what was pasted, so pasted and typed text are stored
    // together.
    TypeKeys(memo, QStringLiteral(" Done"));
    EXPECT_EQ(memo->toPlainText(), narration + QStringLiteral(" Done"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_EQ(MacroBytes(), saved) << "nothing is written while the narration is typed";
    if (GetParam() == TPasteRoute::CtrlV)
        SnapshotWidget(narrator, QStringLiteral("NarrationPasted"));

    // Leaving the narrator for the recorder takes it.
    MakeActiveWindow(&narrator);
    // The narrator is made the active window again in case the paste or the snapshot moved the
    // activation; this must not write anything by itself.
    memo->setFocus();
    EXPECT_EQ(MacroBytes(), saved);
    // Activating the recorder is the moment of storing. No button is pressed, and the file is read
    // directly afterwards.
    MakeActiveWindow(&recorder);
    TTraining reread;
    ASSERT_TRUE(reread.OpenMacro(Folder + QStringLiteral("Spoken.MAC")));
    EXPECT_EQ(reread.ParamValue(0, 0), narration + QStringLiteral(" Done"));
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedNarration, ::testing::ValuesIn(kPasteRoutes),
                         [](const auto& info) { return std::string(RouteName(info.param)); });

// A narration typed and not left yet goes into its own command whatever comes next: another row
// shown, a lamp clicked on the faceplate (recorded below the row shown), Exit.
TEST_F(TrainingWindow, ANarrationTypedIsStoredIntoItsCommandWhateverComesNext)
{
    StartRecording("Spoken");
    TFormRecordMacro& recorder = *Window->MacroRecorder();
    recorder.PickCommand = [] { return std::optional<QString>(QStringLiteral("Narrate")); };
    recorder.btnAddCommand->click();
    // Both narrations are still empty, so a text stored into the wrong row would be seen at once.
    recorder.btnAddCommand->click(); // a second one below the first, shown
    TTraining& t = *Window->Training();
    ASSERT_EQ(t.CommandCount(), 2);
    QPlainTextEdit* memo = Window->Narrator()->Memo;
    // Lists each command in the file with its first parameter; an empty narration shows as
    // "Narrate:".
    const auto saved = [&t] {
        TTraining reread;
        EXPECT_TRUE(reread.OpenMacro(t.MacroFileName()));
        QStringList commands;
        for (int i = 0; i < reread.CommandCount(); ++i)
            commands << reread.Command(i) + u':' + reread.ParamValue(i, 0);
        return commands;
    };
    TypeKeys(memo, QStringLiteral("Second"));
    // The typed text has to be stored into row 1 before row 0 is shown, because showing a row
    // replaces the content of the memo.
    recorder.SelectCommand(0);
    EXPECT_EQ(saved(), (QStringList{"Narrate:", "Narrate:Second"}));
    TypeKeys(memo, QStringLiteral("First"));
    // Worked out before the click, from the lamp's state that the click will see.
    const QString blink = QStringLiteral("Blink:") + RecordedBlinkValue(AlarmLed()->Blink());
    // The order matters inside the recorder: the narration goes into row 0 first, then the lamp's
    // command is inserted as row 1, which pushes the second narration to row 2.
    ClickLed(AlarmLed());
    EXPECT_EQ(saved(), (QStringList{"Narrate:First", blink, "Narrate:Second"}));

    recorder.SelectCommand(2);
    // Showing a row may leave the cursor at the start; the mark would then be stored as "!Second".
    memo->moveCursor(QTextCursor::End);
    TypeKeys(memo, QStringLiteral("!"));
    // Exit closes the recorder, so text typed but not yet left has to be stored first. The engine
    // still names the macro's file afterwards, which the check relies on.
    recorder.btnExit->click();
    EXPECT_EQ(saved(), (QStringList{"Narrate:First", blink, "Narrate:Second!"}));
}

TEST_F(TrainingWindow, PlaysAMacroOnTheFaceplateThroughTheControlsOwnClicks)
{
    StartRecording("Play");
    QPushButton* reset = ControlButton("Reset");
    QPushButton* silence = ControlButton("Panel Silence");
    ASSERT_TRUE(reset && silence);
    Window->MacroRecorder()->btnExit->click(); // leaves recording; the macro is played below
    ASSERT_TRUE(Window->EnterTrainingMode());
    // Exit closed the project and training mode opened it again, so the buttons are looked up anew
    // before anything is connected to them.
    reset = ControlButton("Reset");
    silence = ControlButton("Panel Silence");
    ASSERT_TRUE(reset && silence);
    // Disabled before playing, to show that a macro cannot press what a technician could not
    // press.
    silence->setEnabled(false);
    int resets = 0, silences = 0;
    QObject::connect(reset, &QPushButton::clicked, [&] { ++resets; });
    QObject::connect(silence, &QPushButton::clicked, [&] { ++silences; });

    // The window's own engine, because its callbacks are the ones that act on the faceplate; a
    // separate engine would play without any effect.
    TTraining& t = *Window->Training();
    ASSERT_TRUE(t.CreateMacro(Folder + QStringLiteral("Play.MAC")));
    const auto add = [&t](const char* word, const char* control, const char* value) {
        const int at = t.CommandCount();
        t.AddCommand(at, QString::fromUtf8(word), QString::fromUtf8(control));
        // One made-up parameter name serves for all the commands, since playing them depends on
        // the value and not on the name.
        t.AddParam(at, QStringLiteral("p"), QString::fromUtf8(value));
    };
    add("PressButton", "BTNRESET", "Reset"); // names match without regard to case
    add("PressButton", "btnPanelSilence", "Panel Silence");
    // No control has this name. The command is passed over and the macro goes on, so the display
    // line behind it is still written.
    add("PressButton", "btnNowhere", "");
    add("DisplayLine1", "", "FIRE ALARM");
    // The temporary byte array lives until the end of the full statement, so the pointer stays
    // valid during the call.
    add("Blink", AlarmLed()->objectName().toUtf8().constData(), "True");
    add("Delay", "", "1");
    ASSERT_TRUE(t.SaveMacro());
    bool pointerSeen = false;
    // Called between commands, before row 1 and the rows after it, which is the chance to see the
    // pointer while the macro runs.
    t.OnNextCommand = [&](int) { pointerSeen = pointerSeen || Window->Pointer(); };
    EXPECT_TRUE(t.ExecuteMacro(t.MacroFileName(), 0));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(silences, 0); // disabled: its own click does nothing
    EXPECT_EQ(Window->Faceplates().LCD(Faceplate(), 1)->text(), "FIRE ALARM");
    EXPECT_TRUE(AlarmLed()->Blink());
    EXPECT_TRUE(pointerSeen);
    EXPECT_EQ(Window->Pointer(), nullptr); // freed when the macro ends
}

TEST_F(TrainingWindow, ShowMeHelpPlaysTheChosenMacroAndClosesTheProject)
{
    // A separate engine writes the file, so the window's engine has to open it by name, as it
    // would for a macro made earlier.
    TTraining maker;
    ASSERT_TRUE(maker.CreateMacro(Folder + QStringLiteral("Demo.MAC")));
    maker.AddCommand(0, QStringLiteral("DisplayLine2"), QString());
    maker.AddParam(0, QStringLiteral("Message"), QStringLiteral("Shown"));
    ASSERT_TRUE(maker.SaveMacro());
    // Stands in for the help dialog and returns the path a followed link would give.
    Window->RunShowMeHelpDialog = [this](TTraining&) { return Folder + QStringLiteral("Demo.MAC"); };
    Window->MenuAction(QStringLiteral("Show-Me Help"))->trigger();
    // The macro ran on the training panel, and the project view is closed afterwards.
    EXPECT_EQ(Window->Faceplates().LCD(Faceplate(), 2)->text(), "Shown");
    // Closing the project leaves the faceplate's display as the macro wrote it, which is why its
    // text could still be read above.
    EXPECT_FALSE(Window->ProjectOpen());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
}

} // namespace
} // namespace zel::test
