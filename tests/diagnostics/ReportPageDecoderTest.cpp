// The device status and sensitivity page decoders, the message text of the upload records, and
// report documents that stay readable XML whatever bytes the panel sends.

#include "CaseName.h"
#include "diagnostics/ReportDecoders.h"
#include "diagnostics/ReportRecordBytes.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// ---------------------------------------------------------------- message text

TEST(MessageFromBytes, KeepsFortyOneCharactersWithBlanksForControlBytes)
{
    // The length is given because the text holds a zero byte, which would otherwise end it: 4 + 1
    // + 3 + 4 = 12. "caf" goes in a separate literal, since its letters are hex digits and would
    // be read into \x85.
    QByteArray bytes("Hall\0way\x01\x1F\x7F\x85", 12);
    bytes += QByteArray("caf\xE9", 4);
    bytes = bytes.leftJustified(41, ' ');
    const QString text = MessageFromBytes(bytes);
    EXPECT_EQ(text.size(), 41);
    EXPECT_EQ(text, QString::fromUtf8("Hall way    café").leftJustified(41));
    // Only the first 41 bytes count.
    EXPECT_EQ(MessageFromBytes(bytes + "tail"), text);
}

TEST(ReportDocument, EveryByteOfAMessageSavesAsReadableXmlAndReadsBack)
{
    // Six records whose messages hold every byte value 0 to 245 between them.
    IXMLSensitivityType doc = EmptyReportDocument<IXMLSensitivityType>();
    QList<QByteArray> records;
    QString expected;
    for (int r = 0; r < 6; ++r) {
        TSensitivityRecordBytes s;
        // The default text is dropped so that all 41 places come from the loop; the last record
        // runs from 5 * 41 = 205 to 245.
        s.message.clear();
        for (int i = 0; i < 41; ++i)
            s.message += char(r * 41 + i);
        records << s.Bytes();
        // The expected text is already cleaned by MessageFromBytes, so this test proves the round
        // trip through XML; the cleaning itself is checked by the test above.
        expected += MessageFromBytes(s.message);
    }
    ASSERT_EQ(DecodeSensitivityReply(doc, ReportPage(records), EnglishReportNames()), 6);
    // Saving and loading again sends characters such as <, & and the quote through escaping, which
    // reading doc itself would not test.
    const QByteArray saved = doc.OwnerDocument().SaveToData();
    const std::shared_ptr<TXMLDocument> again = TXMLDocument::LoadFromData(saved);
    const IXMLSensitivityType read = TXMLNode(again, again->DocumentElement()).As<IXMLSensitivityType>();
    ASSERT_EQ(read.Count(), 6);
    QString messages;
    for (int r = 0; r < 6; ++r)
        messages += read.Items(r).Get_Message();
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(messages.mid(0, 32), QString(32, QLatin1Char(' ')));
    // Each message is 41 characters long, so an index into the joined text equals the byte value:
    // 0xE9 is 233 = 5 * 41 + 28, place 28 of the last record.
    EXPECT_EQ(messages.at(0xE9), QChar(0xE9));
}

// ---------------------------------------------------------------- device status

struct DeviceStatusDecoder : ::testing::Test {
    IXMLDeviceStatusReportType status = EmptyReportDocument<IXMLDeviceStatusReportType>();
    // Returns the number of records written, not of devices, since one device can give none or
    // several.
    int Decode(const QByteArray& reply) { return DecodeDeviceStatusReply(status, reply, EnglishReportNames()); }
    QStringList States() const
    {
        QStringList states;
        for (int i = 0; i < status.Count(); ++i)
            states << status.Items(i).Get_State();
        return states;
    }
};

