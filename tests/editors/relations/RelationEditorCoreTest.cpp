// The relation editor cores driven as the windows drive them, each change saved and the panel
// file opened again.

#include "CaseName.h"
#include "TestDialogs.h"
#include "core/EnumNames.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropUserKey.h"
#include "devices/DeviceFixture.h"
#include "devices/EventNotificationDefaults.h"
#include "devices/RELConfigurationCheck.h"
#include "editors/relations/CorrelationEditorCore.h"
#include "editors/relations/UserKeyEditorCore.h"
#include "editors/relations/ZoneEditorCore.h"
#include "panels/ADXBindingRoutines.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// DevicePanel supplies the panel, its device store and Reopen. A test builds a core on the panel,
// calls InitializeEditor and then SetRelationNum, acts on rows of the source or member lists, and
// checks the result in the core or in a panel opened again from the file.
class RelationEditors : public DevicePanel {
protected:
    TPropDevice* Add(int address, TDeviceModel model, int loop = 1)
    {
        // The last argument is the position in the module: 1 for a single device, 1 to 6 in
        // AddReleasingModule.
        TPropDevice* device = Store->AddDevice(loop, address, model, true, 1);
        EXPECT_NE(device, nullptr) << EnumToStr(model).toStdString();
        return device;
    }

    // The six addresses of a releasing module from start; the device at position p is [p - 1].
    std::vector<TPropDevice*> AddReleasingModule(int start)
    {
        std::vector<TPropDevice*> devices;
        for (int k = 0; k < 6; ++k) {
            // The module's devices lie at consecutive addresses, position k + 1 at start + k, and
            // each carries the start address of the module. From start 40, position 3 is at 42 and
            // position 5 at 44.
            TPropDevice* d = Store->AddDevice(1, start + k, TDeviceModel::Sarna_REL, true, k + 1);
            EXPECT_NE(d, nullptr);
            d->SetStart_Address(start);
            // Positions 3 and 5 are the release outputs.
            if (k == 2 || k == 4)
                d->SetIsOutput(true);
            devices.push_back(d);
        }
        return devices;
    }

    // The position of the first row of the list for the object whose description contains the text.
    static int RowOf(const TRelationEditorCore& core, TRelationList list, const QObject* object,
                     const QString& text = QString())
    {
        // One device can have several rows, such as -HEAT and -SMOKE, so the text picks the
        // element; an empty text matches the first row of the object. The position holds for the
        // list as it is at the call, so it is looked up before each action.
        const auto& rows = core.List(list);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].object == object && rows[size_t(i)].description.contains(text))
                return i;
        ADD_FAILURE() << "no row for " << text.toStdString();
        return -1;
    }

    // The device as the saved file holds it.
    TPropDevice* Saved(int address, int loop = 1)
    {
        // The device returned belongs to the reopened panel, so that panel is kept in a field. The
        // next call replaces it, and a pointer from the call before must no longer be used.
        fReopened = Reopen();
        return TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(loop, address);
    }

    // Answers the cores' questions as the test sets it up, and records the questions in Asked and
    // the message boxes in Shown. The cores are locals of the tests, so they are gone before it.
    TTestDialogs Dialogs;
    std::unique_ptr<TADXPanel> fReopened;
};

// ---- Zones ----

struct MoveCase {
    const char* name;
    bool answer;
    // A mask with bit n - 1 for zone n, so zone 3 is 1 << 2 = 4 and zone 5 is 1 << 4 = 16.
    qint64 zoneAfter;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ZoneMove : public RelationEditors, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ZoneMove, DeviceOfZone3AddedToZone5AsksOnce)
{
    TPropDevice* photo = Add(7, TDeviceModel::Sarna_PHOTO);
    photo->SetZone(qint64(1) << 2);
    TZoneEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(5);
    Dialogs.Answer = GetParam().answer;
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, photo)});

    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(Dialogs.Asked[0].contains(QStringLiteral("is already part of zone 3.")));
    EXPECT_EQ(Saved(7)->Zone(), GetParam().zoneAfter);
    // Relations counts from 0, so entry 4 is zone 5 and entry 2 is zone 3. The member marks must
    // follow the answer as the mask does: one of the two zones holds the device and the other is
    // empty.
    EXPECT_EQ(core.Relations()[4].HasMembers(), GetParam().answer);
    EXPECT_EQ(core.Relations()[2].HasMembers(), !GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, ZoneMove,
                         ::testing::Values(MoveCase{"YesMoves", true, qint64(1) << 4},
                                           MoveCase{"NoKeeps", false, qint64(1) << 2}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return CaseName(info.param.name); });

