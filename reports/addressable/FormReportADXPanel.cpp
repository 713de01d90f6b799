/*
 * Lays out the configuration report of one addressable panel as a run of bands. SetPanelFileName
 * loads the panel file, has the correlation document built from its first row and reads that
 * document back. Build then sets the page heading and passes the row, the optional panel object
 * and the correlation rows to a TADXPanelLayout. Its section methods append to one shared layout,
 * so the order in which Build calls them is the order in print, and a section that opens no page
 * continues on the page of the one before. The layout's continuation header is shared as well: a
 * section that sets it for its rows clears it again before it ends.
 */
#include "reports/addressable/FormReportADXPanel.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/PropADXPanel.h"
#include "panels/ADXPanel.h"
#include "reports/addressable/ADXReportTable.h"
#include "reports/addressable/ADXReportValues.h"
#include "reports/addressable/CorrelationReportDocument.h"
#include "reports/addressable/GroupMask.h"
#include "reports/pipeline/ReportSections.h"
#include "reports/pipeline/ReportValues.h"


namespace zel {
namespace {

// The translation step of this report: the text is translated first, then every "_" prints as
// a blank.
QString TranslatedFirst(const QString& value)
{
    // An empty value goes back as it is, so no translation is looked up for it.
    if (value.isEmpty())
        return value;
    // The lookup sees the stored text with its underscores, and the replacement works on the
    // result. A value "Zone_Alarm" is therefore looked up under that spelling and, if it comes
    // back unchanged, prints as "Zone Alarm". Swapping the two steps would look up a different
    // key.
    return LocalizeText(value).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString TranslatedFirst(const TXmlRow& row, const char* field)
{
    return TranslatedFirst(Text(row, field));
}

// Whether the model is one of the four small ones. The whole name is compared without regard to
// case: "qora" matches "QorA", while "QorA2" does not.
bool IsSmallPanelModel(const QString& model)
{
    for (const char* name : {"QorA", "QorB", "SarnA", "SarnB"})
        if (model.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Reads a whole number and gives -1 for text that is empty, not a number or too large for 64 bits.
// The callers rely on -1 falling outside their ranges: zones start at 1, correlation numbers start
// at 1, and a zone bit is positive, so unreadable text matches nothing there.
qint64 Number(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

// Writes the report sections for one panel row. It keeps references to the layout, the row and the
// correlation rows, so these must outlive it; Build creates it as a local and uses it at once. The
// panel object may be null, in which case the model comes from the file.
class TADXPanelLayout {
public:
    TADXPanelLayout(TBandedLayout& layout, const TXmlRow& panel, TADXPanel* object, const TXmlRowSet& correlations)
        : fLayout(layout), fRow(panel), fPanel(object), fCorrelations(correlations), fWidth(layout.ContentWidth())
    {
        const QString fileModel = Text(panel, "Model");
        // The two small-model flags are taken from different sources and can differ when the file
        // and the panel object name different models. This one follows the file and decides the
        // columns of the detector list.
        fSmallModelHeadings = IsSmallPanelModel(fileModel);
        const QString objectModel =
            object && object->PropPanel() ? EnumToStr(object->PropPanel()->Model()) : fileModel;
        // This one follows the panel object when it has its properties, otherwise the file, and
        // decides the details printed for a loop.
        fSmallModelLoops = IsSmallPanelModel(objectModel);
    }

    void PanelData();
    void TelcoDialer();
    void Accounts();
    void IPSettings();
    void Loops();
    void Zones();
    void UserKeys();
    void CorrelationGroups();
    void Annunciators();
    void Printer();
    void NACCircuits();

private:
    void Pairs(const QString& heading, const std::vector<std::pair<const char*, QString>>& pairs, int perRow = 2);
    void DetectorList(const QString& loop, const TXmlRowSet& detectors);
    void ModuleList(const QString& loop, const TXmlRowSet& modules);
    // Looks up one device setting by loop and address through the panel object, with the text of
    // the file's row passed along as the last argument. The field and property names are given
    // separately because their spellings differ, as in "AltSensitivity" and "Alt_Sensitivity".
    QString DeviceValue(const QString& loop, const TXmlRow& device, const char* field, const char* property,
                        const char* prefix) const
    {
        return PanelDeviceDisplayValue(fPanel, loop, Text(device, "Address"), QString::fromLatin1(property),
                                       QString::fromLatin1(prefix), Text(device, field));
    }
    // The printed type is found by loop and address through the panel object, not read from the
    // row's DeviceType. Code that has to decide by type, as in DetectorList, compares the row's
    // text instead, which no translation changes.
    QString DeviceType(const QString& loop, const TXmlRow& device) const
    {
        return TranslateValue(PanelDeviceTypeText(fPanel, loop, Text(device, "Address")));
    }
    // Both message lines share one cell, divided by a line break. The break is there even when one
    // or both lines are empty.
    static QString Messages(const TXmlRow& row)
    {
        return Text(row, "MessageLine1") + QLatin1Char('\n') + Text(row, "MessageLine2");
    }

    TBandedLayout& fLayout;
    const TXmlRow& fRow;
    TADXPanel* fPanel;
    const TXmlRowSet& fCorrelations;
    qreal fWidth;
    // Set from the model in the file; when true, DetectorList leaves out the serial number.
    bool fSmallModelHeadings = false;
    // Set from the model of the panel object, or of the file without one; when true, Loops leaves
    // out the mapping entry.
    bool fSmallModelLoops = false;
};

// Prints caption and value pairs, perRow of them side by side in one band, filling each band from
// left to right. perRow must be at least 1, since it divides the width and is the step of the
// loop. Five pairs at two per row give three bands, the last of them half filled.
void TADXPanelLayout::Pairs(const QString& heading, const std::vector<std::pair<const char*, QString>>& pairs,
                            int perRow)
{
    // Callers pass an empty heading when the pairs belong under a heading that is already in the
    // layout.
    if (!heading.isEmpty())
        fLayout.Add(SubHeadingBand(fWidth, LocalizeText(heading)));
    const qreal cell = fWidth / perRow;
    TTextStyle caption;
    caption.Bold = true;
    for (std::size_t i = 0; i < pairs.size(); i += std::size_t(perRow)) {
        TReportBand band(12);
        for (int k = 0; k < perRow && i + std::size_t(k) < pairs.size(); ++k) {
            const auto& [name, value] = pairs[i + std::size_t(k)];
            const qreal x = k * cell;
            // The caption takes half the cell but at most 190, and the value gets the rest less a
            // gap of 4. A cell of 300 splits into 150 and 146, a cell of 500 into 190 and 306.
            const qreal captionWidth = qMin<qreal>(190, cell * 0.5);
            band.Text(x, 1, captionWidth, 10, LocalizeText(QString::fromUtf8(name)), caption);
            band.Text(x + captionWidth, 1, cell - captionWidth - 4, 10, value);
        }
        fLayout.Add(band);
    }
}

// Opens no page of its own: as the first section it starts where the layout begins.
void TADXPanelLayout::PanelData()
{
    const TXmlRow& p = fRow;
    AddHeading(fLayout, LocalizeText(QStringLiteral("Panel Data")));
    Pairs(QStringLiteral("Info"), {{"Market", Text(p, "MarketPlace")},
                                   {"Model", Text(p, "Model")},
                                   {"Version", Text(p, "PanelVersion")},
                                   {"Start Date", FloatTextToDateText(Text(p, "StartDate"))},
                                   {"Last Modified", FloatTextToDateText(Text(p, "LastModified"))}});
    // Values read with plain Text skip the translation step, so underscores in a banner line or a
    // version are not turned into blanks here. Choose between Text and TranslatedFirst accordingly
    // when adding a pair.
    Pairs(QStringLiteral("Operation"),
          {{"Banner Line 1", Text(p, "BannerLine1")},
           {"Banner Line 2", Text(p, "BannerLine2")},
           {"Reset Inhibit", TranslatedFirst(p, "ResetInhibit")},
           {"Auto Signal Silence", MinutesText(Text(p, "AutoSignalSilence"))},
           {"Daylight Saving", TranslatedFirst(p, "DaylightSavings")},
           {"Zone Resound", TranslatedFirst(p, "ZoneResound")},
           {"Printer Type", TranslatedFirst(p, "PrinterType")},
           {"AC Fail Delay", TranslatedFirst(p, "ACFailDelay")},
           {"In Suite Auto Signal Silence Timer", MinutesText(Text(p, "InSuiteAutoSignalSilenceTimer"))},
           {"Language", Text(p, "Language")},
           {"Annunciator Class", Text(p, "AnnunciatorClass")},
           {"Day Time", Text(p, "DayStart")},
           {"Number of Loops", Text(p, "NumberOfLoop")},
           {"Panel Firmware", Text(p, "PanelFirmwareVersion")},
           {"Database Version", Text(p, "DatabaseVersion")},
           {"Event Notification", TranslatedFirst(p, "EventNotification")},
           {"IP", Text(p, "Panel_IP")},
           {"Gateway", Text(p, "Gateway")},
           {"Subnet Mask", Text(p, "SubNetMask")},
           {"Voltage", Text(p, "Voltage")},
           {"Port", Text(p, "TCPIP_Port")},
           {"Standalone Mode", TranslatedFirst(p, "StandAlone")}});

    // Daylight saving: rows Start and End, columns Month, Week, Day, Hour.
    fLayout.Add(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("Daylight Saving"))));
    // The empty last column only takes up width, which keeps the five short columns together at
    // the left. The row below passes an empty value for it.
    const TColumns grid = {{"", 1}, {"Month", 1}, {"Week", 1}, {"Day", 1}, {"Hour", 1}, {"", 3}};
    fLayout.Add(ColumnHeadBand(fWidth, grid));
    for (const char* side : {"Start", "End"}) {
        // The untranslated side is part of the field name: "DST" + "Start" + "Month" reads
        // DSTStartMonth. Only the label at the start of the row is translated; translating s
        // itself would break the field lookup in other languages.
        const QString s = QString::fromLatin1(side);
        auto field = [&](const char* part) {
            return TranslatedFirst(fRow.Text(QStringLiteral("DST") + s + QString::fromLatin1(part)));
        };
        fLayout.Add(RowBand(fWidth, grid, {LocalizeText(s), field("Month"), field("Week"), field("Day"), field("Hour"), {}}));
    }
    Pairs(QString(), {{"Adjustment", Text(p, "DSTAdjustment")}});

    Pairs(QStringLiteral("Contact"), {{"Contact Name", Text(p, "ContactName")},
                                      {"Address Line 1", Text(p, "ContactAddress1")},
                                      {"Address Line 2", Text(p, "ContactAddress2")},
                                      {"City", Text(p, "ContactCity")},
                                      {"State", Text(p, "ContactState")},
                                      {"Postal Code", Text(p, "ContactPostalCode")},
                                      {"Country", Text(p, "ContactCountry")},
                                      {"Phone", Text(p, "ContactPhone")},
                                      {"Fax", Text(p, "ContactFAX")},
                                      {"E-Mail Address", Text(p, "ContactEmail")}});
    fLayout.Add(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("Comment"))));
    // Each line of the comment gets a band of its own, so a long comment is not one tall block.
    // The split keeps empty parts, so blank lines keep their height and an empty comment still
    // gives one blank band.
    for (const QString& line : CommentText(Text(p, "Comment")).split(QLatin1Char('\n'))) {
        TReportBand band(11);
        band.Text(0, 1, fWidth, 10, line);
        fLayout.Add(band);
    }
}

void TADXPanelLayout::TelcoDialer()
{
    const TXmlRow& p = fRow;
    // The accounts and the IP settings open no page themselves and follow the dialer settings from
    // here on.
    fLayout.NewPage();
    AddHeading(fLayout, LocalizeText(QStringLiteral("Telco Dialer")));
    Pairs(QString(), {{"Mode", TranslatedFirst(p, "DialerMode")},
                      {"Line 1 Dialing", TranslatedFirst(p, "DialerPulseDialing1")},
                      {"Line 2 Dialing", TranslatedFirst(p, "DialerPulseDialing2")},
                      {"Transmission Test Time", TranslatedFirst(p, "DialerTransmissionTestTime")},
                      {"Transmission Test Frequency", TranslatedFirst(p, "DialerTransmissionTestFrequency")},
                      {"Ring Type", TranslatedFirst(p, "DialerRingTypeToAnswer")},
                      {"Rings To Answer", TranslatedFirst(p, "DialerAnswerOnRingNumber")},
                      {"Dialer Line 1 Cut Duration", TranslatedFirst(p, "DialerLineCut1Duration")},
                      {"Dialer Line 2 Cut Duration", TranslatedFirst(p, "DialerLineCut2Duration")},
                      {"Calling Party Disconnect", TranslatedFirst(p, "DialerCallingPartyDisconnect")},
                      {"Dial Tone TimeOut", TranslatedFirst(p, "DialerDialToneTimeOut")},
                      {"Callback Enable", TranslatedFirst(p, "CallBackEnable")},
                      {"Callback Number", TranslatedFirst(p, "CallBackNumber")},
                      {"DTMF High Tone Level", TranslatedFirst(p, "DialerDTML_Level")},
                      {"DTMF Twist Ratio", TranslatedFirst(p, "DialerDTMT_Level")}});
}

// The heading, the column captions and the closing rule print even when the panel has no account
// rows, unlike the IP settings, which disappear entirely when there are none.
void TADXPanelLayout::Accounts()
{
    const TColumns columns = {{"#", 0.5},           {"Format", 1},       {"Account ID", 1},
                              {"Primary Phone Number", 2}, {"Secondary Phone Number", 2}, {"Retry Count", 1},
                              {"Retry Time", 1},     {"Acct Restore", 1}, {"Acct Report", 1.5}};
    fLayout.Add(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("Accounts"))));
    fLayout.Add(ColumnHeadBand(fWidth, columns));
    for (const TXmlRow& a : NestedRows(fRow, "Account").Rows())
        fLayout.Add(RowBand(fWidth, columns,
                            {Text(a, "Number"), TranslatedFirst(a, "Format"), TranslatedFirst(a, "AccountCode"),
                             TranslatedFirst(a, "PrimaryPhone"), TranslatedFirst(a, "SecondaryPhone"),
                             TranslatedFirst(a, "RetryCount"), TranslatedFirst(a, "RetryTime"),
                             TranslatedFirst(a, "AccountRestoration"), TranslatedFirst(a, "AccountReporting")}));
    fLayout.Add(RuleBand(fWidth));
}

