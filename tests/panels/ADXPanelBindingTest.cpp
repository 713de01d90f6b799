// Every panel-level and point property of an addressable panel by name: written through the
// configuration object, stored in the right attribute in the stored form, read back by a fresh
// panel object from the saved files. Then the handlers' special rows.

#include "ADXPanelFixture.h"

#include "core/PropADXAccount.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXDialer.h"
#include "core/PropADXEvent.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropADXPanel.h"
#include "core/PropADXPrinter.h"
#include "core/PropADXZone.h"
#include "core/PropBanner.h"
#include "core/PropDialerConfig.h"
#include "core/PropPanelContact.h"
#include "core/PropTCPIP.h"
#include "core/StringCipher.h"
#include "core/PropText.h"
#include "core/PropUserKey.h"
#include "core/StringCipher.h"
#include "schemas/XmlError.h"

#include <functional>


using namespace zel;
using namespace zel::test;

namespace {

using TObjectOf = std::function<TPropBase*(TADXPanel&)>;
using TStoredOf = std::function<QString(IXMLADXPanel, IXMLADXPanelExtensionType)>;

// One row is traced like this: "AC_Fail_Delay" is written as sa15_hours, the attribute must then
// hold 15_hours, and since readBack is null the fresh panel must give sa15_hours again. The fields
// are filled by position, so a new field has to go at the end or every row must be changed.
struct RoundTrip {
    // Becomes part of the GoogleTest name through the generator at the instantiation, so it must
    // be unique in the table and hold just letters, digits and underscores. This is why it can
    // differ from prop: Byte_Pool exists on several objects and appears here as Panel_Byte_Pool,
    // Dialer_Byte_Pool and so on.
    const char* label;
    // A function rather than a pointer, because the test needs the same object from two panels,
    // and the first panel is destroyed before the second is opened.
    TObjectOf object;
    // The name handed to SetPropText and GetPropText. It may repeat between rows; the object
    // decides which attribute is meant, as with Refresh_Rate on the modem, TCP/IP and COM port
    // links.
    const char* prop;
    // The text in the property's own form, with the enum prefix where there is one. Choose a value
    // other than the one a new panel holds, or the read back would match even if the write did
    // nothing.
    const char* written;
    // Picks the one attribute to check out of the two documents loaded from disk, without going
    // through any property object.
    TStoredOf stored;
    // Left null in the five password rows, where the exact cipher text is not pinned and the test
    // checks that it deciphers to the written text.
    const char* storedText;   // nullptr: stored enciphered
    // Set where reading does not return the written text. "ABC" has an odd number of digits and
    // comes back as "0ABC", already padded in the file; "one\ntwo" is stored with its bare line
    // feed and gets the carriage return when it is read.
    const char* readBack;     // nullptr: the text written
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. Without it a failing row would be printed as the raw bytes of the struct instead of
// its label.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.label; }

// The expression sees the panel as p and is evaluated at each call, not when the table is built.
// The declared return type turns the various property classes into the common base pointer.
#define OBJ(expr) [](TADXPanel& p) -> TPropBase* { return expr; }
// In the expression d is the panel document and x the extension document. Most rows use d alone,
// and the cast to void keeps the compiler from warning about the unused x. The text is returned by
// value, so it outlives the document handles passed in.
#define AT(expr) [](IXMLADXPanel d, IXMLADXPanelExtensionType x) -> QString { (void)x; return expr; }
// Notifications are numbered from one here but from zero in the document: NOTE(p.GetPropZone(1),
// 2) belongs with Items(0) for the zone and Items(1) for the event. The parentheses around point
// let any pointer expression stand before the arrow.
#define NOTE(point, n) [](TADXPanel& p) -> TPropBase* { return (point)->GetEventNotification(n); }

const RoundTrip kRoundTrips[] = {
    // panel settings
    {"Panel_Name", OBJ(p.PropPanel()), "Panel_Name", "Tower", AT(d.Get_PanelName()), "Tower", nullptr},
    {"Model", OBJ(p.PropPanel()), "Model", "QorB", AT(d.Get_Model()), "QorB", nullptr},
    {"Version", OBJ(p.PropPanel()), "Version", "3.2.1", AT(d.Get_Version()), "3.2.1", nullptr},
    {"Start_Date", OBJ(p.PropPanel()), "Start_Date", "45000.5", AT(d.Get_StartDate()), "45000.5", nullptr},
    {"Marketplace", OBJ(p.PropPanel()), "Marketplace", "Canada", AT(d.Get_MarketPlace()), "Canada", nullptr},
    {"Language", OBJ(p.PropPanel()), "Language", "FR_CA", AT(d.Get_Language()), "FR_CA", nullptr},
    {"AC_Fail_Delay", OBJ(p.PropPanel()), "AC_Fail_Delay", "sa15_hours", AT(d.Get_ACFailDelay()), "15_hours", nullptr},
    {"Zone_Resound", OBJ(p.PropPanel()), "Zone_Resound", "No", AT(d.Get_ZoneResound()), "No", nullptr},
    {"Reset_Inhibit", OBJ(p.PropPanel()), "Reset_Inhibit", "ri1_Minute", AT(d.Get_ResetInhibit()), "1_Minute", nullptr},
    {"Auto_Signal_Silence", OBJ(p.PropPanel()), "Auto_Signal_Silence", "si20", AT(d.Get_AutoSignalSilence()), "20", nullptr},
    {"Day_Start", OBJ(p.PropPanel()), "Day_Start", "07:30", AT(d.Get_DayStart()), "07:30", nullptr},
    {"Night_Start", OBJ(p.PropPanel()), "Night_Start", "19:15", AT(d.Get_NightStart()), "19:15", nullptr},
    {"Password", OBJ(p.PropPanel()), "Password", "4321", AT(d.Get_Password()), nullptr, nullptr},
    {"Old_Password", OBJ(p.PropPanel()), "Old_Password", "9999", AT(d.Get_OldPassword()), nullptr, nullptr},
    {"Level_1_Password", OBJ(p.PropPanel()), "Level_1_Password", "2468", AT(d.Get_Level1Password()), nullptr, nullptr},
    {"Level_2_Password", OBJ(p.PropPanel()), "Level_2_Password", "1357", AT(d.Get_Level2Password()), nullptr, nullptr},
    {"Annunciator_Password", OBJ(p.PropPanel()), "Annunciator_Password", "8642", AT(d.Get_AnnunciatorPassword()), nullptr, nullptr},
    {"Event_Notification", OBJ(p.PropPanel()), "Event_Notification", "enZoneDevice", AT(d.Get_EventNotification()), "ZoneDevice", nullptr},
    {"Number_of_Loops", OBJ(p.PropPanel()), "Number_of_Loops", "nl3", AT(d.Get_NumberOfLoop()), "3", nullptr},
    {"Connection_Type", OBJ(p.PropPanel()), "Connection_Type", "ctTcpIp", AT(d.Get_Connection()), "TcpIp", nullptr},
    {"Positive_Alarm", OBJ(p.PropPanel()), "Positive_Alarm", "No", AT(d.Get_PositiveAlarm()), "No", nullptr},
    {"Annunciator_Class", OBJ(p.PropPanel()), "Annunciator_Class", "A", AT(d.Get_AnnunciatorClass()), "A", nullptr},
    {"Daylight_Saving_Time", OBJ(p.PropPanel()), "Daylight_Saving_Time", "Yes", AT(d.Get_DaylightSavings()), "Yes", nullptr},
    {"DST_ADjustment", OBJ(p.PropPanel()), "DST_ADjustment", "30", AT(d.Get_DSTAdjustment()), "30", nullptr},
    {"DST_Start_Month", OBJ(p.PropPanel()), "DST_Start_Month", "April", AT(d.Get_DSTStartMonth()), "April", nullptr},
    {"DST_End_Month", OBJ(p.PropPanel()), "DST_End_Month", "October", AT(d.Get_DSTEndMonth()), "October", nullptr},
    {"DST_Start_Week", OBJ(p.PropPanel()), "DST_Start_Week", "Third", AT(d.Get_DSTStartWeek()), "Third", nullptr},
    {"DST_End_Week", OBJ(p.PropPanel()), "DST_End_Week", "Last", AT(d.Get_DSTEndWeek()), "Last", nullptr},
    {"DST_Start_Weekday", OBJ(p.PropPanel()), "DST_Start_Weekday", "Saturday", AT(d.Get_DSTStartDay()), "Saturday", nullptr},
    {"DST_End_Weekday", OBJ(p.PropPanel()), "DST_End_Weekday", "Friday", AT(d.Get_DSTEndDay()), "Friday", nullptr},
    {"DST_Start_Hour", OBJ(p.PropPanel()), "DST_Start_Hour", "3", AT(d.Get_DSTStartHour()), "3", nullptr},
    {"DST_End_Hour", OBJ(p.PropPanel()), "DST_End_Hour", "1", AT(d.Get_DSTEndHour()), "1", nullptr},
    {"IP1", OBJ(p.PropPanel()), "IP1", "10", AT(d.Get_IP()), "10.168.1.3", nullptr},
    {"IP2", OBJ(p.PropPanel()), "IP2", "0", AT(d.Get_IP()), "192.0.1.3", nullptr},
    {"IP3", OBJ(p.PropPanel()), "IP3", "7", AT(d.Get_IP()), "192.168.7.3", nullptr},
    {"IP4", OBJ(p.PropPanel()), "IP4", "200", AT(d.Get_IP()), "192.168.1.200", nullptr},
    {"Gateway2", OBJ(p.PropPanel()), "Gateway2", "5", AT(d.Get_Gateway()), "0.5.0.0", nullptr},
    {"SubNetMask4", OBJ(p.PropPanel()), "SubNetMask4", "128", AT(d.Get_SubNetMask()), "255.255.255.128", nullptr},
    {"Firmware_Version", OBJ(p.PropPanel()), "Firmware_Version", "2.1.0", AT(d.Get_PanelFirmwareVersion()), "2.1.0", nullptr},
    {"Database_Version", OBJ(p.PropPanel()), "Database_Version", "16", AT(d.Get_DatabaseVersion()), "16", nullptr},
    {"User_Key_1_Type", OBJ(p.PropPanel()), "User_Key_1_Type", "Zones", AT(d.Get_UserKey1Type()), "Zones", nullptr},
    {"User_Key_2_Type", OBJ(p.PropPanel()), "User_Key_2_Type", "NACs", AT(d.Get_UserKey2Type()), "NACs", nullptr},
    {"Aux_Reset", OBJ(p.PropPanel()), "Aux_Reset", "No", AT(d.Get_AuxReset()), "No", nullptr},
    {"User_Key_1_Enabled", OBJ(p.PropPanel()), "User_Key_1_Enabled", "Yes", AT(d.Get_UserKey1Enabled()), "Yes", nullptr},
    {"User_Key_2_Enabled", OBJ(p.PropPanel()), "User_Key_2_Enabled", "Yes", AT(d.Get_UserKey2Enabled()), "Yes", nullptr},
    {"Panel_Lock_Remote_Read", OBJ(p.PropPanel()), "Panel_Lock_Remote_Read", "Yes", AT(d.Get_PanelLockRemoteRead()), "Yes", nullptr},
    {"Voltage", OBJ(p.PropPanel()), "Voltage", "vo230", AT(d.Get_Voltage()), "230", nullptr},
    {"Panel_Byte_Pool", OBJ(p.PropPanel()), "Byte_Pool", "A1B2", AT(d.Get_BytePool()), "A1B2", nullptr},
    {"CUDBVersion", OBJ(p.PropPanel()), "CUDBVersion", "5", AT(d.Get_CUDBVersion()), "5", nullptr},
    {"In_Suite_Timer", OBJ(p.PropPanel()), "In_Suite_Auto_Signal_Silence_Timer", "isss5", AT(d.Get_InSuiteAutoSignalSilenceTimer()), "5", nullptr},
    {"StandAlone", OBJ(p.PropPanel()), "StandAlone", "Yes", AT(d.Get_StandAlone()), "Yes", nullptr},
    // contact and comment
    {"Contact_Name", OBJ(p.PropPanelContact()), "Contact_Name", "Ann Lee", AT(d.Get_Contact().Get_Name()), "Ann Lee", nullptr},
    {"Address_Line_1", OBJ(p.PropPanelContact()), "Address_Line_1", "1 Main St", AT(d.Get_Contact().Get_Address1()), "1 Main St", nullptr},
    {"Address_Line_2", OBJ(p.PropPanelContact()), "Address_Line_2", "Suite 2", AT(d.Get_Contact().Get_Address2()), "Suite 2", nullptr},
    {"City", OBJ(p.PropPanelContact()), "City", "Leeds", AT(d.Get_Contact().Get_City()), "Leeds", nullptr},
    {"State", OBJ(p.PropPanelContact()), "State", "ON", AT(d.Get_Contact().Get_State()), "ON", nullptr},
    {"Postal_Code", OBJ(p.PropPanelContact()), "Postal_Code", "K1A", AT(d.Get_Contact().Get_PostalCode()), "K1A", nullptr},
    {"Country", OBJ(p.PropPanelContact()), "Country", "International", AT(d.Get_Contact().Get_Country()), "International", nullptr},
    {"Phone", OBJ(p.PropPanelContact()), "Phone", "555-1234", AT(d.Get_Contact().Get_Phone()), "555-1234", nullptr},
    {"Fax", OBJ(p.PropPanelContact()), "Fax", "555-9876", AT(d.Get_Contact().Get_FAX()), "555-9876", nullptr},
    {"E_Mail_Address", OBJ(p.PropPanelContact()), "E_Mail_Address", "a@b.c", AT(d.Get_Contact().Get_Email()), "a@b.c", nullptr},
    {"Comment_CRLF", OBJ(p.PropPanelContact()), "Comment", "one\r\ntwo", AT(d.Get_Comment().Get_Comment()), "one\r\ntwo", nullptr},
    {"Comment_LF", OBJ(p.PropPanelContact()), "Comment", "one\ntwo", AT(d.Get_Comment().Get_Comment()), "one\ntwo", "one\r\ntwo"},
    // telephone dialer
    {"Dialer_Mode", OBJ(p.PropDialer()), "Dialer_Mode", "sdModem", AT(d.Get_Dialer().Get_Mode()), "Modem", nullptr},
    {"Transmission_Test_Time", OBJ(p.PropDialer()), "Transmission_Test_Time", "04:00", AT(d.Get_Dialer().Get_TransmissionTestTime()), "04:00", nullptr},
    {"Transmission_Test_Frequency", OBJ(p.PropDialer()), "Transmission_Test_Frequency", "12", AT(d.Get_Dialer().Get_TransmissionTestFrequency()), "12", nullptr},
    {"Ring_Type", OBJ(p.PropDialer()), "Ring_Type", "Normal", AT(d.Get_Dialer().Get_RingTypeToAnswer()), "Normal", nullptr},
    {"Rings_To_Answer", OBJ(p.PropDialer()), "Rings_To_Answer", "7", AT(d.Get_Dialer().Get_AnswerOnRingNumber()), "7", nullptr},
    {"Line_1_Dialing", OBJ(p.PropDialer()), "Line_1_Dialing", "Pulse", AT(d.Get_Dialer().Get_PulseDialing1()), "Pulse", nullptr},
    {"Line_2_Dialing", OBJ(p.PropDialer()), "Line_2_Dialing", "Pulse", AT(d.Get_Dialer().Get_PulseDialing2()), "Pulse", nullptr},
    {"Ground_Fault", OBJ(p.PropDialer()), "Ground_Fault", "No", AT(d.Get_Dialer().Get_GroundFault()), "No", nullptr},
    {"Blind_Call_Dial", OBJ(p.PropDialer()), "Blind_Call_Dial", "Yes", AT(d.Get_Dialer().Get_BlindCallDial()), "Yes", nullptr},
    {"Line_1_Cut_Duration", OBJ(p.PropDialer()), "Line_1_Cut_Duration", "60", AT(d.Get_Dialer().Get_LineCut1Duration()), "60", nullptr},
    {"Line_2_Cut_Duration", OBJ(p.PropDialer()), "Line_2_Cut_Duration", "90", AT(d.Get_Dialer().Get_LineCut2Duration()), "90", nullptr},
    {"Calling_Party_Disconnect", OBJ(p.PropDialer()), "Calling_Party_Disconnect", "30", AT(d.Get_Dialer().Get_CallingPartyDisconnect()), "30", nullptr},
    {"Dial_Tone_TimeOut", OBJ(p.PropDialer()), "Dial_Tone_TimeOut", "15", AT(d.Get_Dialer().Get_DialToneTimeOut()), "15", nullptr},
    {"Advance_Configuration", OBJ(p.PropDialer()), "Advance_Configuration", "Yes", AT(d.Get_Dialer().Get_AdvanceConfiguration()), "Yes", nullptr},
    {"DTML_Level", OBJ(p.PropDialer()), "DTML_Level", "ml5", AT(d.Get_Dialer().Get_DTML_Level()), "5", nullptr},
    {"DTMT_Level", OBJ(p.PropDialer()), "DTMT_Level", "mt3", AT(d.Get_Dialer().Get_DTMT_Level()), "3", nullptr},
    {"Dialer_Byte_Pool", OBJ(p.PropDialer()), "Byte_Pool", "FF", AT(d.Get_Dialer().Get_BytePool()), "FF", nullptr},
    // dialer accounts
    {"Account_ID", OBJ(p.GetPropADXAccount(2)), "Account_ID", "1234", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_AccountCode()), "1234", nullptr},
    {"Event_Format", OBJ(p.GetPropADXAccount(2)), "Event_Format", "rf42", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_Format()), "42", nullptr},
    {"Primary_Phone", OBJ(p.GetPropADXAccount(2)), "Primary_Phone", "5551", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_PrimaryPhone()), "5551", nullptr},
    {"Secondary_Phone", OBJ(p.GetPropADXAccount(1)), "Secondary_Phone", "5552", AT(d.Get_Dialer().Get_Accounts().Items(0).Get_SecondaryPhone()), "5552", nullptr},
    {"Retry_Count", OBJ(p.GetPropADXAccount(2)), "Retry_Count", "3", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_RetryCount()), "3", nullptr},
    {"Retry_Time", OBJ(p.GetPropADXAccount(2)), "Retry_Time", "9", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_RetryTime()), "9", nullptr},
    {"Send_Restoral", OBJ(p.GetPropADXAccount(2)), "Send_Restoral", "No", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_AccountRestoration()), "No", nullptr},
    {"Account_Reporting", OBJ(p.GetPropADXAccount(2)), "Account_Reporting", "Zone", AT(d.Get_Dialer().Get_Accounts().Items(1).Get_AccountReporting()), "Zone", nullptr},
    // program's links to the panel
    {"Modem_Phone", OBJ(p.PropCUDialer()), "Phone_Number", "5550000", AT(d.Get_Modem().Get_PhoneNumber()), "5550000", nullptr},
    {"Modem_CallBack", OBJ(p.PropCUDialer()), "CallBack_Enable", "Yes", AT(d.Get_Modem().Get_CallBackEnable()), "Yes", nullptr},
    {"Modem_CallBack_Number", OBJ(p.PropCUDialer()), "CallBack_Number", "5551111", AT(d.Get_Modem().Get_CallBackNumber()), "5551111", nullptr},
    {"Modem_Refresh", OBJ(p.PropCUDialer()), "Refresh_Rate", "20", AT(d.Get_Modem().Get_RefreshRate()), "20", nullptr},
    {"TCPIP_IP2", OBJ(p.PropTCPIP()), "IP2", "99", AT(d.Get_TCPIP().Get_IP()), "192.99.1.3", nullptr},
    {"TCPIP_Port", OBJ(p.PropTCPIP()), "TCP_IP_Port", "3000", AT(d.Get_TCPIP().Get_TCPIPPort()), "3000", nullptr},
    {"TCPIP_Refresh", OBJ(p.PropTCPIP()), "Refresh_Rate", "7", AT(d.Get_TCPIP().Get_RefreshRate()), "7", nullptr},
    {"Com_Port_Number", OBJ(p.PropComPort()), "Com_Port_Number", "COM3", AT(d.Get_ComPort().Get_ComPortNumber()), "COM3", nullptr},
    {"Baud", OBJ(p.PropComPort()), "Baud", "9600", AT(d.Get_ComPort().Get_Baud()), "9600", nullptr},
    {"DataBits", OBJ(p.PropComPort()), "DataBits", "7", AT(d.Get_ComPort().Get_DataBits()), "7", nullptr},
    {"Parity", OBJ(p.PropComPort()), "Parity", "prEven", AT(d.Get_ComPort().Get_Parity()), "Even", nullptr},
    {"StopBits", OBJ(p.PropComPort()), "StopBits", "2", AT(d.Get_ComPort().Get_StopBits()), "2", nullptr},
    {"ComPort_Refresh", OBJ(p.PropComPort()), "Refresh_Rate", "4", AT(d.Get_ComPort().Get_RefreshRate()), "4", nullptr},
    // printer, annunciators, banner
    {"Printer_Type", OBJ(p.PropPrinter()), "Printer_Type", "ptNone", AT(d.Get_Printer().Get_PrinterType()), "None", nullptr},
    {"Printer_Byte_Pool", OBJ(p.PropPrinter()), "Byte_Pool", "0A", AT(d.Get_Printer().Get_BytePool()), "0A", nullptr},
    {"Annunciator_Type", OBJ(p.GetPropAnnunciator(3)), "Annunciator_Type", "LCD", AT(d.Get_Annunciators().Items(2).Get_AnnunciatorType()), "LCD", nullptr},
    {"Expanders", OBJ(p.GetPropAnnunciator(3)), "Expanders", "ne2", AT(d.Get_Annunciators().Items(2).Get_Expanders()), "2", nullptr},
    {"Annunciator_Line_1", OBJ(p.GetPropAnnunciator(8)), "Message_Line_1", "Lobby", AT(d.Get_Annunciators().Items(7).Get_LabelLine1()), "Lobby", nullptr},
    {"Annunciator_Line_2", OBJ(p.GetPropAnnunciator(8)), "Message_Line_2", "East", AT(d.Get_Annunciators().Items(7).Get_LabelLine2()), "East", nullptr},
    {"Banner_Line_1", OBJ(p.PropBanner()), "Line_1", "Welcome", AT(d.Get_BannerLine1()), "Welcome", nullptr},
    {"Banner_Line_2", OBJ(p.PropBanner()), "Line_2", "North", AT(d.Get_BannerLine2()), "North", nullptr},
    // IP reporting
    {"Receiver_Type", OBJ(p.GetPropADXIPDialers(2)), "Receiver_Type", "Active", AT(d.Get_IPSettings().Items(1).Get_IPDialer().Get_ReceiverType()), "Active", nullptr},
    {"Receiver_Number", OBJ(p.GetPropADXIPDialers(2)), "Receiver_Number", "5", AT(d.Get_IPSettings().Items(1).Get_IPDialer().Get_ReceiverNumber()), "5", nullptr},
    {"Line_Number", OBJ(p.GetPropADXIPDialers(2)), "Line_Number", "3", AT(d.Get_IPSettings().Items(1).Get_IPDialer().Get_LineNumber()), "3", nullptr},
    {"Hello_Time", OBJ(p.GetPropADXIPDialers(2)), "Hello_Time", "30", AT(d.Get_IPSettings().Items(1).Get_IPDialer().Get_HelloTime()), "30", nullptr},
    {"Time_Out", OBJ(p.GetPropADXIPDialers(2)), "Time_Out", "50", AT(d.Get_IPSettings().Items(1).Get_IPDialer().Get_TimeOut()), "50", nullptr},
    {"IP_Account_ID", OBJ(p.GetPropADXIPAccounts(8)), "Account_ID", "ABCD", AT(d.Get_IPSettings().Items(7).Get_IPAccount().Get_Number()), "ABCD", nullptr},
    {"IP_Account_IP1", OBJ(p.GetPropADXIPAccounts(8)), "IP1", "10", AT(d.Get_IPSettings().Items(7).Get_IPAccount().Get_IP()), "10.168.1.254", nullptr},
    {"IP_Account_Port", OBJ(p.GetPropADXIPAccounts(8)), "TCP_IP_Port", "4000", AT(d.Get_IPSettings().Items(7).Get_IPAccount().Get_TCPIPPort()), "4000", nullptr},
    {"IP_Account_Restoration", OBJ(p.GetPropADXIPAccounts(8)), "Account_Restoration", "No", AT(d.Get_IPSettings().Items(7).Get_IPAccount().Get_AccountRestoration()), "No", nullptr},
    {"IP_Account_Reporting", OBJ(p.GetPropADXIPAccounts(8)), "Account_Reporting", "Event", AT(d.Get_IPSettings().Items(7).Get_IPAccount().Get_AccountReporting()), "Event", nullptr},
    {"Swinger_Shut_Down", OBJ(p.PropOffPremiseDefaults()), "Swinger_Shut_Down", "12", AT(d.Get_OffPremisesDefault().Get_SwingerShutDown()), "12", nullptr},
    // loops
    {"Mapping", OBJ(p.GetPropLoop(2)), "Mapping", "Yes", AT(d.Get_Devices().Get_Loops().Items(1).Get_Mapping()), "Yes", nullptr},
    {"Loop_Class", OBJ(p.GetPropLoop(2)), "Loop_Class", "A", AT(d.Get_Devices().Get_Loops().Items(1).Get_LoopClass()), "A", nullptr},
    {"Fast_Group_Range", OBJ(p.GetPropLoop(4)), "Fast_Group_Range", "gr126To150", AT(d.Get_Devices().Get_Loops().Items(3).Get_FastGroupRange()), "126To150", nullptr},
    // zones: the name lives in the extension document
    {"ZoneName", OBJ(p.GetPropZone(3)), "ZoneName", "Lobby", AT(x.Get_Zones().Items(2).Get_ZoneName()), "Lobby", nullptr},
    {"Zone_Type", OBJ(p.GetPropZone(3)), "Zone_Type", "szWaterFlow", AT(d.Get_Zones().Items(2).Get_ZoneType()), "WaterFlow", nullptr},
    {"Zone_Line_1", OBJ(p.GetPropZone(3)), "Message_Line_1", "Stairs", AT(d.Get_Zones().Items(2).Get_MessageLine1()), "Stairs", nullptr},
    {"Zone_Line_2", OBJ(p.GetPropZone(32)), "Message_Line_2", "Roof", AT(d.Get_Zones().Items(31).Get_MessageLine2()), "Roof", nullptr},
    {"Zone_Coder2", OBJ(p.GetPropZone(3)), "Coder2", "6", AT(d.Get_Zones().Items(2).Get_Coder2()), "6", nullptr},
    {"Zone_IN1", OBJ(p.GetPropZone(3)), "Correlation_IN1", "1F", AT(d.Get_Zones().Items(2).Get_CorrelationIN1()), "1F", nullptr},
    {"Zone_IN2_odd", OBJ(p.GetPropZone(3)), "Correlation_IN2", "ABC", AT(d.Get_Zones().Items(2).Get_CorrelationIN2()), "0ABC", "0ABC"},
    {"Zone_OUT", OBJ(p.GetPropZone(3)), "Correlation_OUT", "80", AT(d.Get_Zones().Items(2).Get_CorrelationOUT()), "80", nullptr},
    {"Zone_Trouble", OBJ(p.GetPropZone(3)), "Trouble_Correlation", "3", AT(d.Get_Zones().Items(2).Get_TroubleCorrelation()), "3", nullptr},
    {"Zone_PreAlarm", OBJ(p.GetPropZone(3)), "PRE_ALARM_Correlation", "2", AT(d.Get_Zones().Items(2).Get_PreAlarmCorrelation()), "2", nullptr},
    {"Zone_User_Key", OBJ(p.GetPropZone(3)), "User_Key", "1", AT(d.Get_Zones().Items(2).Get_UserKey()), "1", nullptr},
    {"Zone_User_Key_Type", OBJ(p.GetPropZone(3)), "User_Key_Type", "Zones", AT(d.Get_Zones().Items(2).Get_UserKeyType()), "Zones", nullptr},
    {"Zone_User_Key_Function", OBJ(p.GetPropZone(3)), "User_Key_Function", "5", AT(d.Get_Zones().Items(2).Get_UserKeyFunction()), "5", nullptr},
    // NAC zones
    {"NAC_Type", OBJ(p.GetPropADXNACZone(2)), "NAC_Type", "ntCity_Tie", AT(d.Get_NACZones().Items(1).Get_NACType()), "City_Tie", nullptr},
    {"NAC_Class", OBJ(p.GetPropADXNACZone(2)), "NAC_Class", "A", AT(d.Get_NACZones().Items(1).Get_NACClass()), "A", nullptr},
    {"NAC_Line_1", OBJ(p.GetPropADXNACZone(4)), "Message_Line_1", "Horns", AT(d.Get_NACZones().Items(3).Get_MessageLine1()), "Horns", nullptr},
    {"NAC_Byte_Pool", OBJ(p.GetPropADXNACZone(1)), "Byte_Pool", "01", AT(d.Get_NACZones().Items(0).Get_BytePool()), "01", nullptr},
    {"NAC_IN1", OBJ(p.GetPropADXNACZone(2)), "Correlation_IN1", "7", AT(d.Get_NACZones().Items(1).Get_CorrelationIN1()), "7", nullptr},
    {"NAC_Zone", OBJ(p.GetPropADXNACZone(2)), "Zone", "4", AT(d.Get_NACZones().Items(1).Get_Zone()), "4", nullptr},
    {"NAC_User_Key_Type", OBJ(p.GetPropADXNACZone(2)), "User_Key_Type", "NACs", AT(d.Get_NACZones().Items(1).Get_UserKeyType()), "NACs", nullptr},
    // system events
    {"Event_Description", OBJ(p.GetPropEvent(5)), "Description", "Card", AT(d.Get_SystemEvents().Items(4).Get_Description()), "Card", nullptr},
    {"Event_OUT", OBJ(p.GetPropEvent(43)), "Correlation_OUT", "8", AT(d.Get_SystemEvents().Items(42).Get_CorrelationOUT()), "8", nullptr},
    {"Event_IN2", OBJ(p.GetPropEvent(43)), "Correlation_IN2", "4", AT(d.Get_SystemEvents().Items(42).Get_CorrelationIN2()), "4", nullptr},
    {"Event_Zone", OBJ(p.GetPropEvent(5)), "Zone", "2", AT(d.Get_SystemEvents().Items(4).Get_Zone()), "2", nullptr},
    {"Event_User_Key_Function", OBJ(p.GetPropEvent(5)), "User_Key_Function", "3", AT(d.Get_SystemEvents().Items(4).Get_UserKeyFunction()), "3", nullptr},
    // correlation groups: the name goes to both documents
    {"Correlation_Name_ext", OBJ(p.GetCorrelation(6)), "Correlation_Name", "Stair press", AT(x.Get_Correlations().Items(6).Get_Description()), "Stair press", nullptr},
    {"Correlation_Name_panel", OBJ(p.GetCorrelation(6)), "Correlation_Name", "Stair press", AT(d.Get_Correlations().Items(6).Get_Description()), "Stair press", nullptr},
    {"Activation_Count", OBJ(p.GetCorrelation(6)), "Activation_Count", "2", AT(d.Get_Correlations().Items(6).Get_ActivationCount()), "2", nullptr},
    {"Delay", OBJ(p.GetCorrelation(199)), "Delay", "30", AT(d.Get_Correlations().Items(199).Get_Delay()), "30", nullptr},
    {"InSuite_Signal_Silence", OBJ(p.GetCorrelation(6)), "InSuite_Signal_Silence", "True", AT(d.Get_Correlations().Items(6).Get_InSuiteSignalSilence()), "True", nullptr},
    // user keys
    {"User_Key_Function", OBJ(p.GetUserKey(1)), "User_Key_Function", "ufUnlatch", AT(d.Get_UserKeys().Items(1).Get_UserKeyFunction()), "Unlatch", nullptr},
    {"Correlation_Groups", OBJ(p.GetUserKey(1)), "Correlation_Groups", "A0", AT(d.Get_UserKeys().Items(1).Get_CorrelationGroups()), "A0", nullptr},
    {"Correlation_Devices", OBJ(p.GetUserKey(0)), "Correlation_Devices", "3", AT(d.Get_UserKeys().Items(0).Get_CorrelationDevices()), "3", nullptr},
    // notifications of every kind of point
    {"Zone_Telco_Account", NOTE(p.GetPropZone(1), 2), "Telco_Account", "atAccount_1_2", AT(d.Get_Zones().Items(0).Get_Events().Items(1).Get_Account()), "Account_1_2", nullptr},
    {"Zone_IP_Account_list", NOTE(p.GetPropZone(1), 2), "IP_Account", "1,3,8", AT(d.Get_Zones().Items(0).Get_Events().Items(1).Get_IPAccount()), "161", nullptr},
    {"Zone_IP_Account_None", NOTE(p.GetPropZone(32), 7), "IP_Account", "None", AT(d.Get_Zones().Items(31).Get_Events().Items(6).Get_IPAccount()), "0", nullptr},
    {"Zone_LCD", NOTE(p.GetPropZone(1), 1), "LCD", "No", AT(d.Get_Zones().Items(0).Get_Events().Items(0).Get_LCD()), "No", nullptr},
    {"Zone_Printer", NOTE(p.GetPropZone(1), 1), "Printer", "No", AT(d.Get_Zones().Items(0).Get_Events().Items(0).Get_Printer()), "No", nullptr},
    {"Zone_CID", NOTE(p.GetPropZone(1), 3), "CID", "999", AT(d.Get_Zones().Items(0).Get_Events().Items(2).Get_CID()), "999", nullptr},
    {"Zone_Event", NOTE(p.GetPropZone(1), 3), "Event", "Fire", AT(d.Get_Zones().Items(0).Get_Events().Items(2).Get_Name()), "Fire", nullptr},
    {"NAC_CID", NOTE(p.GetPropADXNACZone(4), 1), "CID", "123", AT(d.Get_NACZones().Items(3).Get_Events().Items(0).Get_CID()), "123", nullptr},
    {"Event_Telco_Account", NOTE(p.GetPropEvent(43), 1), "Telco_Account", "atAccount_2", AT(d.Get_SystemEvents().Items(42).Get_Events().Items(0).Get_Account()), "Account_2", nullptr},
    {"Correlation_IP_Account", NOTE(p.GetCorrelation(199), 1), "IP_Account", "2", AT(d.Get_Correlations().Items(199).Get_Events().Items(0).Get_IPAccount()), "64", nullptr},
    {"OffPremise_Telco_Account", NOTE(p.PropOffPremiseDefaults(), 5), "Telco_Account", "atNone", AT(d.Get_OffPremisesDefault().Get_Events().Items(4).Get_Account()), "None", nullptr},
    {"OffPremise_IP_Account", NOTE(p.PropOffPremiseDefaults(), 1), "IP_Account", "1,2", AT(d.Get_OffPremisesDefault().Get_Events().Items(0).Get_IPAccount()), "192", nullptr},
};

