/*
 * Tests how the program tells and asks the user things, both from scripted answers and through
 * real message boxes. The scripted tests load key, field and value lines into TScriptedAnswers,
 * let TScriptedDialogs use them up, and compare the returned choices with the lines sent to an
 * output callback. A message box that is run blocks its caller in a modal loop, so those tests
 * queue the button press with a zero timer before the call that opens the box. The environment
 * variable and the hint pause belong to the whole process, so the tests that change them put the
 * earlier state back.
 */
#include "tests/ActiveWindow.h"
#include "app/dialogs/MessageBoxDialogs.h"
#include "app/dialogs/ProgramDialogs.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "app/dialogs/ScriptedDialogs.h"
#include "app/mainwindow/HintPause.h"

#include "CaseName.h"
#include "tests/app/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace zel {
namespace {

// ---- The answer file ----

struct TAnswerCase {
    const char* Name;
    const char* Text;
    const char* Key;
    // Key and Field are what the program asks with, so escapes are already resolved here: the
    // file's "Line one\nLine\=two" is asked for with a real line break and a plain equals sign.
    const char* Field;
    QStringList Expected; // the answers taken one after the other, until none is left
    // How many lines LoadText must report. A bad line costs one error and does not stop the lines
    // after it from loading.
    int Errors;
};

void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.Name; }

// Runs answer on the message box once it is up: the next turn of the box's own loop.
void OnTheBox(std::function<void(QMessageBox*)> answer)
{
    // Call this before the code that opens the box, because that call does not return until the
    // box is closed. The answer has to close the box itself, normally by clicking a button. It is
    // moved into the lambda because the lambda runs after this function has returned.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside a lambda a fatal assertion leaves only the lambda, so the failure is recorded but
        // the test body carries on.
        ASSERT_NE(box, nullptr);
        answer(box);
    });
}

class ScriptedAnswersTest : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(ScriptedAnswersTest, AnswersAreTakenInFileOrderEachOnce)
{
    const TAnswerCase& c = GetParam();
    TScriptedAnswers answers;
    answers.LoadText(QString::fromUtf8(c.Text));
    EXPECT_EQ(answers.Errors().size(), c.Errors) << answers.Errors().join(u'\n').toStdString();
    QStringList taken;
    // The loop ends because Take uses up what it returns. The condition tests whether there is a
    // result, not its text, so an empty answer is still collected and does not end the loop early.
    while (const auto value = answers.Take(QString::fromUtf8(c.Key), QString::fromUtf8(c.Field)))
        taken << *value;
    EXPECT_EQ(taken, c.Expected);
}

// The value starts right after the first unescaped equals sign and is not trimmed: "Password= a=b
// c " gives " a=b c " with both outer blanks. In the malformed case the four errors are a line
// with no bar, one with an empty key, one with an empty field and one with no equals sign, which
// leaves "ok" as the single answer.
const TAnswerCase kAnswerCases[] = {
    {"three attempts in order", "Logon|Password=one\nLogon|User=admin\nLogon|Password=two\nLogon|Password=three\n",
     "Logon", "Password", {"one", "two", "three"}, 0},
    {"comments blanks and CRLF skipped", "# start\n\n   # indented\r\nLogon|User=admin\r\n", "Logon", "User", {"admin"}, 0},
    {"key ignores case field and key trimmed", " LOGON | User =admin\n", "logon", "User", {"admin"}, 0},
    {"value kept as written", "Logon|Password= a=b c \n", "Logon", "Password", {" a=b c "}, 0},
    {"empty value is an answer", "Logon|Password=\n", "Logon", "Password", {""}, 0},
    {"escapes in field and value", "Question|Line one\\nLine\\=two=Yes\\tNo\\\\\n", "Question", "Line one\nLine=two",
     {"Yes\tNo\\"}, 0},
    {"malformed lines reported and skipped", "no bar here\n|Field=x\nKey|=x\nKey|Field without value\nKey|F=ok\n",
     "Key", "F", {"ok"}, 4},
    {"other keys untouched", "Project|Name=A\nLogon|User=admin\n", "Project", "User", {}, 0},
};

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the names in
// the table hold spaces, so they go through CaseName first. The results must also be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptedAnswersTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return test::CaseName(info.param.Name); });

