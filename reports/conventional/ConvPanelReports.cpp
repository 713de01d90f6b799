/*
 * Builds the printed configuration report of one panel, in one layout for conventional panels and
 * one for Vox panels. Both Build methods begin with BeginConfigReport, which installs the page
 * header and footer and returns the first row of fRows, or null when there is no row to print.
 * They then add headings, caption and value pairs and tables to the layout in print order, so the
 * order of the calls is the order on paper. What to print is described by TReportField entries
 * that name a field of the row; nested lists of the same row feed the tables. StartReport is
 * called shortly before the peripherals section, which comes last.
 */
#include "reports/conventional/ConvReports.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportSections.h"
#include "reports/pipeline/ReportValues.h"

namespace zel {
namespace {

using TFields = std::vector<TReportField>;

// The caption is decoded as UTF-8, the field name as Latin-1. Translation is off unless asked for:
// F("City", "City") prints the stored text, while F("Country", "Country", true) marks the value
// for translation. The fourth member of the field, which V fills, keeps its default here.
TReportField F(const char* caption, const char* field, bool translate = false)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(field), translate};
}

// For a value that is already worked out, such as a converted date. The field name stays empty
// because nothing is to be looked up in the row. A null string is replaced by a non-null literal,
// so the field carries a value even when the caller has none.
TReportField V(const char* caption, const QString& value, bool translate = false)
{
    return {QString::fromUtf8(caption), QString(), translate, value.isNull() ? QStringLiteral("") : value};
}

// A field that the row lacks gives an empty set instead of an error, so callers can pass the
// result straight to a table. The set is static because a reference to it is returned and has to
// outlive the call. A mistyped list name therefore shows up as an empty table.
const TXmlRowSet& Nested(const TXmlRow& row, const char* field)
{
    static const TXmlRowSet none;
    const int index = row.Fields().IndexOf(QString::fromLatin1(field));
    return index >= 0 ? row.Nested(index) : none;
}

// The page header of both configuration reports.
TReportBand ConfigHeader(qreal width, const QString& project, const QString& panel)
{
    // The height has to hold everything drawn below: the second text row runs from 37 to 48 and
    // the rule sits at 50. Adding a row means raising the 52 and moving the rule.
    TReportBand band(52);
    band.Title(width, 20, LocalizeText(QStringLiteral("Panel Configuration Report")));
    TTextStyle bold;
    bold.Bold = true;
    band.Text(0, 24, 60, 11, LocalizeText(QStringLiteral("Project :")), bold);
    // The labels take 60 and a gap of 2, so names start at 62 and stop at the middle of the page,
    // where the date begins. With a width of 500 the name has 188, from 62 to 250.
    band.Text(62, 24, width / 2 - 62, 11, project);
    band.Text(0, 37, 60, 11, LocalizeText(QStringLiteral("Panel :")), bold);
    band.Text(62, 37, width / 2 - 62, 11, panel);
    TTextStyle right;
    right.Align = TTextAlign::Right;
    band.Text(width / 2, 24, width / 2, 11, PrintDateText(), right);
    band.Line(0, 50, width, 50, 1.0);
    return band;
}

// Sets the page header and footer of a configuration report; the panel row, or null for a
// document without one (the report then prints its header and footer only).
const TXmlRow* BeginConfigReport(TBandedLayout& layout, const TXmlRowSet& rows, const QString& project)
{
    const qreal width = layout.ContentWidth();
    // The pointer refers into the row set that was passed in, so that set must stay unchanged
    // while the caller uses it. Rows after the first are not looked at here.
    const TXmlRow* row = rows.IsEmpty() ? nullptr : &rows.Row(0);
    const QString panelName = row ? row->Text(QStringLiteral("PanelName")) : QString();
    // The width and both names are captured by value, because the functions handed to the layout
    // must not depend on locals that are gone once this function returns. The header ignores the
    // page number; the footer prints it.
    layout.SetPageHeader([width, project, panelName](int) { return ConfigHeader(width, project, panelName); });
    layout.SetPageFooter([width](int page) { return TReportForm::PageNumberBand(width, page); });
    // Both Build methods return at once on null, so this band of height 0 is all the body such a
    // report gets.
    if (!row)
        layout.Add(TReportBand(0));
    return row;
}