// The fixture already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base and make the class ambiguous.
class ADXRoundTrip : public ADXPanelFiles, public ::testing::WithParamInterface<RoundTrip> {};

// The stored text and the read back catch different mistakes. If the write and read handlers
// agreed on the same wrong attribute, the read back would still succeed and just the look into the
// document would fail. If the attribute were right but the read conversion wrong, the last check
// would fail alone.
TEST_P(ADXRoundTrip, ThroughTheObjectAndTheFiles)
{
    const RoundTrip& c = GetParam();
    // Every row runs on this model, so its template must hold each element the table names, up to
    // zone 32, event 43, loop 4, annunciator 8 and correlation 199. The name "Trip" is used again
    // below to find the extension file; change both together.
    const QString file = NewPanelFile(QStringLiteral("Trip"), TPanelType::KvrC);
    {
        // The inner block ends the panel's life before the files are read, so nothing it holds in
        // memory can stand in for what was saved.
        std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
        TPropBase* object = c.object(*panel);
        // An ASSERT because the next line uses the pointer. It ends this row and leaves the others
        // to run.
        ASSERT_NE(object, nullptr);
        // Writing by name and text exercises the conversion from the enum name as well as the
        // store handler, which a typed setter would skip.
        SetPropText(object, QString::fromLatin1(c.prop), QString::fromLatin1(c.written));
        // Has to be asked before the save, as the flag is the sign that the write got as far as a
        // store handler that accepted it.
        EXPECT_TRUE(panel->PanelDirty());
        // Without a successful save the checks below would compare against the untouched new file
        // and report a wrong value instead of the real cause.
        ASSERT_TRUE(panel->SavePanel());
    }
    // Both documents are parsed again from disk for each row, though most rows look into one of
    // them.
    const QString stored = c.stored(LoadADXPanel(file), LoadADXPanelExtension(Files().GetPanelExtensionFileName("Trip")));
    if (c.storedText) {
        // The comparison is exact, letter case included, although reading is more lenient: a new
        // panel holds "3_Hours" for a delay that reads as sa3_hours.
        EXPECT_EQ(stored, QString::fromLatin1(c.storedText));
    } else {
        // Two conditions together describe an enciphered value: it is not the plain text, and it
        // deciphers to the plain text. The cipher text itself can change without breaking the row.
        EXPECT_NE(stored, QString::fromLatin1(c.written));
        EXPECT_EQ(DecryptText(stored), QString::fromLatin1(c.written));
    }
    std::unique_ptr<TADXPanel> fresh = OpenInitialized(TPanelType::KvrC, file);
    // The object is looked up again in the fresh panel, since the pointer used for writing died
    // with its panel.
    EXPECT_EQ(GetPropText(c.object(*fresh), QString::fromLatin1(c.prop)),
              QString::fromLatin1(c.readBack ? c.readBack : c.written));
}

