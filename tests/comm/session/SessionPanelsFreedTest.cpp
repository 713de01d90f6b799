// The panel objects of an addressable session freed under it (the main window opens another
// panel, migrates or reopens one): the session stops reading them at once, says why, and closes
// the link through the session error; the migration the connect offers runs only after the
// session has closed on the panels it frees.

#include "CaseName.h"
#include "tests/comm/SessionFixture.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/SessionEvents.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

using S = TConnectionStatusType;

// What the session is doing when the panel goes. The states differ in what has to be stopped: just
// the poll timer, a log-on without its reply, or a read or write that still has a request
// outstanding.
enum class TWhen { Connected, Connecting, Reading, Writing };
enum class TFreed { Expected, Actual };
struct TFreedCase {
    // Used for the generated test name and for printing the case when a check fails.
    const char* Name;
    TWhen When;
    TFreed Freed;
};
void PrintTo(const TFreedCase& c, std::ostream* os) { *os << c.Name; }

// Frees one panel object under a session in each of the chosen states and expects the same ending
// every time: one message, a terminate, a closed link and usable controls.
class PanelFreedUnderSession : public SessionFixture, public ::testing::WithParamInterface<TFreedCase> {};

TEST_P(PanelFreedUnderSession, EndsTheOperationSaysWhyAndClosesTheLink)
{
    const TFreedCase& c = GetParam();
    // Built while the expected panel still exists, because its name is read from it. The text
    // names that panel even when the actual one is freed.
    const QString told = QStringLiteral("The panel %1 was closed while the link worked on it; the operation has ended.")
                             .arg(PanelNameOf(Expected.get()));
    // At three seconds a poll would fall due many times during the 40 seconds at the end, so a
    // timer left running would show in the command count.
    Expected->PropComPort()->SetRefresh_Rate(3);
    int done = 0;
    switch (c.When) {
    case TWhen::Connected: Connect(); break;
    case TWhen::Connecting:
        // A first session makes the link and its panel; the second waits for the log-on reply.
        Connect();
        Window.btnConnectClick();
        Pump();
        // The log-on of the second session stays unanswered, which holds it in the connecting
        // state until the panel is freed.
        Sim().Faults = {TFault::NoReply};
        Connect();
        ASSERT_EQ(Session->SMConnectionStatus(), S::ctTryingToConnect);
        break;
    case TWhen::Reading:
    case TWhen::Writing:
        Connect();
        // Leaves the first request of the read or write without a reply, so that the operation is
        // still under way when the panel is freed.
        Sim().Faults = {TFault::NoReply};
        if (c.When == TWhen::Reading)
            Session->Configuration_Upload([&done] { ++done; });
        else
            Session->Configuration_Download([&done] { ++done; });
        Pump();
        ASSERT_TRUE(Session->RequestOutstanding());
        break;
    }
    // Makes sure the connect itself showed no box, since the list is later compared with the one
    // message as a whole.
    ASSERT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();

    if (c.Freed == TFreed::Expected) {
        // The window's pointer is cleared first, so that it does not refer to the freed object
        // while the session reacts to the release.
        Window.Panel = nullptr;
        Expected.reset();
        // Checked before any event is pumped: the session and its link must drop their pointers
        // during the release itself, as a later step would already read freed memory.
        EXPECT_EQ(Session->ExpectedPanel(), nullptr);
        EXPECT_EQ(Session->CurrentADXLink()->ADXPanel(), nullptr);
    } else {
        Window.ActualPanel = nullptr;
        Actual.reset();
        EXPECT_EQ(Session->ActualPanel(), nullptr);
    }
    // Also before the pump. The operation stops with the release; the message and the closing of
    // the link follow afterwards.
    EXPECT_FALSE(Session->RequestOutstanding()) << "no step of the operation runs any more";
    EXPECT_FALSE(Session->PanelStatusTimerEnabled());
    // Lets the posted session error and the terminate it causes run to their end.
    Pump();

    EXPECT_EQ(Dialogs.Shown, QStringList{told});
    EXPECT_TRUE(Status.LineTexts().contains(told));
    EXPECT_EQ(Commands().back(), 0x85) << "the session ends with its terminate";
    EXPECT_EQ(Session->SMConnectionStatus(), S::ctDisconnected);
    EXPECT_FALSE(Session->CurrentADXLink()->Connected());
    EXPECT_TRUE(Window.ItemsEnabled);
    EXPECT_TRUE(Window.ConnectItemEnabled);
    const std::size_t sent = Commands().size();
    // Long enough for a resend, which would follow a reply timeout of about 15 seconds, as well as
    // for several polls.
    RunFor(40000);
    EXPECT_EQ(Commands().size(), sent) << "neither a resend nor a status poll follows";
    EXPECT_EQ(done, 0) << "the operation's completion never fires";
}