// Puts each line of the comment in a band of its own, with the caption beside the first one.
// Splitting keeps empty parts: "A\n\nB" gives three bands, the middle one blank. An empty comment
// still splits into one empty part, so the caption prints even then.
void AddComment(TBandedLayout& layout, const TXmlRow& panel)
{
    const QString comment = CommentText(panel.Text(QStringLiteral("Comment")));
    const QStringList lines = comment.split(QLatin1Char('\n'));
    const qreal width = layout.ContentWidth();
    TTextStyle bold;
    bold.Bold = true;
    for (int i = 0; i < lines.size(); ++i) {
        TReportBand band(12);
        if (i == 0)
            band.Text(0, 1, 80, 10, LocalizeText(QStringLiteral("Comment")), bold);
        band.Text(82, 1, width - 82, 10, lines[i]);
        layout.Add(band);
    }
}

// Cell function of the account tables. The format column gets a second conversion after the usual
// field text. It is recognised by its field name, not its caption, so renaming the field in
// AccountColumns without changing this test would print the unconverted text.
QString AccountCell(const TXmlRow& row, const TReportField& field)
{
    const QString text = FieldText(row, field);
    return field.Field == QLatin1String("Format") ? AccountFormatText(text) : text;
}

const TFields& AccountColumns()
{
    // Built once, on the first call, and shared by the reports from then on. The captions are
    // stored unlocalized; a LocalizeText call in this list would freeze them in the language of
    // that first call.
    static const TFields columns = {F("#", "Number"),          F("Format", "Format"),
                                    F("Account Code", "AccountCode"), F("Phone Number 1", "PrimaryPhone"),
                                    F("Phone Number 2", "SecondaryPhone"), F("Retry Count", "RetryCount"),
                                    F("Retry Time", "RetryTime"), F("Event Restore", "EventRestore", true)};
    return columns;
}

// Event rows whose 4/2 digits print side by side in one column.
void AddEventTable(TBandedLayout& layout, const TXmlRowSet& rows, const std::vector<QStringList>& columns)
{
    // Each column: its caption, then its parts: "t:Field" (translated), "Field", or a literal
    // text; the parts print joined with a blank.
    TFields fields;
    // A table field has room for one name, so the parts of a column are packed into it with '|'
    // between them: {"4/2 Event Digits", "Event_Digit_1", "Event_Digit_2"} becomes the field
    // "Event_Digit_1|Event_Digit_2". A part must not contain '|' itself, and a column needs at
    // least its caption, since first() requires an element. The translate flag stays false because
    // translation is decided part by part.
    for (const QStringList& column : columns)
        fields.push_back({column.first(), column.mid(1).join(QLatin1Char('|')), false});
    // Unpacks the field again for each cell. Digits 3 and 1 print as "3 1". An empty value still
    // takes its place in the join, so 3 and an empty second digit give "3" followed by a blank.
    AddFieldTable(layout, rows, fields, [](const TXmlRow& row, const TReportField& field) {
        QStringList parts;
        for (QString part : field.Field.split(QLatin1Char('|'))) {
            const bool translate = part.startsWith(QLatin1String("t:"));
            // The prefix must go before the lookup, as the row knows the field by its bare name.
            // The loop variable is a copy for this reason.
            if (translate)
                part = part.mid(2);
            // A part that is no field of the row stands for itself. This is how the "-" separators
            // of the coder column get printed, and it also means that an absent or mistyped field
            // prints its own name instead of a blank.
            const QString value = row.Fields().IndexOf(part) >= 0 ? row.Text(part) : part;
            parts << (translate ? TranslateValue(value) : value);
        }
        return parts.join(QLatin1Char(' '));
    });
}