TEST(ScriptedAnswersFileTest, TheVariableNamesTheFileAndAMissingFileIsReported)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("answers.txt"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name holds a letter outside ASCII, so the check further down fails if the file is
    // decoded in another encoding than it was written in.
    file.write("Logon|User=Zoë\n");
    file.close();

    // The value and the fact of being set are saved apart, since qgetenv returns an empty array
    // both for an unset variable and for an empty one.
    const QByteArray saved = qgetenv(TScriptedAnswers::EnvironmentVariable());
    const bool hadSaved = qEnvironmentVariableIsSet(TScriptedAnswers::EnvironmentVariable());
    qputenv(TScriptedAnswers::EnvironmentVariable(), fileName.toLocal8Bit());
    const auto answers = TScriptedAnswers::FromEnvironment();
    qputenv(TScriptedAnswers::EnvironmentVariable(), folder.filePath(QStringLiteral("missing.txt")).toLocal8Bit());
    const auto none = TScriptedAnswers::FromEnvironment();
    qunsetenv(TScriptedAnswers::EnvironmentVariable());
    const auto unset = TScriptedAnswers::FromEnvironment();
    // The variable is put back before the first assertion on the results, because a failing ASSERT
    // leaves the test at once and would otherwise let the change reach later tests.
    if (hadSaved)
        qputenv(TScriptedAnswers::EnvironmentVariable(), saved);

    ASSERT_TRUE(answers);
    EXPECT_EQ(answers->Take(QStringLiteral("Logon"), QStringLiteral("User")), QStringLiteral("Zoë"));
    ASSERT_TRUE(none) << "a named but unreadable file still makes the run non-interactive";
    EXPECT_EQ(none->Remaining(), 0);
    ASSERT_EQ(none->Errors().size(), 1);
    EXPECT_TRUE(none->Errors().first().contains(QStringLiteral("missing.txt")));
    // An unset variable gives no object at all, while a missing file gives an object with no
    // answers and one error. A caller can thus tell an interactive run from a scripted one that
    // has nothing to say.
    EXPECT_FALSE(unset);
}

// ---- Scripted dialogs ----

TEST(ScriptedDialogsTest, TextsGoToTheOutputAndQuestionsTakeTheirAnswers)
{
    TScriptedAnswers answers;
    // A "*" line serves a question that has no line of its own, and it is used up like any other.
    // The connect question takes it and gets Yes, the overwrite question takes its own No,
    // "perhaps" counts as No, and the last question finds "*" already spent. The answer's case
    // does not matter: "yes" is accepted and written out as "Yes".
    answers.LoadText(QStringLiteral("Question|Overwrite CU data with panel data?=No\n"
                                    "Question|*=yes\n"
                                    "Question|Delete the panel?=perhaps\n"));
    QStringList output;
    // The authority is supplied by a callback, and CurrentAuthority below must hand back what it
    // returns.
    TScriptedDialogs dialogs(answers, [] { return TAuthority::Visitor; }, [&](const QString& line) { output << line; });

    dialogs.ShowMessage(TDialogKind::Error, QStringLiteral("Application is already running - you cannot start another instance!"));
    dialogs.ShowMessage(TDialogKind::Information, QStringLiteral("Read from panel complete"));
    EXPECT_TRUE(dialogs.AskYesNo(TDialogKind::Warning, QStringLiteral("Not connected to the panel, would you like to connect?")))
        << "the \"*\" answer";
    EXPECT_FALSE(dialogs.AskYesNo(TDialogKind::Information, QStringLiteral("Overwrite CU data with panel data?")));
    EXPECT_FALSE(dialogs.AskYesNo(TDialogKind::Information, QStringLiteral("Delete the panel?"))) << "neither Yes nor No";
    EXPECT_FALSE(dialogs.AskYesNo(TDialogKind::Information, QStringLiteral("Save changes?"))) << "unanswered: cancelled";
    EXPECT_EQ(dialogs.CurrentAuthority(), TAuthority::Visitor);

    // Two messages and four questions give one line each. The count is a fatal check because
    // indexing a shorter list is undefined.
    ASSERT_EQ(output.size(), 6);
    EXPECT_EQ(output[0], QStringLiteral("Error: Application is already running - you cannot start another instance!"));
    EXPECT_EQ(output[1], QStringLiteral("Information: Read from panel complete"));
    EXPECT_EQ(output[2], QStringLiteral("Question (Warning): Not connected to the panel, would you like to connect? -> Yes"));
    EXPECT_EQ(output[3], QStringLiteral("Question (Information): Overwrite CU data with panel data? -> No"));
    EXPECT_TRUE(output[4].contains(QStringLiteral("perhaps")));
    EXPECT_TRUE(output[5].endsWith(QStringLiteral("-> No (no scripted answer: cancelled)")));
}

