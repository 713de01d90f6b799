// The configuration read of a KvrC panel against a panel that returns what it was written: the
// request order by database version, what comes back into the actual panel, the end of a read
// that opened its own session, the skipped actual device walk while the panel maps, replies
// that cannot be taken in, and the user keys of a version 13 panel.
#include "CaseName.h"
#include "tests/comm/StoreAndReturnFixture.h"
#include "core/ADXFiles.h"
#include "core/BitArrayHelper.h"
#include "core/PropBanner.h"
#include "core/PropADXIPAccount.h"
#include "core/ProgramValues.h"
#include "core/PropADXNACZone.h"
#include "core/PropUserKey.h"
#include "devices/ConfiguredDevice.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ExchangeCopyWriter.h"
#include "diagnostics/PanelStatus.h"
#include "schemas/DocumentSeeding.h"
#include "schemas/InternalPointsDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>

namespace zel::test {
namespace {

QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using TRow = std::tuple<int, int, int, int>; // command, destination, loop, device number

constexpr int kRead = 0x84, kRange = 0x9F, kValidList = 0x9C, kActual = 0x97;

class ReadFixture : public StoreAndReturnFixture {
protected:
    TChannel PanelChannel() const override { return TChannel::ADX_KVR; }
    TPanelType PanelModel() const override { return TPanelType::KvrC; }

    void BeforePanels() override
    {
        StoreAndReturnFixture::BeforePanels();
        Block = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2);
    }

    void TearDown() override
    {
        TPanelStatus::Release();
        StoreAndReturnFixture::TearDown();
    }

    // Connects, sets the version, writes the project's panel and forgets the write's requests.
    void Written(int version, TNumLoop loops = TNumLoop::nl2)
    {
        if (Session->SMConnectionStatus() != TConnectionStatusType::ctConnected)
            Connect();
        ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
        SetVersion(version);
        Expected->PropPanel()->SetNumber_of_Loops(loops);
        int written = 0;
        Session->Configuration_Download([&written] { written++; });
        Pump();
        ASSERT_EQ(written, 1) << Status.LineTexts().join(QStringLiteral(" | ")).toStdString();
        Panel.Trace.clear();
    }

    // Reads the panel back; the number of times the completion fired.
    int Read()
    {
        int done = 0;
        Session->Configuration_Upload([&done] { done++; });
        Pump();
        return done;
    }

    TPropDevice* ActualDevice(int loop, int address) const
    {
        return TADXDeviceStorage::Of(Actual.get())->GetDeviceByAddr(loop, address);
    }

