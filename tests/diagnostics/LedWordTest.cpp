/*
 * Checks which faceplate lamps a 16-bit word lights for each brand, and how many lamps that
 * faceplate has. A case names only its lit lamps; the test walks the returned list and expects
 * silver for each lamp the case leaves out.
 */
#include "diagnostics/LedWord.h"

#include "CaseName.h"

#include <map>

using namespace zel;
using zel::test::CaseName;

namespace {

struct LampCase {
    const char* label;
    quint16 word;
    TChannel channel;
    std::size_t lamps;
    std::map<std::string, TLedColour> lit;   // every other lamp silver
};

void PrintTo(const LampCase& c, std::ostream* os) { *os << c.label; }

class FaceplateLampColours : public ::testing::TestWithParam<LampCase> {};

TEST_P(FaceplateLampColours, OnlyTheSetBitsShowTheirColour)
{
    const LampCase& c = GetParam();
    const std::vector<TFaceplateLamp> lamps = zel::FaceplateLamps(c.word, c.channel);
    ASSERT_EQ(lamps.size(), c.lamps);
    for (const TFaceplateLamp& lamp : lamps) {
        const auto lit = c.lit.find(lamp.Name);
        EXPECT_EQ(lamp.Colour, lit == c.lit.end() ? TLedColour::Silver : lit->second) << lamp.Name;
    }
}

// The low bits depend on the brand: 0x0001 lights Monitor on the 16 lamps of Wyd, while 0x000F
// lights nothing on the 12 lamps of Qor.
INSTANTIATE_TEST_SUITE_P(Words, FaceplateLampColours, ::testing::Values(
    LampCase{"trouble alone", 0x8000, TChannel::ADX_Qor, 12, {{"Trouble", TLedColour::Yellow}}},
    LampCase{"alarm alone", 0x0080, TChannel::ADX_KVR, 16, {{"Alarm", TLedColour::Red}}},
    LampCase{"power", 0x4000, TChannel::ADX_Sarn, 12, {{"Power", TLedColour::Lime}}},
    LampCase{"monitor on a Wyd faceplate", 0x0001, TChannel::ADX_Wyd, 16, {{"Monitor", TLedColour::Yellow}}},
    LampCase{"low bits without their lamps", 0x000F, TChannel::ADX_Qor, 12, {}}),
    [](const ::testing::TestParamInfo<LampCase>& info) { return CaseName(info.param.label); });

} // namespace
