// The panel status followed end to end, as the main window does for an addressable panel on
// screen: the status holder bound to the panel's loop status history ("<panel>.DLS"), the
// session manager polling at the refresh rate while the panel's status changes, and the windows
// listening to the upload dispatcher. The panel answers over the in-memory transport and over a
// localhost TCP connection; the poll runs on virtual time either way.

#include "CaseName.h"
#include "tests/support/PanelEnd.h"
#include "tests/comm/SessionFixture.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/transport/TcpLinkTransport.h"
#include "diagnostics/PanelStatus.h"
#include "schemas/DocumentSeeding.h"
#include "schemas/LoopStatusDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace zel;
using namespace zel::test;

namespace {

// Record byte 1, bit 4: "Trouble from an unconfigured device" on loop 1 (ID 12).
constexpr quint8 kLoop1Trouble = 0x10;

// A QorA status block of database version 16 carrying the record byte 1 and the LED word; the
// panel reports the "Mapping Enabled" bits of that byte inverted.
QByteArray StatusWith(quint8 recordByte1, quint16 led)
{
    QByteArray block = StatusBlock('d', {4, 2, 10}, {0, 0, 0, 16}, 3);
    block[32 + 1] = char(0x60 ^ recordByte1);
    block[47] = char(led >> 8);
    block[48] = char(led & 0xFF);
    return block;
}

class TUploadLog : public IUploadListener {
public:
    void UploadDispatched(quint8 kind, bool changed) override { Seen.push_back({kind, changed}); }
    std::vector<std::pair<quint8, bool>> Seen;
};

enum class TLine { InMemory, LocalhostTcp };
struct LineRow {
    const char* Name;
    TLine Line;
};
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.Name; }

class StatusPoll : public SessionFixture, public ::testing::WithParamInterface<LineRow> {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ASSERT_TRUE(fProgramDir.isValid());
        SetProgramFolder(fProgramDir.path() + QLatin1Char('/'));
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
        Expected->PropPanel()->SetDatabase_Version(QStringLiteral("16"));
        Block = StatusWith(0, 0x0001);
        if (Tcp()) {
            End = std::make_unique<TPanelEnd>(false);
            Script(End->Panel.Script);
            Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
            ASSERT_TRUE(fServer.listen(QHostAddress::LocalHost));
            QObject::connect(&fServer, &QTcpServer::newConnection,
                             [this] { End->Attach(fServer.nextPendingConnection()); });
            PointAtLocalhost(*Expected, fServer.serverPort());
            Expected->PropTCPIP()->SetRefresh_Rate(5);
        } else {
            Expected->PropComPort()->SetRefresh_Rate(5);
        }
        DlsFile = QDir(Folder).filePath(QStringLiteral("S1.DLS"));
        TPanelStatus::Create(Expected->PropPanel()).SetFileName(DlsFile);
        AddUploadListener(&Log);
    }
    void TearDown() override
    {
        RemoveUploadListener(&Log);
        TPanelStatus::Release();
        Session.reset();
        End.reset();
        SetProgramFolder(fSavedFolder);
        SessionFixture::TearDown();
    }

    std::unique_ptr<ILinkTransport> MakePort(TConnectionType type) override
    {
        if (Tcp())
            return std::make_unique<TTcpLinkTransport>();
        return SessionFixture::MakePort(type);
    }

    bool Tcp() const { return GetParam().Line == TLine::LocalhostTcp; }
    std::map<quint8, QByteArray>& PanelScript() { return Tcp() ? End->Panel.Script : Sim().Script; }
    std::vector<int> Requests() { return Tcp() ? CommandCodes(End->Panel.Requests) : Commands(); }

    // Moves virtual time on and lets the replies and posted messages run; false when done does
    // not come true (over TCP the bytes travel through the event loop).
    bool Advance(quint64 ms, const std::function<bool()>& done = [] { return true; })
    {
        if (!Tcp()) {
            Clock.Advance(ms);
            for (auto& [type, sim] : Sims)
                sim->DeliverDue();
            Pump();
            return done();
        }
        Clock.Advance(ms);
        return RunEventsUntil(done, [this] { Window.Run(); });
    }

    int StoredItems() const { return LoadLoopStatus(DlsFile).Count(); }

    QString DlsFile;
    TUploadLog Log;
    std::unique_ptr<TPanelEnd> End;