TEST_F(DeviceStatusDecoder, DecodesWholeRecordsAfterTheHeaderOnly)
{
    TDeviceStatusRecordBytes one;
    one.mask = 1u << 27;
    struct Case {
        const char* name;
        QByteArray reply;
        int records;
    };
    // After the 3 header bytes only full groups of 60 count: 59 bytes give none, 240 give four,
    // and 61 give one with the odd byte ignored.
    const Case cases[] = {
        {"header only", ReportPage({}), 0},
        {"header and 59 bytes", ReportPage({one.Bytes().left(59)}), 0},
        {"shorter than the header", QByteArray(2, '\0'), 0},
        {"four devices", ReportPage({one.Bytes(), one.Bytes(), one.Bytes(), one.Bytes()}), 4},
        {"one device and a byte", ReportPage({one.Bytes(), QByteArray(1, '\x40')}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document and decoding adds to it, so the count is right only after
        // Clear.
        status.Clear();
        EXPECT_EQ(Decode(c.reply), c.records);
        EXPECT_EQ(status.Count(), c.records);
    }
}

TEST_F(DeviceStatusDecoder, WritesOneRecordPerStateBitBelow31LowestFirst)
{
    struct Case {
        const char* name;
        quint32 mask;
        QStringList states;
    };
    // Bit 31 gives no record: 0xC0000001 has three bits set yet yields two states. In the last
    // case bits 4, 14 and 27 come out in that order, whatever their order in the expression.
    const Case cases[] = {
        {"active alone", 0x80000000u, {}},
        {"bits 0, 30 and 31", 0xC0000001u, {"N/A", "Trouble"}},
        {"bit 10 keeps its blank", 1u << 10, {"Is Active3 "}},
        {"alarm, output active, gas accel", (1u << 27) | (1u << 14) | (1u << 4),
         {"Gas Accel Mode", "Output Active", "Alarm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status.Clear();
        TDeviceStatusRecordBytes r;
        r.mask = c.mask;
        EXPECT_EQ(Decode(ReportPage({r.Bytes()})), c.states.size());
        EXPECT_EQ(States(), c.states);
    }
}

TEST_F(DeviceStatusDecoder, SkipsLoopsAbove4AndCountsAddressesFrom1)
{
    // The values go in member order: address, loop, mask, message. Loop 0 is kept, and loop 5
    // stands between the two kept devices to show that skipping one does not end the page.
    TDeviceStatusRecordBytes panelPoint{0, 0, 1u << 30, "Panel"};
    TDeviceStatusRecordBytes loop4{17, 4, 1u << 29, "Loop four"};
    TDeviceStatusRecordBytes loop5{3, 5, 1u << 30, "Loop five"};
    ASSERT_EQ(Decode(ReportPage({panelPoint.Bytes(), loop5.Bytes(), loop4.Bytes()})), 2);
    const devicestatusdoc::TXMLRecordType first = status.Items(0);
    const devicestatusdoc::TXMLRecordType second = status.Items(1);
    // Names are compared in document order, so this fixes the order in which the attributes are
    // written.
    EXPECT_EQ(AttributeNames(first), QStringList({"Loop", "Address", "Message", "State"}));
    EXPECT_EQ(first.Get_Loop(), 0);
    EXPECT_EQ(first.Get_Address(), 1);
    EXPECT_EQ(first.Get_Message(), QString::fromLatin1("Panel").leftJustified(41));
    EXPECT_EQ(second.Get_Loop(), 4);
    EXPECT_EQ(second.Get_Address(), 18);
    EXPECT_EQ(second.Get_State(), "Disable");
}

// ---------------------------------------------------------------- sensitivity

TEST(SensitivityDecoder, DecodesAFullPageOfFourAndNothingFromAShortOne)
{
    IXMLSensitivityType doc = EmptyReportDocument<IXMLSensitivityType>();
    const QByteArray record = TSensitivityRecordBytes{}.Bytes();
    const QByteArray full = ReportPage({record, record, record, record});
    ASSERT_EQ(full.size(), 235);
    EXPECT_EQ(DecodeSensitivityReply(doc, full, EnglishReportNames()), 4);
    // Of 60 bytes, 57 follow the header, one short of a 58-byte record. Both short replies also
    // leave the four earlier records in place.
    EXPECT_EQ(DecodeSensitivityReply(doc, full.left(60), EnglishReportNames()), 0);
    EXPECT_EQ(DecodeSensitivityReply(doc, full.left(2), EnglishReportNames()), 0);
    EXPECT_EQ(doc.Count(), 4);
}

TEST(SensitivityDecoder, WritesEveryFieldOfADevice)
{
    IXMLSensitivityType doc = EmptyReportDocument<IXMLSensitivityType>();
    // Members in order are address 0, loop 1, dirty 37, class 5 and coLife 2189. Address 0 is
    // stored as 1, and 2189 reads "<1" because it is just under the 2190 threshold.
    TSensitivityRecordBytes r{0, 1, 37, 5, 2189, "Stair photo"};
    ASSERT_EQ(DecodeSensitivityReply(doc, ReportPage({r.Bytes()}), EnglishReportNames()), 1);
    const sensitivitydoc::TXMLRecordType e = doc.Items(0);
    EXPECT_EQ(AttributeNames(e), QStringList({"Dirty", "Sensitivity", "Message", "Address", "Loop", "COLifeTime"}));
    EXPECT_EQ(e.Get_Dirty(), 37);
    EXPECT_EQ(e.Get_Sensitivity(), "Least");
    EXPECT_EQ(e.Get_Message(), QString::fromLatin1("Stair photo").leftJustified(41));
    EXPECT_EQ(e.Get_Address(), 1);
    EXPECT_EQ(e.Get_Loop(), 1);
    EXPECT_EQ(e.Get_COLifeTime(), "<1");
}

struct LabelCase {
    const char* name;
    int value;
    const char* label;
};
// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class CoLifeTime : public ::testing::TestWithParam<LabelCase> {};

// The thresholds fall as the labels rise: 2190 still reads "0", 2189 slips past it to "<1", and a
// value below the last one, 182, gets ">66".
TEST_P(CoLifeTime, LabelOfTheFirstThresholdNotAboveTheValue)
{
    EXPECT_EQ(CoLifeTimeLabel(GetParam().value), QString::fromLatin1(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Values, CoLifeTime,
                         ::testing::Values(LabelCase{"none", 65535, "N/A"}, LabelCase{"just below none", 65534, "0"},
                                           LabelCase{"new", 2190, "0"}, LabelCase{"under a month", 2189, "<1"},
                                           LabelCase{"one month", 2129, ">1"}, LabelCase{"two years", 1460, ">12"},
                                           LabelCase{"last threshold", 182, ">60"},
                                           LabelCase{"below the last", 181, ">66"}, LabelCase{"spent", 0, ">66"}),
                         [](const auto& info) { return CaseName(info.param.name); });

class SensitivityClass : public ::testing::TestWithParam<LabelCase> {};

// A code without a name keeps its number in the text: 6 reads "Invalid 6", while 0 has the name
// "N/A".
TEST_P(SensitivityClass, StoredName)
{
    EXPECT_EQ(SensitivityClassName(GetParam().value), QString::fromLatin1(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Values, SensitivityClass,
                         ::testing::Values(LabelCase{"not applicable", 0, "N/A"}, LabelCase{"most", 1, "Most"},
                                           LabelCase{"normal", 3, "Normal"}, LabelCase{"least", 5, "Least"},
                                           LabelCase{"six", 6, "Invalid 6"}, LabelCase{"top byte", 255, "Invalid 255"}),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