// A scripted exit in a version that cannot be written ends: the box of the failed save takes
// its answer as a question does.
TEST(ScriptedDialogsTest, TheBoxOfAFailedSaveTakesItsAnswers)
{
    TScriptedAnswers answers;
    // Six questions meet five answers. The first has another text and takes the first "*" answer,
    // the second takes the line written for its own text, and the rest work through the remaining
    // "*" lines in file order until none is left. The escaped line break in the first field is
    // what lets it match the two-line text below.
    answers.LoadText(QStringLiteral("SaveFailed|Cannot save the open panel\\nPANEL1.XML=retry\n"
                                    "SaveFailed|*=Leave Without Saving\n"
                                    "SaveFailed|*=Save As\n"
                                    "SaveFailed|*=Leave Without Saving\n"
                                    "SaveFailed|*=perhaps\n"));
    QStringList output;
    // The authority callback may be empty here because this test never asks for the authority.
    TScriptedDialogs dialogs(answers, {}, [&](const QString& line) { output << line; });
    const QString text = QStringLiteral("Cannot save the open panel\nPANEL1.XML");

    EXPECT_EQ(dialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, QStringLiteral("Cannot save the project P")),
              TSaveFailureChoice::LeaveWithoutSaving) << "the \"*\" answer";
    EXPECT_EQ(dialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, text), TSaveFailureChoice::Retry) << "the text's own answer first";
    EXPECT_EQ(dialogs.AskRetrySaveAs(TDialogKind::Error, text), TSaveFailureChoice::SaveAs);
    // This box takes "Leave Without Saving" from the script but has no such button, so the result
    // is Cancel. The answer is spent all the same, which is why the next call meets "perhaps".
    EXPECT_EQ(dialogs.AskRetrySaveAs(TDialogKind::Error, text), TSaveFailureChoice::Cancel)
        << "leaving is no answer where the box does not offer it";
    EXPECT_EQ(dialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, text), TSaveFailureChoice::Cancel) << "no button's word";
    EXPECT_EQ(dialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, text), TSaveFailureChoice::Cancel) << "unanswered";
    // Read from the local object, so this also shows that the dialogs draw on the very answers
    // they were given and not on a copy. The answers must therefore outlive the dialogs.
    EXPECT_EQ(answers.Remaining(), 0);

    ASSERT_EQ(output.size(), 6);
    EXPECT_EQ(output[0], QStringLiteral("Save failed (Error): Cannot save the project P -> Leave Without Saving"));
    EXPECT_EQ(output[1], QStringLiteral("Save failed (Error): ") + text + QStringLiteral(" -> Retry"));
    EXPECT_TRUE(output[3].endsWith(QStringLiteral("is none of the box's buttons)")));
    EXPECT_TRUE(output[5].endsWith(QStringLiteral("-> Cancel (no scripted answer: cancelled)")));
}

