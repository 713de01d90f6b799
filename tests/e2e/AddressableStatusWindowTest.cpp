// The communication status window of an addressable panel as the technician sees it: on screen
// while the program connects, writes and reads, with its completion line and Close; Cancel that
// ends a running read at once; the reason of a write the configuration checks refuse; the
// property inspector back once the window is closed; and a read-back reply the program could not
// use listed there.

#include "AddressablePanelFixture.h"
#include "CaseName.h"

#include "comm/session/CommStatusModel.h"
#include "core/PropADXPanel.h"
#include "tests/app/WidgetSnapshot.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");
const QString kContinueWrite = QStringLiteral("Would you like to continue writing to panel?");
const QString kDisconnect = QStringLiteral("Are you sure that you want to disconnect?");

class AddressableStatusWindow : public AddressablePanelFixture {
protected:
    bool Contains(const QStringList& lines, const QString& part) const
    {
        return lines.join(QLatin1Char('\n')).contains(part);
    }
    QDockWidget* Inspector() const { return Window->findChild<QDockWidget*>(QStringLiteral("dockInspector")); }
};

TEST_F(AddressableStatusWindow, ShownWhileConnecting)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    Trigger("mnuADXCommunication", "Connect");
    EXPECT_TRUE(Contains(StatusWindowLines(), QStringLiteral("Trying to connect. Please Wait..."))) << Trace();
    ASSERT_TRUE(RunUntil([this] { return Connected() && !Session()->RequestOutstanding(); })) << Trace();
}

// A write and a read end with their completion line in the window, which the technician closes.
struct TTransferCase {
    const char* Name;
    const char* MenuItem;
    const char* Completion;
};
void PrintTo(const TTransferCase& c, std::ostream* os) { *os << c.Name; }

class AddressableTransferWindow : public AddressableStatusWindow, public ::testing::WithParamInterface<TTransferCase> {};

TEST_P(AddressableTransferWindow, ShowsTheTransferUntilTheTechnicianClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NE(Devices()->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    Answer(kContinueWrite, true);
    Answer(kOverwrite, false);
    bool shownWhileRunning = false;
    Trigger("mnuADXCommunication", GetParam().MenuItem);
    const QString completion = QString::fromUtf8(GetParam().Completion);
    ASSERT_TRUE(RunUntil(
        [&] {
            shownWhileRunning = shownWhileRunning || (Session()->RequestOutstanding() && StatusWindowShown());
            return Contains(StatusWindowLines(), completion) && Quiet();
        },
        20000))
        << Trace();
    Settle();
    EXPECT_TRUE(shownWhileRunning) << Trace();
    ASSERT_NE(StatusWindowShown(), nullptr) << Trace();
    // The log shows its newest line, the completion.
    QScrollBar* scroll = StatusWindowShown()->findChild<QTextEdit*>()->verticalScrollBar();
    EXPECT_GT(scroll->maximum(), 0);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    EXPECT_FALSE(SnapshotWidget(*StatusWindowShown(), QStringLiteral("CommStatusAfter_") + QString::fromStdString(CaseName(GetParam().Name))).isEmpty());
    ASSERT_TRUE(ClickStatusWindowButton(QStringLiteral("&Close"))) << Trace();
    EXPECT_EQ(StatusWindowShown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Transfers, AddressableTransferWindow,
                         ::testing::Values(TTransferCase{"write", "Write To Panel", "Write to panel complete"},
                                           TTransferCase{"read", "Read From Panel", "Read from panel complete"}),
                         [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(AddressableStatusWindow, CancelEndsARunningReadAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    // The panel never answers the first configuration read: without Cancel the read waits
    // 45 seconds for it.
    End->Panel.Faults = {TFault::None, TFault::None, TFault::NoReply};
    Answer(kDisconnect, true);
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Count(0x84) > 0; })) << Trace();
    QElapsedTimer since;
    since.start();
    ASSERT_TRUE(ClickStatusWindowButton(QStringLiteral("&Cancel"))) << Trace();
    EXPECT_TRUE(Dialogs.Asked.contains(kDisconnect)) << Trace();
    ASSERT_TRUE(RunUntil([this] { return Quiet(); }, 5000)) << Trace();
    EXPECT_LT(since.elapsed(), 5000);
    EXPECT_EQ(Received().back(), 0x85) << Trace();
    Settle();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

// However a transfer ends, the technician gets the program back: the "&Communication" menu opens
// from the menu bar with its items enabled, and the status window ends with a red line and Close.
struct TEndCase {
    const char* Name;
    const char* MenuItem;  // what the technician starts
    bool NobodyListening;  // no panel at the panel's address
    bool Cancel;           // the panel leaves the first read unanswered; the technician cancels
    const char* LastLine;
};
void PrintTo(const TEndCase& c, std::ostream* os) { *os << c.Name; }

class AddressableTransferEnd : public AddressableStatusWindow, public ::testing::WithParamInterface<TEndCase> {
protected:
    // The transfer ends as the case says, the status window still on screen.
    void EndTheTransfer()
    {
        const TEndCase& c = GetParam();
        if (c.NobodyListening)
            Server.close();
        if (c.Cancel)
            End->Panel.Faults = {TFault::None, TFault::None, TFault::NoReply};
        Answer(kContinueWrite, true);
        Answer(kDisconnect, true);
        Trigger("mnuADXCommunication", c.MenuItem);
        if (c.Cancel) {
            ASSERT_TRUE(RunUntil([this] { return Count(0x84) > 0; })) << Trace();
            ASSERT_TRUE(ClickStatusWindowButton(QStringLiteral("&Cancel"))) << Trace();
        }
        ASSERT_TRUE(RunUntil([this] { return Quiet() && !Window->TransferRunning(); }, 20000)) << Trace();
        Settle();
    }
};

TEST_P(AddressableTransferEnd, GivesTheMenusBackAndEndsTheStatusWindowInRed)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(EndTheTransfer());
    for (const char* item : {"Connect", "Read From Panel", "Write To Panel"}) {
        QAction* action = nullptr;
        EXPECT_EQ(OpenMenuAt("mnuADXCommunication", item, action), QString()) << Trace();
    }
    const QString last = QString::fromUtf8(GetParam().LastLine);
    ASSERT_NE(StatusWindowShown(), nullptr) << Trace();
    EXPECT_EQ(StatusWindowLines().last(), last) << Trace();
    const std::vector<TStatusLine>& lines = Window->Model().StatusWindow().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Style, TStatusLineStyle::Error) << Trace();
    ASSERT_TRUE(ClickStatusWindowButton(QStringLiteral("&Close"))) << Trace();
    EXPECT_EQ(StatusWindowShown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AddressableTransferEnd,
    ::testing::Values(TEndCase{"write nobody listening", "Write To Panel", true, false, "Write to panel failed!"},
                      TEndCase{"read nobody listening", "Read From Panel", true, false, "Read from panel failed!"},
                      TEndCase{"connect nobody listening", "Connect", true, false, "Error Connecting"},
                      TEndCase{"read cancelled", "Read From Panel", false, true, "Read from panel failed!"}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A failed addressable write leaves the conventional "&Communication" menu working too.
TEST_F(AddressableStatusWindow, AFailedWriteLeavesTheConventionalMenuWorking)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    Server.close();
    Answer(kContinueWrite, true);
    Trigger("mnuADXCommunication", "Write To Panel");
    ASSERT_TRUE(RunUntil([this] { return Quiet() && !Window->TransferRunning(); }, 20000)) << Trace();
    Settle();
    ASSERT_FALSE(AddPanel("TorB").isEmpty());
    for (const char* item : {"&Read from Panel", "&Write to Panel", "&Hang Up"}) {
        QAction* action = nullptr;
        EXPECT_EQ(OpenMenuAt("mnuCommunication", item, action), QString()) << Trace();
    }
}

TEST_F(AddressableStatusWindow, AWriteTheChecksRefuseShowsWhy)
{
    // A panel of database version 15 has no standalone mode.
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kQorB));
    Panel()->PropPanel()->SetStandAlone(TNoYes::Yes);
    ASSERT_TRUE(Panel()->SavePanel());
    Answer(kContinueWrite, true);
    Trigger("mnuADXCommunication", "Write To Panel");
    ASSERT_TRUE(RunUntil([this] { return Contains(StatusWindowLines(), QStringLiteral("Validation is completed.")) && Quiet(); },
                         20000))
        << Trace();
    QWidget* window = StatusWindowShown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Configuration Errors"));
    EXPECT_TRUE(Contains(StatusWindowLines(), QStringLiteral("Standalone Mode operation is not available."))) << Trace();
    EXPECT_EQ(Count(0x83), 0) << Trace();
    EXPECT_FALSE(SnapshotWidget(*window, QStringLiteral("CommStatusConfigurationErrors")).isEmpty());
}

