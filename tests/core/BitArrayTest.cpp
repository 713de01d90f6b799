/*
 * These tests check bit arrays at three levels: free routines turning binary and hex text into
 * each other, TBitArrayHelper built from hex text, and T_BitArray built from a bit count. The
 * helper keeps both bits and a stored text, so many cases compare the two after a change to see
 * which one was refreshed. Refused input raises std::runtime_error, which FaultOf turns into its
 * message so that a fault is compared like any other result. Each test builds its own objects, so
 * none depends on another having run.
 */
#include "core/BitArray.h"
#include "core/BitArrayHelper.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace zel;

namespace {

// Runs the call and returns the message of the std::runtime_error it raises ("" for none).
template <typename F> std::string FaultOf(F&& call)
{
    // Only std::runtime_error is caught. Another exception type, such as std::out_of_range,
    // escapes and fails the test, so the type is checked along with the message.
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// Bits come out in ascending order, so the expected lists must be written in that order too. The
// loop stops at the helper's own size and so stays clear of the access fault.
std::vector<int> SetBitsOf(const TBitArrayHelper& h)
{
    std::vector<int> bits;
    for (int n = 0; n < h.SizeInBits(); ++n)
        if (h.GetBit(n))
            bits.push_back(n);
    return bits;
}

// ---- Free text routines ----

TEST(HexText, DigitTableHasFourBitsPerDigitInEitherCase)
{
    const char* digits = "0123456789ABCDEF";
    for (int v = 0; v < 16; ++v) {
        // The expected group is built from bit 3 down to bit 0, so the highest bit comes first: 10
        // gives 1010.
        QString expected;
        for (int b = 3; b >= 0; --b)
            expected += (v >> b) & 1 ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(HexDigitBits(QLatin1Char(digits[v])), expected) << v;
        EXPECT_EQ(HexDigitBits(QChar(QLatin1Char(digits[v])).toLower()), expected) << v;
    }
    EXPECT_EQ(HexDigitBits(QLatin1Char('A')), QStringLiteral("1010"));
    // A character that is no hex digit yields an empty text, not a fault.
    EXPECT_TRUE(HexDigitBits(QLatin1Char('G')).isEmpty());
    EXPECT_TRUE(HexDigitBits(QLatin1Char(' ')).isEmpty());
}

struct TextCase {
    const char* in;
    const char* out;
};

TEST(HexText, BinaryToHex)
{
    // Digits are grouped by four from the right and leading zeros are kept: 10000 splits into 1
    // and 0000 and gives 10, while 000011111111 gives 0FF.
    const TextCase cases[] = {
        {"101", "5"}, {"", ""}, {"0", "0"}, {"0000", "0"}, {"10000", "10"},
        {"11111111", "FF"}, {"1010101111001101", "ABCD"}, {"000011111111", "0FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinaryToHexText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(HexText, BinaryToHexRefusesOtherCharacters)
{
    // Blanks are refused too, inside the text or alone. Only the truly empty text converts to an
    // empty result.
    for (const char* bad : {"10 1", "102", "abc", " ", "1-"})
        EXPECT_EQ(FaultOf([&] { BinaryToHexText(QString::fromLatin1(bad)); }), "Not a binary") << bad;
}

TEST(HexText, HexToBinaryAndStripLeadingZeros)
{
    // Every hex digit gives four bits, leading zeros included, and an unknown character adds
    // nothing: in G1 the G vanishes and 0001 remains.
    const TextCase toBinary[] = {{"A", "1010"}, {"f0", "11110000"}, {"G1", "0001"}, {"", ""}, {"0F", "00001111"}};
    for (const auto& c : toBinary)
        EXPECT_EQ(HexToBinaryText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;

    // The last digit survives even when it is zero, so 000 becomes 0, but an empty text stays
    // empty.
    const TextCase strip[] = {{"000", "0"}, {"0010", "10"}, {"", ""}, {"0", "0"}, {"A0", "A0"}, {"00A", "A"}};
    for (const auto& c : strip)
        EXPECT_EQ(StripLeadingZeros(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// ---- TBitArrayHelper ----

struct HelperCase {
    const char* hex;
    // A size of 0 asks for an automatic size: four bits per hex digit once leading zeros are
    // dropped, and 8 bits for a single digit. 1FF gives 12 and 00FF gives 8.
    int size;
    int expectSize;
    const char* expectHex;
    // The binary text follows the digits as given, not the size: 00FF shows sixteen digits in an
    // array of 8 bits, and 1 shows four in an array of 20.
    const char* expectBinary;
    std::vector<int> expectBits;
    uint32_t expectInt;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const HelperCase& c, std::ostream* os) { *os << '"' << c.hex << "\" size " << c.size; }

// "Hex_1FF_Size0", "Hex_Empty_Size0", "Hex_a5_Size0" (blanks around it dropped).
std::string HelperCaseName(const ::testing::TestParamInfo<HelperCase>& info)
{
    // GoogleTest requires unique names within a suite, so two cases may share a hex text only if
    // their sizes differ.
    return "Hex_" + zel::test::CaseName(info.param.hex) + "_Size" + std::to_string(info.param.size);
}

class HelperBuild : public ::testing::TestWithParam<HelperCase> {};

TEST_P(HelperBuild, SizeBitsAndTexts)
{
    const HelperCase& c = GetParam();
    TBitArrayHelper h(QString::fromLatin1(c.hex), c.size);
    EXPECT_EQ(h.SizeInBits(), c.expectSize);
    // Part bytes count as whole ones: 12 bits take 2 bytes, 20 bits take 3.
    EXPECT_EQ(h.SizeInBytes(), (c.expectSize + 7) / 8);
    EXPECT_EQ(h.HexValue(), QString::fromLatin1(c.expectHex));
    EXPECT_EQ(h.ToBinary(), QString::fromLatin1(c.expectBinary));
    EXPECT_EQ(SetBitsOf(h), c.expectBits);
    EXPECT_EQ(h.ToInt(), c.expectInt);
}

INSTANTIATE_TEST_SUITE_P(Cases, HelperBuild, ::testing::Values(
    HelperCase{"0", 0, 8, "0", "0000", {}, 0},
    HelperCase{"", 0, 8, "0", "0000", {}, 0},
    HelperCase{"A", 8, 8, "A", "1010", {1, 3}, 10},
    HelperCase{"1FF", 0, 12, "1FF", "000111111111", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0x1FF},
    HelperCase{"00FF", 0, 8, "FF", "0000000011111111", {0, 1, 2, 3, 4, 5, 6, 7}, 0xFF},
    // The high digit is lost but the text stays until a bit is set.
    HelperCase{"FF", 4, 4, "FF", "11111111", {0, 1, 2, 3}, 15},
    // Blanks are trimmed, lower case is accepted and kept in the stored text.
    HelperCase{" a5 ", 0, 8, "a5", "10100101", {0, 2, 5, 7}, 0xA5},
    HelperCase{"1", 20, 20, "1", "0001", {0}, 1},
    HelperCase{"FFFFFFFF", 0, 32, "FFFFFFFF", "11111111111111111111111111111111",
               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                26, 27, 28, 29, 30, 31},
               0xFFFFFFFFu}),
    HelperCaseName);

TEST(BitArrayHelper, SetBitRefreshesTextAndAutomaticSizeFollowsIt)
{
    TBitArrayHelper a(QStringLiteral("1FF"), 0);
    ASSERT_TRUE(a.GetBit(8));
    // Clearing bit 8 leaves FF, and the automatic size is worked out again from the new text,
    // going from 12 bits to 8.
    a.SetBit(8, false);
    EXPECT_EQ(a.HexValue(), QStringLiteral("FF"));
    EXPECT_EQ(a.SizeInBits(), 8);
    // The array shrank: the old top bits are out of reach now, and it does not grow back.
    EXPECT_EQ(FaultOf([&] { a.SetBit(8, true); }), "Array access fault.");
    // Asking for 100 bits gives only 12, the size the array had when it was built from 1FF.
    a.SetSizeInBits(100);
    EXPECT_EQ(a.SizeInBits(), 12);

    TBitArrayHelper fixed(QStringLiteral("FF"), 4);
    // Bit 0 is already set, but the call still rebuilds the text from the four bits held, so the
    // lost high digit now disappears from it.
    fixed.SetBit(0, true);
    EXPECT_EQ(fixed.HexValue(), QStringLiteral("F"));
    EXPECT_EQ(fixed.ToBinary(), QStringLiteral("1111"));

    TBitArrayHelper ten(QStringLiteral("3FF"), 10);
    // A size given explicitly does not follow the text: it stays at 10 after the top bit is
    // cleared.
    ten.SetBit(9, false);
    EXPECT_EQ(ten.HexValue(), QStringLiteral("1FF"));
    EXPECT_EQ(ten.SizeInBits(), 10);
    ten.SetBit(-2, false); // a negative offset stands for its absolute value
    EXPECT_EQ(ten.HexValue(), QStringLiteral("1FB"));
    EXPECT_EQ(ten.ToBinary(), QStringLiteral("000111111011"));

    TBitArrayHelper grow(QStringLiteral("1"), 0);
    // Bit 7 is within reach because a single digit already gets 8 bits; 0x01 with 0x80 added reads
    // 81.
    grow.SetBit(7, true);
    EXPECT_EQ(grow.HexValue(), QStringLiteral("81"));
    EXPECT_EQ(grow.SizeInBits(), 8);
}

TEST(BitArrayHelper, ResetBuildsAgain)
{
    TBitArrayHelper h(QStringLiteral("FFFF"), 0);
    // Reset replaces the text, the bits and the sizing mode together; nothing of the sixteen old
    // bits may remain.
    h.Reset(QStringLiteral("3"), 8);
    EXPECT_EQ(h.SizeInBits(), 8);
    EXPECT_EQ(SetBitsOf(h), (std::vector<int>{0, 1}));
    EXPECT_EQ(h.HexValue(), QStringLiteral("3"));
}

TEST(BitArrayHelper, Faults)
{
    // The size decides here, not the value: 1 would fit an integer, but an array of 40 bits is
    // refused.
    TBitArrayHelper forty(QStringLiteral("1"), 40);
    EXPECT_EQ(FaultOf([&] { forty.ToInt(); }), "Out of range");
    TBitArrayHelper eight(QStringLiteral("0"), 8);
    EXPECT_EQ(FaultOf([&] { eight.GetBit(8); }), "Array access fault.");
    EXPECT_EQ(FaultOf([] { TBitArrayHelper(QStringLiteral("0"), -1); }), "Attempting to allocate bit array on heap.");
    // 131057 digits need 524228 bits, just over the limit of 524224 that 131056 digits would meet
    // exactly.
    EXPECT_EQ(FaultOf([] { TBitArrayHelper(QString(131057, QLatin1Char('F')), 0); }),
              "Attempting to allocate bit array on heap.");
}

TEST(BitArrayHelper, GetBytesTakesLastDigits)
{
    TBitArrayHelper h(QStringLiteral("1234"), 0);
    // Each byte asked for takes two digits from the right end; asking for more than there are
    // returns the whole text.
    EXPECT_EQ(h.GetBytes(1), QStringLiteral("34"));
    EXPECT_EQ(h.GetBytes(2), QStringLiteral("1234"));
    EXPECT_EQ(h.GetBytes(4), QStringLiteral("1234"));
    EXPECT_EQ(h.GetBytes(0), QString());
    TBitArrayHelper leading(QStringLiteral("0005"), 16);
    EXPECT_EQ(leading.GetBytes(2), QStringLiteral("5")); // not padded
    TBitArrayHelper tiny(QStringLiteral("FF"), 1);
    EXPECT_EQ(tiny.GetBytes(1), QStringLiteral("F")); // no more digits than bits
}

struct LogicCase {
    const char* a;
    int sizeA;
    const char* b;
    int sizeB;
    TLogicOperation op;
    const char* result;
};

TEST(BitArrayHelper, LogicizeBits)
{
    // The result is padded to the full width of the array, so 3C AND 0F gives 0C, where HexValue
    // would drop the zero.
    const LogicCase cases[] = {
        {"0F", 8, "F0", 8, TLogicOperation::logOR, "FF"},
        {"3C", 8, "0F", 8, TLogicOperation::logAND, "0C"},
        // Different sizes: the bits stay as they were.
        {"0F", 8, "F0", 12, TLogicOperation::logOR, "0F"},
        {"0F", 8, "F0", 12, TLogicOperation::logAND, "0F"},
    };
    for (const auto& c : cases) {
        TBitArrayHelper a(QString::fromLatin1(c.a), c.sizeA);
        const TBitArrayHelper b(QString::fromLatin1(c.b), c.sizeB);
        EXPECT_EQ(a.LogicizeBits(b, c.op), QString::fromLatin1(c.result)) << c.a << " " << c.b;
    }
    // 199 correlation groups: 50 digits, leading zeros included.
    TBitArrayHelper low(QStringLiteral("1"), 199);
    // The digit 4 followed by 48 zeros sets bit 194 (48 * 4 + 2), close to the top of the 199
    // bits.
    const TBitArrayHelper high(QStringLiteral("4") + QString(48, QLatin1Char('0')), 199);
    EXPECT_EQ(low.LogicizeBits(high, TLogicOperation::logOR),
              QStringLiteral("04") + QString(47, QLatin1Char('0')) + QStringLiteral("1"));

    // The stored text is not refreshed by the combination.
    TBitArrayHelper a(QStringLiteral("0F"), 8);
    a.LogicizeBits(TBitArrayHelper(QStringLiteral("F0"), 8), TLogicOperation::logOR);
    // HexValue still shows the text from construction while ToInt reads the combined bits, so the
    // two disagree until something refreshes the text.
    EXPECT_EQ(a.HexValue(), QStringLiteral("F"));
    EXPECT_EQ(a.ToInt(), 0xFFu);
}

// ---- T_BitArray ----

TEST(BitArray, SizeLimits)
{
    EXPECT_EQ(FaultOf([] { T_BitArray(0); }), "Attempting to allocate bit array on heap.");
    // The limit is 65528 whole bytes, or 524224 bits; one bit more is refused, as is an empty
    // array.
    EXPECT_EQ(FaultOf([] { T_BitArray(524225); }), "Attempting to allocate bit array on heap.");
    T_BitArray largest(524224);
    EXPECT_EQ(largest.GetBitArraySizeInBytes(), 65528);
    T_BitArray odd(9);
    EXPECT_EQ(odd.GetBitArraySizeInBytes(), 2);
}

TEST(BitArray, OffsetsAndBytes)
{
    T_BitArray a(16);
    a.SetBit(3, true);
    // A negative bit offset counts as its absolute value, both reading and writing. Bit 9 lands in
    // byte 1 as 0x02, since bit 0 is the lowest of each byte.
    EXPECT_TRUE(a.GetBit(-3));
    a.SetBit(-9, true);
    EXPECT_TRUE(a.GetBit(9));
    EXPECT_EQ(a.GetByte(0), 0x08);
    EXPECT_EQ(a.GetByte(1), 0x02);
    EXPECT_EQ(FaultOf([&] { a.GetBit(16); }), "Array access fault.");
    EXPECT_EQ(FaultOf([&] { a.GetBit(-16); }), "Array access fault.");
    // INT32_MIN has no positive counterpart in 32 bits, so its absolute value cannot be used and
    // the call must fault.
    EXPECT_EQ(FaultOf([&] { a.SetBit(INT32_MIN, true); }), "Array access fault.");
    EXPECT_EQ(FaultOf([&] { a.GetByte(2); }), "Array access fault.");
    // Byte offsets get no absolute value, unlike bit offsets.
    EXPECT_EQ(FaultOf([&] { a.SetByte(-1, 0); }), "Array access fault.");

    // The whole byte is replaced: bits 12 to 15 are set and bit 9, set earlier, is cleared.
    a.SetByte(1, 0xF0);
    EXPECT_TRUE(a.GetBit(12));
    EXPECT_FALSE(a.GetBit(9));
    // Both ends are included: bits 2 to 5 make 0x3C.
    a.FillBits(2, 5, true);
    EXPECT_EQ(a.GetByte(0), 0x3C);
    a.FillBits(5, 2, false); // end below start: nothing
    EXPECT_EQ(a.GetByte(0), 0x3C);
    a.ClearArray();
    EXPECT_EQ(a.GetByte(0) | a.GetByte(1), 0);
}

TEST(BitArray, FindFirst)
{
    T_BitArray a(12);
    // Bits 0 to 4 are set, so the first clear one is 5. The search includes its starting offset.
    a.FillBits(0, 4, true);
    a.SetBit(9, true);
    EXPECT_EQ(a.FindFirstSetBitOffset(5), 9);
    EXPECT_EQ(a.FindFirstSetBitOffset(10), -1);
    EXPECT_EQ(a.FindFirstUnsetBitOffset(0), 5);
    EXPECT_EQ(a.FindFirstBitOfValue(9, true), 9);
    // A start outside the array answers -1 without a fault, and a negative start is not turned
    // into its absolute value.
    EXPECT_EQ(a.FindFirstSetBitOffset(-1), -1);
    EXPECT_EQ(a.FindFirstUnsetBitOffset(12), -1);
}

TEST(BitArray, ValuesInRanges)
{
    struct MinCase { int32_t value; int bits; };
    // The sign bit is not counted: -1 needs 31 bits and INT32_MIN needs none.
    for (const MinCase& c : {MinCase{0, 0}, MinCase{1, 1}, MinCase{5, 3}, MinCase{0x40000000, 31},
                             MinCase{INT32_MIN, 0}, MinCase{-1, 31}})
        EXPECT_EQ(T_BitArray::MinNumberOfBits(c.value), c.bits) << c.value;

    // The arguments are value, first bit and last bit, both ends included. 5 needs three bits, so
    // 2 to 4 holds it and 2 to 3 does not. A reversed range holds nothing, not even 0.
    EXPECT_TRUE(T_BitArray::DoesItFit(5, 2, 4));
    EXPECT_FALSE(T_BitArray::DoesItFit(5, 2, 3));
    EXPECT_FALSE(T_BitArray::DoesItFit(0, 3, 2));
    EXPECT_TRUE(T_BitArray::DoesItFit(0, 3, 3));

    T_BitArray a(48);
    a.FillBits(0, 47, true);
    EXPECT_FALSE(a.WriteValue(5, 2, 3));
    EXPECT_EQ(a.ReadValue(0, 7), 0xFF); // nothing written
    EXPECT_TRUE(a.WriteValue(5, 2, 6)); // the whole range is written, high bits 0
    // Bits 0, 1 and 7 keep their ones (0x83) and 5 shifted by two adds 0x14, which makes 0x97.
    EXPECT_EQ(a.GetByte(0), 0x97);
    EXPECT_EQ(a.ReadValue(2, 6), 5);
    // A reversed range reads as 0.
    EXPECT_EQ(a.ReadValue(6, 2), 0);
    // A range wider than 32 bits writes zeros above bit 31.
    EXPECT_TRUE(a.WriteValue(-1, 0, 39));
    EXPECT_EQ(a.ReadValue(0, 31), -1);
    EXPECT_EQ(a.ReadValue(32, 39), 0);
    // The bits just past the written range must keep the ones from the first fill.
    EXPECT_EQ(a.ReadValue(40, 47), 0xFF);
}

TEST(BitArray, CombineAndCompare)
{
    T_BitArray a(12), b(12), c(13);
    a.SetByte(0, 0x0F);
    b.SetByte(0, 0xF0);
    b.SetByte(1, 0x01);
    // The comparison is three-way: -1 for less, 0 for equal, 1 for greater.
    EXPECT_EQ(a.IsEqual(b), -1);
    EXPECT_EQ(b.IsEqual(a), 1);
    // Size counts before content: c has no bit set but is one bit longer, so it ranks above a.
    EXPECT_EQ(a.IsEqual(c), -1);
    EXPECT_EQ(c.IsEqual(a), 1);
    // Combining arrays of different sizes is refused and leaves the target as it was.
    EXPECT_FALSE(a.ORBits(c));
    EXPECT_EQ(a.GetByte(0), 0x0F);
    EXPECT_TRUE(a.ORBits(b));
    EXPECT_EQ(a.GetByte(0), 0xFF);
    EXPECT_EQ(a.GetByte(1), 0x01);
    // After the OR, a holds 0x1FF against 0x1F0 in b; the AND then brings it down to exactly b.
    EXPECT_EQ(a.IsEqual(b), 1);
    EXPECT_TRUE(a.ANDBits(b));
    EXPECT_EQ(a.IsEqual(b), 0);
    EXPECT_FALSE(a.ANDBits(c));
}

TEST(BitArray, ShowAsString)
{
    T_BitArray a(20);
    a.SetBit(0, true);
    a.SetBit(5, true);
    a.SetBit(15, true);
    // Bit 0 is written first, with a dot after four bits, a blank after eight and a star after
    // sixteen. The separators follow the absolute offset, so the range 14 to 17 has its star after
    // bit 15.
    EXPECT_EQ(a.ShowAsString(), QStringLiteral("1000.0100 0000.0001 * 0000."));
    EXPECT_EQ(a.ShowAsString(14, 17), QStringLiteral("01 * 00"));
}

} // namespace
