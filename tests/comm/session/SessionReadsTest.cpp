// The live data and report reads of the addressable session manager against the scripted panel:
// loop progress and analog status after a full status read, the loop map read's refusal while
// the panel maps, the paging of the report reads and the analog status request.

#include "CaseName.h"
#include "tests/comm/RequestTrace.h"
#include "tests/comm/SessionFixture.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/ReportsDeviceStatus.h"
#include "diagnostics/ReportsHistory.h"
#include "diagnostics/ReportsSensitivity.h"
#include "schemas/DocumentSeeding.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A report page: position bytes (0-1 big-endian, 2 loop) and filler up to size.
QByteArray Page(int size, int first, int loop = 0)
{
    // Zero-filled, so the records in a page carry no meaning; the paging tests depend on its size
    // and its position bytes.
    QByteArray page(size, '\0');
    // Pages shorter than the position bytes are allowed, and the bytes that do not fit are left
    // out.
    if (size >= 2) {
        // High byte first: 300 becomes 0x01 0x2C.
        page[0] = char(first >> 8);
        page[1] = char(first & 0xFF);
    }
    if (size >= 3)
        page[2] = char(loop);
    return page;
}

// Gives each test its own program folder and report files. The report objects and the status
// holder are shared by the whole process, so SetUp points them at the test's folders and TearDown
// releases the holder before the folder setting is put back.
class SessionReads : public SessionFixture {
protected:
    void SetUp() override
    {
        // Comes first because Folder, used for the report files below, belongs to the base
        // fixture.
        SessionFixture::SetUp();
        // The status holder's lookup tables and its status copy live in a program folder of
        // the test's own.
        ASSERT_TRUE(fProgramDir.isValid());
        // The program folder is a process-wide setting; it is remembered before it is replaced so
        // that the next test finds it unchanged.
        fSavedProgramFolder = ProgramFolder();
        SetProgramFolder(fProgramDir.path() + QLatin1Char('/'));
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
        TReports_History::HistoryInstance().SetFilename(Folder + QStringLiteral("/P.HST"));
        TReports_History::WalkTestInstance().SetFilename(Folder + QStringLiteral("/P.WAT"));
        TReports_DeviceStatus::Instance().SetFilename(Folder + QStringLiteral("/P.ADS"));
        TReports_Sensitivity::Instance().SetFilename(Folder + QStringLiteral("/P.SEN"));
    }
    void TearDown() override
    {
        // Released while the program folder is still the test's own, since the holder keeps its
        // tables and its copy there.
        TPanelStatus::Release();
        SetProgramFolder(fSavedProgramFolder);
        SessionFixture::TearDown();
    }
    // Deletes the folder when the fixture object is destroyed, which is after TearDown has
    // finished with it.
    QTemporaryDir fProgramDir;
    QString fSavedProgramFolder;

    // Requests after the connect (log-on and status), with their arguments.
    std::vector<TRequest> Requests(std::size_t from = 2) { return RequestsFrom(Sim(), from); }
};

// ---- Full status read ----

struct LoopCountRow {
    const char* Name;
    // Joined as decimal texts, so {0, 0, 1, 8} is version 18. The version determines which byte
    // holds the loop bits.
    std::array<int, 4> Database;
    // Counted from byte 32 of the status block: 15 addresses byte 47 and 7 addresses byte 39.
    int RecordByte;  // record byte holding the loop bits
    int Bits;
    std::vector<int> Loops;
};
void PrintTo(const LoopCountRow& row, std::ostream* os) { *os << row.Name; }

// Checks that a full status read works out from the status block which loops exist and asks for
// the progress of just those.
class FullStatusRead : public SessionReads, public ::testing::WithParamInterface<LoopCountRow> {};

