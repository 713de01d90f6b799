/*
 * Builds the text of a new addressable panel document and of the empty extension document that
 * goes beside it. The panel builder reads and encrypts the default passwords, opens the root with
 * its panel-wide attributes, then passes one TXmlTemplateWriter through helpers that each append a
 * section. That writer is the only state they share and it is positional: Open goes down a level
 * and Close comes back up, so a helper must close whatever it opened or the next section lands
 * inside it. System events come mostly from constant tables, the other sections from literal text.
 * Element and attribute names must match the schema headers letter for letter, because XML names
 * are case-sensitive.
 */
#include "schemas/ADXPanelTemplate.h"

#include "core/CommonRoutines.h"
#include "core/RegIniObj.h"
#include "core/StringCipher.h"
#include "schemas/XmlTemplateWriter.h"

#include <QDateTime>
#include <vector>

namespace zel {

namespace {

using TAttrs = TXmlTemplateWriter::TAttributes;

// Latin-1 maps each byte to one character, so the literals passed here must stay within ASCII: an
// accented letter in a UTF-8 source would turn into two wrong characters. A null pointer gives a
// null string.
QString L(const char* text) { return QString::fromLatin1(text); }
// Fills the BytePool attributes; the count is in characters, so Zeros(4) is "0000". The length
// belongs to the element type: 96 for NAC zones, system events, annunciators and the printer, 48
// for the root and the dialer, 32 for an IP dialer and the off-premises defaults.
QString Zeros(int count) { return QString(count, u'0'); }

// Supplies the default passwords. The setting is read again on each call and nothing is cached, so
// a changed setting takes effect with the next template that is built.
QString SettingOr(const char* setting, const char* builtIn)
{
    const QString value = TRegIniObj::ReadString(QString::fromLatin1(setting), QString::fromLatin1(builtIn));
    // The built-in text also replaces a value that reads back empty, not just an absent one. The
    // panel's password attributes are value text, which fails to convert when empty, so a blank
    // setting must not pass through as a blank password.
    return value.isEmpty() ? QString::fromLatin1(builtIn) : value;
}

// One notification of a template event list.
using TEv = TNotificationText;

// These stand for attribute texts in the event tables. N and NO are easy to mix up: N is "No" and
// belongs in the LCD and printer columns, while NO is "None" and belongs in the account column.
// The compiler can't catch a swap, since both are plain strings.
constexpr const char* Y = "Yes";
constexpr const char* N = "No";
constexpr const char* A1 = "Account_1";
constexpr const char* NO = "None";

// The NAC lists write IPAccount before Account; every other list writes Account first.
void WriteEvents(TXmlTemplateWriter& w, const std::vector<TEv>& events, bool ipAccountFirst = false)
{
    w.Open("Events");
    for (const TEv& e : events) {
        // The two branches write the same six values and differ only in attribute order. The
        // binding looks attributes up by name, so the flag changes the layout of the text and not
        // what is read back.
        if (ipAccountFirst)
            w.Empty("Event", {{"Name", L(e.name)}, {"LCD", L(e.lcd)}, {"Printer", L(e.printer)},
                              {"IPAccount", L(e.ipAccount)}, {"Account", L(e.account)}, {"CID", L(e.cid)}});
        else
            w.Empty("Event", {{"Name", L(e.name)}, {"LCD", L(e.lcd)}, {"Printer", L(e.printer)},
                              {"Account", L(e.account)}, {"IPAccount", L(e.ipAccount)}, {"CID", L(e.cid)}});
    }
    w.Close();
}

// Events of NAC n (1 to 4): its Disable and Trouble codes differ per circuit.
std::vector<TEv> NACEvents(int n)
{
    // Both arrays are indexed by n - 1 without a range check, so n must be 1 to 4. NAC 3, for
    // example, takes index 2 and gets "526" for Disable and "326" for Trouble; Test is "600" on
    // every circuit.
    static const char* const disable[] = {"521", "522", "526", "527"};
    static const char* const trouble[] = {"321", "322", "326", "327"};
    return {{"Disable", Y, Y, A1, "255", disable[n - 1]},
            {"Test", Y, Y, A1, "255", "600"},
            {"Trouble", Y, Y, A1, "255", trouble[n - 1]}};
}

void WriteSystemEvent(TXmlTemplateWriter& w, int id, const QString& name, const QString& description,
                      const std::vector<TEv>& events, bool ipAccountFirst = false)
{
    // Every template system event starts with no correlations, zone or user key; callers vary only
    // the ID, the two texts and the event list. "0" and "17" are the same texts the binding
    // substitutes when UserKey or UserKeyFunction is empty, so a fresh document and a defaulted
    // one read alike.
    w.Open("SystemEvent", {{"ID", QString::number(id)},
                           {"Name", name},
                           {"Description", description},
                           {"CorrelationIN1", L("0")},
                           {"CorrelationIN2", L("0")},
                           {"CorrelationOUT", L("0")},
                           {"TroubleCorrelation", L("0")},
                           {"PreAlarmCorrelation", L("0")},
                           {"Zone", L("0")},
                           {"UserKey", L("0")},
                           {"UserKeyFunction", L("17")},
                           {"BytePool", Zeros(96)}});
    WriteEvents(w, events, ipAccountFirst);
    w.Close();
}

// The ten events of each loop.
struct TLoopEvent {
    const char* name;
    const char* description;
    // A row may give just one event. The second element is then zero-initialised, and its null
    // name is the mark that Pair looks for.
    TEv events[2];
};

// The row position is part of the data: row k, counted from 0, becomes ID base + k + 1. Inserting
// or reordering rows therefore renumbers the later events of all four loops. The size 10 is
// repeated in the loop of WriteSystemEvents and has to change with it. The name and description
// here lack the "Loop n " prefix, which is added when the row is written.
const TLoopEvent kLoopEvents[10] = {
    {"Initializing", "Initializing", {{"Active", Y, Y, NO, "0", "000"}}},
    {"Fault", "Fault", {{"Disable", Y, Y, NO, "0", "500"}, {"Trouble", Y, Y, A1, "255", "331"}}},
    {"Map Fault", "Map Fault", {{"Trouble", Y, Y, A1, "255", "331"}}},
    {"Interface Card Fault", "Card Fault", {{"Disable", Y, Y, NO, "0", "500"}, {"Trouble", Y, Y, A1, "255", "333"}}},
    {"Unconfigured Alarm", "Uncfgrd Alarm", {{"Active", Y, Y, A1, "255", "110"}, {"Disable", Y, Y, NO, "0", "500"}}},
    {"Unconfigured Trouble", "Uncfgrd Trbl", {{"Disable", N, N, NO, "0", "500"}, {"Trouble", N, N, NO, "0", "331"}}},
    {"Map Mismatch", "Map Mismatch", {{"Trouble", Y, Y, NO, "0", "331"}}},
    {"Device Limit Exceeded", "Over Limits", {{"Trouble", Y, Y, NO, "0", "331"}}},
    {"Address Zero", "Device 000", {{"Trouble", Y, Y, NO, "0", "331"}}},
    {"Map In Progress", "Mapping", {{"Active", Y, Y, NO, "0", "000"}}},
};

// Panel, internal and dialer events.
struct TFixedEvent {
    int id;
    const char* name;
    const char* description;
    TEv events[2];
};

// Shared Disable row: shown on the LCD and printed, but with account "None" and IP selection "0",
// so it names no reporting account of either kind.
constexpr TEv kDisable500 = {"Disable", Y, Y, NO, "0", "500"};

// Unlike the loop table, each row carries its own ID, so gaps between the groups are harmless. Row
// order still matters, because system events are found by their position in the list and not by
// ID. Account and IP selection are set separately: 3026 has "Account_1" with "0" for the telephone
// side alone, and 3027 has "None" with "255" for the IP side alone.
const TFixedEvent kFixedEvents[] = {
    {3001, "System Startup", "System Startup", {{"Active", Y, Y, NO, "0", "000"}}},
    {3002, "Program Mode", "Program Mode", {{"Trouble", Y, Y, A1, "255", "627"}}},
    {3003, "Reset", "Reset", {{"Active", N, Y, A1, "255", "305"}}},
    {3004, "Reset Signal Silence Inhibit", "Reset/Sil Inhibit", {{"Active", Y, Y, NO, "0", "000"}}},
    {3005, "Panel Silence", "Panel Silence", {{"Trouble", N, N, NO, "0", "315"}}},
    {3006, "Signal Silence", "Signal Silence", {{"Trouble", N, Y, NO, "0", "328"}}},
    {3007, "Drill", "Drill", {{"Active", Y, Y, NO, "0", "601"}}},
    {3008, "Walk Test", "Walk Test", {{"Trouble", Y, Y, A1, "255", "607"}}},
    {3009, "Test Fire", "Test Fire", {{"Trouble", N, N, NO, "0", "604"}}},
    {3010, "Clear History", "Clear History", {{"Trouble", N, N, A1, "255", "621"}}},
    {3011, "User Set Time", "Time", {{"Trouble", N, N, A1, "255", "625"}}},
    {3012, "User Set Date", "Date", {{"Trouble", N, N, A1, "255", "625"}}},
    {3013, "Common Disable", "Common Disable", {{"Trouble", N, N, A1, "255", "500"}}},
    {3014, "Common Trouble", "Common Trouble", {{"Trouble", N, N, NO, "0", "373"}}},
    {3015, "Ground Fault", "System Ground Fault", {kDisable500, {"Trouble", Y, Y, A1, "255", "310"}}},
    {3016, "Battery Charger", "Battery Charger", {kDisable500, {"Trouble", Y, Y, A1, "255", "309"}}},
    {3017, "Battery Low", "Battery Low", {kDisable500, {"Trouble", Y, Y, A1, "255", "302"}}},
    {3018, "Battery Placement", "Battery Missing", {kDisable500, {"Trouble", Y, Y, A1, "255", "311"}}},
    {3019, "AC Power", "Local AC Power", {kDisable500, {"Trouble", Y, Y, NO, "0", "301"}}},
    {3020, "Auxiliary Power 1", "Aux. Power 1", {kDisable500, {"Trouble", Y, Y, A1, "255", "312"}}},
    {3021, "Auxiliary Power 2", "Aux. Power 2", {kDisable500, {"Trouble", Y, Y, A1, "255", "312"}}},
    {3022, "System AC Power", "System Wide AC Power", {kDisable500, {"Trouble", N, N, A1, "255", "301"}}},
    {3023, "Common Alarm", "Common Alarm", {{"Active", N, N, A1, "255", "110"}}},
    {3024, "Common Supervisory", "Common Supervisory", {{"Active", N, N, A1, "255", "200"}}},
    {3025, "Common Monitor", "Common Monitor", {{"Active", N, N, NO, "0", "140"}}},
    {3026, "Common Trouble for Telco", "Common Trouble", {{"Trouble", N, N, A1, "0", "373"}}},
    {3027, "Common Trouble for Network", "Common Trouble", {{"Trouble", N, N, NO, "255", "373"}}},
    {3028, "Outputs Are Latched", "Outputs Are Latched", {{"Active", Y, N, NO, "0", "140"}}},
    {3029, "Firmware Download Progress", "Firmware Download Progress", {{"Active", N, N, NO, "0", "000"}}},
    {3030, "Firmware Download Aborted", "Firmware Download Aborted", {{"Trouble", N, N, A1, "0", "000"}}},
    {3031, "Firmware Download Failed", "Firmware Download Failed", {{"Trouble", N, N, NO, "255", "000"}}},
    {3032, "Firmware Download Completed", "Firmware Download Completed", {{"Active", Y, N, NO, "0", "000"}}},
    {4001, "Internal Self Test Fault", "Self Test Fault", {{"Trouble", Y, Y, NO, "0", "307"}}},
    {4002, "Internal panel Fault", "Internal Fault", {{"Trouble", Y, Y, A1, "255", "307"}}},
    {5001, "Dialer Disable Remote Disconnect", "Dialer Dsbl/Rem Disc", {{"Trouble", Y, Y, A1, "255", "551"}}},
    {5002, "Dialer Telephone Line 1 Fault", "Dialer Line 1 Fault", {kDisable500, {"Trouble", Y, Y, A1, "255", "351"}}},
    {5003, "Dialer Telephone Line 2 Fault", "Dialer Line 2 Fault", {kDisable500, {"Trouble", Y, Y, A1, "255", "352"}}},
    {5004, "Dialer Delivery Failure", "Dialer Deliver Fail.", {{"Trouble", Y, Y, A1, "255", "354"}}},
    {5005, "Dialer Normal Test", "Dialer Normal Test", {{"Trouble", N, N, A1, "255", "602"}}},
    {5006, "Dialer Abnormal Test", "Dialer Abnormal Test", {{"Trouble", N, N, A1, "255", "608"}}},
    {5007, "Dialer Configuration Trouble", "Dialer Configuration", {{"Trouble", Y, Y, NO, "255", "354"}}},
};

// Taking the array by reference fixes its length at two, so a table struct with a different number
// of events would fail to compile here instead of losing entries.
std::vector<TEv> Pair(const TEv (&events)[2])
{
    // Without this test a one-event row would also write a second Event element whose attributes
    // are all empty.
    if (events[1].name)
        return {events[0], events[1]};
    return {events[0]};
}

void WriteSystemEvents(TXmlTemplateWriter& w)
{
    // The sequence of the blocks below sets each event's position: 40 loop events, 41 fixed ones,
    // 17 for the net receivers and gateway, 4 for the NACs, 1 for the printer and 8 for the
    // annunciators, 111 in all. ID 3001 is thus item 40 counted from 0, and 7001 is item 98. A
    // block added in the middle moves everything after it.
    w.Open("SystemEvents");
    // Loops 3 and 4 don't continue with 3000 and 4000, because the fixed events already use IDs
    // from 3001 and 4001.
    const int loopBase[4] = {1000, 2000, 12000, 13000};
    for (int loop = 1; loop <= 4; ++loop) {
        const QString prefix = QStringLiteral("Loop %1 ").arg(loop);
        for (int k = 0; k < 10; ++k) {
            const TLoopEvent& e = kLoopEvents[k];
            // Example: loop 3 with k = 3 gives ID 12000 + 3 + 1 = 12004, named "Loop 3 Interface
            // Card Fault" and described as "Loop 3 Card Fault".
            WriteSystemEvent(w, loopBase[loop - 1] + k + 1, prefix + L(e.name), prefix + L(e.description),
                             Pair(e.events));
        }
    }
    for (const TFixedEvent& e : kFixedEvents)
        WriteSystemEvent(w, e.id, L(e.name), L(e.description), Pair(e.events));
    // Receiver n gets 6000 + n for communication trouble and, in the next loop, 6008 + n for
    // configuration trouble, so receiver 2 has 6002 and 6010. The ranges touch at 6008 and 6009,
    // and the gateway follows at 6017; a ninth receiver would collide with them. These troubles
    // select "Account_1" but no IP account.
    for (int n = 1; n <= 8; ++n)
        WriteSystemEvent(w, 6000 + n, QStringLiteral("Net Receiver %1 Communication Trouble").arg(n),
                         QStringLiteral("Net Recvr %1 Comm Fault").arg(n), {{"Trouble", Y, Y, A1, "0", "354"}});
    for (int n = 1; n <= 8; ++n)
        WriteSystemEvent(w, 6008 + n, QStringLiteral("Net Receiver %1 Configuration Trouble").arg(n),
                         QStringLiteral("Net Recvr %1 Conf Fault").arg(n),
                         {kDisable500, {"Trouble", Y, Y, A1, "0", "354"}});
    WriteSystemEvent(w, 6017, L("IP Gateway Trouble"), L("IP Gateway Trouble"), {{"Trouble", Y, Y, A1, "0", "354"}});
    // The events come from the same function as those of the NACZone elements, so the codes of a
    // circuit agree in both places. The final argument asks for the NAC attribute order.
    for (int n = 1; n <= 4; ++n)
        WriteSystemEvent(w, 7000 + n, QStringLiteral("NAC %1 Fault").arg(n), QStringLiteral("NAC %1").arg(n),
                         NACEvents(n), true);
    WriteSystemEvent(w, 8001, L("Printer Fault"), L("Printer"), {{"Trouble", Y, Y, A1, "255", "336"}});
    // One fault event for each of the eight Annunciator elements written by WriteAnnunciators; the
    // two counts need to stay equal.
    for (int n = 1; n <= 8; ++n)
        WriteSystemEvent(w, 9000 + n, QStringLiteral("Annunciator %1 Fault").arg(n),
                         QStringLiteral("Annunciator %1").arg(n), {{"Trouble", Y, Y, A1, "255", "334"}});
    w.Close();
}

void WriteNACZones(TXmlTemplateWriter& w)
{
    w.Open("NACZones");
    for (int n = 1; n <= 4; ++n) {
        // Putting "0" before n gives "01" to "04" and yields two digits only while n is below 10.
        // UserKeyFunction starts at "0" here, not at the "17" of a system event. The second
        // message line may be blank because it is a plain text attribute; the value text ones,
        // such as the correlations, need a non-empty text.
        w.Open("NACZone", {{"Number", QStringLiteral("0%1").arg(n)},
                           {"CorrelationIN1", L("0")},
                           {"CorrelationIN2", L("0")},
                           {"CorrelationOUT", L("0")},
                           {"TroubleCorrelation", L("0")},
                           {"PreAlarmCorrelation", L("0")},
                           {"Zone", L("0")},
                           {"NACName", L("Description")},
                           {"NACType", L("Pallow_Audible_Visible_Silence")},
                           {"NACClass", L("B")},
                           {"Silenceable", L("yes")},
                           {"CMS_Trouble_Reporting", L("Account_1")},
                           {"UserKey", L("0")},
                           {"UserKeyType", L("Devices")},
                           {"UserKeyFunction", L("0")},
                           {"MessageLine1", QStringLiteral("NAC %1").arg(n)},
                           {"MessageLine2", QString()},
                           {"BytePool", Zeros(96)}});
        WriteEvents(w, NACEvents(n), true);
        w.Close();
    }
    w.Close();
}

void WriteDialer(TXmlTemplateWriter& w)
{
    // The blank attributes, PhoneNumber, CallBackPhone and GUID, are plain text in the schema.
    // Counts, times and levels bound as value text must keep some text here, or reading them from
    // a new panel would raise the conversion error.
    w.Open("Dialer", {{"Mode", L("Dual_Line")},
                      {"PhoneNumber", QString()},
                      {"CallBackRequired", L("no")},
                      {"CallBackPhone", QString()},
                      {"AnswerOnRingNumber", L("5")},
                      {"GUID", QString()},
                      {"TransmissionTestFrequency", L("24")},
                      {"TransmissionTestTime", L("03:11")},
                      {"RingTypeToAnswer", L("Any")},
                      {"Version", L("9.0")},
                      {"PulseDialing1", L("Tone")},
                      {"PulseDialing2", L("Tone")},
                      {"SwingerShutdown", L("0")},
                      {"AC_Fail_Delay", L("6_hours")},
                      {"GroundFault", L("Yes")},
                      {"BlindCallDial", L("No")},
                      {"CallingPartyDisconnect", L("0")},
                      {"DialToneTimeOut", L("10")},
                      {"LineCut1Duration", L("120")},
                      {"LineCut2Duration", L("120")},
                      {"RefreshRate", L("5")},
                      {"BytePool", Zeros(48)},
                      {"AdvanceConfiguration", L("No")},
                      {"DTML_Level", L("10")},
                      {"DTMT_Level", L("10")}});
    // Accounts is a child of Dialer, so it has to be opened before the dialer is closed. The first
    // Close below ends Accounts and the second ends Dialer.
    w.Open("Accounts");
    // Two accounts, found later by position: "01" is item 0. Both start with blank phone numbers
    // and otherwise equal settings.
    for (const char* number : {"01", "02"})
        w.Empty("Account", {{"Number", L(number)},
                            {"PrimaryPhone", QString()},
                            {"SecondaryPhone", QString()},
                            {"Format", L("CID")},
                            {"AccountCode", L("FFFF")},
                            {"RetryTime", L("5")},
                            {"RetryCount", L("5")},
                            {"AccountRestoration", L("yes")},
                            {"AccountReporting", L("Device")}});
    w.Close();
    w.Close();
}

void WriteIPSettings(TXmlTemplateWriter& w)
{
    w.Open("IPSettings");
    // Channel n becomes item n - 1, so all eight are written even though each starts as
    // "Inactive"; leaving one out would shift the channels behind it.
    for (int n = 1; n <= 8; ++n) {
        w.Open("IPSetting");
        w.Empty("IPDialer", {{"ReceiverType", L("Inactive")},
                             {"ReceiverNumber", L("2")},
                             {"LineNumber", L("2")},
                             {"HelloTime", L("25")},
                             {"TimeOut", L("40")},
                             {"BytePool", Zeros(32)}});
        // Channel 1 gets port 9999 and the others their own digit four times, so channel 2 has
        // 2222 and channel 8 has 8888. The digit is made by adding n to the character '0', which
        // works only up to 9, and a channel 9 would repeat the port of channel 1.
        w.Empty("IPAccount", {{"Number", L("FFFF")},
                              {"IP", L("192.168.1.254")},
                              {"TCPIPPort", n == 1 ? L("9999") : QString(4, QChar(u'0' + n))},
                              {"AccountRestoration", L("Yes")},
                              {"AccountReporting", L("Device")}});
        w.Close();
    }
    w.Close();
}

void WriteOffPremisesDefault(TXmlTemplateWriter& w)
{
    // The capital "D" in SwingerShutDown is needed: the dialer's spelling would create an
    // attribute that this element's binding does not read.
    w.Open("OffPremisesDefault", {{"SwingerShutDown", L("0")}, {"BytePool", Zeros(32)}});
    // Nine defaults, one for each kind of notification. Monitor is the only one that starts with
    // account "None" and IP selection "0"; the rest select "Account_1" and all IP accounts.
    WriteEvents(w, {{"Alarm", Y, Y, A1, "255", "110"},
                    {"Alarm_Verify", Y, Y, A1, "255", "118"},
                    {"Disable", Y, Y, A1, "255", "570"},
                    {"Maintenance_Alert", Y, Y, A1, "255", "393"},
                    {"Monitor", Y, Y, NO, "0", "570"},
                    {"Pre_Alarm", Y, Y, A1, "255", "118"},
                    {"Supervisory", Y, Y, A1, "255", "570"},
                    {"Test", Y, Y, A1, "255", "614"},
                    {"Trouble", Y, Y, A1, "255", "373"}});
    w.Close();
}

void WriteLinks(TXmlTemplateWriter& w)
{
    // These four elements sit directly below the root with no wrapper. Modem, TCPIP and ComPort
    // are all written whatever the root's Connection says, so each link has settings to read if
    // the connection type is changed later.
    w.Empty("Modem", {{"PhoneNumber", QString()},
                      {"CallBackEnable", L("no")},
                      {"CallBackNumber", QString()},
                      {"RefreshRate", L("10")}});
    w.Empty("TCPIP", {{"IP", L("192.168.1.3")}, {"TCPIPPort", L("2505")}, {"RefreshRate", L("3")}});
    w.Empty("ComPort", {{"ComPortNumber", L("COM1")},
                        {"Baud", L("115200")},
                        {"DataBits", L("8")},
                        {"Parity", L("None")},
                        {"StopBits", L("1")},
                        {"RefreshRate", L("3")}});
    // The port attribute is TCPPort here but TCPIPPort in the TCPIP element above, as the two
    // schema types bind them.
    w.Empty("Receiver", {{"ReceiverType", L("Active")},
                         {"HelloTime", L("3")},
                         {"TimeOut", L("3")},
                         {"ReceiverNumber", L("1")},
                         {"LineNumber", L("1")},
                         {"AccountNumber", L("1")},
                         {"IP", L("0.0.0.0")},
                         {"TCPPort", L("2505")},
                         {"AccountRestoration", L("Yes")},
                         {"AccountReporting", L("Device")}});
}

void WriteAnnunciators(TXmlTemplateWriter& w)
{
    w.Open("Annunciators");
    // All eight positions are filled from the start with type "Off", so annunciator n can be
    // reached as item n - 1 before any is configured.
    for (int n = 1; n <= 8; ++n)
        w.Empty("Annunciator", {{"Number", QStringLiteral("0%1").arg(n)},
                                {"LCRAClass", L("B")},
                                {"AnnunciatorType", L("Off")},
                                {"Expanders", L("0")},
                                {"LabelLine1", QStringLiteral("Annunciator %1").arg(n)},
                                {"LabelLine2", QString()},
                                {"BytePool", Zeros(96)}});
    w.Close();
}

void WriteUserKeysAndLoops(TXmlTemplateWriter& w)
{
    w.Open("UserKeys");
    for (const char* id : {"1", "2"})
        w.Empty("UserKey", {{"Id", L(id)},
                            {"UserKeyFunction", L("None")},
                            {"CorrelationGroups", L("0")},
                            {"CorrelationDevices", L("0")}});
    w.Close();
    w.Open("Devices");
    w.Open("Loops");
    // Four loops are written although the root's NumberOfLoop starts at "1", in step with the loop
    // events, which also cover four. Loop 1 alone has FastGroupRange "None"; loops 2 to 4 have
    // "1To25".
    for (int n = 1; n <= 4; ++n) {
        w.Open("Loop", {{"Num", QString::number(n)},
                        {"Mapping", L("No")},
                        {"LoopClass", L("B")},
                        {"FastGroupRange", n == 1 ? L("None") : L("1To25")}});
        // Detectors and Modules are written as empty elements, so a loop starts without devices
        // but with both lists in place. The Close after the two pairs ends the Loop itself.
        w.Open("Detectors");
        w.Close();
        w.Open("Modules");
        w.Close();
        w.Close();
    }
    w.Close();
    w.Close();
}

} // namespace

QString DefaultADXPanelPassword() { return SettingOr(ADXPanelPasswordSetting, ADXPanelPasswordDefault); }
QString DefaultADXLevel1Password() { return SettingOr(ADXLevel1PasswordSetting, ADXLevel1PasswordDefault); }
QString DefaultADXAnnunciatorPassword()
{
    return SettingOr(ADXAnnunciatorPasswordSetting, ADXAnnunciatorPasswordDefault);
}

QString GetADXPanelTemplate(const QString& aPanelName, const QString& aModelName)
{
    // The local time is taken once, as a day count in text form, so StartDate, LastModified and
    // Date are identical in a new document. Separate clock readings could differ.
    const QString now = FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime()));
    // Read once and used for three attributes, Password, OldPassword and Level2Password, so all
    // three start from the same clear text even if the setting changes in between. Only encrypted
    // text goes into the document.
    const QString panelPassword = DefaultADXPanelPassword();
    const QString password = EncryptText(panelPassword);
    const QString oldPassword = EncryptText(panelPassword);
    const QString level1 = EncryptText(DefaultADXLevel1Password());
    // Level 2 has no default of its own and takes the panel password; level 1 and the annunciators
    // have separate settings.
    const QString level2 = EncryptText(panelPassword);
    const QString annunciator = EncryptText(DefaultADXAnnunciatorPassword());

    TXmlTemplateWriter w;
    // CUDBVersion has to be written, because a document without it counts as schema version 1
    // instead of 6. The value text attributes, such as Voltage, DSTAdjustment and RefreshRate, all
    // get a non-empty text so that they convert when the new panel is first read. The panel and
    // model names are passed on as the caller gave them, with no check for empty text here.
    w.Open("ADXPanel", {{"PanelName", aPanelName},
                        {"Model", aModelName},
                        {"Version", L("1.0.0")},
                        {"StartDate", now},
                        {"LastModified", now},
                        {"Date", now},
                        {"Password", password},
                        {"OldPassword", oldPassword},
                        {"MarketPlace", L("US")},
                        {"Language", L("EN_US")},
                        {"ACFailDelay", L("3_Hours")},
                        {"ZoneResound", L("Yes")},
                        {"ResetInhibit", L("Off")},
                        {"AutoSignalSilence", L("off")},
                        {"AuxPowerReset", L("On")},
                        {"DayStart", L("06:00")},
                        {"NightStart", L("18:00")},
                        {"EventNotification", L("Device")},
                        {"NumberOfLoop", L("1")},
                        {"BannerLine1", QString()},
                        {"BannerLine2", QString()},
                        {"Connection", L("ComPort")},
                        {"Level1Password", level1},
                        {"Level2Password", level2},
                        {"AnnunciatorPassword", annunciator},
                        {"AnnunciatorClass", L("B")},
                        {"PositiveAlarm", L("Yes")},
                        {"DaylightSavings", L("No")},
                        {"PanelFirmwareVersion", L("0.0.0")},
                        {"DatabaseVersion", L("0.0.0")},
                        {"DSTAdjustment", L("60")},
                        {"DSTStartMonth", L("March")},
                        {"DSTEndMonth", L("November")},
                        {"DSTStartWeek", L("Second")},
                        {"DSTEndWeek", L("First")},
                        {"DSTStartDay", L("Sunday")},
                        {"DSTEndDay", L("Sunday")},
                        {"DSTStartHour", L("2")},
                        {"DSTEndHour", L("2")},
                        {"RefreshRate", L("3")},
                        {"IP", L("192.168.1.3")},
                        {"Gateway", L("0.0.0.0")},
                        {"SubNetMask", L("255.255.255.0")},
                        {"UnattendedDownload", L("No")},
                        {"DateFormat", L("MM/DD/YY")},
                        {"UserKey1Type", L("Devices")},
                        {"UserKey2Type", L("Devices")},
                        {"AuxReset", L("Yes")},
                        {"UserKey1Enabled", L("No")},
                        {"UserKey2Enabled", L("No")},
                        {"PanelLockRemoteRead", L("No")},
                        {"Voltage", L("120")},
                        {"BytePool", Zeros(48)},
                        {"CUDBVersion", L("6")},
                        {"InSuiteAutoSignalSilenceTimer", L("10")},
                        {"ADXExtended", L("0")},
                        {"StandAlone", L("No")}});
    w.Empty("Contact", {{"Name", QString()},
                        {"CompanyName", QString()},
                        {"Address1", QString()},
                        {"Address2", QString()},
                        {"City", QString()},
                        {"State", QString()},
                        {"PostalCode", QString()},
                        {"Country", L("US")},
                        {"Phone", QString()},
                        {"FAX", QString()},
                        {"Email", QString()}});
    w.Empty("Comment", {{"Comment", L("Panel Comment")}});
    // A new panel has no zones, but the empty list is still written; Correlations further down is
    // handled the same way.
    w.Open("Zones");
    w.Close();
    // Each helper returns with the writer at the level where it found it, which keeps these
    // sections side by side below ADXPanel.
    WriteNACZones(w);
    WriteDialer(w);
    WriteIPSettings(w);
    WriteOffPremisesDefault(w);
    WriteLinks(w);
    w.Empty("Printer", {{"PrinterType", L("Unsupervised")}, {"BytePool", Zeros(96)}});
    WriteSystemEvents(w);
    WriteAnnunciators(w);
    w.Open("Correlations");
    w.Close();
    WriteUserKeysAndLoops(w);
    return w.Text();
}

QString GetADXPanelExtensionTemplate()
{
    // Written out by hand, without the writer, because nothing in it varies. The two empty lists
    // mean that no group or zone has a label yet. The declaration names ISO-8859-1, so whoever
    // saves the text has to encode it that way once labels with accented letters are added; the
    // template itself is plain ASCII.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                          "<ADXPanelExtension>\r\n"
                          "\t<Correlations>\r\n"
                          "\t</Correlations>\r\n"
                          "\t<Zones>\r\n"
                          "\t</Zones>\r\n"
                          "</ADXPanelExtension>\r\n");
}

} // namespace zel
