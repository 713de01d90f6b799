// The history record: binding a panel's history file, the upload sequence and the cap.

#include "CaseName.h"
#include "XmlTestFiles.h"

#include "core/PropText.h"
#include "schemas/PropHistory.h"

#include <QDir>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// The tests get their histories from MakeHistory, which maps a panel name to a path: P1 becomes
// P1.HST in the test folder or in the folder passed. WriteHistory prepares such a file beforehand,
// so it has to run before SetPanelName loads it.
class PropHistory : public XmlFiles {
protected:
    std::unique_ptr<TPropHistory> MakeHistory(const QString& folder = QString())
    {
        const QString base = folder.isEmpty() ? Folder() : folder;
        return std::unique_ptr<TPropHistory>(CreateProp<TPropHistory>(
            nullptr, [base](const QString& panel) { return QDir(base).filePath(panel + ".HST"); }));
    }

    // A history file of `count` entries whose Date is their position; codes[i] gives entry
    // i a Code.
    void WriteHistory(const QString& panel, int count, const std::map<int, const char*>& codes = {})
    {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>\r\n";
        for (int i = 0; i < count; ++i) {
            text += "<EventHistory Date=\"" + QByteArray::number(i) + "\"";
            // Positions absent from codes get no Code attribute at all. With codes holding Alarm
            // for position 1, entry 1 carries Date 1, Code Alarm and ID 1, while entry 0 has just
            // Date 0 and ID 1.
            if (auto c = codes.find(i); c != codes.end())
                text += QByteArray(" Code=\"") + c->second + "\"";
            text += " ID=\"1\"/>\r\n";
        }
        text += "</EventHistories>\r\n";
        Write(panel + ".HST", text);
    }
};

TEST_F(PropHistory, PanelWithoutHistoryGetsAnEmptyOne)
{
    auto history = MakeHistory();
    history->SetPanelName("P1");
    EXPECT_EQ(history->PanelName(), QString("P1"));
    EXPECT_EQ(history->NumHistory(), 0);
    IXMLEventHistories root = LoadEventHistories(PathOf("P1.HST"));
    EXPECT_EQ(root.Count(), 0);
    EXPECT_EQ(root.OwnerDocument().Encoding(), QString("ISO-8859-1"));
}

TEST_F(PropHistory, AnUploadIsStoredInOrderBeforeEarlierEntries)
{
    WriteHistory("P1", 2);
    auto history = MakeHistory();
    history->SetPanelName("P1");
    struct Record { const char* time; const char* code; int id; } records[] = {
        {"07:05", "Alarm", 1}, {"07:06", "", 2}, {"07:07", "Trouble", 255}};
    int n = 1;
    // n is both the insert position and the HistoryID, counted from 1. Raising it per record keeps
    // the upload in its own order and pushes the stored entries back: after three records,
    // positions 1 to 3 are new and the entries dated 0 and 1 sit at 4 and 5.
    for (const Record& r : records) {
        ASSERT_TRUE(history->AddHistory(n));
        // The setters write to the entry selected by HistoryID, so it is set after the insert and
        // before the first setter.
        history->HistoryID = n;
        history->SetDate("07/05/2016");
        history->SetTime(r.time);
        history->SetState("Activation");
        if (*r.code)
            history->SetCode(r.code);
        history->SetID(QString::number(r.id));
        history->SetSuccess("Both");
        history->SetDelivery("Account 1");
        ++n;
    }
    EXPECT_EQ(history->NumHistory(), 5);
    ASSERT_TRUE(history->SaveHistory());

    IXMLEventHistories root = LoadEventHistories(PathOf("P1.HST"));
    ASSERT_EQ(root.Count(), 5);
    EXPECT_EQ(root.Items(0).Get_Time(), QString("07:05"));
    EXPECT_EQ(root.Items(0).Get_Code(), QString("Alarm"));
    EXPECT_EQ(root.Items(1).Get_Time(), QString("07:06"));
    EXPECT_EQ(root.Items(2).Get_ID(), 255);
    EXPECT_EQ(root.Items(3).Get_Date(), QString("0"));
    EXPECT_EQ(root.Items(4).Get_Date(), QString("1"));
    EXPECT_FALSE(Read("P1.HST").contains("Time=\"07:06\" State=\"Activation\" Code="));

    // Reading goes to the entry at HistoryID.
    history->HistoryID = 3;
    EXPECT_EQ(history->ID(), QString("255"));
    EXPECT_EQ(history->Code(), QString("Trouble"));
}

TEST_F(PropHistory, EntryOutsideTheListLeavesTheFieldAndTheDocument)
{
    WriteHistory("P1", 1);
    auto history = MakeHistory();
    history->SetPanelName("P1");
    history->HistoryID = 0;
    // With one entry, HistoryID 0 and 2 both lie outside the list. Setting then changes just the
    // field, and reading returns that field, so the text kept survives until HistoryID 1 brings in
    // the date 0 from the document.
    history->SetDate("kept");
    EXPECT_EQ(history->Date(), QString("kept"));
    history->HistoryID = 2;
    EXPECT_EQ(history->Date(), QString("kept"));

    history->HistoryID = 1;
    EXPECT_EQ(history->Date(), QString("0"));
    history->SetID("abc");                    // not a number: the field only
    EXPECT_EQ(history->ID(), QString("1"));   // the document still says 1
    history->SaveHistory();
    EXPECT_TRUE(Read("P1.HST").contains("ID=\"1\""));
}

