// The communication status window and the busy box drawn over their models, offscreen.

#include "tests/support/PanelSimulator.h"
#include "tests/app/WidgetSnapshot.h"
#include "app/commands/BusyDialog.h"
#include "app/commands/CommStatusDialog.h"
#include "comm/session/BusyWait.h"
#include "comm/session/CommStatusModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// Compares the whole text, including the & that marks the shortcut key, and gives null when no
// button matches.
QPushButton* ButtonWithText(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Drives the model alone and checks that the dialog follows: it opens with Show, fills with lines,
// and changes its buttons on ProcessComplete.
TEST(CommStatusDialog, FollowsTheModelFromRunningToCompleted)
{
    TTestDialogs dialogs;
    TCommStatusModel model(&dialogs);
    TCommStatusDialog dialog(model);
    model.Show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Communication Status"));
    model.AddStatusLine(QStringLiteral("Trying to connect. Please Wait..."));
    model.LinkInfo(QStringLiteral("Session initiated"));
    model.LinkInfo(QStringLiteral("Retransmitting . . ."));
    model.LinkError(3, QStringLiteral("Packet CRC Error"));
    // Looked up while it still reads Cancel. The same button is relabelled Close on completion, so
    // a later search for this text would find nothing.
    QPushButton* cancel = ButtonWithText(dialog, QStringLiteral("&Cancel"));
    ASSERT_NE(cancel, nullptr);
    QPushButton* save = ButtonWithText(dialog, QStringLiteral("&Save as"));
    ASSERT_NE(save, nullptr);
    // The log cannot be saved while the process is running; completion enables the button.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(SnapshotWidget(dialog, QStringLiteral("CommStatusRunning")).isEmpty());

    model.ProcessComplete(QStringLiteral("Read from panel complete"));
    EXPECT_EQ(cancel->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(save->isEnabled());
    const QString log = dialog.findChild<QTextEdit*>()->toPlainText();
    // The model builds this line from the number and text given to LinkError: 3 and Packet CRC
    // Error become one line with the (ERROR) mark.
    EXPECT_TRUE(log.contains(QStringLiteral("(ERROR) 3 : Packet CRC Error"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Read from panel complete"))) << log.toStdString();
    EXPECT_FALSE(SnapshotWidget(dialog, QStringLiteral("CommStatusCompleted")).isEmpty());

    cancel->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(CommStatusDialog, ValidationModeShowsTheErrorCountLabels)
{
    TCommStatusModel model;
    TCommStatusDialog dialog(model);
    // The dialog must be on screen before the labels are checked, since isVisible is false for a
    // child of a hidden window.
    model.Show();
    model.SetWindowDisplay(QStringLiteral("Configuration Errors"), true);
    model.SetErrorCount(4);
    model.AddStatusLine(QStringLiteral("Zone 3 has no devices"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuration Errors"));
    // Starts false, so a missing Error Count label fails the test just as a hidden one does.
    bool errorShown = false;
    bool retryShown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Error Count:"))
            errorShown = label->isVisible();
        if (label->text() == QStringLiteral("Retry Count:"))
            retryShown = label->isVisible();
    }
    EXPECT_TRUE(errorShown);
    EXPECT_FALSE(retryShown);
    EXPECT_FALSE(SnapshotWidget(dialog, QStringLiteral("CommStatusValidation")).isEmpty());
}

// The log shows the model's lines in order as they are added, each in its style, and only the
// new log once the model's log is replaced or emptied.
TEST(CommStatusDialog, TheLogFollowsLinesAddedReplacedAndEmptied)
{
    TCommStatusModel model;
    TCommStatusDialog dialog(model);
    auto* log = dialog.findChild<QTextEdit*>();
    ASSERT_NE(log, nullptr);
    model.Show();
    model.AddStatusLine(QStringLiteral("Loop 1, Index 0  Received"));
    model.LinkError(3, QStringLiteral("Packet CRC Error"));
    model.AddStatusLine(QStringLiteral("Loop 1, Index 1  Received"));
    EXPECT_EQ(log->toPlainText(),
              QStringLiteral("Loop 1, Index 0  Received\n(ERROR) 3 : Packet CRC Error\nLoop 1, Index 1  Received"));
    // Blocks count from 0, so block 1 is the second line, the error between two plain ones.
    QTextCursor error(log->document()->findBlockByNumber(1));
    // charFormat reports the character before the cursor, so stepping over one character reads the
    // format of the error line's first letter.
    error.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(error.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(error.charFormat().foreground().color(), QColor(Qt::red));

    // Replaces the log instead of adding to it: the three earlier lines must be gone from the
    // view, and the next line must follow the kept one.
    model.AddLogMessages({QStringLiteral("Kept line")});
    model.AddStatusLine(QStringLiteral("Next line"));
    EXPECT_EQ(log->toPlainText(), QStringLiteral("Kept line\nNext line"));
    // Showing the model again starts a new session with an empty log, even though the window is
    // already open.
    model.Show();
    EXPECT_EQ(log->toPlainText(), QString());
    model.AddStatusLine(QStringLiteral("First of the next session"));
    EXPECT_EQ(log->toPlainText(), QStringLiteral("First of the next session"));
}

TEST(BusyDialog, OnlyTheWaitEndsItWithOkAndCancelCancelsIt)
{
    TVirtualClock clock;
    TBusyWait wait(clock, nullptr);
    // Pending until OnFinished reports something else, so the check after accept can tell that no
    // result was sent.
    TBusyResult told = TBusyResult::Pending;
    wait.OnFinished = [&](TBusyResult result) { told = result; };
    TBusyDialog dialog(wait);
    // open returns at once, unlike exec, so the test can go on to move the clock and press the
    // buttons.
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Wait"));
    EXPECT_FALSE(SnapshotWidget(dialog, QStringLiteral("BusyBox")).isEmpty());
    wait.Start();
    clock.Advance(1000); // no link to watch: still busy
    EXPECT_TRUE(dialog.isVisible());
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "an OK from outside does not end the wait";
    EXPECT_EQ(told, TBusyResult::Pending);
    // Cancel goes through the wait: OnFinished hears Cancelled, and the dialog closes as Rejected.
    dialog.reject();
    EXPECT_EQ(told, TBusyResult::Cancelled);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The box of the program: modal to the whole program without a nested event loop, freed once
// its owner lets go of it, even when that happens inside the box's own Cancel.
TEST(BusyDialog, ShownOverTheProgramUntilLetGo)
{
    QWidget window;
    window.show();
    TVirtualClock clock;
    TBusyWait wait(clock, nullptr);
    wait.Start();
    std::unique_ptr<IBusyBox> box = ShowBusyDialog(wait, &window);
    // The box is returned as an interface, so the dialog is found as the active modal widget.
    // QPointer turns null when the dialog is destroyed, which lets the test see the moment it is
    // freed.
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // Lets go of the box from within the dialog's own reject. That call is still on the stack, so
    // the dialog must not be deleted on the spot.
    wait.OnFinished = [&](TBusyResult) { box.reset(); };
    dialog->reject();
    EXPECT_EQ(wait.Result(), TBusyResult::Cancelled);
    EXPECT_EQ(box, nullptr);
    ASSERT_FALSE(dialog.isNull()) << "not freed inside its own Cancel";
    EXPECT_FALSE(dialog->isVisible());
    // No event loop is running here, so the deferred delete has to be delivered by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    // A box whose window went first is let go quietly.
    TBusyWait second(clock, nullptr);
    second.Start();
    auto* parent = new QWidget;
    std::unique_ptr<IBusyBox> orphan = ShowBusyDialog(second, parent);
    // Deleting the parent also deletes its child dialog, so the box outlives what it shows, and
    // the reset that follows must not touch or free the dialog again.
    delete parent;
    orphan.reset();
}

} // namespace