TEST(ScriptedDialogsTest, AnInteractiveRunUsesMessageBoxes)
{
    // With the variable set, the factory would not be in the interactive state this test checks,
    // so the test is skipped and not failed.
    if (qEnvironmentVariableIsSet(TScriptedAnswers::EnvironmentVariable()))
        GTEST_SKIP() << "this run is scripted";
    EXPECT_FALSE(IsScriptedRun());
    const auto dialogs = CreateProgramDialogs(nullptr, QStringLiteral("Configuration Utility: Error"));
    EXPECT_NE(dynamic_cast<TMessageBoxDialogs*>(dialogs.get()), nullptr);
    // No source of authority is passed to the factory, and the dialogs it makes report
    // Administrator.
    EXPECT_EQ(dialogs->CurrentAuthority(), TAuthority::Administrator);
}

// ---- Message boxes ----

TEST(MessageBoxDialogsTest, QuestionsAnswerByTheButtonPressed)
{
    TMessageBoxDialogs dialogs(nullptr, QStringLiteral("Zelcor"));
    QString snapshot;
    QStringList captions;
    const auto press = [&](QMessageBox::StandardButton which, bool snap) {
        // The button and the snapshot flag are captured by value, since they are parameters of
        // press and are gone when the timer fires. The locals of the test are captured by
        // reference and are still alive, because the dialog call that follows blocks until the box
        // is answered.
        QTimer::singleShot(0, [&, which, snap] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            captions << box->windowTitle();
            if (snap)
                snapshot = test::SnapshotWidget(*box, QStringLiteral("QuestionBox"));
            box->button(which)->click();
        });
    };
    press(QMessageBox::Yes, true);
    EXPECT_TRUE(dialogs.AskYesNo(TDialogKind::Information, QStringLiteral("Overwrite CU data with panel data?")));
    press(QMessageBox::No, false);
    EXPECT_FALSE(dialogs.AskYesNo(TDialogKind::Warning, QStringLiteral("Overwrite CU data with panel data?")));
    press(QMessageBox::Ok, false);
    dialogs.ShowMessage(TDialogKind::Error, QStringLiteral("Duplicated Project: B"));
    EXPECT_EQ(captions, (QStringList{"Zelcor", "Zelcor", "Zelcor"}));
    EXPECT_FALSE(snapshot.isEmpty());

    // CreateBox only builds the box and leaves it to the caller to own, so its icon and caption
    // can be read with no modal loop and no queued press. False asks for a message box, which has
    // an OK button, not for a question.
    const std::unique_ptr<QMessageBox> box(dialogs.CreateBox(TDialogKind::Error, QStringLiteral("x"), false));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