TEST_P(FullStatusRead, ReadsLoopProgressOfTheAvailableLoopsThenAnalogStatus)
{
    const LoopCountRow& row = GetParam();
    // Both changes to the block are made before the connect, since the version is taken from the
    // status read of the connect.
    Block = StatusBlock('d', {4, 2, 10}, row.Database, 3);
    Block[32 + row.RecordByte] = char(row.Bits);
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    // The holder is created for the actual panel after the connect and before the read that fills
    // it; TearDown releases it.
    TPanelStatus::Create(Actual->PropPanel());

    // Asks for everything. With ptStatusOnly the read would end after the 0x81 reply, without loop
    // progress or analog status.
    Session->SetPanelStatus_UploadType(TPanelStatus_UploadType::ptAll);
    int ready = 0;
    Session->PanelStatus_Upload([&] { ready++; });
    Pump();
    // One status request, then 0x98 with the loop number for each loop in ascending order, then
    // 0x93 for the analog status. Version18Loop3 therefore expects 0x81, 0x98 for loops 1, 2 and
    // 3, and 0x93.
    std::vector<TRequest> expected{Req(0x81, {})};
    for (const int loop : row.Loops)
        expected.push_back(Req(0x98, {loop}));
    expected.push_back(Req(0x93, {}));
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(Session->RequestOutstanding());
}

// In version 18 the bit 0x20 makes three loops and 0x10 four, even with 0x20 clear. In version 17
// a single bit, 0x08, decides between one loop and two.
INSTANTIATE_TEST_SUITE_P(
    Versions, FullStatusRead,
    ::testing::Values(LoopCountRow{"Version18Loop3", {0, 0, 1, 8}, 15, 0x20, {1, 2, 3}},
                      LoopCountRow{"Version18Loop4", {0, 0, 1, 8}, 15, 0x10, {1, 2, 3, 4}},
                      LoopCountRow{"Version17Loop2Clear", {0, 0, 1, 7}, 7, 0x00, {1}},
                      LoopCountRow{"Version17Loop2Set", {0, 0, 1, 7}, 7, 0x08, {1, 2}}),
    [](const auto& info) { return CaseName(info.param.Name); });

// ---- Loop map ----

struct MappingRow {
    const char* Name;
    TChannel Channel;
    const char* Text;
};
void PrintTo(const MappingRow& row, std::ostream* os) { *os << row.Name; }

// Checks that the loop map read stops at the status reply when the panel reports mapping, and that
// the session stays usable afterwards.
class MappingRefused : public SessionReads, public ::testing::WithParamInterface<MappingRow> {};

TEST_P(MappingRefused, SendsOnlyTheStatusRequestShowsTheChannelTextAndFreesTheLink)
{
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    SetCurrentChannel(GetParam().Channel); // the fixture's panel verifies on its own channel
    TPanelStatus::Create(Actual->PropPanel());
    // A copy that differs from the connect's block in one byte, so the refusal can have no other
    // cause.
    QByteArray mapping = Block;
    mapping[32] = char(0x01); // mapping under way
    // Scripted after the connect, whose own status read has to see a panel that is not mapping.
    Sim().Script[0x81] = mapping;

    Session->Mapping_Upload([] { ADD_FAILURE() << "a refused read fires no completion"; });
    Pump();
    // The status request goes first as a question; the map request itself must not follow once the
    // panel says it is mapping.
    EXPECT_EQ(Requests(), std::vector<TRequest>{Req(0x81, {})});
    EXPECT_TRUE(Session->SessionError());
    EXPECT_FALSE(Session->RequestOutstanding()) << "the link is free again";
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    EXPECT_TRUE(Dialogs.Shown.contains(QString::fromUtf8(GetParam().Text))) << Dialogs.Shown.join(" | ").toStdString();

    // The next request goes out at once.
    Session->SetPanelStatus_UploadType(TPanelStatus_UploadType::ptStatusOnly);
    // The script still reports mapping here. A plain status read is not refused because of it,
    // which is what lets the user watch the progress.
    bool ready = false;
    Session->PanelStatus_Upload([&] { ready = true; });
    Pump();
    EXPECT_TRUE(ready);
}