    bool Shown(const QString& text) const { return Status.LineTexts().contains(text); }
};

// ---- Request order by version ----

struct VersionCase {
    const char* name;
    int version;
    int ranges;
    int ipBlocks;
    int userKeys;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class ReadSequence : public ReadFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ReadSequence, FollowsTheVersionRequestByRequest)
{
    const VersionCase& c = GetParam();
    Panel.Ranges[1] = {4, 5};
    AddDevice(*Expected, 1, 3, TDeviceModel::Sarna_PHOTO);
    Written(c.version);
    Panel.MarkPresent(1, 6); // a device the panel found at address 7

    EXPECT_EQ(Read(), 1);

    std::vector<TRow> expected = {{kRead, 0, 0, 0}, {kRead, 1, 0, 0}};
    for (int category = 0; category < c.ranges; ++category)
        expected.emplace_back(kRange, category, 0, 0);
    expected.insert(expected.end(), {{kRead, 2, 0, 4}, {kRead, 2, 0, 5}});        // internal points
    expected.insert(expected.end(), {{kValidList, 0, 1, 0}, {kRead, 2, 1, 2}}); // loop 1: list, device
    expected.emplace_back(kActual, 0, 1, 6);                                     // the found device
    expected.emplace_back(kValidList, 0, 2, 0);                                  // loop 2 has none
    expected.emplace_back(kRead, 3, 0, 0);                                       // output notifier
    for (int a = 0; a < c.ipBlocks; ++a)
        expected.emplace_back(kRead, 4, 0, 0);
    for (int k = 0; k < c.userKeys; ++k)
        expected.emplace_back(kRead, 5, 0, 0);
    EXPECT_EQ(TraceRows(), expected);
    EXPECT_FALSE(Session->RequestOutstanding());
    EXPECT_TRUE(Shown(QStringLiteral("Configuration Upload Complete")));
}

INSTANTIATE_TEST_SUITE_P(Versions, ReadSequence,
                         ::testing::Values(VersionCase{"Version13", 13, 10, 1, 0}, VersionCase{"Version14", 14, 11, 1, 2},
                                           VersionCase{"Version15", 15, 11, 8, 2},
                                           VersionCase{"Version18", 18, 13, 8, 2}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- What comes back ----

TEST_F(ReadFixture, WriteThenReadBringsBackLoopsDevicesInternalPointsAndAccounts)
{
    Panel.Ranges[0] = {0, 2};
    Panel.Ranges[4] = {10, 11};
    AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_DUAL_INPUT, 1);
    AddDevice(*Expected, 1, 2, TDeviceModel::Sarna_DUAL_INPUT, 2);
    AddDevice(*Expected, 1, 3, TDeviceModel::Sarna_DUAL_INPUT, 1);
    TPropDevice* lobby = AddDevice(*Expected, 2, 9, TDeviceModel::Sarna_PHOTO);
    lobby->SetMessage_Line_1(QStringLiteral("Lobby"));
    for (int account = 1; account <= 8; ++account)
        Expected->GetPropADXIPAccounts(account)->SetTCP_IP_Port(20000 + account);
    Expected->GetUserKey(0)->SetUser_Key_Function(TUserKeyFunction::ufDisable);
    Expected->GetUserKey(1)->SetUser_Key_Function(TUserKeyFunction::ufActivate);
    Written(18);
    // The copy of a device record sent holds the record the panel took, not a deletion record.
    TExchangeCopyWriter::Instance().Flush();
    QFile copy(ProgramFolder() + QStringLiteral("/Downloaded/Device_%1_009.bin").arg(lobby->Card_Address()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray sent = copy.readAll();
    EXPECT_FALSE(IsDeletionRecord(sent));
    EXPECT_TRUE(std::any_of(Panel.Blocks.begin(), Panel.Blocks.end(), [&](const auto& kept) { return kept.second == sent; }));
    // The multi-address counter as each loop request goes out, after the reply before it.
    std::vector<int> counters;
    TPanelSimulator& sim = Sim();
    const auto store = sim.Responder;
    sim.Responder = [&](const QByteArray& packet) {
        const bool loopDevice = quint8(packet[3]) == kRead && packet[4] == 2 && packet[5] != 0;
        if (loopDevice || quint8(packet[3]) == kValidList)
            counters.push_back(Session->fMultiAddressCounter);
        return store(packet);
    };

    EXPECT_EQ(Read(), 1);
    sim.Responder = store;

    EXPECT_EQ(Actual->GetNumOfLoop(), 2);
    EXPECT_EQ(Mapping->GetNumOfLoop(), 2) << "the panel block also goes to the mapping panel";
    for (const int a : {1, 2, 3}) {
        TPropDevice* device = ActualDevice(1, a);
        ASSERT_NE(device, nullptr) << "address " << a;
        EXPECT_EQ(device->Model(), TDeviceModel::Sarna_DUAL_INPUT);
    }
    // Loop 1 list, addresses 1, 2, 3, loop 2 list, address 9: the two-address device took model
    // addresses 1 and 2, the counter started again for the next device and with each loop.
    EXPECT_EQ(counters, (std::vector<int>{0, 0, 1, 0, 1, 0}));
    ASSERT_NE(ActualDevice(2, 9), nullptr);
    EXPECT_EQ(ActualDevice(2, 9)->Message_Line_1(), QStringLiteral("Lobby"));

    // IP receiver and user key reads carry loop 0 and device 0; replies go by order of arrival.
    for (int account = 1; account <= 8; ++account)
        EXPECT_EQ(Actual->GetPropADXIPAccounts(account)->TCP_IP_Port(), 20000 + account) << "account " << account;
    EXPECT_EQ(Actual->GetUserKey(0)->User_Key_Function(), TUserKeyFunction::ufDisable);
    EXPECT_EQ(Actual->GetUserKey(1)->User_Key_Function(), TUserKeyFunction::ufActivate);
    for (const auto& [command, dest, loop, device] : TraceRows()) {
        if (command == kRead && (dest == 4 || dest == 5)) {
            EXPECT_EQ(std::tuple(loop, device), std::tuple(0, 0));
        }
    }

    const IXMLInternalPoints points = LoadInternalPoints(TADXFiles::Instance().InternalPointsFile());
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < points.Count(); ++i)
        pairs.emplace_back(points.Items(i).Get_CU_ID(), points.Items(i).Get_PANEL_ID());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1001, 1}, {1002, 2}, {1003, 3}, {5001, 11}, {5002, 12}}));
    int pointReads = 0;
    for (const auto& [command, dest, loop, device] : TraceRows())
        pointReads += command == kRead && dest == 2 && loop == 0;
    EXPECT_EQ(pointReads, 5);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
}

