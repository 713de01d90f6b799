// Whole sessions over real ports: TCP/IP over a localhost socket and serial over a socat pty
// pair, with the panel simulator at the other end. Time-outs and the poll run on virtual time;
// the bytes travel through the event loop.

#include "CaseName.h"
#include "tests/support/PanelEnd.h"
#include "tests/comm/SessionFixture.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/transport/SerialLineTransport.h"
#include "comm/transport/TcpLinkTransport.h"
#include "core/RegIniObj.h"
#include "diagnostics/ReportsHistory.h"
#include "tests/diagnostics/ReportRecordBytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace zel;
using namespace zel::test;

namespace {

// Runs a session from the Connect click to its end against a panel end that answers over a socket
// or a serial line. SetUp builds that end and points Expected at it, and MakePort gives the
// session the matching transport. The tests click, run events until a state is reached, and then
// compare what the panel end recorded with what the session and window show. Settings have to be
// in place before the click, and a wait has to succeed before its results are read. ClosedPort
// covers a connect that nobody answers.
enum class TPortKind { Tcp, Pty };

// Commands is compared only when Connects is false. Connecting rows leave it empty, because the
// test spells out their sequence step by step.
struct RealRow {
    const char* Name;
    TPortKind Kind;
    std::array<int, 4> Database;
    bool Connects;
    std::vector<int> Commands; // the connect's requests, its own disconnect included
};
// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const RealRow& row, std::ostream* os) { *os << row.Name; }

class RealSession : public SessionFixture, public ::testing::WithParamInterface<RealRow> {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        const bool tcp = GetParam().Kind == TPortKind::Tcp;
        End = std::make_unique<TPanelEnd>(!tcp);
        Block = StatusBlock('d', {4, 2, 10}, GetParam().Database, 3);
        Script(End->Panel.Script);
        if (tcp) {
            Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
            // No port is given, so the system picks a free one; serverPort() is meaningful only
            // after this call succeeds.
            ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
            QObject::connect(&Server, &QTcpServer::newConnection, [this] { End->Attach(Server.nextPendingConnection()); });
            PointAtLocalhost(*Expected, Server.serverPort());
            Expected->PropTCPIP()->SetRefresh_Rate(4);
        } else {
            // The skip leaves SetUp before a port is opened and the test body does not run, but
            // TearDown still does, so it has to cope with members that were not filled.
            if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
                GTEST_SKIP() << "socat is not installed";
            ASSERT_TRUE(Pair.Start());
            Expected->PropComPort()->SetCom_Port_Number(TComPort::COM3);
            Expected->PropComPort()->SetRefresh_Rate(4);
            // The 3 in the key matches COM3 above: the session reaches Pair.A through this
            // setting, while the panel end opens Pair.B directly.
            TRegIniObj::WriteString(QStringLiteral("SerialDevice3"), Pair.A);
            PanelSide = std::make_unique<QSerialPort>(Pair.B);
            ASSERT_TRUE(PanelSide->open(QIODevice::ReadWrite)) << PanelSide->errorString().toStdString();
            End->Attach(PanelSide.get());
        }
    }
    void TearDown() override
    {
        // The order matters: the session goes first, while its peer still exists, and End goes
        // before PanelSide because it was attached to that port through a raw pointer.
        Session.reset();
        End.reset();
        PanelSide.reset();
        SessionFixture::TearDown();
    }

    // Every type other than ctTcpIp gets the serial transport.
    std::unique_ptr<ILinkTransport> MakePort(TConnectionType type) override
    {
        if (type == TConnectionType::ctTcpIp)
            return std::make_unique<TTcpLinkTransport>();
        return std::make_unique<TSerialLineTransport>();
    }

    // Window.Run is handed over as the step to run while waiting, so messages posted to the window
    // are handled too. A false result means done did not come true.
    bool RunUntil(const std::function<bool()>& done)
    {
        return RunEventsUntil(done, [this] { Window.Run(); });
    }

    std::vector<int> Received() const { return CommandCodes(End->Panel.Requests); }

    // The status alone is not enough: the link must also be closed and the window's queue empty,
    // so that no late message can change what is checked next. Without a current link the answer
    // is false.
    bool Ended() const
    {
        TADXBaseCommunication* link = Session->CurrentADXLink();
        return Session->SMConnectionStatus() == TConnectionStatusType::ctDisconnected && link && !link->Connected()
            && !Window.HasQueued();
    }

    QTcpServer Server;
    SocatPair Pair;
    std::unique_ptr<QSerialPort> PanelSide;
    std::unique_ptr<TPanelEnd> End;
};

TEST_P(RealSession, ConnectVerifyPollAndDisconnect)
{
    const RealRow& row = GetParam();
    Window.btnConnectClick();
    if (!row.Connects) {
        // The request count is part of the wait because bytes already sent may still be on their
        // way to the panel end when the session has finished.
        ASSERT_TRUE(RunUntil([&] { return Ended() && Received().size() == row.Commands.size(); }));
        EXPECT_EQ(Received(), row.Commands);
        EXPECT_TRUE(Dispatched.empty());
        EXPECT_FALSE(Session->PanelStatusTimerEnabled());
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }))
        << Status.LineTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Received(), (std::vector<int>{0x86, 0x81}));
    EXPECT_EQ(Dispatched.size(), 1u);
    // The refresh rate of 4 set in SetUp means 4000 ms: at 3999 nothing may be outstanding, and
    // one more millisecond starts the poll that adds the third request, 0x81.
    Clock.Advance(3999);
    EXPECT_FALSE(Session->RequestOutstanding());
    Clock.Advance(1);
    ASSERT_TRUE(RunUntil([&] { return Dispatched.size() == 2; }));
    EXPECT_EQ(Received(), (std::vector<int>{0x86, 0x81, 0x81}));
    // The same button disconnects once the session is connected, which adds 0x85 to the requests.
    Window.btnConnectClick();
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    EXPECT_EQ(Received(), (std::vector<int>{0x86, 0x81, 0x81, 0x85}));
    EXPECT_EQ(Window.StatusBarText, QStringLiteral("Disconnected..."));
}