void TADXPanelLayout::IPSettings()
{
    const TXmlRowSet& rows = NestedRows(fRow, "IPSetting");
    if (rows.IsEmpty())
        return;
    fLayout.Add(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("IP Settings"))));
    // Set after the first heading is in the layout, so the version marked as continued serves only
    // the pages that follow. It has to be cleared after the last row, or pages of later sections
    // would carry this heading too.
    fLayout.SetContinuationHeader(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("IP Settings")), true));
    // The number in the "IP Dialer" and "IP Account" labels counts the rows in document order. It
    // is not a field of the row; the row's own Number prints under "Account ID".
    int id = 0;
    for (const TXmlRow& r : rows.Rows()) {
        const QString number = QString::number(++id);
        const TColumns dialer = {{"", 1.2}, {"Receiver Type", 1}, {"Receiver Number", 1}, {"Line Number", 1},
                                 {"Hello Time", 1}, {"Time Out", 1}};
        const TColumns account = {{"", 1.2}, {"Account ID", 1}, {"IP Address", 1}, {"TCP/IP Port", 1},
                                  {"Account Restoration", 1}, {"Account Reporting", 1}};
        // One IP row (its dialer and its account) stays on one page.
        TReportBand band = ColumnHeadBand(fWidth, dialer);
        AppendBand(band, RowBand(fWidth, dialer,
                                 {LocalizeText(QStringLiteral("IP Dialer ")) + number, TranslatedFirst(r, "ReceiverType"),
                                  TranslatedFirst(r, "ReceiverNumber"), TranslatedFirst(r, "LineNumber"),
                                  TranslatedFirst(r, "HelloTime"), TranslatedFirst(r, "TimeOut")}));
        AppendBand(band, ColumnHeadBand(fWidth, account));
        AppendBand(band, RowBand(fWidth, account,
                                 {LocalizeText(QStringLiteral("IP Account ")) + number, Text(r, "Number"), Text(r, "IP"),
                                  Text(r, "TCPIPPort"), TranslatedFirst(r, "AccountRestoration"),
                                  TranslatedFirst(r, "AccountReporting")}));
        fLayout.Add(band);
    }
    fLayout.SetContinuationHeader(std::nullopt);
    fLayout.Add(RuleBand(fWidth));
}