// The label gives names such as ByName/ADXRoundTrip.ThroughTheObjectAndTheFiles/Zone_LCD, so a
// single property can be run with a test filter and a failure names its row.
INSTANTIATE_TEST_SUITE_P(ByName, ADXRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- what a new panel reads ----

using ADXBinding = ADXPanelFiles;

// A user key takes what its element holds after every change of the document, whoever made it.
TEST_F(ADXBinding, UserKeysReadTheirElementAfterEveryChange)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Keys"), TPanelType::KvrC));
    // User keys are counted from zero, so this is the second one; its Id reads "2" in the test of
    // the special rows.
    TPropUserKey* key = panel->GetUserKey(1);
    ASSERT_NE(key, nullptr);
    // The first write goes through the object, so object and document agree before the document is
    // changed behind the object's back.
    key->SetCorrelation_Devices(QStringLiteral("3"));
    EXPECT_EQ(key->Correlation_Devices(), "3");
    // This is a handle on the element in the panel's own document, not a copy. The checks that
    // follow rely on a write through it being seen by the key.
    IXMLUserKey element = panel->XMLADXPanel().Get_UserKeys().Items(1);
    element.Set_CorrelationDevices(QStringLiteral("A0"));
    EXPECT_EQ(key->Correlation_Devices(), "A0");
    // The attribute takes the stored form without the enum prefix; the key must add it again,
    // giving ufUnlatch.
    element.Set_UserKeyFunction(QStringLiteral("Unlatch"));
    EXPECT_EQ(key->User_Key_Function(), TUserKeyFunction::ufUnlatch);
    // The other key is compared with its own element, which would fail if it had picked up the
    // "A0" just written into its neighbour.
    EXPECT_EQ(panel->GetUserKey(0)->Correlation_Devices(), panel->XMLADXPanel().Get_UserKeys().Items(0).Get_CorrelationDevices());
}

