// The links on real ports: TCP/IP over a localhost socket and serial over a pseudo-terminal
// pair made by socat, with the panel simulator at the other end; and the port settings each
// link takes from its panel.

#include "CaseName.h"
#include "tests/support/PanelEnd.h"
#include "tests/support/WarningCount.h"
#include "comm/adx/ADXSerialCommunication.h"
#include "comm/adx/ADXTcpIpCommunication.h"
#include "comm/transport/SerialLineTransport.h"
#include "comm/transport/TcpLinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/PropADXComPort.h"
#include "core/PropTCPIP.h"
#include "core/RegIniObj.h"
#include "panels/ADXPanelFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace zel;
using namespace zel::test;
using sim::Bytes;

namespace {

// Runs a link over a real port, with a simulated panel at the far end. The Qt event loop moves the
// bytes, while messages posted by the link wait in the test host until they are run, so tests wait
// by RunUntil().
class RealPort : public ADXPanelFiles {
protected:
    void SetUp() override
    {
        ADXPanelFiles::SetUp();
        Panel = OpenInitialized(TPanelType::QorA, NewPanelFile(QStringLiteral("R1"), TPanelType::QorA));
    }
    void TearDown() override
    {
        // The link holds a plain pointer to the panel and therefore goes first.
        Link.reset();
        Panel.reset();
        ADXPanelFiles::TearDown();
    }

    // Takes over the link, gives it the panel and routes its callbacks into the two lists. It has
    // to come before Connect(), or the first events would be lost.
    void MakeLink(std::unique_ptr<TADXBaseCommunication> link)
    {
        Link = std::move(link);
        Link->SetADXPanel(Panel.get());
        Link->OnComError = [this](TComErrorType e) { Events << ComErrorName(e); };
        Link->OnInfo = [this](TADXBaseCommunication*, const QString& info) { Infos << info; };
        Link->OnConnected = [this](TADXBaseCommunication*) { Events << QStringLiteral("connected"); };
        Link->OnSessionInitialized = [this](TADXBaseCommunication*) { Events << QStringLiteral("session"); };
    }

    // Runs the event loop and the posted messages until the condition holds (at most 10 s).
    bool RunUntil(const std::function<bool()>& done)
    {
        // The host only queues what the link posts, so its messages have to be run beside the Qt
        // events; without that a received reply would never reach OnDataReady.
        return RunEventsUntil(done, [this] { Host.Run(); });
    }

    // Log-on, a status round trip and the terminate, over whatever port the link has.
    void Session(TPanelEnd& end)
    {
        // The panel's answers are looked up by command byte: 0x86 starts the session and 0x81 asks
        // for the status.
        end.Panel.Script[0x86] = Bytes({0x00, 0x01});
        end.Panel.Script[0x81] = Bytes({'d', 1, 2, 3});
        Link->Connect();
        // Waits for any event rather than for "connected", so a failed connection ends the wait at
        // once and the next check shows the reason from Infos.
        ASSERT_TRUE(RunUntil([&] { return !Events.isEmpty(); })) << "no connection";
        ASSERT_EQ(Events, QStringList({"connected"})) << Infos.join(QLatin1Char('|')).toStdString();
        // The reply to the session request is of no interest here. The handler is replaced before
        // each later request, so each one sees just its own reply.
        Link->OnDataReady = [](QIODevice&) {};
        Link->Do_Initiate_Session();
        ASSERT_TRUE(RunUntil([&] { return Events.contains(QStringLiteral("session")); }));
        QByteArray status;
        Link->OnDataReady = [&](QIODevice& s) { status = s.readAll(); };
        Link->Get_Status_Request();
        ASSERT_TRUE(RunUntil([&] { return !status.isEmpty(); }));
        EXPECT_EQ(status, Bytes({'d', 1, 2, 3}));
        bool terminated = false;
        Link->OnDataReady = [&](QIODevice&) { terminated = true; };
        Link->Terminate_Communications();
        ASSERT_TRUE(RunUntil([&] { return terminated; }));
        Link->Disconnect();
        EXPECT_FALSE(Link->Connected());
        // Exactly three requests also proves that none was sent twice. Byte 3 of a request as the
        // panel keeps it holds the command.
        ASSERT_EQ(end.Panel.Requests.size(), 3u);
        EXPECT_EQ(quint8(end.Panel.Requests[0][3]), 0x86);
        EXPECT_EQ(quint8(end.Panel.Requests[1][3]), 0x81);
        EXPECT_EQ(quint8(end.Panel.Requests[2][3]), 0x85);
    }

    void PointAt(quint16 port) { PointAtLocalhost(*Panel, port); }

