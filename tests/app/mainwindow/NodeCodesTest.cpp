// Node codes, images and sub-nodes of every model, the action of every code and the zone and NAC
// enable rules, all without a window.

#include "CaseName.h"
#include "app/mainwindow/NodeDispatchTable.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/project/ZoneNodeRules.h"
#include "core/EnumNames.h"

#include <QMetaEnum>
#include <gtest/gtest.h>
#include <map>

using namespace zel;

namespace {

// valueToKey gives a null pointer for a value the enum does not name, and a std::string cannot be
// built from one, so pass only named models.
std::string ModelName(TPanelType t)
{
    return QMetaEnum::fromType<TPanelType>().valueToKey(static_cast<int>(t));
}

// Counts on the models being numbered without gaps from 0 and on SarnB being the last. A model
// placed after it is left out of the tests that loop over this list until the bound moves.
std::vector<TPanelType> AllModels()
{
    std::vector<TPanelType> all;
    for (int i = 0; i <= static_cast<int>(TPanelType::SarnB); ++i)
        all.push_back(static_cast<TPanelType>(i));
    return all;
}

// Code -> "parent text/text" of a model's sub-tree.
std::map<int, QString> Flatten(const std::vector<TNodeSpec>& specs, const QString& above = {})
{
    std::map<int, QString> out;
    for (const TNodeSpec& s : specs) {
        // A Number of 0 means the label has none: "IDC " with 3 gives "IDC 3", while "IDC " alone
        // keeps its trailing space, as the expected paths below show.
        const QString text = s.Text + (s.Number ? QString::number(s.Number) : QString());
        const QString path = above.isEmpty() ? text : above + QLatin1Char('/') + text;
        EXPECT_TRUE(out.emplace(s.Code, path).second) << "code " << s.Code << " twice";
        out.merge(Flatten(s.Children, path));
    }
    return out;
}

} // namespace

TEST(NodeCodes, PanelCodeAndImageOfEveryModel)
{
    struct Row { TPanelType Type; int Code; int Image; };
    // Several models share a code: QorD, VoxA and TornelA all have 6, and the last eleven rows
    // have 9. For codes 3 to 8 the image is twice the code less 3, so 5 gives 7; under code 9 each
    // model has an image of its own, from 15 to 25.
    const Row rows[] = {
        {TPanelType::TorA, 3, 3},    {TPanelType::TorB, 4, 5},    {TPanelType::TorC, 5, 7},
        {TPanelType::QorD, 6, 9},    {TPanelType::VoxA, 6, 9},    {TPanelType::TornelA, 6, 9},
        {TPanelType::QorE, 7, 11},   {TPanelType::VoxB, 7, 11},   {TPanelType::TornelB, 7, 11},
        {TPanelType::QorF, 8, 13},   {TPanelType::VoxC, 8, 13},   {TPanelType::TornelC, 8, 13},
        {TPanelType::QorA, 9, 16},   {TPanelType::QorB, 9, 20},   {TPanelType::QorC, 9, 24},
        {TPanelType::KvrA, 9, 17},   {TPanelType::KvrB, 9, 21},   {TPanelType::KvrC, 9, 23},
        {TPanelType::WydA, 9, 18},   {TPanelType::WydB, 9, 22},   {TPanelType::WydC, 9, 25},
        {TPanelType::SarnA, 9, 15},  {TPanelType::SarnB, 9, 19},
    };
    // The table must have as many rows as there are models, so a new model fails here until it
    // gets one.
    ASSERT_EQ(std::size(rows), AllModels().size());
    for (const Row& row : rows) {
        SCOPED_TRACE(ModelName(row.Type));
        EXPECT_EQ(PanelNodeCode(row.Type), row.Code);
        EXPECT_EQ(PanelImageIndex(row.Type), row.Image);
    }
}