// Nothing is written here, so each value comes from the new panel's files through the read
// handlers. The expected values are tied to the template of this model: a change to the template
// has to be matched here.
TEST_F(ADXBinding, NewPanelReadsItsTemplateValues)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Fresh"), TPanelType::KvrC));
    TPropADXPanel* p = panel->PropPanel();
    EXPECT_EQ(p->Model(), TPanelType::KvrC);
    // The stored text and the enum name differ in letter case: "off" with its prefix gives sioff,
    // and the name is siOff. The lookup must therefore ignore case. The AC fail delay and the call
    // back setting below depend on the same rule.
    EXPECT_EQ(p->Auto_Signal_Silence(), TADXAutoSignalSilence::siOff);   // stored "off"
    EXPECT_EQ(p->AC_Fail_Delay(), TADXACFailDelay::sa3_hours);           // stored "3_Hours"
    EXPECT_EQ(p->Number_of_Loops(), TNumLoop::nl1);
    // Passwords are stored enciphered, so these four checks also cover deciphering on read.
    // Password and the level 2 password start from the same default, while level 1 and the
    // annunciator have constants of their own.
    EXPECT_EQ(p->Password(), ADXPanelPasswordDefault);
    EXPECT_EQ(p->Level_2_Password(), ADXPanelPasswordDefault);
    EXPECT_EQ(p->Level_1_Password(), ADXLevel1PasswordDefault);
    EXPECT_EQ(p->Annunciator_Password(), ADXAnnunciatorPasswordDefault);
    // The four properties are cut from one stored address. Joining them again shows in one
    // comparison that no octet is lost or taken from the wrong place.
    EXPECT_EQ(QStringLiteral("%1.%2.%3.%4").arg(p->IP1()).arg(p->IP2()).arg(p->IP3()).arg(p->IP4()), "192.168.1.3");
    EXPECT_EQ(p->SubNetMask4(), 0);
    EXPECT_EQ(p->SubNetMask1(), 255);
    EXPECT_EQ(p->In_Suite_Auto_Signal_Silence_Timer(), TADXInSuiteAutoSignalSilenceTimer::isss10);
    EXPECT_EQ(panel->PropCUDialer()->CallBack_Enable(), TNoYes::No);                 // stored "no"
    EXPECT_EQ(panel->PropPanelContact()->Comment(), "Panel Comment");
    EXPECT_EQ(panel->PropTCPIP()->Address(), "192.168.1.3");
    // Both ends of the account mask occur in a new panel: 255 has all eight bits set and reads as
    // the full list, 0 reads as the word "None" and not as empty text.
    EXPECT_EQ(panel->GetPropZone(1)->GetEventNotification(1)->IP_Account(), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(panel->GetPropZone(1)->GetEventNotification(4)->IP_Account(), "None");
    EXPECT_EQ(panel->GetPropZone(1)->GetEventNotification(4)->Telco_Account(), TADXAccountType::atNone);
    EXPECT_EQ(panel->GetPropEvent(43)->Event(), "Reset");
    EXPECT_EQ(panel->GetPropEvent(43)->ID(), "3003");
    EXPECT_EQ(panel->GetPropZone(5)->ZoneName(), "Zone 5");
    // The index counts from zero but the default names count from one, so index 9 is "Correlation
    // 10". Zones count from one in both, as the line above shows.
    EXPECT_EQ(panel->GetCorrelation(9)->Correlation_Name(), "Correlation 10");
    EXPECT_EQ(panel->GetPropLoop(2)->Fast_Group_Range(), TLoopFastGroupRange::gr1To25);
    EXPECT_EQ(panel->GetUserKey(0)->User_Key_Function(), TUserKeyFunction::ufNone);
    // The accounts of a new panel do not share one port: the second has 2222 and the first 9999.
    // The next test uses this difference to tell which account was read.
    EXPECT_EQ(panel->GetPropADXIPAccounts(2)->TCP_IP_Port(), 2222);
    EXPECT_EQ(panel->GetPanelName(), "Fresh");
}

