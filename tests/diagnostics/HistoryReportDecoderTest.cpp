// The history and walk test page decoder: whole 79-byte records only, one Record per trouble
// bit in ascending order, the state, date and time texts, addresses and the device look-up that
// names a "General Fault".

#include "CaseName.h"
#include "diagnostics/ReportDecoders.h"
#include "diagnostics/ReportRecordBytes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zel;
using namespace zel::test;

namespace {

// Runs the decoder into one document and keeps a log of the device look-ups it asks for. Both grow
// during a test, so a test that loops over cases clears them before each one.
struct HistoryDecoder : ::testing::Test {
    IXMLHistoryType history = EmptyReportDocument<IXMLHistoryType>();
    QList<std::pair<int, int>> lookups;   // every (loop, address) looked up
    // Empty stands for no device. The same answer is given for every loop and address, so a test
    // sets it before calling Decode.
    std::optional<int> model;             // what the look-up finds

    int Decode(const QByteArray& reply)
    {
        // The callback captures this fixture, so it logs into lookups and reads model at the
        // moment the decoder asks. The result is the number of records added.
        return DecodeHistoryReply(history, reply, EnglishReportNames(), [this](int loop, int address) {
            lookups.append({loop, address});
            return model;
        });
    }
    historydoc::TXMLRecordType Record(int i) const { return history.Items(i); }
};

TEST_F(HistoryDecoder, DecodesWholeRecordsOnlyAndIgnoresTheRest)
{
    const QByteArray record = THistoryRecordBytes{}.Bytes();
    struct Case {
        const char* name;
        QByteArray reply;
        int records;
    };
    // With 79 bytes to a record, 237 bytes give three, 80 give one with a byte left over, and 78
    // give none.
    const Case cases[] = {
        {"full page of three", Concat({record, record, record}), 3},
        {"one record and a byte", record + QByteArray(1, '\x7F'), 1},
        {"one byte short of a record", record.left(78), 0},
        {"empty", QByteArray(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing first makes the document's count belong to this reply alone, so it can be
        // compared with the returned number.
        history.Clear();
        EXPECT_EQ(Decode(c.reply), c.records);
        EXPECT_EQ(history.Count(), c.records);
    }
}

TEST_F(HistoryDecoder, WritesOneRecordPerTroubleBitInAscendingOrder)
{
    THistoryRecordBytes r;
    // The bits are written from high to low on purpose: the records must still come out as 0, 5,
    // 27, which is the order of the endings below.
    r.troubles = (1u << 27) | (1u << 5) | (1u << 0);
    r.state = 0x0800;
    r.loop = 2;
    r.address = 7;
    ASSERT_EQ(Decode(r.Bytes()), 3);
    const char* endings[] = {"Active Internal Software Fault", "Active Line Initialization", "Active Open"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Record(i).Get_Status(), QString::fromLatin1(endings[i]));
        EXPECT_EQ(Record(i).Get_State(), "Alarm");
        EXPECT_EQ(Record(i).Get_Date(), "12/25/2016");
        EXPECT_EQ(Record(i).Get_Time(), "14:30:5");
        EXPECT_EQ(Record(i).Get_Loop(), 2);
        // The address is sent counting from zero, so 7 is written as 8.
        EXPECT_EQ(Record(i).Get_Address(), 8);
        // The message keeps its padding: the text is filled with spaces up to 41 characters.
        EXPECT_EQ(Record(i).Get_Message(), QString::fromLatin1("Lobby smoke").leftJustified(41));
    }
}

TEST_F(HistoryDecoder, ReadsDateAndTimeBytesWithoutLeadingZeros)
{
    QByteArray bytes = THistoryRecordBytes{}.Bytes();
    // Seven bytes from offset 13: 05 seconds, 1E (30) minutes, 0E (14) hours, 19 (25) day, 0C (12)
    // month, then the year 07E0 (2016) with its high byte first. The single-digit second shows
    // that no zero is put in front.
    bytes.replace(13, 7, QByteArray::fromHex("051E0E190C07E0"));
    ASSERT_EQ(Decode(bytes), 1);
    EXPECT_EQ(Record(0).Get_Time(), "14:30:5");
    EXPECT_EQ(Record(0).Get_Date(), "12/25/2016");
    // The list fixes the order in which the attributes are written, and that this record gets no
    // State at all.
    EXPECT_EQ(AttributeNames(Record(0)),
              QStringList({"Status", "Address", "Message", "Loop", "Date", "Time"}));
}

TEST_F(HistoryDecoder, StatusAndStateFollowTheActiveBitAndTheHighestStateBitBelow15)
{
    struct Case {
        const char* name;
        bool active;
        quint16 state;
        const char* status;
        const char* stateText;   // null: no State attribute
    };
    // 0x4001 has bits 14 and 0, and bit 14 wins as Trouble. Bit 15 is skipped, so 0x8000 alone
    // gives no State, and 0x8020 falls through to bit 5, Maintenance Alert. Bit 4 is set but has
    // no name, which gives N/A rather than a missing attribute.
    const Case cases[] = {
        {"trouble over bit 0", true, 0x4001, "Active", "Trouble"},
        {"only bit 15", false, 0x8000, "Restore", nullptr},
        {"no bit", true, 0x0000, "Active", nullptr},
        {"an unnamed bit", false, 0x0010, "Restore", "N/A"},
        {"maintenance alert under active", true, 0x8020, "Active", "Maintenance Alert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.Clear();
        THistoryRecordBytes r;
        r.active = c.active;
        r.state = c.state;
        ASSERT_EQ(Decode(r.Bytes()), 1);
        EXPECT_EQ(Record(0).Get_Status(), QString::fromLatin1(c.status));
        // A missing attribute and an empty text are different results, so presence is checked
        // first and the text is read only where one is expected.
        EXPECT_EQ(AttributeNames(Record(0)).contains("State"), c.stateText != nullptr);
        if (c.stateText) {
            EXPECT_EQ(Record(0).Get_State(), QString::fromLatin1(c.stateText));
        }
    }
}

TEST_F(HistoryDecoder, AddressesAndLookUpsFollowTheLoop)
{
    struct Case {
        const char* name;
        quint8 loop;
        int address;                          // Address written
        QList<std::pair<int, int>> lookups;   // devices looked up
    };
    // Loop 0 is the panel itself: its address stays as sent and no device is looked up. On the
    // other loops 7 becomes 8, and the look-up receives that raised address. Loops 9 and 255 still
    // get the raised address but cause no look-up.
    const Case cases[] = {
        {"panel point", 0, 7, {}},
        {"loop 2", 2, 8, {{2, 8}}},
        {"loop 8", 8, 8, {{8, 8}}},
        {"loop 9 has no device list", 9, 8, {}},
        {"loop 255", 255, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.Clear();
        lookups.clear();
        THistoryRecordBytes r;
        r.loop = c.loop;
        r.address = 7;
        // Bit 27 is Open, not the General Fault, so the look-up is seen to happen for a trouble
        // whose text does not depend on the device.
        r.troubles = 1u << 27;
        ASSERT_EQ(Decode(r.Bytes()), 1);
        EXPECT_EQ(Record(0).Get_Address(), c.address);
        EXPECT_EQ(Record(0).Get_Loop(), c.loop);
        EXPECT_EQ(Record(0).Get_Status(), "Active Open");
        EXPECT_EQ(lookups, c.lookups);
    }
}

struct GeneralFaultCase {
    const char* name;
    std::optional<int> model;
    int bit;
    bool active;
    const char* status;
};
void PrintTo(const GeneralFaultCase& c, std::ostream* os) { *os << c.name; }

// HistoryDecoder already derives from the test base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class GeneralFaultText : public HistoryDecoder, public ::testing::WithParamInterface<GeneralFaultCase> {};

TEST_P(GeneralFaultText, NamesTheDeviceModel)
{
    model = GetParam().model;
    THistoryRecordBytes r;
    r.active = GetParam().active;
    // The loop must be one that has devices, or the model set above would never be asked for.
    r.loop = 1;
    r.troubles = 1u << GetParam().bit;
    ASSERT_EQ(Decode(r.Bytes()), 1);
    EXPECT_EQ(Record(0).Get_Status(), QString::fromLatin1(GetParam().status));
}

// Bit 16 is the General Fault. Model 2 renames it to Sensor Bypass and models 80, 82, 83 and 84 to
// CO EOL; 81 lies between them but keeps the general text, so the models must not be treated as a
// range. The last case has bit 15, which a known model leaves alone.
INSTANTIATE_TEST_SUITE_P(
    Models, GeneralFaultText,
    ::testing::Values(GeneralFaultCase{"model 2 active", 2, 16, true, "Active Sensor Bypass"},
                      GeneralFaultCase{"model 2 restored", 2, 16, false, "Restore Sensor Bypass"},
                      GeneralFaultCase{"model 80", 80, 16, true, "Active CO EOL"},
                      GeneralFaultCase{"model 82", 82, 16, true, "Active CO EOL"},
                      GeneralFaultCase{"model 83", 83, 16, true, "Active CO EOL"},
                      GeneralFaultCase{"model 84", 84, 16, true, "Active CO EOL"},
                      GeneralFaultCase{"model 81", 81, 16, true, "Active General Fault"},
                      GeneralFaultCase{"no device", std::nullopt, 16, true, "Active General Fault"},
                      GeneralFaultCase{"model 2 with another trouble", 2, 15, true, "Active Configuration Fault"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(HistoryDecoder, ALookUpThatFailsMarksThatRecordAndDecodingGoesOn)
{
    int calls = 0;
    THistoryRecordBytes r;
    // Bit 16 is decoded before bit 27, so the first look-up, the one that throws, belongs to
    // record 0.
    r.troubles = (1u << 16) | (1u << 27);
    // The decoder is called directly because the fixture's own look-up never throws.
    const int added = DecodeHistoryReply(history, r.Bytes(), EnglishReportNames(), [&](int, int) -> std::optional<int> {
        if (++calls == 1)
            throw std::runtime_error("stored model unreadable");
        return std::nullopt;
    });
    // The record that failed still counts. It keeps the Active word without a trouble text and has
    // its message replaced, while the next record is complete.
    ASSERT_EQ(added, 2);
    EXPECT_EQ(Record(0).Get_Message(), "Error Retrieving Record");
    EXPECT_EQ(Record(0).Get_Status(), "Active");
    EXPECT_EQ(Record(1).Get_Status(), "Active Open");
    EXPECT_EQ(Record(1).Get_Date(), "12/25/2016");
}

} // namespace
