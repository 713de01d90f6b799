// The diagnostics read and the loop map read of the addressable session manager against a panel
// that keeps its configuration: the panel block, the mapping errors and message counters of every
// loop, and the walk over every configured or present device into the diagnostic or map panel.

#include "tests/comm/StoreAndReturnFixture.h"
#include "tests/comm/RequestTrace.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ExchangeCopyWriter.h"
#include "panels/ProgramFolderSandbox.h"

#include <QDir>

namespace zel::test {
namespace {

// Kinds under which the upload decoders are registered; the same values are recorded in Uploads.
constexpr quint8 kMappingErrors = 2;
constexpr quint8 kMessageCounters = 5;

// Gives the panel two loops with devices in each mix of configured and present, so one fixture
// serves both the diagnostics read and the map read.
class DeviceReadsTest : public StoreAndReturnFixture {
protected:
    void SetUp() override
    {
        StoreAndReturnFixture::SetUp();
        for (const quint8 kind : {kMappingErrors, kMessageCounters})
            RegisterUploadDecoder(kind, [this, kind](const QByteArray&) {
                Uploads.push_back(kind);
                return true;
            });
        // Two loops; loop 1: index 2 configured and present, index 4 configured but absent,
        // index 9 present but not configured; loop 2: index 0 present.
        Expected->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
        // The block is built after the loop count is set, because the reads learn from it how many
        // loops to walk.
        Panel.Blocks[{0, 0, 0}] = TADXPanelBlocks(*Expected).SavePanelConfig();
        // Marks use indexes from 0 while the replies below carry addresses from 1: index 2 answers
        // as address 3, index 9 as 10 and index 0 as 1. Index 4 gets no reply, so it is asked for
        // but yields no device.
        Panel.MarkConfigured(1, 2);
        Panel.MarkPresent(1, 2);
        Panel.MarkConfigured(1, 4);
        Panel.MarkPresent(1, 9);
        Panel.MarkPresent(2, 0);
        Panel.ActualReplies[{1, 2}] = TStoreAndReturnPanel::ActualDeviceReply(3, int(TDeviceModel::Sarna_ION));
        Panel.ActualReplies[{1, 9}] = TStoreAndReturnPanel::ActualDeviceReply(10, int(TDeviceModel::Sarna_PHOTO));
        Panel.ActualReplies[{2, 0}] = TStoreAndReturnPanel::ActualDeviceReply(1, int(TDeviceModel::Sarna_ION));
    }

    void TearDown() override
    {
        // Removes the decoders while the fixture they point to still exists; a later test's upload
        // would otherwise call into a destroyed object.
        for (const quint8 kind : {kMappingErrors, kMessageCounters})
            RegisterUploadDecoder(kind, nullptr);
        StoreAndReturnFixture::TearDown();
    }

    // The walk of the fixture's loops after the loop's valid device list.
    static std::vector<TRequest> Walk()
    {
        // Each loop starts with a 0x9C request, followed by one 0x97 per index that is configured,
        // present or both, in ascending order. An index with both marks, such as 2, is asked for
        // once.
        return {Req(0x9C, {1}), Req(0x97, {1, 0, 2}), Req(0x97, {1, 0, 4}), Req(0x97, {1, 0, 9}),
                Req(0x9C, {2}), Req(0x97, {2, 0, 0})};
    }