// The read handlers keep the element they found while no document changes: their reads still
// follow a value written into the document directly, another number of the same kind, an element
// inserted or removed before the one read, and the panel opened again on another file.
TEST_F(ADXBinding, ReadsFollowTheDocumentThroughEveryChange)
{
    // A second file is prepared first, with a label that the main panel does not have. It is
    // opened at the end in place of the first one.
    const QString other = NewPanelFile(QStringLiteral("Other"), TPanelType::KvrC);
    {
        std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, other);
        panel->GetPropAnnunciator(1)->SetMessage_Line_1(QStringLiteral("Other panel"));
        // The two last checks of this test look for the label saved here, so they would fail if it
        // had not reached the file.
        panel->SavePanel();
    }
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Kept"), TPanelType::KvrC));
    TADXPanel& p = *panel;
    // Calls the read handler directly instead of the property object, so what is tested is the
    // element the handler keeps. The panel is captured by reference, and the same function
    // therefore still works after another file is opened.
    const auto label = [&p](int n) { return p.GetAnnunciator(n, QStringLiteral("Message_Line_1")); };
    // A handle into the document that is open now. It must not be used after OpenPanel below, when
    // the panel reads from another document.
    IXMLAnnunciators annunciators = p.XMLADXPanel().Get_Annunciators();
    annunciators.Items(0).Set_LabelLine1(QStringLiteral("First"));
    annunciators.Items(1).Set_LabelLine1(QStringLiteral("Second"));
    // Reading 2, 1 and 2 again makes the handler change elements each time. If it kept one without
    // checking the number, the second read would give "Second" for annunciator 1.
    EXPECT_EQ(label(2), "Second");
    EXPECT_EQ(label(1), "First");
    EXPECT_EQ(label(2), "Second");
    // The last read was of number 2, so the element changed here is the one most recently found. A
    // kept text instead of a kept element would still give "Second".
    annunciators.Items(1).Set_LabelLine1(QStringLiteral("Changed"));
    EXPECT_EQ(label(2), "Changed");
    EXPECT_EQ(label(1), "First");
    // An insertion at the front moves the others up by one: number 1 becomes "Inserted" and number
    // 2 becomes "First". An element kept from before would still answer "Changed" for number 2.
    annunciators.Insert(0).Set_LabelLine1(QStringLiteral("Inserted"));
    EXPECT_EQ(label(1), "Inserted");
    EXPECT_EQ(label(2), "First");
    // Removing the inserted element moves everything back. The element last found under number 2,
    // "First", is number 1 again, so keeping it by number would give a wrong answer for 2.
    annunciators.Delete(0);
    EXPECT_EQ(label(2), "Changed");
    EXPECT_EQ(label(1), "First");

    // Through the objects, which pull only after a change.
    TPropADXIPAccount* account = p.GetPropADXIPAccounts(2);
    // This read comes first so that the object holds a value that can go stale; the direct write
    // below then has to make it pull again.
    EXPECT_EQ(account->TCP_IP_Port(), 2222);
    p.XMLADXPanel().Get_IPSettings().Items(1).Get_IPAccount().Set_TCPIPPort(QStringLiteral("3333"));
    EXPECT_EQ(account->TCP_IP_Port(), 3333);
    // The first account must keep its own port. The change of the document makes objects read
    // again, but each from its own element.
    EXPECT_EQ(p.GetPropADXIPAccounts(1)->TCP_IP_Port(), 9999);
    TPropUserKey* key = p.GetUserKey(1);
    EXPECT_EQ(key->Correlation_Devices(), "0");
    p.XMLADXPanel().Get_UserKeys().Items(1).Set_CorrelationDevices(QStringLiteral("A5"));
    EXPECT_EQ(key->Correlation_Devices(), "A5");
    // Key 0 is read after key 1 was, from the same document state, so a kept element that ignored
    // the index would give "A5".
    EXPECT_EQ(p.GetUserKey(0)->Correlation_Devices(), "0");

    // The same panel object moves to the other file, so elements found earlier now belong to a
    // document it no longer reads. Stopping here on failure matters, because the checks below
    // would otherwise describe the first file.
    ASSERT_TRUE(p.OpenPanel(other));
    p.Initialize();
    // The first check goes through the handler and the second through the property object, since
    // each may hold on to something from the earlier file.
    EXPECT_EQ(label(1), "Other panel");
    EXPECT_EQ(p.GetPropAnnunciator(1)->Message_Line_1(), "Other panel");
}

