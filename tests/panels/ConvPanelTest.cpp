// The plain conventional panel object: every model from its template, every mapped property
// through the panel object and the file and back, the dialer element chosen by Dialer_Model,
// the file operations and their refusals, the status document and the update notifications.

#include "ConvPanelFixture.h"

#include "core/CommonRoutines.h"
#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropIDCZone.h"
#include "core/PropNACEvent.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropPanelContact.h"
#include "core/PropRemoteModule.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxSystemEvent.h"
#include "schemas/StatusDocument.h"
#include "schemas/XmlError.h"

#include <QDateTime>

using namespace zel;
using namespace zel::test;

namespace {

// The cast is not checked at run time, so the panel passed in must really be a TConvPanel. The
// round-trip tests below meet this by opening a TorC panel through NewConvFamilyPanel; a panel of
// another class would give undefined behaviour instead of a failed test.
TConvPanel& Conv(TPanelBase& p) { return static_cast<TConvPanel&>(p); }

// ---- every plain model from its template ----

struct ConvModelCase {
    TPanelType type;
    // Expected counts, compared with what the opened panel reports. They also serve as one-based
    // numbers: idcZones is the last valid zone and idcZones + 1 the first invalid one, so for TorA
    // zone 3 must exist and zone 4 must throw.
    int idcZones;
    int nacZones;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ConvModelCase. Without it a failing case would be shown as raw bytes instead of the model
// name.
void PrintTo(const ConvModelCase& c, std::ostream* os) { *os << EnumToStr(c.type).toStdString(); }

// Joins the sandbox fixture with the parameter interface. GoogleTest builds a new fixture object
// for each case, so no model sees the panel files of another.
class ConvModel : public ConvPanelFiles, public ::testing::WithParamInterface<ConvModelCase> {};

// Checks the counts first, then sample values from each group of objects, and last the names that
// Initialize put into the document. Most values come from the template, so a change to a
// template's defaults has to be matched here.
TEST_P(ConvModel, OpensFromItsTemplateWithItsCountsAndDefaults)
{
    const ConvModelCase& c = GetParam();
    // Open also calls Initialize, and the event name checks at the end of this test depend on
    // that. The file is written while the arguments are evaluated, so it exists before the panel
    // is opened.
    auto panel = Open<TConvPanel>(c.type, NewPanelFile(QStringLiteral("P1"), c.type));
    panel->SetPanelName(QStringLiteral("P1"));
    EXPECT_EQ(panel->NumIDCZones(), c.idcZones);
    EXPECT_EQ(panel->NumNACZones(), c.nacZones);
    EXPECT_EQ(panel->Panel_Type(), c.type);
    EXPECT_EQ(panel->PanelName(), "P1");
    EXPECT_EQ(panel->PropSystemEvents().size(), 21u);
    EXPECT_EQ(panel->PropIDCEvents().size(), 5u);
    EXPECT_EQ(panel->PropNACEvents().size(), 1u);
    EXPECT_EQ(panel->PropRestoreEvents().size(), 1u);
    EXPECT_EQ(panel->PropVoxSystemEvents().size(), 22u);
    EXPECT_EQ(panel->PropVoxIDCEvents().size(), 6u);
    EXPECT_EQ(panel->PropVoxNACEvents().size(), 2u);
    // Zone numbers start at one, so the count plus one is the first number past the end: 4 for
    // TorA, 6 for TorB, 11 for TorC. The getter must throw there and not return null.
    EXPECT_THROW(panel->GetPropIDCZone(c.idcZones + 1), std::out_of_range);
    EXPECT_THROW(panel->GetPropVoxDialerAccount(3), std::out_of_range);

    TPropPanel* p = panel->PropPanel();
    // The round-trip table marks both passcodes as enciphered in the file, so reading plain digits
    // here shows that the getters decipher what they read.
    EXPECT_EQ(p->Passcode(), "3958624");
    EXPECT_EQ(p->Old_Passcode(), "3958624");
    EXPECT_EQ(p->Dialer_Model(), TDialerModel::TORDACT) << "\"TorDact\" reads ignoring case";
    EXPECT_EQ(GetPropText(panel->PropBanner(), QStringLiteral("Line_2")), "Fire Control");
    // The last zone is read on purpose: its default text carries its own number, so "IDC Zone 10"
    // on TorC shows that the highest zone is bound to its own item and not to a neighbour.
    EXPECT_EQ(panel->GetPropIDCZone(c.idcZones)->Description(), QStringLiteral("IDC Zone %1").arg(c.idcZones));
    EXPECT_EQ(panel->GetPropIDCZone(1)->Zone_Type(), TZoneType::Alarm_unverified);
    // The two dialers keep separate delays in different forms. The plain dialer stores "6_hours",
    // read as the enumerator ac6_hours, while the Vox dialer stores a bare number, read here as
    // the integer 3.
    EXPECT_EQ(panel->PropDialer()->AC_Fail_Delay(), TACFailDelay::ac6_hours);
    EXPECT_EQ(panel->PropVoxDialer()->Conv_Vox_AC_Fail_Delay(), 3);
    EXPECT_EQ(panel->PropAccount(2)->Account_ID(), "FFFF");
    EXPECT_EQ(panel->GetPropVoxDialerAccount(2)->Event_Format(), TEventFormat::rfCID);
    EXPECT_EQ(panel->GetPropSystemEvent(11)->Account(), TAccountType::None);
    EXPECT_EQ(panel->GetPropVoxSystemEvent(16)->Res_42_Digit_2(), "2");
    EXPECT_EQ(panel->GetPropRestoreEvent(1)->NAC_42_Restore_First_Digit(), "D");
    EXPECT_EQ(panel->PropRemoteModule()->RRM3_A(), TRemoteModule::Unknown) << "missing in the file: default";

    // Initialize wrote the canonical names into the event items, position by position.
    auto events = panel->XMLConvPanel().Get_Events();
    // Items() counts from zero while the GetProp getters count from one, so Items(0) is the event
    // that GetPropSystemEvent(1) returns. The names list must keep the same order as the items in
    // the file, because they are matched by position alone.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(events.Get_System().Items(i).Get_Name(), ConvSystemEventNames.at(i));
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(events.Get_VoxSystem().Items(i).Get_Name(), VoxSystemEventNames.at(i));
    // Index 4 is the last of the five IDC events, so this also catches a name list that is shifted
    // or cut short.
    EXPECT_EQ(events.Get_IDC().Items(4).Get_Name(), "WaterFlow");
    EXPECT_EQ(events.Get_VoxNAC().Items(0).Get_Name(), "Disable");
    EXPECT_EQ(panel->GetPropRestoreEvent(1)->Event(), "Restore");
}

// The lambda turns the parameter into the last part of the test name, such as "TorB". GoogleTest
// accepts just letters, digits and underscores there, and the names must be unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(PlainModels, ConvModel,
                         ::testing::Values(ConvModelCase{TPanelType::TorA, 3, 2}, ConvModelCase{TPanelType::TorB, 5, 2},
                                           ConvModelCase{TPanelType::TorC, 10, 4}),
                         [](const auto& info) { return EnumToStr(info.param.type).toStdString(); });

// ---- every mapped property through the panel object and the file ----

QObject* PanelObj(TPanelBase& p) { return Conv(p).PropPanel(); }
// The table below is built before any panel exists, so its rows hold functions like this one
// instead of object pointers. ExpectRoundTrip calls the function twice, once on the panel that
// writes and once on the reopened one. Number 2 matches Account[2] in the XPath, as both count
// from one.
QObject* Account2(TPanelBase& p) { return p.PropAccount(2); }
QObject* VoxDialerObj(TPanelBase& p) { return Conv(p).PropVoxDialer(); }
QObject* VoxDialerConfigObj(TPanelBase& p) { return Conv(p).PropVoxDialerConfig(); }
QObject* VoxAccount1(TPanelBase& p) { return Conv(p).GetPropVoxDialerAccount(1); }
// Zone 4 is the last NAC zone of TorC, and the smaller models have just two. A row that uses this
// accessor therefore cannot run on TorA or TorB.
QObject* NACZone4(TPanelBase& p) { return p.PropNACZone(4); }
// Zone 10 is present on TorC alone among the plain models, and as its last zone it also checks the
// upper end of the zone list.
QObject* IDCZone10(TPanelBase& p) { return Conv(p).GetPropIDCZone(10); }
QObject* SystemEvent5(TPanelBase& p) { return Conv(p).GetPropSystemEvent(5); }
QObject* IDCEvent2(TPanelBase& p) { return Conv(p).GetPropIDCEvent(2); }
QObject* NACEvent1(TPanelBase& p) { return Conv(p).GetPropNACEvent(1); }
QObject* RestoreEvent1(TPanelBase& p) { return Conv(p).GetPropRestoreEvent(1); }
// The last of the 22 Vox system events. Reaching the end of the list shows that object numbers and
// file positions still agree there; the two accessors below do the same for the Vox IDC and NAC
// events.
QObject* VoxSystemEvent22(TPanelBase& p) { return Conv(p).GetPropVoxSystemEvent(22); }
QObject* VoxIDCEvent6(TPanelBase& p) { return Conv(p).GetPropVoxIDCEvent(6); }
QObject* VoxNACEvent2(TPanelBase& p) { return Conv(p).GetPropVoxNACEvent(2); }

// Each row gives label, object, property, value written, XPath, stored text and text read back. In
// "AutoSignalSilence" the value "as20Minutes" is stored as "20Minutes", because the enumerator
// prefix stays out of the file, and is read back with the prefix. A null stored text, as for the
// passcodes, means enciphered. "CommentLf" is stored with its bare line feed but read back with CR
// LF. "VoxConvACFail" and "VoxAddrACFail" share one attribute, which is harmless because each row
// gets its own file. Labels become test names and must be unique.
const PanelRoundTrip kConvRoundTrips[] = {
    {"PanelName", PanelObj, "Panel_Name", "North \"Wing\" <2> & co", "/Panel/@PanelName", "North \"Wing\" <2> & co", nullptr},
    {"Model", PanelObj, "Model", "TorB", "/Panel/@Model", "TorB", nullptr},
    {"Version", PanelObj, "Version", "2.1.0", "/Panel/@Version", "2.1.0", nullptr},
    {"DialerVersion", PanelObj, "Dialer_Version", "3.0", "/Panel/@Dialer_Version", "3.0", nullptr},
    {"RevisionLevel", PanelObj, "Revision_Level", "7", "/Panel/@Revision_Level", "7", nullptr},
    {"Marketplace", PanelObj, "Marketplace", "Canada", "/Panel/@MarketCode", "Canada", nullptr},
    {"DST", PanelObj, "Daylight_Saving_Time", "No", "/Panel/@DST", "No", nullptr},
    {"AutoSignalSilence", PanelObj, "Auto_Signal_Silence", "as20Minutes", "/Panel/@autoSignalSilenceTimer", "20Minutes", nullptr},
    {"AuxPowerReset", PanelObj, "Aux_Power_Reset", "Yes", "/Panel/@auxPowerReset", "Yes", nullptr},
    {"StartDate", PanelObj, "Start_Date", "42515.5234375", "/Panel/@StartDate", "42515.5234375", nullptr},
    {"ResetInhibit", PanelObj, "Reset_Inhibit", "ss1Minute", "/Panel/@ResetInhibit", "1Minute", nullptr},
    {"Passcode", PanelObj, "Passcode", "7654321", "/Panel/@AccessCode", nullptr, nullptr},
    {"OldPasscode", PanelObj, "Old_Passcode", "1112223", "/Panel/@OldAccessCode", nullptr, nullptr},
    {"DialerModel", PanelObj, "Dialer_Model", "VOXDACT", "/Panel/@Dialer_Model", "VOXDACT", nullptr},
    {"ContactName", ContactObj, "Contact_Name", "J. Doe", "/Panel/Contact/@Name", "J. Doe", nullptr},
    {"Address1", ContactObj, "Address_Line_1", "1 Main St", "/Panel/Contact/@Address1", "1 Main St", nullptr},
    {"Address2", ContactObj, "Address_Line_2", "Suite 2", "/Panel/Contact/@Address2", "Suite 2", nullptr},
    {"City", ContactObj, "City", "Montr\u00e9al", "/Panel/Contact/@City", "Montr\u00e9al", nullptr},
    {"State", ContactObj, "State", "QC", "/Panel/Contact/@State", "QC", nullptr},
    {"PostalCode", ContactObj, "Postal_Code", "H2X 1Y4", "/Panel/Contact/@PostalCode", "H2X 1Y4", nullptr},
    {"Country", ContactObj, "Country", "International", "/Panel/Contact/@Country", "International", nullptr},
    {"Phone", ContactObj, "Phone", "555-0100", "/Panel/Contact/@Phone", "555-0100", nullptr},
    {"Fax", ContactObj, "Fax", "555-0101", "/Panel/Contact/@FAX", "555-0101", nullptr},
    {"Email", ContactObj, "E_Mail_Address", "a@b.c", "/Panel/Contact/@Email", "a@b.c", nullptr},
    {"CommentCrLf", ContactObj, "Comment", "first\r\nsecond", "/Panel/Comment/@Comment", "first\r\nsecond", nullptr},
    {"CommentLf", ContactObj, "Comment", "first\nsecond", "/Panel/Comment/@Comment", "first\nsecond", "first\r\nsecond"},
    {"BannerLine1", BannerObj, "Line_1", "Main Hall", "/Panel/@LCDMessage1", "Main Hall", nullptr},
    {"BannerLine2", BannerObj, "Line_2", "Fire Panel", "/Panel/@LCDMessage2", "Fire Panel", nullptr},
    {"DialerMode", DialerObj, "Dialer_Mode", "Modem_Only", "/Panel/Dialer/@Mode", "Modem_Only", nullptr},
    {"PhoneNumber", DialerObj, "Phone_Number", "5550199", "/Panel/Dialer/@PhoneNumber", "5550199", nullptr},
    {"CallBackEnable", DialerObj, "CallBack_Enable", "Yes", "/Panel/Dialer/@CallBackRequired", "Yes", nullptr},
    {"CallBackNumber", DialerObj, "CallBack_Number", "5550142", "/Panel/Dialer/@CallBackPhone", "5550142", nullptr},
    {"ACFailDelay", DialerObj, "AC_Fail_Delay", "ac15_hours", "/Panel/Dialer/@AC_Fail_Delay", "15_hours", nullptr},
    {"Line1Dialing", DialerObj, "Line_1_Dialing", "Tone", "/Panel/Dialer/@PulseDialing1", "Tone", nullptr},
    {"Line2Dialing", DialerObj, "Line_2_Dialing", "Tone", "/Panel/Dialer/@PulseDialing2", "Tone", nullptr},
    {"SwingerShutdown", DialerObj, "Swinger_Shutdown", "3", "/Panel/Dialer/@SwingerShutdown", "3", nullptr},
    {"TestTime", DialerObj, "Transmission_Test_Time", "03:45", "/Panel/Dialer/@SelfCheckTimeOfDay", "03:45", nullptr},
    {"TestFrequency", DialerObj, "Transmission_Test_Frequency", "tfMonthly", "/Panel/Dialer/@SelfCheckDelay", "Monthly", nullptr},
    {"RingType", DialerObj, "Ring_Type", "Normal", "/Panel/Dialer/@RingTypeToAnswer", "Normal", nullptr},
    {"RingsToAnswer", DialerObj, "Rings_To_Answer", "8", "/Panel/Dialer/@AnswerOnRingNumber", "8", nullptr},
    {"LineCut1", DialerConfigObj, "Line_1_Cut_Duration", "120", "/Panel/Dialer/AdvancedConfiguration/@LineCut1Duration", "120", nullptr},
    {"LineCut2", DialerConfigObj, "Line_2_Cut_Duration", "121", "/Panel/Dialer/AdvancedConfiguration/@LineCut2Duration", "121", nullptr},
    {"PartyDisconnect", DialerConfigObj, "Calling_Party_Disconnect", "25", "/Panel/Dialer/AdvancedConfiguration/@CallingPartyDisconnect", "25", nullptr},
    {"DialTone", DialerConfigObj, "Dial_Tone_TimeOut", "30", "/Panel/Dialer/AdvancedConfiguration/@DialToneTimeOut", "30", nullptr},
    {"AccountID", Account2, "Account_ID", "1234", "/Panel/Dialer/Accounts/Account[2]/@AccountCode", "1234", nullptr},
    {"EventFormat", Account2, "Event_Format", "rf42", "/Panel/Dialer/Accounts/Account[2]/@Format", "42", nullptr},
    {"SendRestoral", Account2, "Send_Restoral", "No", "/Panel/Dialer/Accounts/Account[2]/@EventRestore", "No", nullptr},
    {"PrimaryPhone", Account2, "Primary_Phone", "5550001", "/Panel/Dialer/Accounts/Account[2]/@PrimaryPhone", "5550001", nullptr},
    {"SecondaryPhone", Account2, "Secondary_Phone", "5550002", "/Panel/Dialer/Accounts/Account[2]/@SecondaryPhone", "5550002", nullptr},
    {"RetryCount", Account2, "Retry_Count", "3", "/Panel/Dialer/Accounts/Account[2]/@RetryCount", "3", nullptr},
    {"RetryTime", Account2, "Retry_Time", "9", "/Panel/Dialer/Accounts/Account[2]/@RetryTime", "9", nullptr},
    {"VoxDialerMode", VoxDialerObj, "Dialer_Mode", "LCD_Only", "/Panel/VoxDialer/@Mode", "LCD_Only", nullptr},
    {"VoxConvACFail", VoxDialerObj, "Conv_Vox_AC_Fail_Delay", "5", "/Panel/VoxDialer/@AC_Fail_Delay", "5", nullptr},
    {"VoxAddrACFail", VoxDialerObj, "Addr_AC_Fail_Delay", "fd1_hour", "/Panel/VoxDialer/@AC_Fail_Delay", "1_hour", nullptr},
    {"VoxTestFrequency", VoxDialerObj, "Transmission_Test_Frequency", "tfNone", "/Panel/VoxDialer/@SelfCheckDelay", "None", nullptr},
    {"VoxAccount1Restore", VoxDialerObj, "Account_1_Restore", "No", "/Panel/VoxDialer/@Account1Restore", "No", nullptr},
    {"VoxAccount2Restore", VoxDialerObj, "Account_2_Restore", "No", "/Panel/VoxDialer/@Account2Restore", "No", nullptr},
    {"VoxGroundFault", VoxDialerObj, "Ground_Fault", "No", "/Panel/VoxDialer/@GroundFault", "No", nullptr},
    {"VoxBlindCall", VoxDialerObj, "Blind_Call_Dial", "Yes", "/Panel/VoxDialer/@BlindCallDial", "Yes", nullptr},
    {"VoxTestMessage", VoxDialerObj, "Test_Message_Frequency", "4", "/Panel/VoxDialer/@TestMessageFrequency", "4", nullptr},
    {"VoxDSTAdjustment", VoxDialerObj, "DST_ADjustment", "30", "/Panel/VoxDialer/@DSTAdjustment", "30", nullptr},
    {"VoxDSTStartMonth", VoxDialerObj, "DST_Start_Month", "April", "/Panel/VoxDialer/@DSTStartMonth", "April", nullptr},
    {"VoxDSTEndMonth", VoxDialerObj, "DST_End_Month", "October", "/Panel/VoxDialer/@DSTEndMonth", "October", nullptr},
    {"VoxDSTStartWeek", VoxDialerObj, "DST_Start_Week", "Last", "/Panel/VoxDialer/@DSTStartWeek", "Last", nullptr},
    {"VoxDSTEndWeek", VoxDialerObj, "DST_End_Week", "Third", "/Panel/VoxDialer/@DSTEndWeek", "Third", nullptr},
    {"VoxDSTStartDay", VoxDialerObj, "DST_Start_Weekday", "Monday", "/Panel/VoxDialer/@DSTStartDay", "Monday", nullptr},
    {"VoxDSTEndDay", VoxDialerObj, "DST_End_Weekday", "Friday", "/Panel/VoxDialer/@DSTEndDay", "Friday", nullptr},
    {"VoxDSTStartHour", VoxDialerObj, "DST_Start_Hour", "3", "/Panel/VoxDialer/@DSTStartHour", "3", nullptr},
    {"VoxDSTEndHour", VoxDialerObj, "DST_End_Hour", "1", "/Panel/VoxDialer/@DSTEndHour", "1", nullptr},
    {"VoxLineCut1", VoxDialerConfigObj, "Line_1_Cut_Duration", "150", "/Panel/VoxDialer/VoxAdvancedConfiguration/@LineCut1Duration", "150", nullptr},
    {"VoxDialTone", VoxDialerConfigObj, "Dial_Tone_TimeOut", "12", "/Panel/VoxDialer/VoxAdvancedConfiguration/@DialToneTimeOut", "12", nullptr},
    {"VoxAccountFormat", VoxAccount1, "Event_Format", "rf42", "/Panel/VoxDialer/VoxAccounts/VoxAccount[1]/@Format", "42", nullptr},
    {"VoxAccountRetry", VoxAccount1, "Retry_Time", "11", "/Panel/VoxDialer/VoxAccounts/VoxAccount[1]/@RetryTime", "11", nullptr},
    {"NACDescription", NACZone4, "Description", "Stair B", "/Panel/NACZones/NACZone[4]/@NACName", "Stair B", nullptr},
    {"NACOutput", NACZone4, "Output_Type", "Temporal", "/Panel/NACZones/NACZone[4]/@NACType", "Temporal", nullptr},
    {"NACClass", NACZone4, "NAC_Class", "A", "/Panel/NACZones/NACZone[4]/@NACClass", "A", nullptr},
    {"NACSilenceable", NACZone4, "Silenceable", "No", "/Panel/NACZones/NACZone[4]/@Silenceable", "No", nullptr},
    {"NACTrouble", NACZone4, "Trbl_Reporting", "Both", "/Panel/NACZones/NACZone[4]/@CMS_Trouble_Reporting", "Both", nullptr},
    {"IDCDescription", IDCZone10, "Description", "Basement", "/Panel/IDCZones/IDCZone[10]/@IDCName", "Basement", nullptr},
    {"IDCClass", IDCZone10, "IDC_Class", "A", "/Panel/IDCZones/IDCZone[10]/@IDCClass", "A", nullptr},
    {"IDCZoneType", IDCZone10, "Zone_Type", "WaterFlow_Retard", "/Panel/IDCZones/IDCZone[10]/@ReportType", "WaterFlow_Retard", nullptr},
    {"IDCAct", IDCZone10, "Act_Reporting", "Account_2", "/Panel/IDCZones/IDCZone[10]/@Act_Reporting", "Account_2", nullptr},
    {"IDCTrbl", IDCZone10, "Trbl_Reporting", "None", "/Panel/IDCZones/IDCZone[10]/@Trbl_Reporting", "None", nullptr},
    {"IDCNAC1", IDCZone10, "NAC_Zone_1", "No", "/Panel/IDCZones/IDCZone[10]/@NAC1", "No", nullptr},
    {"IDCNAC4", IDCZone10, "NAC_Zone_4", "No", "/Panel/IDCZones/IDCZone[10]/@NAC4", "No", nullptr},
    {"SystemCID", SystemEvent5, "CID", "999", "/Panel/Events/System/SystemEvent[5]/@CID", "999", nullptr},
    {"SystemDigit1", SystemEvent5, "_42_Event_Digit_1", "F", "/Panel/Events/System/SystemEvent[5]/@Event_Digit_1", "F", nullptr},
    {"SystemDigit2", SystemEvent5, "_42_Event_Digit_2", "3", "/Panel/Events/System/SystemEvent[5]/@Event_Digit_2", "3", nullptr},
    {"SystemAccount", SystemEvent5, "Account", "Both", "/Panel/Events/System/SystemEvent[5]/@Dialer", "Both", nullptr},
    {"IDCEventCID", IDCEvent2, "CID", "141", "/Panel/Events/IDC/IDCEvent[2]/@CID", "141", nullptr},
    {"IDCEventDigit", IDCEvent2, "_42_Event_Digit_2", "4", "/Panel/Events/IDC/IDCEvent[2]/@Event_Digit_2", "4", nullptr},
    {"NACEventCID", NACEvent1, "CID", "321", "/Panel/Events/NAC/NACEvent/@CID", "321", nullptr},
    {"RestoreIDC", RestoreEvent1, "IDC_42_Restore_First_Digit", "3", "/Panel/Events/Restore/@IDC_Restore_Code", "3", nullptr},
    {"RestoreNAC", RestoreEvent1, "NAC_42_Restore_First_Digit", "4", "/Panel/Events/Restore/@NAC_Restore_Code", "4", nullptr},
    {"RestoreSystem", RestoreEvent1, "System_42_Restore_First_Digit", "5", "/Panel/Events/Restore/@System_Restore_Code", "5", nullptr},
    {"VoxSystemAct", VoxSystemEvent22, "Act_42_Digit_1", "1", "/Panel/Events/VoxSystem/VoxSystemEvent[22]/@Act_42_Digit_1", "1", nullptr},
    {"VoxSystemRes", VoxSystemEvent22, "Res_42_Digit_2", "2", "/Panel/Events/VoxSystem/VoxSystemEvent[22]/@Res_42_Digit_2", "2", nullptr},
    {"VoxSystemAccount", VoxSystemEvent22, "Account", "Account_2", "/Panel/Events/VoxSystem/VoxSystemEvent[22]/@Dialer", "Account_2", nullptr},
    {"VoxIDCCID", VoxIDCEvent6, "CID", "114", "/Panel/Events/VoxIDC/VoxIDCEvent[6]/@CID", "114", nullptr},
    {"VoxIDCRes1", VoxIDCEvent6, "Res_42_Digit_1", "C", "/Panel/Events/VoxIDC/VoxIDCEvent[6]/@Res_42_Digit_1", "C", nullptr},
    {"VoxNACAct2", VoxNACEvent2, "Act_42_Digit_2", "8", "/Panel/Events/VoxNAC/VoxNACEvent[2]/@Act_42_Digit_2", "8", nullptr},
    {"RemoteRRM3A", RemoteObj, "RRM3_A", "Present", "/Panel/Peripherals/@RRM3_A", "Present", nullptr},
    {"RemoteRSIB", RemoteObj, "RSI_B", "Not_Present", "/Panel/Peripherals/@RSI_B", "Not_Present", nullptr},
    {"RemoteRRM4B", RemoteObj, "RRM4_B", "Present", "/Panel/Peripherals/@RRM4_B", "Present", nullptr},
};

// Takes its parameters from the shared PanelRoundTrip type, so a new mapped property needs just a
// row in the table and, for a new object, an accessor.
class ConvRoundTrip : public ConvPanelFiles, public ::testing::WithParamInterface<PanelRoundTrip> {};

// TorC is the plain model with 10 IDC and 4 NAC zones, which the rows for IDC zone 10 and NAC zone
// 4 need. Its template starts with the TORDACT dialer model, so rows on the generic dialer objects
// expect their text under /Panel/Dialer.
TEST_P(ConvRoundTrip, ThroughThePanelObjectAndTheFile) { ExpectRoundTrip(TPanelType::TorC, GetParam()); }

// The label is used as the test name unchanged, so a label with a space or a dash would be
// rejected by GoogleTest.
INSTANTIATE_TEST_SUITE_P(EveryMappedProperty, ConvRoundTrip, ::testing::ValuesIn(kConvRoundTrips),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the dialer element chosen by Dialer_Model ----

TEST_F(ConvPanelFiles, DialerModelChoosesTheLiveDialerElementAtEveryAccess)
{
    // The file starts with Dialer_Model TORDACT, so the three writes that follow must land in the
    // Dialer element. The test depends on this starting point and on the order of the model
    // switches.
    auto panel = Open<TConvPanel>(TPanelType::TorB, NewPanelFile(QStringLiteral("D"), TPanelType::TorB));
    // A handle on the panel's live document, not a snapshot: later writes through the property
    // objects show up in it without saving or fetching it again.
    auto root = panel->XMLConvPanel();
    // The values written under each model differ on purpose: "AAAA" and 44 here, "BBBB" and 55
    // after the switch. A write that reached the wrong element, or both, would then show in the
    // checks.
    panel->PropDialer()->SetDialer_Mode(TDialerMode::Single_Line_Dialer);
    panel->PropAccount(1)->SetAccount_ID(QStringLiteral("AAAA"));
    panel->PropDialerConfig()->SetDial_Tone_TimeOut(44);
    EXPECT_EQ(root.Get_Dialer().Get_Mode(), "Single_Line_Dialer");
    // VoxDialer still holds its template value, so the write reached one element alone. The same
    // value is what the generic dialer must report right after the switch.
    EXPECT_EQ(root.Get_VoxDialer().Get_Mode(), "Dual_Line_Dialer");

    // Switching the model copies nothing between the two elements. It changes which one the
    // generic dialer, account and configuration objects read and write from the next access on.
    panel->PropPanel()->SetDialer_Model(TDialerModel::VOXDACT);
    EXPECT_EQ(root.Get_Dialer_Model(), "VOXDACT");
    // Single_Line_Dialer was set through this same object a few lines above. Getting
    // Dual_Line_Dialer now shows that the getter reads the document at each access; a value cached
    // in the object would still be the old one.
    EXPECT_EQ(panel->PropDialer()->Dialer_Mode(), TDialerMode::Dual_Line_Dialer) << "now reads VoxDialer";
    panel->PropDialer()->SetDialer_Mode(TDialerMode::Modem_Only);
    panel->PropAccount(1)->SetAccount_ID(QStringLiteral("BBBB"));
    panel->PropDialerConfig()->SetDial_Tone_TimeOut(55);
    EXPECT_EQ(root.Get_VoxDialer().Get_Mode(), "Modem_Only");
    EXPECT_EQ(root.Get_Dialer().Get_Mode(), "Single_Line_Dialer") << "the other element keeps its value";
    // Items(0) is account 1. The account list follows the dialer model just as the mode does, so
    // "BBBB" sits under VoxDialer while "AAAA" stays under Dialer.
    EXPECT_EQ(root.Get_VoxDialer().Get_VoxAccounts().Items(0).Get_AccountCode(), "BBBB");
    EXPECT_EQ(root.Get_Dialer().Get_Accounts().Items(0).Get_AccountCode(), "AAAA");
    EXPECT_EQ(root.Get_VoxDialer().Get_VoxAdvancedConfiguration().Get_DialToneTimeOut(), "55");
    EXPECT_EQ(root.Get_Dialer().Get_AdvancedConfiguration().Get_DialToneTimeOut(), "44");

    // Under VOXDACT the generic AC fail delay has no attribute.
    EXPECT_FALSE(panel->SetDialer(panel->PropDialer(), QStringLiteral("AC_Fail_Delay"), QStringLiteral("ac15_hours")));
    // The writes before this one succeeded, yet the flag is false after the refused call.
    // PanelDirty is thus no record of all changes since the file was opened.
    EXPECT_FALSE(panel->PanelDirty());
    // The refused value must not fall back to the Dialer element, nor overwrite the Vox delay that
    // shares the attribute name, so both are checked.
    EXPECT_EQ(root.Get_Dialer().Get_AC_Fail_Delay(), "6_hours");
    EXPECT_EQ(root.Get_VoxDialer().Get_AC_Fail_Delay(), "3");
    // The attached Vox dialer reads the same attribute with and without its prefix.
    EXPECT_TRUE(panel->SetDialer(panel->PropDialer(), QStringLiteral("Addr_AC_Fail_Delay"), QStringLiteral("fd1_hour")));
    EXPECT_EQ(root.Get_VoxDialer().Get_AC_Fail_Delay(), "1_hour");
    // One attribute is seen through two properties. "fd1_hour" was stored as "1_hour"; the Addr
    // property puts the prefix back on reading, while the Conv_Vox property returns the stored
    // text as it is. The null first argument shows that these getters need just the property name.
    EXPECT_EQ(panel->GetDialer(nullptr, QStringLiteral("Addr_AC_Fail_Delay")), "fd1_hour");
    EXPECT_EQ(panel->GetConvVoxDialer(nullptr, QStringLiteral("Conv_Vox_AC_Fail_Delay")), "1_hour");

    // The Vox dialer objects use VoxDialer whatever the model.
    panel->PropPanel()->SetDialer_Model(TDialerModel::TORDACT);
    // This replaces the "1_hour" written through the Addr property, since both use VoxDialer's
    // AC_Fail_Delay. The model is TORDACT again at this point, so a setter that followed the model
    // would have changed Dialer instead.
    panel->PropVoxDialer()->SetConv_Vox_AC_Fail_Delay(5);
    EXPECT_EQ(root.Get_VoxDialer().Get_AC_Fail_Delay(), "5");
    // Account 2 is Items(1) in the document. Under TORDACT the generic PropAccount(2) would write
    // to Dialer's accounts, whereas this getter stays with VoxAccounts.
    panel->GetPropVoxDialerAccount(2)->SetRetry_Count(2);
    EXPECT_EQ(root.Get_VoxDialer().Get_VoxAccounts().Items(1).Get_RetryCount(), "2");
}

// ---- the handlers' edges ----

TEST_F(ConvPanelFiles, HandlersMatchNamesIgnoringCaseAndRefuseUnknownNames)
{
    auto panel = Open<TConvPanel>(TPanelType::TorA, NewPanelFile(QStringLiteral("H"), TPanelType::TorA));
    auto root = panel->XMLConvPanel();
    // The property is spelled Phone_Number, so the lower-case name tests the match ignoring case.
    // Null is accepted as the object because the name alone selects the attribute.
    EXPECT_TRUE(panel->SetDialer(nullptr, QStringLiteral("phone_number"), QStringLiteral("123")));
    EXPECT_TRUE(panel->PanelDirty());
    EXPECT_EQ(root.Get_Dialer().Get_PhoneNumber(), "123");
    EXPECT_FALSE(panel->SetPanel(nullptr, QStringLiteral("Bogus"), QStringLiteral("x")));
    // The flag was true after the accepted write and is false after the refused one, so it has to
    // be read right after the call it is meant to describe.
    EXPECT_FALSE(panel->PanelDirty());
    // An unknown name reads as empty text and raises nothing, so a caller cannot tell it from a
    // known property whose value is empty.
    EXPECT_EQ(panel->GetPanel(nullptr, QStringLiteral("Bogus")), "");
    EXPECT_FALSE(panel->SetPanel(nullptr, QStringLiteral("AC_Fail_Delay"), QStringLiteral("3"))) << "a Vox property";

    // The restore event's name is its tag; the single NAC event and the restore event ignore
    // the number.
    EXPECT_EQ(panel->GetRestoreEvent(1, QStringLiteral("Event")), "Restore");
    // The name can be read but not set, since it is the element's tag and not an attribute.
    EXPECT_FALSE(panel->SetRestoreEvent(1, QStringLiteral("Event"), QStringLiteral("Other")));
    // Number 7 is accepted although the panel has a single NAC event, and the value lands in that
    // one element. The caller therefore gets no warning about a wrong number here.
    EXPECT_TRUE(panel->SetNACEvent(7, QStringLiteral("CID"), QStringLiteral("111")));
    EXPECT_EQ(root.Get_Events().Get_NAC().Get_NACEvent().Get_CID(), "111");
    EXPECT_EQ(panel->GetRestoreEvent(9, QStringLiteral("system_42_restore_first_digit")), "D");
    // The banner line number chooses the attribute, whatever the name.
    EXPECT_TRUE(panel->SetLCD(2, QStringLiteral("Anything"), QStringLiteral("L2")));
    EXPECT_EQ(root.Get_LCDMessage2(), "L2");
    EXPECT_FALSE(panel->SetLCD(3, QStringLiteral("Line_1"), QStringLiteral("L3")));
    // The IDC and NAC zone setters leave the dirty flag; the 10-zone model's IDC setter sets it.
    EXPECT_TRUE(panel->SetIDCZone(1, QStringLiteral("Description"), QStringLiteral("Z")));
    // This check works because the flag was already false before the zone was written. If a call
    // that sets the flag were put just above, it would fail even though the zone setter had left
    // the flag alone.
    EXPECT_FALSE(panel->PanelDirty());
    // A second panel is needed because the setter that marks the panel dirty belongs to the
    // 10-zone model.
    auto torC = Open<TConvPanel>(TPanelType::TorC, NewPanelFile(QStringLiteral("H10"), TPanelType::TorC));
    EXPECT_TRUE(torC->SetIDCZone(10, QStringLiteral("Description"), QStringLiteral("Z")));
    EXPECT_TRUE(torC->PanelDirty());
}

// The document can hold fewer items than the panel has objects. Reading then leaves the object's
// own value, and writing must not create the missing item.
TEST_F(ConvPanelFiles, ItemsTheFileLacksAreNeitherStoredNorRead)
{
    const QString file = NewPanelFile(QStringLiteral("Short"), TPanelType::TorA);
    {
        // A file whose accounts list holds one item.
        IXMLConvPanel root = LoadConvPanel(file);
        // Delete counts from zero, so index 1 removes account 2 and leaves account 1. Save is
        // needed because the panel opened below reads the file and not this document.
        root.Get_Dialer().Get_Accounts().Delete(1);
        root.OwnerDocument().Save();
    }
    auto panel = Open<TConvPanel>(TPanelType::TorA, file);
    // Taken from a freshly built object, so the test states no default of its own and keeps
    // working if the class default changes.
    const QString ownDefault = TPropAccount().Account_ID();
    EXPECT_EQ(panel->PropAccount(2)->Account_ID(), ownDefault) << "the object keeps its own value";
    // The same missing item gives two results: the handler called directly throws EXmlError, while
    // the property setter on the next line returns normally. A caller of the handler must be ready
    // for the exception.
    EXPECT_THROW(panel->SetAccount(2, QStringLiteral("Account_ID"), QStringLiteral("1234")), EXmlError);
    panel->PropAccount(2)->SetAccount_ID(QStringLiteral("1234")); // nothing raised to the caller
    // Still one account after both attempts, so neither of them added an item to the list.
    EXPECT_EQ(panel->XMLConvPanel().Get_Dialer().Get_Accounts().Count(), 1);
}

// The conversion to CR LF happens on reading and does not touch the document. Opening a panel and
// looking at its comment therefore does not change what a later save would write for it.
TEST_F(ConvPanelFiles, StoredCommentWithBareLineFeedsReadsWithCrLfAndStaysAsStored)
{
    const QString file = NewPanelFile(QStringLiteral("C"), TPanelType::TorB);
    {
        IXMLConvPanel root = LoadConvPanel(file);
        // Set through the document rather than the property, so the stored text has bare line
        // feeds whatever the property setter does. Three lines show that each line feed is
        // converted, not just the first.
        root.Get_Comment().Set_Comment(QStringLiteral("one\ntwo\nthree"));
        root.OwnerDocument().Save();
    }
    auto panel = Open<TConvPanel>(TPanelType::TorB, file);
    EXPECT_EQ(panel->PropPanelContact()->Comment(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(panel->XMLConvPanel().Get_Comment().Get_Comment(), "one\ntwo\nthree");
}

// ---- update handlers and notifications ----

struct UpdateCase {
    TPanelType type;
    // Zones 1 up to this number are expected to notify. TorA has 3 zones and notifies for 2, TorB
    // has 5 and notifies for 4, and TorC notifies for its 10; on the two smaller models the last
    // zone has no partner.
    int zonesWithHandler;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << EnumToStr(c.type).toStdString(); }

class ConvUpdateIDC : public ConvPanelFiles, public ::testing::WithParamInterface<UpdateCase> {};

// Installs one handler for the IDC zones and one for the NAC zones, writes each zone once and
// compares who called. The NAC handler has no exception for the last zone.
TEST_P(ConvUpdateIDC, HandlerReachesThePairedZonesOnly)
{
    auto panel = Open<TConvPanel>(GetParam().type, NewPanelFile(QStringLiteral("U"), GetParam().type));
    QList<int> seen;
    // The sender arrives as the common base class. The cast is valid because this handler is
    // installed for IDC zones, and ZoneNum then tells which zone called.
    panel->SetOnUpdateIDC([&](TPropBase* sender, const QString&) {
        seen << static_cast<TPropIDCZone*>(sender)->ZoneNum;
        return true;
    });
    int nacUpdates = 0;
    panel->SetOnUpdateNAC([&](TPropBase*, const QString&) { return ++nacUpdates > 0; });
    // Goes over the panel's own count and not zonesWithHandler, so the unpaired zone is written
    // too. Otherwise the test could not notice a handler that was wrongly attached to it.
    for (int n = 1; n <= panel->NumIDCZones(); ++n)
        panel->GetPropIDCZone(n)->SetDescription(QStringLiteral("x"));
    for (int n = 1; n <= panel->NumNACZones(); ++n)
        panel->PropNACZoneAs<TPropNACZone>(n)->SetDescription(QStringLiteral("y"));
    QList<int> expected;
    for (int n = 1; n <= GetParam().zonesWithHandler; ++n)
        expected << n;
    // Comparing whole lists checks order and duplicates as well. For TorA zones 1, 2 and 3 are
    // written and the list must be exactly 1, 2; a zone that notified twice would fail.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(nacUpdates, panel->NumNACZones());
}

INSTANTIATE_TEST_SUITE_P(PlainModels, ConvUpdateIDC,
                         ::testing::Values(UpdateCase{TPanelType::TorA, 2}, UpdateCase{TPanelType::TorB, 4},
                                           UpdateCase{TPanelType::TorC, 10}),
                         [](const auto& info) { return EnumToStr(info.param.type).toStdString(); });

// EnableUpdate(false) silences the event and zone objects but neither blocks their writes nor
// silences the panel object. Code that turns updates off must still expect calls from the panel
// object.
TEST_F(ConvPanelFiles, UpdatesOffStillWriteAndThePanelKeepsNotifying)
{
    auto panel = Open<TConvPanel>(TPanelType::TorC, NewPanelFile(QStringLiteral("E"), TPanelType::TorC));
    int eventUpdates = 0;
    int panelUpdates = 0;
    int zoneUpdates = 0;
    // Each handler counts its calls and returns true, since the counter is above zero after the
    // increment. Three kinds of object are watched because the switch does not treat them alike.
    panel->GetPropVoxSystemEvent(3)->OnUpdate = [&](TPropBase*, const QString&) { return ++eventUpdates > 0; };
    panel->PropPanel()->OnUpdate = [&](TPropBase*, const QString&) { return ++panelUpdates > 0; };
    panel->GetPropIDCZone(10)->OnUpdate = [&](TPropBase*, const QString&) { return ++zoneUpdates > 0; };
    panel->EnableUpdate(false);
    panel->GetPropVoxSystemEvent(3)->SetCID(QStringLiteral("777"));
    panel->PropPanel()->SetVersion(QStringLiteral("9.9"));
    panel->GetPropIDCZone(10)->SetDescription(QStringLiteral("Z10"));
    // Event 3 is Items(2) and zone 10 is Items(9). The document is checked before the counters, so
    // a zero count cannot be mistaken for a write that did not happen.
    EXPECT_EQ(panel->XMLConvPanel().Get_Events().Get_VoxSystem().Items(2).Get_CID(), "777");
    EXPECT_EQ(panel->XMLConvPanel().Get_IDCZones().Items(9).Get_IDCName(), "Z10");
    EXPECT_EQ(eventUpdates, 0);
    EXPECT_EQ(zoneUpdates, 0);
    EXPECT_EQ(panelUpdates, 1);
    panel->EnableUpdate(true);
    panel->GetPropVoxSystemEvent(3)->SetCID(QStringLiteral("778"));
    // Exactly one: the handler survived being switched off, and the change made meanwhile was not
    // kept back and reported later, which would have given two.
    EXPECT_EQ(eventUpdates, 1);
}

// What is hidden or disabled follows from the model's size. TorA and TorB have two NAC zones, so
// their IDC zones hide NAC_Zone_3 or NAC_Zone_4, while TorC has four and shows them.
TEST_F(ConvPanelFiles, ModelsRestrictWhatTheEditorsShow)
{
    auto torA = Open<TConvPanel>(TPanelType::TorA, NewPanelFile(QStringLiteral("A"), TPanelType::TorA));
    EXPECT_TRUE(torA->GetPropIDCZone(1)->IsPermanentDisable(QStringLiteral("IDC_Class")));
    EXPECT_TRUE(torA->GetPropIDCZone(3)->IsHidden(QStringLiteral("NAC_Zone_4")));
    EXPECT_TRUE(torA->PropNACZone(2)->IsDisable(QStringLiteral("NAC_Class")));
    EXPECT_EQ(torA->PropNACZone(1)->objectName(), "NAC_Zone_1");
    auto torB = Open<TConvPanel>(TPanelType::TorB, NewPanelFile(QStringLiteral("B"), TPanelType::TorB));
    // Zone 5 is the last zone of TorB, the same one that has no update handler in the test above.
    // Zone 4, which belongs to a pair, keeps its class editable.
    EXPECT_TRUE(torB->GetPropIDCZone(5)->IsDisable(QStringLiteral("IDC_Class")));
    EXPECT_FALSE(torB->GetPropIDCZone(4)->IsDisable(QStringLiteral("IDC_Class")));
    EXPECT_TRUE(torB->GetPropIDCZone(1)->IsHidden(QStringLiteral("NAC_Zone_3")));
    auto torC = Open<TConvPanel>(TPanelType::TorC, NewPanelFile(QStringLiteral("C"), TPanelType::TorC));
    EXPECT_FALSE(torC->GetPropIDCZone(1)->IsHidden(QStringLiteral("NAC_Zone_3")));
    // Both dialer objects know several AC fail delay properties, and each hides the kind that
    // belongs to the other: the Vox dialer hides the generic one, the plain dialer hides the Addr
    // one.
    EXPECT_TRUE(torC->PropVoxDialer()->IsHidden(QStringLiteral("AC_Fail_Delay")));
    EXPECT_TRUE(torC->PropDialer()->IsHidden(QStringLiteral("Addr_AC_Fail_Delay")));
    EXPECT_EQ(torC->GetPropVoxSystemEvent(1)->objectName(), "Vox_Event_System_AC_Failure");
    EXPECT_EQ(torC->GetPropVoxDialerAccount(2)->objectName(), "Vox_Account_2");
}

// ---- open, save, copy ----

TEST_F(ConvPanelFiles, OpenFailuresKeepTheFileAndThePreviousDocument)
{
    const QString good = NewPanelFile(QStringLiteral("Good"), TPanelType::TorA);
    auto panel = Open<TConvPanel>(TPanelType::TorA, good);
    panel->PropPanel()->SetVersion(QStringLiteral("5.5"));

    // Folder ends with a separator, which this and the other joined paths in these tests rely on.
    EXPECT_FALSE(panel->OpenPanel(Folder + QStringLiteral("Missing.XML")));
    EXPECT_EQ(panel->GetLastError(), " File does not exist!\n" + Folder + "Missing.XML") << "the file on a line of its own";

    // Two different faults: the first text breaks off inside an open element, the second is
    // well-formed XML whose root is not Panel. Both must give the same first error line.
    const QByteArray damaged = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Panel Model=\"TorA\"><Contact>";
    const QByteArray foreign = "<?xml version=\"1.0\"?><ADXPanel PanelName=\"x\"/>";
    for (const QByteArray& bytes : {damaged, foreign}) {
        const QString path = Folder + QStringLiteral("Bad.XML");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out the buffered bytes, so OpenPanel sees the full content. The path is
        // used again for the second text, which is why the file is opened with Truncate.
        f.close();
        EXPECT_FALSE(panel->OpenPanel(path));
        // The panel's words, then the file and what is wrong with it.
        const QStringList lines = panel->GetLastError().split(u'\n');
        // An assertion that ends the test, because the next lines index the list and a shorter one
        // would be read past its end.
        ASSERT_EQ(lines.size(), 2) << panel->GetLastError().toStdString();
        EXPECT_EQ(lines[0], "Cannot parse data");
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"") + path + u'"')) << lines[1].toStdString();
        EXPECT_EQ(ReadAll(path), bytes) << "nothing written";
    }
    // OpenPanel leaves its text in GetLastError and does not call OnShowError, so a caller that
    // ignores the return value shows the user nothing.
    EXPECT_TRUE(Errors.isEmpty()) << "the caller shows the error";
    EXPECT_EQ(panel->PropPanel()->Version(), "5.5") << "the previous binding stays";
    // Saving after the failed opens still targets the first file, so both the document and the
    // file name of the earlier binding were kept.
    EXPECT_TRUE(panel->SavePanel());
    EXPECT_EQ(Stored(good, "/Panel/@Version"), "5.5");
}

TEST_F(ConvPanelFiles, SaveStampsLastModifiedAndSaveAsLeavesTheOwnFile)
{
    // A panel that was built but not opened has no document to write. Both save calls must return
    // false.
    TPanelTorB unopened;
    EXPECT_FALSE(unopened.SavePanel());
    EXPECT_FALSE(unopened.SavePanelAs(Folder + QStringLiteral("X.XML")));

    const QString file = NewPanelFile(QStringLiteral("S"), TPanelType::TorB);
    {
        IXMLConvPanel root = LoadConvPanel(file);
        // An old stamp of "1" is put in first, so a save that merely copied the stored value would
        // be far from the current day count and fail the comparison.
        root.Set_LastModified(QStringLiteral("1"));
        root.OwnerDocument().Save();
    }
    auto panel = Open<TConvPanel>(TPanelType::TorB, file);
    panel->PropPanel()->SetVersion(QStringLiteral("4.0"));
    const QString copy = Folder + QStringLiteral("S.ORG");
    ASSERT_TRUE(panel->SavePanelAs(copy));
    EXPECT_EQ(Stored(copy, "/Panel/@Version"), "4.0");
    EXPECT_EQ(Stored(file, "/Panel/@Version"), "1.0.0") << "the panel file is untouched";
    const double now = DateTimeToDayCount(QDateTime::currentDateTime());
    // The stamp is a count of days with a fraction for the time, so 1.0 / 24 allows a difference
    // of one hour. That leaves room for the time between saving and checking.
    EXPECT_NEAR(Stored(copy, "/Panel/@LastModified").toDouble(), now, 1.0 / 24);
    // SavePanelAs did not change which file the panel is bound to: this plain save goes to S.XML
    // and not to the copy.
    ASSERT_TRUE(panel->SavePanel());
    EXPECT_EQ(Stored(file, "/Panel/@Version"), "4.0");
    // The header must name the encoding really used, and the fixture's Select also reads saved
    // files as Latin-1. Changing one without the other would break texts such as the accented city
    // name in the table.
    EXPECT_TRUE(ReadAll(file).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
}

// ---- rename ----

TEST_F(ConvPanelFiles, RenameMovesTheWholeFileSetAndWritesTheNewName)
{
    const QString file = NewPanelFile(QStringLiteral("Old"), TPanelType::TorA);
    for (const char* ext : {".HST", ".STA", ".ORG"})
        ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Old") + QLatin1String(ext), QStringLiteral("x")));
    // "Older" starts with "Old", so a rename that picked files by prefix would move this one too.
    // It must keep its name.
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Older.XML"), QStringLiteral("x")));
    auto panel = Open<TConvPanel>(TPanelType::TorA, file);
    panel->SetPanelName(QStringLiteral("Old"));
    // The name is set and saved before the counting handler is attached, so these steps do not add
    // to the count checked below.
    ASSERT_TRUE(panel->SavePanel());
    int updates = 0;
    panel->PropPanel()->OnUpdate = [&](TPropBase*, const QString&) { return ++updates > 0; };

    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("New")));
    // The fixture lists files sorted by name, so the expected list must be in that order. It also
    // shows that no file with the old name is left behind.
    EXPECT_EQ(FolderFiles(), QStringList({"New.HST", "New.ORG", "New.STA", "New.XML", "Older.XML"}));
    EXPECT_EQ(updates, 0) << "the handler is detached while the name is set";
    EXPECT_EQ(panel->PanelName(), "New");
    panel->PropPanel()->SetVersion(QStringLiteral("2"));
    EXPECT_EQ(updates, 1) << "and attached again";
    ASSERT_TRUE(panel->SavePanel());
    // The save after the rename goes to New.XML, so the panel is bound to the new file and the new
    // name is stored inside it as well as in the file name.
    EXPECT_EQ(Stored(Folder + QStringLiteral("New.XML"), "/Panel/@PanelName"), "New");
    EXPECT_TRUE(Errors.isEmpty());
}

