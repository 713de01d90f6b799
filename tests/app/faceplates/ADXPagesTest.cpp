// The rules of the addressable faceplate pages on a KvrC panel with four loops and devices.

#include "tests/CaseName.h"
#include "tests/TestDialogs.h"
#include "tests/devices/DeviceFixture.h"

#include "app/faceplates/ADXPages.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXLoop.h"
#include "panels/ConvPanelModels.h"

namespace zel::test {
namespace {

// DevicePanel supplies the open panel and its device store. The tests change settings through the
// panel's property objects and then compare what the page functions return, with no window
// involved. ShowLoopPage gives a result indexed from 0 while the panel counts loops from 1, hence
// the loop - 1. It has to be called again after a change, because a page already taken is a copy.
// Editor opening and panel updates are watched through callbacks that write into local variables.
class ADXPages : public DevicePanel {};

TEST_F(ADXPages, LoopGroupsFollowTheLoopCount)
{
    Panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
    const TLoopPage page = ShowLoopPage(*Panel, TChannel::ADX_KVR);
    EXPECT_TRUE(page[0].GroupVisible);
    EXPECT_TRUE(page[1].GroupVisible);
    EXPECT_FALSE(page[2].GroupVisible);
    EXPECT_FALSE(page[3].GroupVisible);
    EXPECT_TRUE(page[1].MappingVisible);
    EXPECT_FALSE(page[2].MappingVisible);
}

TEST_F(ADXPages, FastGroupRangesKeepTheirLoop)
{
    struct Row {
        int loop, item;
        TLoopFastGroupRange range;
    };
    // The same item stands for a different range on different loops: item 1 is gr101To125 on loop
    // 2 but gr126To150 on loop 3. The loop therefore has to go into the lookup with the item.
    for (const Row& r : {Row{2, 0, TLoopFastGroupRange::gr1To25}, Row{2, 1, TLoopFastGroupRange::gr101To125},
                         Row{3, 1, TLoopFastGroupRange::gr126To150}, Row{4, 1, TLoopFastGroupRange::gr151To175}}) {
        EXPECT_EQ(FastGroupOfItem(r.loop, r.item), r.range) << r.loop << "/" << r.item;
        Panel->GetPropLoop(r.loop)->SetFast_Group_Range(r.range);
        EXPECT_EQ(ShowLoopPage(*Panel, TChannel::ADX_KVR)[std::size_t(r.loop - 1)].FastGroupItem, r.item) << r.loop;
    }
    // A loop without a range selects no item. The result must be -1, since 0 would mean gr1To25 on
    // loop 2.
    Panel->GetPropLoop(2)->SetFast_Group_Range(TLoopFastGroupRange::grNone);
    EXPECT_EQ(ShowLoopPage(*Panel, TChannel::ADX_KVR)[1].FastGroupItem, -1);
}

TEST_F(ADXPages, QorAndSarnForceMappingOff)
{
    for (TChannel channel : {TChannel::ADX_Qor, TChannel::ADX_Sarn}) {
        // Mapping goes back to Yes for both channels, because the first pass leaves it at No and
        // the second would have nothing to clear.
        for (int loop = 1; loop <= 4; ++loop)
            Panel->GetPropLoop(loop)->SetMapping(TNoYes::Yes);
        const TLoopPage page = ShowLoopPage(*Panel, channel);
        for (int loop = 1; loop <= 4; ++loop) {
            // ShowLoopPage does more than read here: for these channels it writes No into the
            // panel.
            EXPECT_EQ(Panel->GetPropLoop(loop)->Mapping(), TNoYes::No) << loop;
            EXPECT_FALSE(page[std::size_t(loop - 1)].MappingVisible) << loop;
        }
    }
    Panel->GetPropLoop(1)->SetMapping(TNoYes::Yes);
    EXPECT_TRUE(ShowLoopPage(*Panel, TChannel::ADX_Wyd)[0].MappingChecked);
}

TEST_F(ADXPages, UnusedIPAccountSwitchesThePicture)
{
    TPropADXIPAccount* account = Panel->GetPropADXIPAccounts(3);
    account->SetAccount_ID(QStringLiteral("FFFF"));
    EXPECT_EQ(IPAccountImage(account->Account_ID()), 0);
    account->SetAccount_ID(QStringLiteral("1234"));
    EXPECT_EQ(IPAccountImage(account->Account_ID()), 1);
    // As a panel read back gives it.
    account->SetAccount_ID(QStringLiteral("ffff"));
    EXPECT_EQ(IPAccountImage(account->Account_ID()), 0);
    EXPECT_EQ(AnnunciatorImage(TLCRAType::Off), 1);
    EXPECT_EQ(AnnunciatorImage(TLCRAType::LCD_C), 0);
}

TEST_F(ADXPages, EditorsRefuseAPanelThatIsNotAddressable)
{
    TTestDialogs dialogs;
    TADXEditorOpeners openers;
    QList<TADXEditor> opened;
    openers.Open = [&](TADXEditor e, TADXPanel&) { opened << e; };
    TPanelTorA conventional;
    EXPECT_FALSE(openers.OpenEditor(TADXEditor::Zones, &conventional, dialogs));
    EXPECT_FALSE(openers.OpenEditor(TADXEditor::Correlations, nullptr, dialogs));
    // Two equal entries, one per refusal: a panel of another type and no panel at all get the same
    // message.
    EXPECT_EQ(dialogs.Shown, QStringList(2, QStringLiteral("No Panel Selected or Selected Panel is not a ADX Panel")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(openers.OpenEditor(TADXEditor::UserKeys, Panel.get(), dialogs));
    EXPECT_EQ(opened, QList<TADXEditor>{TADXEditor::UserKeys});
}

TEST_F(ADXPages, LoweringTheLoopCountDeletesTheDroppedLoopsDevices)
{
    for (int loop = 1; loop <= 4; ++loop)
        ASSERT_NE(Store->AddDevice(loop, 7, TDeviceModel::Sarna_PHOTO, true, 1), nullptr) << loop;
    ASSERT_TRUE(Panel->SavePanel());
    QStringList renames;
    int rebuilds = 0;
    TADXPanelUpdates updates;
    updates.RenamePanelNode = [&](const QString& name) { renames << name; };
    updates.RebuildEventList = [&] { ++rebuilds; };
    updates.Attach(Panel.get());

    // Going from 4 to 2 and back to 4 shows that raising the count does not bring the devices of
    // loops 3 and 4 back.
    Panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
    Panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
    EXPECT_EQ(rebuilds, 2);
    auto reopened = Reopen();
    for (int loop = 1; loop <= 4; ++loop)
        EXPECT_EQ(reopened->GetNumDevices(loop), loop <= 2 ? 1 : 0) << loop;

    Panel->PropPanel()->SetPanel_Name(QStringLiteral("Hall"));
    EXPECT_EQ(renames, QStringList{QStringLiteral("Hall")});
}

} // namespace
} // namespace zel::test
