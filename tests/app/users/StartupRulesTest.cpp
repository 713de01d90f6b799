// The rules of the main window that need no window: channel by executable name, the Add Panel
// items by channel, rights by authority and the menus they give.
#include "app/users/StartupRules.h"
#include "core/UserRights.h"
#include "tests/CaseName.h"

#include <QMetaEnum>
#include <gtest/gtest.h>
#include <ostream>

namespace zel {
namespace {

// valueToKey() gives a null pointer for a value the enum does not declare, and a std::string must
// not be built from that, so pass declared values only.
std::string EnumName(TChannel value) { return QMetaEnum::fromType<TChannel>().valueToKey(int(value)); }
std::string EnumName(TAuthority value) { return QMetaEnum::fromType<TAuthority>().valueToKey(int(value)); }

// ---- Channel by executable name ----

struct ChannelCase {
    const char* Path;
    TChannel Channel;
};
// GoogleTest finds PrintTo by the argument's namespace, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.Path << " -> " << EnumName(c.Channel); }

class ChannelFromName : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelFromName, PicksTheChannelOfTheTable)
{
    EXPECT_EQ(ChannelFromExecutableName(QString::fromUtf8(GetParam().Path)), GetParam().Channel);
}

// Both kinds of slash, any letter case and a missing ".exe" have to work on whatever platform runs
// the test. The name must match as a whole: "zelcor" gives ADX_KVR, but "zelcor_tool" falls back
// to Pelk, as does the unknown "Setup.exe". Tornel-CU and Sarn-CU share one channel. The paths go
// through CaseName because GoogleTest accepts only letters, digits and underscores in a case name,
// and each name once.
INSTANTIATE_TEST_SUITE_P(
    Names, ChannelFromName,
    ::testing::Values(ChannelCase{"/opt/zelcor/bin/zelcor", TChannel::ADX_KVR},
                      ChannelCase{"C:\\Program\\ZELCOR.EXE", TChannel::ADX_KVR},
                      ChannelCase{"/x/Kvr_CU.exe", TChannel::ADX_KVR},
                      ChannelCase{"/x/Tornel-CU.EXE", TChannel::ADX_Sarn},
                      ChannelCase{"/x/qor-cu", TChannel::ADX_Qor}, ChannelCase{"/x/Wyd-CU.EXE", TChannel::ADX_Wyd},
                      ChannelCase{"/x/Sarn-CU.exe", TChannel::ADX_Sarn}, ChannelCase{"/x/Setup.exe", TChannel::Pelk},
                      ChannelCase{"/x/zelcor_tool", TChannel::Pelk}),
    [](const auto& info) { return test::CaseName(info.param.Path); });

// ---- Add Panel items by channel ----

struct AddItemsCase {
    TChannel Channel;
    // Compared as one string joined by single blanks, so order and spacing count, and no caption
    // may itself hold a blank.
    const char* Shown; // captions of the items shown, in menu order
};
void PrintTo(const AddItemsCase& c, std::ostream* os) { *os << EnumName(c.Channel); }

class AddItemsByChannel : public ::testing::TestWithParam<AddItemsCase> {};

TEST_P(AddItemsByChannel, ShowTheChannelsModels)
{
    // Hidden items stay in the list that AddPanelItems returns and are skipped here, so an item
    // wrongly shown fails the case just as a missing one does.
    QStringList shown;
    for (const TAddPanelItem& item : AddPanelItems(GetParam().Channel))
        if (item.Visible)
            shown << item.Caption;
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QString::fromUtf8(GetParam().Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Channels, AddItemsByChannel,
    ::testing::Values(AddItemsCase{TChannel::Pelk, "TorA TorB TorC TornelA TornelB TornelC"},
                      AddItemsCase{TChannel::KVR, "TorA TorB TorC VoxA VoxB VoxC"},
                      AddItemsCase{TChannel::Qor, "QorD QorE QorF"},
                      AddItemsCase{TChannel::ADX_Qor, "TorA TorB TorC QorD QorE QorF QorA QorB QorC"},
                      AddItemsCase{TChannel::ADX_KVR, "TorA TorB TorC VoxA VoxB VoxC KvrA KvrB KvrC"},
                      AddItemsCase{TChannel::ADX_Wyd, "TorA TorB TorC VoxA VoxB VoxC WydA WydB WydC"},
                      AddItemsCase{TChannel::ADX_Sarn, "TorA TorB TorC TornelA TornelB TornelC SarnA SarnB"}),
    [](const auto& info) { return test::CaseName(EnumName(info.param.Channel)); });

TEST(AddItems, AddTheModelTheyName)
{
    // The dialer items add the dialer models whatever their caption; the addressable ones the brand's.
    const auto items = AddPanelItems(TChannel::ADX_Sarn);
    // The index counts hidden items as well, as the list is not filtered here. The ADX_Sarn row
    // above has TornelA as its fourth caption, yet the model behind items[3] is VoxA: caption and
    // model are separate and must not be derived from each other.
    EXPECT_EQ(items[3].Model, TPanelType::VoxA);
    EXPECT_EQ(items[6].Model, TPanelType::SarnA);
    EXPECT_EQ(items[7].Model, TPanelType::SarnB);
    EXPECT_EQ(AddPanelItems(TChannel::ADX_Wyd)[8].Model, TPanelType::WydC);
    EXPECT_EQ(MigrateCaption(TChannel::ADX_Wyd), QStringLiteral("Migrate to WydC"));
    // The target is not always of the channel's own brand: ADX_Wyd migrates to its WydC, while
    // ADX_Sarn, whose shown items end at SarnB, migrates to QorC.
    EXPECT_EQ(MigrateCaption(TChannel::ADX_Sarn), QStringLiteral("Migrate to QorC"));
}

// ---- Rights by authority ----

// One row of the rights table: the five authorities in order, '1' granted, '.' refused.
struct RightCase {
    const char* Name;
    TUserRight Right;
    // Handed to HasRight as its last argument; SaveAsTemplate and Communicate each have a row with
    // and a row without a panel, because they are refused to everyone when none is open.
    bool PanelOpen;
    // Needs five characters, as the test reads positions 0 to 4 without checking the length;
    // anything but '1' counts as refused.
    const char* Granted;
};
void PrintTo(const RightCase& c, std::ostream* os) { *os << c.Name; }

class RightsTable : public ::testing::TestWithParam<RightCase> {};

TEST_P(RightsTable, GrantsByAuthority)
{
    const RightCase& row = GetParam();
    // This order gives the columns of Granted their meaning, so changing it means rewriting every
    // row. For "save", "111.." grants Administrator, Owner and Editor and refuses auOperator and
    // Visitor.
    const TAuthority authorities[] = {TAuthority::Administrator, TAuthority::Owner, TAuthority::Editor,
                                      TAuthority::auOperator, TAuthority::Visitor};
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every
    // authority that is wrong in the row.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(HasRight(authorities[i], row.Right, row.PanelOpen), row.Granted[i] == '1')
            << EnumName(authorities[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RightsTable,
    ::testing::Values(RightCase{"projects and users", TUserRight::ManageProjects, false, "1...."},
                      RightCase{"configure", TUserRight::Configure, false, "11..."},
                      RightCase{"save as template with a panel", TUserRight::SaveAsTemplate, true, "11..."},
                      RightCase{"save as template without a panel", TUserRight::SaveAsTemplate, false, "....."},
                      RightCase{"save", TUserRight::Save, false, "111.."},
                      RightCase{"communicate with a panel", TUserRight::Communicate, true, "1111."},
                      RightCase{"communicate without a panel", TUserRight::Communicate, false, "....."},
                      RightCase{"add nodes", TUserRight::AddNodes, false, "11..."},
                      RightCase{"system reports", TUserRight::SystemReports, false, "1...."},
                      RightCase{"migrate", TUserRight::Migrate, false, "1...."},
                      RightCase{"edit objects", TUserRight::EditObjects, false, "111.."}),
    [](const auto& info) { return test::CaseName(info.param.Name); });

// ---- Menus ----

TEST(MenusByRights, FollowTheOpenPanelsFamily)
{
    // The last argument is the state the Tools menu already has. It is true here and comes back
    // true, since without a panel that state is kept.
    const TMenuState none = MenusByRights(TAuthority::Administrator, TOpenPanel::None, true);
    EXPECT_FALSE(none.ConvCommunicationVisible);
    EXPECT_FALSE(none.ADXCommunicationVisible);
    EXPECT_TRUE(none.ToolsVisible) << "Tools keeps its state without a panel";
    EXPECT_FALSE(none.CommunicationEnabled);

    const TMenuState conv = MenusByRights(TAuthority::Administrator, TOpenPanel::Conventional, true);
    EXPECT_TRUE(conv.ConvCommunicationVisible);
    EXPECT_TRUE(conv.ConvReadWriteVisible);
    EXPECT_TRUE(conv.ChangePasscodeVisible);
    EXPECT_FALSE(conv.ADXCommunicationVisible);
    EXPECT_TRUE(conv.ToolsVisible) << "Validate Project";
    EXPECT_FALSE(conv.DiagnosticsVisible);

    // An addressable panel swaps the communication menus: the conventional one goes, the ADX one
    // comes, and Diagnostics appears, which a conventional panel does not get.
    const TMenuState adx = MenusByRights(TAuthority::Administrator, TOpenPanel::Addressable);
    EXPECT_FALSE(adx.ConvCommunicationVisible);
    EXPECT_TRUE(adx.ADXCommunicationVisible);
    EXPECT_TRUE(adx.ToolsVisible);
    EXPECT_TRUE(adx.DiagnosticsVisible);
    EXPECT_TRUE(adx.CommunicationEnabled);
}

TEST(MenusByRights, VisitorMayNotCommunicateAndOperatorMayNotAdd)
{
    // Visible and enabled are decided apart: the panel's family shows the menu even to a Visitor,
    // and the missing right only greys it.
    const TMenuState visitor = MenusByRights(TAuthority::Visitor, TOpenPanel::Addressable);
    EXPECT_FALSE(visitor.CommunicationEnabled);
    EXPECT_TRUE(visitor.ADXCommunicationVisible);
    // The same rows as in the rights table: with a panel open, "1111." lets the operator
    // communicate, while "11..." and "111.." leave him without adding and saving.
    const TMenuState op = MenusByRights(TAuthority::auOperator, TOpenPanel::Conventional);
    EXPECT_TRUE(op.CommunicationEnabled);
    EXPECT_FALSE(op.AddItemsEnabled);
    EXPECT_FALSE(op.SaveEnabled);
    // An Owner has the right to save templates, so the refusal below comes from the missing panel
    // alone; Management and Migrate are refused because only an Administrator has those rights.
    const TMenuState owner = MenusByRights(TAuthority::Owner, TOpenPanel::None);
    EXPECT_FALSE(owner.ManagementVisible);
    EXPECT_TRUE(owner.ConfigureEnabled);
    EXPECT_TRUE(owner.DeleteNodeEnabled);
    EXPECT_FALSE(owner.SaveAsTemplateEnabled) << "needs an open panel";
    EXPECT_FALSE(owner.MigrateEnabled);
    const TMenuState admin = MenusByRights(TAuthority::Administrator, TOpenPanel::None);
    EXPECT_TRUE(admin.ManagementVisible);
    EXPECT_TRUE(admin.NewEnabled);
    EXPECT_TRUE(admin.SystemReportsEnabled);
}

} // namespace
} // namespace zel