TEST_F(AddressableStatusWindow, TheInspectorIsBackOnceTheWindowOfAReadIsClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NE(Inspector(), nullptr);
    ASSERT_TRUE(Inspector()->isVisible()) << "the panel's properties show";
    // The project keeps its configuration: nothing shows the panel anew.
    Answer(kOverwrite, false);
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000) && RunUntil([this] { Settle(); return Quiet(); }))
        << Trace();
    EXPECT_FALSE(Inspector()->isVisible());
    ASSERT_TRUE(ClickStatusWindowButton(QStringLiteral("&Close"))) << Trace();
    EXPECT_TRUE(Inspector()->isVisible());
}

// A mapping errors reply too short to use leaves the page as it was; the window says so.
TEST_F(AddressableStatusWindow, ADamagedMappingErrorsReplyIsListed)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    auto store = End->Panel.Responder;
    End->Panel.Responder = [store](const QByteArray& packet) -> std::optional<QByteArray> {
        if (quint8(packet[3]) == 0x9A)
            return sim::Bytes({0x01, 0x00, 0x00});
        return store(packet);
    };
    bool clicked = false;
    // The diagnostics window: Refresh connects (the window shows), reads and ends the session.
    Modals.Handle = [&](QWidget& window) {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (!clicked && b->text() == QStringLiteral("Refresh") && b->isEnabled()) {
                clicked = true;
                b->click();
                return false;
            }
        return clicked && Contains(StatusWindowLines(), QStringLiteral("Diagnostics Upload Complete")) && Quiet();
    };
    Trigger("&Tools", "Status / Diagnostic");
    Modals.Handle = nullptr;
    ASSERT_TRUE(clicked) << Trace();
    EXPECT_TRUE(Contains(StatusWindowLines(), QStringLiteral("(INFO) Mapping errors reply of 3 bytes is too short: ignored")))
        << Trace();
}

} // namespace
} // namespace zel::test
