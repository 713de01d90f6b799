// Dialer, telephone and IP reporting accounts, IP dialers and the link settings of an
// addressable panel.

#include "ADXTestSupport.h"

#include "core/PropADXAccount.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXDialer.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropTCPIP.h"

#include <gtest/gtest.h>
#include <functional>

using namespace zel;
using namespace zel::test;

namespace {

using Factory = std::function<TPropBase*()>;

// Wraps the creation of a T so that tables can list different classes in one column. Each call
// makes a new object without a parent, and the caller has to delete it.
template <typename T>
Factory Of()
{
    return [] { return CreateProp<T>(nullptr); };
}

// Reads each property through an attached store that holds nothing, so the built-in default has to
// come through. Defaults are not bound by the input ranges: Line_1_Cut_Duration starts at 3
// although the range test accepts 10 to 120, and TCP_IP_Port starts at 0 although input begins at
// 1025.
TEST(ADXReporting, DefaultsWithAnEmptyStore)
{
    const struct {
        const char* cls;
        Factory make;
        const char* prop;
        const char* text;
    } cases[] = {
        {"dialer", Of<TPropADXDialer>(), "Line_1_Cut_Duration", "3"},
        {"dialer", Of<TPropADXDialer>(), "Line_2_Cut_Duration", "3"},
        {"dialer", Of<TPropADXDialer>(), "Calling_Party_Disconnect", "20"},
        {"dialer", Of<TPropADXDialer>(), "Dial_Tone_TimeOut", "20"},
        {"dialer", Of<TPropADXDialer>(), "Dialer_Mode", "sdSingle_Line"},
        {"dialer", Of<TPropADXDialer>(), "Advance_Configuration", "No"},
        {"account", Of<TPropADXAccount>(), "Retry_Time", "5"},
        {"account", Of<TPropADXAccount>(), "Send_Restoral", "Yes"},
        {"account", Of<TPropADXAccount>(), "Account_Reporting", "Device"},
        {"IP account", Of<TPropADXIPAccount>(), "TCP_IP_Port", "0"},
        {"IP account", Of<TPropADXIPAccount>(), "Account_ID", ""},
        {"IP dialer", Of<TPropADXIPDialer>(), "Hello_Time", "0"},
        {"IP dialer", Of<TPropADXIPDialer>(), "Receiver_Type", "Active"},
        {"off-premise", Of<TPropADXOffPremiseDefaults>(), "Swinger_Shut_Down", "0"},
        {"TCP/IP", Of<TPropTCPIP>(), "Refresh_Rate", "0"},
        {"com port", Of<TPropADXComPort>(), "Baud", "115200"},
        {"com port", Of<TPropADXComPort>(), "DataBits", "8"},
        {"com port", Of<TPropADXComPort>(), "Parity", "prNone"},
        {"com port", Of<TPropADXComPort>(), "StopBits", "1"},
        {"com port", Of<TPropADXComPort>(), "Com_Port_Number", "COM1"},
        {"modem", Of<TPropADXCUDialer>(), "CallBack_Enable", "No"},
        {"modem", Of<TPropADXCUDialer>(), "Phone_Number", ""},
    };
    // Object and store are made anew for each row, so nothing read or kept in one row can
    // influence the next.
    for (const auto& c : cases) {
        std::unique_ptr<TPropBase> p(c.make());
        ADXStore store;
        store.Attach(p.get());
        // Values are compared as text, which lets one table hold numbers, enumerations and strings
        // alike.
        EXPECT_EQ(GetPropText(p.get(), c.prop), c.text) << c.cls << "." << c.prop;
        // Reading a default must not write it back to the store.
        EXPECT_TRUE(store.pushes.isEmpty()) << c.cls << "." << c.prop;
    }
}

// Each row is tried at both limits and one step outside them. For Hello_Time, 10 and 255 pass,
// while 9 and 256 must give the message.
TEST(ADXReporting, EveryRangeWithItsMessage)
{
    const struct {
        const char* cls;
        Factory make;
        const char* prop;
        int min;
        int max;
        const char* message; // the same for both limits
    } cases[] = {
        {"dialer", Of<TPropADXDialer>(), "Transmission_Test_Frequency", 0, 240,
         "Transmission test frequency value must be between 0 and 240"},
        {"dialer", Of<TPropADXDialer>(), "Rings_To_Answer", 0, 15, "Rings to answer must be between 0 and 15"},
        {"dialer", Of<TPropADXDialer>(), "Line_1_Cut_Duration", 10, 120,
         "Line 1 Cut Duration value must be between 10 and 120"},
        {"dialer", Of<TPropADXDialer>(), "Line_2_Cut_Duration", 10, 120,
         "Line 2 Cut Duration value must be between 10 and 120"},
        {"dialer", Of<TPropADXDialer>(), "Calling_Party_Disconnect", 0, 45,
         "Calling Party Disconnect value must be between 0 and 45"},
        {"dialer", Of<TPropADXDialer>(), "Dial_Tone_TimeOut", 0, 30, "Dial tone timeout value must be between 0 and 30"},
        {"account", Of<TPropADXAccount>(), "Retry_Time", 1, 45, "Retry Time value must be between 1 and 45"},
        {"account", Of<TPropADXAccount>(), "Retry_Count", 5, 10, "Retry Count value must be between 5 and 10"},
        {"IP account", Of<TPropADXIPAccount>(), "TCP_IP_Port", 1025, 65535, "Port value must be between 1025 and 65535"},
        {"IP account", Of<TPropADXIPAccount>(), "IP1", 0, 255, ""},
        {"IP account", Of<TPropADXIPAccount>(), "IP4", 0, 255, ""},
        {"IP account", Of<TPropADXIPAccount>(), "Account_Index", 0, 8, ""},
        {"IP dialer", Of<TPropADXIPDialer>(), "Hello_Time", 10, 255, "Hello time must be between 10 and 255"},
        {"IP dialer", Of<TPropADXIPDialer>(), "Time_Out", 31, 255, "Time out value must be between 31 and 255"},
        {"off-premise", Of<TPropADXOffPremiseDefaults>(), "Swinger_Shut_Down", 0, 255,
         "Swinger shut down value must be between 0 and 255"},
        {"TCP/IP", Of<TPropTCPIP>(), "TCP_IP_Port", 1025, 65535, ""},
        {"TCP/IP", Of<TPropTCPIP>(), "Refresh_Rate", 3, 30, "Refresh rate must be between 3 and 30"},
        {"TCP/IP", Of<TPropTCPIP>(), "IP2", 0, 255, ""},
        {"TCP/IP", Of<TPropTCPIP>(), "IP3", 0, 255, ""},
        {"com port", Of<TPropADXComPort>(), "Refresh_Rate", 3, 30, "Refresh rate must be between 3 and 30"},
        {"modem", Of<TPropADXCUDialer>(), "Refresh_Rate", 3, 30, "Refresh rate must be between 3 and 30"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TPropBase> p(c.make());
        SCOPED_TRACE(std::string(c.cls) + "." + c.prop);
        EXPECT_EQ(RangeRefusal(p.get(), c.prop, c.min), std::nullopt);
        EXPECT_EQ(RangeRefusal(p.get(), c.prop, c.max), std::nullopt);
        // An empty message in the table still demands a refusal. An accepted value yields nullopt,
        // which is unequal to any QString, the empty one included.
        EXPECT_EQ(RangeRefusal(p.get(), c.prop, c.max + 1), QString(c.message));
        // Rows that start at 0 skip the lower probe, so for them this test makes no statement
        // about -1.
        if (c.min > 0) {
            EXPECT_EQ(RangeRefusal(p.get(), c.prop, c.min - 1), QString(c.message));
        }
    }
}

// Checks what an input field needs to know about a property: the shortest and longest text and the
// kind of editor. Account_ID has 4 for both lengths, so only texts of exactly four characters fit.
TEST(ADXReporting, LengthsAndEditors)
{
    const struct {
        const char* cls;
        Factory make;
        const char* prop;
        int minLength;
        int maxLength;
        TBaseType editor;
    } cases[] = {
        {"account", Of<TPropADXAccount>(), "Primary_Phone", NoMinLength, 20, TBaseType::btModemPhone},
        {"account", Of<TPropADXAccount>(), "Secondary_Phone", NoMinLength, 20, TBaseType::btModemPhone},
        {"IP account", Of<TPropADXIPAccount>(), "Account_ID", 4, 4, TBaseType::btHex},
        {"IP account", Of<TPropADXIPAccount>(), "IP1", NoMinLength, 3, TBaseType::btIP},
        {"IP account", Of<TPropADXIPAccount>(), "TCP_IP_Port", NoMinLength, 5, TBaseType::btNormal},
        {"IP dialer", Of<TPropADXIPDialer>(), "Receiver_Number", NoMinLength, 4, TBaseType::btNormal},
        {"IP dialer", Of<TPropADXIPDialer>(), "Line_Number", NoMinLength, 4, TBaseType::btNormal},
        {"IP dialer", Of<TPropADXIPDialer>(), "Time_Out", NoMinLength, 3, TBaseType::btNormal},
        {"dialer", Of<TPropADXDialer>(), "Transmission_Test_Frequency", NoMinLength, 3, TBaseType::btNormal},
        {"dialer", Of<TPropADXDialer>(), "Transmission_Test_Time", NoMinLength, -1, TBaseType::btTime},
        {"off-premise", Of<TPropADXOffPremiseDefaults>(), "Swinger_Shut_Down", NoMinLength, 3, TBaseType::btNormal},
        {"TCP/IP", Of<TPropTCPIP>(), "IP1", NoMinLength, 3, TBaseType::btIP},
        {"modem", Of<TPropADXCUDialer>(), "Phone_Number", NoMinLength, 20, TBaseType::btModemPhone},
        {"modem", Of<TPropADXCUDialer>(), "CallBack_Number", NoMinLength, 20, TBaseType::btModemPhone},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TPropBase> p(c.make());
        SCOPED_TRACE(std::string(c.cls) + "." + c.prop);
        EXPECT_EQ(p->MinLength(c.prop), c.minLength);
        // The second argument is what comes back for a property without a length limit.
        // Transmission_Test_Time relies on this: its expected -1 is the value passed in here.
        EXPECT_EQ(p->MaxLength(c.prop, -1), c.maxLength);
        EXPECT_EQ(p->BaseType(c.prop), c.editor);
    }
}

// Gathers the rows, disabled states and texts of the reporting classes. Lists are compared whole,
// so their order counts as well.
TEST(ADXReporting, VisibleRowsCaptionsAndDisabledRows)
{
    EnglishTexts english;
    auto dialer = Make<TPropADXDialer>();
    EXPECT_EQ(dialer->PropNames(),
              (QStringList{"Dialer_Mode", "Transmission_Test_Time", "Transmission_Test_Frequency", "Ring_Type",
                           "Rings_To_Answer", "Line_1_Dialing", "Line_2_Dialing", "Line_1_Cut_Duration",
                           "Line_2_Cut_Duration", "Calling_Party_Disconnect", "Dial_Tone_TimeOut",
                           "Advance_Configuration"}));
    auto account = Make<TPropADXAccount>();
    QStringList all;
    account->GetAllPropNames(&all);
    // Only the end of the list is pinned: Account_Reporting has to stay the last name, and other
    // names may be added before it.
    EXPECT_EQ(all.last(), "Account_Reporting");
    EXPECT_TRUE(account->IsDisable("Event_Format"));
    auto ipAccount = Make<TPropADXIPAccount>();
    // Of the address parts only IP1 is a visible row. This goes with its caption further down,
    // which is plain "IP" and stands for the address as a whole.
    EXPECT_EQ(ipAccount->PropNames(),
              (QStringList{"Account_ID", "IP1", "TCP_IP_Port", "Account_Restoration", "Account_Reporting"}));
    auto comPort = Make<TPropADXComPort>();
    for (const char* p : {"Baud", "DataBits", "Parity", "StopBits"})
        EXPECT_TRUE(comPort->IsDisable(p)) << p;
    // The port choice is the counterpart to the four disabled line settings and must remain
    // editable.
    EXPECT_FALSE(comPort->IsDisable("Com_Port_Number"));
    auto ipDialer = Make<TPropADXIPDialer>();
    EXPECT_TRUE(ipDialer->IsHidden("Byte_Pool"));

    const struct {
        // Borrowed from the objects created above, which outlive the loop over this table.
        TPropBase* p;
        const char* prop;
        const char* value; // nullptr: the caption
        const char* text;
    } texts[] = {
        {dialer.get(), "Dialer_Mode", nullptr, "Dialer Type"},
        {dialer.get(), "Dialer_Mode", "sdDual_Line", "Dual Line"},
        {dialer.get(), "Dialer_Mode", "sdNone", "None"},
        {dialer.get(), "Line_2_Cut_Duration", nullptr, "Line 2 Cut Duration / Supv"},
        {dialer.get(), "Calling_Party_Disconnect", nullptr, "Call Disconnect Seconds"},
        {dialer.get(), "Dial_Tone_TimeOut", nullptr, "Dial Tone Wait"},
        {dialer.get(), "DTML_Level", nullptr, "DTMF High Tone Level"},
        {dialer.get(), "DTMT_Level", nullptr, "DTMF Twist Ratio"},
        {dialer.get(), "DTMT_Level", "mt10", "10"},
        {account.get(), "Send_Restoral", nullptr, "Account Restorations"},
        {account.get(), "Account_Reporting", nullptr, "Account Reporting"},
        {ipAccount.get(), "IP1", nullptr, "IP"},
        {ipAccount.get(), "Account_Restoration", nullptr, "Account Restoration"},
        {ipDialer.get(), "Hello_Time", nullptr, "Hello Time"},
        {comPort.get(), "Parity", "prEven", "Even"},
        {comPort.get(), "DataBits", nullptr, "Data Bits"},
    };
    for (const auto& t : texts) {
        // A null value selects the caption of the property, any other value its display text.
        // Unlike the point texts, these are not translated back.
        const QString shown = t.value ? t.p->DisplayValue(t.prop, t.value) : t.p->DisplayDesc(t.prop);
        EXPECT_EQ(shown, t.text) << t.prop << " " << (t.value ? t.value : "");
    }
}

// The two level rows must follow the flag by either route: when it is set on the object and when
// its value is pulled from a store.
TEST(ADXReporting, DTMFLevelsFollowAdvanceConfiguration)
{
    auto dialer = Make<TPropADXDialer>();
    // Two separate checks are needed because one is not the negation of the other. If only one of
    // the two rows were hidden, both lambdas would return false and the test would fail, as it
    // should. They query the dialer afresh at each call.
    auto levelsShown = [&] { return !dialer->IsHidden("DTML_Level") && !dialer->IsHidden("DTMT_Level"); };
    auto levelsHidden = [&] { return dialer->IsHidden("DTML_Level") && dialer->IsHidden("DTMT_Level"); };
    EXPECT_TRUE(levelsHidden());
    dialer->SetAdvance_Configuration(TNoYes::Yes);
    EXPECT_TRUE(levelsShown());
    // Cuts the visible list from Advance_Configuration to its end, which shows that the level rows
    // come directly after the flag, in this order, with nothing behind them.
    EXPECT_EQ(dialer->PropNames().mid(dialer->PropNames().indexOf("Advance_Configuration")),
              (QStringList{"Advance_Configuration", "DTML_Level", "DTMT_Level"}));
    dialer->SetAdvance_Configuration(TNoYes::No);
    EXPECT_TRUE(levelsHidden());

    ADXStore store;
    store.Attach(dialer.get());
    store.Put("Advance_Configuration", "Yes");
    // The getter is called before the rows are checked, as this is the call that pulls the new
    // value; Put only changes the store. The rows must then match the pulled value without any
    // setter being called.
    EXPECT_EQ(dialer->Advance_Configuration(), TNoYes::Yes);
    EXPECT_TRUE(levelsShown());
    store.Put("Advance_Configuration", "No");
    EXPECT_EQ(dialer->Advance_Configuration(), TNoYes::No);
    EXPECT_TRUE(levelsHidden());
}

// Same idea as for the level rows, but the dependent row is disabled and not hidden.
TEST(ADXReporting, CallBackNumberFollowsCallBackEnable)
{
    auto modem = Make<TPropADXCUDialer>();
    // On a new object the number is editable, although CallBack_Enable reads as No by default. The
    // row is first disabled once the flag has been set or read.
    EXPECT_FALSE(modem->IsDisable("CallBack_Number"));
    // No is also the default, so this call changes no value and still has to disable the row. A
    // setter that returned early on an unchanged value would break this.
    modem->SetCallBack_Enable(TNoYes::No);
    EXPECT_TRUE(modem->IsDisable("CallBack_Number"));
    modem->SetCallBack_Enable(TNoYes::Yes);
    EXPECT_FALSE(modem->IsDisable("CallBack_Number"));
    ADXStore store;
    store.Attach(modem.get());
    store.Put("CallBack_Enable", "No");
    // Reading the flag brings in "No" from the store, and the row has to be disabled as a result.
    // Before this the row was enabled by the last setter call.
    EXPECT_EQ(modem->CallBack_Enable(), TNoYes::No);
    EXPECT_TRUE(modem->IsDisable("CallBack_Number"));
}

// The dialer exchanges its property names with the store in capitals, whatever spelling the caller
// uses. Values keep their declared spelling: "yes" is pushed as "Yes".
TEST(ADXReporting, NamesPushedAndPulledInCapitals)
{
    auto dialer = Make<TPropADXDialer>();
    ADXStore store;
    store.Attach(dialer.get());
    SetPropText(dialer.get(), "Ground_Fault", "Yes");
    SetPropText(dialer.get(), "blind_call_dial", "yes");
    EXPECT_EQ(store.pushes, (QStringList{"GROUND_FAULT=Yes", "BLIND_CALL_DIAL=Yes"}));
    // Drops whatever the setters may have read, so that the final comparison covers only the two
    // getters below.
    store.pulls.clear();
    // Stored under a lower-case name but asked for as "GROUND_FAULT", so this also depends on the
    // store ignoring case in names.
    store.Put("ground_fault", "No");
    EXPECT_EQ(dialer->Ground_Fault(), TNoYes::No);
    // No Put was made for this property; the Yes is the value set earlier in the test.
    EXPECT_EQ(dialer->Blind_Call_Dial(), TNoYes::Yes);
    EXPECT_EQ(store.pulls, (QStringList{"GROUND_FAULT", "BLIND_CALL_DIAL"}));
}

// Checks all three things an indexed callback receives: the number, the object and the property
// text. Plain lambdas are used in the first part because the store's log does not show the sender.
TEST(ADXReporting, IndexedBindingCarriesTheNumberAndTheObject)
{
    struct Call {
        int index;
        TPropBase* sender;
        QString text;
    };
    // Declared before the objects whose callbacks refer to it, so it is destroyed after them. Both
    // objects write to this one list, which also records the order of calls between them.
    QList<Call> calls;
    auto ipAccount = Make<TPropADXIPAccount>();
    ipAccount->IPAccountIndex = 6;
    ipAccount->OnSetIPAccount = [&](int i, TPropBase* s, const QString& n, const QString& v) {
        // Writes are logged as "name=value" and reads as the bare name, so the two can be told
        // apart in the list.
        calls << Call{i, s, n + "=" + v};
        return true;
    };
    ipAccount->OnGetIPAccount = [&](int i, TPropBase* s, const QString& n) {
        calls << Call{i, s, n};
        // Only the port has a stored value; any other name gets a null QString.
        return n == "TCP_IP_Port" ? QString("3061") : QString();
    };
    auto ipDialer = Make<TPropADXIPDialer>();
    ipDialer->IPDialerIndex = 2;
    ipDialer->OnSetIPDialer = [&](int i, TPropBase* s, const QString& n, const QString& v) {
        calls << Call{i, s, n + "=" + v};
        return true;
    };
    ipDialer->OnGetIPDialer = [&](int i, TPropBase* s, const QString& n) {
        calls << Call{i, s, n};
        // Answers "40" whatever the name, so the log entry is what proves that Time_Out was the
        // property asked for.
        return QString("40");
    };

    SetPropText(ipAccount.get(), "IP1", "192");
    EXPECT_EQ(ipAccount->TCP_IP_Port(), 3061);
    SetPropText(ipDialer.get(), "Hello_Time", "60");
    EXPECT_EQ(ipDialer->Time_Out(), 40);
    // Stops the test before the indexed accesses below if entries are missing. Exactly four also
    // means that each of the two writes and two reads caused a single callback.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].index, 6);
    EXPECT_EQ(calls[0].sender, ipAccount.get());
    EXPECT_EQ(calls[0].text, "IP1=192");
    EXPECT_EQ(calls[1].text, "TCP_IP_Port");
    EXPECT_EQ(calls[2].index, 2);
    EXPECT_EQ(calls[2].sender, ipDialer.get());
    EXPECT_EQ(calls[2].text, "Hello_Time=60");
    EXPECT_EQ(calls[3].text, "Time_Out");

    // The telephone account keeps the conventional account's numbered binding.
    auto account = Make<TPropADXAccount>();
    // The number must match the index used for Put below. With it, the write is logged as
    // "2:Account_Reporting=Zone" and the read finds 45 in place of the default 5.
    account->AccountNum = 2;
    ADXStore store;
    account->OnSetAccount = store.SetIndexed();
    account->OnGetAccount = store.GetIndexed();
    SetPropText(account.get(), "Account_Reporting", "zone");
    EXPECT_EQ(store.pushes, QStringList{"2:Account_Reporting=Zone"});
    store.Put("Retry_Time", "45", 2);
    EXPECT_EQ(account->Retry_Time(), 45);
}

TEST(ADXReporting, LinkAddressAndHelpTopics)
{
    auto tcpip = Make<TPropTCPIP>();
    tcpip->SetIP1(10);
    tcpip->SetIP2(0);
    tcpip->SetIP3(12);
    tcpip->SetIP4(254);
    // The four parts are joined with dots in order, and a part of 0 must still appear as "0".
    EXPECT_EQ(tcpip->Address(), "10.0.12.254");

    // auto makes a copy here. With a reference, saved would change together with the location, and
    // the last line of the test would restore nothing.
    auto saved = TPropBase::EmbeddedTopicsLocation();
    TPropBase::EmbeddedTopicsLocation() = [] { return QString("H::\\"); };
    const struct {
        // Each row gets a new object. "Hello Time" is written with a space to show that it ends up
        // as "Hello_Time" in the topic.
        Factory make;
        const char* prop;
        const char* topic;
    } cases[] = {
        {Of<TPropADXDialer>(), "Ring_Type", "its:H::\\ADX/Dialer_Ring_Type.HTM"},
        {Of<TPropADXAccount>(), "Retry_Time", "its:H::\\ADX/Account_Retry_Time.HTM"},
        {Of<TPropADXIPAccount>(), "TCP_IP_Port", "its:H::\\ADX/IPAccountTCP_IP_Port.HTM"},
        {Of<TPropADXIPDialer>(), "Hello Time", "its:H::\\ADX/IPDialerHello_Time.HTM"},
        {Of<TPropTCPIP>(), "Refresh_Rate", "its:H::\\ADX/TCPIP_Refresh_Rate.HTM"},
        {Of<TPropADXComPort>(), "Baud", "its:H::\\ADX/COM_Port_Baud.HTM"},
        {Of<TPropADXCUDialer>(), "Phone_Number", "its:H::\\ADX/CU_Dialer_Phone_Number.HTM"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TPropBase> p(c.make());
        EXPECT_EQ(p->HelpFileName(c.prop), c.topic);
    }
    // Restored by hand, as this test has no fixture. The checks above are EXPECTs, which carry on
    // after a failure; an ASSERT would return early and leave the changed location in place for
    // later tests.
    TPropBase::EmbeddedTopicsLocation() = saved;
}

} // namespace
