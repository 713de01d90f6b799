// The steps the configuration write and read share: the valid device list, the internal point
// categories and ranges, the walk over the internal points and the internal points document.
#include "CaseName.h"
#include "tests/comm/SessionFixture.h"
#include "core/ADXFiles.h"
#include "schemas/InternalPointsDocument.h"

#include <QBuffer>
#include <QFile>

namespace zel::test {
namespace {

// Calls the session's steps directly, feeding them hand-made reply bytes and checking the
// session's fields and the internal points document. SetUp connects first, so that the session has
// an actual panel whose model and version SetActual can change. For the points,
// SetInternalPointCategories sizes the range list, StoreRange fills it one category at a time, and
// Walk then ends the fetch and follows the addresses. These steps share FCategoryID, so a test has
// to leave it on the right category before the next call.
class SharedStepsTest : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        Connect();
        // SetActual edits the fixture's Actual in place, which affects the session only if both
        // refer to the same panel object.
        ASSERT_EQ(Session->ActualPanel(), Actual.get());
    }

    void SetActual(TPanelType model, int version)
    {
        Actual->PropPanel()->SetModel(model);
        Actual->PropPanel()->SetDatabase_Version(QString::number(version));
    }

    // The buffer lives only for this call, so the step has to read all it needs before it returns.
    static void Feed(const QByteArray& reply, const std::function<void(QIODevice&)>& step)
    {
        QByteArray data = reply;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        step(buffer);
    }

    // Stores one range reply (first and last address as the panel sends them) for category c.
    void StoreRange(int c, quint16 first, quint16 last)
    {
        // The reply does not name its category; the step stores into the one FCategoryID selects.
        // The value stays set afterwards, and the fetch test relies on that when it asks for the
        // next range.
        Session->FCategoryID = c;
        // Addresses travel high byte first after one leading byte: 0x0010 to 0x01FF becomes 00 00
        // 10 01 FF.
        Feed(sim::Bytes({0x00, first >> 8, first & 0xFF, last >> 8, last & 0xFF}),
             [this](QIODevice& s) { Session->StoreInternalPointRange(s); });
    }

    // The (category, address) pairs the loop-0 walk visits, from the fetch's end on.
    std::vector<std::pair<int, int>> Walk()
    {
        std::vector<std::pair<int, int>> visited;
        // Standing on the last category leaves nothing to request, so RequestNextRange returns
        // false and places the walk on the first present category.
        Session->FCategoryID = Session->FNumberOfCategories - 1;
        if (Session->RequestNextRange())
            return visited;
        // With no category present the index ends up past the ranges, and there is no address to
        // visit.
        if (Session->FCategoryID >= int(Session->FInternalPointRange.size()))
            return visited;
        // The starting position is itself a visit, so it is recorded before the first advance. The
        // limit of 1000 ends the loop if the walk never finishes.
        do
            visited.emplace_back(Session->FCategoryID, Session->FAddress);
        while (Session->NextInternalPoint() && visited.size() < 1000);
        return visited;
    }

    // Loads the document from its file on each call, so the tests see what was saved and not what
    // the session holds in memory.
    static std::vector<std::pair<int, int>> PointsOnDisk()
    {
        std::vector<std::pair<int, int>> pairs;
        const IXMLInternalPoints points = LoadInternalPoints(TADXFiles::Instance().InternalPointsFile());
        for (int i = 0; i < points.Count(); ++i)
            pairs.emplace_back(points.Items(i).Get_CU_ID(), points.Items(i).Get_PANEL_ID());
        return pairs;
    }
};

// The lists hold device numbers as text; either is the union of the other two, with a number found
// in both listed once.
struct DeviceListCase {
    const char* name;
    int version;
    QByteArray reply;
    QStringList configured, actual, either;
};

void PrintTo(const DeviceListCase& c, std::ostream* os) { *os << c.name; }

// A reply of the version's length with the given bytes set.
QByteArray ListReply(int version, std::initializer_list<std::pair<int, int>> bytes)
{
    // Byte 0 comes before the bitmaps. The configured one starts at byte 1, and the actual one at
    // byte 34 in the 66-byte form and at byte 43 in the 84-byte form.
    QByteArray reply(version <= 17 ? 66 : 84, '\0');
    for (const auto& [at, value] : bytes)
        reply[at] = char(value);
    return reply;
}

class ValidDeviceListTest : public SharedStepsTest, public ::testing::WithParamInterface<DeviceListCase> {};

TEST_P(ValidDeviceListTest, FillsTheThreeListsInAscendingOrder)
{
    const DeviceListCase& c = GetParam();
    SetActual(TPanelType::KvrC, c.version);
    // Leftovers from an earlier use: the old list entry has to disappear and the device index has
    // to return to 0.
    Session->FLoopIndex = 2;
    Session->FDeviceIndex = 9;
    Session->FConfiguredDeviceList = {QStringLiteral("stale")};
    Feed(c.reply, [this](QIODevice& s) { Session->ReadValidDeviceList(s); });
    EXPECT_EQ(Session->FConfiguredDeviceList, c.configured);
    EXPECT_EQ(Session->FActualDeviceList, c.actual);
    EXPECT_EQ(Session->FActualOrConfiguredDeviceList, c.either);
    EXPECT_EQ(Session->FDeviceIndex, 0);
}

