// The configuration write: its checks against the panel's database version and its request
// sequence against a panel that stores what it is written.
#include "CaseName.h"
#include "tests/comm/StoreAndReturnFixture.h"
#include "core/PropADXNACZone.h"
#include "core/PropUserKey.h"
#include "devices/PropDetector.h"

#include <algorithm>

namespace zel::test {
namespace {

// A mask text with the given correlation groups (numbered from 1) set.
// (group n is bit n - 1 of the number the text writes in hexadecimal).
QString GroupMask(std::initializer_list<int> groups)
{
    // Digit 0 is the least significant and holds groups 1 to 4. Fifty digits make room for groups
    // 1 to 200, so a group must lie in that range to index the vector. Group 35 gives digit 34 / 4
    // = 8 and bit 34 % 4 = 2, so that digit becomes 4.
    std::vector<int> digits(50, 0);
    for (const int g : groups)
        digits[size_t((g - 1) / 4)] |= 1 << ((g - 1) % 4);
    QString text;
    // The number is written most significant digit first, so the digits are taken from the back.
    // Leading zeros are kept and the text has 50 characters whatever the groups: group 35 alone
    // gives 41 zeros, a 4 and 8 zeros.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += QString::number(*it, 16).toUpper();
    return text;
}

// Runs writes of the Expected panel against the storing panel and reduces the trace to the triples
// that the tests compare.
class WriteFixture : public StoreAndReturnFixture {
protected:
    // The device goes into Expected, the project side of the write. The panel side is set up
    // separately through Panel.MarkConfigured, so a test can make the two differ.
    TPropDevice* AddDetector(int loop, int address) { return AddDevice(*Expected, loop, address, TDeviceModel::Sarna_ION); }

    // The 0x83 requests of the trace as (destination, loop, device number), and the 0x9C
    // requests as (-1, loop, 0).
    std::vector<std::tuple<int, int, int>> Writes() const
    {
        // Both kinds of request go into one list in trace order, so a test can check that a loop's
        // list is asked for before its devices are written. Other commands are left out and do not
        // disturb the comparison.
        std::vector<std::tuple<int, int, int>> writes;
        for (const auto& r : Panel.Trace) {
            if (r.command == 0x83)
                writes.emplace_back(r.dest, r.loop, r.device);
            else if (r.command == 0x9C)
                writes.emplace_back(-1, r.loop, 0);
        }
        return writes;
    }

