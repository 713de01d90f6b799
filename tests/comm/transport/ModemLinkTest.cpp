// The modem link on a fake serial line in virtual time: the dial results and the three
// attempts, the call-back (hang-up, the modem programmed to answer, RING, the carrier), both
// kinds of hang-up and the dial string.

#include "tests/support/PanelSimulator.h"
#include "comm/adx/ADXDialerCommunication.h"
#include "comm/transport/ModemResponse.h"
#include "core/PropADXCUDialer.h"
#include "panels/ADXPanelFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace zel;
using namespace zel::test;

namespace {

// A serial line to a scripted modem: each command line written gets the answer the script
// holds for its start (several answers to one command are taken in turn).
class TFakeModemLine : public ISerialLine {
public:
    // Keeps the latest settings, which BaudRate() reports back and the call-back test checks after
    // the line is reopened.
    void Configure(const TPortSettings& settings) override { Settings = settings; }
    bool Open() override
    {
        fOpen = true;
        ++Opens;
        return true;
    }
    void Close() override { fOpen = false; }
    bool IsOpen() const override { return fOpen; }
    // Records the bytes, then takes the first script entry whose start matches and which still has
    // answers. An entry that has run out is passed over, so the command stays without an answer.
    // The full size is returned in each case, so a write never fails here.
    qint64 Write(const QByteArray& bytes) override
    {
        Written << QString::fromLatin1(bytes);
        for (auto& [start, answers] : Script) {
            if (bytes.startsWith(start) && !answers.empty()) {
                // An empty answer is used up but not queued. That is how a script lets one attempt
                // meet silence while the next attempt gets the answer after it.
                if (!answers.front().isEmpty())
                    fPending.push_back(answers.front());
                answers.pop_front();
                break;
            }
        }
        return bytes.size();
    }
    bool Carrier() const override { return DCD; }
    QString ErrorString() const override { return QStringLiteral("no line"); }
    // DTR changes go into the same list as the commands, so a test can check their order against
    // each other.
    void SetDataTerminalReady(bool on) override
    {
        DTR = on;
        Written << (on ? QStringLiteral("<DTR on>") : QStringLiteral("<DTR off>"));
    }
    qint32 BaudRate() const override { return Settings.BaudRate; }

    // Hands bytes to the link at once, within the call. Tests use it directly for text that no
    // command asked for, such as RING.
    void Deliver(const QByteArray& batch)
    {
        if (OnBytesArrived)
            OnBytesArrived(batch);
    }
    // The modem's answers to what was written, handed over as the event loop would.
    void DeliverPending()
    {
        // Handling a batch may make the link write its next command, whose answer is pushed on
        // this same deque. So the batch is copied and removed before it is delivered, and the loop
        // looks at the deque again each time.
        while (!fPending.empty()) {
            const QByteArray batch = fPending.front();
            fPending.pop_front();
            Deliver(batch);
        }
    }
    // Only the AT commands (and DTR changes) written, without line ends.
    QStringList Commands() const
    {
        QStringList out;
        // Each line is a copy, since the line ends are cut from it while Written keeps the raw
        // text. Packet bytes are left out, because they start with neither AT nor the mark of a
        // DTR change.
        for (QString line : Written) {
            line.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            if (line.startsWith(QLatin1String("AT")) || line.startsWith(QLatin1Char('<')))
                out << line;
        }
        return out;
    }