// Lists the detectors of one loop. The column list and the value list below run in parallel by
// position, so a column added, moved or removed in one needs the same change in the other. The
// caller passes only lists that are not empty, because the headings and the rule are printed
// without a check.
void TADXPanelLayout::DetectorList(const QString& loop, const TXmlRowSet& detectors)
{
    // The small panels print the base type in place of the serial number.
    TColumns columns = {{"Loop", 0.7},
                        {"Address", 0.9},
                        {"Model", 1.1},
                        {"Device Type", 1.7},
                        {"Sensitivity", 1.2},
                        {"Alt. Sens.", 1},
                        {"Verification", 1.2},
                        {"Alt. Verify", 1},
                        {"Pre Alarm", 1},
                        {"Alt. Pre Alarm", 1},
                        {"Follows", 1},
                        {"Latched", 1},
                        {"Base Type", 1, "Standard"},
                        {"Serial Number", 1.4, "0000000000"},
                        {"Messages", 2},
                        {"Operation", 1.4},
                        {"AltOperation", 1.4},
                        {"Follow CO", 0.8}};
    // Eighteen columns become seventeen. Erasing index 12, "Base Type", moves "Serial Number" from
    // 13 to 12, and that wider column is then relabelled for the base type. Each row below drops
    // its value 13, the serial number, so that the base type at 12 stands under the new caption.
    // The fixed indexes depend on the order of the list above.
    if (fSmallModelHeadings) {
        columns.erase(columns.begin() + 12);
        columns[12].Caption = "Base Type";
        columns[12].Widest = "Standard";
    }
    const QString caption = LocalizeText(QStringLiteral("Detectors"));
    fLayout.Add(SubHeadingBand(fWidth, caption));
    fLayout.Add(ColumnHeadBand(fWidth, columns));
    // The continued caption and the column captions are joined into one band because the layout
    // takes a single band as its continuation header; this way both come back on a following page.
    TReportBand continued = SubHeadingBand(fWidth, caption, true);
    AppendBand(continued, ColumnHeadBand(fWidth, columns));
    fLayout.SetContinuationHeader(continued);
    for (const TXmlRow& d : detectors.Rows()) {
        const QString model = Text(d, "Model");
        const QString type = Text(d, "DeviceType");
        // Only the two heat and supervisory smoke types have an operation to show, and not on the
        // Sarna_MXB model. All other detectors print "N/A" in both operation columns. The
        // comparison is exact, including case, against the texts of the row.
        const bool operation = model != QLatin1String("Sarna_MXB") &&
                               (type == QLatin1String("Heat_Supv_Smoke_Latching") ||
                                type == QLatin1String("Heat_Supv_Smoke_Non_Latching"));
        const QString na = LocalizeText(QStringLiteral("N/A"));
        // Here the blanks are put in and the prefix is cut off before the translation, the reverse
        // of TranslatedFirst. "AltOperation_Alarm" becomes "AltOperation Alarm", then " Alarm",
        // and "Alarm" is what gets looked up. The prefix is found in any letter case.
        QString alt = Text(d, "AltOperation").replace(QLatin1Char('_'), QLatin1Char(' '));
        alt = LocalizeText(alt.remove(QStringLiteral("altoperation"), Qt::CaseInsensitive).trimmed());
        // Same steps as for the alternate operation, but "Follow" is removed only in this letter
        // case. "Follow_Alarm" would be looked up and printed as "Alarm".
        QString follow = Text(d, "FollowOption").replace(QLatin1Char('_'), QLatin1Char(' '));
        follow = LocalizeText(follow.remove(QStringLiteral("Follow")).trimmed());
        QStringList values = {loop,
                              Text(d, "Address"),
                              ShortModelText(model, true),
                              DeviceType(loop, d),
                              TranslatedFirst(DeviceValue(loop, d, "Sensitivity", "Sensitivity", "sg")),
                              TranslatedFirst(DeviceValue(loop, d, "AltSensitivity", "Alt_Sensitivity", "sg")),
                              TranslatedFirst(DeviceValue(loop, d, "Verification", "Verification", "")),
                              TranslatedFirst(DeviceValue(loop, d, "AltVerification", "Alt_Verification", "")),
                              TranslatedFirst(DeviceValue(loop, d, "PreAlarm", "Pre_Alarm", "pa")),
                              TranslatedFirst(DeviceValue(loop, d, "AltPreAlarm", "Alt_Pre_Alarm", "pa")),
                              follow,
                              TranslatedFirst(DeviceValue(loop, d, "Latched", "Latched", "")),
                              TranslatedFirst(d, "BaseType"),
                              Text(d, "SerialNumber"),
                              Messages(d),
                              operation ? DeviceType(loop, d) : na,
                              operation ? alt : na,
                              Text(d, "Follow_CO")};
        // Matches the column removed above; without it, all values from here on would stand one
        // column too far to the right.
        if (fSmallModelHeadings)
            values.removeAt(13);   // the serial number
        fLayout.Add(RowBand(fWidth, columns, values));
    }
    fLayout.SetContinuationHeader(std::nullopt);
    fLayout.Add(RuleBand(fWidth));
}