// The order of the eight entries is fixed: month, week, day and hour of the start, then the same
// four of the end, because AddDaylightGrid picks them by position. The two lists differ only in
// whether the hours are translated.
const TFields& DaylightGrid(bool translateHours)
{
    static const TFields translated = {F("Start Month", "DSTStartMonth", true), F("Start Week", "DSTStartWeek", true),
                                       F("Start Day", "DSTStartDay", true),     F("Start Hour", "DSTStartHour", true),
                                       F("End Month", "DSTEndMonth", true),     F("End Week", "DSTEndWeek", true),
                                       F("End Day", "DSTEndDay", true),         F("End Hour", "DSTEndHour", true)};
    static const TFields plainHours = {F("Start Month", "DSTStartMonth", true), F("Start Week", "DSTStartWeek", true),
                                       F("Start Day", "DSTStartDay", true),     F("Start Hour", "DSTStartHour"),
                                       F("End Month", "DSTEndMonth", true),     F("End Week", "DSTEndWeek", true),
                                       F("End Day", "DSTEndDay", true),         F("End Hour", "DSTEndHour")};
    return translateHours ? translated : plainHours;
}

// The daylight saving grid: rows "Start" and "End", columns "Month", "Week", "Day", "Hour".
void AddDaylightGrid(TBandedLayout& layout, const TXmlRow& panel, bool translateHours)
{
    const TFields& grid = DaylightGrid(translateHours);
    // Five equal columns, the first for the row captions. The texts are 3 narrower than their
    // column to keep neighbours apart: with a width of 500 a column is 100, and the hour starts at
    // 400 and is 97 wide.
    const qreal cell = layout.ContentWidth() / 5;
    TTextStyle bold;
    bold.Bold = true;
    TReportBand head(13);
    // Must follow the order of the fields in DaylightGrid, since heads and values are matched by
    // position alone.
    const char* heads[] = {"Month", "Week", "Day", "Hour"};
    for (int k = 0; k < 4; ++k)
        head.Text((k + 1) * cell, 1, cell - 3, 11, LocalizeText(QString::fromLatin1(heads[k])), bold);
    layout.Add(head);
    const char* rowsCaptions[] = {"Start", "End"};
    for (int r = 0; r < 2; ++r) {
        TReportBand band(12);
        band.Text(0, 1, cell - 3, 10, LocalizeText(QString::fromLatin1(rowsCaptions[r])), bold);
        // Row r takes the four fields from r * 4 on. The end week, for example, is r = 1 and k =
        // 1, which gives entry 5.
        for (int k = 0; k < 4; ++k)
            band.Text((k + 1) * cell, 1, cell - 3, 10, FieldText(panel, grid[std::size_t(r * 4 + k)]));
        layout.Add(band);
    }
}

// The two groups have the same fields apart from a suffix, so the names are composed: group 'A'
// turns "RZI1" into "RZI1_A". The matrix entry is added between the fixed entries and "RRM
// Common", which keeps the common entry last in both variants.
TFields PeripheralFields(char group, bool withMatrix)
{
    auto name = [group](const char* base) { return QString::fromLatin1(base) + QLatin1Char('_') + QLatin1Char(group); };
    TFields fields = {{QStringLiteral("RSI"), name("RSI"), true},
                      {QStringLiteral("RZI (Zone 1 - 5)"), name("RZI1"), true},
                      {QStringLiteral("RZI (zone 6 - 10)"), name("RZI2"), true},
                      {QStringLiteral("RRM (zone 1 - 5)"), name("RRM1"), true},
                      {QStringLiteral("RRM (zone 6 - 10)"), name("RRM2"), true}};
    if (withMatrix)
        fields.push_back({QStringLiteral("RRM Matrix"), name("RRM3"), true});
    fields.push_back({QStringLiteral("RRM Common"), name("RRM4"), true});
    return fields;
}

// Group 1 on paper is the suffix A in the data, and group 2 is B. The withMatrix flag is passed to
// both, so the groups show the same set of lines.
void AddPeripherals(TBandedLayout& layout, const TXmlRow& panel, bool withMatrix)
{
    AddHeading(layout, LocalizeText(QStringLiteral("Peripherals")));
    AddHeading(layout, LocalizeText(QStringLiteral("Group 1")), 9);
    AddFieldPairs(layout, panel, PeripheralFields('A', withMatrix));
    AddHeading(layout, LocalizeText(QStringLiteral("Group 2")), 9);
    AddFieldPairs(layout, panel, PeripheralFields('B', withMatrix));
}