// ---- the handlers' special rows ----

TEST_F(ADXBinding, UnmappedNamesAreRefusedAndReadEmpty)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Rows"), TPanelType::KvrC));
    TADXPanel& p = *panel;
    // The handlers report by their return value whether they know the name; an unknown one gives
    // false and raises nothing. A conversion error is another matter and throws, as the test of
    // damaged values shows.
    EXPECT_TRUE(p.SetPanel(p.PropPanel(), QStringLiteral("version"), QStringLiteral("7")));   // case ignored
    EXPECT_TRUE(p.PanelDirty());
    EXPECT_FALSE(p.SetPanel(p.PropPanel(), QStringLiteral("DST"), QStringLiteral("Yes")));
    // No save lies between this check and the one that found the flag set, and yet it is clear.
    // PanelDirty must not be taken to mean that something has changed since the last save; the
    // document's own Modified is what the password test uses for that.
    EXPECT_FALSE(p.PanelDirty());
    // An unmapped name reads as empty text, which a caller cannot tell from a mapped attribute
    // that is empty.
    EXPECT_EQ(p.GetPanel(p.PropPanel(), QStringLiteral("AuxPowerReset")), "");
    // Each handler knows the names of its own object. AC_Fail_Delay and the gateway octets belong
    // to the panel settings, and Line_1_Cut_Duration to the dialer, so these calls are refused
    // although the names are valid elsewhere.
    EXPECT_FALSE(p.SetDialer(p.PropDialer(), QStringLiteral("AC_Fail_Delay"), QStringLiteral("ac6_hours")));
    EXPECT_FALSE(p.SetTCPIP(p.PropTCPIP(), QStringLiteral("Gateway1"), QStringLiteral("1")));
    EXPECT_FALSE(p.SetDialerConfig(p.PropDialerConfig(), QStringLiteral("Line_1_Cut_Duration"), QStringLiteral("1")));
    EXPECT_EQ(p.GetDialerConfig(p.PropDialerConfig(), QStringLiteral("Line_1_Cut_Duration")), "");
    EXPECT_FALSE(p.SetLCD(3, QStringLiteral("Line_1"), QStringLiteral("x")));
    EXPECT_EQ(p.GetLCD(1, QStringLiteral("anything")), "");

    // A zone's own zone mask reads 0 and is never written.
    EXPECT_EQ(p.GetZone(p.GetPropZone(1), QStringLiteral("Zone")), "0");
    // The write is refused even though the name can be read, so a readable name is no proof of a
    // writable one.
    EXPECT_FALSE(p.SetZone(p.GetPropZone(1), QStringLiteral("Zone"), QStringLiteral("5")));
    EXPECT_FALSE(p.PanelDirty());
    // A user key's number is read only.
    EXPECT_EQ(p.GetUserKeyData(p.GetUserKey(1), QStringLiteral("Id")), "2");
    EXPECT_FALSE(p.SetUserKeyData(p.GetUserKey(1), QStringLiteral("Id"), QStringLiteral("5")));
    // The notification rows of a system event belong to its notifications.
    EXPECT_FALSE(p.SetEvent(1, QStringLiteral("CID"), QStringLiteral("1")));
    // Read through the event itself, LCD counts as an unmapped name and gives empty text. The
    // value is reached through GetEventNotification, as the NOTE rows of the table do.
    EXPECT_EQ(p.GetEvent(1, QStringLiteral("LCD")), "");
}

