// The status lamps of the faceplates as tables: the addressable LED word per channel and the
// conventional status holder per family.

#include "tests/CaseName.h"

#include "app/faceplates/FaciaLeds.h"
#include "schemas/Status.h"

namespace zel::test {
namespace {

using L = TFaciaLed;
using C = TLedColour;

// This is a lamp that belongs to the faceplate but has nothing to report: On is true and the
// colour is silver. It differs from a lamp that is switched off, where On is false, and from a
// lamp the state doesn't hold at all, for which Find returns nullptr.
const TLedState kSilver{true, C::Silver};

// One row of the word table. Lamps in expected must be present with exactly that state, lamps in
// untouched must be absent from the result, and a lamp in neither list isn't checked.
struct WordCase {
    const char* label;
    quint16 word;
    TChannel channel;
    std::vector<std::pair<L, TLedState>> expected;
    std::vector<L> untouched;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WordCase. A failing case is then printed by its label instead of as raw bytes.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.label; }

class ADXFacia : public ::testing::TestWithParam<WordCase> {};

TEST_P(ADXFacia, LightsTheLampsOfTheWord)
{
    const WordCase& c = GetParam();
    // The same word can give different lamps on different channels, so the channel is part of each
    // case.
    const TFaciaState state = UpdateADXFacia(c.word, c.channel);
    for (const auto& [led, expected] : c.expected) {
        const TLedState* got = state.Find(led);
        // An ASSERT, because the next line dereferences the pointer. The lamp is printed as its
        // enum number.
        ASSERT_NE(got, nullptr) << int(led);
        EXPECT_EQ(*got, expected) << int(led);
    }
    for (L led : c.untouched)
        EXPECT_EQ(state.Find(led), nullptr) << int(led);
}

// Each row sets only the bits it is about, for example (1 << 6) | (1 << 5) | (1 << 4) | (1 << 9) =
// 0x270 for four yellow lamps. The value 0x000F appears twice on purpose: on KVR it lights four
// lamps, while on Sarn the same bits must not even create entries for them. Qor gets 0xFFFF, so no
// bit at all may bring those four in.
const WordCase kWords[] = {
    {"word 0 leaves every lamp silver", 0, TChannel::ADX_KVR,
     {{L::Trouble, kSilver}, {L::Power, kSilver}, {L::Alarm, kSilver}, {L::UserKey2, kSilver},
      {L::ADXMonitor, kSilver}, {L::ADXDrill, kSilver}},
     {}},
    {"bit 7 alarm red", 1 << 7, TChannel::ADX_Wyd,
     {{L::Alarm, {true, C::Red}}, {L::Trouble, kSilver}}, {}},
    {"bit 14 power lime", 1 << 14, TChannel::ADX_Qor, {{L::Power, {true, C::Lime}}, {L::Alarm, kSilver}}, {}},
    {"bit 15 trouble yellow", 1 << 15, TChannel::ADX_Sarn, {{L::Trouble, {true, C::Yellow}}}, {}},
    {"service detector user keys and remote disconnect", (1 << 6) | (1 << 5) | (1 << 4) | (1 << 9), TChannel::ADX_Qor,
     {{L::ADXServiceDetector, {true, C::Yellow}}, {L::UserKey1, {true, C::Yellow}},
      {L::UserKey2, {true, C::Yellow}}, {L::ADXRemoteDisconnect, {true, C::Yellow}}},
     {}},
    {"Qor never touches the four KVR lamps", 0xFFFF, TChannel::ADX_Qor, {{L::Trouble, {true, C::Yellow}}},
     {L::ADXMonitor, L::ADXReset, L::ADXPanelSilence, L::ADXDrill}},
    {"Sarn never touches the four KVR lamps", 0x000F, TChannel::ADX_Sarn, {{L::Alarm, kSilver}},
     {L::ADXMonitor, L::ADXReset, L::ADXPanelSilence, L::ADXDrill}},
    {"KVR lamps of bits 0 to 3", 0x000F, TChannel::ADX_KVR,
     {{L::ADXMonitor, {true, C::Yellow}}, {L::ADXDrill, {true, C::Yellow}}, {L::ADXPanelSilence, {true, C::Yellow}},
      {L::ADXReset, {true, C::Yellow}}},
     {}},
};

// GoogleTest wants parameter names that are unique and free of spaces, so the label goes through
// CaseName. Two labels in one table must not end up as the same name.
INSTANTIATE_TEST_SUITE_P(Words, ADXFacia, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return CaseName(info.param.label); });

TEST(ADXFaciaReset, SwitchesEveryLampOfTheChannelOff)
{
    const TFaciaState kvr = ResetADXFacia(TChannel::ADX_KVR);
    const TFaciaState qor = ResetADXFacia(TChannel::ADX_Qor);
    // A reset returns an entry for each lamp of the channel, not an empty state. KVR has 16 and
    // Qor 12; the difference of four fits the four lamps that the word table lists as untouched
    // for Qor.
    EXPECT_EQ(kvr.Leds.size(), 16u);
    EXPECT_EQ(qor.Leds.size(), 12u);
    for (const auto& [key, led] : kvr.Leds)
        EXPECT_FALSE(led.On) << int(key.first);
}

// ---- Conventional status ----

struct StatusCase {
    const char* label;
    // Passed on as the last argument of ConvStatusFacia. In the table below, the water flow,
    // service detector and remote disconnect lamps are expected only when it is true.
    bool vox;
    // Changes a fresh TStatus in place, after the test has set the AC failure to "No".
    std::function<void(TStatus&)> status;
    // The key pairs a lamp with a number: 0 for a lamp of the whole panel, otherwise the IDC zone
    // or NAC it stands for, so {L::IDCAlarm, 5} is the alarm lamp of zone 5.
    std::vector<std::pair<TLedKey, TLedState>> expected;
    std::vector<TLedKey> untouched;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.label; }

class ConvFacia : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ConvFacia, ColoursTheFaceplateFromTheStatus)
{
    const StatusCase& c = GetParam();
    TStatus status;
    // Power is lime only when the AC failure reads "No"; an empty value leaves it silver. This
    // line must come before the case's own function, so that a case can still overwrite the value.
    status.StatusSystem()->SetAC_Failure(QStringLiteral("No"));
    c.status(status);
    // The faceplate has 5 IDC zones and 2 NACs. That is why the quiet panel finds a lamp for zone
    // 5 and NAC 2 but none for zone 6 and NAC 3.
    const TFaciaState state = ConvStatusFacia(status, 5, 2, c.vox);
    for (const auto& [key, expected] : c.expected) {
        const TLedState* got = state.Find(key.first, key.second);
        ASSERT_NE(got, nullptr) << int(key.first) << "/" << key.second;
        EXPECT_EQ(*got, expected) << int(key.first) << "/" << key.second;
    }
    for (const TLedKey& key : c.untouched)
        EXPECT_EQ(state.Find(key.first, key.second), nullptr) << int(key.first);
}