TEST_F(RelationEditors, FiveRowsAnsweredForAll)
{
    struct Case {
        const char* name;
        QList<TYesNoAll> answers;
        int questions;
        int moved;   // the first devices moved; the others stay in zone 3
    };
    // In the first case the answer at device 1 covers all five, so one question moves five. In the
    // second, Yes moves device 1 and NoToAll at device 2 refuses it and the rest, so two questions
    // move one.
    const Case cases[] = {
        {"YesToAllAtTheFirst", {TYesNoAll::YesToAll}, 1, 5},
        {"NoToAllAtTheSecond", {TYesNoAll::Yes, TYesNoAll::NoToAll}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TPropDevice*> devices;
        for (int a = 1; a <= 5; ++a) {
            devices.push_back(Add(a, TDeviceModel::Sarna_PHOTO));
            devices.back()->SetZone(qint64(1) << 2);
        }
        TZoneEditorCore core(*Panel, Dialogs);
        core.InitializeEditor();
        core.SetRelationNum(5);
        std::vector<int> rows;
        for (TPropDevice* d : devices)
            rows.push_back(RowOf(core, TRelationList::SourceInputs, d));
        Dialogs.Asked.clear();
        Dialogs.AllAnswers = c.answers;
        core.AddSelected(TRelationList::SourceInputs, rows);

        EXPECT_EQ(Dialogs.Asked.size(), c.questions);
        for (int a = 1; a <= 5; ++a)
            EXPECT_EQ(Saved(a)->Zone(), qint64(1) << (a <= c.moved ? 4 : 2)) << "address " << a;
        // The devices are removed so that the next case can use addresses 1 to 5 again; the
        // reopened copy goes first.
        fReopened.reset();
        Store->DeleteAllDevices();
    }
}

TEST_F(RelationEditors, HeatAndSmokeElementsInTwoZones)
{
    TPropDevice* detector = Add(12, TDeviceModel::Sarna_PHOTO_HEAT);
    // With this device type the detector is listed as two rows, a heat and a smoke element, each
    // with a zone of its own.
    detector->SetDevice_Type(TDeviceTypes::dtHeat_Smoke_Alarm);
    TZoneEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(1);
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, detector, "-HEAT")});
    core.SetRelationNum(2);
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, detector, "-SMOKE")});
    ASSERT_EQ(core.List(TRelationList::MemberInputs).size(), 1u);
    // The same element again adds nothing.
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, detector, "-SMOKE")});
    EXPECT_EQ(core.List(TRelationList::MemberInputs).size(), 1u);

    TPropDevice* saved = Saved(12);
    // The heat element's zone is kept in Zone and the smoke element's in SecZone: zone 1 is mask 1
    // and zone 2 is mask 2.
    EXPECT_EQ(saved->Zone(), 1);
    EXPECT_EQ(saved->SecZone(), 2);
    // No question is asked when the smoke element is added, because the zone already set belongs
    // to the heat element.
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
}

TEST_F(RelationEditors, COOnlyDetectorLivesInSecZone)
{
    TPropDevice* co = Add(30, TDeviceModel::Sarna2_CO);
    TZoneEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(4);
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, co)});
    TPropDevice* saved = Saved(30);
    // Zone 4 is bit 3, so the mask is 8; it must land in SecZone while Zone stays 0.
    EXPECT_EQ(saved->SecZone(), qint64(1) << 3);
    EXPECT_EQ(saved->Zone(), 0);
}

TEST_F(RelationEditors, WaterFlowChangesTheFirstNotificationOnly)
{
    TZoneEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(2);
    TPropADXZone* zone = Panel->GetPropZone(2);
    ASSERT_GE(zone->Event_Notification_Count(), 2);
    TPropNotification* second = zone->GetEventNotification(2);
    // A marker code: if the new zone type wrote its defaults over the second notification as well,
    // 999 would be lost.
    second->SetCID(QStringLiteral("999"));
    core.SetZoneType(int(TADXZoneType::szWaterFlow));
    ASSERT_TRUE(Panel->SavePanel());

    TEventNotificationRec rec;
    ZoneTypeNotificationDefaults(quint8(TADXZoneType::szWaterFlow), rec);
    std::unique_ptr<TADXPanel> reopened = Reopen();
    TPropADXZone* saved = reopened->GetPropZone(2);
    EXPECT_EQ(saved->Zone_Type(), TADXZoneType::szWaterFlow);
    TPropNotification* first = saved->GetEventNotification(1);
    EXPECT_EQ(first->CID(), rec.CID);
    EXPECT_EQ(EnumToStr(first->Printer()), rec.Printer);
    // The record holds texts. Its account lacks the at that begins the enumerator's name, and its
    // IP accounts are a number used as bits, which the notification keeps as a list of numbers.
    EXPECT_EQ(EnumToStr(first->Telco_Account()), QStringLiteral("at") + rec.Account);
    EXPECT_EQ(first->IP_Account(), BitsToNumberList(quint8(rec.IPAccount.toUInt())));
    EXPECT_EQ(saved->GetEventNotification(2)->CID(), QStringLiteral("999"));
}