    // Counts completions instead of flagging them, so a completion that fires twice is noticed
    // too.
    int Done = 0;
};

TEST_F(WriteFixture, WritesTheLoopsDevicesThenDeletesWhatTheProjectNoLongerHas)
{
    // The session is opened before the write. The write then has to leave it open, which the last
    // expectation checks.
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    SetVersion(16);
    Expected->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
    // Addresses count from 1 and the panel's device numbers from 0, so address 5 is written as
    // device 4. Numbers 3 and 8, marked on the panel below, have no counterpart in the project and
    // must be deleted.
    AddDetector(1, 5);
    Panel.MarkConfigured(1, 3);
    Panel.MarkConfigured(1, 8);
    // This range is what leads to the two writes {2, 0, 4} and {2, 0, 5} ahead of the loops.
    Panel.Ranges[1] = {4, 5};

    Session->Configuration_Download([this] { Done++; });
    Pump();

    const std::vector<std::tuple<int, int, int>> expected = {
        {0, 0, 0},                         // panel block
        {2, 0, 4}, {2, 0, 5},              // the internal points of category 1
        {-1, 1, 0}, {2, 1, 4},             // loop 1: its list, the device at address 5
        {2, 1, 3}, {2, 1, 8},              // then the deletions
        {-1, 2, 0},                        // loop 2, empty on both sides
        {3, 0, 0},                         // goes straight on to the output notifier
    };
    const auto writes = Writes();
    // Must stop the test when the trace is too short, because the next line would otherwise form
    // an iterator past the end. Only the start of the sequence is compared here; the order after
    // the loops has its own test.
    ASSERT_GE(writes.size(), expected.size());
    EXPECT_EQ(std::vector(writes.begin(), writes.begin() + std::ptrdiff_t(expected.size())), expected);
    // The panel's own state confirms the trace: 3 and 8 are gone and only the project's device
    // remains.
    EXPECT_EQ(Panel.ConfiguredIndexes(1), std::vector<int>{4});
    EXPECT_EQ(Done, 1);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
}

TEST_F(WriteFixture, RequestOrderAfterTheLoopsFollowsTheVersion)
{
    // For each version, how many writes go to destination 4 and how many to destination 5.
    struct Case { int version; int ipBlocks; int userKeys; };
    for (const Case c : {Case{13, 1, 0}, Case{14, 1, 2}, Case{15, 8, 2}, Case{18, 8, 2}}) {
        // All four passes share one panel, so the requests of the previous pass have to go before
        // the next is counted.
        Panel.Trace.clear();
        if (Session->SMConnectionStatus() != TConnectionStatusType::ctConnected)
            Connect();
        SetVersion(c.version);
        Expected->PropPanel()->SetNumber_of_Loops(TNumLoop::nl1);
        Session->Configuration_Download([this] { Done++; });
        Pump();
        std::vector<std::tuple<int, int, int>> tail;
        // Drops the panel block (0), the points, devices and deletions (2) and the list requests
        // (-1). What remains is the part after the loops, whose order is under test.
        for (const auto& w : Writes())
            if (std::get<0>(w) != 2 && std::get<0>(w) != -1 && std::get<0>(w) != 0)
                tail.push_back(w);
        // For version 15 this builds 3, then 4 with the numbers 1 to 8 in the loop place, then 1,
        // then 5 twice. The two writes to 5 have equal triples, so only their count and position
        // are checked.
        std::vector<std::tuple<int, int, int>> expected = {{3, 0, 0}};
        for (int a = 1; a <= c.ipBlocks; ++a)
            expected.emplace_back(4, a, 0);
        expected.emplace_back(1, 0, 0);
        for (int k = 0; k < c.userKeys; ++k)
            expected.emplace_back(5, 0, 0);
        EXPECT_EQ(tail, expected) << "version " << c.version;
        // Each comparison adds 0 or 1, giving the number of 0x9F requests: ten at version 13 and
        // one more from 14 on.
        int ranges = 0;
        for (const auto& r : Panel.Trace)
            ranges += r.command == 0x9F;
        EXPECT_EQ(ranges, c.version > 13 ? 11 : 10) << "version " << c.version;
    }
}

// There is no Connect here, so the write has to open the session itself.
TEST_F(WriteFixture, WriteThatOpenedItsSessionClosesItBeforeItsCompletion)
{
    std::vector<int> atCompletion;
    // The commands are copied inside the completion, which freezes what had been sent at that
    // moment. A last command of 0x85 there proves that the close came first; looking after Pump
    // could not show the order.
    Session->Configuration_Download([this, &atCompletion] { atCompletion = Commands(); });
    Pump();
    // Shows that the completion ran at all, and guards the call of back() on the next line.
    ASSERT_FALSE(atCompletion.empty());
    EXPECT_EQ(atCompletion.back(), 0x85);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
}

TEST_F(WriteFixture, FailedValidationSendsNothingAndItsCompletionNeverFires)
{
    Connect();
    SetVersion(17);
    // One setting that version 17 does not accept is enough to stop the write, hence the error
    // count of 1 below.
    Expected->PropPanel()->SetStandAlone(TNoYes::Yes);
    Session->Configuration_Download([this] { Done++; });
    Pump();
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Status.ErrorCountText(), QStringLiteral("1"));
    EXPECT_EQ(Status.Caption(), QStringLiteral("Configuration Errors"));
    EXPECT_TRUE(Status.LineTexts().contains(QStringLiteral(" Standalone Mode operation is not available.")));
    // The connect button toggled the session; a later connect and disconnect fire nothing.
    if (Session->SMConnectionStatus() != TConnectionStatusType::ctConnected)
        Connect();
    // Calls the end of a write directly. Had the refused write left its completion stored, this
    // call would raise Done.
    Session->OnCDDisconnectFromPanelReady();
    EXPECT_EQ(Done, 0);
}

// A block that cannot be built ends the write as a failure: no success reported, no completion.
struct WriterFailureCase {
    const char* name;
    // Chooses between a session opened before the write and one that the write opens. Both must
    // end disconnected.
    bool connectedFirst;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const WriterFailureCase& c, std::ostream* os) { *os << c.name; }

class BlockWriterFailure : public WriteFixture, public ::testing::WithParamInterface<WriterFailureCase> {};

TEST_P(BlockWriterFailure, EndsTheWriteWithTheReasonClosesTheSessionAndNeverFiresTheCompletion)
{
    // The shared record as a fresh run has it: no version set by an earlier record.
    TConfiguredDevice::Instance().SetPanelDatabaseVersion(0);
    if (GetParam().connectedFirst) {
        Connect();
        ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    }
    Expected->PropPanel()->SetNumber_of_Loops(TNumLoop::nl1);
    TPropDevice* device = AddDetector(1, 5);
    ASSERT_NE(device, nullptr);
    device->SetSerial_Number(QStringLiteral("AB12CD"));
    // Makes sure the setter kept the text as given, so the write really meets this serial number
    // and not an altered one.
    ASSERT_EQ(device->Serial_Number(), QStringLiteral("AB12CD"));

    Session->Configuration_Download([this] { Done++; });
    Pump();

    const QStringList lines = Status.LineTexts();
    // The prefix with its closing space is 23 characters long, so a longer line must carry a
    // reason after it.
    const auto failed = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Write to panel failed! ")) && line.size() > 23;
    });
    EXPECT_NE(failed, lines.end()) << lines.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Session->SessionError());
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    // The close is sent even in the case where the session was already open before the write. A
    // successful write leaves such a session open.
    EXPECT_EQ(Commands().back(), 0x85);
    // Nothing after the failed device went to the panel.
    EXPECT_TRUE(Panel.ConfiguredIndexes(1).empty());
    // Destination 3 is the first one written after the loops, so its absence shows that the write
    // stopped inside them.
    for (const auto& w : Writes())
        EXPECT_NE(std::get<0>(w), 3) << "the write went on past the loops";
    // A later session and its end fire nothing either.
    Connect();
    Session->DisconnectFromPanel([this] { Session->OnCDDisconnectFromPanelReady(); });
    Pump();
    EXPECT_EQ(Done, 0);
}