// A node's code is its parent's code with one more digit: 3 is the TorA panel, 34 its dialer, 342
// the accounts and 3422 account 2. The last digit need not equal the number shown. IDCs start at
// digit 0, so 320 is IDC 1 and 529 is IDC 10; NACs start at 1, so 331 is NAC 1; telco account 1 is
// 943.
TEST(NodeCodes, SubNodesCarryTheirCodes)
{
    struct Row { TPanelType Type; int Code; const char* Path; };
    // The paths repeat the labels exactly, down to the space after "IP Dialers " and the missing
    // one in "IP Account8". In 953 the last slash belongs to the label "TCP/IP" and does not mark
    // a level.
    const Row rows[] = {
        {TPanelType::TorA, 30, "Contact"},
        {TPanelType::TorA, 31, "Banner"},
        {TPanelType::TorA, 320, "IDCs/IDC 1"},
        {TPanelType::TorA, 322, "IDCs/IDC 3"},
        {TPanelType::TorA, 331, "NACs/NAC 1"},
        {TPanelType::TorA, 332, "NACs/NAC 2"},
        {TPanelType::TorA, 3411, "Dialer/Configuration/Basic Configuration"},
        {TPanelType::TorA, 3412, "Dialer/Configuration/Advanced Configuration"},
        {TPanelType::TorA, 3422, "Dialer/Accounts/Account 2"},
        {TPanelType::TorA, 3432, "Dialer/Events/IDC "},
        {TPanelType::TorA, 3434, "Dialer/Events/Restore"},
        {TPanelType::TorA, 35, "Peripherals"},
        {TPanelType::TorC, 529, "IDCs/IDC 10"},
        {TPanelType::TorC, 534, "NACs/NAC 4"},
        {TPanelType::VoxA, 620, "IDCs/IDC 1"},
        {TPanelType::QorE, 724, "IDCs/IDC 5"},
        {TPanelType::TornelC, 8433, "Dialer/Events/NAC "},
        {TPanelType::QorA, 910, "Correlations"},
        {TPanelType::KvrB, 943, "CMS/Telco Account 1"},
        {TPanelType::WydC, 9421, "CMS/IP Dialers /IP Dialer 1"},
        {TPanelType::SarnA, 9458, "CMS/IP Accounts/IP Account8"},
        {TPanelType::QorC, 953, "Communication/TCP/IP"},
        {TPanelType::QorB, 988, "Annunciators/Annunciator 8"},
        {TPanelType::SarnB, 992, "Devices/Map"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ModelName(row.Type) + " " + std::to_string(row.Code));
        const auto codes = Flatten(PanelSubNodes(row.Type));
        ASSERT_TRUE(codes.count(row.Code));
        EXPECT_EQ(codes.at(row.Code), QString::fromLatin1(row.Path));
    }
}

TEST(NodeCodes, CountsOfZonesNacsAndRestoreFollowTheModel)
{
    struct Row { TPanelType Type; int Zones; int Nacs; bool Restore; };
    const Row rows[] = {
        {TPanelType::TorA, 3, 2, true}, {TPanelType::TorB, 5, 2, true},  {TPanelType::TorC, 10, 4, true},
        {TPanelType::VoxA, 3, 2, false}, {TPanelType::QorE, 5, 2, false}, {TPanelType::TornelC, 10, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ModelName(row.Type));
        // b is the panel's code times ten, so b + 4 is the dialer, and the last check asks for its
        // Restore event: for TorA 30 + 4 is 34, and 34 * 100 + 34 is 3434.
        const int b = 10 * PanelNodeCode(row.Type);
        const auto codes = Flatten(PanelSubNodes(row.Type));
        int zones = 0, nacs = 0;
        for (const auto& [code, path] : codes) {
            // A match adds 1. The slash in the prefix leaves out the parent node "IDCs" itself,
            // and the dialer's IDC events are not counted because their paths begin with
            // "Dialer/".
            zones += path.startsWith(QLatin1String("IDCs/"));
            nacs += path.startsWith(QLatin1String("NACs/"));
        }
        EXPECT_EQ(zones, row.Zones);
        EXPECT_EQ(nacs, row.Nacs);
        EXPECT_EQ(codes.count((b + 4) * 100 + 34) == 1, row.Restore);
    }
    // An addressable panel has its NACs on the faceplate only.
    const auto adx = Flatten(PanelSubNodes(TPanelType::QorA));
    EXPECT_EQ(adx.count(921), 0u);
    // The terms add up to 47 nodes, so a net gain or loss of nodes shows here even when the node
    // concerned has no row in the tables above.
    EXPECT_EQ(adx.size(), 6u + 1 + 3 + 8 + 8 + 3 + 1 + 3 + 1 + 1 + 1 + 8 + 1 + 2);
}