    // Devices of a panel's loop as (address, model).
    static std::vector<std::pair<int, TDeviceModel>> Devices(TADXPanel& panel, int loop)
    {
        std::vector<std::pair<int, TDeviceModel>> devices;
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        // A panel without a store gives an empty list, and empty places are skipped, so callers
        // can compare the result directly.
        for (int i = 0; store && i < store->GetNumDevices(loop); ++i)
            if (TPropDevice* d = store->GetDevice(loop, i))
                devices.emplace_back(d->Device_Address(), d->Model());
        return devices;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers everything a
    // test does.
    ProgramFolderSandbox Program;
    std::vector<quint8> Uploads;
};

TEST_F(DeviceReadsTest, DiagnosticsReadOfATwoLoopPanelReadsErrorsCountersThenWalksEveryDevice)
{
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    // Remembers how many requests the connect took, so that only those of the read are compared.
    const std::size_t afterConnect = Sim().Requests.size();
    AddDevice(*Diagnostic, 1, 40); // left over from an earlier read
    int ready = 0;
    Session->PanelDiagnostic_Upload([&] { ready++; });
    Pump();

    std::vector<TRequest> expected{Req(0x84, {0, 0, 0, 0}), Req(0x9A, {1}), Req(0x9A, {2})};
    // Each request names the first of four addresses: 0, 4 and so on to 60 makes 16 per loop and
    // 32 for both, which matches the 32 counter uploads expected below. All counters of loop 1
    // come before those of loop 2.
    for (const int loop : {1, 2})
        for (int first = 0; first <= 60; first += 4)
            expected.push_back(Req(0x9B, {loop, first}));
    for (const TRequest& r : Walk())
        expected.push_back(r);
    EXPECT_EQ(RequestsFrom(Sim(), afterConnect), expected);

    std::vector<quint8> uploads{kMappingErrors, kMappingErrors};
    uploads.insert(uploads.end(), 32, kMessageCounters);
    EXPECT_EQ(Uploads, uploads);
    EXPECT_EQ(Diagnostic->GetNumOfLoop(), 2) << "the panel block went into the diagnostic panel";
    // The device left at address 40 is gone, and the configured but absent index 4 has added
    // nothing.
    EXPECT_EQ(Devices(*Diagnostic, 1), (std::vector<std::pair<int, TDeviceModel>>{
                                           {3, TDeviceModel::Sarna_ION}, {10, TDeviceModel::Sarna_PHOTO}}));
    EXPECT_EQ(Devices(*Diagnostic, 2), (std::vector<std::pair<int, TDeviceModel>>{{1, TDeviceModel::Sarna_ION}}));
    EXPECT_TRUE(Devices(*Mapping, 1).empty()) << "the map panel is not touched";
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(Session->RequestOutstanding());
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    EXPECT_EQ(Status.LineTexts().back(), QStringLiteral("Diagnostics Upload Complete"));
}

TEST_F(DeviceReadsTest, DiagnosticsReadStartedWhileDisconnectedClosesItsSessionAfterItsCompletion)
{
    // Starts at the opposite of the expected value, so the check passes only if the completion
    // really saw an open session.
    TConnectionStatusType atCompletion = TConnectionStatusType::ctDisconnected;
    std::vector<int> commandsAtCompletion;
    Session->PanelDiagnostic_Upload([&] {
        atCompletion = Session->SMConnectionStatus();
        commandsAtCompletion = Commands();
    });
    Pump();
    ASSERT_FALSE(commandsAtCompletion.empty()) << "the completion fired";
    // The last command at completion is still a device read, so the close comes afterwards. The
    // configuration write does the reverse and closes its session before completing.
    EXPECT_EQ(commandsAtCompletion.back(), 0x97);
    EXPECT_EQ(atCompletion, TConnectionStatusType::ctConnected);
    EXPECT_EQ(Commands().back(), 0x85) << "then the session closes";
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
}

TEST_F(DeviceReadsTest, MappingReadLoadsThePanelBlockAndTheWalkedDevicesIntoTheMapPanel)
{
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    const std::size_t afterConnect = Sim().Requests.size();
    AddDevice(*Mapping, 1, 40); // left over from an earlier read
    int ready = 0;
    Session->Mapping_Upload([&] { ready++; });
    Pump();

    // Unlike the diagnostics read, this one begins with 0x81 and asks for no errors or counters
    // before the same walk.
    std::vector<TRequest> expected{Req(0x81, {}), Req(0x84, {0, 0, 0, 0})};
    for (const TRequest& r : Walk())
        expected.push_back(r);
    EXPECT_EQ(RequestsFrom(Sim(), afterConnect), expected);
    EXPECT_EQ(Devices(*Mapping, 1), (std::vector<std::pair<int, TDeviceModel>>{
                                        {3, TDeviceModel::Sarna_ION}, {10, TDeviceModel::Sarna_PHOTO}}));
    EXPECT_EQ(Devices(*Mapping, 2), (std::vector<std::pair<int, TDeviceModel>>{{1, TDeviceModel::Sarna_ION}}));
    TADXDeviceStorage* store = TADXDeviceStorage::Of(Mapping.get());
    for (const auto& [loop, address] : {std::pair{1, 3}, std::pair{1, 10}, std::pair{2, 1}}) {
        TPropDevice* device = nullptr;
        // Stops the test if a device is missing, since the next line dereferences the pointer.
        ASSERT_TRUE(store->FindDevice(loop, address, device));
        EXPECT_FALSE(device->Reconciled()) << "loop " << loop << " address " << address;
    }
    EXPECT_TRUE(Devices(*Diagnostic, 1).empty()) << "the diagnostic panel is not touched";
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(Session->RequestOutstanding());
    EXPECT_TRUE(Status.LineTexts().contains(QStringLiteral("Mapping Upload Complete")));
}

// The copy of loop 1's device at address 3 cannot be written (a folder stands in its place):
// the failure is logged by the copy writer, the device is still read and the walk goes on.
TEST_F(DeviceReadsTest, ACopyThatCannotBeWrittenDoesNotStopTheWalk)
{
    // A folder with the name of the copy makes opening that file for writing fail, without any
    // change of access rights. The loop in the name counts from 0, the address from 1.
    ASSERT_TRUE(QDir().mkpath(Program.Path(QStringLiteral("Uploaded/ActualDevice_0_003.bin"))));
    // The writer is shared by the whole process and may already have counted failures, so only the
    // increase is checked.
    const int failedBefore = TExchangeCopyWriter::Instance().FailedCount();
    Connect();
    int ready = 0;
    Session->Mapping_Upload([&] { ready++; });
    Pump();
    // Pending copies have to be finished before the count is read; otherwise the failure might not
    // be in it yet.
    TExchangeCopyWriter::Instance().Flush();
    EXPECT_EQ(TExchangeCopyWriter::Instance().FailedCount(), failedBefore + 1);
    // The failed copy must not show up as an error in handling the device itself.
    EXPECT_FALSE(Status.LineTexts().contains(QStringLiteral("Exception during actual device transform.")));
    TPropDevice* device = nullptr;
    EXPECT_TRUE(TADXDeviceStorage::Of(Mapping.get())->FindDevice(1, 3, device)) << "the device was read";
    EXPECT_TRUE(TADXDeviceStorage::Of(Mapping.get())->FindDevice(1, 10, device)) << "the next device was read";
    EXPECT_TRUE(TADXDeviceStorage::Of(Mapping.get())->FindDevice(2, 1, device)) << "and the next loop";
    EXPECT_EQ(ready, 1);
}

} // namespace
} // namespace zel::test