// ---- The end of a read ----

TEST_F(ReadFixture, ReadThatOpenedItsSessionEndsThroughTheReadEndedMessage)
{
    Written(18);
    Window.btnConnectClick(); // disconnect
    Pump();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    Window.Posted.clear();

    std::vector<int> atCompletion;
    Session->Configuration_Upload([this, &atCompletion] { atCompletion = Commands(); });
    Pump();
    ASSERT_FALSE(atCompletion.empty()) << "the completion fired";
    EXPECT_EQ(atCompletion.back(), 0x85) << "the session was closed first";
    EXPECT_NE(std::find(Window.Posted.begin(), Window.Posted.end(), int(TSessionMessage::ReadSessionEnded)),
              Window.Posted.end());
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(Shown(QStringLiteral("Configuration Upload Complete")));
}

TEST_F(ReadFixture, ReadCutOffByRetryFailureNeverFiresItsCompletion)
{
    Written(18, TNumLoop::nl1);
    Sim().Faults = {TFault::None, TFault::NoReply, TFault::NoReply, TFault::NoReply};
    int done = 0;
    Session->Configuration_Upload([&done] { done++; });
    RunFor(60000);
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    // A later end of a read, or of its session, finds no completion to fire.
    Session->OnCUDisconnectFromPanelReady();
    EXPECT_EQ(done, 0);
}

TEST_F(ReadFixture, ReadCutOffLeavesTheActualAndMappingPanelsAndTheirFileAsTheyWere)
{
    Expected->PropBanner()->SetLine_1(QStringLiteral("From panel"));
    Written(18, TNumLoop::nl1);
    // What the last read left: saved in the actual panel's file.
    const QString banner = QStringLiteral("Read before");
    for (TADXPanel* panel : {Actual.get(), Mapping.get()}) {
        panel->PropBanner()->SetLine_1(banner);
        // The panels of this fixture share one file: the second save writes over the first
        // knowingly.
        panel->WriteOverChangesOnDisk();
        ASSERT_TRUE(panel->SavePanel());
    }
    const QString file = Actual->XMLADXPanel().OwnerDocument().FileName();
    const QByteArray before = FileBytes(file);
    // The panel block comes back; the dialer block never does.
    Sim().Faults = {TFault::None, TFault::NoReply, TFault::NoReply, TFault::NoReply};
    int done = 0;
    Session->Configuration_Upload([&done] { done++; });
    RunFor(60000);
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    ASSERT_EQ(done, 0);

    EXPECT_EQ(Actual->PropBanner()->Line_1(), banner);
    EXPECT_EQ(Mapping->PropBanner()->Line_1(), banner);
    EXPECT_TRUE(Actual->XMLADXPanel().OwnerDocument().MatchesFile());
    EXPECT_EQ(FileBytes(file), before);
}

// The actual panel's device elements as text.
std::string DevicesText(TADXPanel& panel)
{
    std::ostringstream text;
    panel.XMLADXPanel().Node().child("Devices").print(text, "", pugi::format_raw);
    return text.str();
}

QStringList Addresses(TADXPanel& panel, int loop)
{
    QStringList listed;
    TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
    for (int i = 0; i < store->GetNumDevices(loop); ++i)
        listed << QString::number(store->GetDevice(loop, i)->Device_Address());
    return listed;
}