// Every code a tree of any model carries, and the faceplate-only NAC codes, has an action of its
// family; codes that no node carries have none.
TEST(NodeDispatch, EveryNodeCodeHasAnActionOfItsFamily)
{
    for (const TPanelType type : AllModels()) {
        const bool adx = IsAddressableType(type);
        std::map<int, QString> codes = Flatten(PanelSubNodes(type));
        codes.emplace(PanelNodeCode(type), QStringLiteral("panel"));
        for (const auto& [code, path] : codes) {
            SCOPED_TRACE(ModelName(type) + " " + std::to_string(code) + " " + path.toStdString());
            const TNodeAction a = NodeAction(code);
            ASSERT_TRUE(a.Valid());
            EXPECT_EQ(a.Family, adx ? TNodeFamily::Addressable : TNodeFamily::Conventional);
            // The panel code is compared rather than the model, because a code such as 6 belongs
            // to several models.
            EXPECT_EQ(a.PanelCode, PanelNodeCode(type));
        }
    }
    for (int code : {921, 924, 11})
        EXPECT_TRUE(NodeAction(code).Valid()) << code;
    // Several of these lie just outside a valid run: 323 follows TorA's third zone, 330 and 333
    // stand either side of its two NACs, 925 follows the fourth addressable NAC, 9459 the eighth
    // IP account and 989 the eighth annunciator. 6434 would be the Restore event of VoxA, which
    // has none.
    for (int code : {-1, 10, 36, 323, 330, 333, 6434, 925, 947, 9429, 9459, 989, 993, 12})
        EXPECT_FALSE(NodeAction(code).Valid()) << code;
}