    // Searched from the front, so where two starts match the same command the earlier entry
    // answers first.
    std::vector<std::pair<QByteArray, std::deque<QByteArray>>> Script;
    TPortSettings Settings;
    QStringList Written;
    // The carrier is set by the tests alone; opening, closing or writing to the line does not
    // change it.
    bool DCD = false;
    bool DTR = false;
    int Opens = 0;

private:
    bool fOpen = false;
    std::deque<QByteArray> fPending;
};

// Joins a panel, the dialer link, the fake line and a host that queues posted messages. Time
// stands still until a test advances the clock, and the callbacks write into plain lists that the
// tests compare.
class ModemLink : public ADXPanelFiles {
protected:
    void SetUp() override
    {
        ADXPanelFiles::SetUp();
        Panel = OpenInitialized(TPanelType::QorA, NewPanelFile(QStringLiteral("M1"), TPanelType::QorA));
        Panel->PropCUDialer()->SetPhone_Number(QStringLiteral("555-0100"));
        // The transport service is null because the dialer link takes its serial line as a
        // separate argument.
        Link = std::make_unique<TADXDialerCommunication>(TADXBaseCommunication::TServices{nullptr, &Clock, &Host, &Dialogs},
                                                         Line);
        // Errors, connections and sessions share one list, so comparing the whole list also proves
        // that nothing else was reported.
        Link->OnComError = [this](TComErrorType e) { Events << ComErrorName(e); };
        Link->OnInfo = [this](TADXBaseCommunication*, const QString& info) { Infos << info; };
        Link->OnDisplayInfo = [this](const QString& info, bool) { Display << info; };
        Link->OnConnected = [this](TADXBaseCommunication*) { Events << QStringLiteral("connected"); };
        Link->OnSessionInitialized = [this](TADXBaseCommunication*) { Events << QStringLiteral("session"); };
        Link->SetADXPanel(Panel.get());
    }
    void TearDown() override
    {
        // The link was given a plain pointer to the panel, so it has to go before the panel does.
        Link.reset();
        Panel.reset();
        ADXPanelFiles::TearDown();
    }

    // Alternates between modem answers and posted messages until both queues are empty, as either
    // may add to the other. The clock does not move. After 100 rounds it gives up, so two sides
    // that keep feeding each other cannot hang the test.
    void Pump()
    {
        for (int i = 0; i < 100; ++i) {
            Line.DeliverPending();
            if (!Host.HasQueued())
                return;
            Host.Run();
        }
    }
    // Moves the clock in steps of 100 ms and lets the link react after each one, so timers started
    // on the way run out in their turn. A time that is no multiple of 100 is rounded up: 250 gives
    // three steps.
    void RunFor(quint64 ms)
    {
        Pump();
        for (quint64 t = 0; t < ms; t += 100) {
            Clock.Advance(100);
            Pump();
        }
    }
    // Dials a number whose call the panel's modem answers with the given results per attempt.
    void Dial(std::deque<QByteArray> dialAnswers)
    {
        // ATZ has one answer for each of three attempts, and the first also carries the echo of
        // the command. A fourth ATZ would meet silence.
        Line.Script = {{"ATZ", {"ATZ\r\r\nOK\r\n", "OK\r\n", "OK\r\n"}}, {"ATDT", std::move(dialAnswers)}};
        Link->Connect();
        Pump();
    }

    std::unique_ptr<TADXPanel> Panel;
    TVirtualClock Clock;
    TFakeModemLine Line;
    TTestHost Host;
    TTestDialogs Dialogs;
    std::unique_ptr<TADXDialerCommunication> Link;
    QStringList Events;
    QStringList Infos;
    QStringList Display;
};

// ---- Dialling ----

struct DialRow {
    const char* Name;
    QByteArray Answer;  // the modem's answer to each ATDT ("" says nothing)
    bool Connects;
    QString Info;       // the progress line the answer gives
};

// GoogleTest finds this by its name and prints the row's name in a failure message instead of the
// bytes of the struct.
void PrintTo(const DialRow& row, std::ostream* os) { *os << row.Name; }

class DialResults : public ModemLink, public ::testing::WithParamInterface<DialRow> {};

TEST_P(DialResults, ConnectOrThreeAttemptsFiveSecondsApart)
{
    const DialRow& row = GetParam();
    Dial({row.Answer, row.Answer, row.Answer});
    // Long enough for the slowest row: three silences of 60 s and two pauses of 5 s make 190 s.
    RunFor(200000);
    if (row.Connects) {
        EXPECT_TRUE(Link->Connected());
        EXPECT_EQ(Link->ConnectionStatus(), TConnectionStatusType::ctConnected);
        EXPECT_EQ(Line.Commands(), QStringList({"<DTR on>", "ATZ", "ATDT5550100"}));
        EXPECT_TRUE(Infos.contains(row.Info)) << Infos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Events, QStringList({"connected"}));
        EXPECT_TRUE(Host.Posted.empty());
        return;
    }
    EXPECT_FALSE(Link->Connected());
    EXPECT_EQ(Link->Attempt(), 3);
    // One failed attempt from opening to closing the line. The dash of 555-0100 is gone from the
    // dial command.
    const QStringList attempt = {"<DTR on>", "ATZ", "ATDT5550100", "<DTR off>"};
    // The failed call posts the session's end, whose hang-up drops DTR once more.
    EXPECT_EQ(Line.Commands(), attempt + attempt + attempt + QStringList({"<DTR off>"}));
    // The progress line comes once per attempt, while the cancel text and the error come once for
    // the whole call.
    EXPECT_EQ(Infos.count(row.Info), 3);
    EXPECT_EQ(Display, QStringList({"Call Cancelled"}));
    EXPECT_EQ(Events, QStringList({"etConnectError"}));
    EXPECT_EQ(Host.Posted, std::vector<TLinkMessage>({TLinkMessage::SessionEnded}));
    EXPECT_FALSE(Line.IsOpen());
}