// Composes the field names, as the same settings are stored under different names for each dialer.
// The prefix goes before the first twelve names, the suffix after the last four, which take no
// prefix: "Dialer_" with "1" gives "Dialer_Mode" and "LineCut1Duration1". Empty arguments give
// "Mode" and "LineCut1Duration". Every entry is marked for translation; a caller that wants plain
// values must clear the flag in its own copy.
TFields DialerFields(const QString& prefix, const QString& advancedSuffix, const char* frequencyField)
{
    auto f = [](const char* caption, const QString& field) { return TReportField{QString::fromUtf8(caption), field, true}; };
    return {f("Mode", prefix + QStringLiteral("Mode")),
            f("Phone Number", prefix + QStringLiteral("PhoneNumber")),
            f("Callback Enable", prefix + QStringLiteral("CallBackRequired")),
            f("Callback Number", prefix + QStringLiteral("CallBackPhone")),
            f("AC Fail Delay", prefix + QStringLiteral("AC_Fail_Delay")),
            f("Line 1 Dialing", prefix + QStringLiteral("PulseDialing1")),
            f("Line 2 Dialing", prefix + QStringLiteral("PulseDialing2")),
            f("Swinger Shutdown", prefix + QStringLiteral("SwingerShutdown")),
            f("Transmission Test Time", prefix + QStringLiteral("SelfCheckTimeOfDay")),
            f("Transmission Test Frequency", prefix + QString::fromLatin1(frequencyField)),
            f("Ring Type", prefix + QStringLiteral("RingTypeToAnswer")),
            f("Rings To Answer", prefix + QStringLiteral("AnswerOnRingNumber")),
            f("Dialer Line 1 Cut Duration", QStringLiteral("LineCut1Duration") + advancedSuffix),
            f("Dialer Line 2 Cut Duration", QStringLiteral("LineCut2Duration") + advancedSuffix),
            f("Calling Party Disconnect", QStringLiteral("CallingPartyDisconnect") + advancedSuffix),
            f("Dial Tone TimeOut", QStringLiteral("DialToneTimeOut") + advancedSuffix)};
}

// These names carry no dialer prefix, so the VOXDACT section and the Vox panel report can share
// one list.
const TFields& RestoreFaultFields()
{
    static const TFields fields = {F("Account 1 Restore", "Account1Restore", true),
                                   F("Account 2 Restore", "Account2Restore", true),
                                   F("Ground Fault", "GroundFault", true), F("Blind Call Dial", "BlindCallDial", true)};
    return fields;
}

} // namespace

// ---- Plain conventional panels ----

TFormReportConvPanel::TFormReportConvPanel()
    : TPanelRowForm(QStringLiteral("Conventional Panel Configuration Report"), TPageOrientation::Portrait,
                    QStringLiteral("ConvPanel.xtr"))
{
}