// Works as DetectorList does, with one fixed set of columns for all models. The caller must pass
// at least one module, since the headings and the rule are printed regardless.
void TADXPanelLayout::ModuleList(const QString& loop, const TXmlRowSet& modules)
{
    const TColumns columns = {{"Loop", 0.5},   {"Address", 0.7},    {"Model", 1.5},         {"Device Type", 2.5},
                              {"Verify", 0.8}, {"Alt. Vfy", 0.8},   {"Serial Number", 1.3}, {"Messages", 3}};
    const QString caption = LocalizeText(QStringLiteral("Modules"));
    fLayout.Add(SubHeadingBand(fWidth, caption));
    fLayout.Add(ColumnHeadBand(fWidth, columns));
    TReportBand continued = SubHeadingBand(fWidth, caption, true);
    AppendBand(continued, ColumnHeadBand(fWidth, columns));
    fLayout.SetContinuationHeader(continued);
    for (const TXmlRow& m : modules.Rows())
        fLayout.Add(RowBand(fWidth, columns,
                            {loop, Text(m, "Address"), ShortModelText(Text(m, "Model"), true), DeviceType(loop, m),
                             DeviceValue(loop, m, "Verification", "Verification", ""),
                             DeviceValue(loop, m, "AltVerification", "Alt_Verification", ""),
                             Text(m, "SerialNumber"), Messages(m)}));
    fLayout.SetContinuationHeader(std::nullopt);
    fLayout.Add(RuleBand(fWidth));
}