INSTANTIATE_TEST_SUITE_P(Sessions, BlockWriterFailure,
                         ::testing::Values(WriterFailureCase{"InAnOpenSession", true},
                                           WriterFailureCase{"InASessionOfItsOwn", false}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A write or read waiting for a connect that is declined or refused ends there: its stored
// completion never fires at a later disconnect.
class AbandonedConnectTest;
// The fixture takes this struct as its parameter while the struct's function takes the fixture,
// which is why the class is declared ahead of it. The flag selects whether a read or a write is
// started.
struct AbandonedConnectCase {
    const char* name;
    std::function<void(AbandonedConnectTest&)> arrange;
    bool read;
};
void PrintTo(const AbandonedConnectCase& c, std::ostream* os) { *os << c.name; }

// The arranging methods are public because the case table takes their addresses from outside the
// class.
class AbandonedConnectTest : public WriteFixture, public ::testing::WithParamInterface<AbandonedConnectCase> {
public:
    void Decline() { Dialogs.Answer = false; }
    void WrongPassword() { LogOnReply = sim::Bytes({0xFF, 0x03}); }
    // Differs from the block accepted later in the test only in its last version number, 19
    // instead of 16, so that number alone causes the refusal.
    void Database19() { Block = StatusBlock('d', {4, 2, 10}, {0, 0, 0, 19}, 3); }
    void OtherModel() { Block = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 16}, 3); }
};