// ---- Correlation groups ----

TEST_F(RelationEditors, LastInputRemovedResetsCountDelayAndInSuite)
{
    TPropDevice* photo = Add(3, TDeviceModel::Sarna_PHOTO);
    TCorrelationEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(7);
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, photo)});
    // Relation 7 in the editor is correlation 6 in the panel and entry 6 of Relations, since the
    // editor counts from 1 and the other two from 0.
    TPropADXCorrelation* group = Panel->GetCorrelation(6);
    group->SetDelay(30);
    group->SetInSuite_Signal_Silence(true);
    EXPECT_TRUE(core.Relations()[6].HasMembers());
    core.RemoveSelected(TRelationList::MemberInputs, {0});

    EXPECT_FALSE(core.Relations()[6].HasMembers());
    EXPECT_EQ(Saved(3)->Correlation_IN1(), QStringLiteral("0"));
    // Saved(3) has just filled fReopened, so this reads the group from the same reopened file; the
    // two lines must stay in this order.
    TPropADXCorrelation* saved = fReopened->GetCorrelation(6);
    EXPECT_EQ(saved->Activation_Count(), 1);
    EXPECT_EQ(saved->Delay(), 0);
    EXPECT_FALSE(saved->InSuite_Signal_Silence());
}

TEST_F(RelationEditors, ResetEventChoosesActivateAndRestoreLowersTheCount)
{
    TPropDevice* a = Add(3, TDeviceModel::Sarna_PHOTO);
    TPropDevice* b = Add(4, TDeviceModel::Sarna_PHOTO);
    TCorrelationEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(2);
    // The reset event is offered as an input row of its own; the choice between Activate and
    // Restore becomes visible once that row is a member of the group.
    TPropADXEvent* reset = core.ResetEvent();
    ASSERT_NE(reset, nullptr);
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, a),
                                                   RowOf(core, TRelationList::SourceInputs, b)});
    EXPECT_FALSE(core.ResetOptionVisible());
    core.AddSelected(TRelationList::SourceInputs, {RowOf(core, TRelationList::SourceInputs, reset)});
    EXPECT_TRUE(core.ResetOptionVisible());
    EXPECT_EQ(core.ResetOption(), TResetChoice::Activate);
    EXPECT_EQ(CorrelationResetOption(*Panel, 1), TCorrelationResetOption::Activate);

    // With Restore the reset event does not count as an activating input. Two detectors remain, so
    // the 3 asked for is lowered to 2. With Activate the event counts, and 3 is accepted.
    core.SetResetOption(TResetChoice::Restore);
    core.SetActivationCount(3);
    EXPECT_EQ(Panel->GetCorrelation(1)->Activation_Count(), 2);
    EXPECT_EQ(CorrelationResetOption(*Panel, 1), TCorrelationResetOption::Restore);
    core.SetResetOption(TResetChoice::Activate);
    core.SetActivationCount(3);
    ASSERT_TRUE(Panel->SavePanel());
    std::unique_ptr<TADXPanel> reopened = Reopen();
    EXPECT_EQ(reopened->GetCorrelation(1)->Activation_Count(), 3);
    EXPECT_EQ(CorrelationResetOption(*reopened, 1), TCorrelationResetOption::Activate);
}