// The rate is the number that follows CONNECT: a leading empty line or a suffix such as /ARQ does
// not disturb it, and a bare CONNECT is reported as 2400.
INSTANTIATE_TEST_SUITE_P(
    ModemAnswers, DialResults,
    ::testing::Values(DialRow{"ConnectWithRate", "CONNECT 9600\r\n", true, "Connected at 9600"},
                      DialRow{"ConnectWithRateAndProtocol", "\r\nCONNECT 14400/ARQ\r\n", true, "Connected at 14400"},
                      DialRow{"ConnectWithoutRate", "CONNECT\r\n", true, "Connected at 2400"},
                      DialRow{"NoCarrier", "NO CARRIER\r\n", false, "NO CARRIER"},
                      DialRow{"Busy", "BUSY\r\n", false, "BUSY"},
                      DialRow{"NoDialtone", "NO DIALTONE\r\n", false, "NO DIALTONE"},
                      DialRow{"NoAnswer", "NO ANSWER\r\n", false, "NO ANSWER"},
                      DialRow{"Error", "ERROR\r\n", false, "ERROR"},
                      DialRow{"Silence", "", false, "The modem does not answer"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The busy answer comes at once, so attempt 2 starts at about 5000 ms, between the checks at 4900
// and 5100. Its silence lasts until about 65000, just after the check at 64900. Attempt 3 follows
// at about 70000 and is seen at 70300.
TEST_F(ModemLink, AttemptsAreFiveSecondsApartAndTheThirdMayConnect)
{
    Dial({"BUSY\r\n", "", "CONNECT 2400\r\n"});
    EXPECT_EQ(Link->Attempt(), 1);
    RunFor(4900);
    EXPECT_EQ(Link->Attempt(), 1);
    RunFor(200);
    EXPECT_EQ(Link->Attempt(), 2);
    RunFor(59800);
    EXPECT_EQ(Link->Attempt(), 2) << "silence fails an attempt only after 60 seconds";
    RunFor(5400);
    EXPECT_EQ(Link->Attempt(), 3);
    EXPECT_TRUE(Link->Connected());
    EXPECT_TRUE(Events.isEmpty()) << "OnConnected waits a second";
    RunFor(1000);
    EXPECT_EQ(Events, QStringList({"connected"}));
}

TEST_F(ModemLink, DialStringKeepsOnlyDialCharacters)
{
    EXPECT_EQ(TADXDialerCommunication::DialString(QStringLiteral("(555) 010-0,9w#*")), QByteArray("5550100,9W#*"));
    // Line ends, the semicolon and H are dropped, while A and T stay as dial characters. With the
    // line ends gone, the text of a phone number cannot begin a second command line.
    EXPECT_EQ(TADXDialerCommunication::DialString(QStringLiteral("5;\r\nATH0")), QByteArray("5AT0"));
    // With no dial character left, Connect() itself reports the error before it touches the line:
    // not even DTR is raised.
    Panel->PropCUDialer()->SetPhone_Number(QStringLiteral(" - "));
    Link->Connect();
    EXPECT_EQ(Events, QStringList({"etConnectError"}));
    EXPECT_TRUE(Line.Commands().isEmpty());
}

// ---- Call-back ----

// Connected through a call and asked for the call-back: the line is hung up and reopened with
// the modem programmed to answer.
class CallBack : public ModemLink {
protected:
    void SetUp() override
    {
        ModemLink::SetUp();
        Dial({"CONNECT 2400\r\n"});
        // Lets the second pass that OnConnected waits after the carrier. Events is not cleared
        // afterwards, so it still holds "connected" and the tests count "session" instead of
        // comparing the whole list.
        RunFor(1000);
        ASSERT_TRUE(Link->Connected());
        Line.Written.clear();
        Infos.clear();
        Link->OnDataReady = [](QIODevice&) {};
        Link->Do_Initiate_Session();
        // The tag is read after the request is sent, because the simulated reply has to carry the
        // tag of that request. The 2 in the reply is what asks for the call-back.
        const quint8 tag = Link->Tag();
        Line.Deliver(sim::Frame(sim::Reply(tag, sim::Bytes({0x00, 0x02}))));
        Pump();
        RunFor(1000);
    }
};

TEST_F(CallBack, TheScript)
{
    EXPECT_EQ(Host.Posted, std::vector<TLinkMessage>({TLinkMessage::ReplyReady, TLinkMessage::CallBackRequested}));
    EXPECT_TRUE(Link->AutoAnswering());
    // The DTR drop ends the first call and the rise belongs to the reopened line. AT&C1 makes the
    // carrier signal follow the real carrier, and ATS0=2 lets the modem answer by itself at the
    // second ring. The script holds no answer to these commands, so the link sends them without
    // waiting for an OK.
    EXPECT_EQ(Line.Commands(), QStringList({"<DTR off>", "<DTR on>", "AT&C1", "ATS0=2", "ATE1"}));
    EXPECT_TRUE(Infos.contains(QStringLiteral("Auto Answering . . .")));
    EXPECT_EQ(Line.Settings.BaudRate, 2400);
    EXPECT_EQ(Line.Settings.DeviceName, QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(Link->DialState(), TADXDialerCommunication::TDialState::AwaitingCallBack);

    Line.Written.clear();
    // Lower case on purpose: the modem's words are matched without regard to case. The answer is
    // written within the delivery, without a pump.
    Line.Deliver("ring\r\n");
    EXPECT_EQ(Line.Commands(), QStringList({"ATA"}));
    EXPECT_TRUE(Infos.contains(QStringLiteral("Answering call . . .")));
    Line.DCD = true;
    Line.Deliver("CONNECT 2400\r\n");
    EXPECT_TRUE(Link->Connected());
    // Both the carrier and the CONNECT text show that the call stands, yet the progress line must
    // come once.
    EXPECT_EQ(Infos.count(QStringLiteral("Connected at 2400")), 1);
    // The session starts three seconds after the connection: not yet at 2900 ms, and once by 3100
    // ms.
    RunFor(2900);
    EXPECT_FALSE(Events.contains(QStringLiteral("session")));
    RunFor(200);
    EXPECT_EQ(Events.count(QStringLiteral("session")), 1);

    // Packets flow as on a serial link after the call-back.
    QByteArray reply;
    Link->OnDataReady = [&](QIODevice& s) { reply = s.readAll(); };
    Link->Get_Status_Request();
    Line.Deliver(sim::Frame(sim::Reply(Link->Tag(), sim::Bytes({1, 2, 3}))));
    Pump();
    EXPECT_EQ(reply, sim::Bytes({1, 2, 3}));
}

// A single RING in a batch is answered with ATA; two in the same batch bring no command and no
// connection.
TEST_F(CallBack, TwoRingsInOneBatchAreNotAnswered)
{
    Line.Written.clear();
    Line.Deliver("RING\r\nRING\r\n");
    EXPECT_TRUE(Line.Commands().isEmpty());
    EXPECT_FALSE(Link->Connected());
}

// The modem may answer by itself at the second ring, so a connection has to count even if the link
// never saw RING or wrote ATA.
TEST_F(CallBack, CarrierWithoutRingCompletes)
{
    Line.DCD = true;
    Line.Deliver("CONNECT 2400\r\n");
    EXPECT_TRUE(Link->Connected());
    RunFor(3000);
    EXPECT_EQ(Events.count(QStringLiteral("session")), 1);
}

// No bytes arrive at all here. The link has to notice the carrier by looking at the line itself,
// within 600 ms.
TEST_F(CallBack, CarrierIsPolledWithoutAnyBatch)
{
    Line.DCD = true;
    RunFor(600);
    EXPECT_TRUE(Link->Connected());
    RunFor(3000);
    EXPECT_EQ(Events.count(QStringLiteral("session")), 1);
}

// ---- Hang-ups ----

TEST_F(CallBack, HangUpWithTheCarrierResetsTheModemAndLeavesAutoAnswer)
{
    Line.DCD = true;
    Line.Deliver("CONNECT 2400\r\n");
    Line.Written.clear();
    Link->Disconnect();
    EXPECT_TRUE(Line.IsOpen()) << "the hang-up of the posted message closes the line";
    EXPECT_EQ(Host.Posted.back(), TLinkMessage::SessionEnded);
    Pump();
    // In auto-answer the hang-up goes by command and leaves DTR alone. ATZ then drops the settings
    // made for the call-back.
    EXPECT_EQ(Line.Commands(), QStringList({"ATH0", "ATZ"}));
    EXPECT_FALSE(Link->AutoAnswering());
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_FALSE(Link->Connected());
}

TEST_F(ModemLink, HangUpOutsideAutoAnswerDropsDtrAndWritesNoCommand)
{
    Dial({"CONNECT 2400\r\n"});
    RunFor(1000);
    Line.Written.clear();
    Link->Disconnect();
    // Disconnect() only posts the end of the session; the line is hung up when the pump runs that
    // message.
    EXPECT_EQ(Host.Posted, std::vector<TLinkMessage>({TLinkMessage::SessionEnded}));
    Pump();
    EXPECT_EQ(Line.Commands(), QStringList({"<DTR off>"}));
    EXPECT_FALSE(Line.IsOpen());
    EXPECT_FALSE(Link->Connected());
    EXPECT_EQ(Link->ConnectionStatus(), TConnectionStatusType::ctDisconnected);
}

TEST_F(ModemLink, DisconnectWhileDiallingCancelsTheCallWithoutAnError)
{
    // The empty answer leaves the first attempt waiting, so the cancel comes in the middle of a
    // call.
    Dial({""});
    Link->Disconnect();
    Pump();
    EXPECT_EQ(Display, QStringList({"Call Cancelled"}));
    EXPECT_TRUE(Events.isEmpty());
    // Well past the 65 s after which an attempt that was still alive would have been followed by a
    // second one.
    RunFor(120000);
    EXPECT_EQ(Link->Attempt(), 1) << "no further attempt after the cancel";
    EXPECT_FALSE(Line.IsOpen());
}

TEST_F(ModemLink, ANewCallWaitsForTheModemToSettleAfterAClose)
{
    Dial({"CONNECT 2400\r\n", "CONNECT 2400\r\n"});
    RunFor(1000);
    Link->Disconnect();
    Pump();
    Line.Written.clear();
    Link->Connect();
    // Right after a close nothing is written, not even the DTR change; the whole opening sequence
    // follows within three seconds.
    EXPECT_TRUE(Line.Commands().isEmpty());
    RunFor(3000);
    EXPECT_EQ(Line.Commands(), QStringList({"<DTR on>", "ATZ", "ATDT5550100"}));
}

// ---- The response reader ----

TEST(ModemResponses, LinesAreCutAtLineEndsAndTheRestIsKept)
{
    TModemResponseReader reader;
    QStringList lines;
    // The return value tells the reader whether to go on. It stops after CONNECT, because the
    // bytes behind that line already belong to the packets.
    const auto take = [&](const TModemResponse& r) {
        lines << r.Line;
        return r.Result != TModemResult::Connect;
    };
    // The command echo is split over two feeds, so the reader must hold "AT" until its line end
    // arrives.
    reader.Feed("AT", take);
    reader.Feed("Z\r\r\nok\r\nconnect 1200\r\n\x7E\x01", take);
    EXPECT_EQ(lines, QStringList({"ATZ", "OK", "CONNECT 1200"}));
    // The CONNECT line ends at its \r, so the \n that follows stays in the rest, in front of the
    // two packet bytes.
    EXPECT_EQ(reader.TakeRest(), QByteArray("\n\x7E\x01"));
    EXPECT_EQ(ClassifyModemLine("CONNECT 1200").Rate, 1200);
    EXPECT_EQ(ClassifyModemLine(" no dialtone ").Result, TModemResult::NoDialtone);
    // CONNECT must stand as a whole word; a longer word that begins with it is no result.
    EXPECT_EQ(ClassifyModemLine("CONNECTED").Result, TModemResult::Other);
}

} // namespace