TEST(NodeDispatch, ActionsOfTheCodes)
{
    struct Row {
        const char* Name; int Code; TNodeFamily Family; const char* Page; const char* SubPage;
        TNodeObject Object; int Index; const char* Help;
    };
    using F = TNodeFamily;
    using O = TNodeObject;
    // For zones, NACs and accounts, Index is the number the user sees, not the code's last digit:
    // 529 gives zone 10, 534 gives NAC 4 and 944 gives telco account 2. For the event nodes it is
    // the last digit, so 3433 gives 3.
    const Row rows[] = {
        {"project", 0, F::Container, "", "", O::Project, 0, "Project"},
        {"region", 1, F::Container, "", "", O::Region, 0, "Region"},
        {"site", 2, F::Container, "", "", O::Site, 0, "Site"},
        {"TorA panel", 3, F::Conventional, "Panel", "", O::Panel, 0, ""},
        {"TorA contact", 30, F::Conventional, "Panel", "", O::Contact, 0, ""},
        {"TorB banner", 41, F::Conventional, "Panel", "", O::Banner, 0, ""},
        {"TorA IDCs", 32, F::Conventional, "Panel", "", O::Cleared, 0, "TOR_CONV\\IDCs"},
        {"VoxA NACs", 63, F::Conventional, "Panel", "", O::Cleared, 0, "TOR_VOX\\NACs"},
        {"VoxB dialer", 74, F::Conventional, "Dialer", "Configuration", O::Cleared, 0, "TOR_CONV\\Dialer"},
        {"TorA peripherals", 35, F::Conventional, "Peripherals", "", O::Cleared, 0, "TOR_CONV\\PERIPHERALS"},
        {"VoxC peripherals", 85, F::Conventional, "Peripherals", "", O::Cleared, 0, "TOR_VOX\\Peripherals"},
        {"TorC IDC 10", 529, F::Conventional, "Panel", "", O::IdcZone, 10, ""},
        {"TorC NAC 4", 534, F::Conventional, "Panel", "", O::NacZone, 4, ""},
        {"TorA dialer configuration", 341, F::Conventional, "Dialer", "Configuration", O::Cleared, 0,
         "TOR_CONV\\Dialer_Configuration"},
        {"VoxA accounts", 642, F::Conventional, "Dialer", "Accounts", O::Cleared, 0, "TOR_VOX\\Accounts"},
        {"TorB events", 443, F::Conventional, "Dialer", "System", O::Cleared, 0, "TOR_CONV\\Events"},
        {"TorA basic configuration", 3411, F::Conventional, "Dialer", "Configuration", O::Dialer, 0,
         "TOR_CONV\\Dialer_Basic_Configuration"},
        {"VoxA advanced configuration", 6412, F::Conventional, "Dialer", "Configuration", O::DialerConfiguration, 0,
         "TOR_CONV\\Dialer_Advance_Configuration"},
        {"TorA account 2", 3422, F::Conventional, "Dialer", "Accounts", O::Account, 2, ""},
        {"TorA NAC events", 3433, F::Conventional, "Dialer", "NAC", O::EventsListSelection, 3, ""},
        {"TorC restore events", 5434, F::Conventional, "Dialer", "Restore", O::EventsListSelection, 4, ""},
        {"addressable panel", 9, F::Addressable, "Panel", "", O::Panel, 0, ""},
        {"addressable panel alias", 11, F::Addressable, "Panel", "", O::Panel, 0, ""},
        {"addressable NACs", 92, F::Addressable, "NACs", "", O::Cleared, 0, "TOR_VOX\\NACs"},
        {"addressable NAC 3", 923, F::Addressable, "NACs", "", O::NacZone, 3, ""},
        {"zones", 93, F::Addressable, "", "", O::Unchanged, 0, ""},
        {"CMS", 94, F::Addressable, "CMS", "", O::Cleared, 0, "ADX\\Accounts"},
        {"telco dialer", 941, F::Addressable, "CMS", "", O::TelcoDialer, 0, ""},
        {"telco account 2", 944, F::Addressable, "CMS", "", O::TelcoAccount, 2, ""},
        {"off premises", 946, F::Addressable, "CMS", "", O::OffPremiseDefaults, 0, ""},
        {"IP dialer 1", 9421, F::Addressable, "CMS", "", O::IpDialer, 1, ""},
        {"IP account 8", 9458, F::Addressable, "CMS", "", O::IpAccount, 8, ""},
        {"communication", 95, F::Addressable, "Communication", "", O::ConnectionSettings, 0, ""},
        {"COM port", 952, F::Addressable, "Communication", "", O::ComPort, 0, ""},
        {"events", 96, F::Addressable, "Events", "", O::EventList, 0, ""},
        {"printer", 97, F::Addressable, "Printer", "", O::Printer, 0, ""},
        {"annunciator 5", 985, F::Addressable, "Annunciators", "", O::Annunciator, 5, ""},
        {"devices", 99, F::Addressable, "Devices", "", O::Cleared, 0, ""},
        {"loop map", 992, F::Addressable, "", "", O::Unchanged, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TNodeAction a = NodeAction(row.Code);
        EXPECT_EQ(a.Family, row.Family);
        EXPECT_EQ(a.Page, QString::fromLatin1(row.Page));
        EXPECT_EQ(a.SubPage, QString::fromLatin1(row.SubPage));
        EXPECT_EQ(a.Object, row.Object);
        EXPECT_EQ(a.Index, row.Index);
        // The topics are spelled out row by row because the part before the backslash does not
        // follow from the model: VoxA's accounts are under TOR_VOX, but VoxB's dialer is under
        // TOR_CONV.
        EXPECT_EQ(a.Help, QString::fromLatin1(row.Help));
    }
    // Conventional codes open the model of their family; windows and connection methods.
    EXPECT_EQ(NodeAction(743).DisplayModel, TPanelType::VoxB);
    // Codes 3 to 5 belong to one Tor model each, so 4 can only mean TorB. Code 7 is shared by
    // QorE, VoxB and TornelB, yet its actions name a single model to display, VoxB, as 743 shows
    // above.
    EXPECT_EQ(NodeAction(4).DisplayModel, TPanelType::TorB);
    EXPECT_EQ(NodeAction(910).Window, TNodeWindow::CorrelationEditor);
    EXPECT_EQ(NodeAction(911).Window, TNodeWindow::UserKeyEditor);
    EXPECT_EQ(NodeAction(991).Window, TNodeWindow::DeviceConfiguration);
    EXPECT_EQ(NodeAction(953).ConnectionMethod, 2);
    EXPECT_TRUE(NodeAction(945).HelpIsFullPath);
    EXPECT_TRUE(NodeAction(3434).NeedsTorDact);
}

// ---- zone and NAC rules ----

struct RuleCase {
    // Printed for a failing case and also turned into the test's name by CaseName, since
    // googletest names cannot hold spaces. Two cases must not end up with the same name.
    const char* Name;
    TPanelType Model;
    bool Nac;            // NAC rules, else zone rules
    int Number;
    QList<int> ClassA;   // class A zones (or NACs for NAC rules)
    // Used by zone cases only. In a NAC case ClassA already holds the NACs and this list is
    // ignored.
    QList<int> ClassANacs;
    bool Rrm;
    QList<int> Locked;
    bool RrmDisabled;
    int Nac1;            // -1 untouched, 0 disabled, 1 enabled
    int Nac2;
};

// googletest finds this function by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.Name; }

class EnableRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EnableRules, LockWhatThePairAndTheModesDrive)
{
    const RuleCase& c = GetParam();
    TZoneRuleInput in;
    in.Model = c.Model;
    in.Number = c.Number;
    // ClassA changes its meaning with Nac: in a zone case it feeds IdcClassA, in a NAC case it
    // feeds NacClassA and no zone is class A.
    const QList<int> zonesA = c.Nac ? QList<int>{} : c.ClassA;
    const QList<int> nacsA = c.Nac ? c.ClassA : c.ClassANacs;
    in.IdcClassA = [&](int n) { return zonesA.contains(n); };
    in.NacClassA = [&](int n) { return nacsA.contains(n); };
    in.ZoneExists = [&](int n) { return n >= 1 && n <= ZoneCount(c.Model); };
    in.RrmCommonAlarm = c.Rrm;
    const TZoneRuleResult r = c.Nac ? NacRules(in) : ZoneRules(in);
    EXPECT_EQ(r.LockedButDescription, c.Locked);
    EXPECT_EQ(r.DisableRrmRelay, c.RrmDisabled);
    // Folds the three states of the optional into one number, so that untouched (-1) stays apart
    // from disabled (0).
    auto state = [](std::optional<bool> v) { return v ? int(*v) : -1; };
    EXPECT_EQ(state(r.NacZone1Enabled), c.Nac1);
    EXPECT_EQ(state(r.NacZone2Enabled), c.Nac2);
}

