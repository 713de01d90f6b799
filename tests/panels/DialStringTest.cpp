// Telephone numbers packed two characters a byte.

#include "panels/DialString.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Each row runs both ways: its text is packed and compared as upper-case hex, then the packed
// bytes are unpacked and compared with the characters the row expects to survive. The first
// character of a pair goes into the low nibble, so "123" becomes 21 F3, and F fills the rest up to
// ten bytes.
struct DialCase {
    const char* name;
    const char* text;
    const char* packedHex;
    const char* unpacked;
};
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }

class DialStrings : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialStrings, PackAndUnpack)
{
    const DialCase& c = GetParam();
    const QByteArray packed = PackDialString(QString::fromLatin1(c.text));
    EXPECT_EQ(packed.toHex().toUpper(), QByteArray(c.packedHex));
    EXPECT_EQ(UnpackDialString(packed), QString::fromLatin1(c.unpacked));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialStrings,
    ::testing::Values(DialCase{"Digits", "123", "21F3FFFFFFFFFFFFFFFF", "123"},
                      DialCase{"StarAndComma", "*70,555", "7CE055F5FFFFFFFFFFFF", "*70,555"},
                      DialCase{"Empty", "", "FFFFFFFFFFFFFFFFFFFF", ""},
                      DialCase{"OtherCharactersAreFiller", "1-2#", "F1D2FFFFFFFFFFFFFFFF", "12#"},
                      DialCase{"TwentyCharactersKept", "0123456789012345678999", "10325476981032547698", "01234567890123456789"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialStringBytes, NibblesWithoutACharacterGiveNothing)
{
    // Read low nibble first, BA 1F gives A, B, F and 1, and only the 1 stands for a character.
    EXPECT_EQ(UnpackDialString(QByteArray::fromHex("BA1F")), QStringLiteral("1"));
}

} // namespace
} // namespace zel::test