// The channel decides the wording alone; the refusal is the same for both rows.
INSTANTIATE_TEST_SUITE_P(
    Channels, MappingRefused,
    ::testing::Values(MappingRow{"NewStartsChannel", TChannel::ADX_Qor,
                                 "New Device Discovery in progress... Please try again later.\rUse \"Diagnostics -> "
                                 "Loop Status\" to monitor New Starts progress"},
                      MappingRow{"OtherChannel", TChannel::ADX_KVR,
                                 "Mapping in progress... Please try again later.\rUse \"Diagnostics -> Loop "
                                 "Status\" to monitor mapping progress"}),
    [](const auto& info) { return CaseName(info.param.Name); });

// ---- Paging of the report reads ----

struct PagingRow {
    const char* Name;
    // Selects the report in the test body and the queue that its pages are put into.
    int Command;
    std::vector<QByteArray> Pages;
    std::vector<TRequest> Expected;
    // Matters to the sensitivity rows, which go on from one loop to the next; the others keep the
    // default.
    int Loops = 1;
};
void PrintTo(const PagingRow& row, std::ostream* os) { *os << row.Name; }

// Feeds prepared pages to a report read and checks the position in each following request as well
// as where the read stops.
class ReportPaging : public SessionReads, public ::testing::WithParamInterface<PagingRow> {};

TEST_P(ReportPaging, RequestsPagesWhereThePanelSays)
{
    const PagingRow& row = GetParam();
    // The stored value counts from zero, so one loop is stored as 0 and two loops as 1.
    Expected->PropPanel()->SetNumber_of_Loops(TNumLoop(row.Loops - 1));
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    for (const QByteArray& page : row.Pages)
        Sim().Queued[quint8(row.Command)].push_back(page);
    // Past the queued pages the panel answers with its one-byte "nothing left" reply.
    int ready = 0;
    // Shared by all four reads, so the check that the completion runs exactly once applies to each
    // of them.
    const TExecuteEvent done = [&] { ready++; };
    switch (row.Command) {
    case 0x82: Session->History_Report_Request(done); break;
    case 0x90: Session->WalkTest_Report_Request(done); break;
    // The 3 passed here comes back as the first argument byte of each 0x91 request, as the 0 below
    // does for 0x92.
    case 0x91: Session->DeviceStatus_Report_Request(done, 3); break;
    default: Session->DeviceSensitivity_Report_Request(done, 0); break;
    }
    Pump();
    EXPECT_EQ(Requests(), row.Expected);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(Session->RequestOutstanding());
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected) << "a read in a session leaves it open";
}

