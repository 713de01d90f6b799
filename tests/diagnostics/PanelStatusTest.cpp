/*
 * Feeds made-up status blocks to the single panel status holder and checks its flags, its history
 * document and the rows it lists. FromStream decodes a block, updates the flags and puts a new
 * item at the front of the document when the record differs from the newest item. The history rows
 * are then worked out from the differences between neighbouring items. The panel's database
 * version selects the older or newer layout, so a block must be built for the version the panel
 * has at that moment.
 */
#include "diagnostics/PanelStatus.h"

#include "CaseName.h"
#include "DiagnosticsFixture.h"
#include "core/CommonRoutines.h"
#include "diagnostics/UploadDispatch.h"
#include "schemas/XmlError.h"

#include <map>

using namespace zel;
using zel::test::CaseName;

namespace {

// Block offsets of the record bytes.
constexpr int kRecord = 32;

// A status block whose stored record (after the panel's inverted bits are turned back) holds the
// given record bytes; every other byte zero.
QByteArray BlockWithRecord(int databaseVersion, const std::map<int, quint8>& record = {}, quint16 led = 0)
{
    QByteArray block(kStatusBlockSize, '\0');
    const bool newer = databaseVersion >= kLongStatusDatabaseVersion;
    // The panel reports the "Mapping Enabled" bits inverted.
    if (newer)
        block[kRecord + 4] = char(0xF0);
    else
        block[kRecord + 1] = char(0x60);
    // The values are combined by exclusive or, so a case states the record as it reads after
    // decoding. For version 17, byte 1 with 0x40 turns the resting 0x60 into 0x20, which reads as
    // 0x40 once the inverted bits are turned back.
    for (const auto& [index, value] : record)
        block[kRecord + index] = char(quint8(block[kRecord + index]) ^ value);
    // The lamp word lies outside the record, at an offset counted from the start of the block,
    // with its high byte first.
    const int ledOffset = newer ? 60 : 47;
    block[ledOffset] = char(led >> 8);
    block[ledOffset + 1] = char(led & 0xFF);
    return block;
}

class PanelStatus : public zel::test::DiagnosticsFixture {
protected:
    // The holder for a panel of that model and database version, bound to "P1.DLS", with a clock
    // that moves one minute at every reading.
    TPanelStatus& Status(TPanelType model, int databaseVersion)
    {
        TPanelStatus& status = TPanelStatus::Create(&Panel(model, databaseVersion));
        // No two readings are equal, so a test can tell a new LastUpdate from the one before. The
        // callback uses this fixture's fNow.
        status.SetClock([this] { return fNow = fNow.addSecs(60); });
        status.SetFileName(Path("P1.DLS"));
        return status;
    }
    // Loads the file again each time, so the checks see what was really saved and not the holder's
    // document in memory.
    IXMLLoopStatusType Stored() const { return LoadLoopStatus(Path("P1.DLS")); }