// A question with a hint carries it on its Yes button only, and hints show at once while it is
// up; the application's hint pause comes back afterwards.
TEST(MessageBoxDialogsTest, QuestionHintSitsOnYesAndShowsAtOnce)
{
    const int before = ApplicationHintPause();
    // A value other than zero, so that the zero seen while the box is up and the 500 seen
    // afterwards cannot be mistaken for each other.
    SetApplicationHintPause(500);
    TMessageBoxDialogs dialogs(nullptr, QStringLiteral("Zelcor"));
    const QString hint = QStringLiteral("Set the \"RS232 CU Enable\" option on the panel before communicating");
    QString yesHint, noHint, boxShot, tipShot;
    // Starts at a value that matches neither expected pause, so the check fails if the queued
    // answer never runs.
    int pauseWhileUp = -1;
    OnTheBox([&](QMessageBox* box) {
        yesHint = box->button(QMessageBox::Yes)->toolTip();
        noHint = box->button(QMessageBox::No)->toolTip();
        pauseWhileUp = ApplicationHintPause();
        boxShot = test::SnapshotWidget(*box, QStringLiteral("ConnectQuestion"));
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        // No mouse rests on the button in a test, so the tip is opened by a direct call with the
        // text read from the button.
        QToolTip::showText(yes->mapToGlobal(yes->rect().center()), yesHint, yes);
        // Qt gives no public access to the tip's window. It is a top-level widget of an internal
        // class, so it is found by class name, and the visibility test passes over a tip that is
        // already hidden.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QTipLabel") && window->isVisible())
                tipShot = test::SnapshotWidget(*window, QStringLiteral("ConnectQuestionYesHint"));
        QToolTip::hideText();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(dialogs.AskYesNoWithHint(TDialogKind::Information,
                                         QStringLiteral("Not connected to the panel, would you like to connect?"), hint));
    EXPECT_EQ(yesHint, hint);
    EXPECT_TRUE(noHint.isEmpty());
    EXPECT_EQ(pauseWhileUp, 0);
    EXPECT_EQ(ApplicationHintPause(), 500) << "restored";
    EXPECT_FALSE(boxShot.isEmpty());
    EXPECT_FALSE(tipShot.isEmpty());
    // Gives later tests the pause they started with. This line is reached even when a check above
    // fails, because those are all EXPECTs.
    SetApplicationHintPause(before);
}

// A box opens in front of every window of the program: over the window that stays on top (the
// communication status window) while it is on screen, else over the window the technician works
// in, and over the box being answered when there is one.
TEST(MessageBoxDialogsTest, BoxesOpenOverTheWindowInFront)
{
    // Plays the status window: what matters for the choice of parent is the stay-on-top flag
    // together with being visible.
    QWidget status(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    QWidget main;
    main.show();
    // Built without a parent, so the parent found on each box below was chosen when the box was
    // created.
    TMessageBoxDialogs dialogs(nullptr, QStringLiteral("Zelcor"));
    for (const bool statusShown : {true, false}) {
        SCOPED_TRACE(statusShown ? "status window on screen" : "status window hidden");
        status.setVisible(statusShown);
        // Done after the status window is shown or hidden, since that can move the activation.
        // Main is the active window in both rounds, so a box parented to the status window in the
        // first round proves that staying on top outranks being active.
        zel::test::MakeActiveWindow(&main);
        for (const bool question : {false, true}) {
            const std::unique_ptr<QMessageBox> box(dialogs.CreateBox(TDialogKind::Information, QStringLiteral("x"), question));
            EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_EQ(box->parentWidget(), statusShown ? &status : &main);
        }
        // A box asked while another is being answered opens over that one.
        QWidget* second = nullptr;
        // Fires inside the loop of the outer box. The inner box is built but never shown, so the
        // active modal widget is still the outer one, and closing it ends exec(). Only the
        // parent's address is kept, as the inner box is destroyed when the lambda ends.
        QTimer::singleShot(0, [&] {
            std::unique_ptr<QMessageBox> inner(dialogs.CreateBox(TDialogKind::Information, QStringLiteral("y"), false));
            second = inner->parentWidget();
            QApplication::activeModalWidget()->close();
        });
        QWidget* first = nullptr;
        std::unique_ptr<QMessageBox> outer(dialogs.CreateBox(TDialogKind::Information, QStringLiteral("x"), true));
        first = outer.get();
        outer->exec();
        EXPECT_EQ(second, first);
    }
}

TEST(MessageBoxDialogsTest, ManyItemQuestionAnswersByEachOfItsFourButtons)
{
    TMessageBoxDialogs dialogs(nullptr, QStringLiteral("Zelcor"));
    const struct {
        const char* name;
        QMessageBox::StandardButton button;
        TYesNoAll answer;
    } cases[] = {{"Yes", QMessageBox::Yes, TYesNoAll::Yes},
                 {"No", QMessageBox::No, TYesNoAll::No},
                 {"NoToAll", QMessageBox::NoToAll, TYesNoAll::NoToAll},
                 {"YesToAll", QMessageBox::YesToAll, TYesNoAll::YesToAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing the loop variable by reference works because the call below blocks, within the
        // same pass, until the button has been pressed.
        OnTheBox([&](QMessageBox* box) {
            ASSERT_NE(box->button(c.button), nullptr);
            box->button(c.button)->click();
        });
        EXPECT_EQ(dialogs.AskYesNoAll(TDialogKind::Information, QStringLiteral("Devices can only be part of one zone.")),
                  c.answer);
    }
}

// A save that failed: the reason with Retry, Save As... and Cancel, and where something is left
// "Leave Without Saving", which the box explains; each button gives its answer.
TEST(MessageBoxDialogsTest, ASaveThatFailedAnswersRetrySaveAsCancelOrLeave)
{
    TMessageBoxDialogs dialogs(nullptr, QStringLiteral("Zelcor"));
    const QString text = QStringLiteral("Cannot save the open panel\n"
                                        "Cannot save \"/home/tech/Projects/Plant/01_00_00/PANEL1.XML\": "
                                        "no space left on the device");
    const QString leaveText = QStringLiteral("Leave Without Saving: the changes are not kept and the file stays as it was.");
    struct Case {
        const char* name;
        bool leave; // the box that offers to leave without saving
        // The box puts its own captions on standard buttons: Save stands for "Save As..." and
        // Discard for leaving. The test can therefore press them by identity and check the
        // captions separately.
        QMessageBox::StandardButton button;
        TSaveFailureChoice answer;
    } const cases[] = {{"Retry", false, QMessageBox::Retry, TSaveFailureChoice::Retry},
                       {"SaveAs", false, QMessageBox::Save, TSaveFailureChoice::SaveAs},
                       {"Cancel", false, QMessageBox::Cancel, TSaveFailureChoice::Cancel},
                       {"LeavingRetry", true, QMessageBox::Retry, TSaveFailureChoice::Retry},
                       {"LeavingSaveAs", true, QMessageBox::Save, TSaveFailureChoice::SaveAs},
                       {"LeavingCancel", true, QMessageBox::Cancel, TSaveFailureChoice::Cancel},
                       {"Leave", true, QMessageBox::Discard, TSaveFailureChoice::LeaveWithoutSaving}};
    QString snapshot;
    QString leaveSnapshot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnTheBox([&](QMessageBox* box) {
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->button(QMessageBox::Retry)->text(), QStringLiteral("&Retry"));
            EXPECT_EQ(box->button(QMessageBox::Save)->text(), QStringLiteral("Save &As..."));
            EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
            // The two forms of the box differ in the Discard button and the explaining text, and
            // each form is checked for both. Retry, Save and Cancel are pressed in either form, so
            // adding the fourth button must not change what they answer.
            if (c.leave) {
                ASSERT_NE(box->button(QMessageBox::Discard), nullptr);
                EXPECT_EQ(box->button(QMessageBox::Discard)->text(), QStringLiteral("&Leave Without Saving"));
                EXPECT_EQ(box->informativeText(), leaveText);
                // Taken once for each form, by the first case that shows it.
                if (leaveSnapshot.isEmpty())
                    leaveSnapshot = test::SnapshotWidget(*box, QStringLiteral("SaveFailureBoxLeaving"));
            } else {
                // button() returns null for a standard button that the box does not have.
                EXPECT_EQ(box->button(QMessageBox::Discard), nullptr);
                EXPECT_TRUE(box->informativeText().isEmpty());
                if (snapshot.isEmpty())
                    snapshot = test::SnapshotWidget(*box, QStringLiteral("SaveFailureBox"));
            }
            box->button(c.button)->click();
        });
        EXPECT_EQ(c.leave ? dialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, text)
                          : dialogs.AskRetrySaveAs(TDialogKind::Error, text),
                  c.answer);
    }
    EXPECT_FALSE(snapshot.isEmpty());
    EXPECT_FALSE(leaveSnapshot.isEmpty());
    // Leaving the project: one box for the panel and the project that cannot be saved.
    {
        // Two failures of two lines each make a four-line text, which must reach the box
        // unchanged.
        const QString both = text + QStringLiteral("\nCannot save the project Plant\n"
                                                  "Cannot save \"/home/tech/Projects/Plant/01_00_00/Project.XML\": "
                                                  "no space left on the device");
        QString shot;
        OnTheBox([&](QMessageBox* box) {
            EXPECT_EQ(box->text(), both);
            shot = test::SnapshotWidget(*box, QStringLiteral("SaveFailureBoxPanelAndProject"));
            box->button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(dialogs.AskRetrySaveAsOrLeave(TDialogKind::Error, both), TSaveFailureChoice::Cancel);
        EXPECT_FALSE(shot.isEmpty());
    }
    // Escape keeps what is on show; Enter tries again.
    for (const bool leave : {false, true}) {
        const std::unique_ptr<QMessageBox> box(dialogs.CreateRetrySaveAsBox(TDialogKind::Error, text, leave));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
        // defaultButton() returns a QPushButton and button() a QAbstractButton, so the cast gives
        // both sides of the comparison one type.
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Retry));
    }
}

// A file changed on disk since it was read: Write Over It, Keep the File on Disk, Save As... and
// Cancel, each giving its answer; Enter and Escape cancel, which drops nothing.
TEST(MessageBoxDialogsTest, AFileChangedOnDiskAnswersWriteOverKeepSaveAsOrCancel)
{
    TMessageBoxDialogs dialogs(nullptr, QStringLiteral("Zelcor"));
    const QString text = QStringLiteral("Another program or a change by hand has changed these files since this program read them:\n"
                                        "/home/tech/Projects/Plant/01_00_00/PANEL2.XML\n"
                                        "/home/tech/Projects/Plant/01_00_00/Project.XML");
    struct Case {
        const char* name;
        // The buttons are picked by their full caption, mnemonic mark included. A change of
        // wording has to be made here and in the sorted list below as well.
        const char* button;
        TSaveFailureChoice answer;
    } const cases[] = {{"WriteOver", "&Write Over It", TSaveFailureChoice::WriteOver},
                       {"Keep", "&Keep the File on Disk", TSaveFailureChoice::KeepFileOnDisk},
                       {"SaveAs", "Save &As...", TSaveFailureChoice::SaveAs},
                       {"Cancel", "Cancel", TSaveFailureChoice::Cancel}};
    QString snapshot;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnTheBox([&](QMessageBox* box) {
            EXPECT_EQ(box->text(), text);
            QStringList captions;
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
                if (button->text() == QLatin1String(c.button))
                    chosen = button;
            }
            // Sorted so that the check does not depend on the order in which buttons() lists them.
            // The ampersand sorts before the letters, which puts Keep and Write Over first.
            captions.sort();
            EXPECT_EQ(captions, (QStringList{QStringLiteral("&Keep the File on Disk"), QStringLiteral("&Write Over It"),
                                             QStringLiteral("Cancel"), QStringLiteral("Save &As...")}));
            EXPECT_TRUE(box->informativeText().contains(QStringLiteral("Write Over It:")));
            EXPECT_TRUE(box->informativeText().contains(QStringLiteral("Keep the File on Disk:")));
            if (snapshot.isEmpty())
                snapshot = test::SnapshotWidget(*box, QStringLiteral("ChangedOnDiskBox"));
            ASSERT_NE(chosen, nullptr);
            chosen->click();
        });
        EXPECT_EQ(dialogs.AskChangedOnDisk(TDialogKind::Warning, text), c.answer);
    }
    EXPECT_FALSE(snapshot.isEmpty());
    const std::unique_ptr<QMessageBox> box(dialogs.CreateChangedOnDiskBox(TDialogKind::Warning, text));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    // Unlike the box of a failed save, where Enter tries again, this one makes Cancel the default
    // too, so a hasty Enter can neither overwrite the file nor give up the changes.
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Cancel));
    // The keys as the box on screen takes them.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        OnTheBox([key](QMessageBox* shown) {
            // There may be no focus widget, for instance when the platform has not activated the
            // window. The key then goes to the box itself.
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : shown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // sendEvent delivers the key before it returns, so the check queued below runs after
            // the box has had both the press and the release.
            QApplication::sendEvent(focused, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(focused, &release);
            // A key the box does not answer leaves it up: closed here, and told.
            QTimer::singleShot(0, [box = QPointer<QMessageBox>(shown)] {
                // The QPointer turns null if the box is destroyed before this timer fires, and
                // then nothing is done. If the box is still up, rejecting it lets the blocked call
                // return so that the test does not hang. The failure has to be added by hand,
                // because a rejected box can also answer Cancel and the check below would then
                // pass.
                if (box && box->isVisible()) {
                    ADD_FAILURE() << "the key left the box up";
                    box->reject();
                }
            });
        });
        EXPECT_EQ(dialogs.AskChangedOnDisk(TDialogKind::Warning, text), TSaveFailureChoice::Cancel);
    }
}

} // namespace
} // namespace zel