// These rows show that true from a store handler means the name was accepted, not that a value was
// stored. Code that needs to know has to read the value back.
TEST_F(ADXBinding, ConstantsAndAlwaysAcceptedRows)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Const"), TPanelType::KvrC));
    TADXPanel& p = *panel;
    TPropADXOffPremiseDefaults* off = p.PropOffPremiseDefaults();
    // The handler gives the constant as text and the object turns it into the enum value; both
    // ways are checked.
    EXPECT_EQ(p.GetOffPremiseDefaults(off, QStringLiteral("User_Key_Type")), "NACs");
    EXPECT_EQ(off->User_Key_Type(), TUserKeyType::NACs);
    // The write of "FF" is accepted and dropped: the property still reads "0" afterwards.
    // Acceptance goes by name here, because an unknown name is refused two lines on.
    EXPECT_TRUE(p.SetOffPremiseDefaults(off, QStringLiteral("Correlation_IN1"), QStringLiteral("FF")));
    EXPECT_EQ(off->Correlation_IN1(), "0");
    EXPECT_FALSE(p.SetOffPremiseDefaults(off, QStringLiteral("Nope"), QStringLiteral("1")));

    // The IP dialer accepts everything; its byte pool is read but never written.
    IXMLIPDialer dialer = p.XMLADXPanel().Get_IPSettings().Items(0).Get_IPDialer();
    // Unlike the off-premise defaults, this handler does not refuse names. The panel counts as
    // dirty after the call even though the byte pool keeps its 32 zeros, so the flag follows the
    // handler's answer and not a change in the document.
    EXPECT_TRUE(p.SetIPDialer(1, p.GetPropADXIPDialers(1), QStringLiteral("Byte_Pool"), QStringLiteral("FF")));
    EXPECT_TRUE(p.PanelDirty());
    EXPECT_EQ(dialer.Get_BytePool(), QString(32, u'0'));
    EXPECT_EQ(p.GetIPDialer(1, p.GetPropADXIPDialers(1), QStringLiteral("Byte_Pool")), QString(32, u'0'));
    EXPECT_TRUE(p.SetIPDialer(1, p.GetPropADXIPDialers(1), QStringLiteral("Dialer_Index"), QStringLiteral("3")));

    // Send_Restoral and Account_Restoration are one attribute.
    p.GetPropADXAccount(1)->SetSend_Restoral(TNoYes::No);
    // Written under one name through the object and read under the other through the handler, then
    // the other way round. Were the two names kept apart, one of the directions would give the
    // former value.
    EXPECT_EQ(p.GetAccount(1, QStringLiteral("Account_Restoration")), "No");
    EXPECT_TRUE(p.SetAccount(1, QStringLiteral("Account_Restoration"), QStringLiteral("Yes")));
    EXPECT_EQ(p.GetPropADXAccount(1)->Send_Restoral(), TNoYes::Yes);
}