// The dialer model decides what appears between the zone tables and the peripherals. TORDACT and
// VOXDACT each bring dialer, account and event sections, read from differently named fields and
// lists. With another model, or an empty one, those sections are left out and the peripherals
// follow the zones.
void TFormReportConvPanel::Build(TBandedLayout& layout)
{
    const TXmlRow* row = BeginConfigReport(layout, fRows, ProjectName());
    if (!row)
        return;
    const TXmlRow& panel = *row;
    // Upper case makes the comparisons below independent of how the model was typed: "Voxdact" and
    // "VOXDACT" both match.
    const QString dialerModel = panel.Text(QStringLiteral("Dialer_Model")).toUpper();
    const bool tordact = dialerModel == QLatin1String("TORDACT");
    const bool voxdact = dialerModel == QLatin1String("VOXDACT");

    AddHeading(layout, LocalizeText(QStringLiteral("Info")), 9);
    // The two dates are stored as number texts, so they are converted first and handed over as
    // finished values with V instead of as field names.
    AddFieldPairs(layout, panel,
                  {F("Market", "MarketCode", true), F("Model", "Model"), F("Version", "Version"),
                   F("Dialer Version", "Dialer_Version1"), F("Revision Level", "Revision_Level"),
                   V("Start Date", FloatTextToDateText(panel.Text(QStringLiteral("StartDate")))),
                   V("Last Modified", FloatTextToDateText(panel.Text(QStringLiteral("LastModified"))))});
    AddHeading(layout, LocalizeText(QStringLiteral("Operation")), 9);
    AddFieldPairs(layout, panel,
                  {F("Banner Line 1", "LCDMessage1"), F("Banner Line 2", "LCDMessage2"),
                   F("Reset Inhibit", "ResetInhibit", true), F("Auto Signal Silence", "autoSignalSilenceTimer", true),
                   F("Aux Power Reset", "auxPowerReset", true)});
    AddHeading(layout, LocalizeText(QStringLiteral("Contact")), 9);
    AddFieldPairs(layout, panel,
                  {F("Contact Name", "Name1"), F("Address Line 1", "Address1"), F("Address Line 2", "Address2"),
                   F("City", "City"), F("State", "State"), F("Postal Code", "PostalCode"),
                   F("Country", "Country", true), F("Phone", "Phone2"), F("Fax", "FAX"), F("E-Mail Address", "Email")});
    AddComment(layout, panel);
    // The text shown depends on one test: a model other than TORDACT is printed as T-DACT.
    AddFieldPairs(layout, panel,
                  {V("Dialer Mode", tordact ? QStringLiteral("TORDACT") : QStringLiteral("T-DACT"), true)});

    // IDC zones: NAC 3 and NAC 4 only exist on the 10-zone panels.
    const TXmlRowSet& idc = Nested(panel, "IDCZone");
    // The panel size is taken from the length of the zone list, and exactly 10 is required. A list
    // of 5 zones, or an absent one, counts as a small panel.
    const bool tenZones = idc.Count() == 10;
    layout.NewPage();
    AddHeading(layout, LocalizeText(QStringLiteral("IDC Zones")));
    AddFieldTable(layout, idc,
                  {F("#", "Number"), F("Description", "IDCName"), F("Zone Type", "ReportType", true),
                   F("Class", "IDCClass", true), F("Act Reporting", "Act_Reporting", true),
                   F("Trbl Reporting", "Trbl_Reporting", true), F("NAC 1", "NAC1", true), F("NAC 2", "NAC2", true),
                   F("NAC 3", "NAC3", true), F("NAC 4", "NAC4", true)},
                  [tenZones](const TXmlRow& zone, const TReportField& field) {
                      // The columns stay in the table for both sizes, and small panels get "n/a"
                      // whatever the data holds. The text goes through TranslateValue by hand
                      // because this path bypasses FieldText.
                      if (!tenZones && (field.Field == QLatin1String("NAC3") || field.Field == QLatin1String("NAC4")))
                          return TranslateValue(QStringLiteral("n/a"));
                      return FieldText(zone, field);
                  });
    AddHeading(layout, LocalizeText(QStringLiteral("NAC Zones")));
    AddFieldTable(layout, Nested(panel, "NACZone"),
                  {F("#", "Number"), F("Description", "NACName"), F("Output Type", "NACType", true),
                   F("Class", "NACClass", true), F("Trbl Reporting", "CMS_Trouble_Reporting", true),
                   F("Silenceable", "Silenceable", true)});

    // The two model flags compare the same text with different literals, so at most one of them is
    // true and the TORDACT and VOXDACT blocks cannot both print.
    if (tordact) {
        layout.NewPage();
        AddHeading(layout, LocalizeText(QStringLiteral("Dialer")));
        AddFieldPairs(layout, panel, DialerFields(QStringLiteral("Dialer_"), QStringLiteral("1"), "SelfCheckDelay"));
        AddHeading(layout, LocalizeText(QStringLiteral("Accounts")));
        AddFieldTable(layout, Nested(panel, "Account"), AccountColumns(), AccountCell);
    }
    // Same layout of dialer and accounts as for TORDACT, but read from the "VoxDialer_" names, the
    // "2" suffix and the VoxAccount list. Passing a TORDACT name here would print that dialer's
    // settings under this one.
    if (voxdact) {
        AddHeading(layout, LocalizeText(QStringLiteral("Dialer")));
        AddFieldPairs(layout, panel, DialerFields(QStringLiteral("VoxDialer_"), QStringLiteral("2"), "SelfCheckDelay"));
        AddFieldPairs(layout, panel, RestoreFaultFields());
        AddHeading(layout, LocalizeText(QStringLiteral("Daylight Saving")), 9);
        AddFieldPairs(layout, panel, {F("Adjustment", "DSTAdjustment")});
        AddDaylightGrid(layout, panel, true);
        AddHeading(layout, LocalizeText(QStringLiteral("Accounts")));
        AddFieldTable(layout, Nested(panel, "VoxAccount"), AccountColumns(), AccountCell);
    }
    const QString eventCaption = QStringLiteral("Event");
    // An event carries a single pair of digits here. The first digits used for restores are
    // panel-wide, so they follow as plain pairs after the event tables instead of as a column.
    if (tordact) {
        layout.NewPage();
        AddHeading(layout, LocalizeText(QStringLiteral("System Events")));
        AddEventTable(layout, Nested(panel, "SystemEvent"),
                      {{eventCaption, QStringLiteral("t:Name")}, {QStringLiteral("CID"), QStringLiteral("CID")},
                       {QStringLiteral("4/2 Event Digits"), QStringLiteral("Event_Digit_1"), QStringLiteral("Event_Digit_2")},
                       {QStringLiteral("Account"), QStringLiteral("t:Dialer")}});
        layout.NewPage();
        AddHeading(layout, LocalizeText(QStringLiteral("IDC Events")));
        AddEventTable(layout, Nested(panel, "IDCEvent"),
                      {{eventCaption, QStringLiteral("t:Name")}, {QStringLiteral("CID"), QStringLiteral("CID")},
                       {QStringLiteral("4/2 Event Digits"), QStringLiteral("Event_Digit_1"), QStringLiteral("Event_Digit_2")}});
        AddHeading(layout, LocalizeText(QStringLiteral("NAC Events")));
        // The rows come from the panel row set itself, not from a nested list, so the table has
        // one line per row of fRows and looks up Name2, CID and the digits on the panel row.
        AddEventTable(layout, fRows,
                      {{eventCaption, QStringLiteral("t:Name2")}, {QStringLiteral("CID"), QStringLiteral("CID")},
                       {QStringLiteral("4/2 Event Digits"), QStringLiteral("Event_Digit_1"), QStringLiteral("Event_Digit_2")}});
        AddHeading(layout, LocalizeText(QStringLiteral("Restore Events")));
        AddFieldPairs(layout, panel,
                      {V("Event", QStringLiteral("Restore"), true),
                       F("NAC 4/2 Restore First Digit", "NAC_Restore_Code"),
                       F("IDC 4/2 Restore First Digit", "IDC_Restore_Code"),
                       F("System 4/2 Restore First Digit", "System_Restore_Code")});
    }
    if (voxdact) {
        // Caption first, then the two digit fields, as AddEventTable expects. The definitions are
        // shared by the three tables below so that their digit columns stay alike. Unlike TORDACT,
        // an event has its own restore digits.
        const QStringList active = {QStringLiteral("Active 4/2 Digits"), QStringLiteral("Act_42_Digit_1"),
                                    QStringLiteral("Act_42_Digit_2")};
        const QStringList restore = {QStringLiteral("Restore 4/2 Digits"), QStringLiteral("Res_42_Digit_1"),
                                     QStringLiteral("Res_42_Digit_2")};
        layout.NewPage();
        AddHeading(layout, LocalizeText(QStringLiteral("System Events")));
        AddEventTable(layout, Nested(panel, "VoxSystemEvent"),
                      {{eventCaption, QStringLiteral("t:Name")}, {QStringLiteral("CID"), QStringLiteral("CID")}, active,
                       restore, {QStringLiteral("Account"), QStringLiteral("t:Dialer")}});
        AddHeading(layout, LocalizeText(QStringLiteral("IDC Events")));
        AddEventTable(layout, Nested(panel, "VoxIDCEvent"),
                      {{eventCaption, QStringLiteral("t:Name")}, {QStringLiteral("CID"), QStringLiteral("CID")}, active, restore});
        AddHeading(layout, LocalizeText(QStringLiteral("NAC Events")));
        AddEventTable(layout, Nested(panel, "VoxNACEvent"),
                      {{eventCaption, QStringLiteral("t:Name")}, {QStringLiteral("CID"), QStringLiteral("CID")}, active, restore});
    }
    layout.NewPage();
    // The waiting ends when the last section is reached.
    StartReport();
    // Without the matrix line; the RRM3 fields are not read for these panels.
    AddPeripherals(layout, panel, false);
}