// Zones pair as 1-2, 3-4 and so on. For TorB, class A on zone 3 locks zone 4 whether 3 or 4 is
// asked about, and zone 5 has no partner to lock. VoxC asked about its class A zone 3 locks
// nothing. In the NAC cases a class A NAC 2 of TorB or NAC 4 of VoxC locks itself, but a class A
// NAC 1 does not lock NAC 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnableRules,
    ::testing::Values(
        RuleCase{"TorB zone 4 after class A zone 3", TPanelType::TorB, false, 4, {3}, {}, false, {4}, false, 1, 1},
        RuleCase{"TorB zone 3 class A locks zone 4", TPanelType::TorB, false, 3, {3}, {}, false, {4}, false, 1, 1},
        RuleCase{"TorB last zone has no partner", TPanelType::TorB, false, 5, {5}, {}, false, {}, false, 1, 1},
        RuleCase{"TorC even class A zone closes interlocks", TPanelType::TorC, false, 2, {2}, {}, false, {}, false, 0, 0},
        RuleCase{"TorB NAC 2 class A closes NAC zone 2", TPanelType::TorB, false, 1, {}, {2}, false, {}, false, 1, 0},
        RuleCase{"TorA has no zone rules", TPanelType::TorA, false, 2, {1}, {2}, true, {}, false, -1, -1},
        RuleCase{"VoxA common alarm RRM", TPanelType::VoxA, false, 2, {1}, {}, true, {}, true, -1, -1},
        RuleCase{"VoxB zone 2 after class A zone 1", TPanelType::VoxB, false, 2, {1}, {}, false, {2}, false, -1, -1},
        RuleCase{"VoxC odd zone stays open", TPanelType::VoxC, false, 3, {3}, {}, false, {}, false, -1, -1},
        RuleCase{"TorB NAC 2 class A", TPanelType::TorB, true, 2, {2}, {}, false, {2}, false, -1, -1},
        RuleCase{"TorB NAC 1 class A changes nothing", TPanelType::TorB, true, 2, {1}, {}, false, {}, false, -1, -1},
        RuleCase{"VoxC NAC 4 class A", TPanelType::VoxC, true, 4, {4}, {}, false, {4}, false, -1, -1},
        RuleCase{"VoxA has no NAC rules", TPanelType::VoxA, true, 2, {2}, {}, false, {}, false, -1, -1},
        RuleCase{"TorA has no NAC rules", TPanelType::TorA, true, 2, {2}, {}, false, {}, false, -1, -1}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return zel::test::CaseName(info.param.Name); });

