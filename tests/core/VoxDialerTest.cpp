// Dialer, dialer configuration and account objects of the Vox dialers (Vox panels and the
// Vox-type dialer module of the plain conventional panels).

#include "ConvTestSupport.h"

#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropVoxAccount.h"
#include "core/PropVoxDialerConfig.h"

using namespace zel;
using namespace zel::test;

namespace {

// The order of this list is part of the expectation: inherited properties come first, then those
// the Vox dialer adds. Values are written as the text form of the property, so an enumeration
// appears by its name and a number as digits. Hidden properties are listed too, since hiding a row
// does not remove its default.
const std::vector<PropDefault> kDialerDefaults = {
    {"Dialer_Mode", "Dual_Line_Dialer"}, {"Phone_Number", ""}, {"CallBack_Enable", "No"}, {"CallBack_Number", ""},
    {"Transmission_Test_Frequency", "tfDaily"}, {"Transmission_Test_Time", "12:00"}, {"Ring_Type", "Any"},
    {"Rings_To_Answer", "5"}, {"AC_Fail_Delay", "ac6_hours"}, {"Addr_AC_Fail_Delay", "fd3_hours"},
    {"Line_1_Dialing", "Tone"}, {"Line_2_Dialing", "Tone"}, {"Swinger_Shutdown", "0"},
    {"Addr_Transmission_Test_Frequency", "0"},
    // the Vox dialer's own: restorals, ground fault, forced dialing, test frequency and the
    // daylight-saving rule (first Sunday of April to last Sunday of October, at 2, by 60 minutes)
    {"Account_1_Restore", "Yes"}, {"Account_2_Restore", "Yes"}, {"Ground_Fault", "Yes"}, {"Blind_Call_Dial", "Yes"},
    {"Test_Message_Frequency", "1"}, {"DST_ADjustment", "60"}, {"DST_Start_Month", "April"},
    {"DST_End_Month", "October"}, {"DST_Start_Week", "First"}, {"DST_End_Week", "Last"},
    {"DST_Start_Weekday", "Sunday"}, {"DST_End_Weekday", "Sunday"}, {"DST_Start_Hour", "2"}, {"DST_End_Hour", "2"},
    {"Daylight_Saving_Time", ""}};

// Both account classes are checked against this one list. Send_Restoral stays in it for the module
// account as well, although that class shows no such row.
const std::vector<PropDefault> kAccountDefaults = {{"Event_Format", "rfCID"}, {"Account_ID", "FFFF"},
                                                   {"Primary_Phone", ""},     {"Secondary_Phone", ""},
                                                   {"Retry_Count", "5"},      {"Retry_Time", "5"},
                                                   {"Send_Restoral", "Yes"}};

// The list is taken by value, so the shared kDialerDefaults stays unchanged for the plain Vox
// dialer case. The extra property goes at the end because a derived class declares its own
// properties after the inherited ones.
std::vector<PropDefault> WithModuleDelay(std::vector<PropDefault> list)
{
    list.push_back({"Conv_Vox_AC_Fail_Delay", "0"});
    return list;
}

class VoxDialerDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(VoxDialerDefaults, EmptyStoreReportsTheDefaultsInDeclarationOrder) { ExpectDefaults(GetParam()); }

// The class name becomes the last part of the test name, so it must be unique within the list and
// hold only letters, digits and underscores. The two configuration classes differ in one default:
// Calling_Party_Disconnect starts at 1 on the panel dialer and at 20 on the module.
INSTANTIATE_TEST_SUITE_P(
    Classes, VoxDialerDefaults,
    ::testing::Values(
        DefaultsCase{"TPropVoxDialer", New<TPropVoxDialer>, kDialerDefaults},
        DefaultsCase{"TPropConvVoxDialer", New<TPropConvVoxDialer>, WithModuleDelay(kDialerDefaults)},
        DefaultsCase{"TPropVoxDialerConfig", New<TPropVoxDialerConfig>,
                     {{"Line_1_Cut_Duration", "3"}, {"Line_2_Cut_Duration", "3"}, {"Calling_Party_Disconnect", "1"},
                      {"Dial_Tone_TimeOut", "20"}}},
        DefaultsCase{"TPropConvVoxDialerConfig", New<TPropConvVoxDialerConfig>,
                     {{"Line_1_Cut_Duration", "3"}, {"Line_2_Cut_Duration", "3"}, {"Calling_Party_Disconnect", "20"},
                      {"Dial_Tone_TimeOut", "20"}}},
        DefaultsCase{"TPropVoxAccount", New<TPropVoxAccount>, kAccountDefaults},
        DefaultsCase{"TPropConvVoxDialerAccount", New<TPropConvVoxDialerAccount>, kAccountDefaults}),
    [](const auto& info) { return std::string(info.param.cls); });

class VoxDialerRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(VoxDialerRanges, LimitsAndTheirFormattedMessage) { ExpectRange(GetParam()); }

// Limits belong to the class and not to the property name alone: Calling_Party_Disconnect runs
// from 0 to 45 on the panel dialer but from 20 to 30 on the module, so the panel dialer's default
// of 1 would be out of range there. Several cases share a label, so the test name joins label and
// property, as in Config_Dial_Tone_TimeOut and ModuleConfig_Dial_Tone_TimeOut.
INSTANTIATE_TEST_SUITE_P(
    Limits, VoxDialerRanges,
    ::testing::Values(
        RangeCase{"Dialer", New<TPropVoxDialer>, "Test_Message_Frequency", 0, 45,
                  "Test message frequency value must be between 0 and 45"},
        RangeCase{"Dialer", New<TPropVoxDialer>, "DST_Start_Hour", 0, 23, "value must be between 0 and 23"},
        RangeCase{"Dialer", New<TPropVoxDialer>, "DST_End_Hour", 0, 23, "value must be between 0 and 23"},
        RangeCase{"Dialer", New<TPropVoxDialer>, "Rings_To_Answer", 0, 15, "Rings to answer must be between 0 and 15"},
        RangeCase{"ModuleDialer", New<TPropConvVoxDialer>, "Conv_Vox_AC_Fail_Delay", 0, 15,
                  "AC Fail Delay value must be between 0 and 15"},
        RangeCase{"Config", New<TPropVoxDialerConfig>, "Line_2_Cut_Duration", 0, 200,
                  "Line 2 Cut Duration value must be between 0 and 200"},
        RangeCase{"Config", New<TPropVoxDialerConfig>, "Calling_Party_Disconnect", 0, 45,
                  "Calling Party Disconnect value must be between 0 and 45"},
        RangeCase{"Config", New<TPropVoxDialerConfig>, "Dial_Tone_TimeOut", 10, 30,
                  "Dial tone timeout value must be between 10 and 30"},
        RangeCase{"ModuleConfig", New<TPropConvVoxDialerConfig>, "Calling_Party_Disconnect", 20, 30,
                  "Calling Party Disconnect value must be between 20 and 30"},
        RangeCase{"ModuleConfig", New<TPropConvVoxDialerConfig>, "Dial_Tone_TimeOut", 20, 30,
                  "Dial tone timeout value must be between 20 and 30"},
        RangeCase{"Account", New<TPropVoxAccount>, "Retry_Count", 5, 10, "Retry Count value must be between 5 and 10"}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

// The property is range-checked and its minimum reads 0, but only the upper limit has a message.
// Code that shows ErrorStr for a value below the minimum must expect an empty text here.
TEST(VoxDialer, AdjustmentHasOnlyAMaximum)
{
    std::unique_ptr<TPropBase> dialer(New<TPropVoxDialer>());
    EXPECT_TRUE(dialer->CheckMinMax("DST_ADjustment"));
    EXPECT_EQ(dialer->MaxValue("DST_ADjustment"), 255);
    EXPECT_EQ(dialer->MinValue("DST_ADjustment"), 0);
    EXPECT_EQ(S(dialer->ErrorStr("DST_ADjustment", TErrorType::MaxVal)), "Adjustment value must be from 0 to 255");
    EXPECT_EQ(S(dialer->ErrorStr("DST_ADjustment", TErrorType::MinVal)), "");
}

// The numbers the dialer keeps take its 20 dial characters; the modem's own number is no dialer's.
TEST(VoxDialer, LengthsOfPhoneNumbers)
{
    // NoMinLength stands for a row without a lower limit, and the empty last argument means that
    // no message is expected. Phone_Number keeps 32 characters while the other numbers checked
    // here stop at 20.
    ExpectLength({"Dialer", New<TPropVoxDialer>, "Phone_Number", NoMinLength, 32, ""});
    ExpectLength({"Dialer", New<TPropVoxDialer>, "CallBack_Number", NoMinLength, 20, ""});
    ExpectLength({"Account", New<TPropVoxAccount>, "Primary_Phone", NoMinLength, 20, ""});
    ExpectLength({"Account", New<TPropVoxAccount>, "Secondary_Phone", NoMinLength, 20, ""});
    ExpectLength({"ModuleAccount", New<TPropConvVoxDialerAccount>, "Secondary_Phone", NoMinLength, 20, ""});
    // Equal minimum and maximum make this a fixed length, which the default "FFFF" meets with its
    // four characters.
    ExpectLength({"ModuleAccount", New<TPropConvVoxDialerAccount>, "Account_ID", 4, 4,
                  "Account Code Length must be equal to 4"});
}

TEST(VoxDialer, RowsShowOneDaylightSavingRowInPlaceOfTheRule)
{
    // These are the visible rows in display order. Of the 29 properties in kDialerDefaults ten are
    // hidden, namely the nine DST_ ones and Transmission_Test_Frequency, which leaves the 19 names
    // listed here.
    const std::string common = "Dialer_Mode Phone_Number CallBack_Enable CallBack_Number Transmission_Test_Time "
                               "Ring_Type Rings_To_Answer AC_Fail_Delay Addr_AC_Fail_Delay Line_1_Dialing "
                               "Line_2_Dialing Swinger_Shutdown Addr_Transmission_Test_Frequency Account_1_Restore "
                               "Account_2_Restore Ground_Fault Blind_Call_Dial Test_Message_Frequency "
                               "Daylight_Saving_Time";
    std::unique_ptr<TPropBase> dialer(New<TPropVoxDialer>()), module(New<TPropConvVoxDialer>());
    EXPECT_EQ(Rows(dialer.get()), common);
    // The module's own delay comes after the common rows, just as it ends the list of defaults.
    EXPECT_EQ(Rows(module.get()), common + " Conv_Vox_AC_Fail_Delay");
    for (const char* name : {"DST_ADjustment", "DST_Start_Month", "DST_End_Month", "DST_Start_Week", "DST_End_Week",
                             "DST_Start_Weekday", "DST_End_Weekday", "DST_Start_Hour", "DST_End_Hour",
                             "Transmission_Test_Frequency"})
        EXPECT_TRUE(module->IsHidden(name)) << name;
    EXPECT_EQ(dialer->BaseType("Daylight_Saving_Time"), TBaseType::btDaylightSaving);

    // The panel models take further rows away; the plain dialer keeps its test frequency row.
    dialer->Hidden("Addr_AC_Fail_Delay");
    // One of the 19 visible rows has just been hidden, so 18 remain; PropCount counts visible rows
    // and not declared properties.
    EXPECT_EQ(dialer->PropCount(), 18);
    // Hiding done by the Vox classes must not reach their base class, so a fresh base object is
    // asked.
    std::unique_ptr<TPropBase> plain(New<TPropDialer>());
    EXPECT_FALSE(plain->IsHidden("Transmission_Test_Frequency"));
}

TEST(VoxDialer, CaptionsAndValueTexts)
{
    std::unique_ptr<TPropBase> dialer(New<TPropConvVoxDialer>());
    // Captions are not derived from the property names. Test_Message_Frequency takes the caption
    // "Transmission Test Frequency", while the inherited property of that name is hidden, so users
    // see one such row.
    EXPECT_EQ(S(dialer->DisplayDesc("Blind_Call_Dial")), "Force Dial");
    EXPECT_EQ(S(dialer->DisplayDesc("Test_Message_Frequency")), "Transmission Test Frequency");
    EXPECT_EQ(S(dialer->DisplayDesc("Conv_Vox_AC_Fail_Delay")), "AC Fail Delay");
    struct Text { const char* prop; const char* value; const char* text; } texts[] = {
        {"DST_Start_Month", "January", "January"}, {"DST_End_Month", "December", "December"},
        {"DST_Start_Week", "Fourth", "Fourth"},     {"DST_End_Week", "Last", "Last"},
        {"DST_Start_Weekday", "Saturday", "Saturday"}, {"DST_End_Weekday", "Monday", "Monday"},
        {"Dialer_Mode", "Modem_Only", "Modem/LCD"},
    };
    // Each pair goes through a full round trip: the stored value gives the display text, the text
    // is turned back into a value, and that value is set and read again. A text that could not be
    // mapped back, such as "Modem/LCD" to Modem_Only, would show up in the last comparison.
    for (const Text& t : texts) {
        EXPECT_EQ(S(dialer->DisplayValue(t.prop, t.value)), std::string(t.text)) << t.prop;
        EXPECT_NO_THROW(SetPropText(dialer.get(), t.prop, dialer->Value(t.prop, t.text)));
        EXPECT_EQ(S(GetPropText(dialer.get(), t.prop)), std::string(t.value));
    }
}

// The settings the Vox dialer adds travel in capitals; inherited ones as declared.
struct CapsCase {
    // The declared spelling, used to address the property in the object.
    const char* prop;
    const char* value;
    // The spelling that the store must see in pushes, updates and pulls.
    const char* sent;
};
// GoogleTest finds this overload by argument type and uses it to name a failing case; without it
// the struct would be printed as raw bytes.
void PrintTo(const CapsCase& c, std::ostream* os) { *os << c.prop; }

class VoxDialerNames : public ::testing::TestWithParam<CapsCase> {};

// One property is set and read back through a bound store, and the name used in each direction is
// compared. A setter and a getter that spelled the name differently would lose the value in a
// store that distinguishes letter case.
TEST_P(VoxDialerNames, TravelAsTheStoredFormNamesThem)
{
    const CapsCase& c = GetParam();
    std::unique_ptr<TPropBase> dialer(New<TPropConvVoxDialer>());
    TextStore store;
    store.Bind(dialer.get());
    SetPropText(dialer.get(), c.prop, c.value);
    // The store is bound as item 0, which is logged without a number; a dialer bound as another
    // item would show a prefix such as "2:".
    EXPECT_EQ(S(store.pushes.join(' ')), std::string(c.sent) + "=" + c.value);
    EXPECT_EQ(S(store.updates.join(' ')), std::string(c.sent));

    // The store holds its own spelling; a case-blind store finds it under either name.
    store.Put(0, c.prop, "");
    // Earlier traffic is dropped so that the log holds just the one read below. That read must
    // still give the value set before, although the stored text is now empty.
    store.pulls.clear();
    EXPECT_EQ(S(GetPropText(dialer.get(), c.prop)), std::string(c.value));
    EXPECT_EQ(S(store.pulls.join(' ')), std::string(c.sent));
}

// Each value differs from the property's default, so a read that fell back to the default could
// not pass. The last three cases keep their declared spelling: two are inherited and
// Conv_Vox_AC_Fail_Delay is the module's own, so capitals are confined to what the Vox dialer
// class itself adds.
INSTANTIATE_TEST_SUITE_P(
    Names, VoxDialerNames,
    ::testing::Values(CapsCase{"Account_1_Restore", "No", "ACCOUNT_1_RESTORE"},
                      CapsCase{"Account_2_Restore", "No", "ACCOUNT_2_RESTORE"},
                      CapsCase{"Ground_Fault", "No", "GROUND_FAULT"},
                      CapsCase{"Blind_Call_Dial", "No", "BLIND_CALL_DIAL"},
                      CapsCase{"Test_Message_Frequency", "30", "TEST_MESSAGE_FREQUENCY"},
                      CapsCase{"DST_ADjustment", "30", "DST_ADJUSTMENT"},
                      CapsCase{"DST_Start_Month", "March", "DST_START_MONTH"},
                      CapsCase{"DST_End_Month", "November", "DST_END_MONTH"},
                      CapsCase{"DST_Start_Week", "Second", "DST_START_WEEK"},
                      CapsCase{"DST_End_Week", "First", "DST_END_WEEK"},
                      CapsCase{"DST_Start_Weekday", "Friday", "DST_START_WEEKDAY"},
                      CapsCase{"DST_End_Weekday", "Tuesday", "DST_END_WEEKDAY"},
                      CapsCase{"DST_Start_Hour", "3", "DST_START_HOUR"},
                      CapsCase{"DST_End_Hour", "1", "DST_END_HOUR"},
                      CapsCase{"Ring_Type", "Normal", "Ring_Type"},
                      CapsCase{"CallBack_Enable", "Yes", "CallBack_Enable"},
                      CapsCase{"Conv_Vox_AC_Fail_Delay", "12", "Conv_Vox_AC_Fail_Delay"}),
    [](const auto& info) { return std::string(info.param.prop); });

// Names and values are matched without regard to letter case: "march" stored under
// "dst_start_month" is read as TMonth::March.
TEST(VoxDialer, StoredDaylightSavingRuleIsReadBack)
{
    std::unique_ptr<TPropVoxDialer> dialer(CreateProp<TPropVoxDialer>(nullptr));
    TextStore store;
    store.Bind(dialer.get());
    store.Put(0, "dst_start_month", "march");
    store.Put(0, "DST_START_WEEK", "Second");
    store.Put(0, "DST_End_Hour", "3");
    EXPECT_EQ(dialer->DST_Start_Month(), TMonth::March);
    EXPECT_EQ(dialer->DST_Start_Week(), TDSTWeek::Second);
    EXPECT_EQ(dialer->DST_End_Hour(), 3);
    // Nothing is stored for this property, so the default answers, and the reads as a whole must
    // not write anything back.
    EXPECT_EQ(dialer->DST_End_Month(), TMonth::October);
    EXPECT_TRUE(store.pushes.isEmpty());
}

TEST(VoxDialer, DaylightSavingRowLivesInTheObjectOnly)
{
    std::unique_ptr<TPropVoxDialer> dialer(CreateProp<TPropVoxDialer>(nullptr));
    TextStore store;
    store.Bind(dialer.get());
    // A stored value is planted first, so a getter that consulted the store would return "stored"
    // and fail. The three logs must then stay empty: the row neither pushes, pulls nor notifies.
    store.Put(0, "Daylight_Saving_Time", "stored");
    SetPropText(dialer.get(), "Daylight_Saving_Time", "First Sunday of April");
    EXPECT_EQ(S(GetPropText(dialer.get(), "Daylight_Saving_Time")), "First Sunday of April");
    EXPECT_TRUE(store.pushes.isEmpty());
    EXPECT_TRUE(store.pulls.isEmpty());
    EXPECT_TRUE(store.updates.isEmpty());
}

// The number can be edited only while call-back is on. The setter has to apply the rule in both
// directions, and also when the value set equals the default, as with the first No.
TEST(VoxDialer, CallBackRuleIsInherited)
{
    std::unique_ptr<TPropVoxDialer> dialer(CreateProp<TPropVoxDialer>(nullptr));
    dialer->SetCallBack_Enable(TNoYes::No);
    EXPECT_TRUE(dialer->IsDisable("CallBack_Number"));
    dialer->SetCallBack_Enable(TNoYes::Yes);
    EXPECT_FALSE(dialer->IsDisable("CallBack_Number"));
}

TEST(VoxAccounts, ModuleAccountsHaveNoRestoralRow)
{
    std::unique_ptr<TPropBase> vox(New<TPropVoxAccount>()), module(New<TPropConvVoxDialerAccount>());
    EXPECT_EQ(Rows(vox.get()), "Event_Format Account_ID Primary_Phone Secondary_Phone Retry_Count Retry_Time Send_Restoral");
    EXPECT_EQ(Rows(module.get()), "Event_Format Account_ID Primary_Phone Secondary_Phone Retry_Count Retry_Time");
    TopicsAt topics("");
    // The topic is built from a prefix and the property name, so "Account" and "Account_ID" give
    // the doubled Account_Account_ID.
    EXPECT_EQ(S(module->HelpFileName("Account_ID")), "its:TOR_VOX/Account_Account_ID.HTM");

    TextStore store;
    // Bound as item 2, the account tags its traffic with that number, which is where the "2:" in
    // the expected push comes from.
    store.Bind(module.get(), 2);
    SetPropText(module.get(), "Send_Restoral", "No"); // hidden rows are still stored
    EXPECT_EQ(S(store.pushes.join(' ')), "2:Send_Restoral=No");
}

} // namespace