// A read lists the devices the panel holds and no others; the elements of the devices the last
// read left are written over for them, and the actual panel ends as a read into an emptied panel
// leaves it.
TEST_F(ReadFixture, ASecondReadListsWhatThePanelHoldsAsAReadIntoAnEmptiedPanel)
{
    AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_PHOTO);
    AddDevice(*Expected, 1, 2, TDeviceModel::Sarna_PHOTO);
    TPropDevice* lobby = AddDevice(*Expected, 1, 3, TDeviceModel::Sarna_INPUT);
    AddDevice(*Expected, 1, 4, TDeviceModel::Sarna_INPUT);
    Written(18, TNumLoop::nl1);
    ASSERT_EQ(Read(), 1);
    ASSERT_EQ(Addresses(*Actual, 1), QStringList({"1", "2", "3", "4"}));
    TADXDeviceStorage::Of(Expected.get())->DeleteDevice(1, 2, true);
    lobby->SetMessage_Line_1(QStringLiteral("Lobby"));
    Written(18, TNumLoop::nl1);

    ASSERT_EQ(Read(), 1);
    EXPECT_EQ(Addresses(*Actual, 1), QStringList({"1", "3", "4"}));
    EXPECT_EQ(ActualDevice(1, 3)->Message_Line_1(), QStringLiteral("Lobby"));
    const std::string again = DevicesText(*Actual);
    EXPECT_EQ(Actual->XMLADXPanel().OwnerDocument().DocumentElement().next_sibling(), pugi::xml_node());

    TADXDeviceStorage::Of(Actual.get())->DeleteAllDevices();
    ASSERT_EQ(Read(), 1);
    EXPECT_EQ(DevicesText(*Actual), again);
}