// The rows also fix how zone states reach the lamps of the whole panel. NAC 4 lies beyond the 2
// NACs of the faceplate and so has no lamp here, yet its short still lights the general Trouble
// lamp, while NAC 2 stays silver.
const StatusCase kStatuses[] = {
    {"quiet panel", false, [](TStatus&) {},
     {{{L::Alarm, 0}, kSilver}, {{L::Trouble, 0}, kSilver}, {{L::Power, 0}, {true, C::Lime}},
      {{L::IDCAlarm, 5}, kSilver}, {{L::NACTrouble, 2}, kSilver}},
     {{L::WaterFlow, 0}, {L::IDCAlarm, 6}, {L::NACTrouble, 3}}},
    {"zone in alarm and trouble shows red only", false,
     [](TStatus& s) {
         // Within one zone an alarm suppresses the trouble lamp, but the panel's general Alarm and
         // Trouble lamps light side by side. The spellings "Yes" and "YES" must count alike.
         s.GetStatusIDC(2)->SetAlarm(QStringLiteral("Yes"));
         s.GetStatusIDC(2)->SetTrouble(QStringLiteral("YES"));
     },
     {{{L::IDCAlarm, 2}, {true, C::Red}}, {{L::IDCTrouble, 2}, kSilver}, {{L::Alarm, 0}, {true, C::Red}},
      {{L::Trouble, 0}, {true, C::Yellow}}},
     {}},
    {"empty AC failure leaves power silver", false, [](TStatus& s) { s.StatusSystem()->SetAC_Failure(QString()); },
     {{{L::Power, 0}, kSilver}}, {}},
    {"AC failure yes leaves power silver and lights trouble", false,
     [](TStatus& s) { s.StatusSystem()->SetAC_Failure(QStringLiteral("Yes")); },
     {{{L::Power, 0}, kSilver}, {{L::Trouble, 0}, {true, C::Yellow}}}, {}},
    {"Vox service detector lights its zone supervisory lamp", true,
     [](TStatus& s) { s.GetStatusIDC(4)->SetService_Detector(QStringLiteral("Yes")); },
     {{{L::ServiceDetector, 0}, {true, C::Yellow}}, {{L::IDCSupervisory, 4}, {true, C::Yellow}},
      {{L::Supervisory, 0}, kSilver}},
     {}},
    {"plain panel shows no water flow or service detector", false,
     [](TStatus& s) {
         // Without Vox a water flow is treated as an ordinary alarm: zone 1 and the general Alarm
         // lamp turn red. The service detector of zone 3 shows nowhere, not even on the zone's
         // supervisory lamp.
         s.GetStatusIDC(1)->SetWaterFlow(QStringLiteral("Yes"));
         s.GetStatusIDC(3)->SetService_Detector(QStringLiteral("Yes"));
     },
     {{{L::Alarm, 0}, {true, C::Red}}, {{L::IDCAlarm, 1}, {true, C::Red}}, {{L::IDCSupervisory, 3}, kSilver}},
     {{L::WaterFlow, 0}, {L::ServiceDetector, 0}, {L::RemoteDisconnect, 0}}},
    {"Vox water flow and remote disconnect", true,
     [](TStatus& s) {
         // With Vox the water flow has a red lamp of its own, and a remote disconnect lights both
         // its own lamp and the general Trouble lamp.
         s.GetStatusIDC(1)->SetWaterFlow(QStringLiteral("Yes"));
         s.StatusSystem()->SetRemote_Disconnect(QStringLiteral("Yes"));
     },
     {{{L::WaterFlow, 0}, {true, C::Red}}, {{L::RemoteDisconnect, 0}, {true, C::Yellow}},
      {{L::Trouble, 0}, {true, C::Yellow}}},
     {}},
    {"disabled NAC lights disable trouble and its lamp", false,
     [](TStatus& s) { s.GetStatusNAC(2)->SetDisabled(QStringLiteral("Yes")); },
     {{{L::Disable, 0}, {true, C::Yellow}}, {{L::Trouble, 0}, {true, C::Yellow}},
      {{L::NACTrouble, 2}, {true, C::Yellow}}},
     {}},
    {"shorted NAC 4 beyond the model still troubles the panel", false,
     [](TStatus& s) { s.GetStatusNAC(4)->SetShorted(QStringLiteral("Yes")); },
     {{{L::Trouble, 0}, {true, C::Yellow}}, {{L::NACTrouble, 2}, kSilver}}, {}},
    {"battery annunciator ground walk test and silence", false,
     [](TStatus& s) {
         // Five system conditions are set together to show that none hides another. Disable stays
         // silver, since none of them disables anything.
         s.StatusSystem()->SetBattery_Bad(QStringLiteral("Yes"));
         s.StatusSystem()->SetAnnunciator_Communication_Trouble(QStringLiteral("Yes"));
         s.StatusSystem()->SetGround_Fault(QStringLiteral("Yes"));
         s.StatusSystem()->SetWalk_Test(QStringLiteral("Yes"));
         s.StatusSystem()->SetSignal_Silenced(QStringLiteral("Yes"));
     },
     {{{L::BattTrouble, 0}, {true, C::Yellow}}, {{L::AnnunTrouble, 0}, {true, C::Yellow}},
      {{L::GndFault, 0}, {true, C::Yellow}}, {{L::WalkTest, 0}, {true, C::Yellow}},
      {{L::AlarmSilence, 0}, {true, C::Yellow}}, {{L::Disable, 0}, kSilver}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Statuses, ConvFacia, ::testing::ValuesIn(kStatuses),
                         [](const auto& info) { return CaseName(info.param.label); });

TEST(ConvFaciaButtons, DisableButtonsFollowTheirZones)
{
    TStatus status;
    // Lower case on purpose: this spelling has to count as well.
    status.GetStatusIDC(3)->SetDisabled(QStringLiteral("yes"));
    const TFaciaState state = ConvStatusFacia(status, 3, 2, false);
    // The maps run from 1 to the zone counts passed in, 3 and 2, with false for a zone in use.
    // Comparing whole maps also fails on a missing or an extra zone.
    EXPECT_EQ(state.IDCDisabled, (std::map<int, bool>{{1, false}, {2, false}, {3, true}}));
    EXPECT_EQ(state.NACDisabled, (std::map<int, bool>{{1, false}, {2, false}}));
}

} // namespace
} // namespace zel::test