// Nothing is saved between the change and the rename. Had the panel been reloaded from the file as
// it was last saved, the version from the template would be back.
TEST_F(ConvPanelFiles, RenameKeepsChangesNotSavedBefore)
{
    auto panel = Open<TConvPanel>(TPanelType::TorA, NewPanelFile(QStringLiteral("Old"), TPanelType::TorA));
    panel->PropPanel()->SetVersion(QStringLiteral("7.7"));
    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("New")));
    EXPECT_EQ(panel->PropPanel()->Version(), "7.7") << "the reloaded document holds the change";
}

// History, status and backup files are optional: a missing one must not make the rename fail, and
// none may be created.
TEST_F(ConvPanelFiles, RenameWithoutHistorySucceeds)
{
    auto panel = Open<TConvPanel>(TPanelType::TorB, NewPanelFile(QStringLiteral("Solo"), TPanelType::TorB));
    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Solo"), QStringLiteral("Duo")));
    EXPECT_EQ(FolderFiles(), QStringList({"Duo.XML"}));
}

struct RenameRefusal {
    const char* label;
    const char* newName;
    // The exact text expected through OnShowError. Unlike a failed open, a refused rename reports
    // its error itself.
    const char* message;
};

// The name is printed in quotes so that the empty and the blanks-only names can be told apart in
// the output.
void PrintTo(const RenameRefusal& c, std::ostream* os) { *os << c.label << " (\"" << c.newName << "\")"; }