// The highest bit of a byte is the lowest device. Version 17 byte 65 bit 0 is (65 - 34) * 8 + 7 =
// 255, and version 18 byte 41 bit 0 is (41 - 1) * 8 + 7 = 327. Byte 33 is set to FF to show that
// it belongs to neither bitmap.
INSTANTIATE_TEST_SUITE_P(
    Replies, ValidDeviceListTest,
    ::testing::Values(
        DeviceListCase{"version 17 first configured byte C0", 17, ListReply(17, {{1, 0xC0}}), {"0", "1"}, {}, {"0", "1"}},
        DeviceListCase{"version 17 actual bitmap after byte 33", 17, ListReply(17, {{33, 0xFF}, {34, 0x80}, {65, 0x01}}),
                       {}, {"0", "255"}, {"0", "255"}},
        DeviceListCase{"version 18 byte 41 bit 0 is 327", 18, ListReply(18, {{41, 0x01}}), {"327"}, {}, {"327"}},
        DeviceListCase{"version 18 both bitmaps ORed", 18, ListReply(18, {{1, 0x40}, {44, 0x01}, {43, 0x40}}),
                       {"1"}, {"1", "15"}, {"1", "15"}},
        DeviceListCase{"short reply reads as zeros", 18, sim::Bytes({0x00, 0x01}), {"7"}, {}, {"7"}}),
    [](const auto& info) { return CaseName(info.param.name); });