    QDateTime fNow{QDate(2024, 3, 1), QTime(8, 0)};
};

TEST_F(PanelStatus, InstanceBeforeCreateRaises)
{
    EXPECT_FALSE(TPanelStatus::Exists());
    try {
        TPanelStatus::Instance();
        FAIL() << "no exception";
    } catch (const EPanelStatusError& e) {
        EXPECT_STREQ(e.what(), "Call TPanelStatus.Create() to instantiate object");
    }
    TPanelStatus& first = TPanelStatus::Create(&Panel(TPanelType::QorA, 17));
    // A second Create with another panel does not make a second holder; it returns the first one.
    EXPECT_EQ(&TPanelStatus::Create(&Panel(TPanelType::QorC, 18)), &first);
    EXPECT_EQ(&TPanelStatus::Instance(), &first);
}

TEST_F(PanelStatus, SameBlockTwiceAddsOneItem)
{
    TPanelStatus& status = Status(TPanelType::KvrA, 17);
    ASSERT_EQ(Stored().Count(), 1);   // the empty document's baseline

    const QByteArray block = BlockWithRecord(17, {{2, 0x10}}, 0x8000);
    EXPECT_TRUE(status.FromStream(block));
    const QString firstUpdate = Stored().Get_LastUpdate();
    // The repeated block adds no item, yet LastUpdate still moves on, as the check below shows.
    EXPECT_FALSE(status.FromStream(block));

    const IXMLLoopStatusType stored = Stored();
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_NE(stored.Get_LastUpdate(), firstUpdate);
    EXPECT_EQ(stored.Items(0).Get_DateTime(), firstUpdate);
    // The stored bytes count from one, so record byte 2 is B3.
    EXPECT_EQ(stored.Items(0).Get_B(3), 0x10);
    // An item added for an older database carries only B1 to B8.
    EXPECT_EQ(stored.Items(0).AttributeCount(), 9);
    EXPECT_EQ(status.LedStatus(), 0x8000);
    // The block as received, in the program folder.
    EXPECT_EQ(Read("Uploaded/Status.bin"), block);
}

struct ChangeCase {
    const char* label;
    int databaseVersion;
    std::map<int, quint8> record;
    bool added;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }

// PanelStatus already brings the test base class, so only the parameter interface is added.
class PanelStatusChange : public PanelStatus, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PanelStatusChange, ComparesTheBytesOfTheLayout)
{
    const ChangeCase& c = GetParam();
    TPanelStatus& status = Status(TPanelType::QorC, c.databaseVersion);
    // A block of zeros matches the baseline item. Without this check, a difference reported next
    // could not be put down to the case's own byte.
    ASSERT_FALSE(status.FromStream(BlockWithRecord(c.databaseVersion)));   // equals the baseline
    EXPECT_EQ(status.FromStream(BlockWithRecord(c.databaseVersion, c.record)), c.added);
    EXPECT_EQ(Stored().Count(), c.added ? 2 : 1);
}

