/*
 * Builds the XML text of a new conventional panel file for a given panel type.
 * GetConvPanelTemplate picks one of six templates, and these end in two builders: PlainTemplate
 * for the three Tor models and VoxTemplate for the nine other types. Each builder passes one
 * TXmlTemplateWriter through the shared helpers, from the root element down to Peripherals, and
 * returns the writer's text. The event rows come from constant tables that both builders use, with
 * small changes applied by row position. The access code comes from a setting and the dates from
 * the clock, so the text is made anew on each call.
 */
#include "schemas/ConvPanelTemplates.h"

#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/RegIniObj.h"
#include "core/StringCipher.h"
#include "schemas/XmlTemplateWriter.h"

#include <QDateTime>

namespace zel {

namespace {

using TAttributes = TXmlTemplateWriter::TAttributes;

// The current local time as a day count in text form, as StartDate and LastModified store it.
QString DayCountNow()
{
    return FloatToUSText(DateTimeToDayCount(QDateTime::currentDateTime()));
}

// Pads with a leading zero to at least two digits: 3 gives "03" and 10 gives "10". A longer number
// is not cut.
QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The built-in code is used twice: as the default handed to ReadString, and again when the text
// read is empty. A blank setting therefore cannot give a new panel an empty access code.
QString AccessCodeSetting(const char* name, const char* builtIn)
{
    const QString code = TRegIniObj::ReadString(QLatin1String(name), QLatin1String(builtIn));
    return code.isEmpty() ? QLatin1String(builtIn) : code;
}

// ---- Event tables ----

struct TConvEventRow {
    const char* name;
    const char* cid;
    // The digits are kept as text because the tables hold letters, such as F and Z, as well as
    // numerals.
    const char* digit1;
    const char* digit2;
    const char* dialer; // system events only
};

// System events of the panel's own communicator (plain templates, TorB and TorC wording).
const TConvEventRow kConvSystemEvents[] = {
    {"AC_Failure", "301", "6", "9", "Account_1"},
    {"Annunciator_Trouble", "330", "6", "D", "Account_1"},
    {"Aux_Power_Trouble", "312", "6", "5", "Account_1"},
    {"Battery_Bad", "302", "6", "C", "Account_1"},
    {"Battery_Missing", "311", "6", "C", "Account_1"},
    {"Charger_Trouble", "309", "6", "B", "Account_1"},
    {"CMS_Test_Abnormal", "608", "6", "F", "Account_1"},
    {"CMS_Test_Normal", "602", "D", "F", "Account_1"},
    {"Dialer_Delivery_Failure", "354", "6", "7", "Account_1"},
    {"Dialer_Disabled", "551", "A", "E", "Account_1"},
    {"Drill", "601", "A", "D", "None"},
    {"Ground_Fault", "310", "6", "6", "Account_1"},
    {"Internal_Comm_Trouble", "308", "A", "A", "Account_1"},
    {"Phone_Line_1_Trouble", "351", "6", "8", "Account_1"},
    {"Phone_Line_2_Trouble", "352", "6", "E", "Account_1"},
    {"Program_Mode", "627", "C", "1", "Account_1"},
    {"Reset_Mode", "305", "A", "B", "Account_1"},
    {"Signal_Silenced", "328", "A", "C", "None"},
    {"Trouble_Silenced", "315", "0", "0", "None"},
    {"Walk_Test", "607", "A", "F", "Account_1"},
    {"Xfrmr_2_Trouble", "301", "6", "A", "Account_1"},
};

// PlainTemplate does not read dialer for these rows, so it can stay null. The Z is written to the
// file as it stands; no zone number is put in its place here.
const TConvEventRow kConvIDCEvents[] = {
    {"Alarm", "110", "1", "Z", nullptr},
    {"Monitor", "140", "5", "Z", nullptr},
    {"Supervisory", "200", "3", "Z", nullptr},
    {"Trouble", "373", "7", "Z", nullptr},
    {"WaterFlow", "113", "2", "Z", nullptr},
};

// A row of the Vox-type tables. It has a restore pair beside the activation pair because each Vox
// event element stores its own restore code, whereas the plain communicator keeps its restore
// codes together in one Restore element.
struct TVoxEventRow {
    const char* name;
    const char* cid;
    // act1 and act2 become Act_42_Digit_1 and Act_42_Digit_2, res1 and res2 the matching Res_42
    // digits. AC_Failure, for example, is 6 9 on activation and D 9 on restore.
    const char* act1;
    const char* act2;
    const char* res1;
    const char* res2;
    const char* dialer; // system events only
};

// System events of the Vox-type dialer (Vox templates' wording of item 9).
const TVoxEventRow kVoxSystemEvents[] = {
    {"AC_Failure", "301", "6", "9", "D", "9", "Account_1"},
    {"Peripherals_Trouble", "330", "6", "D", "D", "D", "Account_1"},
    {"Aux_Power_Trouble", "312", "6", "5", "D", "5", "Account_1"},
    {"Low_Battery", "302", "6", "C", "D", "C", "Account_1"},
    {"Missing_Battery", "311", "6", "C", "D", "C", "Account_1"},
    {"Charger_Trouble", "309", "6", "B", "D", "B", "Account_1"},
    {"CMS_Test_Abnormal", "608", "6", "F", "0", "0", "Account_1"},
    {"CMS_Test_Normal", "602", "D", "F", "0", "0", "Account_1"},
    {"Dialer_Delivery_Trouble", "354", "6", "7", "D", "7", "Account_1"},
    {"Dialer_Disabled", "551", "A", "E", "B", "E", "Account_1"},
    {"Drill", "601", "A", "D", "B", "D", "None"},
    {"Ground_Fault", "310", "6", "6", "D", "6", "Account_1"},
    {"Internal_Comm_Trouble", "308", "A", "A", "B", "A", "Account_1"},
    {"Phone_Line_1_Trouble", "351", "6", "8", "D", "8", "Account_1"},
    {"Phone_Line_2_Trouble", "352", "6", "E", "D", "E", "Account_1"},
    {"Program_Mode", "627", "C", "1", "C", "2", "Account_1"},
    {"Panel_Reset", "305", "A", "B", "B", "B", "Account_1"},
    {"RRM_Disable", "530", "A", "5", "B", "5", "Account_1"},
    {"Signal_Silenced", "328", "A", "C", "B", "C", "None"},
    {"Panel_Silenced", "315", "C", "A", "0", "0", "None"},
    {"Walk_Test", "607", "A", "F", "B", "F", "Account_1"},
    {"Transformer_2_Trouble", "301", "6", "A", "D", "A", "Account_1"},
};

// This table has a Disable row that kConvIDCEvents lacks, so positions do not match between the
// two: Monitor is third here and second there.
const TVoxEventRow kVoxIDCEvents[] = {
    {"Alarm", "110", "1", "Z", "E", "Z", nullptr},
    {"Disable", "570", "8", "Z", "9", "Z", nullptr},
    {"Monitor", "140", "5", "Z", "E", "Z", nullptr},
    {"Supervisory", "200", "3", "Z", "E", "Z", nullptr},
    {"Trouble", "373", "7", "Z", "F", "Z", nullptr},
    {"WaterFlow", "113", "2", "Z", "E", "Z", nullptr},
};

// Both kinds of template write these two rows. The plain communicator's own NAC element takes
// nothing from here; PlainTemplate writes its single Trouble event directly.
const TVoxEventRow kVoxNACEvents[] = {
    {"Disable", "520", "A", "Z", "B", "Z", nullptr},
    {"Trouble", "320", "6", "Z", "D", "Z", nullptr},
};

// ---- Shared pieces ----

void WriteContactAndComment(TXmlTemplateWriter& w)
{
    // The attributes paired with {} have no default text. They are listed all the same, so that
    // the element names each of the ten fields TXMLContactType reads.
    w.Empty("Contact", {{"Name", {}}, {"Address1", {}}, {"Address2", {}}, {"City", {}}, {"State", {}},
                        {"PostalCode", {}}, {"Country", QStringLiteral("US")}, {"Phone", {}}, {"FAX", {}},
                        {"Email", {}}});
    w.Empty("Comment", {{"Comment", QStringLiteral("Panel comment")}});
}

// Writes accounts "01" and "02" with identical defaults. The tags are parameters because the plain
// file's VoxDialer uses VoxAccounts and VoxAccount where the other dialer elements use Accounts
// and Account.
void WriteAccounts(TXmlTemplateWriter& w, const char* listTag, const char* itemTag)
{
    w.Open(listTag);
    for (int n = 1; n <= 2; ++n)
        w.Empty(itemTag, {{"Number", TwoDigits(n)}, {"PrimaryPhone", {}}, {"SecondaryPhone", {}},
                          {"Format", QStringLiteral("CID")}, {"AccountCode", QStringLiteral("FFFF")},
                          {"RetryTime", QStringLiteral("5")}, {"RetryCount", QStringLiteral("5")},
                          {"EventRestore", QStringLiteral("Yes")}});
    w.Close();
}

// The fourteen settings that each dialer element starts with. The AC fail delay is the only one
// that differs between templates, so it is the only parameter.
TAttributes BasicDialerAttributes(const QString& acFailDelay)
{
    return {{"PhoneNumber", {}},
            {"CallBackRequired", QStringLiteral("No")},
            {"CallBackPhone", {}},
            {"AnswerOnRingNumber", QStringLiteral("5")},
            {"GUID", {}},
            {"SelfCheckDelay", QStringLiteral("Daily")},
            {"SelfCheckTimeOfDay", QStringLiteral("02:17")},
            {"RingTypeToAnswer", QStringLiteral("Any")},
            {"Version", QStringLiteral("9.0")},
            {"PulseDialing1", QStringLiteral("Pulse")},
            {"PulseDialing2", QStringLiteral("Pulse")},
            {"Mode", QStringLiteral("Dual_Line_Dialer")},
            {"SwingerShutdown", QStringLiteral("0")},
            {"AC_Fail_Delay", acFailDelay}};
}

// The attributes of a Vox-type dialer: the basic ones and the restore, ground fault and
// daylight-saving settings.
TAttributes VoxDialerAttributes(const QString& acFailDelay)
{
    TAttributes a = BasicDialerAttributes(acFailDelay);
    const TAttributes more = {{"Account1Restore", QStringLiteral("Yes")},
                              {"Account2Restore", QStringLiteral("Yes")},
                              {"GroundFault", QStringLiteral("Yes")},
                              {"BlindCallDial", QStringLiteral("No")},
                              {"TestMessageFrequency", QStringLiteral("1")},
                              {"DSTAdjustment", QStringLiteral("60")},
                              {"DSTStartMonth", QStringLiteral("March")},
                              {"DSTEndMonth", QStringLiteral("November")},
                              {"DSTStartWeek", QStringLiteral("Second")},
                              {"DSTEndWeek", QStringLiteral("First")},
                              {"DSTStartDay", QStringLiteral("Sunday")},
                              {"DSTEndDay", QStringLiteral("Sunday")},
                              {"DSTStartHour", QStringLiteral("2")},
                              {"DSTEndHour", QStringLiteral("2")}};
    // Appending keeps the basic settings first and in their own order, the same as in a dialer
    // that has no further ones.
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// One duration serves both lines, so LineCut1Duration and LineCut2Duration cannot differ in a new
// file. The values are passed as text and written unchanged.
TAttributes AdvancedAttributes(const char* callingPartyDisconnect, const char* dialToneTimeOut,
                               const char* lineCutDuration)
{
    return {{"CallingPartyDisconnect", QLatin1String(callingPartyDisconnect)},
            {"DialToneTimeOut", QLatin1String(dialToneTimeOut)},
            {"LineCut1Duration", QLatin1String(lineCutDuration)},
            {"LineCut2Duration", QLatin1String(lineCutDuration)}};
}

// A dialer element: its attributes, its advanced settings and its two accounts.
void WriteDialer(TXmlTemplateWriter& w, const char* tag, const TAttributes& attributes, const char* advancedTag,
                 const TAttributes& advanced, const char* accountsTag, const char* accountTag)
{
    // The element stays open while the advanced settings and the accounts are written, which makes
    // them its children; the Close at the end must match this Open.
    w.Open(tag, attributes);
    w.Empty(advancedTag, advanced);
    WriteAccounts(w, accountsTag, accountTag);
    w.Close();
}

// The attributes of the root both kinds of template start with. The clock is read for
// StartDate and again for LastModified, then the access code is enciphered once for AccessCode
// and once for OldAccessCode. Only the plain templates carry Phone.
TAttributes PanelAttributes(const QString& modelName, QString (*defaultAccessCode)(), bool withPhone,
                            const char* lcdMessage1, const char* lcdMessage2)
{
    // Taking the values into locals fixes the order of the clock reads and the encipherings,
    // wherever the attributes stand in the list below.
    const QString startDate = DayCountNow();
    const QString lastModified = DayCountNow();
    // The default code arrives as a function, so the setting is read only here, after both dates.
    // It is read once, so AccessCode and OldAccessCode are made from the same plain text.
    const QString code = defaultAccessCode();
    const QString accessCode = EncryptText(code);
    const QString oldAccessCode = EncryptText(code);
    TAttributes a = {{"PanelName", QStringLiteral("description")},
                     {"Model", modelName},
                     {"StartDate", startDate},
                     {"LastModified", lastModified},
                     {"AccessCode", accessCode},
                     {"OldAccessCode", oldAccessCode}};
    // Phone belongs between OldAccessCode and ResetInhibit, so it has to be added before the
    // remaining attributes are appended.
    if (withPhone)
        a.emplace_back("Phone", QString());
    // These defaults are the same for both families except for the two LCD lines, which the caller
    // supplies.
    const TAttributes more = {{"ResetInhibit", QStringLiteral("Off")},
                              {"autoSignalSilenceTimer", QStringLiteral("Off")},
                              {"auxPowerReset", QStringLiteral("No")},
                              {"Version", QStringLiteral("1.0.0")},
                              {"Dialer_Version", QStringLiteral("1.0.0")},
                              {"Revision_Level", QStringLiteral("0")},
                              {"LCDMessage1", QLatin1String(lcdMessage1)},
                              {"LCDMessage2", QLatin1String(lcdMessage2)},
                              {"MarketCode", QStringLiteral("US")},
                              {"Validated", QStringLiteral("No")},
                              {"DST", QStringLiteral("Yes")}};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// NAC circuits 1 to count, named namePrefix + number.
void WriteNACZones(TXmlTemplateWriter& w, int count, const char* namePrefix, const char* nacType)
{
    w.Open("NACZones");
    // Number is padded but the name is not: with the prefix "NAC Zone ", circuit 2 gets Number
    // "02" and NACName "NAC Zone 2".
    for (int n = 1; n <= count; ++n)
        w.Empty("NACZone", {{"Number", TwoDigits(n)},
                            {"NACName", QLatin1String(namePrefix) + QString::number(n)},
                            {"NACType", QLatin1String(nacType)},
                            {"NACClass", QStringLiteral("B")},
                            {"Silenceable", QStringLiteral("Yes")},
                            {"CMS_Trouble_Reporting", QStringLiteral("Account_1")}});
    w.Close();
}

// IDC zones 1 to count, named namePrefix + number; NAC3 and NAC4 only when the panel has four
// circuits to follow; the Vox zones' own attributes (extra) last.
void WriteIDCZones(TXmlTemplateWriter& w, int count, const char* namePrefix, bool fourNACs,
                   const TAttributes& extra = {})
{
    w.Open("IDCZones");
    for (int n = 1; n <= count; ++n) {
        // The list is built afresh for each zone, because the number and name change and the
        // optional parts are appended to it. Zone 10 of a TorC panel gets Number "10" and IDCName
        // "IDC Zone 10".
        TAttributes a = {{"Number", TwoDigits(n)},
                         {"IDCName", QLatin1String(namePrefix) + QString::number(n)},
                         {"IDCClass", QStringLiteral("B")},
                         {"NAC1", QStringLiteral("Yes")},
                         {"NAC2", QStringLiteral("Yes")}};
        // Added at this point so that NAC3 and NAC4 follow NAC2 and precede ReportType. The flag
        // is the caller's choice and is not worked out from the number of circuits written;
        // PlainTemplate sets it for TorC alone.
        if (fourNACs) {
            a.emplace_back("NAC3", QStringLiteral("Yes"));
            a.emplace_back("NAC4", QStringLiteral("Yes"));
        }
        a.emplace_back("ReportType", QStringLiteral("Alarm_unverified"));
        a.emplace_back("Act_Reporting", QStringLiteral("Account_1"));
        a.emplace_back("Trbl_Reporting", QStringLiteral("Account_1"));
        // Each zone gets the same extra values. The default is an empty list, so the plain
        // templates add nothing here.
        a.insert(a.end(), extra.begin(), extra.end());
        w.Empty("IDCZone", a);
    }
    w.Close();
}

// A change to one row of a shared Vox table for one template, which saves a second copy of the
// table. A null name or act2 keeps the table's text, so an entry can change either field or both.
struct TVoxEventVariant {
    int item = 0;              // 1-based position changed, 0 for none
    const char* name = nullptr;
    const char* act2 = nullptr;
};

// Writes one event list from a table, in table order. The tags come from the caller because the
// same rows fill VoxSystem, VoxIDC and VoxNAC in the plain file and System, IDC and NAC in the Vox
// file. The table arrives as a pointer, so its length has to be passed along.
void WriteVoxEvents(TXmlTemplateWriter& w, const char* listTag, const char* itemTag, const TVoxEventRow* rows,
                    int count, const TVoxEventVariant* variants = nullptr, int variantCount = 0)
{
    w.Open(listTag);
    for (int i = 0; i < count; ++i) {
        const TVoxEventRow& r = rows[i];
        QString name = QLatin1String(r.name);
        QString act2 = QLatin1String(r.act2);
        // The scan goes on after a match, so several variants may change one row; where two set
        // the same field, the later one wins.
        for (int v = 0; v < variantCount; ++v) {
            // item counts from 1 and i from 0, so item 9 changes rows[8]. An entry left at item 0
            // matches no row.
            if (variants[v].item != i + 1)
                continue;
            if (variants[v].name)
                name = QLatin1String(variants[v].name);
            if (variants[v].act2)
                act2 = QLatin1String(variants[v].act2);
        }
        TAttributes a = {{"Name", name},
                         {"CID", QLatin1String(r.cid)},
                         {"Act_42_Digit_1", QLatin1String(r.act1)},
                         {"Act_42_Digit_2", act2},
                         {"Res_42_Digit_1", QLatin1String(r.res1)},
                         {"Res_42_Digit_2", QLatin1String(r.res2)}};
        // Zone and NAC rows have a null dialer, and their elements then get no Dialer attribute;
        // their document classes do not declare one.
        if (r.dialer)
            a.emplace_back("Dialer", QLatin1String(r.dialer));
        w.Empty(itemTag, a);
    }
    w.Close();
}

// Taking the table by reference lets the compiler deduce its length. A row added to a table is
// counted without further change, and passing a plain pointer does not compile.
template <std::size_t N> constexpr int CountOf(const TVoxEventRow (&)[N]) { return int(N); }

// The order of the names here is the order of the attributes in Peripherals.
const char* const kPeripheralNames[] = {"RSI_A", "RZI1_A", "RZI2_A", "RRM1_A", "RRM2_A", "RRM3_A", "RRM4_A",
                                        "RSI_B", "RZI1_B", "RZI2_B", "RRM1_B", "RRM2_B", "RRM3_B", "RRM4_B"};

// The plain templates leave out RRM3_A and RRM3_B.
void WritePeripherals(TXmlTemplateWriter& w, bool withRRM3)
{
    TAttributes a;
    for (const char* name : kPeripheralNames) {
        // Only the first four characters are compared, so one test drops both RRM3_A and RRM3_B
        // and leaves twelve of the fourteen names.
        if (withRRM3 || qstrncmp(name, "RRM3", 4) != 0)
            a.emplace_back(name, QStringLiteral("Unknown"));
    }
    w.Empty("Peripherals", a);
}

// ---- Plain conventional templates ----

enum class TPlainModel { TorA, TorB, TorC };

// One body serves the three Tor models. They differ in model name, in the number of circuits and
// zones, in NAC3 and NAC4 of the zones, and in a few event texts; everything else is common to all
// three.
QString PlainTemplate(TPlainModel model)
{
    const bool torA = model == TPlainModel::TorA;
    const bool torC = model == TPlainModel::TorC;
    // TorA gets 2 NAC circuits and 3 IDC zones, TorB 2 and 5, TorC 4 and 10.
    const int nacCount = torC ? 4 : 2;
    const int idcCount = torA ? 3 : (torC ? 10 : 5);
    const char* modelName = torA ? "TorA" : (torC ? "TorC" : "TorB");

    TXmlTemplateWriter w;
    TAttributes root = PanelAttributes(QLatin1String(modelName), DefaultConvAccessCode, true, "Torvane", "Fire Control");
    root.emplace_back("Dialer_Model", QStringLiteral("TorDact"));
    w.Open("Panel", root);
    WriteContactAndComment(w);
    // Both dialer elements are written although Dialer_Model names just one module, so the file
    // holds defaults for either. They store the AC fail delay in different forms: "6_hours" in
    // Dialer and "3" in VoxDialer.
    WriteDialer(w, "Dialer", BasicDialerAttributes(QStringLiteral("6_hours")), "AdvancedConfiguration",
                AdvancedAttributes("20", "20", "180"), "Accounts", "Account");
    WriteDialer(w, "VoxDialer", VoxDialerAttributes(QStringLiteral("3")), "VoxAdvancedConfiguration",
                AdvancedAttributes("1", "10", "200"), "VoxAccounts", "VoxAccount");
    WriteNACZones(w, nacCount, "NAC Zone ", "Pallow_with_Horn_Silence");
    WriteIDCZones(w, idcCount, "IDC Zone ", torC);

    w.Open("Events");
    w.Open("System");
    // The 1-based position in kConvSystemEvents. The TorA changes below go by this number and not
    // by name, so inserting, removing or moving a table row means adjusting them too.
    int item = 0;
    for (const TConvEventRow& r : kConvSystemEvents) {
        ++item;
        QString name = QLatin1String(r.name);
        QString digit1 = QLatin1String(r.digit1);
        QString digit2 = QLatin1String(r.digit2);
        // For TorA, row 9 (Dialer_Delivery_Failure) and row 10 (Dialer_Disabled) get other names
        // but keep their codes. Row 19 (Trouble_Silenced) keeps its name, and its digits change
        // from 0 0 to C A.
        if (torA && item == 9)
            name = QStringLiteral("Phone_Delivery_Failure");
        if (torA && item == 10)
            name = QStringLiteral("Phone_Disabled");
        if (torA && item == 19) {
            digit1 = QStringLiteral("C");
            digit2 = QStringLiteral("A");
        }
        // Each system row has a dialer text, "None" included, so it is used here without the null
        // test that WriteVoxEvents needs.
        w.Empty("SystemEvent", {{"Name", name}, {"CID", QLatin1String(r.cid)}, {"Event_Digit_1", digit1},
                                {"Event_Digit_2", digit2}, {"Dialer", QLatin1String(r.dialer)}});
    }
    w.Close();
    w.Open("IDC");
    for (const TConvEventRow& r : kConvIDCEvents)
        w.Empty("IDCEvent", {{"Name", QLatin1String(r.name)}, {"CID", QLatin1String(r.cid)},
                             {"Event_Digit_1", QLatin1String(r.digit1)}, {"Event_Digit_2", QLatin1String(r.digit2)}});
    w.Close();
    w.Open("NAC");
    // Written directly and not from a table, because the NAC element of the plain file holds
    // exactly one event.
    w.Empty("NACEvent", {{"Name", QStringLiteral("Trouble")}, {"CID", QStringLiteral("320")},
                         {"Event_Digit_1", QStringLiteral("6")}, {"Event_Digit_2", QStringLiteral("Z")}});
    w.Close();
    // These events have no restore digits of their own, so one code is stored for each group: NAC,
    // IDC and system.
    w.Empty("Restore", {{"NAC_Restore_Code", QStringLiteral("D")},
                        {"IDC_Restore_Code", QStringLiteral("E")},
                        {"System_Restore_Code", QStringLiteral("D")}});
    // The plain templates name the ninth Vox system event after the delivery failure; the TorC
    // template also writes "0" as the second activation digit of Panel_Silenced.
    const TVoxEventVariant variants[] = {{9, "Dialer_Delivery_Failure", nullptr}, {20, nullptr, torC ? "0" : nullptr}};
    // Row 9 is Dialer_Delivery_Trouble and row 20 Panel_Silenced, whose activation code changes
    // from C A to C 0 for TorC. For TorA and TorB the second entry has two null fields and changes
    // nothing. The final 2 must equal the number of variants.
    WriteVoxEvents(w, "VoxSystem", "VoxSystemEvent", kVoxSystemEvents, CountOf(kVoxSystemEvents), variants, 2);
    WriteVoxEvents(w, "VoxIDC", "VoxIDCEvent", kVoxIDCEvents, CountOf(kVoxIDCEvents));
    WriteVoxEvents(w, "VoxNAC", "VoxNACEvent", kVoxNACEvents, CountOf(kVoxNACEvents));
    w.Close(); // Events

    // Called after Events is closed, so that Peripherals becomes a child of Panel.
    WritePeripherals(w, false);
    return w.Text();
}

// ---- Vox templates ----

QString VoxTemplate(const QString& modelName, int idcCount, int nacCount, const char* acFailDelay)
{
    // The layout is the same for all nine Vox-file types. Only the model text, the two counts and
    // the dialer's AC fail delay vary, and the caller supplies them.
    TXmlTemplateWriter w;
    TAttributes root = PanelAttributes(modelName, DefaultVoxAccessCode, false, "T-Line", "Conventional");
    // ACFailDelay on the root is a fixed "3" and separate from the dialer's AC_Fail_Delay, which
    // takes the acFailDelay argument.
    const TAttributes voxRoot = {{"ACFailDelay", QStringLiteral("3")},
                                 {"PanelOperatingMode", QStringLiteral("FACP")},
                                 {"EnablePasscode", QStringLiteral("Yes")},
                                 {"AutoNACSilence", QStringLiteral("0")},
                                 {"RRMCommonMode", QStringLiteral("Common_Alarm")},
                                 {"WaterFlowDelay", QStringLiteral("15")},
                                 {"DisableLockOut", QStringLiteral("None")}};
    root.insert(root.end(), voxRoot.begin(), voxRoot.end());
    w.Open("Panel", root);
    WriteContactAndComment(w);
    // The Vox file has a single dialer element. It carries the full Vox settings but uses the
    // plain tags Dialer, AdvancedConfiguration, Accounts and Account.
    WriteDialer(w, "Dialer", VoxDialerAttributes(QLatin1String(acFailDelay)), "AdvancedConfiguration",
                AdvancedAttributes("1", "20", "200"), "Accounts", "Account");
    WriteNACZones(w, nacCount, "NAC ", "Pallow_AV_Silence");
    WriteIDCZones(w, idcCount, "IDC ", true,
                  {{"MatrixRRMRelay", QStringLiteral("0")},
                   {"NonLatching", QStringLiteral("No")},
                   {"ServiceDetectorEnable", QStringLiteral("No")},
                   {"Coder1", QStringLiteral("0")},
                   {"Coder2", QStringLiteral("0")},
                   {"Coder3", QStringLiteral("0")},
                   {"Coder4", QStringLiteral("0")}});

    w.Open("Events");
    // No variants are passed, because the tables already hold the Vox wording. The tags equal
    // those of the plain communicator's lists, but the attributes differ: Act_42_Digit_1 here,
    // Event_Digit_1 there. The panel model therefore has to decide how a file is read.
    WriteVoxEvents(w, "System", "SystemEvent", kVoxSystemEvents, CountOf(kVoxSystemEvents));
    WriteVoxEvents(w, "IDC", "IDCEvent", kVoxIDCEvents, CountOf(kVoxIDCEvents));
    WriteVoxEvents(w, "NAC", "NACEvent", kVoxNACEvents, CountOf(kVoxNACEvents));
    w.Close();

    // The Vox file lists all fourteen peripherals, RRM3_A and RRM3_B included.
    WritePeripherals(w, true);
    return w.Text();
}

} // namespace

// Nothing is kept between calls; the setting is looked up again for each new panel.
QString DefaultConvAccessCode()
{
    return AccessCodeSetting(ConvAccessCodeSetting, ConvAccessCodeDefault);
}

// Uses a setting and a built-in code of its own, so the Vox default can be changed without
// touching the plain one.
QString DefaultVoxAccessCode()
{
    return AccessCodeSetting(VoxAccessCodeSetting, VoxAccessCodeDefault);
}

// The Tor templates need no model argument, because PlainTemplate derives the model text from its
// enum value.
QString GetTorAPanelTemplate() { return PlainTemplate(TPlainModel::TorA); }
QString GetTorBPanelTemplate() { return PlainTemplate(TPlainModel::TorB); }
QString GetTorCPanelTemplate() { return PlainTemplate(TPlainModel::TorC); }

// The two numbers are IDC zones, then NAC circuits: 3 and 2 here, 5 and 2 for the next size, 10
// and 4 for the largest.
QString GetVoxPanel3ZoneTemplate(const QString& modelName) { return VoxTemplate(modelName, 3, 2, "6_hours"); }
// The AC fail delay is stored by its value name without "fd"; the 5-zone panel's default is
// three hours.
QString GetVoxPanel5ZoneTemplate(const QString& modelName) { return VoxTemplate(modelName, 5, 2, "3_hours"); }
QString GetVoxPanel10ZoneTemplate(const QString& modelName) { return VoxTemplate(modelName, 10, 4, "6_hours"); }

// Together with IsVoxFilePanelType this covers exactly the types GetConvPanelTemplate has a text
// for. No type belongs to both groups.
bool IsPlainConvPanelType(TPanelType panelType)
{
    return panelType == TPanelType::TorA || panelType == TPanelType::TorB || panelType == TPanelType::TorC;
}

// The nine types must stay the same as the Vox cases in GetConvPanelTemplate. A type added only
// here would count as a Vox file type and still get an empty template.
bool IsVoxFilePanelType(TPanelType panelType)
{
    switch (panelType) {
    case TPanelType::QorD: case TPanelType::QorE: case TPanelType::QorF:
    case TPanelType::VoxA: case TPanelType::VoxB: case TPanelType::VoxC:
    case TPanelType::TornelA: case TPanelType::TornelB: case TPanelType::TornelC:
        return true;
    default:
        return false;
    }
}

QString GetConvPanelTemplate(TPanelType panelType)
{
    // Only the Vox cases use this text. It is what tells apart files of equal size, such as those
    // of QorD, VoxA and TornelA, which are otherwise built with the same arguments.
    const QString model = EnumToStr(panelType);
    switch (panelType) {
    case TPanelType::TorA: return GetTorAPanelTemplate();
    case TPanelType::TorB: return GetTorBPanelTemplate();
    case TPanelType::TorC: return GetTorCPanelTemplate();
    case TPanelType::QorD: case TPanelType::VoxA: case TPanelType::TornelA:
        return GetVoxPanel3ZoneTemplate(model);
    case TPanelType::QorE: case TPanelType::VoxB: case TPanelType::TornelB:
        return GetVoxPanel5ZoneTemplate(model);
    case TPanelType::QorF: case TPanelType::VoxC: case TPanelType::TornelC:
        return GetVoxPanel10ZoneTemplate(model);
    default:
        // A type of neither family gives a null string, not an error, so the caller can test the
        // result with isEmpty.
        return {};
    }
}

} // namespace zel
