// The panel-level configuration object of an addressable panel.

#include "ADXTestSupport.h"

#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Reading with nothing stored must leave the constructor's defaults in place, and must not write
// them to the store, as the empty push list confirms. Enumerations are compared by the names of
// their values.
TEST(ADXPanel, DefaultsWithAnEmptyStore)
{
    auto panel = Make<TPropADXPanel>();
    ADXStore store;
    store.Attach(panel.get());
    const struct {
        const char* prop;
        const char* text;
    } cases[] = {
        {"Model", "TorA"}, {"Panel_Name", ""}, {"Version", "1"}, {"Marketplace", "US"},
        {"AC_Fail_Delay", "sa15_hours"}, {"Zone_Resound", "Yes"}, {"Reset_Inhibit", "ri1_Minute"},
        {"Auto_Signal_Silence", "si30"}, {"In_Suite_Auto_Signal_Silence_Timer", "isss10"}, {"Last_Modified", ""},
        {"Event_Notification", "enZoneDevice"}, {"Day_Start", "06:00"}, {"Night_Start", "00:01"},
        {"Number_of_Loops", "nl1"}, {"Daylight_Saving_Time", "No"}, {"DST", "No"}, {"DST_ADjustment", "0"},
        {"Password", ""}, {"Connection_Type", "ctModem"}, {"Voltage", "vo120"}, {"StandAlone", "No"},
        {"Panel_Lock_Remote_Read", "No"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPropText(panel.get(), c.prop), c.text) << c.prop;
    EXPECT_TRUE(store.pushes.isEmpty());
}

// DST is listed because the panel is fresh: its row is hidden only once Daylight_Saving_Time has
// been read or written. Version, Connection_Type and DST_ADjustment are left out although they can
// still be read by name. Of each network address only the first part stands in the list.
TEST(ADXPanel, RowsInOrderWithTheHiddenOnesLeftOut)
{
    auto panel = Make<TPropADXPanel>();
    EXPECT_EQ(panel->PropNames(),
              (QStringList{"Model", "Panel_Name", "Firmware_Version", "Database_Version", "Start_Date", "Last_Modified",
                           "AC_Fail_Delay", "Annunciator_Class", "Auto_Signal_Silence",
                           "In_Suite_Auto_Signal_Silence_Timer", "Aux_Reset", "Daylight_Saving_Time", "DST",
                           "Day_Start", "Night_Start", "Event_Notification", "Gateway1", "IP1", "SubNetMask1",
                           "Language", "Marketplace", "Number_of_Loops", "Password", "Level_1_Password",
                           "Level_2_Password", "Annunciator_Password", "Reset_Inhibit", "Zone_Resound",
                           "Panel_Lock_Remote_Read", "Voltage", "StandAlone"}));
    // Being disabled is independent of being shown: Version and CUDBVersion are not in the row
    // list and still report it.
    for (const char* p : {"Version", "Model", "Firmware_Version", "Database_Version", "Start_Date", "Last_Modified",
                          "CUDBVersion"})
        EXPECT_TRUE(panel->IsDisable(p)) << p;
    EXPECT_FALSE(panel->IsDisable("Panel_Name"));
}

// The values sit on both sides of each limit, such as 23 and 24 for an hour or 255 and 256 for an
// address part. Lengths and their messages are checked separately below.
TEST(ADXPanel, LimitsAndMessages)
{
    auto panel = Make<TPropADXPanel>();
    const struct {
        const char* prop;
        int value;
        // No value means the number is accepted; an empty text means it is refused without a
        // message. The two must not be merged, or a silent refusal would look like acceptance.
        std::optional<QString> refusal;
    } ranges[] = {
        {"DST_Start_Hour", 0, std::nullopt},
        {"DST_Start_Hour", 23, std::nullopt},
        {"DST_Start_Hour", 24, "value must be between 0 and 23"},
        {"DST_End_Hour", -1, "value must be between 0 and 23"},
        {"DST_ADjustment", 255, std::nullopt},
        {"DST_ADjustment", 256, "Adjustment value must be from 0 to 255"},
        {"DST_ADjustment", -1, ""}, // refused, without a message of its own
        {"IP1", 256, ""},
        {"IP4", 255, std::nullopt},
        {"Gateway3", 256, ""},
        {"SubNetMask2", 256, ""},
    };
    for (const auto& r : ranges)
        EXPECT_EQ(RangeRefusal(panel.get(), r.prop, r.value), r.refusal) << r.prop << " " << r.value;

    // The limits are inclusive, so a name may have 32 characters, which the message words as less
    // than 33. Equal minimum and maximum make the passwords exactly four long. The address parts
    // have a limit but an empty message.
    const struct {
        const char* prop;
        int minLength;
        int maxLength;
        const char* message;
    } lengths[] = {
        {"Panel_Name", NoMinLength, 32, "Panel name must be less than 33 characters"},
        {"Password", 4, 4, "Password must be 4 digits long"},
        {"Level_1_Password", 4, 4, "Password must be 4 digits long"},
        {"Level_2_Password", 4, 4, "Password must be 4 digits long"},
        {"Annunciator_Password", 4, 4, "Password must be 4 digits long"},
        {"IP1", NoMinLength, 3, ""},
        {"SubNetMask4", NoMinLength, 3, ""},
    };
    for (const auto& l : lengths) {
        EXPECT_EQ(panel->MinLength(l.prop), l.minLength) << l.prop;
        EXPECT_EQ(panel->MaxLength(l.prop, 0), l.maxLength) << l.prop;
        EXPECT_EQ(panel->ErrorStr(l.prop, TErrorType::Len), l.message) << l.prop;
    }
}

// Value texts are checked in both directions: the stored name becomes the shown text, and that
// text must lead back to the same name. Two values of one property therefore cannot share a text.
TEST(ADXPanel, CaptionsValueTextsAndEditors)
{
    // Kept alive for the whole test, because the expected captions are the English ones.
    EnglishTexts english;
    auto panel = Make<TPropADXPanel>();
    const struct {
        const char* prop;
        const char* value; // nullptr: the caption
        const char* text;
    } texts[] = {
        {"Panel_Name", nullptr, "Panel Name"},
        {"Database_Version", nullptr, "DataBase Version"},
        {"CUDBVersion", nullptr, "CU DB Version"},
        {"Marketplace", nullptr, "Market Place"},
        {"StandAlone", nullptr, "Standalone Mode"},
        {"Gateway1", nullptr, "Gateway"},
        {"IP1", nullptr, "IP"},
        {"SubNetMask1", nullptr, "Subnet Mask"},
        {"AC_Fail_Delay", nullptr, "AC Fail Delay"},
        {"AC_Fail_Delay", "saOff", "Off"},
        {"AC_Fail_Delay", "sa1_hour", "1 hour"},
        {"AC_Fail_Delay", "sa2_hours", "2 hours"},
        {"AC_Fail_Delay", "sa15_hours", "15 hours"},
        {"Auto_Signal_Silence", "si5", "5 Minutes"},
        {"Auto_Signal_Silence", "si30", "30 Minutes"},
        {"In_Suite_Auto_Signal_Silence_Timer", "isss1", "1 Minute"},
        {"In_Suite_Auto_Signal_Silence_Timer", "isss10", "10 Minutes"},
        {"Reset_Inhibit", "ri1_Minute", "1 Minute"},
        {"Event_Notification", "enDevice", "Device "},
        {"Event_Notification", "enZoneDevice", "Zone/Device"},
        {"Language", "ES_CO", "Spanish"},
        {"Voltage", "vo230", "230"},
        {"Number_of_Loops", "nl2", "2"},
        {"DST_Start_Week", "Last", "Last"},
        {"DST_End_Weekday", "Saturday", "Saturday"},
    };
    for (const auto& t : texts) {
        // A row without a value asks for the property's caption, the others for the text of that
        // value.
        const QString shown = t.value ? panel->DisplayValue(t.prop, t.value) : panel->DisplayDesc(t.prop);
        EXPECT_EQ(shown, t.text) << t.prop << " " << (t.value ? t.value : "");
        if (t.value) {
            // The way back takes the shown text exactly as it is, including the trailing space of
            // "Device ".
            EXPECT_EQ(panel->Value(t.prop, shown), t.value);
        }
    }
    // Only the first part of an address has the address editor: IP1 is btIP while IP2 is btNormal.
    // Annunciator_Password takes btCID, unlike the other passwords listed, which take btHex.
    const struct {
        const char* prop;
        TBaseType type;
    } editors[] = {
        {"Panel_Name", TBaseType::btName}, {"Start_Date", TBaseType::btDate}, {"Last_Modified", TBaseType::btDate},
        {"Password", TBaseType::btHex}, {"Level_2_Password", TBaseType::btHex},
        {"Annunciator_Password", TBaseType::btCID}, {"Day_Start", TBaseType::btTime},
        {"Night_Start", TBaseType::btTime}, {"DST", TBaseType::btDaylightSaving}, {"Gateway1", TBaseType::btIP},
        {"IP1", TBaseType::btIP}, {"SubNetMask1", TBaseType::btSubnetMask}, {"IP2", TBaseType::btNormal},
    };
    for (const auto& e : editors)
        EXPECT_EQ(panel->BaseType(e.prop), e.type) << e.prop;
}

// A property's own name and the name it has in the store can differ in case, as with Marketplace
// and MarketPlace. Push and pull must agree on the store's spelling, so both are compared exactly;
// Panel_Name covers the plain case where the names are the same.
TEST(ADXPanel, NamesPushedAndPulledUnderTheStoresSpelling)
{
    auto panel = Make<TPropADXPanel>();
    ADXStore store;
    store.Attach(panel.get());
    const struct {
        const char* prop;
        const char* value;
        const char* storeName;
    } cases[] = {
        {"Marketplace", "Canada", "MarketPlace"},
        {"Reset_Inhibit", "riOff", "Reset_inhibit"},
        {"Panel_Lock_Remote_Read", "Yes", "PANEL_LOCK_REMOTE_READ"},
        {"Panel_Name", "LOBBY", "Panel_Name"},
    };
    for (const auto& c : cases) {
        // Emptying both records first lets the checks demand exactly one push and one pull for
        // this property.
        store.pushes.clear();
        store.pulls.clear();
        SetPropText(panel.get(), c.prop, c.value);
        EXPECT_EQ(store.pushes, QStringList{QString(c.storeName) + "=" + c.value}) << c.prop;
        EXPECT_EQ(GetPropText(panel.get(), c.prop), c.value) << c.prop;
        EXPECT_EQ(store.pulls, QStringList{c.storeName}) << c.prop;
    }
    // A value stored under an all-lowercase name is still found by the panel's read.
    store.Put("marketplace", "International");
    EXPECT_EQ(panel->Marketplace(), TCountry::International);
}

// The DST row follows Daylight_Saving_Time, but only when that property is written or read. The
// other daylight saving rows tried here are hidden from the start.
TEST(ADXPanel, DaylightSavingShowsTheDSTRow)
{
    auto panel = Make<TPropADXPanel>();
    int visibleUpdates = 0;
    // Counts the requests to rebuild the visible rows; the two writes below must raise exactly
    // two.
    panel->OnVisibleUpdate = [&](TPropBase*) { ++visibleUpdates; };
    EXPECT_FALSE(panel->IsHidden("DST")); // until the first read or write
    for (const char* row : {"DST_ADjustment", "DST_Start_Month", "DST_End_Hour"})
        EXPECT_TRUE(panel->IsHidden(row)) << row;

    // No is already the default, yet writing it still hides the row and raises an update. Skipping
    // the work for an unchanged value would leave the row showing.
    panel->SetDaylight_Saving_Time(TNoYes::No);
    EXPECT_TRUE(panel->IsHidden("DST"));
    EXPECT_FALSE(panel->PropNames().contains("DST"));
    panel->SetDaylight_Saving_Time(TNoYes::Yes);
    EXPECT_FALSE(panel->IsHidden("DST"));
    // The row returns directly below the property that controls it, not at the end of the list.
    EXPECT_EQ(panel->PropNames().indexOf("DST"), panel->PropNames().indexOf("Daylight_Saving_Time") + 1);
    EXPECT_EQ(visibleUpdates, 2);

    // A store that changes the value shows or hides the row at the next read.
    ADXStore store;
    store.Attach(panel.get());
    store.Put("Daylight_Saving_Time", "No");
    // Changing the store alone does nothing to the row; the read on the next line pulls No and
    // hides it.
    EXPECT_FALSE(panel->IsHidden("DST"));
    EXPECT_EQ(panel->Daylight_Saving_Time(), TNoYes::No);
    EXPECT_TRUE(panel->IsHidden("DST"));
    store.Put("Daylight_Saving_Time", "yes");
    EXPECT_EQ(panel->Daylight_Saving_Time(), TNoYes::Yes);
    EXPECT_FALSE(panel->IsHidden("DST"));
    // Values pulled in by a read must not be pushed back to the store.
    EXPECT_TRUE(store.pushes.isEmpty());
}

// The store is given the opposite of the default, so any pull of DST would show up as Yes. Writing
// through the text interface is silently ignored.
TEST(ADXPanel, DSTRowIsReadOnlyAndNeverPulled)
{
    auto panel = Make<TPropADXPanel>();
    ADXStore store;
    store.Attach(panel.get());
    store.Put("DST", "Yes");
    EXPECT_EQ(GetPropText(panel.get(), "DST"), "No");
    EXPECT_FALSE(store.pulls.contains("DST"));
    SetPropText(panel.get(), "DST", "Yes"); // no setter: nothing changes, nothing is pushed
    EXPECT_EQ(panel->DST(), TNoYes::No);
    EXPECT_TRUE(store.pushes.isEmpty());
}

// The flag is shared by the whole program and is read while a panel is being constructed, so it
// has to be set before the panel is made. Without the four-loop offer nl3 and nl4 are both hidden,
// while nl1 and nl2 stay available for each model listed.
TEST(ADXPanel, FourLoopRuleIsDecidedAtConstruction)
{
    // Saved so that the tests that run later find the flag as it was. The EXPECT checks carry on
    // after a failure, so the restoring call at the end is still reached.
    const bool savedFlag = FourLoopFlag();
    const struct {
        TPanelType model;
        bool offersFour;
    } cases[] = {
        {TPanelType::QorC, true}, {TPanelType::KvrC, true}, {TPanelType::WydC, true}, {TPanelType::QorB, false},
        {TPanelType::SarnB, false}, {TPanelType::QorA, false},
    };
    for (const auto& c : cases) {
        UpdateFourLoopFlag(c.model);
        auto panel = Make<TPropADXPanel>();
        EXPECT_FALSE(panel->IsEnumHidden("Number_of_Loops", "nl1"));
        EXPECT_FALSE(panel->IsEnumHidden("Number_of_Loops", "nl2"));
        EXPECT_EQ(panel->IsEnumHidden("Number_of_Loops", "nl3"), !c.offersFour) << int(c.model);
        EXPECT_EQ(panel->IsEnumHidden("Number_of_Loops", "nl4"), !c.offersFour) << int(c.model);
        // A later change of the flag does not change an existing object.
        UpdateFourLoopFlag(c.offersFour ? TPanelType::QorA : TPanelType::QorC);
        // The flag now says the opposite, and the panel must still answer as it did when it was
        // made.
        EXPECT_EQ(panel->IsEnumHidden("Number_of_Loops", "nl4"), !c.offersFour);
    }
    // The flag is set through a model, so a model that gives the saved state stands for it here.
    UpdateFourLoopFlag(savedFlag ? TPanelType::QorC : TPanelType::QorA);
}

// A panel owner whose groups all have the in-suite flag set, with the pushes so far forgotten.
void RaiseAllFlags(FakeADXPanel& owner)
{
    for (TPropADXCorrelation* g : owner.groups)
        g->SetInSuite_Signal_Silence(true);
    // Raising the flags causes pushes of its own, which would otherwise be counted with those of
    // the walk under test.
    owner.pushes.clear();
}

// Counts over the owner's whole list, including groups beyond the model's count, so a walk that
// goes too far is noticed as well as one that stops short.
int RaisedFlags(const FakeADXPanel& owner)
{
    int raised = 0;
    for (TPropADXCorrelation* g : owner.groups)
        raised += g->InSuite_Signal_Silence() ? 1 : 0;
    return raised;
}

// Setting the timer to Off clears the in-suite flag of groups 1 to 199, and each change goes
// through the group's setter and so is pushed. Any other setting, such as isss5, leaves the groups
// alone. The panel reaches the groups through its owner, which is why it is created with the owner
// as its parent.
TEST(ADXPanelInSuiteRule, OffClearsEveryGroupThroughItsSetter)
{
    FakeADXPanel owner(199, 200); // the panel makes one group more than its model counts
    auto* panel = CreateProp<TPropADXPanel>(&owner);
    ADXStore store;
    store.Attach(panel);
    RaiseAllFlags(owner);

    panel->SetIn_Suite_Auto_Signal_Silence_Timer(TADXInSuiteAutoSignalSilenceTimer::isss5);
    EXPECT_TRUE(owner.pushes.isEmpty());
    EXPECT_EQ(RaisedFlags(owner), 200);

    SetPropText(panel, "In_Suite_Auto_Signal_Silence_Timer", "isssoff");
    EXPECT_EQ(store.pushes.last(), "In_Suite_Auto_Signal_Silence_Timer=isssOff");
    // A fatal check, because first() and last() below must not be called on an empty list.
    ASSERT_EQ(owner.pushes.size(), 199);
    EXPECT_EQ(owner.pushes.first(), "1:InSuite_Signal_Silence=False");
    EXPECT_EQ(owner.pushes.last(), "199:InSuite_Signal_Silence=False");
    // 200 groups were raised and 199 cleared, which leaves one.
    EXPECT_EQ(RaisedFlags(owner), 1); // group 200 lies beyond the model's count
    EXPECT_TRUE(owner.groups.last()->InSuite_Signal_Silence());
}

// A getter can change other objects here: when the pulled timer is Off, reading it clears the
// groups just as the setter does. Pulling isss2 first shows that a read by itself does not start
// the walk.
TEST(ADXPanelInSuiteRule, AReadOfAStoredOffRunsTheSameWalk)
{
    FakeADXPanel owner(3, 3);
    auto* panel = CreateProp<TPropADXPanel>(&owner);
    ADXStore store;
    store.Attach(panel);
    RaiseAllFlags(owner);
    store.Put("In_Suite_Auto_Signal_Silence_Timer", "isss2");
    EXPECT_EQ(panel->In_Suite_Auto_Signal_Silence_Timer(), TADXInSuiteAutoSignalSilenceTimer::isss2);
    EXPECT_EQ(RaisedFlags(owner), 3);
    store.Put("In_Suite_Auto_Signal_Silence_Timer", "isssOff");
    EXPECT_EQ(panel->In_Suite_Auto_Signal_Silence_Timer(), TADXInSuiteAutoSignalSilenceTimer::isssOff);
    EXPECT_EQ(RaisedFlags(owner), 0);
    // One push for each of the three groups, recorded by the owner and not by the timer's store.
    EXPECT_EQ(owner.pushes.size(), 3);
    EXPECT_TRUE(store.pushes.isEmpty()); // the refreshed timer itself is not pushed back
}

// The walk ends at the smaller of the model's count and the list's length: 2 here, and 199 in the
// test with 200 groups. Trusting the count alone would index past the end of this list.
TEST(ADXPanelInSuiteRule, WalksOnlyTheGroupsThatExist)
{
    FakeADXPanel owner(199, 2); // a panel whose list is shorter than its model's count
    auto* panel = CreateProp<TPropADXPanel>(&owner);
    RaiseAllFlags(owner);
    panel->SetIn_Suite_Auto_Signal_Silence_Timer(TADXInSuiteAutoSignalSilenceTimer::isssOff);
    EXPECT_EQ(owner.pushes, (QStringList{"1:InSuite_Signal_Silence=False", "2:InSuite_Signal_Silence=False"}));
}

// With no parent, or a parent that is not a panel, there are no groups to reach. The timer must
// still change and be pushed exactly once.
TEST(ADXPanelInSuiteRule, WithoutAPanelOwnerOnlyTheTimerChanges)
{
    QObject plainOwner;
    // The cast gives both elements the type QObject*; a bare nullptr beside a pointer would keep
    // the list's type from being deduced.
    for (QObject* owner : {static_cast<QObject*>(nullptr), &plainOwner}) {
        auto* panel = CreateProp<TPropADXPanel>(owner);
        ADXStore store;
        store.Attach(panel);
        panel->SetIn_Suite_Auto_Signal_Silence_Timer(TADXInSuiteAutoSignalSilenceTimer::isssOff);
        EXPECT_EQ(store.pushes, QStringList{"In_Suite_Auto_Signal_Silence_Timer=isssOff"});
        // Only the panel without a parent is deleted by hand; the other belongs to plainOwner,
        // which deletes its children.
        if (!owner)
            delete panel;
    }
}

// Cloning copies the Off setting without its effect on the groups. The copy has no owner to walk,
// and the source's groups must not be touched by being copied from.
TEST(ADXPanelInSuiteRule, ACloneReachesNoGroups)
{
    FakeADXPanel owner(2, 2);
    auto* bound = CreateProp<TPropADXPanel>(&owner);
    bound->SetIn_Suite_Auto_Signal_Silence_Timer(TADXInSuiteAutoSignalSilenceTimer::isss3);
    RaiseAllFlags(owner);
    auto copy = Make<TPropADXPanel>();
    // This write does clear the groups, so they are raised again before the clone; otherwise the
    // last check could not tell whether cloning had cleared them.
    SetPropText(bound, "In_Suite_Auto_Signal_Silence_Timer", "isssOff");
    owner.pushes.clear();
    RaiseAllFlags(owner);
    copy->Clone(bound);
    EXPECT_EQ(copy->In_Suite_Auto_Signal_Silence_Timer(), TADXInSuiteAutoSignalSilenceTimer::isssOff);
    EXPECT_EQ(RaisedFlags(owner), 2);
}

} // namespace