// Both ports run the same three outcomes. Databases 16 and 18 connect, 19 is refused after 0x86
// and 0x81, and 13 is refused with a further 0x85, so a difference between the ports shows up as
// one failing row.
INSTANTIATE_TEST_SUITE_P(
    LocalhostAndPty, RealSession,
    ::testing::Values(RealRow{"TcpDatabase16", TPortKind::Tcp, {0, 0, 0, 16}, true, {}},
                      RealRow{"TcpDatabase19RefusedWithoutTerminate", TPortKind::Tcp, {0, 0, 0, 19}, false, {0x86, 0x81}},
                      RealRow{"TcpDatabase13RefusedThenTerminate", TPortKind::Tcp, {0, 0, 0, 13}, false,
                              {0x86, 0x81, 0x85}},
                      RealRow{"PtyDatabase18", TPortKind::Pty, {0, 0, 0, 18}, true, {}},
                      RealRow{"PtyDatabase19RefusedWithoutTerminate", TPortKind::Pty, {0, 0, 0, 19}, false, {0x86, 0x81}},
                      RealRow{"PtyDatabase13RefusedThenTerminate", TPortKind::Pty, {0, 0, 0, 13}, false,
                              {0x86, 0x81, 0x85}}),
    [](const auto& info) { return CaseName(info.param.Name); });

class ClosedPort : public SessionFixture {
protected:
    std::unique_ptr<ILinkTransport> MakePort(TConnectionType) override { return std::make_unique<TTcpLinkTransport>(); }
};

TEST_F(ClosedPort, TcpConnectToAClosedPortEndsDisconnected)
{
    quint16 closed = 0;
    {
        // The probe only borrows a free port number. Its destructor closes the listener at the end
        // of the block, so the later connect finds nobody listening there.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
    PointAtLocalhost(*Expected, closed);
    Window.btnConnectClick();
    // The refusal arrives through the event loop, so right after the click the session is still
    // trying.
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctTryingToConnect);
    // The empty step keeps the window's queue from being run here, so a message posted by the
    // failure would still be there for the HasQueued check at the end.
    EXPECT_TRUE(RunEventsUntil([this] { return Session->SMConnectionStatus() == TConnectionStatusType::ctDisconnected; },
                               [] {}));
    EXPECT_TRUE(Window.ConnectButtonEnabled);
    EXPECT_EQ(Window.ConnectCaption, QStringLiteral("Connect"));
    EXPECT_TRUE(Status.LineTexts().contains(QStringLiteral("Error Connecting")));
    EXPECT_FALSE(Window.HasQueued()) << "a connect failure posts no session error";
}

} // namespace

namespace {

// The panel's whole event history read over a localhost socket into the history report data.
TEST_P(RealSession, HistoryReadKeepsEveryEventOfThePanel)
{
    // The suite's rows apply to this test as well; of the six, only TcpDatabase16 gets past this
    // check.
    if (GetParam().Kind != TPortKind::Tcp || !GetParam().Connects)
        GTEST_SKIP() << "read once, over the socket";
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    const QString file = reports.path() + QStringLiteral("/Panel.HST");
    // The history object is a shared instance that outlives the test, while Expected belongs to
    // the fixture. That is why the panel is set to null again at the end.
    TReports_History& history = TReports_History::HistoryInstance();
    history.SetADXPanel(Expected.get());
    history.SetFilename(file);
    constexpr int kEvents = 7;
    QByteArray page;
    for (int event = 0; event < kEvents; ++event) {
        THistoryRecordBytes record;
        record.event = quint16(event);
        record.message = QByteArray("Event number ") + QByteArray::number(event);
        page += record.Bytes();
        // A page is queued once it holds 237 bytes, and the last event flushes a page that is not
        // full. The exchange leaves page empty for the next records. Seven events split 3, 3 and 1
        // fit the three 0x82 requests expected below.
        if (page.size() == 237 || event == kEvents - 1)
            End->Panel.Queued[0x82].push_back(std::exchange(page, QByteArray()));
    }
    Window.btnConnectClick();
    ASSERT_TRUE(RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
    bool ready = false;
    // The callback writes to a local by reference, so the test has to wait for it before going on;
    // the file is read only after that.
    Session->History_Report_Request([&] { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; })) << Status.LineTexts().join(QLatin1Char('|')).toStdString();
    const std::vector<int> received = Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), 0x82), 3);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    for (int event = 0; event < kEvents; ++event)
        EXPECT_TRUE(text.contains(QByteArray("Event number ") + QByteArray::number(event))) << event;
    history.SetADXPanel(nullptr);
}

} // namespace
