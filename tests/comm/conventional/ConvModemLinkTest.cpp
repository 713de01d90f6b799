// The conventional link over a modem on fake lines with a settable carrier: the dial and its
// failure lines, the call-back answered on the answer port, and what each hang-up sends.

#include "tests/comm/ConvLinkFixture.h"
#include "comm/conventional/ConvModemDialer.h"
#include "core/PropDialer.h"
#include "core/RegIniObj.h"

using namespace zel;
using namespace zel::test;

namespace {

using Op = TCommunication::TOperation;

// Fixture for the modem side of the link. A test plays the modem by feeding its reply lines into
// Port and then reads back the AT commands, the info lines and the requests that reached the
// simulated panel.
class ConvModem : public ConvLinkBase {
protected:
    void SetUp() override
    {
        ConvLinkBase::SetUp();
        // No sends operations through the modem. With Yes the same Run goes over the cable at
        // CableSpeed, as the port test below shows.
        Settings->SetUseComPort(TNoYes::No);
        OpenPanel(ConvPanelKinds[2]);
        // The dash stays in the "Dialing" line but is dropped from the command, so 555-0100 goes
        // out as ATDT5550100.
        Panel->PropDialer()->SetPhone_Number(QStringLiteral("555-0100"));
    }
    // Dials and lets the modem connect.
    void Connect(quint8 op)
    {
        // The order matters: Run sends ATZ, the OK to it releases the dial command, and only
        // CONNECT lets the requests to the panel start.
        Run(op);
        Port.Deliver("OK\r\n");
        Port.Deliver("CONNECT 2400\r\n");
        Pump();
    }
};

TEST_F(ConvModem, DialsAndRunsTheOperationOnceConnected)
{
    EXPECT_FALSE(Link->Connected());
    Run(Op::opStatus);
    EXPECT_EQ(Port.Commands(), QStringList{QStringLiteral("ATZ")});
    EXPECT_EQ(Port.Settings.BaudRate, TCommunication::ModemSpeed);
    Port.Deliver("OK\r\n");
    EXPECT_EQ(Port.Commands().last(), QStringLiteral("ATDT5550100"));
    Port.Deliver("CONNECT 2400\r\n");
    Pump();
    EXPECT_TRUE(Infos.contains(QStringLiteral("Dialing 555-0100 . . .")));
    EXPECT_TRUE(Infos.contains(QStringLiteral("Connected at 2400")));
    // A status operation asks for the status twice, once as the check of the panel and once as the
    // operation itself.
    EXPECT_EQ(Sim->Panel.Summary(), (QStringList{"session", "status", "status"}));
    EXPECT_EQ(Ends.last(), QStringLiteral("OnUpLoad"));
    EXPECT_TRUE(Link->Connected());
}

// The settings changed after the link was set up (in "Setting"): the call goes out on the port
// chosen now, and a change to the cable takes the cable's speed.
TEST_F(ConvModem, TheCallUsesThePortChosenAfterTheLinkWasSetUp)
{
    TRegIniObj::WriteString(QStringLiteral("SerialDevice4"), QStringLiteral("/dev/ttyModem4"));
    // COM4 is looked up through the SerialDevice4 entry written above, so the port opens under
    // that device name.
    Settings->SetComPort(TComPort::COM4);
    Run(Op::opStatus);
    EXPECT_EQ(Port.Settings.DeviceName, QStringLiteral("/dev/ttyModem4"));
    EXPECT_EQ(Port.Settings.BaudRate, TCommunication::ModemSpeed);
    Link->HangUp();

    Settings->SetUseComPort(TNoYes::Yes);
    Run(Op::opStatus);
    EXPECT_EQ(Port.Settings.BaudRate, TCommunication::CableSpeed);
    // The second request only goes out once the reply to the first was taken, so seeing both
    // proves that the link reads from the cable.
    EXPECT_EQ(Sim->Panel.Summary().mid(0, 2), (QStringList{"session", "status"})) << "the cable's replies are taken";
}

TEST_F(ConvModem, EveryFailedAttemptGivesItsLineAndTheCallEndsDisconnected)
{
    Run(Op::opStatus);
    // One round is one attempt: the reset is acknowledged, the dial fails, and the clock passes
    // the retry wait so that the next round finds a new reset to answer.
    for (int attempt = 1; attempt <= TConvModemDialer::MaxAttempts; ++attempt) {
        Port.Deliver("OK\r\n");
        Port.Deliver("NO CARRIER\r\n");
        Clock.Advance(TConvModemDialer::RetryWaitMs);
    }
    EXPECT_EQ(Infos.count(QStringLiteral("NO CARRIER")), TConvModemDialer::MaxAttempts);
    EXPECT_EQ(Port.Commands().count(QStringLiteral("ATDT5550100")), TConvModemDialer::MaxAttempts);
    EXPECT_FALSE(Link->Connected());
    // Without a CONNECT not even the session request may reach the panel.
    EXPECT_TRUE(Sim->Panel.Requests.empty());
}

TEST_F(ConvModem, CallBackIsAnsweredAndThePanelCheckedOnTheAnswerPort)
{
    Sim->Panel.CallBack = true;
    Connect(Op::opStatus);
    EXPECT_TRUE(Infos.contains(QStringLiteral("Waiting for callback")));
    EXPECT_EQ(Receiver.Posted, QStringList{QStringLiteral("call-back")});
    EXPECT_TRUE(Link->AutoAnswering());
    EXPECT_FALSE(Port.IsOpen()) << "the outgoing call is hung up";
    EXPECT_EQ(AnswerPort.Commands(), (QStringList{"AT&C1", "ATS0=2", "ATE1"}));
    EXPECT_TRUE(Infos.contains(QStringLiteral("Auto Answering . . .")));

    // The panel now talks on the answer port. Its call-back flag is cleared so that it does not
    // ask for another call, and the old requests are dropped so that the summaries below count the
    // answered call alone.
    Sim->Attach(AnswerPort);
    Sim->Panel.CallBack = false;
    Sim->Panel.Requests.clear();
    AnswerPort.Deliver("RING\r\n");
    EXPECT_EQ(AnswerPort.Commands().last(), QStringLiteral("ATA"));
    EXPECT_TRUE(Infos.contains(QStringLiteral("Answering call . . .")));
    AnswerPort.DCD = true;
    AnswerPort.Deliver("CONNECT 2400\r\n");
    EXPECT_EQ(Infos.last(), QStringLiteral("Connected at 2400"));
    EXPECT_TRUE(Sim->Panel.Requests.empty()) << "the panel check waits three seconds";
    // The first wait releases the panel check; its reply is then held until the second wait is
    // over, and only after that does the operation send its own status request.
    Clock.Advance(TCommunication::CallBackCheckWaitMs);
    EXPECT_EQ(Sim->Panel.Summary(), QStringList{QStringLiteral("status")}) << "no session on the answered call";
    Pump();
    EXPECT_EQ(Sim->Panel.Summary().size(), 1) << "the reply waits two more seconds";
    Clock.Advance(TCommunication::AfterCallBackCheckWaitMs);
    Pump();
    EXPECT_EQ(Sim->Panel.Summary(), (QStringList{"status", "status"}));
    EXPECT_EQ(Ends.last(), QStringLiteral("OnUpLoad"));

    Link->HangUp();
    EXPECT_EQ(AnswerPort.Commands().mid(AnswerPort.Commands().size() - 2), (QStringList{"ATH0", "ATZ"}));
    EXPECT_FALSE(Link->AutoAnswering());
    EXPECT_FALSE(AnswerPort.IsOpen());
    EXPECT_FALSE(Link->Connected());
}

TEST_F(ConvModem, HangUpOfAnOutgoingCallSendsNoModemReset)
{
    Connect(Op::opStatus);
    // Counted after the connection, so the ATZ and ATDT of the dial itself are already included.
    const int before = int(Port.Commands().size());
    Link->HangUp();
    EXPECT_EQ(Port.Commands().size(), before) << "ATH0 and ATZ belong to the answered call only";
    EXPECT_FALSE(Port.DTR);
    EXPECT_FALSE(Port.IsOpen());
    EXPECT_FALSE(Link->Connected());
    EXPECT_TRUE(AnswerPort.Commands().isEmpty());
}

// A failure ends the call also when the panel does not acknowledge the terminate: a reply that
// is not the acknowledgement is dropped, and the link hangs up once the wait for it is over.
TEST_F(ConvModem, AFailureEndsTheCallWithoutTheTerminatesAcknowledgement)
{
    // Dialer Account 1 gets a reply that makes its read fail, and the terminate gets a byte that
    // is no acknowledgement. An empty optional leaves the simulator's normal reply in place.
    Sim->Panel.Override = [](const QByteArray& p) -> std::optional<QByteArray> {
        if (quint8(p[1]) == 0x84 && quint8(p[2]) == 1)
            return convsim::Bytes({0xFF, 0x02});
        if (quint8(p[1]) == 0x85)
            return convsim::Bytes({0x07});
        return std::nullopt;
    };
    Connect(Op::opDialerRead);
    EXPECT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate"));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Error reading Dialer Account 1")});
    EXPECT_TRUE(Link->AwaitingReply()) << "the acknowledgement may still come";
    // One millisecond short of the wait the port must still be open; the next millisecond ends the
    // call.
    Clock.Advance(TCommunication::TerminateWaitMs - 1);
    EXPECT_TRUE(Port.IsOpen());
    Clock.Advance(1);
    EXPECT_FALSE(Port.IsOpen());
    EXPECT_FALSE(Port.DTR);
    EXPECT_FALSE(Link->Connected());
    EXPECT_FALSE(Link->AwaitingReply());
    EXPECT_TRUE(Receiver.Posted.isEmpty());
    EXPECT_EQ(Infos.last(), QStringLiteral("Hang Up"));
}

TEST_F(ConvModem, HangUpWhileWaitingForTheCallLeavesAutoAnswer)
{
    Sim->Panel.CallBack = true;
    Connect(Op::opStatus);
    ASSERT_TRUE(Link->AutoAnswering());
    Link->HangUp();
    EXPECT_FALSE(Link->AutoAnswering()) << "a later operation dials again";
    // No call was answered yet, so there is none to hang up with ATH0.
    EXPECT_FALSE(AnswerPort.Commands().contains(QStringLiteral("ATH0")));
}

} // namespace
