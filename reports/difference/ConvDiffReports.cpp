// The sections and comparison rules of the conventional and Vox difference reports, and their
// launcher.

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "reports/difference/DiffReportForm.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/pipeline/ReportPainter.h"
#include "reports/ReportsLog.h"

#include <QDir>
#include <QFileInfo>

namespace zel {
namespace {

using TRows = std::vector<TDiffRow>;

// Captions are read as UTF-8 and field names as Latin-1, so a caption may hold any character but a
// field name may not. A row made here reads a single field; the members not listed keep their
// defaults.
TDiffRow R(const char* caption, const char* field, bool translate = false)
{
    return {QString::fromUtf8(caption), {QString::fromLatin1(field)}, translate};
}

// The only kind of row here that sets AccountFormat, which is why it has its own helper instead of
// a plain R call.
TDiffRow Format()
{
    TDiffRow row = R("Format", "Format");
    row.AccountFormat = true;
    return row;
}

// Takes the row by value and returns the marked copy, so it can be wrapped around an R call inside
// a list. Both forms use it for the NAC 3 and NAC 4 rows of the IDC zones.
TDiffRow ManyZones(TDiffRow row)
{
    row.ManyZonesOnly = true;
    return row;
}

TDiffSection PanelSection(const char* title, TRows rows, bool print = true)
{
    // List and key members are left at their defaults, since the fields come straight from the
    // panel row.
    TDiffSection section;
    section.Title = QString::fromUtf8(title);
    section.Kind = TDiffKind::Panel;
    section.Rows = std::move(rows);
    // A section with print false is still part of the list; it is marked, not left out.
    section.Print = print;
    return section;
}

TDiffSection ListSection(const char* title, TDiffKind kind, const char* list, const char* keyCaption,
                         const char* keyField, bool translateKey, TRows rows, bool print = true)
{
    TDiffSection section;
    section.Title = QString::fromUtf8(title);
    section.Kind = kind;
    // The name of the nested list whose records the section goes through; keyField is the field
    // that identifies a record in the key column.
    section.List = QString::fromLatin1(list);
    section.KeyCaption = QString::fromUtf8(keyCaption);
    section.KeyField = QString::fromLatin1(keyField);
    // The event sections pass true here because their key is an event name, while zones and
    // accounts are keyed by number and pass false.
    section.TranslateKey = translateKey;
    section.Rows = std::move(rows);
    section.Print = print;
    return section;
}

// An event section of the panel row with a fixed caption in the key column.
TDiffSection FixedEventSection(const char* title, const char* key, TRows rows, bool print)
{
    // Built as a panel section, so Kind is Panel and the form's Rule for panels applies, not the
    // one for events, despite the "Event" key column.
    TDiffSection section = PanelSection(title, std::move(rows), print);
    section.KeyCaption = QStringLiteral("Event");
    section.FixedKey = QString::fromUtf8(key);
    return section;
}

TRows AccountRows()
{
    // Shared by the account sections of both forms, so a change here shows in both reports.
    return {Format(),
            R("Account Code", "AccountCode"),
            R("Phone Number 1", "PrimaryPhone"),
            R("Phone Number 2", "SecondaryPhone"),
            R("Retry Count", "RetryCount"),
            R("Retry Time", "RetryTime"),
            R("Event Restore", "EventRestore", true)};
}

TRows NacZoneRows(bool translateName, bool translateClass)
{
    // The forms differ in what they translate: the conventional one passes false for the name and
    // true for the class, the Vox one the reverse.
    return {R("Description", "NACName", translateName), R("Output Type", "NACType", true),
            R("Class", "NACClass", translateClass), R("Trouble Reporting", "CMS_Trouble_Reporting", true),
            R("Silenceable", "Silenceable", true)};
}

// The four 4/2 digit rows of the Vox events (active and restore), with their captions.
TRows VoxDigitRows(const char* act1, const char* act2, const char* res1, const char* res2)
{
    // CID comes first and the captions follow in the order of the parameters. The field names are
    // the same for both forms, which word the captions differently.
    return {R("CID", "CID"), R(act1, "Act_42_Digit_1"), R(act2, "Act_42_Digit_2"), R(res1, "Res_42_Digit_1"),
            R(res2, "Res_42_Digit_2")};
}

TRows DaylightRows(bool translateHours)
{
    // The hours are translated for the conventional form and printed as they are for the Vox form;
    // months, weeks and weekdays are translated in both.
    return {R("Adjustment", "DSTAdjustment"),        R("Start Month", "DSTStartMonth", true),
            R("End Month", "DSTEndMonth", true),     R("Start Week", "DSTStartWeek", true),
            R("End Week", "DSTEndWeek", true),       R("Start Weekday", "DSTStartDay", true),
            R("End Weekday", "DSTEndDay", true),     R("Start Hour", "DSTStartHour", translateHours),
            R("EndHour", "DSTEndHour", translateHours)};
}

} // namespace

// ---- Plain conventional panels ----

TFormDiffReportConvPanel::TFormDiffReportConvPanel()
    : TDiffReportForm(QStringLiteral("Conventional Panel Difference Report"), QStringLiteral("ConvPanel.xtr"))
{
}

TDiffCompare TFormDiffReportConvPanel::Rule(TDiffKind kind) const
{
    // There is no default branch, so a compiler that checks enumerations can point out a new kind.
    // Event leaves the switch by its break and takes the final return.
    switch (kind) {
    case TDiffKind::Panel:
        // Also governs the two fixed event sections, "Trouble" and "Restore", as they are of kind
        // Panel.
        return {false, true};
    case TDiffKind::List:
        return {true, false};
    case TDiffKind::Event:
        break;
    }
    return {true, true};
}

std::vector<TDiffSection> TFormDiffReportConvPanel::Sections(const TXmlRow& panel) const
{
    // Trimmed and upper-cased before the comparison, so " TorDact " selects the same dialer as
    // "TORDACT".
    const QString dialerModel = panel.Text(QStringLiteral("Dialer_Model")).trimmed().toUpper();
    // At most one of d and v is true. With any other model both are false, and of all the sections
    // below only the panel, IDC zone and NAC zone configurations are set to print.
    const bool d = dialerModel == QLatin1String("TORDACT");
    const bool v = dialerModel == QLatin1String("VOXDACT");
    const TRows digits = {R("CID", "CID"), R("4/2 Event Digit 1", "Event_Digit_1"),
                          R("4/2 Event Digit 2", "Event_Digit_2")};
    // A copy, because the Dialer row belongs to the system events alone; the IDC and NAC events
    // use the plain digits.
    TRows systemDigits = digits;
    systemDigits.push_back(R("Dialer", "Dialer", true));
    TRows voxSystemDigits = VoxDigitRows("Active 4/2 Digit 1", "Active 4/2 Digit 2", "Restore 4/2 Digit 1",
                                         "Restore 4/2 Digit 2");
    // The same field, "Dialer", stands under the caption "Account" here and under "Dialer" in the
    // list above.
    voxSystemDigits.push_back(R("Account", "Dialer", true));
    // The Vox dialer reads its own fields. In "LineCut1Duration2" the first digit follows the line
    // in the caption, while the final 2 sets the field apart from "LineCut1Duration1" of the other
    // dialer section.
    TRows voxDialer = {R("Mode", "VoxDialer_Mode", true),
                       R("PhoneNumber", "VoxDialer_PhoneNumber"),
                       R("Callback Enable", "VoxDialer_CallBackRequired", true),
                       R("Callback Number", "VoxDialer_CallBackPhone"),
                       R("AC Fail Delay", "VoxDialer_AC_Fail_Delay", true),
                       R("Line 1 Dialing", "VoxDialer_PulseDialing1", true),
                       R("Line 2 Dialing", "VoxDialer_PulseDialing2", true),
                       R("Swinger Shutdown", "VoxDialer_SwingerShutdown"),
                       R("Transmission Test Time", "VoxDialer_SelfCheckTimeOfDay"),
                       R("Transmission Test Frequency", "VoxDialer_SelfCheckDelay"),
                       R("Ring Type", "VoxDialer_RingTypeToAnswer"),
                       R("Rings To Answer", "VoxDialer_AnswerOnRingNumber"),
                       R("Dialer Line 1 Cut Duration", "LineCut1Duration2"),
                       R("Dialer Line 2 Cut Duration", "LineCut2Duration2"),
                       R("Calling Party Disconnect", "CallingPartyDisconnect2"),
                       R("Dial Tone Time Out", "DialToneTimeOut2"),
                       R("Test Message Frequency", "TestMessageFrequency"),
                       R("Account 1 Restore", "Account1Restore", true),
                       R("Account 2 Restore", "Account2Restore", true),
                       R("Ground Fault", "GroundFault", true),
                       R("Blind Call Dial", "BlindCallDial", true)};

    // Every section is added whatever the dialer, with d or v as its print flag. The list thus has
    // the same length and the same last section for each panel.
    std::vector<TDiffSection> sections;
    sections.push_back(PanelSection("Panel Configuration",
                                    {R("Display Line 1", "LCDMessage1"), R("Display Line 2", "LCDMessage2"),
                                     R("Reset Inhibit", "ResetInhibit", true),
                                     R("Auto Signal Silence", "autoSignalSilenceTimer", true),
                                     R("Daylight Saving", "DST"), R("Aux Power Reset", "auxPowerReset", true),
                                     R("Market Place", "MarketCode", true)}));
    // The last two NAC rows carry the ManyZones mark, the first two do not.
    sections.push_back(ListSection("IDC Zone Configuration", TDiffKind::List, "IDCZone", "Zone", "Number", false,
                                   {R("Description", "IDCName"), R("Zone Type", "ReportType", true),
                                    R("Class", "IDCClass", true), R("Active Reporting", "Act_Reporting", true),
                                    R("Trouble Reporting", "Trbl_Reporting", true), R("NAC 1", "NAC1", true),
                                    R("NAC 2", "NAC2", true), ManyZones(R("NAC 3", "NAC3", true)),
                                    ManyZones(R("NAC 4", "NAC4", true))}));
    sections.push_back(ListSection("NAC Zone Configuration", TDiffKind::List, "NACZone", "Zone Number", "Number",
                                   false, NacZoneRows(false, true)));
    // Nearly all values are translated here, unlike in the Vox dialer section, where the
    // durations, times and ring settings are printed as they are.
    sections.push_back(PanelSection("Dialer Configuration",
                                    {R("Mode", "Dialer_Mode", true),
                                     R("PhoneNumber", "Dialer_PhoneNumber"),
                                     R("Callback Enable", "Dialer_CallBackRequired", true),
                                     R("Callback Number", "Dialer_CallBackPhone"),
                                     R("AC Fail Delay", "Dialer_AC_Fail_Delay", true),
                                     R("Line 1 Dialing", "Dialer_PulseDialing1", true),
                                     R("Line 2 Dialing", "Dialer_PulseDialing2", true),
                                     R("Swinger Shutdown", "Dialer_SwingerShutdown", true),
                                     R("Transmission Test Time", "Dialer_SelfCheckTimeOfDay", true),
                                     R("Transmission Test Frequency", "Dialer_SelfCheckDelay", true),
                                     R("Ring Type", "Dialer_RingTypeToAnswer", true),
                                     R("Rings To Answer", "Dialer_AnswerOnRingNumber", true),
                                     R("Dialer Line 1 Cut Duration", "LineCut1Duration1", true),
                                     R("Dialer Line 2 Cut Duration", "LineCut2Duration1", true),
                                     R("Calling Party Disconnect", "CallingPartyDisconnect1", true),
                                     R("Dial Tone Time Out", "DialToneTimeOut1", true)},
                                    d));
    // The same title is used again further down for the "VoxAccount" list. Since d and v are never
    // both true, at most one of the two is printed.
    sections.push_back(ListSection("Dialer Account Configuration", TDiffKind::List, "Account", "Account Number",
                                   "Number", false, AccountRows(), d));
    sections.push_back(PanelSection("Vox Dialer Configuration", voxDialer, v));
    // Tied to the Vox dialer; with other dialers the "Daylight Saving" row of the panel
    // configuration is what shows of this setting.
    sections.push_back(PanelSection("Daylight Saving Time", DaylightRows(true), v));
    sections.push_back(ListSection("Dialer Account Configuration", TDiffKind::List, "VoxAccount", "Account Number",
                                   "Number", false, AccountRows(), v));
    sections.push_back(
        ListSection("System Events Configuration", TDiffKind::Event, "SystemEvent", "Event", "Name", true, systemDigits, d));
    sections.push_back(
        ListSection("IDC Events Configuration", TDiffKind::Event, "IDCEvent", "Event", "Name", true, digits, d));
    // There is no list of NAC events for this dialer: the digits are read from the panel row under
    // the fixed key "Trouble".
    sections.push_back(FixedEventSection("NAC Events Configuration", "Trouble", digits, d));
    // Here each row stands for a different source of the restore digit, NAC, IDC or system, each
    // with its own panel field.
    sections.push_back(FixedEventSection("Restore Events Configuration", "Restore",
                                         {R("NAC 4/2 Restore First Digit", "NAC_Restore_Code"),
                                          R("IDC 4/2 Restore First Digit", "IDC_Restore_Code"),
                                          R("System 4/2 Restore First Digit", "System_Restore_Code")},
                                         d));
    sections.push_back(ListSection("System Events Configuration", TDiffKind::Event, "VoxSystemEvent", "Event", "Name",
                                   true, voxSystemDigits, v));
    // Built anew without the Account row, which voxSystemDigits already has at its end.
    const TRows voxDigits = VoxDigitRows("Active 4/2 Digit 1", "Active 4/2 Digit 2", "Restore 4/2 Digit 1",
                                         "Restore 4/2 Digit 2");
    sections.push_back(
        ListSection("IDC Events Configuration", TDiffKind::Event, "VoxIDCEvent", "Event", "Name", true, voxDigits, v));
    // The waiting ends when the last section is reached, whether or not it prints.
    TDiffSection last =
        ListSection("NAC Events Configuration", TDiffKind::Event, "VoxNACEvent", "Event", "Name", true, voxDigits, v);
    // Set whatever v is: with another dialer this section does not print but is still the last
    // one. It has to be set before the section is moved into the list.
    last.StartsReport = true;
    sections.push_back(std::move(last));
    return sections;
}

// ---- Vox panels ----

TFormDiffReportVoxPanel::TFormDiffReportVoxPanel()
    : TDiffReportForm(QStringLiteral("Panel Difference Report"), QStringLiteral("VoxPanel.xtr"))
{
}

TDiffCompare TFormDiffReportVoxPanel::Rule(TDiffKind kind) const
{
    // The pairs for Panel and List differ from those of the conventional form, so a rule changed
    // in one form is not to be copied to the other unseen. Event has the same pair in both.
    switch (kind) {
    case TDiffKind::Panel:
        return {true, false};
    case TDiffKind::List:
        return {false, false};
    case TDiffKind::Event:
        break;
    }
    return {true, true};
}

// The panel row is not needed, because no section depends on a dialer model: all of them keep the
// default print value of true.
std::vector<TDiffSection> TFormDiffReportVoxPanel::Sections(const TXmlRow&) const
{
    const TRows digits =
        VoxDigitRows("Act 4/2 Digit 1", "Act 4/2 Digit 2", "Res 4/2 Digit 1", "Res 4/2 Digit 2");
    // Copied so that the Account row is added for the system events only; the IDC and NAC events
    // share the plain digits.
    TRows systemDigits = digits;
    systemDigits.push_back(R("Account", "Dialer", true));
    // One row that draws on four fields, which R cannot build as it takes a single field. The
    // translate flag is not given and keeps its default.
    TDiffRow coder{QStringLiteral("Coder"),
                   {QStringLiteral("Coder1"), QStringLiteral("Coder2"), QStringLiteral("Coder3"), QStringLiteral("Coder4")}};

    std::vector<TDiffSection> sections;
    // Has several settings the conventional section lacks, such as the passcode and water flow
    // rows. "DST" is translated here but not there.
    sections.push_back(PanelSection("Panel Configuration",
                                    {R("Display Line 1", "LCDMessage1"), R("Display Line 2", "LCDMessage2"),
                                     R("Reset Inhibit", "ResetInhibit", true),
                                     R("Auto Signal Silence", "autoSignalSilenceTimer", true),
                                     R("Daylight Saving", "DST", true), R("Aux Power Reset", "auxPowerReset", true),
                                     R("Enable Passcode", "EnablePasscode"),
                                     R("Panel Operating Mode", "PanelOperatingMode", true),
                                     R("AC Fail Delay", "ACFailDelay"), R("RRM Common Mode", "RRMCommonMode", true),
                                     R("Auto NAC Silence", "AutoNACSilence"),
                                     R("Disable Lockout", "DisableLockOut", true),
                                     R("WaterFlow Delay", "WaterFlowDelay"), R("Market Place", "MarketCode", true)}));
    // The rows up to NAC 4 match the conventional form except for translation: the description is
    // translated here and the class is not. The remaining rows, ending with the coder row, exist
    // only in this form.
    sections.push_back(ListSection("IDC Zone Configuration", TDiffKind::List, "IDCZone", "Zone", "Number", false,
                                   {R("Description", "IDCName", true), R("Zone Type", "ReportType", true),
                                    R("Class", "IDCClass"), R("Active Reporting", "Act_Reporting", true),
                                    R("Trouble Reporting", "Trbl_Reporting", true), R("NAC 1", "NAC1", true),
                                    R("NAC 2", "NAC2", true), ManyZones(R("NAC 3", "NAC3", true)),
                                    ManyZones(R("NAC 4", "NAC4", true)), R("Matrix RRM Relay", "MatrixRRMRelay"),
                                    R("Service Detector Enable", "ServiceDetectorEnable", true),
                                    R("Non Latching", "NonLatching", true), coder}));
    sections.push_back(ListSection("NAC Zone Configuration", TDiffKind::List, "NACZone", "Zone Number", "Number",
                                   false, NacZoneRows(true, false)));
    // The fields carry no "Dialer_" or "VoxDialer_" prefix here, as the section covers the one
    // dialer this form knows. Copying rows from the conventional form would therefore name the
    // wrong fields.
    sections.push_back(PanelSection("Dialer Configuration",
                                    {R("Mode", "Mode", true),
                                     R("PhoneNumber", "PhoneNumber"),
                                     R("Callback Enable", "CallBackRequired", true),
                                     R("Callback Number", "CallBackPhone"),
                                     R("AC Fail Delay", "AC_Fail_Delay", true),
                                     R("Line 1 Dialing", "PulseDialing1", true),
                                     R("Line 2 Dialing", "PulseDialing2", true),
                                     R("Swinger Shutdown", "SwingerShutdown"),
                                     R("Test Time", "SelfCheckTimeOfDay"),
                                     R("Transmission Test Frequency", "SelfCheckDelay"),
                                     R("Ring Type", "RingTypeToAnswer", true),
                                     R("Rings To Answer", "AnswerOnRingNumber"),
                                     R("Dialer Line 1 Cut Duration", "LineCut1Duration"),
                                     R("Dialer Line 2 Cut Duration", "LineCut2Duration"),
                                     R("Calling Party Disconnect", "CallingPartyDisconnect"),
                                     R("Dial Tone Time Out", "DialToneTimeOut"),
                                     R("Test Message Frequency", "TestMessageFrequency"),
                                     R("Account 1 Restore", "Account1Restore", true),
                                     R("Account 2 Restore", "Account2Restore", true),
                                     R("Ground Fault", "GroundFault", true),
                                     R("Blind Call Dial", "BlindCallDial", true)}));
    sections.push_back(PanelSection("Daylight Saving Time", DaylightRows(false)));
    // Reads "Account", not the "VoxAccount" list that the conventional form uses for its Vox
    // dialer.
    sections.push_back(ListSection("Dialer Account Configuration", TDiffKind::List, "Account", "Account Number",
                                   "Number", false, AccountRows()));
    sections.push_back(
        ListSection("System Events Configuration", TDiffKind::Event, "SystemEvent", "Event", "Name", true, systemDigits));
    sections.push_back(
        ListSection("IDC Events Configuration", TDiffKind::Event, "IDCEvent", "Event", "Name", true, digits));
    // The waiting ends at the heading of the last section.
    TDiffSection last =
        ListSection("NAC Events Configuration", TDiffKind::Event, "NACEvent", "Event", "Name", true, digits);
    last.StartsReport = true;
    sections.push_back(std::move(last));
    return sections;
}

// ---- Launcher ----

bool ShowConvDiffReport(IReportUi& ui, const QString& projectName, const QString& panelName, bool vox)
{
    const TADXFiles& files = TADXFiles::Instance();
    // The two files to be compared. The check stops at the first one missing, so the user is told
    // of one file at a time, and it comes before ShowWaiting, so this early return has no window
    // to close.
    for (const QString& file : {files.GetPanelFileName(panelName), files.GetOrigPanelFileName(panelName)}) {
        if (!QFileInfo::exists(file)) {
            qCWarning(lcReports) << "Difference report of" << panelName << ": missing" << file;
            ui.ShowInformation(QDir::toNativeSeparators(file) + LocalizeText(QStringLiteral(" File not found")));
            return false;
        }
    }
    std::unique_ptr<TDiffReportForm> form;
    // The choice of form settles the sections, the comparison rules, the title and the transform;
    // the code after it works through the base class.
    if (vox)
        form = std::make_unique<TFormDiffReportVoxPanel>();
    else
        form = std::make_unique<TFormDiffReportConvPanel>();
    // The Vox report is prepared without a waiting window.
    if (!vox)
        ui.ShowWaiting();
    // The callback holds ui by reference, which is sound because the form is destroyed when this
    // function returns, while ui belongs to the caller.
    form->OnStartReport = [&ui, vox](TReportForm&) {
        if (!vox)
            ui.CloseWaiting();
    };
    // Declared outside the try block because the export and the preview need it afterwards.
    TReportDocument document;
    try {
        // The project and panel names have to be set before Prepare is called.
        form->SetProjectName(projectName);
        form->SetPanelFileName(panelName);
        document = form->Prepare();
    } catch (...) {
        // Catches everything so that the waiting window does not stay open after a failure. The
        // plain throw then passes the same exception on to the caller, and nothing is exported or
        // previewed.
        qCWarning(lcReports) << "The difference report of" << panelName << "could not be prepared";
        if (!vox)
            ui.CloseWaiting();
        throw;
    }
    // Covers a preparation in which the start callback did not run. When it did run, CloseWaiting
    // is called a second time for the same report.
    if (!vox)
        ui.CloseWaiting();
    // The prepared pages are kept beside the panel's files; the preview does not depend on them.
    QString error;
    // A failed export is only logged with its error text; the preview still opens and the function
    // still returns true.
    if (!ExportReportPdf(document, files.GetQuickReportPanelFileName(panelName), &error))
        qCWarning(lcReports) << "The prepared difference report of" << panelName << "was not saved:" << error;
    // Uses both the form and the document, so neither may be released before this call returns.
    ui.Preview(*form, document, false);
    // True means that the preview was reached. False is returned only for a missing file, and a
    // failed preparation leaves by exception instead.
    return true;
}

} // namespace zel