TEST_F(RelationEditors, ReleaseAndPreReleaseInOneActionRefusedWhole)
{
    const std::vector<TPropDevice*> rel = AddReleasingModule(40);
    TPropDevice* relay = Add(60, TDeviceModel::Sarna_RELAY);
    TCorrelationEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(9);
    // Positions 3 and 5 of the module are the pair that may not share a group. The relay has no
    // part in that conflict, but it comes in the same action, so it must not be added either. The
    // refusal is one message.
    core.AddSelected(TRelationList::SourceOutputs, {RowOf(core, TRelationList::SourceOutputs, relay),
                                                    RowOf(core, TRelationList::SourceOutputs, rel[2]),
                                                    RowOf(core, TRelationList::SourceOutputs, rel[4])});
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(Dialogs.Shown[0], QStringLiteral("REL Pre-Release and Release devices can't be in the same correlation"));
    EXPECT_TRUE(core.List(TRelationList::MemberOutputs).empty());
    EXPECT_EQ(Saved(42)->Correlation_OUT(), QStringLiteral("0"));
    EXPECT_EQ(TADXDeviceStorage::Of(fReopened.get())->GetDeviceByAddr(1, 60)->Correlation_OUT(), QStringLiteral("0"));
}

TEST_F(RelationEditors, RemovingClearsTheMaskOfTheRowsElement)
{
    struct Case {
        const char* name;
        TDeviceModel model;
        const char* element;   // the member row removed; empty for the whole device
        const char* in1After;
        const char* in2After;
    };
    // Both inputs start in group 1. The heat row stands for the first input mask and the smoke row
    // for the second, so removing one leaves 1 in the other; the row of a plain detector stands
    // for both.
    const Case cases[] = {
        {"WholeDeviceClearsBothInputs", TDeviceModel::Sarna_PHOTO, "", "0", "0"},
        {"HeatElementClearsOnlyTheFirstInput", TDeviceModel::Sarna_PHOTO_HEAT, "-HEAT", "0", "1"},
        {"SmokeElementClearsOnlyTheSecondInput", TDeviceModel::Sarna_PHOTO_HEAT, "-SMOKE", "1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPropDevice* device = Add(20, c.model);
        if (c.model == TDeviceModel::Sarna_PHOTO_HEAT)
            device->SetDevice_Type(TDeviceTypes::dtHeat_Smoke_Alarm);
        device->SetCorrelation_IN1(QStringLiteral("1"));
        device->SetCorrelation_IN2(QStringLiteral("1"));
        TCorrelationEditorCore core(*Panel, Dialogs);
        core.InitializeEditor();
        core.SetRelationNum(1);
        core.RemoveSelected(TRelationList::MemberInputs,
                            {RowOf(core, TRelationList::MemberInputs, device, QString::fromLatin1(c.element))});
        TPropDevice* saved = Saved(20);
        EXPECT_EQ(saved->Correlation_IN1(), QLatin1String(c.in1After));
        EXPECT_EQ(saved->Correlation_IN2(), QLatin1String(c.in2After));
        fReopened.reset();
        Store->DeleteAllDevices();
    }
}

TEST_F(RelationEditors, ZoneMessageLinesLoseTrailingBlanks)
{
    Panel->GetPropZone(6)->SetMessage_Line_1(QStringLiteral("EAST WING   "));
    TZoneEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    // No line is edited here: opening the editor on the zone, then saving, is enough to lose the
    // three blanks.
    core.SetRelationNum(6);
    ASSERT_TRUE(Panel->SavePanel());
    EXPECT_EQ(Reopen()->GetPropZone(6)->Message_Line_1(), QStringLiteral("EAST WING"));
}

// Zone names, message lines and correlation group names the panel file cannot hold are refused
// with a message naming the characters; the zone and the group keep what they held.
TEST_F(RelationEditors, NamesAndMessageLinesTheFileCannotHoldAreRefused)
{
    TZoneEditorCore zones(*Panel, Dialogs);
    zones.InitializeEditor();
    zones.SetRelationNum(6);
    const QString name = Panel->GetPropZone(6)->ZoneName();
    // A good line is stored first; the refused one after it must leave LOBBY and not an empty or
    // shortened text.
    EXPECT_TRUE(zones.SetMessageLine(1, QStringLiteral("LOBBY")));
    EXPECT_FALSE(zones.SetMessageLine(1, QStringLiteral("LOBBY \u20AC")));
    EXPECT_FALSE(zones.RenameRelation(QStringLiteral("\u0391 wing")));
    TCorrelationEditorCore groups(*Panel, Dialogs);
    groups.InitializeEditor();
    groups.SetRelationNum(1);
    const QString group = Panel->GetCorrelation(0)->Correlation_Name();
    EXPECT_FALSE(groups.RenameRelation(QStringLiteral("\u03A9 group")));
    ASSERT_TRUE(Panel->SavePanel());
    const std::unique_ptr<TADXPanel> saved = Reopen();
    EXPECT_EQ(saved->GetPropZone(6)->Message_Line_1(), QStringLiteral("LOBBY"));
    EXPECT_EQ(saved->GetPropZone(6)->ZoneName(), name);
    EXPECT_EQ(saved->GetCorrelation(0)->Correlation_Name(), group);
    // Three refusals give three boxes and the accepted line gives none. The messages checked below
    // end in the character refused.
    ASSERT_EQ(Dialogs.Shown.size(), 3);
    EXPECT_TRUE(Dialogs.Shown[0].endsWith(QStringLiteral(": \u20AC"))) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[2].endsWith(QStringLiteral(": \u03A9"))) << Dialogs.Shown[2].toStdString();
}

