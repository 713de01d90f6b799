// The guard every command runs in: a command that throws is shown in a box in words (its name,
// then what went wrong) and what comes after it still runs.

#include "app/mainwindow/CommandGuard.h"
#include "app/mainwindow/PostedMessages.h"
#include "schemas/XmlError.h"
#include "tests/app/MessageSnapshot.h"

#include <QAction>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zel {
namespace {

class CommandGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCommandFailureBox([this](const QString& text) { Shown << text; });
    }
    void TearDown() override { SetCommandFailureBox({}); }
    QStringList Shown;
};

// A menu item whose command throws: the box names the item and says why; the item works again.
TEST_F(CommandGuardTest, AMenuCommandThatThrowsIsShownWithTheItemsCaption)
{
    QAction item(QStringLiteral("Add &Panel..."));
    int runs = 0;
    QObject::connect(&item, &QAction::triggered, &item, GuardedCommand(item.text(), [&] {
        if (++runs == 1)
            throw EXmlError(QStringLiteral("No project is open."));
    }));
    item.trigger();
    item.trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("Add Panel: No project is open.")});
    EXPECT_FALSE(test::SnapshotMessage(TDialogKind::Error, Shown.value(0), QStringLiteral("CommandFailureBox")).isEmpty());
}

// Posted messages: one whose handler throws is shown (its text alone: it has no name) and the
// next message still runs; an exception of no known kind is told as such.
TEST_F(CommandGuardTest, APostedMessageThatThrowsDoesNotStopTheNext)
{
    TPostedMessages queue;
    QStringList ran;
    queue.SetHandler(PostedMessage::HistoryReportReady, [](const QString&) {
        throw EXmlFileError(QStringLiteral("Not a well-formed XML document"));
    });
    queue.SetHandler(PostedMessage::WalkTestReportReady, [](const QString&) { throw 42; });
    queue.SetHandler(PostedMessage::ADXHangUp, [&](const QString&) { ran << QStringLiteral("hang up"); });
    queue.Post(PostedMessage::HistoryReportReady);
    queue.Post(PostedMessage::WalkTestReportReady);
    queue.Post(PostedMessage::ADXHangUp);
    QCoreApplication::sendPostedEvents(&queue, 0);
    EXPECT_EQ(ran, QStringList{QStringLiteral("hang up")});
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("Not a well-formed XML document"), QStringLiteral("Unknown error")}));
    EXPECT_EQ(queue.Pending(), 0);
}

// A signal's arguments reach the command that takes them.
TEST_F(CommandGuardTest, TheCommandGetsTheSignalsArguments)
{
    QAction item(QStringLiteral("Box"));
    item.setCheckable(true);
    bool seen = false;
    QObject::connect(&item, &QAction::triggered, &item, GuardedCommand(QString(), [&](bool checked) {
        seen = checked;
        throw std::runtime_error("refused");
    }));
    item.trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("refused")});
}

} // namespace
} // namespace zel