// History and walk test records take 79 bytes, so 237 is a full page of three: a page starting at
// 300 leads to a request for 303, sent as 0x01 0x2F. A shorter page ends the read. Device status
// continues after the last index, 5 to 6, until nothing is left. Sensitivity does the same within
// a loop, but after index 250 or an empty reply it goes on with the next loop from 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportPaging,
    ::testing::Values(
        PagingRow{"HistoryFullThenShort", 0x82, {Page(237, 10), Page(79, 13)},
                  {Req(0x82, {0, 0, 3}), Req(0x82, {0, 13, 3})}},
        PagingRow{"HistoryFullPageAsksAgain", 0x82, {Page(237, 0)},
                  {Req(0x82, {0, 0, 3}), Req(0x82, {0, 3, 3})}},
        PagingRow{"HistoryNothingLeft", 0x82, {}, {Req(0x82, {0, 0, 3})}},
        PagingRow{"WalkTestFullThenShort", 0x90, {Page(237, 300), Page(79, 303)},
                  {Req(0x90, {0, 0, 3}), Req(0x90, {0x01, 0x2F, 3})}},
        PagingRow{"DeviceStatusUntilEmpty", 0x91, {Page(40, 5, 1), Page(9, 9, 2)},
                  {Req(0x91, {3, 0, 0, 0, 4}), Req(0x91, {3, 1, 0, 6, 4}), Req(0x91, {3, 2, 0, 10, 4})}},
        PagingRow{"SensitivityIndex250GoesToNextLoop", 0x92, {Page(235, 250, 1), Page(235, 3, 2)},
                  {Req(0x92, {0, 1, 0, 0, 4}), Req(0x92, {0, 2, 0, 0, 4}), Req(0x92, {0, 2, 0, 4, 4})},
                  2},
        PagingRow{"SensitivityEmptyFirstLoopAsksLoop2", 0x92, {}, {Req(0x92, {0, 1, 0, 0, 4}), Req(0x92, {0, 2, 0, 0, 4})},
                  2},
        // An empty page is a reply of Length and tag alone (three bytes): it ends the read.
        PagingRow{"HistoryOfAWholeNumberOfPagesEndsOnAnEmptyPage", 0x82, {Page(237, 0), QByteArray()},
                  {Req(0x82, {0, 0, 3}), Req(0x82, {0, 3, 3})}},
        PagingRow{"DeviceStatusEndsOnAnEmptyPage", 0x91, {Page(40, 5, 1), QByteArray()},
                  {Req(0x91, {3, 0, 0, 0, 4}), Req(0x91, {3, 1, 0, 6, 4})}},
        PagingRow{"SensitivityEmptyPagesCloseEachLoop", 0x92, {QByteArray(), QByteArray()},
                  {Req(0x92, {0, 1, 0, 0, 4}), Req(0x92, {0, 2, 0, 0, 4})}, 2}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(SessionReads, ReportReadOpenedWhileDisconnectedClosesItsSessionBeforeItsCompletion)
{
    // Starts with the opposite of the expected value, so the check passes only if the completion
    // has run and found the session closed.
    TConnectionStatusType atCompletion = TConnectionStatusType::ctConnected;
    int lastCommand = 0;
    // The request opens the session by itself, and such a session is closed again when the report
    // is done. A session the user had opened stays open, as the paging tests check.
    Session->History_Report_Request([&] {
        atCompletion = Session->SMConnectionStatus();
        lastCommand = Commands().back();
    });
    Pump();
    EXPECT_EQ(Commands(), (std::vector<int>{0x86, 0x81, 0x82, 0x85}));
    EXPECT_EQ(lastCommand, 0x85) << "the terminate goes out before the completion";
    EXPECT_EQ(atCompletion, TConnectionStatusType::ctDisconnected);
    // The panel had no records to send, yet the report file is written.
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("/P.HST")));
}

TEST_F(SessionReads, AnalogRequestWhileAHistoryReadWaitsLeavesTheHistoryCompletion)
{
    // A rate of 0 keeps status polls out of the run, so the request list below holds just the two
    // reports.
    Expected->PropComPort()->SetRefresh_Rate(0);
    Connect();
    // One record is a short page, so the history read ends after a single request.
    Sim().Queued[0x82].push_back(Page(79, 0));
    Sim().Script[0x93] = sim::Bytes({1, 2, 3});
    int history = 0, analog = 0;
    Session->History_Report_Request([&] { history++; });
    ASSERT_TRUE(Session->RequestOutstanding());
    // Issued while the history reply is still awaited. It has to wait for its turn and must not
    // replace the completion of the read in progress.
    Session->AnalogSystemStatus_Report_Request([&] { analog++; });
    // Allows for the history reply, the wait for the free link and the analog request that
    // follows.
    RunFor(5000);
    EXPECT_EQ(history, 1);
    EXPECT_EQ(analog, 1);
    EXPECT_EQ(Requests(), (std::vector<TRequest>{Req(0x82, {0, 0, 3}), Req(0x93, {})}));
    EXPECT_FALSE(Session->RequestOutstanding());
}

} // namespace