// Reading a property makes the NAC zone pull from the document, and the hidden state must hold
// after that pull too. The next test covers the same rule without any read.
TEST_F(ADXBinding, ReadingNACZonesThreeAndFourHidesTheirClass)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::QorB, NewPanelFile(QStringLiteral("Nac"), TPanelType::QorB));
    // Any property would do for the pull; the message line is read because its value can be
    // checked at the end.
    for (int n = 1; n <= 4; ++n)
        panel->GetPropADXNACZone(n)->Message_Line_1();
    EXPECT_FALSE(panel->GetPropADXNACZone(1)->IsHidden(QStringLiteral("NAC_Class")));
    EXPECT_FALSE(panel->GetPropADXNACZone(2)->IsHidden(QStringLiteral("NAC_Class")));
    EXPECT_TRUE(panel->GetPropADXNACZone(3)->IsHidden(QStringLiteral("NAC_Class")));
    EXPECT_TRUE(panel->GetPropADXNACZone(4)->IsHidden(QStringLiteral("NAC_Class")));
    // Hiding one row must not disturb the others: the zone still reads its own line, and the digit
    // shows that it is the fourth element.
    EXPECT_EQ(panel->GetPropADXNACZone(4)->Message_Line_1(), "NAC 4");
}

// If the class were hidden only when a zone is first read, an editor that lists the rows before
// reading any value would show NAC_Class for zones 3 and 4.
TEST_F(ADXBinding, NACZonesThreeAndFourHideTheirClassFromCreation)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::QorB, NewPanelFile(QStringLiteral("Nac"), TPanelType::QorB));
    // No property of any NAC zone has been read: the rows are those an editor would show.
    for (int n = 1; n <= 4; ++n) {
        const TPropBase* zone = panel->GetPropADXNACZone(n);
        QStringList rows;
        // PropCount and PropName are expected to leave hidden rows out, so the names are collected
        // the way a list of visible rows would be.
        for (int i = 0; i < zone->PropCount(); ++i)
            rows << zone->PropName(i);
        // One comparison covers both sides: for zones 1 and 2 the row must be there, for 3 and 4
        // it must not.
        EXPECT_EQ(rows.contains(QStringLiteral("NAC_Class")), n <= 2) << "NAC zone " << n;
        // Guards the check above. An empty list would also lack NAC_Class, and zones 3 and 4 would
        // then pass for the wrong reason.
        EXPECT_TRUE(rows.contains(QStringLiteral("NAC_Type"))) << "NAC zone " << n;
    }
}

// Two kinds of damage are told apart: a value that raises EXmlConversionError, and one that
// quietly reads as empty text. A caller of the read handlers has to be ready for both.
TEST_F(ADXBinding, DamagedStoredValuesRaiseAndLeaveTheObject)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Dmg"), TPanelType::KvrC));
    // Zone 1 and notification 1 are Items(0) and Items(0) in the document, so this handle and the
    // object below stand for the same event.
    IXMLEvent e = panel->XMLADXPanel().Get_Zones().Items(0).Get_Events().Items(0);
    TPropNotification* n = panel->GetPropZone(1)->GetEventNotification(1);
    // One text that is no number, one above and one below the range. The mask has eight bits, so 0
    // to 255 is what it can hold; cutting 300 down to eight bits would silently select other
    // accounts.
    for (const char* bad : {"abc", "300", "-1"}) {
        e.Set_IPAccount(QString::fromLatin1(bad));
        // The handler is called directly, so the exception arrives here without passing through
        // the property object.
        EXPECT_THROW(panel->GetZoneNotification(n, QStringLiteral("IP_Account")), EXmlConversionError) << bad;
    }
    // The value 3 is 2 + 1, the bits of accounts 7 and 8. A sound value is read normally again, so
    // the failed reads have left nothing behind that blocks the object.
    e.Set_IPAccount(QStringLiteral("3"));
    EXPECT_EQ(n->IP_Account(), "7,8");
    // An empty password fails to read; the object keeps what it had.
    IXMLADXPanel doc = panel->XMLADXPanel();
    // An empty attribute raises, while the text that is no cipher below reads as empty. Keep the
    // two apart when changing the deciphering, since the store handler has to cope with both when
    // it replaces a damaged password.
    doc.Set_Password(QString());
    EXPECT_THROW(panel->GetPanel(panel->PropPanel(), QStringLiteral("Password")), EXmlConversionError);
    // Enciphered text that does not decipher reads as empty text.
    doc.Set_Level1Password(QStringLiteral("not-a-cipher"));
    EXPECT_EQ(panel->GetPanel(panel->PropPanel(), QStringLiteral("Level_1_Password")), "");
}

// A password written again as it stands keeps its stored form, so the document stays unchanged
// (a configuration write copies the level 2 password into Password every time); another
// password is enciphered anew, and a damaged stored form is replaced.
TEST_F(ADXBinding, APasswordWrittenAgainKeepsItsStoredForm)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Pwd"), TPanelType::KvrC));
    TPropADXPanel* p = panel->PropPanel();
    IXMLADXPanel doc = panel->XMLADXPanel();
    p->SetPassword(QStringLiteral("2468"));
    // The stored form is remembered as it stands in the document, because comparing deciphered
    // texts could not show whether the password had been enciphered a second time.
    const QString stored = doc.Get_Password();
    panel->SavePanel();
    // The check on Modified further down says something only if the document starts out
    // unmodified, so the test stops here if the save did not clear the mark.
    ASSERT_FALSE(doc.OwnerDocument().Modified());

    // The property gives plain text while the attribute holds the enciphered form, so the store
    // handler has to compare by meaning to see that nothing has changed.
    p->SetPassword(p->Password());
    EXPECT_EQ(doc.Get_Password(), stored);
    // This is the result that matters to the rest of the program: an unchanged password does not
    // make the document look edited.
    EXPECT_FALSE(doc.OwnerDocument().Modified());

    p->SetPassword(QStringLiteral("1357"));
    // The opposite case, so that keeping the stored form cannot be achieved by ignoring writes.
    // The new text is then checked both through the object and in the document.
    EXPECT_NE(doc.Get_Password(), stored);
    EXPECT_EQ(p->Password(), "1357");
    EXPECT_EQ(DecryptText(doc.Get_Password()), "1357");

    // The two texts fail in different ways when read: the first gives empty text, the second
    // raises. Neither may stop the write that would repair the attribute.
    for (const char* damaged : {"not-a-cipher", ""}) {
        doc.Set_Password(QString::fromLatin1(damaged));
        // The password is the same one that was written before the damage. A setter that compared
        // with a value remembered by the object, and not with the document, would skip this write
        // and leave the damaged text in place.
        p->SetPassword(QStringLiteral("1357"));
        EXPECT_EQ(DecryptText(doc.Get_Password()), "1357") << damaged;
    }
}

TEST_F(ADXBinding, BannerLinesTakeTwentyCharacters)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrA, NewPanelFile(QStringLiteral("Ban"), TPanelType::KvrA));
    // The limit is asked by property name, so both lines are checked; a limit set for one of them
    // alone would not satisfy the test.
    EXPECT_EQ(panel->PropBanner()->MaxLength(QStringLiteral("Line_1"), 0), 20);
    EXPECT_EQ(panel->PropBanner()->MaxLength(QStringLiteral("Line_2"), 0), 20);
    // The doubled backslash is one character in the text, so the folder ends in a separator.
    EXPECT_EQ(panel->PropBanner()->HelpFolder(), "ADX\\");
}

} // namespace