// A read cut off among the device records, after an earlier read: the actual panel lists the
// devices the earlier read left, from its file as it was, with nothing kept aside.
TEST_F(ReadFixture, ReadCutOffAmongTheDevicesLeavesTheDevicesOfTheReadBefore)
{
    for (int address = 1; address <= 3; ++address)
        AddDevice(*Expected, 1, address, TDeviceModel::Sarna_PHOTO);
    Written(18, TNumLoop::nl1);
    ASSERT_EQ(Read(), 1);
    ASSERT_TRUE(Actual->SavePanel());
    const QString file = Actual->XMLADXPanel().OwnerDocument().FileName();
    const QByteArray before = FileBytes(file);
    // The first device record comes back; the second never does.
    TPanelSimulator& sim = Sim();
    const auto store = sim.Responder;
    bool cut = false;
    sim.Responder = [&](const QByteArray& packet) {
        if (!cut && quint8(packet[3]) == kRead && packet[4] == 2 && packet[5] == 1) {
            cut = true;
            sim.Faults = {TFault::NoReply, TFault::NoReply, TFault::NoReply};
        }
        return store(packet);
    };
    int done = 0;
    Session->Configuration_Upload([&done] { done++; });
    RunFor(60000);
    sim.Responder = store;
    ASSERT_TRUE(cut);
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    ASSERT_EQ(done, 0);

    EXPECT_EQ(Addresses(*Actual, 1), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(Actual->XMLADXPanel().OwnerDocument().MatchesFile());
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(Actual->XMLADXPanel().OwnerDocument().DocumentElement().next_sibling(), pugi::xml_node());
}

// ---- Mapping in progress ----

struct MappingCase {
    const char* name;
    TChannel channel;
    const char* text;
};
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class ReadWhileMapping : public ReadFixture, public ::testing::WithParamInterface<MappingCase> {
protected:
    void SetUp() override
    {
        ReadFixture::SetUp();
        // The status holder's lookup tables live in a program folder of the test's own.
        ASSERT_TRUE(fProgramDir.isValid());
        fSavedProgramFolder = ProgramFolder();
        SetProgramFolder(fProgramDir.path() + QLatin1Char('/'));
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
    }
    void TearDown() override
    {
        TPanelStatus::Release();
        SetProgramFolder(fSavedProgramFolder);
        ReadFixture::TearDown();
    }
    QTemporaryDir fProgramDir;
    QString fSavedProgramFolder;
};

TEST_P(ReadWhileMapping, ShowsTheChannelsTextAndReadsNoActualDevice)
{
    AddDevice(*Expected, 1, 3, TDeviceModel::Sarna_PHOTO);
    Written(18, TNumLoop::nl1);
    Panel.MarkPresent(1, 2);
    TPanelStatus::Create(Actual->PropPanel());
    QByteArray mapping = Block;
    mapping[32 + 3] = char(0x01); // mapping under way (long status record of version 18)
    TPanelStatus::Instance().FromStream(mapping);
    ASSERT_TRUE(TPanelStatus::Instance().MappingInProgress());
    SetCurrentChannel(GetParam().channel);

    EXPECT_EQ(Read(), 1);
    for (const auto& row : TraceRows())
        EXPECT_NE(std::get<0>(row), kActual);
    EXPECT_TRUE(Shown(QString::fromUtf8(GetParam().text))) << Status.LineTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ReadWhileMapping,
    ::testing::Values(MappingCase{"NewStartsChannel", TChannel::ADX_Qor,
                                  "New Device Discovery In Progress. Actual data not retrieved."},
                      MappingCase{"SarnChannel", TChannel::ADX_Sarn,
                                  "New Device Discovery In Progress. Actual data not retrieved."},
                      MappingCase{"OtherChannel", TChannel::ADX_KVR, "Mapping In Progress. Mapping Data not retrieved."}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- Replies that cannot be taken in ----

struct BadReplyCase {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> damage;
};
void PrintTo(const BadReplyCase& c, std::ostream* os) { *os << c.name; }

class BadDeviceReply : public ReadFixture, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(BadDeviceReply, IsReportedAndSkippedAndTheReadGoesOn)
{
    AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_PHOTO);
    AddDevice(*Expected, 1, 2, TDeviceModel::Sarna_PHOTO);
    Written(18, TNumLoop::nl1);
    const TStoreAndReturnPanel::TKey first{2, 1, 0};
    Panel.Blocks[first] = GetParam().damage(Panel.Blocks.at(first));

    EXPECT_EQ(Read(), 1);
    EXPECT_EQ(ActualDevice(1, 1), nullptr);
    EXPECT_NE(ActualDevice(1, 2), nullptr) << "the next device is read";
    EXPECT_TRUE(Shown(QStringLiteral("Exception during device configuration tranform.")));
}

// The record with the address put in its place.
QByteArray WithAddress(QByteArray record, int address)
{
    record[TConfiguredDevice::oDeviceAddr] = char(address >> 8);
    record[TConfiguredDevice::oDeviceAddr + 1] = char(address);
    return record;
}

// A second record for an address already read in the loop takes the address: its device
// replaces the first, which leaves no element behind.
TEST_F(ReadFixture, ALaterRecordAtAnAddressReadReplacesTheFirstDevice)
{
    AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_PHOTO)->SetMessage_Line_1(QStringLiteral("First"));
    AddDevice(*Expected, 1, 2, TDeviceModel::Sarna_PHOTO)->SetMessage_Line_1(QStringLiteral("Second"));
    Written(18, TNumLoop::nl1);
    QByteArray& second = Panel.Blocks.at(TStoreAndReturnPanel::TKey{2, 1, 1});
    second = WithAddress(second, 1);

    EXPECT_EQ(Read(), 1);
    ASSERT_NE(ActualDevice(1, 1), nullptr);
    EXPECT_EQ(ActualDevice(1, 1)->Message_Line_1(), QLatin1String("Second"));
    EXPECT_EQ(ActualDevice(1, 2), nullptr);
    EXPECT_EQ(Actual->XMLADXPanel().Get_Devices().Get_Loops().Items(0).Get_Detectors().Count(), 1);
}

// The same over a loop of more devices than are taken in at once: a record late in the loop at
// the address of one taken in long before replaces it, and every other device is listed.
TEST_F(ReadFixture, ALaterRecordReplacesADeviceTakenInBeforeIt)
{
    for (int address = 1; address <= 150; ++address)
        AddDevice(*Expected, 1, address, TDeviceModel::Sarna_PHOTO)->SetMessage_Line_1(QStringLiteral("Device %1").arg(address));
    Written(18, TNumLoop::nl1);
    QByteArray& record = Panel.Blocks.at(TStoreAndReturnPanel::TKey{2, 1, 139});   // the 140th
    record = WithAddress(record, 5);

    EXPECT_EQ(Read(), 1);
    ASSERT_NE(ActualDevice(1, 5), nullptr);
    EXPECT_EQ(ActualDevice(1, 5)->Message_Line_1(), QLatin1String("Device 140"));
    EXPECT_EQ(ActualDevice(1, 140), nullptr);
    ASSERT_NE(ActualDevice(1, 150), nullptr);
    EXPECT_EQ(ActualDevice(1, 150)->Message_Line_1(), QLatin1String("Device 150"));
    EXPECT_EQ(Actual->XMLADXPanel().Get_Devices().Get_Loops().Items(0).Get_Detectors().Count(), 149);
}

// A fixed block or a device record that comes incomplete, or a dialer block with codes that
// have no value, ends the read: the reason is shown, no later block is asked for and the completion never fires.
struct BadBlockCase {
    const char* name;
    TStoreAndReturnPanel::TKey block;
    std::function<QByteArray(const QByteArray& good)> damage;
    const char* reason;
};
void PrintTo(const BadBlockCase& c, std::ostream* os) { *os << c.name; }

class BadBlockReply : public ReadFixture, public ::testing::WithParamInterface<BadBlockCase> {};

TEST_P(BadBlockReply, EndsTheReadWithTheReasonAndNoCompletion)
{
    Panel.Ranges[1] = {4, 5};
    AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_PHOTO);
    Written(18, TNumLoop::nl1);
    const BadBlockCase& c = GetParam();
    ASSERT_TRUE(Panel.Blocks.count(c.block)) << "written";
    Panel.Blocks[c.block] = c.damage(Panel.Blocks.at(c.block));

    EXPECT_EQ(Read(), 0);
    const QString shown = Status.LineTexts().join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("Read from panel failed! ") + QLatin1String(c.reason))) << shown.toStdString();
    EXPECT_FALSE(Shown(QStringLiteral("Configuration Upload Complete")));
    ASSERT_FALSE(Panel.Trace.empty());
    EXPECT_EQ(Panel.Trace.back().command, kRead);
    EXPECT_EQ(Panel.Trace.back().dest, std::get<0>(c.block)) << "nothing asked after the damaged block";
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadBlockReply,
    ::testing::Values(
        BadBlockCase{"ShortPanelBlock", {0, 0, 0}, [](const QByteArray& good) { return good.left(60); },
                     "The panel's panel configuration block is incomplete: 60 of its 120 bytes came."},
        BadBlockCase{"EmptyDialerBlock", {1, 0, 0}, [](const QByteArray&) { return QByteArray(); },
                     "The panel's DACT block is incomplete: 0 of its 135 bytes came."},
        BadBlockCase{"RandomDialerBlock", {1, 0, 0}, [](const QByteArray&) { return RandomBytes(135); },
                     "The panel's DACT block gives Dialer Mode the code"},
        BadBlockCase{"ShortOutputNotifier", {3, 0, 0}, [](const QByteArray& good) { return good.left(107); },
                     "The panel's OP notifier block is incomplete: 107 of its 108 bytes came."},
        BadBlockCase{"ShortIPReceiver", {4, 1, 0}, [](const QByteArray& good) { return good.left(10); },
                     "The panel's OH receiver block is incomplete: 10 of its 92 bytes came."},
        BadBlockCase{"ShortUserKey", {5, 0, 0}, [](const QByteArray& good) { return good.left(91); },
                     "The panel's user key block is incomplete: 91 of its 92 bytes came."},
        BadBlockCase{"ShortDeviceRecord", {2, 1, 0}, [](const QByteArray& good) { return good.left(100); },
                     "The panel's record of the device at loop 1, address 1 is incomplete: 100 of its 247 bytes came."},
        BadBlockCase{"ShortInternalPointRecord", {2, 0, 4}, [](const QByteArray& good) { return good.left(30); },
                     "The panel's record of the device at loop 0, address 4 is incomplete: 30 of its 247 bytes came."},
        BadBlockCase{"OneByteDeviceRecord", {2, 1, 0}, [](const QByteArray&) { return QByteArray(1, '\x01'); },
                     "The panel's record of the device at loop 1, address 1 is incomplete: 1 of its 247 bytes came."}),
    [](const auto& info) { return CaseName(info.param.name); });