// The actual panel is freed during a read and the expected one during a write; the idle and
// connecting states use the expected panel, which the link refers to as well.
INSTANTIATE_TEST_SUITE_P(
    Freed, PanelFreedUnderSession,
    ::testing::Values(TFreedCase{"ExpectedWhileConnected", TWhen::Connected, TFreed::Expected},
                      TFreedCase{"ExpectedWhileConnecting", TWhen::Connecting, TFreed::Expected},
                      TFreedCase{"ActualDuringARead", TWhen::Reading, TFreed::Actual},
                      TFreedCase{"ExpectedDuringAWrite", TWhen::Writing, TFreed::Expected}),
    [](const auto& info) { return CaseName(info.param.Name); });

class SessionPanels : public SessionFixture {};

// Panels freed after the session has closed leave nothing to say.
TEST_F(SessionPanels, FreedAfterTheDisconnectNothingIsSaid)
{
    Connect();
    Window.btnConnectClick();
    Pump();
    ASSERT_EQ(Session->SMConnectionStatus(), S::ctDisconnected);
    // Same release as in the cases above, but the session is already disconnected, so neither a
    // box nor a session error may come of it.
    Window.Panel = nullptr;
    Expected.reset();
    Pump();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    // The disconnect may have posted messages of its own; what matters is that the last one is not
    // the session error 0x0C.
    EXPECT_TRUE(Window.Posted.empty() || Window.Posted.back() != 0x0C);
}

// A KvrB in the project, a KvrC on the line: the connect offers the migration.
class MigrationAtConnect : public SessionFixture {
protected:
    TChannel PanelChannel() const override { return TChannel::ADX_KVR; }
    TPanelType PanelModel() const override { return TPanelType::KvrB; }
    // The reported block has database version 18, which is accepted, so the differing panel type
    // is what decides the outcome of the connect.
    void BeforePanels() override { Block = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2); }
};

TEST_F(MigrationAtConnect, RunsOnceTheSessionHasClosed)
{
    Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
    std::vector<S> atMigration;
    // Replaces the real migration with a recorder of the session state at the moment of the call.
    // The vector also shows that it is called once and not repeated.
    Window.Session.Parts().PanelMigration = [&](bool) { atMigration.push_back(Session->SMConnectionStatus()); };
    Connect();

    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(Dialogs.Asked[0].contains(QStringLiteral("Do you wish to migrate from KvrB To KvrC?")));
    EXPECT_EQ(atMigration, std::vector<S>{S::ctDisconnected});
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    // Returns the first place of a message in the posted list, or end() if it is missing. That is
    // why 0x0D is asserted first: without it, any 0x0C would count as earlier. A missing 0x0C
    // needs no check of its own, as end() is not less than the place of 0x0D.
    const auto at = [this](int offset) { return std::find(Window.Posted.begin(), Window.Posted.end(), offset); };
    ASSERT_NE(at(0x0D), Window.Posted.end());
    EXPECT_LT(at(0x0C), at(0x0D)) << "the session error closes the session before the migration";
    // The connect's two requests and the terminate: nothing more is sent to the panel once the
    // migration has been accepted.
    EXPECT_EQ(Commands(), (std::vector<int>{0x86, 0x81, 0x85}));
    EXPECT_EQ(Session->SMConnectionStatus(), S::ctDisconnected);
}

} // namespace
} // namespace zel::test
