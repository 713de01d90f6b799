// Panel, contact, dialer configuration, dialer and account objects of the plain conventional
// panels.

#include "ConvTestSupport.h"

#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropPanel.h"
#include "core/PropPanelContact.h"

using namespace zel;
using namespace zel::test;

namespace {

// Carries no state of its own: the class under test and its expected rows come in through the
// parameter.
class ConvPanelDefaults : public ::testing::TestWithParam<DefaultsCase> {};

// Each case brings a creator function instead of an object, so it builds its own instance and no
// test sees values set by another.
TEST_P(ConvPanelDefaults, EmptyStoreReportsTheDefaultsInDeclarationOrder) { ExpectDefaults(GetParam()); }

// The list for each class is ordered, so adding, moving or removing a property, or changing its
// default, means editing its row here. Enumerations appear under their stored names, such as
// "asOff", and not under the texts shown to the user. The last argument names each case after its
// class, so a class can appear only once.
INSTANTIATE_TEST_SUITE_P(
    Classes, ConvPanelDefaults,
    ::testing::Values(
        DefaultsCase{"TPropPanel", New<TPropPanel>,
                     {{"Model", "TorA"}, {"Panel_Name", ""}, {"Version", "1"}, {"Dialer_Version", "1"},
                      {"Revision_Level", "1"}, {"Marketplace", "US"}, {"Daylight_Saving_Time", "Yes"},
                      {"Auto_Signal_Silence", "asOff"}, {"Aux_Power_Reset", "No"}, {"Start_Date", ""},
                      {"Last_Modified", ""}, {"Reset_Inhibit", "ssOff"}, {"Passcode", ""}, {"Old_Passcode", ""},
                      {"Dialer_Model", "TORDACT"}}},
        DefaultsCase{"TPropPanelContact", New<TPropPanelContact>,
                     {{"Contact_Name", ""}, {"Address_Line_1", ""}, {"Address_Line_2", ""}, {"City", ""},
                      {"State", ""}, {"Postal_Code", ""}, {"Country", "US"}, {"Phone", ""}, {"Fax", ""},
                      {"E_Mail_Address", ""}, {"Comment", ""}}},
        DefaultsCase{"TPropDialerConfig", New<TPropDialerConfig>,
                     {{"Line_1_Cut_Duration", "3"}, {"Line_2_Cut_Duration", "3"}, {"Calling_Party_Disconnect", "20"},
                      {"Dial_Tone_TimeOut", "20"}}},
        DefaultsCase{"TPropDialer", New<TPropDialer>,
                     {{"Dialer_Mode", "Dual_Line_Dialer"}, {"Phone_Number", ""}, {"CallBack_Enable", "No"},
                      {"CallBack_Number", ""}, {"Transmission_Test_Frequency", "tfDaily"},
                      {"Transmission_Test_Time", "12:00"}, {"Ring_Type", "Any"}, {"Rings_To_Answer", "5"},
                      {"AC_Fail_Delay", "ac6_hours"}, {"Addr_AC_Fail_Delay", "fd3_hours"}, {"Line_1_Dialing", "Tone"},
                      {"Line_2_Dialing", "Tone"}, {"Swinger_Shutdown", "0"},
                      {"Addr_Transmission_Test_Frequency", "0"}}},
        DefaultsCase{"TPropAccount", New<TPropAccount>,
                     {{"Event_Format", "rfCID"}, {"Account_ID", "FFFF"}, {"Primary_Phone", ""},
                      {"Secondary_Phone", ""}, {"Retry_Count", "5"}, {"Retry_Time", "5"}, {"Send_Restoral", "Yes"}}}),
    [](const auto& info) { return std::string(info.param.cls); });

// One case covers one numeric property, with its lowest and highest value and the message that
// goes with them.
class ConvPanelRanges : public ::testing::TestWithParam<RangeCase> {};

// The message is part of the check, so a limit cannot change without its wording changing too.
TEST_P(ConvPanelRanges, LimitsAndTheirFormattedMessage) { ExpectRange(GetParam()); }

// The numbers occur twice in a row, as limits and inside the message, and have to be edited
// together. The wording is not derived from the property name: Dial_Tone_TimeOut reports "Dial
// tone timeout value", and some messages leave out "value". Several defaults sit right on a limit,
// such as 20 for Calling_Party_Disconnect and 5 for Retry_Count, so raising a lower limit would
// also make the default invalid. Class and property together form the case name and must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Limits, ConvPanelRanges,
    ::testing::Values(
        RangeCase{"DialerConfig", New<TPropDialerConfig>, "Line_1_Cut_Duration", 0, 200,
                  "Line 1 Cut Duration value must be between 0 and 200"},
        RangeCase{"DialerConfig", New<TPropDialerConfig>, "Line_2_Cut_Duration", 0, 200,
                  "Line 2 Cut Duration value must be between 0 and 200"},
        RangeCase{"DialerConfig", New<TPropDialerConfig>, "Calling_Party_Disconnect", 20, 30,
                  "Calling Party Disconnect value must be between 20 and 30"},
        RangeCase{"DialerConfig", New<TPropDialerConfig>, "Dial_Tone_TimeOut", 20, 30,
                  "Dial tone timeout value must be between 20 and 30"},
        RangeCase{"Dialer", New<TPropDialer>, "Rings_To_Answer", 0, 15, "Rings to answer must be between 0 and 15"},
        RangeCase{"Dialer", New<TPropDialer>, "Swinger_Shutdown", 0, 255, "Swinger Shutdown must be between 0 and 255"},
        RangeCase{"Dialer", New<TPropDialer>, "Addr_Transmission_Test_Frequency", 0, 45,
                  "Test Frequency must be between 0 and 45"},
        RangeCase{"Account", New<TPropAccount>, "Retry_Count", 5, 10, "Retry Count value must be between 5 and 10"},
        RangeCase{"Account", New<TPropAccount>, "Retry_Time", 5, 10, "Retry Time value must be between 5 and 10"}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

// One case covers one text property, with its shortest and longest length.
class ConvPanelLengths : public ::testing::TestWithParam<LengthCase> {};

// The check works on the number of characters, separately from the numeric limits above.
TEST_P(ConvPanelLengths, LengthsAndTheirMessage) { ExpectLength(GetParam()); }

// Equal bounds demand an exact length, as with the 7 digits of Passcode and the 4 characters of
// Account_ID; NoMinLength marks a property that has only an upper bound. The panel name message
// states the first length refused, 33, while the limit beside it is the last one accepted, 32.
INSTANTIATE_TEST_SUITE_P(
    Limits, ConvPanelLengths,
    ::testing::Values(
        LengthCase{"Panel", New<TPropPanel>, "Panel_Name", NoMinLength, 32, "Panel name must be less than 33 characters"},
        LengthCase{"Panel", New<TPropPanel>, "Passcode", 7, 7, "Access code must be 7 digits long"},
        LengthCase{"Contact", New<TPropPanelContact>, "Contact_Name", NoMinLength, 32, ""},
        LengthCase{"Contact", New<TPropPanelContact>, "State", NoMinLength, 32, ""},
        LengthCase{"Contact", New<TPropPanelContact>, "Postal_Code", NoMinLength, 10, ""},
        LengthCase{"Contact", New<TPropPanelContact>, "E_Mail_Address", NoMinLength, 32, ""},
        LengthCase{"Dialer", New<TPropDialer>, "Phone_Number", NoMinLength, 32, ""},
        LengthCase{"Dialer", New<TPropDialer>, "CallBack_Number", NoMinLength, 20, ""},
        LengthCase{"Account", New<TPropAccount>, "Account_ID", 4, 4, "Account Code Length must be equal to 4"},
        LengthCase{"Account", New<TPropAccount>, "Primary_Phone", NoMinLength, 20, ""},
        LengthCase{"Account", New<TPropAccount>, "Secondary_Phone", NoMinLength, 20, ""}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

// Covers the three things a property row tells its editor: the caption, the readable form of a
// value, and the base type.
TEST(ConvPanel, CaptionsValueTextsAndBaseTypes)
{
    // The smart pointers own the objects, while the tables below borrow them through get() and so
    // must stay within this test.
    std::unique_ptr<TPropBase> panel(New<TPropPanel>()), contact(New<TPropPanelContact>()),
        dialer(New<TPropDialer>()), account(New<TPropAccount>());
    // Captions mostly replace underscores with spaces. State and E_Mail_Address are the cases here
    // where that rule would give the wrong text.
    struct Caption { TPropBase* p; const char* prop; const char* caption; } captions[] = {
        {panel.get(), "Panel_Name", "Panel Name"},       {panel.get(), "Aux_Power_Reset", "Aux Power Reset"},
        {contact.get(), "State", "State/Province"},      {contact.get(), "E_Mail_Address", "E-Mail Address"},
        {account.get(), "Account_ID", "Account ID"},     {account.get(), "Send_Restoral", "Send Restoral"},
    };
    for (const Caption& c : captions)
        EXPECT_EQ(S(c.p->DisplayDesc(c.prop)), std::string(c.caption)) << c.prop;

    // Most texts drop the lower-case prefix and separate the words, so as20Minutes becomes "20
    // Minutes". Others cannot be derived from the name and need their own entry: VOXDACT shows as
    // "T-DACT", Modem_Only as "Modem/LCD" and rf42 as "4/2".
    struct ValueText { TPropBase* p; const char* prop; const char* value; const char* text; } texts[] = {
        {panel.get(), "Auto_Signal_Silence", "asOff", "Off"},
        {panel.get(), "Auto_Signal_Silence", "as20Minutes", "20 Minutes"},
        {panel.get(), "Reset_Inhibit", "ss1Minute", "1 Minute"},
        {panel.get(), "Dialer_Model", "TORDACT", "TORDACT"},
        {panel.get(), "Dialer_Model", "VOXDACT", "T-DACT"},
        {dialer.get(), "Dialer_Mode", "Modem_Only", "Modem/LCD"},
        {dialer.get(), "Dialer_Mode", "Dual_Line_Dialer", "Dual Line Dialer"},
        {dialer.get(), "Transmission_Test_Frequency", "tfMonthly", "Monthly"},
        {dialer.get(), "AC_Fail_Delay", "ac15_hours", "15 hours"},
        {dialer.get(), "Addr_AC_Fail_Delay", "fdOff", "Off"},
        {dialer.get(), "Addr_AC_Fail_Delay", "fd1_hour", "1 hour"},
        {dialer.get(), "Addr_AC_Fail_Delay", "fd2_hours", "2 hours"},
        {dialer.get(), "Addr_AC_Fail_Delay", "fd15_hours", "15 hours"},
        {account.get(), "Event_Format", "rf42", "4/2"},
        {account.get(), "Event_Format", "rfCID", "CID"},
    };
    for (const ValueText& t : texts) {
        EXPECT_EQ(S(t.p->DisplayValue(t.prop, t.value)), std::string(t.text)) << t.prop << "-" << t.value;
        // The shown text must lead back to the stored name, for instance "T-DACT" to VOXDACT. Two
        // values of one property sharing a text would break this.
        EXPECT_EQ(S(t.p->Value(t.prop, t.p->DisplayValue(t.prop, t.value))), std::string(t.value));
    }

    // The base type does not follow from the property name: Passcode is btCID, while Account_ID is
    // btHex, which fits its default of FFFF.
    struct Base { TPropBase* p; const char* prop; TBaseType type; } bases[] = {
        {panel.get(), "Panel_Name", TBaseType::btName},         {panel.get(), "Start_Date", TBaseType::btDate},
        {panel.get(), "Last_Modified", TBaseType::btDate},      {contact.get(), "Comment", TBaseType::btMemo},
        {dialer.get(), "Phone_Number", TBaseType::btModemPhone}, {dialer.get(), "CallBack_Number", TBaseType::btModemPhone},
        {dialer.get(), "Transmission_Test_Time", TBaseType::btTime}, {account.get(), "Account_ID", TBaseType::btHex},
        {account.get(), "Primary_Phone", TBaseType::btModemPhone},   {panel.get(), "Passcode", TBaseType::btCID},
    };
    for (const Base& b : bases)
        EXPECT_EQ(b.p->BaseType(b.prop), b.type) << b.prop;
}

// A read-only row stays in the list and only refuses editing, whereas a hidden property is left
// out of the list altogether.
TEST(ConvPanel, ReadOnlyAndHiddenRows)
{
    std::unique_ptr<TPropBase> panel(New<TPropPanel>());
    for (const char* name : {"Model", "Version", "Dialer_Version", "Revision_Level", "Start_Date", "Last_Modified"})
        EXPECT_TRUE(panel->IsDisable(name)) << name;
    for (const char* name : {"Panel_Name", "Passcode", "Dialer_Model", "Marketplace"})
        EXPECT_FALSE(panel->IsDisable(name)) << name;
    // Two of the panel's fifteen properties are missing here, Daylight_Saving_Time and
    // Old_Passcode. They still exist and have defaults, as the defaults table shows. The remaining
    // rows keep their declaration order.
    EXPECT_EQ(Rows(panel.get()), "Model Panel_Name Version Dialer_Version Revision_Level Marketplace "
                                 "Auto_Signal_Silence Aux_Power_Reset Start_Date Last_Modified Reset_Inhibit "
                                 "Passcode Dialer_Model");

    // Read-only rows are still written by the panel models and the link.
    TextStore store;
    // Binding connects the object to the store, so that a value set afterwards can be looked up
    // there, under number 0.
    store.Bind(panel.get());
    SetPropText(panel.get(), "Version", "3");
    EXPECT_EQ(S(store.Stored(0, "Version")), "3");
}

// A topic is built from a folder, a prefix for the class and the property name with its
// underscores, not the caption. The contact's topics lie in COMMON, while those of the panel,
// dialer and account lie in TOR_CONV.
TEST(ConvPanel, HelpTopicsOfThePanelAndItsContact)
{
    std::unique_ptr<TPropBase> panel(New<TPropPanel>()), contact(New<TPropPanelContact>()),
        dialer(New<TPropDialer>()), account(New<TPropAccount>());
    TopicsAt topics("");
    EXPECT_EQ(S(panel->HelpFileName("Panel_Name")), "its:TOR_CONV/Panel_Panel_Name.HTM");
    EXPECT_EQ(S(contact->HelpFileName("City")), "its:COMMON/Panel_Contact_City.HTM");
    EXPECT_EQ(S(dialer->HelpFileName("Ring_Type")), "its:TOR_CONV/Dialer_Ring_Type.HTM");
    EXPECT_EQ(S(account->HelpFileName("Retry_Time")), "its:TOR_CONV/Account_Retry_Time.HTM");
}

TEST(ConvDialer, CallBackNumberFollowsCallBackEnable)
{
    // Created under its own type and not as TPropBase, because the test calls the typed setter and
    // getter as well as the text routines.
    std::unique_ptr<TPropDialer> dialer(CreateProp<TPropDialer>(nullptr));
    TextStore store;
    store.Bind(dialer.get());

    // No is already the default, yet setting it still pushes the value and reports an update.
    // Disabling the number row adds no push or update of its own.
    dialer->SetCallBack_Enable(TNoYes::No);
    EXPECT_TRUE(dialer->IsDisable("CallBack_Number"));
    EXPECT_EQ(S(store.pushes.join(' ')), "CallBack_Enable=No");
    EXPECT_EQ(S(store.updates.join(' ')), "CallBack_Enable");

    // Setting by text ignores case and has the same effect on the dependent row as the typed
    // setter.
    SetPropText(dialer.get(), "CallBack_Enable", "yes");
    EXPECT_FALSE(dialer->IsDisable("CallBack_Number"));

    // The store changes behind the object's back: the next read brings the row up to date.
    store.Put(0, "CallBack_Enable", "No");
    // Reading is what refreshes the row: the getter pulls "No" from the store and adjusts
    // CallBack_Number on the way. The read therefore has to come before the check of IsDisable.
    EXPECT_EQ(dialer->CallBack_Enable(), TNoYes::No);
    EXPECT_TRUE(dialer->IsDisable("CallBack_Number"));
    store.Put(0, "CallBack_Enable", "Yes");
    // Drops the pushes made by the two setters above, so that anything found at the end can only
    // come from the read.
    store.pushes.clear();
    EXPECT_EQ(S(GetPropText(dialer.get(), "CallBack_Enable")), "Yes");
    EXPECT_FALSE(dialer->IsDisable("CallBack_Number"));
    EXPECT_TRUE(store.pushes.isEmpty()) << "a refresh from the store is not pushed back";
}

// The fields hold the defaults, and a read replaces them only with a stored text that is usable.
// An empty or unknown text leaves the field as it was.
TEST(ConvDialer, StoredValuesWinOverTheFieldsAndEmptyTextsKeepThem)
{
    std::unique_ptr<TPropBase> dialer(New<TPropDialer>());
    TextStore store;
    store.Bind(dialer.get());
    store.Put(0, "Transmission_Test_Time", "");
    store.Put(0, "Rings_To_Answer", "7");
    store.Put(0, "Line_2_Dialing", "pulse");
    store.Put(0, "Ring_Type", "Sometimes"); // no value of the enumeration: ignored
    EXPECT_EQ(S(GetPropText(dialer.get(), "Transmission_Test_Time")), "12:00");
    EXPECT_EQ(S(GetPropText(dialer.get(), "Rings_To_Answer")), "7");
    // The stored "pulse" is matched without regard to case and comes back in the spelling of the
    // enumeration.
    EXPECT_EQ(S(GetPropText(dialer.get(), "Line_2_Dialing")), "Pulse");
    EXPECT_EQ(S(GetPropText(dialer.get(), "Ring_Type")), "Any");
}

TEST(ConvAccount, PushesAndPullsWithItsAccountNumber)
{
    std::unique_ptr<TPropAccount> account(CreateProp<TPropAccount>(nullptr));
    // Without handlers the values live in the fields only.
    account->SetRetry_Count(8);
    EXPECT_EQ(account->Retry_Count(), 8);

    TextStore store;
    // The account is bound as number 2, and every pull and push below carries that number, which
    // keeps several accounts apart in one store.
    store.Bind(account.get(), 2);
    store.Put(2, "Account_ID", "");
    // The empty stored text does not wipe out the default FFFF.
    EXPECT_EQ(S(account->Account_ID()), "FFFF");
    store.Put(2, "Primary_Phone", "5551234");
    EXPECT_EQ(S(account->Primary_Phone()), "5551234");
    account->SetEvent_Format(TEventFormat::rf42);
    // Only the two reads after binding appear. The earlier Retry_Count read had no handler to ask,
    // and setting Event_Format does not pull first.
    EXPECT_EQ(S(store.pulls.join(' ')), "2:Account_ID 2:Primary_Phone");
    // The store receives the enumeration name rf42 and not the shown text "4/2".
    EXPECT_EQ(S(store.pushes.join(' ')), "2:Event_Format=rf42");
    EXPECT_EQ(S(store.updates.join(' ')), "Event_Format");

    // A handler that refuses the value is not reported; the object keeps the new value.
    account->OnSetAccount = [](int, const QString&, const QString&) { return false; };
    // The value 9 lies within the 5 to 10 allowed for Retry_Time, so the refusal can come only
    // from the handler and not from the range check.
    account->SetRetry_Time(9);
    EXPECT_EQ(account->Retry_Time(), 9);
}

} // namespace