struct CategoryCase {
    const char* name;
    TPanelType model;
    int version;
    int categories;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class CategoryCountTest : public SharedStepsTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(CategoryCountTest, CountsByModelAndVersion)
{
    const CategoryCase& c = GetParam();
    SetActual(c.model, c.version);
    Session->SetInternalPointCategories();
    EXPECT_EQ(Session->FNumberOfCategories, c.categories);
    // The range list must have one entry per category, since the later steps index it by
    // FCategoryID.
    EXPECT_EQ(int(Session->FInternalPointRange.size()), c.categories);
}

// The rows sit on both sides of each change: 10 categories at version 13, 11 from 14, and 13 from
// 18 for QorC and KvrC, while QorA and SarnB stay at 11 there.
INSTANTIATE_TEST_SUITE_P(
    Models, CategoryCountTest,
    ::testing::Values(CategoryCase{"QorC at 18", TPanelType::QorC, 18, 13},
                      CategoryCase{"KvrC at 18", TPanelType::KvrC, 18, 13},
                      CategoryCase{"WydC at 19", TPanelType::WydC, 19, 13},
                      CategoryCase{"QorC at 17", TPanelType::QorC, 17, 11},
                      CategoryCase{"QorA at 18", TPanelType::QorA, 18, 11},
                      CategoryCase{"SarnB at 18", TPanelType::SarnB, 18, 11},
                      CategoryCase{"SarnA at 14", TPanelType::SarnA, 14, 11},
                      CategoryCase{"KvrC at 13", TPanelType::KvrC, 13, 10},
                      CategoryCase{"QorA at 13", TPanelType::QorA, 13, 10}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(SharedStepsTest, RangeFetchAsksForEachCategoryThenPlacesTheWalk)
{
    SetActual(TPanelType::QorA, 14);
    Session->SetInternalPointCategories();
    Session->FCategoryID = 0;
    for (int c = 0; c < 11; ++c) {
        // FFFF in both addresses marks a category as absent. One is at the start and one in the
        // middle, so the fetch has to keep asking past them.
        if (c == 0 || c == 3)
            StoreRange(c, 0xFFFF, 0xFFFF);
        else
            StoreRange(c, quint16(c * 16), quint16(c * 16 + 1));
        const int before = int(Commands().size());
        // Categories 0 to 9 each lead to one more 0x9F request. After category 10, the last of
        // version 14's eleven, nothing is sent and the result is false.
        EXPECT_EQ(Session->RequestNextRange(), c < 10) << "after category " << c;
        const std::vector<int> sent = Commands();
        EXPECT_EQ(int(sent.size()), before + (c < 10 ? 1 : 0));
        if (c < 10) {
            EXPECT_EQ(sent.back(), 0x9F);
        }
    }
    // Category 0 is absent: the walk starts at category 1's first address.
    EXPECT_EQ(Session->FCategoryID, 1);
    // Category 1 was stored as 1 * 16 to 1 * 16 + 1, so its first address is 16.
    EXPECT_EQ(Session->FAddress, 16);
    EXPECT_EQ(Session->FLoopIndex, 0);
    EXPECT_EQ(Session->FDeviceIndex, 0);
}

TEST_F(SharedStepsTest, WalkSkipsAbsentCategoriesAndRaisesCategoryFiveFromVersion15)
{
    SetActual(TPanelType::QorA, 15);
    Session->SetInternalPointCategories();
    for (int c = 0; c < Session->FNumberOfCategories; ++c)
        StoreRange(c, 0xFFFF, 0);
    StoreRange(1, 2, 3);
    // Version 15 raises the reported end 0x20 by one, so the walk covers 0x10 to 0x21, which is 18
    // addresses.
    StoreRange(5, 0x0010, 0x0020);
    StoreRange(7, 9, 8); // last below first: none
    std::vector<std::pair<int, int>> expected = {{1, 2}, {1, 3}};
    for (int a = 0x10; a <= 0x21; ++a)
        expected.emplace_back(5, a);
    // The walk still stops once at category 7's first address although its range is empty, but the
    // document gets no point for it; hence 2 + 18 points below.
    expected.emplace_back(7, 9);
    EXPECT_EQ(Walk(), expected);

    const std::vector<std::pair<int, int>> points = PointsOnDisk();
    ASSERT_EQ(points.size(), size_t(2 + 18));
    // The first number is (category + 1) * 1000 plus a count from 1 within the category, and the
    // second is the address plus one: category 1, address 2 gives 2001 and 3.
    EXPECT_EQ(points.front(), std::make_pair(2001, 3));
    EXPECT_EQ(points[2], std::make_pair(6001, 0x11));
    EXPECT_EQ(points.back(), std::make_pair(6018, 0x22));
}

TEST_F(SharedStepsTest, CategoryFiveKeepsTheReportedEndUpToVersion14AndHasNoCarry)
{
    SetActual(TPanelType::QorA, 14);
    Session->SetInternalPointCategories();
    StoreRange(5, 0x0010, 0x0020);
    EXPECT_EQ(Session->FInternalPointRange[5].Last, 0x0020);
    // The version is looked up when a range is stored, so changing it here is enough and the range
    // list can stay as it is.
    SetActual(TPanelType::QorA, 15);
    StoreRange(5, 0x0010, 0x01FF);
    // Only the low byte is raised: FF wraps to 00 and the high byte stays 01, giving 0x0100 and
    // not 0x0200.
    EXPECT_EQ(Session->FInternalPointRange[5].Last, 0x0100);
}

TEST_F(SharedStepsTest, ShortRangeReplyMarksTheCategoryAbsent)
{
    SetActual(TPanelType::QorA, 16);
    Session->SetInternalPointCategories();
    // A valid range is stored first, so the test shows that the cut-off reply, which has no last
    // address, overwrites it.
    StoreRange(2, 4, 6);
    Session->FCategoryID = 2;
    Feed(sim::Bytes({0x00, 0x00, 0x04}), [this](QIODevice& s) { Session->StoreInternalPointRange(s); });
    EXPECT_FALSE(Session->FInternalPointRange[2].Present());
}

TEST_F(SharedStepsTest, NoPresentCategoryEndsTheInternalPointsAtOnce)
{
    SetActual(TPanelType::QorA, 16);
    Session->SetInternalPointCategories();
    EXPECT_TRUE(Walk().empty());
    EXPECT_TRUE(PointsOnDisk().empty());
}

TEST_F(SharedStepsTest, RebuildReplacesTheDocumentWithTheRangesPoints)
{
    const QString file = TADXFiles::Instance().InternalPointsFile();
    // With the file gone, the points read back can only come from the rebuild.
    QFile::remove(file);
    Session->FInternalPointRange.assign(5, TInternalPointRangeRecord());
    // Both ends are inclusive, so 0 to 2 gives three points. Numbering restarts in each category,
    // which makes entry 4 begin at 5001.
    Session->FInternalPointRange[0] = {0, 2};
    Session->FInternalPointRange[4] = {10, 11};
    Session->RebuildInternalPoints();
    const std::vector<std::pair<int, int>> expected = {{1001, 1}, {1002, 2}, {1003, 3}, {5001, 11}, {5002, 12}};
    EXPECT_EQ(PointsOnDisk(), expected);
    // A second rebuild replaces, never appends.
    Session->RebuildInternalPoints();
    EXPECT_EQ(PointsOnDisk(), expected);
}

TEST_F(SharedStepsTest, ActualReplyWithoutPanelOnlyShowsItsAddress)
{
    QByteArray reply(20, '\0');
    // The address is read high byte first: 0x01 * 256 + 0x02 = 258.
    reply[7] = 0x01;
    reply[8] = 0x02;
    const int linesBefore = int(Status.Lines().size());
    Feed(reply, [this](QIODevice& s) { Session->LoadActualDeviceRecord(s, nullptr); });
    // Makes sure a line was added, so that the last one checked below is not left over from the
    // connect.
    ASSERT_GT(int(Status.Lines().size()), linesBefore);
    EXPECT_EQ(Status.LineTexts().back(), QStringLiteral("Device Address 258 received"));
}

} // namespace
} // namespace zel::test