TEST_P(AbandonedConnectTest, StoredCompletionIsClearedAndNeverFiresLater)
{
    const AbandonedConnectCase& c = GetParam();
    // Has to come before the operation starts, since the answers must be in place when the connect
    // asks for them.
    c.arrange(*this);
    int fired = 0;
    if (c.read) {
        // How the read starts: its completion stored, then the connection check.
        Session->OnConfiguration_UploadReady = [&fired] { fired++; };
        Session->CheckConnection([] { ADD_FAILURE() << "the read must not start"; });
    } else {
        Session->Configuration_Download([&fired] { fired++; });
    }
    Pump();
    // Both handlers are checked in every case, whichever was set: an empty one converts to false.
    EXPECT_FALSE(Session->OnConfiguration_DownloadReady);
    EXPECT_FALSE(Session->OnConfiguration_UploadReady);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(Writes().empty());

    // A later, unrelated session and the ends of a write and a read fire nothing.
    Dialogs.Answer = true;
    LogOnReply = sim::Bytes({0x00, 0x01});
    Block = StatusBlock('d', {4, 2, 10}, {0, 0, 0, 16}, 3);
    // Scripts the existing simulators again once the good replies are set, so the next connect
    // meets those instead of the refusing ones.
    for (auto& [type, sim] : Sims)
        Script(sim->Script);
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    // Both ends are run, that of a read here and that of a write in the disconnect below. A
    // completion left in either handler would raise the counter.
    Session->OnCUDisconnectFromPanelReady();
    Session->DisconnectFromPanel([this] { Session->OnCDDisconnectFromPanelReady(); });
    Pump();
    EXPECT_EQ(fired, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AbandonedConnectTest,
    ::testing::Values(AbandonedConnectCase{"WriteDeclined", &AbandonedConnectTest::Decline, false},
                      AbandonedConnectCase{"WriteWrongPassword", &AbandonedConnectTest::WrongPassword, false},
                      AbandonedConnectCase{"WriteDatabaseRefused", &AbandonedConnectTest::Database19, false},
                      AbandonedConnectCase{"WritePanelTypeMismatch", &AbandonedConnectTest::OtherModel, false},
                      AbandonedConnectCase{"ReadWrongPassword", &AbandonedConnectTest::WrongPassword, true},
                      AbandonedConnectCase{"ReadDatabaseRefused", &AbandonedConnectTest::Database19, true}),
    [](const auto& info) { return CaseName(info.param.name); });

class ValidationTest;
// One configuration at one database version with the complete list of messages expected, in order.
// An empty list means that validation passes.
struct CheckCase {
    const char* name;
    int version;
    std::function<void(ValidationTest&, TADXPanel&)> setUp;
    QStringList messages;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The texts are compared character by character, spacing included, so they must stay identical to
// what validation reports.
const QString LatchingNAC = QStringLiteral(
    "Your CU panel configuration is using (Latching) NAC Types that are not compatible with the firmware on your "
    "physical panel.Either update your panel firmware or remove the latching NAC types and try again.");
const QString Over32 = QStringLiteral("Panel firmware does not support more than 32 correlation groups.Use only the "
                                      "first 32 correlation groups and try again.");
const QString FollowCO = QStringLiteral(" Follow CO is not available.");

class ValidationTest : public WriteFixture, public ::testing::WithParamInterface<CheckCase> {
public:
    // AddDetector is protected; this public way in lets the free functions and lambdas of the case
    // table add devices.
    TPropDevice* Detector(int loop, int address) { return AddDetector(loop, address); }
};

TEST_P(ValidationTest, ListsEachFailedCheckWithItsExactMessage)
{
    const CheckCase& c = GetParam();
    Connect();
    SetVersion(c.version);
    c.setUp(*this, *Expected);
    // Must follow setUp, so that the inputs the case has just added are there to be counted.
    Expected->CalcCorrelationInputCount();
    // Validation is called directly, without starting a write, so the returned list can be
    // compared whole.
    EXPECT_EQ(Session->ValidateConfiguration(), c.messages);
}

void FollowCODetectors(ValidationTest& t, TADXPanel&)
{
    // Two detectors carry the setting, yet one message is expected, which shows that the check
    // reports once per configuration. The cast gives null for another device type, and such a
    // device is skipped.
    for (int a : {3, 4})
        if (auto* d = qobject_cast<TPropDetector*>(t.Detector(1, a)))
            d->SetFollow_CO(TNoYes::Yes);
}

void GroupInput(ValidationTest& t, int group)
{
    t.Detector(1, 2)->SetCorrelation_IN1(GroupMask({group}));
}

void KeyInGroup36(TADXPanel& panel) { panel.GetUserKey(0)->SetCorrelation_Groups(GroupMask({36})); }

// The cases sit on both sides of each version limit: Follow CO fails at 17 and passes at 18, and a
// group above 32 fails at 13 and passes at 14. At 13 a user key in group 36 lets an input in group
// 35 pass, but not one in group 37.
INSTANTIATE_TEST_SUITE_P(
    Checks, ValidationTest,
    ::testing::Values(
        CheckCase{"clean configuration at 13", 13, [](ValidationTest&, TADXPanel&) {}, {}},
        CheckCase{"two latched NAC zones at 13", 13,
                  [](ValidationTest&, TADXPanel& p) {
                      // Two zones give two error lines but a single closing explanation, so the
                      // list has three entries.
                      for (int n : {1, 2})
                          p.GetPropADXNACZone(n)->SetNAC_Type(TADXNACType::ntContinuous_Non_Silenceable_Latched);
                  },
                  {QStringLiteral("Error: NAC type error"), QStringLiteral("Error: NAC type error"), LatchingNAC}},
        CheckCase{"Follow CO twice at 17 fails once", 17, [](ValidationTest& t, TADXPanel& p) { FollowCODetectors(t, p); },
                  {FollowCO}},
        CheckCase{"Follow CO at 18 passes", 18, [](ValidationTest& t, TADXPanel& p) { FollowCODetectors(t, p); }, {}},
        CheckCase{"group 35 input at 13 fails", 13, [](ValidationTest& t, TADXPanel&) { GroupInput(t, 35); }, {Over32}},
        CheckCase{"group 35 input with a key in group 36 passes", 13,
                  [](ValidationTest& t, TADXPanel& p) { GroupInput(t, 35); KeyInGroup36(p); }, {}},
        CheckCase{"group 37 input with a key in group 36 fails", 13,
                  [](ValidationTest& t, TADXPanel& p) { GroupInput(t, 37); KeyInGroup36(p); }, {Over32}},
        CheckCase{"group 37 input passes at 14", 14, [](ValidationTest& t, TADXPanel&) { GroupInput(t, 37); }, {}}),
    [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