void TADXPanelLayout::Loops()
{
    // On a panel with one loop, the heading line of a loop numbered 2 is suppressed below. Its
    // detectors and modules are still listed if the file has them.
    const bool oneLoop = Text(fRow, "NumberOfLoop").trimmed() == QLatin1String("1");
    bool first = true;
    for (const TXmlRow& loop : NestedRows(fRow, "Loop").Rows()) {
        const QString num = Text(loop, "Num");
        const TXmlRowSet& detectors = NestedRows(loop, "Detector");
        const TXmlRowSet& modules = NestedRows(loop, "Module");
        // Skipping before the page is opened means that a panel without any devices gets no empty
        // loop page.
        if (detectors.IsEmpty() && modules.IsEmpty())
            continue;
        // Only the first loop with devices starts a page; the others follow on directly.
        if (first)
            fLayout.NewPage();
        first = false;
        // The heading with the wiring class needs detectors. A loop that has only modules goes
        // straight to the module list, where the first column of each row still gives the loop
        // number.
        if (!(oneLoop && num.trimmed() == QLatin1String("2")) && !detectors.IsEmpty()) {
            std::vector<std::pair<const char*, QString>> line = {
                {"Wiring Class", TranslatedFirst(loop, "LoopClass")},
                {"Mapping Enabled", TranslatedFirst(loop, "Mapping")},
                {"Fast Group Range", TranslatedFirst(loop, "FastGroupRange")}};
            // Removes "Mapping Enabled" by its position, so it must remain the second entry of the
            // list.
            if (fSmallModelLoops)
                line.erase(line.begin() + 1);
            fLayout.Add(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("Loop")) + QStringLiteral("   ") + num));
            Pairs(QString(), line);
        }
        if (!detectors.IsEmpty())
            DetectorList(num, detectors);
        if (!modules.IsEmpty())
            ModuleList(num, modules);
    }
}