// ---- User keys ----

TEST_F(RelationEditors, DisableShowsMembersAndGroupMovesTheBit)
{
    TUserKeyEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(1);
    ASSERT_TRUE(core.SetFunction(TUserKeyFunction::ufActivate));
    core.AddSelected(TRelationList::SourceInputs, {2, 4});   // groups 3 and 5
    TPropUserKey* key = Panel->GetUserKey(0);
    // Rows 2 and 4 are groups 3 and 5, bits 2 and 4: 4 + 16 = 20, kept as the hexadecimal text 14.
    EXPECT_EQ(key->Correlation_Devices(), QStringLiteral("14"));
    ASSERT_TRUE(core.SetFunction(TUserKeyFunction::ufDisable));
    EXPECT_EQ(key->Correlation_Devices(), QStringLiteral("14"));
    for (const TRelationListRow& row : core.List(TRelationList::MemberInputs))
        EXPECT_EQ(row.option, QStringLiteral("Members"));
    // Group moves the first row, group 3, from one mask to the other: 14 less 4 leaves 10 in the
    // devices mask, and the groups mask gets 4, all in hexadecimal.
    core.SetOption(0, QStringLiteral("Group"));
    ASSERT_TRUE(Panel->SavePanel());
    std::unique_ptr<TADXPanel> reopened = Reopen();
    EXPECT_EQ(reopened->GetUserKey(0)->Correlation_Devices(), QStringLiteral("10"));
    EXPECT_EQ(reopened->GetUserKey(0)->Correlation_Groups(), QStringLiteral("4"));
    EXPECT_EQ(reopened->PropPanel()->User_Key_1_Enabled(), TNoYes::Yes);
}

TEST_F(RelationEditors, ActivateToUnlatchAsksAndLeavesOneBlankItem)
{
    TUserKeyEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(1);
    ASSERT_TRUE(core.SetFunction(TUserKeyFunction::ufActivate));
    core.AddSelected(TRelationList::SourceInputs, {0, 1});
    Dialogs.Answer = false;
    EXPECT_FALSE(core.SetFunction(TUserKeyFunction::ufUnlatch));
    EXPECT_EQ(core.Function(), TUserKeyFunction::ufActivate);
    EXPECT_EQ(core.List(TRelationList::MemberInputs).size(), 2u);

    Dialogs.Answer = true;
    ASSERT_TRUE(core.SetFunction(TUserKeyFunction::ufUnlatch));
    ASSERT_EQ(Dialogs.Asked.size(), 2);
    EXPECT_EQ(Dialogs.Asked[1], QStringLiteral("All items assigned to User Key 1 will be removed. Continue?"));
    ASSERT_EQ(core.List(TRelationList::MemberInputs).size(), 1u);
    // Under Unlatch the assigned groups are gone, and the list shows one locked item whose group
    // is a single blank.
    EXPECT_EQ(core.List(TRelationList::MemberInputs)[0].group, QStringLiteral(" "));
    EXPECT_TRUE(core.ItemsLocked());
    core.Close();
    ASSERT_TRUE(Panel->SavePanel());
    std::unique_ptr<TADXPanel> reopened = Reopen();
    TPropUserKey* key = reopened->GetUserKey(0);
    EXPECT_EQ(key->User_Key_Function(), TUserKeyFunction::ufUnlatch);
    EXPECT_EQ(key->Correlation_Groups(), QStringLiteral("0"));
    // The array has one bit more than there are groups. That extra bit, at offset NumCorrelation,
    // is the one set for Unlatch; as it is also the first bit set, no group bit is left from
    // before.
    const TBitArrayHelper devices(key->Correlation_Devices(), reopened->NumCorrelation() + 1);
    EXPECT_TRUE(devices.GetBit(reopened->NumCorrelation()));
    EXPECT_EQ(devices.FindFirstSetBitOffset(0), reopened->NumCorrelation());
}