class ConvRenameRefusal : public ConvPanelFiles, public ::testing::WithParamInterface<RenameRefusal> {};

// Runs each refused name against the same folder: the panel with a history file, plus another
// panel whose name is taken. Names, contents and the panel's own name must stay as they were.
TEST_P(ConvRenameRefusal, LeavesEverythingAsItWas)
{
    const QString file = NewPanelFile(QStringLiteral("Keep"), TPanelType::TorC);
    NewPanelFile(QStringLiteral("Other"), TPanelType::TorA);
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Keep.HST"), QStringLiteral("h")));
    auto panel = Open<TConvPanel>(TPanelType::TorC, file);
    panel->SetPanelName(QStringLiteral("Keep"));
    // Read after SetPanelName, which changed the document but not the file. Equal bytes at the end
    // therefore also show that a refused rename does not save pending changes.
    const QByteArray before = ReadAll(file);
    const QByteArray otherBefore = ReadAll(Folder + QStringLiteral("Other.XML"));

    EXPECT_FALSE(panel->RenamePanel(QStringLiteral("Keep"), QString::fromUtf8(GetParam().newName)));
    // Compares the whole list, so exactly one message must have been shown, not a second one from
    // a later step.
    EXPECT_EQ(Errors, QStringList({QString::fromUtf8(GetParam().message)}));
    EXPECT_EQ(FolderFiles(), QStringList({"Keep.HST", "Keep.XML", "Other.XML"}));
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(ReadAll(Folder + QStringLiteral("Other.XML")), otherBefore);
    EXPECT_EQ(panel->PanelName(), "Keep");
}