// Prints each zone with the devices assigned to it. For every zone all loops are searched, which
// keeps the members in document order by loop, with the detectors of a loop before its modules.
void TADXPanelLayout::Zones()
{
    const TColumns columns = {{"", 1}, {"Loop", 0.5}, {"Address", 0.7}, {"Model", 1.5}, {"Device Type", 2.5},
                              {"Messages", 3}};
    bool first = true;
    for (const TXmlRow& zone : NestedRows(fRow, "Zone").Rows()) {
        const qint64 number = Number(Text(zone, "Number"));
        // The limit of 63 keeps the bit below the sign bit of the signed 64-bit value: zone 63
        // shifts by 62. It also drops zones whose number cannot be read, as these come back as -1
        // and would give a negative shift.
        if (number < 1 || number > 63)
            continue;
        // A device stores its zone as a bit value, not as a number: zone 5 gives 1 << 4 = 16, so a
        // device with Zone "16" is a member and one with "5" is not. The whole value is compared,
        // so a value with two bits set, such as 48, matches no zone.
        const qint64 bit = qint64(1) << (number - 1);
        // The members are gathered before anything is printed, because the title, and for the
        // first zone the page and the heading, may only appear when there is at least one.
        QList<QStringList> lines;
        for (const TXmlRow& loop : NestedRows(fRow, "Loop").Rows()) {
            const QString num = Text(loop, "Num");
            for (const TXmlRow& d : NestedRows(loop, "Detector").Rows()) {
                const QString model = Text(d, "Model");
                const QString type = Text(d, "DeviceType");
                if (Number(Text(d, "Zone")) == bit)
                    lines << QStringList{LocalizeText(QStringLiteral("Detector")), num, Text(d, "Address"),
                                         ShortModelText(ZoneMemberModelText(model, type, false)), DeviceType(num, d),
                                         Messages(d)};
                // The secondary zone is tested independently of the first, so a detector can
                // appear under two zones, and twice under one zone when both fields hold the same
                // bit. The last argument of ZoneMemberModelText tells the two memberships apart.
                if (Number(Text(d, "SecZone")) == bit)
                    lines << QStringList{LocalizeText(QStringLiteral("Detector")), num, Text(d, "Address"),
                                         ShortModelText(ZoneMemberModelText(model, type, true)), DeviceType(num, d),
                                         Messages(d)};
            }
            for (const TXmlRow& m : NestedRows(loop, "Module").Rows())
                if (Number(Text(m, "Zone")) == bit)
                    lines << QStringList{LocalizeText(QStringLiteral("Module")), num, Text(m, "Address"),
                                         ShortModelText(Text(m, "Model")), DeviceType(num, m), Messages(m)};
        }
        if (lines.isEmpty())
            continue;
        // Opened at the first zone that has members, so a panel without zone members gets neither
        // the page nor the heading.
        if (first) {
            fLayout.NewPage();
            AddHeading(fLayout, LocalizeText(QStringLiteral("Zones")));
        }
        first = false;
        const QString title = LocalizeText(QStringLiteral("Zone")) + QLatin1Char(' ') + Text(zone, "Number");
        const QString details = LocalizeText(QStringLiteral("Type:")) + QLatin1Char(' ') +
                                TranslatedFirst(zone, "ZoneType") + QStringLiteral("    ") + Text(zone, "MessageLine1") +
                                QStringLiteral("  ") + Text(zone, "MessageLine2") + QStringLiteral("    ") +
                                LocalizeText(QStringLiteral("Coder:")) + QLatin1Char(' ') + Text(zone, "Coder1") +
                                QLatin1Char(' ') + Text(zone, "Coder2") + QLatin1Char(' ') + Text(zone, "Coder3") +
                                QLatin1Char(' ') + Text(zone, "Coder4");
        fLayout.Add(TitleLineBand(fWidth, title, details));
        TReportBand continued = TitleLineBand(fWidth, title, details, true);
        fLayout.SetContinuationHeader(continued);
        for (const QStringList& line : lines)
            fLayout.Add(RowBand(fWidth, columns, line));
        // Cleared before the spacer, so that a page started by the spacer or by the next zone does
        // not repeat this zone's title.
        fLayout.SetContinuationHeader(std::nullopt);
        fLayout.Add(TReportBand(6));
    }
}

// Prints each user key with the correlation groups it refers to. A key without any still prints
// its title line, unlike a zone without members.
void TADXPanelLayout::UserKeys()
{
    const TColumns columns = {{"", 1}, {"", 3}, {"", 1.5}, {"", 4}};
    bool first = true;
    for (const TXmlRow& key : NestedRows(fRow, "UserKey").Rows()) {
        // The key holds two separate masks over the same group numbers: one selects the group
        // itself, the other its member devices. A number may be in either or both.
        const TGroupMask groups(Text(key, "CorrelationGroups"));
        const TGroupMask devices(Text(key, "CorrelationDevices"));
        if (first) {
            fLayout.NewPage();
            AddHeading(fLayout, LocalizeText(QStringLiteral("User Keys")));
        }
        first = false;
        const QString title = LocalizeText(QStringLiteral("User Key")) + QLatin1Char(' ') + Text(key, "Id");
        const QString details =
            LocalizeText(QStringLiteral("Function")) + QStringLiteral("  ") + Text(key, "UserKeyFunction");
        fLayout.Add(TitleLineBand(fWidth, title, details));
        fLayout.SetContinuationHeader(TitleLineBand(fWidth, title, details, true));
        // These are the correlation rows of the panel file itself, not those of the generated
        // document that CorrelationGroups prints.
        for (const TXmlRow& correlation : NestedRows(fRow, "Correlation").Rows()) {
            const qint64 n = Number(Text(correlation, "Number"));
            // Checked before the number is narrowed to int and used as a position in the masks. An
            // unreadable number is -1 and is skipped here as well.
            if (n < 1 || n > 199)
                continue;
            const bool inGroups = groups.Has(int(n));
            const bool inDevices = devices.Has(int(n));
            if (!inGroups && !inDevices)
                continue;
            // For group 12, both masks give "Members + Group", the groups mask alone "Group", the
            // devices mask alone "Members". The case of neither was left out above, so the last
            // branch can only mean the devices mask.
            const QString type = inGroups && inDevices ? LocalizeText(QStringLiteral("Members + Group"))
                                 : inGroups            ? LocalizeText(QStringLiteral("Group"))
                                                       : LocalizeText(QStringLiteral("Members"));
            fLayout.Add(RowBand(fWidth, columns, {{}, Text(correlation, "Number"), {}, Text(correlation, "Description") + QStringLiteral("   ") + type}));
        }
        fLayout.SetContinuationHeader(std::nullopt);
        fLayout.Add(TReportBand(6));
    }
}

