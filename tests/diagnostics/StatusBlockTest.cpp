/*
 * Feeds hand-built status blocks to the decoder and checks the header fields, LED word, mapping
 * and loop flags, and record bytes that come out. Block supplies zeros everywhere except at the
 * offsets a case names. The version passed to DecodeStatusBlock selects the layout: the cases use
 * 17 for the older offsets and 18 for the newer. Layout differences run as a table through one
 * parameterized test, while header, length and bit numbering have their own tests.
 */
#include "diagnostics/StatusBlock.h"

#include "CaseName.h"

#include <map>

using namespace zel;
using zel::test::CaseName;

namespace {

QByteArray Block(const std::map<int, quint8>& bytes, int size = kStatusBlockSize)
{
    QByteArray block(size, '\0');
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

TEST(StatusBlock, HeaderFields)
{
    // The argument 17 only selects the layout; the reported version, 18, comes from the block.
    const TStatusBlock status =
        DecodeStatusBlock(Block({{0, 102}, {1, 2}, {2, 1}, {3, 15}, {7, 18}, {29, 3}}), 17);
    EXPECT_EQ(status.PanelClass, 102);
    EXPECT_EQ(status.FirmwareText(), QString("2.1.15"));
    EXPECT_EQ(status.DatabaseVersion, 18);
    EXPECT_EQ(status.Brand, 3);

    // The four bytes' decimal texts joined: "1234" keeps its low 8 bits; a text too long for a
    // number reads as 1.
    EXPECT_EQ(BlockDatabaseVersion(1, 2, 3, 4), quint8(1234 & 0xFF));
    // Leading zeros fall away, so "00013" is 13. "255255255255" does not fit a 32-bit number and
    // takes the fallback of 1.
    EXPECT_EQ(BlockDatabaseVersion(0, 0, 0, 13), 13);
    EXPECT_EQ(BlockDatabaseVersion(255, 255, 255, 255), 1);
}

TEST(StatusBlock, ShortBlockReadsZerosAndLongOneStopsAt65)
{
    const TStatusBlock shortBlock = DecodeStatusBlock(Block({{0, 101}}, 1), 18);
    EXPECT_EQ(shortBlock.PanelClass, 101);
    EXPECT_EQ(shortBlock.LedWord, 0);
    EXPECT_EQ(shortBlock.Record.Bytes[4], 0xF0);   // the inverted bits of zeros

    const TStatusBlock empty = DecodeStatusBlock(QByteArray(), 17);
    EXPECT_EQ(empty.PanelClass, 0);
    // The older layout inverts bits 0x60 of record byte 1, so even an empty block yields 0x60
    // there.
    EXPECT_EQ(empty.Record.Bytes[1], 0x60);

    QByteArray longBlock = Block({{60, 0x12}, {61, 0x34}}, 70);
    // Offset 65 is the first one past the part that is read, so this value must have no effect.
    longBlock[65] = char(0xFF);
    EXPECT_EQ(DecodeStatusBlock(longBlock, 18).LedWord, 0x1234);
}

struct LayoutCase {
    const char* label;
    int databaseVersion;
    std::map<int, quint8> bytes;   // block offset -> value
    quint16 led;
    bool mapping;
    bool loop2;
    // An empty optional differs from false in the comparison: older layouts leave loops 3 and 4
    // unreported, newer ones answer true or false.
    std::optional<bool> loop3;
    std::optional<bool> loop4;
    std::map<int, quint8> record;  // record byte -> expected value (others as received)
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label << " (database " << c.databaseVersion << ")"; }

class StatusLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StatusLayout, Decodes)
{
    const LayoutCase& c = GetParam();
    const TStatusBlock status = DecodeStatusBlock(Block(c.bytes), c.databaseVersion);
    EXPECT_EQ(status.LedWord, c.led);
    EXPECT_EQ(status.MappingInProgress, c.mapping);
    EXPECT_EQ(status.Loop2Available, c.loop2);
    EXPECT_EQ(status.Loop3Available, c.loop3);
    EXPECT_EQ(status.Loop4Available, c.loop4);
    for (const auto& [index, value] : c.record)
        EXPECT_EQ(status.Record.Bytes[std::size_t(index)], value) << "record byte " << index;
}

constexpr std::optional<bool> kKept;

// Record byte n comes from block byte 32 + n, so ID 33, the top bit of record byte 4, is 0x80 at
// offset 36. The frequent 0x60 at 33 and 0xF0 at 36 cancel the inverted enabled bits: 0x60 ^ 0x60
// = 0, while 0x20 gives 0x40 and 0xE0 at 36 gives 0x10. Offset 47 is LED data in the older layout
// but record byte 15 in the newer.
INSTANTIATE_TEST_SUITE_P(Cases, StatusLayout, ::testing::Values(
    LayoutCase{"older LED word at 47", 17, {{47, 0x80}, {48, 0x00}, {60, 0x00}, {61, 0x80}, {33, 0x60}},
               0x8000, false, false, kKept, kKept, {{1, 0x00}}},
    LayoutCase{"newer LED word at 60", 18, {{47, 0x80}, {60, 0x00}, {61, 0x80}, {36, 0xF0}},
               0x0080, false, false, false, false, {{4, 0x00}, {15, 0x80}}},
    LayoutCase{"older record stops at byte 7", 17, {{39, 0x01}, {40, 0xFF}, {33, 0x60}},
               0, false, false, kKept, kKept, {{7, 0x01}, {8, 0x00}, {20, 0x00}}},
    LayoutCase{"newer record runs to byte 20", 18, {{52, 0xAA}, {36, 0xF0}},
               0, false, false, false, false, {{20, 0xAA}}},
    LayoutCase{"older mapping enabled bits inverted", 17, {{33, 0x20}},
               0, false, false, kKept, kKept, {{1, 0x40}}},
    LayoutCase{"loop 4 mapping enabled clear reads set", 18, {{36, 0xE0}},
               0, false, false, false, false, {{4, 0x10}}},
    LayoutCase{"older mapping in progress ID 8", 17, {{32, 0x01}, {33, 0x60}}, 0, true, false, kKept, kKept, {}},
    LayoutCase{"older mapping in progress ID 9", 17, {{33, 0xE0}}, 0, true, false, kKept, kKept, {}},
    LayoutCase{"older mapping suspended ID 32", 17, {{35, 0x01}, {33, 0x60}}, 0, true, false, kKept, kKept, {}},
    LayoutCase{"older mapping suspended ID 33", 17, {{36, 0x80}, {33, 0x60}}, 0, true, false, kKept, kKept, {}},
    LayoutCase{"older new starts ID 40", 17, {{36, 0x01}, {33, 0x60}}, 0, true, false, kKept, kKept, {}},
    LayoutCase{"older new starts ID 41", 17, {{37, 0x80}, {33, 0x60}}, 0, true, false, kKept, kKept, {}},
    LayoutCase{"older loop 2 available", 17, {{39, 0x08}, {33, 0x60}}, 0, false, true, kKept, kKept, {}},
    LayoutCase{"newer mapping in progress", 18, {{35, 0x02}, {36, 0xF0}}, 0, true, false, false, false, {}},
    LayoutCase{"newer mapping suspended", 18, {{40, 0x08}, {36, 0xF0}}, 0, true, false, false, false, {}},
    LayoutCase{"newer device new starts", 18, {{42, 0x10}, {36, 0xF0}}, 0, true, false, false, false, {}},
    LayoutCase{"newer loops 2 and 3 not 4", 18, {{47, 0x60}, {36, 0xF0}}, 0, false, true, true, false, {}},
    LayoutCase{"newer mapping enabled is no mapping", 18, {{36, 0x00}}, 0, false, false, false, false, {{4, 0xF0}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return CaseName(info.param.label); });

TEST(StatusBlock, RecordBitIDs)
{
    // IDs count from 1 with the highest bit of each byte first, so the lowest bit of byte 20 is 21
    // * 8 = 168; 0 and 169 lie outside and read as not set.
    TLoopStatusRecord record;
    record.Bytes[0] = 0x80;
    record.Bytes[1] = 0x01;
    record.Bytes[20] = 0x01;
    EXPECT_TRUE(record.IsIDSet(1));
    EXPECT_TRUE(record.IsIDSet(16));
    EXPECT_TRUE(record.IsIDSet(168));
    EXPECT_FALSE(record.IsIDSet(8));
    EXPECT_FALSE(record.IsIDSet(0));
    EXPECT_FALSE(record.IsIDSet(169));
    // The bit argument counts from the lowest bit, so bit 7 is the first ID of its byte: 1 * 8 + 8
    // - 7 = 9.
    EXPECT_EQ(TLoopStatusRecord::BitID(0, 7), 1);
    EXPECT_EQ(TLoopStatusRecord::BitID(1, 7), 9);
}

} // namespace