// "Blanks" shows that spaces alone count as empty, "ExistingOtherCase" that names are compared
// ignoring case, and "Itself" that the panel's current name is refused like any other name in use.
INSTANTIATE_TEST_SUITE_P(Refusals, ConvRenameRefusal,
                         ::testing::Values(RenameRefusal{"Blank", "", "Panel Name Cannot be Blank"},
                                           RenameRefusal{"Blanks", "   ", "Panel Name Cannot be Blank"},
                                           RenameRefusal{"Existing", "Other", "Panel name must be unique"},
                                           RenameRefusal{"ExistingOtherCase", "OTHER", "Panel name must be unique"},
                                           RenameRefusal{"Itself", "Keep", "Panel name must be unique"}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- status document ----

TEST_F(ConvPanelFiles, NewStatusTakesTheZoneNamesOfThePanel)
{
    auto panel = Open<TConvPanel>(TPanelType::TorB, NewPanelFile(QStringLiteral("St"), TPanelType::TorB));
    // Neither name is saved to the panel file, so finding them in the status document shows that
    // NewStatus takes them from the open panel.
    panel->GetPropIDCZone(2)->SetDescription(QStringLiteral("Lobby"));
    panel->PropNACZoneAs<TPropNACZone>(1)->SetDescription(QStringLiteral("Horns"));
    const QString status = Files().GetStatusFileName(QStringLiteral("St"));
    ASSERT_TRUE(panel->NewStatus(status));
    auto doc = panel->XMLStauts();
    // The status document has 10 IDC entries although TorB has 5 zones, so its size does not
    // depend on the model. Entries 6 to 10 have no zone to take a name from.
    EXPECT_EQ(doc.Get_StatusIDCs().Count(), 10);
    EXPECT_EQ(doc.Get_StatusIDCs().Items(1).Get_IDCName(), "Lobby");
    // Items(4) is zone 5, the last zone TorB has, and its name comes from the panel's default. The
    // next entry, zone 6, must fall back to a numbered name of its own.
    EXPECT_EQ(doc.Get_StatusIDCs().Items(4).Get_IDCName(), "IDC Zone 5");
    EXPECT_EQ(doc.Get_StatusIDCs().Items(5).Get_IDCName(), "IDC Zone 6") << "beyond the panel's zones";
    EXPECT_EQ(doc.Get_StatusNACs().Items(0).Get_NACName(), "Horns");
    ASSERT_TRUE(panel->SaveStatus());
    // Reads the saved file rather than the document. StatusIDC[2] counts from one and is the same
    // entry as Items(1) above.
    EXPECT_EQ(Stored(status, "/Status/StatusIDCs/StatusIDC[2]/@IDCName"), "Lobby");
}

} // namespace