    std::unique_ptr<TADXPanel> Panel;
    TTestHost Host;
    TTestDialogs Dialogs;
    std::unique_ptr<TADXBaseCommunication> Link;
    QStringList Events;
    QStringList Infos;
};

TEST_F(RealPort, TcpSessionOverLocalhost)
{
    QTcpServer server;
    // No port is given, so the system picks a free one, which has to be read back from the server
    // before the panel is pointed at it.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TPanelEnd end(false);
    // The socket is accepted when the event loop runs, that is, during the waits in Session(). The
    // captured server and panel end therefore have to live as long as the test.
    QObject::connect(&server, &QTcpServer::newConnection, [&] { end.Attach(server.nextPendingConnection()); });
    PointAt(server.serverPort());
    TTcpLinkTransport port;
    MakeLink(std::make_unique<TADXTcpIpCommunication>(TADXBaseCommunication::TServices{&port, nullptr, &Host, &Dialogs}));
    Session(end);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(RealPort, TcpConnectToAClosedPortEndsDisconnectedWithItsReason)
{
    quint16 closed = 0;
    {
        // The probe server borrows a free port and gives it up at the end of the block. Nobody
        // listens there afterwards, so the system refuses the connection at once instead of
        // letting it time out.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    PointAt(closed);
    TTcpLinkTransport port;
    MakeLink(std::make_unique<TADXTcpIpCommunication>(TADXBaseCommunication::TServices{&port, nullptr, &Host, &Dialogs}));
    Link->Connect();
    EXPECT_TRUE(Events.isEmpty()) << "the refusal arrives from the event loop";
    ASSERT_TRUE(RunUntil([&] { return !Events.isEmpty(); }));
    EXPECT_EQ(Events, QStringList({"etConnectError"}));
    EXPECT_FALSE(Link->Connected());
    EXPECT_EQ(Link->ConnectionStatus(), TConnectionStatusType::ctDisconnected);
    ASSERT_FALSE(Infos.isEmpty());
    // The last progress line carries the system's own words for the failure, so only one word of
    // it is looked for, in any letter case.
    EXPECT_TRUE(Infos.last().contains(QLatin1String("refused"), Qt::CaseInsensitive)) << Infos.last().toStdString();
}

// The panel closes the connection on receiving a request: the link is closed at once; a
// request fails for good without resends, a terminate counts as answered.
struct PeerCloseCase {
    const char* name;
    quint8 command;
    // The name of the one error that the close must give: etRetryFailed for a status request,
    // etTimeOut for the terminate.
    const char* error;
};
void PrintTo(const PeerCloseCase& c, std::ostream* os) { *os << c.name; }

class TcpPeerClose : public RealPort, public ::testing::WithParamInterface<PeerCloseCase> {};

TEST_P(TcpPeerClose, TheLinkClosesAndReportsAtOnce)
{
    const PeerCloseCase& c = GetParam();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TPanelEnd end(false);
    // Only the session request gets an answer; the request under test is met by the close instead.
    end.Panel.Script[0x86] = Bytes({0x00, 0x01});
    QObject::connect(&server, &QTcpServer::newConnection, [&] { end.Attach(server.nextPendingConnection()); });
    PointAt(server.serverPort());
    TTcpLinkTransport port;
    MakeLink(std::make_unique<TADXTcpIpCommunication>(TADXBaseCommunication::TServices{&port, nullptr, &Host, &Dialogs}));
    Link->Connect();
    ASSERT_TRUE(RunUntil([&] { return Events.contains(QStringLiteral("connected")); }));
    Link->OnDataReady = [](QIODevice&) {};
    Link->Do_Initiate_Session();
    ASSERT_TRUE(RunUntil([&] { return Events.contains(QStringLiteral("session")); }));
    // Cleared so that the next event to appear can only come from the close.
    Events.clear();

    // Set after the session has started, so the condition is applied from the request under test
    // on.
    end.CloseOn = [&](const QByteArray& request) { return quint8(request[3]) == c.command; };
    bool answered = false;
    Link->OnDataReady = [&](QIODevice&) { answered = true; };
    if (c.command == 0x85)
        Link->Terminate_Communications();
    else
        Link->Get_Status_Request();
    ASSERT_TRUE(RunUntil([&] { return !Events.isEmpty(); })) << "the close is reported, not waited out";

    // The whole list is compared: one error and no second report of the same close.
    EXPECT_EQ(Events, QStringList{QString::fromLatin1(c.error)});
    EXPECT_FALSE(answered);
    EXPECT_FALSE(Link->Connected());
    EXPECT_FALSE(Link->TimeOutRunning()) << "no resend follows";
    EXPECT_EQ(Link->ConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(Infos.contains(QStringLiteral("The panel closed the connection")));
    EXPECT_FALSE(Infos.contains(QStringLiteral("Retransmitting . . .")));
}

INSTANTIATE_TEST_SUITE_P(Requests, TcpPeerClose,
                         ::testing::Values(PeerCloseCase{"WhileAStatusRequestWaits", 0x81, "etRetryFailed"},
                                           PeerCloseCase{"AfterTheTerminateRequest", 0x85, "etTimeOut"}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A transport whose connection never comes.
class THangingTransport : public TFakeTransport {
public:
    // Tells the link that the opening has begun but is not finished, until Close() ends it.
    bool OpenPending() const override { return Pending; }
    bool Open() override
    {
        // Open() succeeds but OnOpened is never called, so only the link's own time limit can end
        // the attempt.
        Pending = true;
        return true;
    }
    void Close() override { Pending = false; }
    bool Pending = false;
};

TEST_F(RealPort, TcpConnectNotMadeWithin15SecondsFails)
{
    // The virtual clock lets the 15 seconds pass without waiting, and to the millisecond: nothing
    // at 14999, the error at 15000.
    TVirtualClock clock;
    THangingTransport port;
    MakeLink(std::make_unique<TADXTcpIpCommunication>(TADXBaseCommunication::TServices{&port, &clock, &Host, &Dialogs}));
    Link->Connect();
    clock.Advance(14999);
    EXPECT_TRUE(Events.isEmpty());
    clock.Advance(1);
    EXPECT_EQ(Events, QStringList({"etConnectError"}));
    EXPECT_EQ(Infos.last(), QStringLiteral("No connection within 15 seconds"));
    // Giving up must also close the port, which is what clears the flag in this transport.
    EXPECT_FALSE(port.Pending);
    // The link has taken its handler off as well, so a connection that came late could not call
    // into it.
    ASSERT_TRUE(port.OnOpened == nullptr);
    // The link goes before the clock and the port it was given.
    Link.reset();
}

// ---- Serial over a pseudo-terminal pair ----

TEST_F(RealPort, SerialSessionOverAPtyPair)
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        GTEST_SKIP() << "socat is not installed";
    // The pair is two linked pseudo-terminals: the link opens A as its serial device, and the test
    // opens B as the panel.
    SocatPair pair;
    ASSERT_TRUE(pair.Start());
    Panel->PropComPort()->SetCom_Port_Number(TComPort::COM3);
    // The SerialDevice3 entry names the device that stands for COM3, in place of the usual
    // /dev/ttyS name.
    TRegIniObj::WriteString(QStringLiteral("SerialDevice3"), pair.A);
    QSerialPort panelSide(pair.B);
    ASSERT_TRUE(panelSide.open(QIODevice::ReadWrite)) << panelSide.errorString().toStdString();
    TPanelEnd end(true);
    end.Attach(&panelSide);
    TSerialLineTransport port;
    MakeLink(std::make_unique<TADXSerialCommunication>(TADXBaseCommunication::TServices{&port, nullptr, &Host, &Dialogs}));
    Session(end);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(RealPort, SerialOpenFailureIsReported)
{
    TRegIniObj::WriteString(QStringLiteral("SerialDevice1"), QStringLiteral("/nonexistent/tty"));
    Panel->PropComPort()->SetCom_Port_Number(TComPort::COM1);
    TSerialLineTransport port;
    MakeLink(std::make_unique<TADXSerialCommunication>(TADXBaseCommunication::TServices{&port, nullptr, &Host, &Dialogs}));
    Link->Connect();
    // The error is there as soon as Connect() returns, without running the event loop, unlike a
    // refused TCP connection.
    EXPECT_EQ(Events, QStringList({"etConnectError"}));
    ASSERT_FALSE(Infos.isEmpty());
    EXPECT_TRUE(Infos.last().startsWith(QLatin1String("/nonexistent/tty"))) << Infos.last().toStdString();
}

// The pseudo-terminal goes (socat ends, as a USB adapter pulled out): the line is closed and
// reported once, however often the device then fails, whether or not the program writes to it.
class SerialLineGone : public ::testing::TestWithParam<bool> {};

TEST_P(SerialLineGone, TheLineIsClosedAndReportedOnce)
{
    SocatPair pair;
    if (!pair.Start())
        GTEST_SKIP() << "socat makes no pseudo-terminals";
    TSerialLineTransport line;
    TPortSettings settings;
    settings.DeviceName = pair.A;
    settings.BaudRate = 9600;
    line.Configure(settings);
    ASSERT_TRUE(line.Open()) << line.ErrorString().toStdString();
    QStringList reasons;
    line.OnClosedByPeer = [&](const QString& reason) { reasons << reason; };
    // Counts the warnings about the serial line from here on, so the opening above does not add to
    // them.
    const TWarningCount warnings(QStringLiteral("Serial line"));

    // Ending socat takes the device away while the line is still open.
    pair.Stop();
    const bool writing = GetParam();
    QElapsedTimer clock;
    clock.start();
    // Runs for the full second instead of stopping at the first report, since a second report
    // would come only later.
    while (clock.elapsed() < 1000) {
        // Writing stops once the line is closed. What a write then returns is checked after the
        // loop.
        if (writing && line.IsOpen())
            line.Write(QByteArrayLiteral("\x7E\x04\x81\x00\x00\x7E"));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Must stop the test if it fails, as the next line reads the first entry.
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons.first().startsWith(pair.A)) << reasons.first().toStdString();
    EXPECT_FALSE(line.IsOpen());
    // A closed line refuses the bytes with -1 rather than claiming to have written them.
    EXPECT_EQ(line.Write(QByteArrayLiteral("x")), -1);
    // With at most about 20 ms of events a pass, the loop makes some fifty passes or more in its
    // second. A warning on each pass would go far beyond ten.
    EXPECT_LT(warnings.Count(), 10);
}

INSTANTIATE_TEST_SUITE_P(Line, SerialLineGone, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "WhileWriting" : "WhileWaiting"); });

// ---- Port settings from the panel ----

class TRecordingTransport : public TFakeTransport {
public:
    // Only keeps the latest settings, so the same port can serve the serial link and then the TCP
    // link.
    void Configure(const TPortSettings& settings) override { Settings = settings; }
    TPortSettings Settings;
};

// The program's one-shot timers, re-armed as a transfer re-arms its reply time-out: each Start
// counts from its own call, later or earlier than the wait under way, and a stopped timer never
// ends.
TEST(QtTimers, AOneShotTimerEndsOnceAtItsLastStartAndNeverWhenStopped)
{
    std::unique_ptr<IOneShotTimer> timer = QtTimerSource().CreateTimer();
    // That a stopped timer does not end cannot be waited for. This second timer shows that enough
    // time has passed.
    std::unique_ptr<IOneShotTimer> witness = QtTimerSource().CreateTimer();
    int ended = 0, witnessed = 0;
    timer->OnTimeout = [&] { ++ended; };
    witness->OnTimeout = [&] { ++witnessed; };
    const auto runUntil = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        // Each wait lasts at most 50 ms, so the 10 s limit is looked at even when no event comes.
        while (!done() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return waited.elapsed();
    };

    QElapsedTimer clock;
    clock.start();
    timer->Start(30);
    // A later restart: had the first start been kept, the timer would end after 30 ms and the
    // check for 150 below would fail.
    timer->Start(150);
    EXPECT_TRUE(timer->IsActive());
    runUntil([&] { return ended > 0; });
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_FALSE(timer->IsActive());

    timer->Start(60000);
    // An earlier restart: had the 60 s been kept, the wait would give up at 10 s and the check
    // would fail.
    timer->Start(20);
    EXPECT_LT(runUntil([&] { return ended > 1; }), 10000) << "the earlier end is kept";

    timer->Start(20);
    timer->Stop();
    EXPECT_FALSE(timer->IsActive());
    witness->Start(200);
    runUntil([&] { return witnessed > 0; });
    // Two ends from the two rounds above. The stopped wait of 20 ms would have ended long before
    // the 200 ms of the witness.
    EXPECT_EQ(ended, 2);
}

TEST_F(RealPort, SettingsTakenFromThePanel)
{
    TRecordingTransport port;
    const TADXBaseCommunication::TServices services{&port, nullptr, &Host, &Dialogs};
    TADXSerialCommunication serial(services);
    serial.SetADXPanel(Panel.get());
    // The panel's own rate does not reach the port: the direct serial link sets 115200 for this
    // panel.
    Panel->PropComPort()->SetBaud(9600);
    Panel->PropComPort()->SetCom_Port_Number(TComPort::COM1);
    serial.Initialize();
    EXPECT_EQ(port.Settings.DeviceName, QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(port.Settings.BaudRate, 115200);
    // The device number is one less than the COM number: COM1 gives ttyS0 and COM8 gives ttyS7.
    // Initialize() reads the panel again, so the change takes effect on the next call.
    Panel->PropComPort()->SetCom_Port_Number(TComPort::COM8);
    serial.Initialize();
    EXPECT_EQ(port.Settings.DeviceName, QStringLiteral("/dev/ttyS7"));

    TADXTcpIpCommunication tcp(services);
    tcp.SetADXPanel(Panel.get());
    TPropTCPIP* settings = Panel->PropTCPIP();
    settings->SetIP1(10);
    settings->SetIP2(0);
    settings->SetIP3(0);
    settings->SetIP4(7);
    settings->SetTCP_IP_Port(2000);
    tcp.Initialize();
    // The four numbers are joined with dots and without padding; zeros in the middle are kept.
    EXPECT_EQ(port.Settings.HostName, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(port.Settings.HostPort, 2000);
}

} // namespace