TEST(TorCZoneRules, ATorCZoneOffersNacZonesThreeAndFourByTheNacClasses)
{
    // The NAC classes: NAC 4 is class A; zone 2 of the 1-2 pair is class A in the last case.
    QList<int> zonesA;
    TZoneRuleInput in;
    in.Model = TPanelType::TorC;
    // Holds zonesA by reference, so filling the list later changes the answer without setting the
    // callback again.
    in.IdcClassA = [&](int n) { return zonesA.contains(n); };
    in.NacClassA = [](int n) { return n == 4; };
    in.ZoneExists = [](int n) { return n >= 1 && n <= 10; };
    // Zone 7, with no zone in class A, shows the effect of the NAC classes alone: NAC 4 is class
    // A, so NAC zone 4 is closed while 3 stays open.
    in.Number = 7;
    TZoneRuleResult r = ZoneRules(in);
    EXPECT_EQ(r.NacZone3Enabled, std::optional<bool>(true));
    EXPECT_EQ(r.NacZone4Enabled, std::optional<bool>(false));
    in.Number = 2;
    // With zone 2 in class A both NAC zones close, including 3, which the NAC classes alone left
    // open.
    zonesA = {2};
    r = ZoneRules(in);
    EXPECT_EQ(r.NacZone3Enabled, std::optional<bool>(false));
    EXPECT_EQ(r.NacZone4Enabled, std::optional<bool>(false));
    // TorB has no third and fourth NAC.
    in.Model = TPanelType::TorB;
    r = ZoneRules(in);
    // The optional must be empty, not false: for TorB the rules give no answer about NAC zones 3
    // and 4.
    EXPECT_FALSE(r.NacZone3Enabled.has_value());
    EXPECT_FALSE(r.NacZone4Enabled.has_value());
}
