/*
 * Posts messages to a queue and then delivers them by hand, so the tests can compare exactly what
 * ran and when. A post becomes a Qt user event; on delivery its offset picks the handler, which
 * receives the posted text. Error and information texts end in the dialogs given to the
 * constructor. Offsets named as held wait while a window guard is alive and are posted again when
 * the last guard goes.
 */
#include "app/mainwindow/PostedMessages.h"

#include "tests/support/PanelSimulator.h"

#include <QCoreApplication>

namespace zel {
namespace {

// Runs what is posted to the queue, as the event loop would.
void RunPosted(TPostedMessages& queue) { QCoreApplication::sendPostedEvents(&queue, 0); }

TEST(PostedMessagesTest, HandlersRunLaterInPostingOrderWithWhatTheyPost)
{
    TPostedMessages queue;
    QStringList ran;
    // The name is captured by value because the parameter is gone by the time the handler runs.
    const auto record = [&ran](const char* name) {
        return [&ran, name](const QString&) { ran << QString::fromLatin1(name); };
    };
    queue.SetHandler(PostedMessage::ADXHangUp, record("hang up"));
    queue.SetHandler(PostedMessage::ADXPacketReady, [&](const QString&) {
        ran << QStringLiteral("packet");
        queue.Post(PostedMessage::ADXReadDone); // posted by a handler: runs after those already queued
    });
    queue.SetHandler(PostedMessage::ADXReadDone, record("read done"));
    queue.SetHandler(PostedMessage::ConvStatus, record("conv status"));

    queue.Post(PostedMessage::ADXHangUp);
    queue.Post(PostedMessage::ADXPacketReady);
    queue.Post(PostedMessage::ConvStatus);
    EXPECT_TRUE(ran.isEmpty()) << "posting never runs a handler at once";

    RunPosted(queue);
    // A second delivery, so that the test does not depend on whether the first one also takes in
    // what a handler posts.
    RunPosted(queue);
    EXPECT_EQ(ran, (QStringList{"hang up", "packet", "conv status", "read done"}));
}

TEST(PostedMessagesTest, EachErrorAndInformationPostShowsItsOwnText)
{
    QList<TDialogKind> kinds;
    // A local class cannot use the test's local variables, so the list is reached through a
    // pointer that must be set before delivery.
    struct TKindDialogs : test::TTestDialogs {
        QList<TDialogKind>* Kinds = nullptr;
        void ShowMessage(TDialogKind kind, const QString& text) override
        {
            *Kinds << kind;
            // The base class records the text in Shown, which is compared below.
            TTestDialogs::ShowMessage(kind, text);
        }
    } shown;
    shown.Kinds = &kinds;
    TPostedMessages queue(&shown);
    // Two errors in a row share an offset, and the second must neither replace nor join the first.
    queue.PostErrorText(QStringLiteral("Duplicated Project: B"));
    queue.PostErrorText(QStringLiteral("Panel name must be unique"));
    queue.PostInfoText(QStringLiteral("Read from panel complete"));
    RunPosted(queue);
    EXPECT_EQ(shown.Shown,
              (QStringList{"Duplicated Project: B", "Panel name must be unique", "Read from panel complete"}));
    EXPECT_EQ(kinds, (QList<TDialogKind>{TDialogKind::Error, TDialogKind::Error, TDialogKind::Information}));
}

TEST(PostedMessagesTest, OffsetsWithoutAHandlerDoNothing)
{
    TPostedMessages queue; // no dialogs: not even 0x1A and 0x1B have a handler
    int refreshed = 0;
    queue.SetHandler(PostedMessage::InspectorRefresh, [&](const QString&) { ++refreshed; });
    for (const int offset : {0x03, 0x09, 0x0D, 0x16, 0x1D, PostedMessage::ADXAutoAnswer, PostedMessage::ADXPacketReady,
                             PostedMessage::ADXHangUp, PostedMessage::ShowError})
        queue.Post(offset, QStringLiteral("ignored"));
    // Posted last, so its handler also shows that messages without one do not stop the queue.
    queue.PostInspectorRefresh();
    RunPosted(queue);
    EXPECT_EQ(refreshed, 1);

    // A removed handler no longer runs.
    queue.SetHandler(PostedMessage::InspectorRefresh, {});
    // Setting an empty function removes the handler, and the offset then behaves like one that had
    // none.
    EXPECT_FALSE(queue.HasHandler(PostedMessage::InspectorRefresh));
    queue.PostInspectorRefresh();
    RunPosted(queue);
    EXPECT_EQ(refreshed, 1);
}

// The overwrite after a read replaces the panel objects: while windows holding them are open it
// waits, and it runs once the last of them has gone, after the code that opened it has unwound.
TEST(PostedMessagesTest, AHeldMessageWaitsUntilTheLastWindowHoldingPanelObjectsHasGone)
{
    TPostedMessages queue;
    QStringList ran;
    queue.HoldWhileWindowsOpen({PostedMessage::ADXReadDone});
    queue.SetHandler(PostedMessage::ADXReadDone, [&](const QString& text) { ran << QStringLiteral("read done ") + text; });
    queue.SetHandler(PostedMessage::InspectorRefresh, [&](const QString&) { ran << QStringLiteral("refresh"); });
    {
        // The guards nest, so two windows count as open inside the inner block and one after it.
        // The hold ends when the count is back to zero.
        const TPostedMessages::TWindowOpen editor(queue);
        {
            const TPostedMessages::TWindowOpen progress(queue);
            // The text must survive the wait: it reappears as "read done 1".
            queue.Post(PostedMessage::ADXReadDone, QStringLiteral("1"));
            queue.PostInspectorRefresh();
            RunPosted(queue);
            EXPECT_EQ(ran, QStringList{"refresh"}) << "messages not held run as ever";
            EXPECT_EQ(queue.Held(), 1);
            // The held message still counts as pending, while the refresh that ran no longer does.
            EXPECT_EQ(queue.Pending(), 1);
        }
        RunPosted(queue);
        EXPECT_EQ(ran, QStringList{"refresh"}) << "one window still holds the objects";
    }
    EXPECT_EQ(ran, QStringList{"refresh"}) << "posted again, never run from inside the closing";
    EXPECT_EQ(queue.Pending(), 1);
    RunPosted(queue);
    EXPECT_EQ(ran, (QStringList{"refresh", "read done 1"}));
    // Both counts are back to zero, so the message was delivered once and not kept for another
    // round.
    EXPECT_EQ(queue.Held(), 0);
    EXPECT_EQ(queue.Pending(), 0);

    // With no window open it runs at once.
    queue.Post(PostedMessage::ADXReadDone, QStringLiteral("2"));
    RunPosted(queue);
    EXPECT_EQ(ran.last(), QStringLiteral("read done 2"));
}

TEST(PostedMessagesTest, AMessageIsTheUserEventPlusItsOffset)
{
    TPostedMessages queue;
    QList<int> types;
    struct TSpy : QObject {
        QList<int>* Types = nullptr;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Qt's own events have numbers below User and are left out.
            if (event->type() >= QEvent::User)
                *Types << event->type();
            // False lets the event go on to the queue; the spy just watches.
            return false;
        }
    } spy;
    spy.Types = &types;
    queue.installEventFilter(&spy);
    queue.Post(PostedMessage::ADXPacketReady);
    queue.Post(PostedMessage::DiffReadDone);
    queue.Post(-1); // refused: not a message number
    RunPosted(queue);
    EXPECT_EQ(types, (QList<int>{QEvent::User + 0x10, QEvent::User + 0x24}));
}

} // namespace
} // namespace zel