// Version 17 compares byte 7 but ignores 8 and 20, while version 18 compares both of those.
INSTANTIATE_TEST_SUITE_P(Cases, PanelStatusChange, ::testing::Values(
    ChangeCase{"newer layout byte 8 counts", 18, {{8, 0x01}}, true},
    ChangeCase{"newer layout byte 20 counts", 18, {{20, 0x80}}, true},
    ChangeCase{"older layout byte 7 counts", 17, {{7, 0x01}}, true},
    ChangeCase{"older layout ignores byte 8", 17, {{8, 0x01}}, false},
    ChangeCase{"older layout ignores byte 20", 17, {{20, 0xFF}}, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return CaseName(info.param.label); });

struct CapCase {
    const char* label;
    int items;
    int after;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.label << " (" << c.items << " items)"; }

class PanelStatusCap : public PanelStatus, public ::testing::WithParamInterface<CapCase> {};

TEST_P(PanelStatusCap, KeepsAtMost2001Items)
{
    const CapCase& c = GetParam();
    // A history whose items are numbered in B1 (oldest last).
    {
        TPanelStatus& seed = TPanelStatus::Create(&Panel(TPanelType::QorA, 17));
        seed.SetFileName(Path("P1.DLS"));
        // This is a handle to the holder's own document, so the items added through it are what
        // Save writes.
        IXMLLoopStatusType doc = seed.XMLLoopStatus();
        doc.Clear();
        for (int i = 0; i < c.items; ++i) {
            // Add puts the item at the end, so item 0 is the newest and the highest number the
            // oldest.
            auto item = doc.Add();
            item.Set_DateTime(QString::number(i));
            for (int b = 1; b <= 8; ++b)
                item.Set_B(b, b == 1 ? i % 100 : 0);
        }
        seed.Save();
        // The seeding holder has to go, so that the one created below reads the history from the
        // file.
        TPanelStatus::Release();
    }
    TPanelStatus& status = Status(TPanelType::QorA, 17);
    // Byte 7 is stored as B8, which is zero in all seeded items, so this block is a change in
    // every case.
    ASSERT_TRUE(status.FromStream(BlockWithRecord(17, {{7, 0x04}})));
    const IXMLLoopStatusType stored = Stored();
    ASSERT_EQ(stored.Count(), c.after);
    EXPECT_EQ(stored.Items(0).Get_B(8), 0x04);
    EXPECT_EQ(stored.Items(1).Get_DateTime(), QString("0"));
    // The last item is 1999 in all three cases. From 2000 items none is lost, from 2001 the item
    // 2000 is dropped, and from 2005 the items 2000 to 2004 are dropped.
    EXPECT_EQ(stored.Items(c.after - 1).Get_DateTime(), QString::number(c.after - 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelStatusCap, ::testing::Values(
    CapCase{"below the cap grows", 2000, 2001},
    CapCase{"at the cap drops the oldest", 2001, 2001},
    CapCase{"over the cap by hand shrinks to it", 2005, 2001}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return CaseName(info.param.label); });

TEST_F(PanelStatus, ShowHistoryListsEachChangedBitNewestFirst)
{
    // The brand has to be set, because some brands leave certain IDs out of the list.
    SetCurrentChannel(TChannel::ADX_KVR);
    TPanelStatus& status = Status(TPanelType::KvrA, 17);
    EXPECT_TRUE(status.ShowHistory().empty());   // the baseline alone

    // ID 2: "Lim Fault" of loop 1; then it clears and ID 23 ("Device reset in progress on Loop 1
    // or Loop 2", the loop controller) comes.
    ASSERT_TRUE(status.FromStream(BlockWithRecord(17, {{0, 0x40}})));
    // Taken now, because the next block puts another item in front and this one moves to index 1.
    const QString firstTime = Stored().Items(0).Get_DateTime();
    std::vector<TLoopStatusHistoryRow> rows = status.ShowHistory();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, 2);
    EXPECT_EQ(rows[0].Caption, QString("Fault"));
    EXPECT_EQ(rows[0].SubItems,
              QStringList({"Loop1", "Lim Fault", FloatTextToDateTimeText(firstTime), "Active"}));
    EXPECT_EQ(rows[0].ImageIndex, 4);

    ASSERT_TRUE(status.FromStream(BlockWithRecord(17, {{2, 0x02}})));
    rows = status.ShowHistory();
    // The second block differs from the first in two bits, which gives two rows, byte 0 before
    // byte 2. The row of the first block follows them with its own time.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ID, 2);
    EXPECT_EQ(rows[0].SubItems.value(3), QString("Restore"));
    EXPECT_EQ(rows[1].ID, 23);
    EXPECT_EQ(rows[1].SubItems.value(0), QString("Card"));
    EXPECT_EQ(rows[1].SubItems.value(3), QString("Active"));
    EXPECT_EQ(rows[2].ID, 2);
    EXPECT_EQ(rows[2].SubItems.value(2), FloatTextToDateTimeText(firstTime));
}

struct HiddenCase {
    const char* label;
    TChannel channel;
    int databaseVersion;
    std::map<int, quint8> record;
    int id;
    bool listed;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.label; }

class PanelStatusHidden : public PanelStatus, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(PanelStatusHidden, MappingEnabledBitsOfSomeBrands)
{
    const HiddenCase& c = GetParam();
    SetCurrentChannel(c.channel);
    TPanelStatus& status = Status(TPanelType::QorC, c.databaseVersion);
    // The change is stored in every case; a brand that hides the ID leaves it out only when the
    // history is listed.
    ASSERT_TRUE(status.FromStream(BlockWithRecord(c.databaseVersion, c.record)));
    const std::vector<TLoopStatusHistoryRow> rows = status.ShowHistory();
    ASSERT_EQ(rows.size(), c.listed ? 1u : 0u);
    if (c.listed) {
        EXPECT_EQ(rows[0].ID, c.id);
    }
}

// The ID is the byte times 8 plus the place of the bit counted from the top: byte 1 with 0x40 is 8
// + 2 = 10, and byte 4 with 0x10 is 32 + 4 = 36. The older layout keeps the mapping bits in byte 1
// (IDs 10 and 11), the newer one in byte 4 (IDs 33 to 36). That is why Sarn hides ID 10 for
// version 17 but lists it for version 18.
INSTANTIATE_TEST_SUITE_P(Cases, PanelStatusHidden, ::testing::Values(
    HiddenCase{"older Sarn leaves out ID 10", TChannel::ADX_Sarn, 17, {{1, 0x40}}, 10, false},
    HiddenCase{"older Qor leaves out ID 11", TChannel::ADX_Qor, 17, {{1, 0x20}}, 11, false},
    HiddenCase{"older KVR lists ID 10", TChannel::ADX_KVR, 17, {{1, 0x40}}, 10, true},
    HiddenCase{"newer Qor leaves out ID 36", TChannel::ADX_Qor, 18, {{4, 0x10}}, 36, false},
    HiddenCase{"newer Sarn lists ID 10", TChannel::ADX_Sarn, 18, {{1, 0x40}}, 10, true},
    HiddenCase{"newer Wyd lists ID 33", TChannel::ADX_Wyd, 18, {{4, 0x80}}, 33, true}),
    [](const ::testing::TestParamInfo<HiddenCase>& info) { return CaseName(info.param.label); });

TEST_F(PanelStatus, MissingLookupRowAndUndefinedStatus)
{
    // A lookup table without ID 5 and with ID 6 of a status type it does not know.
    Write("LoopStatus_Lookup.XML",
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><LoopStatus_Lookup>"
          "<LoopStatus_LookupItem ID=\"6\" StatusType=\"Odd\" Byte=\"0\" Bit=\"2\" Loop=\"-1\" Description=\"X\"/>"
          "</LoopStatus_Lookup>");
    TPanelStatus& status = Status(TPanelType::QorA, 17);
    ASSERT_TRUE(status.FromStream(BlockWithRecord(17, {{0, 0x0C}})));
    const std::vector<TLoopStatusHistoryRow> rows = status.ShowHistory();
    ASSERT_EQ(rows.size(), 2u);
    // Within a byte the rows go from the low bit up, so 0x04 (ID 6) comes before 0x08 (ID 5).
    EXPECT_EQ(rows[0].ID, 6);
    EXPECT_EQ(rows[0].SubItems.value(0), QString("Loop-1"));
    // The unknown status type counts as undefined, which has image -1, but the row is still
    // listed.
    EXPECT_EQ(rows[0].ImageIndex, -1);
    EXPECT_EQ(rows[1].ID, 5);
    // A changed bit without a lookup row is not dropped: it keeps its ID and gets a fixed caption,
    // with no further columns.
    EXPECT_FALSE(rows[1].Found);
    EXPECT_EQ(rows[1].Caption, QString("Lookup item not found"));
    EXPECT_TRUE(rows[1].SubItems.isEmpty());
}

TEST_F(PanelStatus, ClearXMLKeepsNewestAndBaseline)
{
    TPanelStatus& status = Status(TPanelType::QorA, 17);
    // Each value differs from the one before, so all four blocks add an item; with the baseline
    // that makes five.
    for (quint8 v = 1; v <= 4; ++v)
        ASSERT_TRUE(status.FromStream(BlockWithRecord(17, {{7, v}})));
    ASSERT_EQ(Stored().Count(), 5);
    status.ClearXML();
    // Read from the file, so ClearXML must have saved its result without a separate Save.
    const IXMLLoopStatusType stored = Stored();
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Items(0).Get_B(8), 4);
    EXPECT_EQ(stored.Items(1).Get_DateTime(), QString("N/A"));
}

TEST_F(PanelStatus, NewerLayoutReadsOlderItemsWithZeros)
{
    TPanelStatus& status = Status(TPanelType::QorC, 18);
    IXMLLoopStatusType doc = status.XMLLoopStatus();
    doc.Clear();
    auto item = doc.Add();
    item.Set_DateTime("N/A");
    for (int b = 1; b <= 8; ++b)
        item.Set_B(b, 0);
    // The item has only B1 to B8, although this panel uses the longer layout; the bytes that are
    // absent read as zero.
    const TLoopStatusRecord record = status.XMLToLoopStatusRecordTo(doc.Items(0));
    EXPECT_EQ(record, TLoopStatusRecord());
    EXPECT_EQ(doc.Items(0).AttributeCount(), 9);   // reading added nothing
    EXPECT_TRUE(status.LoopStatusRecordEqualsXML(doc.Items(0), TLoopStatusRecord()));
}

TEST_F(PanelStatus, DocumentWithoutItemsTakesTheRecordAsAChange)
{
    Write("P1.DLS", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><LoopStatus LastUpdate=\"N/A\"/>");
    TPanelStatus& status = Status(TPanelType::QorA, 17);
    // Even a record of zeros counts as a change here, since there is no newest item to compare it
    // with.
    EXPECT_TRUE(status.FromStream(BlockWithRecord(17)));
    EXPECT_EQ(Stored().Count(), 1);
}

TEST_F(PanelStatus, DamagedDocumentRaisesAndIsLeftAlone)
{
    const QByteArray damaged("<LoopStatus><LoopStatusItem");
    Write("P1.DLS", damaged);
    // The holder is created directly because the Status helper binds the file itself and would
    // raise before the check.
    TPanelStatus& status = TPanelStatus::Create(&Panel(TPanelType::QorA, 17));
    EXPECT_THROW(status.SetFileName(Path("P1.DLS")), EXmlFileError);
    EXPECT_TRUE(status.XMLLoopStatus().IsNull());
    // The flags still follow the panel; no history is kept and the file stays as it was.
    EXPECT_FALSE(status.FromStream(BlockWithRecord(17, {}, 0x0080)));
    EXPECT_EQ(status.LedStatus(), 0x0080);
    EXPECT_EQ(Read("P1.DLS"), damaged);
}

TEST_F(PanelStatus, FlagsOfTheLayouts)
{
    TPanelStatus& status = Status(TPanelType::QorC, 18);
    // Bytes 10 and 15 together report mapping in progress and loops 2 and 3, with loop 4 left off.
    ASSERT_TRUE(status.FromStream(BlockWithRecord(18, {{10, 0x10}, {15, 0x60}}, 0x8000)));
    EXPECT_TRUE(status.MappingInProgress());
    EXPECT_TRUE(status.Loop2Available());
    EXPECT_TRUE(status.Loop3Available());
    EXPECT_FALSE(status.Loop4Available());
    EXPECT_EQ(status.LedStatus(), 0x8000);

    // Older blocks leave loops 3 and 4 as they were.
    Panel(TPanelType::QorC, 17);
    // The holder is not created again: giving its panel version 17 is enough for this block to be
    // read in the older layout.
    status.FromStream(BlockWithRecord(17, {{7, 0x00}}, 0x0080));
    EXPECT_FALSE(status.MappingInProgress());
    EXPECT_FALSE(status.Loop2Available());
    EXPECT_TRUE(status.Loop3Available());
    EXPECT_EQ(status.LedStatus(), 0x0080);
}

TEST_F(PanelStatus, DispatchedStatusReachesTheHolderUntilReleased)
{
    TPanelStatus& status = Status(TPanelType::QorA, 17);
    const QByteArray block = BlockWithRecord(17, {{0, 0x40}}, 0x4000);
    // The block goes through the dispatcher and not through FromStream, so this shows that the
    // holder receives uploads by itself.
    DispatchPanelUpload(1, block);
    EXPECT_EQ(status.LedStatus(), 0x4000);
    EXPECT_EQ(Stored().Count(), 2);

    TPanelStatus::Release();
    // The record differs from the stored one and would add an item if it were decoded. Only the
    // file is checked, because status refers to a holder that has been released.
    DispatchPanelUpload(1, BlockWithRecord(17, {{0, 0x20}}));   // nobody decodes it now
    EXPECT_EQ(Stored().Count(), 2);
}

} // namespace