// Prints the groups of the generated correlation document, with a table for each kind of
// membership. Without any group there is no page and no heading.
void TADXPanelLayout::CorrelationGroups()
{
    if (fCorrelations.IsEmpty())
        return;
    fLayout.NewPage();
    AddHeading(fLayout, LocalizeText(QStringLiteral("Correlation Groups")));
    // The reset option of a group is not read from the correlation document: it is worked out from
    // the system events of the panel file and the group's number.
    const TXmlRowSet& events = NestedRows(fRow, "SystemEvent");
    const TColumns columns = {{"Group", 1}, {"Description", 2}, {"Loop", 0.5}, {"Address", 0.7}, {"Type", 2.5},
                              {"Messages", 3}};
    for (const TXmlRow& correlation : fCorrelations.Rows()) {
        const int n = int(Number(Text(correlation, "Number")));
        const QString reset = ResetOptionText(events, n);
        const QString description = Text(correlation, "Description");
        QString details = LocalizeText(QStringLiteral("Activation Count: ")) + Text(correlation, "ActivationCount") +
                          QStringLiteral("    ") + LocalizeText(QStringLiteral("Delay: ")) + Text(correlation, "Delay") +
                          QStringLiteral("    ") + LocalizeText(QStringLiteral("InSuiteSignalSilence: ")) +
                          Text(correlation, "InSuiteSignalSilence");
        // Compared before the translation, so that "None" is recognised in any language and the
        // entry is left out.
        if (reset != QLatin1String("None"))
            details += QStringLiteral("    ") + LocalizeText(QStringLiteral("Reset Option:")) + QLatin1Char(' ') +
                       LocalizeText(reset);
        fLayout.Add(TitleLineBand(fWidth, description, details));
        for (const TXmlRow& members : correlation.Nested(QStringLiteral("Members")).Rows()) {
            const QString memberType = TranslatedFirst(members, "MemberType");
            // Member type and column captions form a single band, so the captions are not
            // separated from the heading they belong to.
            TReportBand head = SubHeadingBand(fWidth, memberType);
            AppendBand(head, ColumnHeadBand(fWidth, columns));
            fLayout.Add(head);
            // The description is added here because the title line of the group is not repeated: a
            // following page would otherwise show the member type without saying which group it
            // belongs to.
            TReportBand continued = SubHeadingBand(fWidth, description + QStringLiteral(" - ") + memberType, true);
            AppendBand(continued, ColumnHeadBand(fWidth, columns));
            fLayout.SetContinuationHeader(continued);
            // The same word is the name of the nested rows and, translated, the label in the first
            // column. Detectors therefore come before modules whatever their order in the
            // document.
            for (const char* kind : {"Detector", "Module"})
                for (const TXmlRow& d : members.Nested(QString::fromLatin1(kind)).Rows())
                    fLayout.Add(RowBand(fWidth, columns,
                                        {LocalizeText(QString::fromLatin1(kind)), ShortModelText(Text(d, "Model"), true),
                                         Text(d, "Loop"), Text(d, "Address"), TranslatedFirst(d, "DeviceType"),
                                         Messages(d)}));
            for (const TXmlRow& z : members.Nested(QStringLiteral("Zone")).Rows())
                fLayout.Add(RowBand(fWidth, columns,
                                    {LocalizeText(QStringLiteral("Zone")), Text(z, "Number"), {}, {},
                                     TranslatedFirst(z, "ZoneType"), Messages(z)}));
            for (const TXmlRow& z : members.Nested(QStringLiteral("NACZone")).Rows())
                fLayout.Add(RowBand(fWidth, columns,
                                    {LocalizeText(QStringLiteral("NAC Zone")), Text(z, "Number"), {}, {},
                                     TranslatedFirst(z, "NacType"), Messages(z)}));
            for (const TXmlRow& e : members.Nested(QStringLiteral("SystemEvent")).Rows())
                fLayout.Add(RowBand(fWidth, columns, {LocalizeText(QStringLiteral("Events")), Text(e, "Name")}));
            fLayout.SetContinuationHeader(std::nullopt);
            fLayout.Add(TReportBand(4));
        }
        fLayout.Add(RuleBand(fWidth));
    }
}

// Opens the last page break that Build's order asks for: the printer and the NAC circuits follow
// below the annunciators. The heading prints even when the panel has no annunciators.
void TADXPanelLayout::Annunciators()
{
    const TColumns columns = {{"No", 0.5}, {"Expanders", 1}, {"Type", 2}, {"Message Line 1", 3}, {"Message Line 2", 3}};
    fLayout.NewPage();
    const QString caption = LocalizeText(QStringLiteral("Annunciators"));
    TReportBand head = SubHeadingBand(fWidth, caption);
    AppendBand(head, ColumnHeadBand(fWidth, columns));
    fLayout.Add(head);
    TReportBand continued = SubHeadingBand(fWidth, caption, true);
    AppendBand(continued, ColumnHeadBand(fWidth, columns));
    fLayout.SetContinuationHeader(continued);
    for (const TXmlRow& a : NestedRows(fRow, "Annunciator").Rows())
        fLayout.Add(RowBand(fWidth, columns,
                            {Text(a, "Number"), Text(a, "Expanders"), TranslatedFirst(a, "AnnunciatorType"),
                             Text(a, "LabelLine1"), Text(a, "LabelLine2")}));
    fLayout.SetContinuationHeader(std::nullopt);
    fLayout.Add(RuleBand(fWidth));
}