TEST_F(PropHistory, InsertPositionIsClampedToTheList)
{
    WriteHistory("P1", 2);
    auto history = MakeHistory();
    history->SetPanelName("P1");
    // Position 99 appends behind entries 0 and 1, while 0 and -5 both insert at the front. The
    // result is new, new, 0, 1, new, so the old entries are found at Items(2) and Items(3).
    history->AddHistory(99);
    history->AddHistory(0);
    history->AddHistory(-5);
    IXMLEventHistories root = LoadEventHistories(PathOf("P1.HST"));
    history->SaveHistory();
    root = LoadEventHistories(PathOf("P1.HST"));
    ASSERT_EQ(root.Count(), 5);
    EXPECT_EQ(root.Items(2).Get_Date(), QString("0"));
    EXPECT_EQ(root.Items(3).Get_Date(), QString("1"));
    EXPECT_EQ(root.Items(4).Get_Date(), QString());
}

struct CapCase {
    const char* label;
    int count;
    std::map<int, const char*> codes;
    int kept;   // entries 0 .. kept - 1 stay; the new entry goes in front
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.label << " (" << c.count << " entries)"; }

class HistoryCap : public PropHistory, public ::testing::WithParamInterface<CapCase> {};

// More than 2000 entries trigger the trim. It cuts from the entry with Code Downloaded nearest the
// end, that entry included, or back to 2000 when there is none; then the new entry goes in front.
// With 2001 entries and Downloaded at 1990, entries 0 to 1989 stay and the list has 1991.
TEST_P(HistoryCap, TrimsFromTheEndBeforeInserting)
{
    const CapCase& c = GetParam();
    WriteHistory("P1", c.count, c.codes);
    auto history = MakeHistory();
    history->SetPanelName("P1");
    ASSERT_TRUE(history->AddHistory(1));
    history->HistoryID = 1;
    history->SetDate("new");
    ASSERT_EQ(history->NumHistory(), c.kept + 1) << c.label;
    ASSERT_TRUE(history->SaveHistory());

    IXMLEventHistories root = LoadEventHistories(PathOf("P1.HST"));
    ASSERT_EQ(root.Count(), c.kept + 1);
    EXPECT_EQ(root.Items(0).Get_Date(), QString("new"));
    for (int i = 0; i < c.kept; ++i)
        ASSERT_EQ(root.Items(i + 1).Get_Date(), QString::number(i)) << c.label;
}

// The cap is a trigger and not a hard limit: 2000 entries grow to 2001 untouched, and a Downloaded
// entry at 2100 of 2300 leaves 2100 in place. Downloaded at position 0 removes all the old
// entries.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryCap, ::testing::Values(
    CapCase{"at the cap nothing goes", 2000, {}, 2000},
    CapCase{"through the Downloaded entry", 2001, {{1990, "Downloaded"}}, 1990},
    CapCase{"nearest the end wins", 2001, {{1500, "Downloaded"}, {1995, "Downloaded"}}, 1995},
    CapCase{"only the exact word", 2001, {{1990, "downloaded"}, {1995, "Downloaded "}}, 2000},
    CapCase{"without Downloaded down to the cap", 2001, {}, 2000},
    CapCase{"far over without Downloaded", 2300, {{100, "Alarm"}}, 2000},
    CapCase{"far over through Downloaded", 2300, {{2100, "Downloaded"}}, 2100},
    CapCase{"Downloaded first of all", 2001, {{0, "Downloaded"}}, 0}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return CaseName(info.param.label); });

TEST_F(PropHistory, DamagedHistoryRaisesAndIsLeftAlone)
{
    Write("P1.HST", "<EventHistories><EventHistory");
    auto history = MakeHistory();
    EXPECT_THROW(history->SetPanelName("P1"), EXmlFileError);
    EXPECT_EQ(Read("P1.HST"), QByteArray("<EventHistories><EventHistory"));
    // After the failed load no history is bound, so adding is refused and the count is 0; the
    // damaged file has not been replaced by an empty one.
    EXPECT_FALSE(history->AddHistory(1));
    EXPECT_EQ(history->NumHistory(), 0);

    Write("P2.HST", "<Status/>");
    EXPECT_THROW(history->CreateHistory("P2"), EXmlInterfaceError);
}

TEST_F(PropHistory, FailuresToWriteAreReported)
{
    auto nowhere = MakeHistory(PathOf("missing-folder"));
    EXPECT_FALSE(nowhere->CreateHistory("P1"));
    auto unnamed = std::unique_ptr<TPropHistory>(CreateProp<TPropHistory>(nullptr));
    EXPECT_FALSE(unnamed->CreateHistory("P1"));

    ASSERT_TRUE(QDir(Folder()).mkdir("sub"));
    auto history = MakeHistory(PathOf("sub"));
    ASSERT_TRUE(history->CreateHistory("P1"));
    history->AddHistory(1);
    // The history is already in memory; deleting its folder makes just the write fail, and
    // SaveHistory reports that through its result.
    ASSERT_TRUE(QDir(PathOf("sub")).removeRecursively());
    EXPECT_FALSE(history->SaveHistory());
}

} // namespace