private:
    QTemporaryDir fProgramDir;
    QString fSavedFolder = ProgramFolder();
    QTcpServer fServer;
};

struct PollStep {
    const char* Name;
    quint8 RecordByte1;
    quint16 Led;
    bool Changed;   // what the dispatcher's listeners are told
    int Items;      // items of the history file afterwards
};

TEST_P(StatusPoll, LedWordAndLoopHistoryFollowEachPoll)
{
    TPanelStatus& status = TPanelStatus::Instance();
    Window.btnConnectClick();
    ASSERT_TRUE(Advance(0, [this] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
    EXPECT_EQ(Requests(), (std::vector<int>{0x86, 0x81}));
    // The connect's own block is clean, like the baseline item of a new history.
    EXPECT_EQ(Log.Seen, (std::vector<std::pair<quint8, bool>>{{1, false}}));
    EXPECT_EQ(status.LedStatus(), 0x0001);
    EXPECT_EQ(StoredItems(), 1);

    const PollStep steps[] = {
        {"LedWordChangeOnlyAddsNoItem", 0, 0x0003, false, 1},
        {"LoopTroubleRaisedAddsAnItem", kLoop1Trouble, 0x0003, true, 2},
        {"UnchangedBlockAddsNoItem", kLoop1Trouble, 0x0003, false, 2},
        {"LoopTroubleClearedAddsAnItem", 0, 0x0001, true, 3},
    };
    for (const PollStep& step : steps) {
        SCOPED_TRACE(step.Name);
        const QByteArray block = StatusWith(step.RecordByte1, step.Led);
        PanelScript()[0x81] = block;
        const size_t seen = Log.Seen.size();
        Advance(4999);
        EXPECT_FALSE(Session->RequestOutstanding()) << "no poll before the refresh interval ends";
        EXPECT_EQ(Log.Seen.size(), seen);
        ASSERT_TRUE(Advance(1, [&] { return Log.Seen.size() == seen + 1; }));
        EXPECT_EQ(Log.Seen.back(), (std::pair<quint8, bool>{1, step.Changed}));
        EXPECT_EQ(status.LedStatus(), step.Led);
        EXPECT_EQ(status.XMLLoopStatus().Count(), step.Items);
        EXPECT_EQ(StoredItems(), step.Items) << "the history is saved at every poll";
        QFile copy(ProgramFolder() + QStringLiteral("Uploaded/Status.bin"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), block);
    }
    EXPECT_EQ(Requests(), (std::vector<int>{0x86, 0x81, 0x81, 0x81, 0x81, 0x81}));

    // Newest first: the trouble cleared, then raised.
    const std::vector<TLoopStatusHistoryRow> rows = status.ShowHistory();
    ASSERT_EQ(rows.size(), 2u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].ID, 12);
        EXPECT_EQ(rows[i].Caption, QStringLiteral("Trouble"));
        ASSERT_EQ(rows[i].SubItems.size(), 4);
        EXPECT_EQ(rows[i].SubItems[0], QStringLiteral("Loop1"));
        EXPECT_EQ(rows[i].SubItems[3], i == 0 ? QStringLiteral("Restore") : QStringLiteral("Active"));
    }

    Window.btnConnectClick();
    ASSERT_TRUE(Advance(0, [this] { return !Session->CurrentADXLink()->Connected() && !Window.HasQueued(); }));
    EXPECT_EQ(Requests().back(), 0x85);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    const size_t seen = Log.Seen.size();
    Advance(20000);
    EXPECT_EQ(Log.Seen.size(), seen) << "no poll after the disconnect";
    EXPECT_EQ(Requests().size(), 7u);
    EXPECT_EQ(StoredItems(), 3);
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndLocalhost, StatusPoll,
                         ::testing::Values(LineRow{"InMemory", TLine::InMemory},
                                           LineRow{"LocalhostTcp", TLine::LocalhostTcp}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