// ---- Vox panels ----

TFormReportVoxPanel::TFormReportVoxPanel()
    : TPanelRowForm(QStringLiteral("Panel Configuration Report"), TPageOrientation::Portrait, QStringLiteral("VoxPanel.xtr"))
{
}

// Unlike the conventional report this one has no branches on the dialer model: once there is a
// panel row, its sections are all added, and a list absent from the data leaves its table without
// rows.
void TFormReportVoxPanel::Build(TBandedLayout& layout)
{
    const TXmlRow* row = BeginConfigReport(layout, fRows, LocalizeText(QStringLiteral("Project : ")) + ProjectName());
    if (!row)
        return;
    const TXmlRow& panel = *row;
    AddHeading(layout, LocalizeText(QStringLiteral("Info")), 9);
    // Some field names differ from the conventional report: the version is Version1 here and
    // Version there, the dialer version Dialer_Version here and Dialer_Version1 there. The contact
    // name differs too, so the lists of the two reports cannot be exchanged.
    AddFieldPairs(layout, panel,
                  {F("Market", "MarketCode"), F("Model", "Model"), F("Version", "Version1"),
                   F("Dialer Version", "Dialer_Version"), F("Revision Level", "Revision_Level"),
                   V("Start Date", FloatTextToDateText(panel.Text(QStringLiteral("StartDate")))),
                   V("Last Modified", FloatTextToDateText(panel.Text(QStringLiteral("LastModified"))))});
    AddHeading(layout, LocalizeText(QStringLiteral("Operation")), 9);
    AddFieldPairs(layout, panel,
                  {F("Banner Line 1", "LCDMessage1"), F("Banner Line 2", "LCDMessage2"),
                   F("Reset Inhibit", "ResetInhibit", true), F("Auto Signal Silence", "autoSignalSilenceTimer", true),
                   F("Aux Power Reset", "auxPowerReset", true), F("Daylight Saving", "DST", true),
                   F("Operating Mode", "PanelOperatingMode", true), F("AC Fail Delay", "ACFailDelay"),
                   F("Auto NAC Silence", "AutoNACSilence"), F("RRM Common Mode", "RRMCommonMode", true),
                   F("Water Flow Delay", "WaterFlowDelay"), F("Disable Lockout", "DisableLockOut", true)});
    AddHeading(layout, LocalizeText(QStringLiteral("Contact")), 9);
    AddFieldPairs(layout, panel,
                  {F("Contact Name", "Name"), F("Address Line 1", "Address1"), F("Address Line 2", "Address2"),
                   F("City", "City"), F("State", "State"), F("Postal Code", "PostalCode"), F("Country", "Country"),
                   F("Phone", "Phone2"), F("Fax", "FAX"), F("E-Mail Address", "Email")});
    AddComment(layout, panel);

    AddHeading(layout, LocalizeText(QStringLiteral("NAC Zones")));
    // The translation flags are the reverse of the conventional report for two columns: the
    // description is translated and the class is printed as stored. The IDC table below does the
    // same.
    AddFieldTable(layout, Nested(panel, "NACZone"),
                  {F("#", "Number"), F("Description", "NACName", true), F("Output Type", "NACType", true),
                   F("Class", "NACClass"), F("Trbl Reporting", "CMS_Trouble_Reporting", true),
                   F("Silenceable", "Silenceable", true)});
    AddHeading(layout, LocalizeText(QStringLiteral("IDC Zones")));
    AddFieldTable(layout, Nested(panel, "IDCZone"),
                  {F("#", "Number"), F("Description", "IDCName", true), F("Zone Type", "ReportType", true),
                   F("Class", "IDCClass"), F("Act Reporting", "Act_Reporting", true),
                   F("Trbl Reporting", "Trbl_Reporting", true), F("NAC 1", "NAC1", true), F("NAC 2", "NAC2", true),
                   F("NAC 3", "NAC3", true), F("NAC 4", "NAC4", true)});
    // A second table over the same zones, for columns that did not go into the first; the number
    // is repeated so that the lines can be matched. The coder column mixes fields and literals:
    // values 1, 2, 3 and 4 print as "1 - 2 - 3 - 4".
    AddEventTable(layout, Nested(panel, "IDCZone"),
                  {{QStringLiteral("#"), QStringLiteral("Number")},
                   {QStringLiteral("Service Detector Enable"), QStringLiteral("t:ServiceDetectorEnable")},
                   {QStringLiteral("Non Latching"), QStringLiteral("t:NonLatching")},
                   {QStringLiteral("Matrix RRM Relay"), QStringLiteral("MatrixRRMRelay")},
                   {QStringLiteral("Coder"), QStringLiteral("Coder1"), QStringLiteral("-"), QStringLiteral("Coder2"),
                    QStringLiteral("-"), QStringLiteral("Coder3"), QStringLiteral("-"), QStringLiteral("Coder4")}});

    layout.NewPage();
    AddHeading(layout, LocalizeText(QStringLiteral("Dialer")));
    // The fields of this family have neither prefix nor suffix, hence the two empty strings. The
    // list is returned by value, so changing its flags below does not touch the conventional
    // report.
    TFields dialer = DialerFields(QString(), QString(), "TestMessageFrequency");
    // Turns translation off for values to be printed as stored, such as phone numbers and
    // durations. The names must equal what DialerFields composes with empty arguments; one that
    // does not match stays translated without notice. The "LineCut" test covers both line cut
    // durations. Mode, callback enable, AC fail delay, the two dialing entries and the ring type
    // remain translated.
    for (TReportField& field : dialer)
        if (field.Field == QLatin1String("SwingerShutdown") || field.Field == QLatin1String("SelfCheckTimeOfDay")
            || field.Field == QLatin1String("TestMessageFrequency") || field.Field == QLatin1String("AnswerOnRingNumber")
            || field.Field.startsWith(QLatin1String("LineCut")) || field.Field == QLatin1String("CallingPartyDisconnect")
            || field.Field == QLatin1String("DialToneTimeOut") || field.Field == QLatin1String("PhoneNumber")
            || field.Field == QLatin1String("CallBackPhone"))
            field.Translate = false;
    AddFieldPairs(layout, panel, dialer);
    AddFieldPairs(layout, panel, RestoreFaultFields());
    AddHeading(layout, LocalizeText(QStringLiteral("Daylight Saving")), 9);
    AddFieldPairs(layout, panel, {F("Adjustment", "DSTAdjustment")});
    // Here the hours are printed as stored, while the VOXDACT section of the conventional report
    // translates them.
    AddDaylightGrid(layout, panel, false);
    AddHeading(layout, LocalizeText(QStringLiteral("Accounts")));
    AddFieldTable(layout, Nested(panel, "Account"), AccountColumns(), AccountCell);

    // These four column definitions are used by the three event tables below, so a change to one
    // of them applies to system, IDC and NAC events together.
    const QStringList activation = {QStringLiteral("4/2 Activation"), QStringLiteral("Act_42_Digit_1"),
                                    QStringLiteral("Act_42_Digit_2")};
    const QStringList restoration = {QStringLiteral("4/2 Restoration"), QStringLiteral("Res_42_Digit_1"),
                                     QStringLiteral("Res_42_Digit_2")};
    const QStringList event = {QStringLiteral("Event"), QStringLiteral("t:Name")};
    const QStringList cid = {QStringLiteral("CID"), QStringLiteral("CID")};
    layout.NewPage();
    AddHeading(layout, LocalizeText(QStringLiteral("System Events")));
    AddEventTable(layout, Nested(panel, "SystemEvent"),
                  {event, cid, activation, restoration, {QStringLiteral("Account"), QStringLiteral("t:Dialer")}});
    layout.NewPage();
    AddHeading(layout, LocalizeText(QStringLiteral("IDC Events")));
    AddEventTable(layout, Nested(panel, "IDCEvent"), {event, cid, activation, restoration});
    AddHeading(layout, LocalizeText(QStringLiteral("NAC Events")));
    // The NAC events have a nested list of their own here, in contrast to the TORDACT section,
    // which reads them from the panel row.
    AddEventTable(layout, Nested(panel, "NACEvent"), {event, cid, activation, restoration});
    // Called before the last section is added, as in the conventional report, so a section
    // appended later belongs above this call if the peripherals are to stay last.
    StartReport();
    layout.NewPage();
    // With the matrix line, which adds RRM3_A to the first group and RRM3_B to the second.
    AddPeripherals(layout, panel, true);
}

} // namespace zel
