// What each faceplate click selects, as tables of picture to node code.

#include "tests/CaseName.h"

#include "app/faceplates/FaceplateClicks.h"

namespace zel::test {
namespace {

// Checks the functions that turn a click on a faceplate part into a tree node code, without
// building a window. Each table row holds the arguments of one click with the code and the add
// flag expected back, and one parameterized test per table runs all its rows. Conventional models
// and the addressable panel have separate functions and tables. Two plain tests cover what the
// tables leave out: the multi-selection flag and the connection method behind a picture.
struct ConvClickCase {
    const char* label;
    TPanelType model;
    TConvPart part;
    int index;
    bool ctrl;
    int code; // -1: nothing
    bool add;
};
void PrintTo(const ConvClickCase& c, std::ostream* os) { *os << c.label; }

class ConvClicks : public ::testing::TestWithParam<ConvClickCase> {};

TEST_P(ConvClicks, SelectTheNodeOfThePicture)
{
    const ConvClickCase& c = GetParam();
    const TClickTarget t = ConvClick(c.model, c.part, c.index, c.ctrl);
    EXPECT_EQ(t.Code, c.code);
    EXPECT_EQ(t.Add, c.add);
}

using P = TConvPart;
using T = TPanelType;
// The first digit of a code stands for the model: 3 to 5 for TorA to TorC, 6 to 8 for VoxA to
// VoxC. Zones then count from 20 and NACs from 30, but zone numbers are lowered by one and NAC
// numbers are not: zone 7 of TorC is 500 + 20 + 6 = 526, and NAC 2 of VoxB is 700 + 30 + 2 = 732.
// Page changes pass their code on as the index, except on VoxC, where only the dialer's pages do.
const ConvClickCase kConv[] = {
    {"TorC zone 7", T::TorC, P::IDCZone, 7, false, 526, false},
    {"TorA zone 1", T::TorA, P::IDCZone, 1, false, 320, false},
    {"VoxB NAC 2", T::VoxB, P::NACZone, 2, false, 732, false},
    {"TorB label of zone 4 selects its own zone", T::TorB, P::IDCLabel, 4, false, 423, false},
    {"TorB label of NAC 2 selects its own NAC", T::TorB, P::NACLabel, 2, false, 432, false},
    {"TorC label takes no click", T::TorC, P::IDCLabel, 3, false, -1, false},
    {"VoxA label takes no click", T::VoxA, P::NACLabel, 1, false, -1, false},
    {"TorB inner Panel Contact", T::TorB, P::InnerContact, 0, false, 40, false},
    {"TorC inner Panel Contact", T::TorC, P::InnerContact, 0, false, 50, false},
    {"VoxB outer Panel Contact", T::VoxB, P::OuterContact, 0, false, 70, false},
    {"VoxC outer area selects the panel", T::VoxC, P::OuterContact, 0, false, 8, false},
    {"Account 1 with Ctrl adds", T::TorA, P::Account, 1, true, 3421, true},
    {"Account 2 with Ctrl adds", T::TorA, P::Account, 2, true, 3422, true},
    {"Account 2 plain click", T::TorA, P::Account, 2, false, 3422, false},
    {"Basic Configuration", T::VoxA, P::BasicConfiguration, 0, false, 6411, false},
    {"Advance Configuration", T::TorB, P::AdvanceConfiguration, 0, false, 4412, false},
    {"VoxC page change selects nothing", T::VoxC, P::PageChange, 84, false, -1, false},
    {"TorA page change selects the page tag", T::TorA, P::PageChange, 35, false, 35, false},
    {"VoxC dialer page change", T::VoxC, P::DialerPageChange, 8431, false, 8431, false},
    {"LED area", T::TorB, P::LedArea, 0, false, 4, false},
    {"button area of a Vox model", T::VoxA, P::ButtonArea, 0, false, 6, false},
    {"button area of a plain model", T::TorA, P::ButtonArea, 0, false, -1, false},
    {"Peripherals background of TorC", T::TorC, P::PeripheralsBackground, 0, false, 5, false},
    {"Peripherals background of VoxA", T::VoxA, P::PeripheralsBackground, 0, false, -1, false},
    {"addressable model has no conventional clicks", T::KvrA, P::IDCZone, 1, false, -1, false},
};
// The labels become test names through CaseName, so two rows of a table must not end up with the
// same name.
INSTANTIATE_TEST_SUITE_P(Pictures, ConvClicks, ::testing::ValuesIn(kConv),
                         [](const auto& info) { return CaseName(info.param.label); });

TEST(ConvClickFlags, AccountsSetAndZonesClearTheMultiSelection)
{
    // The flag has three states: true sets the multi-selection, false clears it, and an empty
    // optional gives no instruction. Comparing with a filled optional keeps "clear" apart from
    // "nothing said".
    EXPECT_EQ(ConvClick(T::TorA, P::Account, 1, true).MultiSelected, std::optional<bool>(true));
    EXPECT_EQ(ConvClick(T::TorA, P::IDCZone, 1).MultiSelected, std::optional<bool>(false));
    EXPECT_EQ(ConvClick(T::TorA, P::NACZone, 1).MultiSelected, std::optional<bool>(false));
    // The LED area still selects a node, yet it leaves the flag empty.
    EXPECT_FALSE(ConvClick(T::TorA, P::LedArea).MultiSelected.has_value());
}

struct ADXClickCase {
    const char* label;
    TADXPart part;
    int index;
    bool ctrl;
    int code;
    bool add;
};
void PrintTo(const ADXClickCase& c, std::ostream* os) { *os << c.label; }

class ADXClicks : public ::testing::TestWithParam<ADXClickCase> {};

TEST_P(ADXClicks, SelectTheNodeOfThePicture)
{
    const ADXClickCase& c = GetParam();
    const TClickTarget t = ADXClick(c.part, c.index, c.ctrl);
    EXPECT_EQ(t.Code, c.code);
    EXPECT_EQ(t.Add, c.add);
}

using A = TADXPart;
// Numbered parts add their index to a base: IP Dialer 8 is 9420 + 8 = 9428, Telco Account 2 is 942
// + 2 = 944, and Annunciator 8 is 980 + 8 = 988. Ctrl alone does not make a click add: the TCP IP
// and Annunciators background rows hold it down and still expect a plain selection.
const ADXClickCase kADX[] = {
    {"front picture", A::FrontPicture, 0, false, 9, false},
    {"page background", A::Background, 0, false, 90, false},
    {"LCD line", A::LCD, 2, false, 91, false},
    {"zone picture", A::Zones, 0, false, 93, false},
    {"Telco Dialer with Ctrl", A::TelcoDialer, 0, true, 941, true},
    {"Telco Account 1", A::TelcoAccount, 1, false, 943, false},
    {"Telco Account 2", A::TelcoAccount, 2, false, 944, false},
    {"Off Premises Defaults", A::OffPremisesDefaults, 0, false, 946, false},
    {"IP Dialer 1", A::IPDialer, 1, false, 9421, false},
    {"IP Dialer 8", A::IPDialer, 8, false, 9428, false},
    {"IP Account 2 with Ctrl", A::IPAccount, 2, true, 9452, true},
    {"IP Account 5 with Ctrl", A::IPAccount, 5, true, 9455, true},
    {"Printer", A::Printer, 0, false, 97, false},
    {"Annunciators background", A::AnnunciatorsBackground, 0, true, 98, false},
    {"Annunciator 8 with Ctrl", A::Annunciator, 8, true, 988, true},
    {"Modem", A::Modem, 0, false, 951, false},
    {"Com Port", A::ComPort, 0, false, 952, false},
    {"TCP IP", A::TcpIp, 0, true, 953, false},
    {"Devices background", A::DevicesBackground, 0, false, 99, false},
};
INSTANTIATE_TEST_SUITE_P(Pictures, ADXClicks, ::testing::ValuesIn(kADX),
                         [](const auto& info) { return CaseName(info.param.label); });

TEST(ADXConnectionPictures, ChooseTheirMethod)
{
    EXPECT_EQ(ConnectionOfPart(A::Modem), TConnectionType::ctModem);
    EXPECT_EQ(ConnectionOfPart(A::ComPort), TConnectionType::ctComPort);
    EXPECT_EQ(ConnectionOfPart(A::TcpIp), TConnectionType::ctTcpIp);
    // A picture that is no connection method gives an empty result, so a caller can tell it from a
    // real method.
    EXPECT_FALSE(ConnectionOfPart(A::Printer).has_value());
}

} // namespace
} // namespace zel::test