TEST_F(RelationEditors, NoneClearsAndDisables)
{
    TUserKeyEditorCore core(*Panel, Dialogs);
    core.InitializeEditor();
    core.SetRelationNum(2);
    ASSERT_TRUE(core.SetFunction(TUserKeyFunction::ufRestore));
    core.AddSelected(TRelationList::SourceInputs, {0});
    // The enabled setting of the key follows its function: it is Yes with Restore and goes back to
    // No with None.
    EXPECT_EQ(Panel->PropPanel()->User_Key_2_Enabled(), TNoYes::Yes);
    ASSERT_TRUE(core.SetFunction(TUserKeyFunction::ufNone));
    EXPECT_TRUE(core.List(TRelationList::MemberInputs).empty());
    // With the function None the available groups cannot be added.
    core.AddSelected(TRelationList::SourceInputs, {1});
    ASSERT_TRUE(Panel->SavePanel());
    std::unique_ptr<TADXPanel> reopened = Reopen();
    EXPECT_EQ(reopened->GetUserKey(1)->User_Key_Function(), TUserKeyFunction::ufNone);
    // The mask of 0 shows two things: None cleared the item added under Restore, and the later
    // attempt to add group 2 had no effect.
    EXPECT_EQ(reopened->GetUserKey(1)->Correlation_Devices(), QStringLiteral("0"));
    EXPECT_EQ(reopened->PropPanel()->User_Key_2_Enabled(), TNoYes::No);
}

// ---- Authority ----

struct AuthorityCase {
    const char* name;
    TAuthority authority;
};
void PrintTo(const AuthorityCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyEditors : public RelationEditors, public ::testing::WithParamInterface<AuthorityCase> {};

TEST_P(ReadOnlyEditors, ChangeNoMaskOrSetting)
{
    // Set before the cores are built, so they see the restricted authority from the start.
    Dialogs.Authority = GetParam().authority;
    TPropDevice* photo = Add(5, TDeviceModel::Sarna_PHOTO);
    // Mask 1 puts the detector in zone 1, which gives the removal below a member row to be
    // refused.
    photo->SetZone(1);
    {
        TZoneEditorCore zones(*Panel, Dialogs);
        zones.InitializeEditor();
        EXPECT_TRUE(zones.ReadOnly());
        zones.SetRelationNum(3);
        zones.AddSelected(TRelationList::SourceInputs, {RowOf(zones, TRelationList::SourceInputs, photo)});
        zones.SetZoneType(int(TADXZoneType::szWaterFlow));
        EXPECT_FALSE(zones.RenameRelation(QStringLiteral("Lobby")));
        zones.SetRelationNum(1);
        zones.RemoveSelected(TRelationList::MemberInputs, {0});
    }
    {
        TCorrelationEditorCore groups(*Panel, Dialogs);
        groups.InitializeEditor();
        groups.SetRelationNum(1);
        groups.AddSelected(TRelationList::SourceInputs, {RowOf(groups, TRelationList::SourceInputs, photo)});
        groups.SetDelay(100);
    }
    {
        TUserKeyEditorCore keys(*Panel, Dialogs);
        keys.InitializeEditor();
        keys.SetRelationNum(1);
        EXPECT_FALSE(keys.SetFunction(TUserKeyFunction::ufActivate));
        keys.Close();
    }
    // The refusals come before the questions: adding the detector of zone 1 to zone 3 would
    // otherwise ask.
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    TPropDevice* saved = Saved(5);
    EXPECT_EQ(saved->Zone(), 1);
    EXPECT_EQ(saved->Correlation_IN1(), QStringLiteral("0"));
    // Alarm is the type zone 3 had before the refused change to water flow.
    EXPECT_EQ(fReopened->GetPropZone(3)->Zone_Type(), TADXZoneType::szAlarm);
    EXPECT_EQ(fReopened->GetCorrelation(0)->Delay(), 0);
    EXPECT_EQ(fReopened->GetUserKey(0)->User_Key_Function(), TUserKeyFunction::ufNone);
}

INSTANTIATE_TEST_SUITE_P(Authorities, ReadOnlyEditors,
                         ::testing::Values(AuthorityCase{"Operator", TAuthority::auOperator},
                                           AuthorityCase{"Visitor", TAuthority::Visitor}),
                         [](const ::testing::TestParamInfo<AuthorityCase>& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