QByteArray WithModel(QByteArray record, int model)
{
    record[TConfiguredDevice::oModelType] = 0;
    record[TConfiguredDevice::oModelType + 1] = char(model);
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadDeviceReply,
    ::testing::Values(BadReplyCase{"UnknownModel", [](const QByteArray& good) { return WithModel(good, 0xFE); }},
                      BadReplyCase{"AddressZero", [](const QByteArray& good) { return WithAddress(good, 0); }}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- User keys of a version 13 panel ----

class Version13Keys : public ReadFixture {
protected:
    TPropUserKey* Key(int k) const { return Actual->GetUserKey(k); }
};

TEST_F(Version13Keys, PointsOfTheRecordsMakeTheKeysGroupsAndFunctions)
{
    Connect();
    SetVersion(13);
    TPropDevice* input = AddDevice(*Actual, 1, 1, TDeviceModel::Sarna_PHOTO);
    TPropDevice* other = AddDevice(*Actual, 1, 2, TDeviceModel::Sarna_PHOTO);
    TPropADXNACZone* nac = Actual->GetPropADXNACZone(1);
    input->SetUser_Key_Function(0x2F); // high half 2: activate
    other->SetUser_Key_Function(0x03); // low half 3: disable
    nac->SetUser_Key_Function(0x30);
    Key(0)->SetCorrelation_Groups(QStringLiteral("5"));
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    record.UserKey1ObjectList = {input, nac};
    record.UserKey2ObjectList = {other};

    Session->DeriveUserKeysFromRecords();
    record.UserKey1ObjectList.clear();
    record.UserKey2ObjectList.clear();

    const auto has = [](const QString& mask, int group) { return TBitArrayHelper(mask, 199).GetBit(group - 1); };
    EXPECT_EQ(Key(0)->User_Key_Function(), TUserKeyFunction::ufActivate) << "the first point decides";
    EXPECT_EQ(Key(1)->User_Key_Function(), TUserKeyFunction::ufDisable);
    EXPECT_EQ(Key(0)->Correlation_Groups(), QStringLiteral("0"));
    EXPECT_TRUE(has(Key(0)->Correlation_Devices(), 33));
    EXPECT_TRUE(has(Key(0)->Correlation_Devices(), 34));
    EXPECT_TRUE(has(input->Correlation_IN1(), 33));
    EXPECT_TRUE(has(nac->Correlation_OUT(), 34));
    EXPECT_TRUE(has(other->Correlation_IN1(), 35));
    EXPECT_TRUE(has(Key(1)->Correlation_Devices(), 35));
    EXPECT_EQ(Actual->PropPanel()->User_Key_1_Enabled(), TNoYes::Yes);
    EXPECT_EQ(Actual->PropPanel()->User_Key_2_Enabled(), TNoYes::Yes);
}

TEST_F(Version13Keys, AreDerivedBeforeTheCompletionFiresWhetherOrNotTheReadOpenedItsSession)
{
    for (const bool openSession : {false, true}) {
        Written(18, TNumLoop::nl1);
        if (openSession) {
            Window.btnConnectClick();
            Pump();
            ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
        }
        // A connect sets the version the panel reports: the panel objects turn 13 again when
        // the read's first request arrives.
        bool turned = false;
        TPanelSimulator& sim = Sim();
        const auto store = sim.Responder;
        sim.Responder = [&](const QByteArray& packet) {
            if (!turned && quint8(packet[3]) == kRead) {
                SetVersion(13);
                turned = true;
            }
            return store(packet);
        };
        Key(0)->SetCorrelation_Groups(QStringLiteral("5"));
        QString atCompletion;
        Session->Configuration_Upload([this, &atCompletion] { atCompletion = Key(0)->Correlation_Groups(); });
        Pump();
        sim.Responder = store;
        EXPECT_TRUE(turned);
        EXPECT_EQ(atCompletion, QStringLiteral("0")) << (openSession ? "read opened its session" : "session open");
    }
}

} // namespace
} // namespace zel::test