// Repeats the printer type already shown among the operation settings of PanelData, from the same
// field.
void TADXPanelLayout::Printer()
{
    fLayout.Add(SubHeadingBand(fWidth, LocalizeText(QStringLiteral("Printer"))));
    Pairs(QString(), {{"Printer Type:", TranslatedFirst(fRow, "PrinterType")}});
}

void TADXPanelLayout::NACCircuits()
{
    const TColumns columns = {{"No", 0.5}, {"Type", 2.5}, {"Class", 0.7}, {"Message Line 1", 3}, {"Message Line 2", 3}};
    TReportBand head = SubHeadingBand(fWidth, LocalizeText(QStringLiteral("NAC")));
    AppendBand(head, ColumnHeadBand(fWidth, columns));
    fLayout.Add(head);
    // A class A circuit uses the terminals of the circuit two numbers above it.
    QString classOf[3];
    // The classes are noted while the rows go by, so circuits 1 and 2 must come before 3 and 4 in
    // the file for the test below to see them. Index 0 of the array is not used, which lets the
    // circuit number serve as the index.
    for (const TXmlRow& nac : NestedRows(fRow, "NACZone").Rows()) {
        const qint64 n = Number(Text(nac, "Number"));
        const QString nacClass = Text(nac, "NACClass").trimmed();
        if (n == 1 || n == 2)
            classOf[n] = nacClass;
        // With circuit 1 in class "A" and circuit 2 in class "B", row 3 is left out and row 4
        // prints. A class not yet seen is empty and leaves the row in; numbers other than 3 and 4
        // are not tested.
        if ((n == 3 || n == 4) && classOf[n - 2] == QLatin1String("A"))
            continue;
        fLayout.Add(RowBand(fWidth, columns,
                            {Text(nac, "Number"), TranslatedFirst(nac, "NACType"), nacClass, Text(nac, "MessageLine1"),
                             Text(nac, "MessageLine2")}));
    }
    fLayout.Add(RuleBand(fWidth));
}

} // namespace

TFormReportADXPanel::TFormReportADXPanel()
    : TPanelRowForm(QStringLiteral("Panel Configuration Report"), TPageOrientation::Landscape,
                    QStringLiteral("ADXPanel.xtr"))
{
}

// Loads the panel, then prepares the correlation rows that Build prints. The panel object is used
// here already, so it has to be set before the file; without one the name comes from the file.
void TFormReportADXPanel::SetPanelFileName(const QString& fileName)
{
    // Cleared first, so that the groups of a panel loaded earlier cannot remain when the new file
    // yields no row.
    fCorrelations = TXmlRowSet();
    fCorrelationFile.clear();
    TPanelRowForm::SetPanelFileName(fileName);
    if (Rows().IsEmpty())
        return;
    // The name of the panel object comes first and the name in the file is the fallback, also when
    // the object's name is empty. The name decides which correlation file is used.
    QString panelName = fPanel ? fPanel->GetPanelName() : QString();
    if (panelName.isEmpty())
        panelName = Rows().Row(0).Text(QStringLiteral("PanelName"));
    fCorrelationFile = TADXFiles::Instance().GetPanelCorrelationsFile(panelName);
    // Building comes before loading because both work on the same path: the rows are read back
    // from the file this call is given.
    BuildCorrelationDocument(fPanel, Rows().Row(0), fCorrelationFile);
    fCorrelations = LoadCorrelationRows(fCorrelationFile);
}

// The same lookup as in the device lists, but the text is returned without translation.
QString TFormReportADXPanel::GetDevicetype(const QString& loop, const QString& address) const
{
    return PanelDeviceTypeText(fPanel, loop, address);
}

// Adds the whole report to the layout. The page heading is set first so that it is in place before
// any section adds a band.
void TFormReportADXPanel::Build(TBandedLayout& layout)
{
    const QString panelName = Rows().IsEmpty() ? QString() : Rows().Row(0).Text(QStringLiteral("PanelName"));
    SetPageHeading(layout,
                   {LocalizeText(QStringLiteral("ADX Panel Configuration Report")), LocalizeText(QStringLiteral("Project :")), ProjectName(),
                    LocalizeText(QStringLiteral("Panel :")), panelName, LocalizeText(QStringLiteral("Date :"))},
                   [this] { StartReport(); });
    // The sections read row 0 without a check, so a report without a panel row stops here with a
    // single band of no height.
    if (Rows().IsEmpty()) {
        layout.Add(TReportBand(0));
        return;
    }
    // Holds references to the row and to fCorrelations, so neither may be reloaded while the
    // sections run.
    TADXPanelLayout sections(layout, Rows().Row(0), fPanel, fCorrelations);
    // The order matters beyond the sequence in print: Accounts and IPSettings continue the page
    // opened by TelcoDialer, and Printer and NACCircuits the one opened by Annunciators. Moving
    // one of them puts it under another section's page.
    sections.PanelData();
    sections.TelcoDialer();
    sections.Accounts();
    sections.IPSettings();
    sections.Loops();
    sections.Zones();
    sections.UserKeys();
    sections.CorrelationGroups();
    sections.Annunciators();
    sections.Printer();
    sections.NACCircuits();
}

} // namespace zel
