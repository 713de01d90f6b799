// The conventional status and event history documents, and the texts the link fills them with.

#include "CaseName.h"
#include "XmlTestFiles.h"

#include "schemas/ConvRecordTexts.h"
#include "schemas/EventHistoriesDocument.h"
#include "schemas/StatusDocument.h"

using namespace zel;
using namespace zel::test;

namespace {

using StatusDocument = XmlFiles;
using EventHistoriesDocument = XmlFiles;

// Reading is not passive here: a getter for an attribute the element lacks returns an empty text
// and also adds that attribute, empty, to the document. The test first reads values the template
// holds, then two it lacks, and after the save looks for exactly those two additions.
TEST_F(StatusDocument, NewDocumentReadsItsTemplateValuesAndAddsWhatItLacks)
{
    const QString file = Write("P1.STA", StatusTemplateText());
    IXMLStatus status = LoadStatus(file);
    IXMLStatusPanel panel = status.Get_StatusPanel();
    EXPECT_EQ(panel.Get_UnattendedDownload(), QString("Disabled"));
    EXPECT_EQ(panel.Get_Jumper(), QString("Normal"));
    EXPECT_EQ(panel.Get_Version(), QString("1.0.0"));
    EXPECT_EQ(panel.Get_DownLoadDate(), QString());
    EXPECT_EQ(panel.Get_DownLoadTime(), QString());
    EXPECT_EQ(status.Get_StatusSystem().Get_LampTest(), QString("No"));
    // The counts are asserted, not just expected, so that the indexed reads below run only when
    // the items exist. Items is zero-based: index 3 is the fourth NAC and index 4 is already out
    // of range.
    ASSERT_EQ(status.Get_StatusNACs().Count(), 4);
    ASSERT_EQ(status.Get_StatusIDCs().Count(), 10);
    EXPECT_EQ(status.Get_StatusNACs().Items(3).Get_NACName(), QString("NAC Zone 4"));
    EXPECT_EQ(status.Get_StatusIDCs().Items(9).Get_Number(), QString("10"));
    EXPECT_THROW(status.Get_StatusNACs().Items(4), EXmlIndexError);
    EXPECT_THROW(status.Get_StatusIDCs().Items(10), EXmlIndexError);

    status.OwnerDocument().Save();
    const QByteArray saved = Read("P1.STA");
    EXPECT_TRUE(saved.startsWith("<Status>")) << "no declaration is added";
    // The two added attributes stand in the order in which they were read above, so swapping those
    // two getter calls would change this text.
    EXPECT_TRUE(saved.contains("UnattendedDownload=\"Disabled\" DownLoadDate=\"\" DownLoadTime=\"\""))
        << saved.constData();
    // The growth must equal the added text alone, which shows that the save leaves the rest of the
    // template at its length. The literal is 32 characters, 16 for each attribute with its leading
    // space; the 1 taken off is the terminating zero that sizeof counts.
    EXPECT_EQ(saved.size(), StatusTemplateText().size() + qsizetype(sizeof(" DownLoadDate=\"\" DownLoadTime=\"\"") - 1));
}

TEST_F(StatusDocument, WritesLandInTheirAttributesAndSurviveASave)
{
    // The inner block ends the life of the first document's interfaces before the file is loaded
    // again, so the values checked afterwards come from disk and not from the objects that were
    // written to.
    const QString file = Write("P1.STA", StatusTemplateText());
    {
        IXMLStatus status = LoadStatus(file);
        status.Get_StatusPanel().Set_Jumper(JumperText(0x11));
        status.Get_StatusPanel().Set_Version(VersionText(1, 2, 0x0A));
        status.Get_StatusSystem().Set_GroundFault(FlagText(true));
        status.Get_StatusIDCs().Items(4).Set_WaterFlow("Yes");
        status.OwnerDocument().Save();
    }
    IXMLStatus again = LoadStatus(file);
    EXPECT_EQ(again.Get_StatusPanel().Get_Jumper(), QString("In"));
    EXPECT_EQ(again.Get_StatusPanel().Get_Version(), QString("01.02.0A"));
    EXPECT_EQ(again.Get_StatusSystem().Get_GroundFault(), QString("Yes"));
    // ACFailure and the IDC at index 5 were never set. They are checked to show that a write
    // reaches only its own attribute and its own item.
    EXPECT_EQ(again.Get_StatusSystem().Get_ACFailure(), QString("No"));
    EXPECT_EQ(again.Get_StatusIDCs().Items(4).Get_WaterFlow(), QString("Yes"));
    EXPECT_EQ(again.Get_StatusIDCs().Items(5).Get_WaterFlow(), QString("No"));
}

// Each loader is given a well-formed document of the other kind, so the refusal rests on the
// content being the wrong type and not on a parse error.
TEST_F(StatusDocument, OtherDocumentsAreRefused)
{
    EXPECT_THROW(LoadStatus(Write("h.HST", "<EventHistories/>")), EXmlInterfaceError);
    EXPECT_THROW(LoadEventHistories(Write("s.STA", StatusTemplateText())), EXmlInterfaceError);
}

struct JumperCase {
    quint8 jumper;
    const char* jumperText;
    const char* unattendedText;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// JumperCase. The cast to int is needed because a quint8 would be streamed as a character; 0x11
// prints as 17.
void PrintTo(const JumperCase& c, std::ostream* os)
{
    *os << "jumper byte " << int(c.jumper) << " (" << c.jumperText << ", " << c.unattendedText << ")";
}

class StatusReplyTexts : public ::testing::TestWithParam<JumperCase> {};

TEST_P(StatusReplyTexts, JumperByteGivesJumperAndUnattendedDownload)
{
    const JumperCase& c = GetParam();
    EXPECT_EQ(JumperText(c.jumper), QString(c.jumperText));
    EXPECT_EQ(UnattendedDownloadText(c.jumper), QString(c.unattendedText));
}

// In these cases the two hex digits act independently: a nonzero low digit gives "In" and a
// nonzero high digit gives "Enabled". 0x08 and 0x80 show that a digit other than 1 counts too, so
// a comparison with 0x01 or 0x10 would fail.
INSTANTIATE_TEST_SUITE_P(Bytes, StatusReplyTexts, ::testing::Values(
    JumperCase{0x11, "In", "Enabled"}, JumperCase{0x10, "Out", "Enabled"}, JumperCase{0x01, "In", "Disabled"},
    JumperCase{0x00, "Out", "Disabled"}, JumperCase{0x08, "In", "Disabled"}, JumperCase{0x80, "Out", "Enabled"}),
    [](const ::testing::TestParamInfo<JumperCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique within the
        // suite. Padding to two digits keeps the names even: 0x01 becomes
        // "Byte01_JumperIn_UnattendedDisabled".
        return "Byte" + QByteArray::number(info.param.jumper, 16).rightJustified(2, '0').toUpper().toStdString() + "_Jumper"
            + info.param.jumperText + "_Unattended" + info.param.unattendedText;
    });

// The parameterised suite is registered with its prefix, as Bytes/StatusReplyTexts, so this plain
// test can use the same suite name without mixing fixtures.
TEST(StatusReplyTexts, VersionIsThreeUpperCaseHexPairs)
{
    EXPECT_EQ(VersionText(1, 2, 0x0A), QString("01.02.0A"));
    EXPECT_EQ(VersionText(0, 0xFF, 0x10), QString("00.FF.10"));
}

QStringList CodeNames()
{
    // The list is zero-based while the names count from 1, so event number 5 is found at index 4.
    // It ends at 30, which lets the cases below use 31 as a number without a name.
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names << QString("Event %1").arg(i);
    return names;
}

// One record with the texts expected from it. The record's bytes are, in order, month, day, year,
// hour, minute, event byte, ID and result byte, as the cases below show.
struct HistoryCase {
    THistoryRecord record;
    const char* date;
    const char* time;
    const char* state;
    const char* code;   // nullptr: no Code
    int id;
    const char* success;
    const char* delivery;
};

// "Activation_Event_5_ID0", "Restoration_NoCode_ID255".
std::string HistoryCaseName(const HistoryCase& c)
{
    // The null check comes before CaseName, so a case without a code never hands it a null
    // pointer. State, code and ID together keep the names distinct: the two cases with ID 1 differ
    // in state and code.
    return std::string(c.state) + "_" + (c.code ? CaseName(c.code) : std::string("NoCode")) + "_ID" + std::to_string(c.id);
}

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << HistoryCaseName(c); }

class HistoryRecordTexts : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(HistoryRecordTexts, RecordBytesGiveTheEntryTexts)
{
    const HistoryCase& c = GetParam();
    const THistoryTexts t = HistoryTexts(c.record, CodeNames());
    EXPECT_EQ(t.Date, QString(c.date));
    EXPECT_EQ(t.Time, QString(c.time));
    EXPECT_EQ(t.State, QString(c.state));
    // Presence is checked apart from the value because value_or turns a missing code into an empty
    // text, which would hide the difference between no code and an empty one.
    EXPECT_EQ(t.Code.has_value(), c.code != nullptr);
    if (c.code) {
        EXPECT_EQ(t.Code.value_or(QString()), QString(c.code));
    }
    EXPECT_EQ(t.ID, c.id);
    EXPECT_EQ(t.Success, QString(c.success));
    EXPECT_EQ(t.Delivery, QString(c.delivery));
}

// The year byte counts from 2001, so 15 gives 2016. The top bit of the event byte selects
// Activation and the rest is the event number: 0x96 is 0x80 plus 22, hence "Event 22". Numbers 0
// and 31 have no name and yield no code. The high digit of the last byte gives Success and the low
// digit Delivery: 1 and 2 are the accounts, 3 is both, and 0, 4 and 15 give "None", so 0x21 reads
// "Account 2", "Account 1".
INSTANTIATE_TEST_SUITE_P(Records, HistoryRecordTexts, ::testing::Values(
    HistoryCase{{7, 5, 15, 7, 5, 0x85, 0, 0x31}, "07/05/2016", "07:05", "Activation", "Event 5", 0, "Both", "Account 1"},
    HistoryCase{{12, 31, 15, 23, 5, 0x96, 7, 0x21}, "12/31/2016", "23:05", "Activation", "Event 22", 7, "Account 2", "Account 1"},
    HistoryCase{{1, 2, 0, 0, 0, 0x00, 255, 0x00}, "01/02/2001", "00:00", "Restoration", nullptr, 255, "None", "None"},
    HistoryCase{{1, 2, 3, 4, 5, 0x1E, 1, 0x4F}, "01/02/2004", "04:05", "Restoration", "Event 30", 1, "None", "None"},
    HistoryCase{{1, 2, 3, 4, 5, 0x9F, 1, 0x12}, "01/02/2004", "04:05", "Activation", nullptr, 1, "Account 1", "Account 2"}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return HistoryCaseName(info.param); });

// The separator is an optional last argument; the cases above omit it and get slashes.
TEST(HistoryRecordTexts, DateSeparatorIsTheCallers)
{
    EXPECT_EQ(HistoryTexts({7, 5, 15, 7, 5, 0x85, 0, 0x31}, CodeNames(), QLatin1Char('.')).Date, QString("07.05.2016"));
}

TEST_F(EventHistoriesDocument, IdIsTheOnlyIntegerAttribute)
{
    const QString file = Write("P1.HST", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>\r\n"
                                         "<EventHistory Date=\"07/05/2016\" ID=\"255\"/>\r\n"
                                         "<EventHistory Date=\"07/06/2016\"/>\r\n</EventHistories>\r\n");
    IXMLEventHistories root = LoadEventHistories(file);
    EXPECT_EQ(root.Items(0).Get_ID(), 255);
    EXPECT_EQ(root.Items(1).Get_Code(), QString());
    // A missing ID reads as an empty text, which is no integer, so the getter throws where
    // Get_Code simply returns an empty string.
    EXPECT_THROW(root.Items(1).Get_ID(), EXmlConversionError);
    root.OwnerDocument().Save();
    // The attribute is added before the conversion fails, so ID="" is saved despite the exception.
    // Time and State were not read and therefore do not appear.
    EXPECT_TRUE(Read("P1.HST").contains("<EventHistory Date=\"07/06/2016\" Code=\"\" ID=\"\"/>"));
}

TEST_F(EventHistoriesDocument, AnUploadComesBeforeTheEntriesOfEarlierOnes)
{
    const QString file = Write("P1.HST", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>\r\n"
                                         "<EventHistory Code=\"old 1\"/>\r\n<EventHistory Code=\"old 2\"/>\r\n"
                                         "</EventHistories>\r\n");
    IXMLEventHistories root = LoadEventHistories(file);
    // The event bytes cover an activation with a code (0x85), a restoration with the same code
    // (0x05) and a restoration without one (0x00).
    const THistoryRecord records[] = {{7, 5, 15, 7, 5, 0x85, 1, 0x31}, {7, 5, 15, 7, 6, 0x05, 2, 0x00},
                                      {7, 5, 15, 7, 7, 0x00, 3, 0x33}};
    // The position counts from 1 while Insert takes a zero-based index, so the records go in at 0,
    // 1 and 2. Each lands behind the one before it and pushes the old entries down, which keeps
    // the upload in its own order and leaves "old 1" and "old 2" at 3 and 4.
    int position = 1;
    for (const THistoryRecord& r : records) {
        const THistoryTexts t = HistoryTexts(r, CodeNames());
        IXMLEventHistory entry = root.Insert(position - 1);
        entry.Set_Date(t.Date);
        entry.Set_Time(t.Time);
        entry.Set_State(t.State);
        // Code is set only when there is one, since setting an empty text would still write the
        // attribute.
        if (t.Code)
            entry.Set_Code(*t.Code);
        entry.Set_ID(t.ID);
        entry.Set_Success(t.Success);
        entry.Set_Delivery(t.Delivery);
        ++position;
    }
    root.OwnerDocument().Save();
    IXMLEventHistories again = LoadEventHistories(file);
    ASSERT_EQ(again.Count(), 5);
    EXPECT_EQ(again.Items(0).Get_Time(), QString("07:05"));
    EXPECT_EQ(again.Items(0).Get_Code(), QString("Event 5"));
    EXPECT_EQ(again.Items(1).Get_State(), QString("Restoration"));
    EXPECT_EQ(again.Items(2).Get_ID(), 3);
    EXPECT_EQ(again.Items(3).Get_Code(), QString("old 1"));
    EXPECT_EQ(again.Items(4).Get_Code(), QString("old 2"));
    // Attributes are written in the order in which they were set, so the order of the setters in
    // the loop is part of this expectation.
    EXPECT_TRUE(Read("P1.HST").contains(
        "<EventHistory Date=\"07/05/2016\" Time=\"07:05\" State=\"Activation\" Code=\"Event 5\" ID=\"1\" "
        "Success=\"Both\" Delivery=\"Account 1\"/>"));
    // The third record has no code, so nothing may follow its State under that name. Its Code must
    // not be read before the save, because the getter would add the empty attribute.
    EXPECT_FALSE(Read("P1.HST").contains("Time=\"07:07\" State=\"Restoration\" Code="));
}

} // namespace
