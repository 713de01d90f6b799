/*
 * Lays out the history and status reports of a conventional panel, and holds the loading step
 * shared by forms that print from panel rows. The history form only sets up columns and header
 * captions. The status form draws everything itself: title, main values, a two-column table of
 * system flags, then one list of circuits per kind. It reads the first row left by
 * TPanelRowForm::SetPanelFileName, so that call has to come before Build, and it still prints its
 * headings when there is no row.
 */
#include "reports/conventional/ConvReports.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportSections.h"
#include "reports/pipeline/ReportValues.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>

namespace zel {

// ---- History ----

TFormReportConvHistory::TFormReportConvHistory()
    : TRecordListForm(QStringLiteral("Conventional Panel History Report"), TPageOrientation::Portrait,
                      QStringLiteral("History.xtr"))
{
    fRowHeight = 11;
    fFontSize = 8;
    fColumns = {
        {QStringLiteral("Date"), QStringLiteral("Date"), 60, false, {}},
        {QStringLiteral("Time"), QStringLiteral("Time"), 45, false, {}},
        {QStringLiteral("Code"), QStringLiteral("Code"), 150, true, {}},
        {QStringLiteral("State"), QStringLiteral("State"), 80, true, {}},
        {QStringLiteral("ID"), QStringLiteral("ID"), 30, false, {}},
        {QStringLiteral("Sent To"), QStringLiteral("Delivery"), 70, true, {}},
        {QStringLiteral("Received By"), QStringLiteral("Success"), 70, true, {}},
    };
}

QList<QPair<QString, QString>> TFormReportConvHistory::HeaderCaptions() const
{
    // The second entry has no caption, so the project stands as a bare value under the file name,
    // which is shown without its folder.
    return {
        {LocalizeText(QStringLiteral("Panel Name:")), QFileInfo(DataFileName()).fileName()},
        {QString(), QStringLiteral("(Project : ") + ProjectName() + QLatin1Char(')')},
        {LocalizeText(QStringLiteral("Panel Version:")), PanelVersion()},
    };
}

// ---- Panel row reports ----

TPanelRowForm::TPanelRowForm(QString title, TPageOrientation orientation, QString transformFile)
    : TReportForm(std::move(title), orientation), fTransformName(std::move(transformFile))
{
}

void TPanelRowForm::SetPanelFileName(const QString& fileName)
{
    // Emptied first, so that if loading raises, the rows of the previous panel are not left beside
    // the new file name.
    fRows = TXmlRowSet();
    fDataFile = fileName;
    // The two parts are joined as they are, so AppPath has to end with a separator.
    fRows = LoadReportRows(TADXFiles::Instance().AppPath() + fTransformName, fileName);
}

// ---- Status ----

TFormReportPanelStatus::TFormReportPanelStatus()
    : TPanelRowForm(QStringLiteral("Conventional Panel Status Report"), TPageOrientation::Portrait,
                    QStringLiteral("PanelStatus.xtr"))
{
}

namespace {

// A status flag: translated, on red when it says yes.
void AddStatusCell(TReportBand& band, qreal x, qreal width, const QString& value)
{
    // The test uses the stored value, not its translation, so the red background works in any
    // language. Case does not matter, and anything other than yes, empty text included, stays on
    // white.
    TTextStyle style;
    style.Align = TTextAlign::Center;
    style.Background = value.toUpper() == QLatin1String("YES") ? QColor(Qt::red) : QColor(Qt::white);
    band.Text(x, 1, width - 2, 10, TranslateValue(value), style);
}

// Each flag pairs a caption with the field it reads. The flags share the width left after the two
// zone columns: at a width of 520, four flags get 92.5 each and seven get about 52.9. The list of
// flags must not be empty, because its size is the divisor.
void AddStatusList(TBandedLayout& layout, const TXmlRowSet& rows, int limit, const QString& nameField,
                   const std::vector<QPair<QString, QString>>& flags)
{
    const qreal width = layout.ContentWidth();
    const qreal zoneWidth = 40;
    const qreal nameWidth = 110;
    const qreal flagWidth = (width - zoneWidth - nameWidth) / qreal(flags.size());
    TReportBand head(14);
    TTextStyle caption;
    caption.Bold = true;
    caption.Size = 6.5;
    head.Text(0, 1, zoneWidth, 11, LocalizeText(QStringLiteral("Zone")), caption);
    head.Text(zoneWidth, 1, nameWidth, 11, LocalizeText(QStringLiteral("Zone Name")), caption);
    for (std::size_t k = 0; k < flags.size(); ++k)
        head.Text(zoneWidth + nameWidth + k * flagWidth, 1, flagWidth - 2, 11, LocalizeText(flags[k].first), caption);
    head.Line(0, 13, width, 13);
    layout.Add(head);
    int printed = 0;
    for (const TXmlRow& row : rows.Rows()) {
        // The count is compared before it is raised, so a limit of 2 prints two rows and stops at
        // the third. The column heads are already out by then and appear even without rows.
        if (printed++ >= limit)
            break;
        TReportBand band(12);
        band.Text(0, 1, zoneWidth, 10, row.Text(QStringLiteral("Number")));
        band.Text(zoneWidth, 1, nameWidth - 4, 10, row.Text(nameField));
        for (std::size_t k = 0; k < flags.size(); ++k)
            AddStatusCell(band, zoneWidth + nameWidth + k * flagWidth, flagWidth, row.Text(flags[k].second));
        layout.Add(band);
    }
}

} // namespace

void TFormReportPanelStatus::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    StartReport();
    TReportBand title(40);
    title.Title(width, 20, Title());
    TTextStyle plain;
    plain.Align = TTextAlign::Center;
    title.Text(0, 20, width, 11, FillS(LocalizeText(QStringLiteral("(Project : %s)")), {ProjectName()}), plain);
    TTextStyle right;
    right.Align = TTextAlign::Right;
    title.Text(0, 20, width, 11, PrintDateText(), right);
    // The function takes its own copy of the width, so it does not depend on a local variable of
    // Build when a page calls it.
    layout.SetPageFooter([width](int page) { return PageNumberBand(width, page); });
    layout.Add(title);

    // Stands in for the nested circuit rows when the file gave no panel row, so both lists below
    // still print their column heads.
    static const TXmlRowSet none;
    const TXmlRow* row = fRows.IsEmpty() ? nullptr : &fRows.Row(0);
    // Gives empty text without a panel row, which lets the sections below run unchanged and puts
    // the system flags on white.
    auto text = [row](const char* field) { return row ? row->Text(QString::fromLatin1(field)) : QString(); };

    // Main section: the values stand 10 points right of the widest translated caption.
    const QList<QPair<QString, QString>> main = {
        {LocalizeText(QStringLiteral("Panel Name:")), QFileInfo(fDataFile).fileName()},
        {LocalizeText(QStringLiteral("Panel Firmware Version:")), text("Version")},
        {LocalizeText(QStringLiteral("Dialer Version:")), text("DialerVersion")},
        {LocalizeText(QStringLiteral("Revision Level:")), text("RevisionLevel")},
        {LocalizeText(QStringLiteral("Programming Jumper:")), TranslateValue(text("Jumper"))},
        {LocalizeText(QStringLiteral("Unattended download:")), TranslateValue(text("UnattendedDownload"))},
    };
    TTextStyle bold;
    bold.Bold = true;
    // The font takes its size and weight from the style that draws the captions; if the two
    // differ, the measured width no longer fits.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(bold.Size);
    font.setBold(true);
    // Measured on a device of 72 dots per inch, so that the widths are in points.
    QImage pointDevice(1, 1, QImage::Format_RGB32);
    // 72 / 0.0254 is 2834.65 dots per metre, rounded to 2835. Both settings must precede the
    // metrics, which take the resolution of the device they are given.
    pointDevice.setDotsPerMeterX(int(72 / 0.0254 + 0.5));
    pointDevice.setDotsPerMeterY(int(72 / 0.0254 + 0.5));
    const QFontMetricsF metrics(font, &pointDevice);
    // Captions are measured after translation, so the value column moves with the language. With a
    // widest caption of 120 the values start at 130.
    qreal widest = 0;
    for (const auto& pair : main)
        widest = qMax(widest, metrics.horizontalAdvance(pair.first));
    for (const auto& pair : main) {
        TReportBand band(13);
        band.Text(0, 1, widest + 2, 11, pair.first, bold);
        band.Text(widest + 10, 1, width - widest - 10, 11, pair.second);
        layout.Add(band);
    }

    AddHeading(layout, LocalizeText(QStringLiteral("System")));
    // Caption and field name of each flag, in printing order: left, right, then the next line. A
    // new entry needs no other change, as the count is taken from the array.
    static const std::pair<const char*, const char*> system[] = {
        {"A/C Failure", "ACFailure"},
        {"XFRMR 2 Trouble", "XFRMR2Trouble"},
        {"Annunciator SupervisionTrouble", "AnnunciatorSupervisionTrouble"},
        {"Internal Communication Fault", "InternalCommFailure"},
        {"Drill", "Drill"},
        {"Panel Silenced", "PanelSilenced"},
        {"Ground Fault", "GroundFault"},
        {"Battery Missing", "BatteryMissing"},
        {"Annunciator Communication Trouble", "AnnunciatorCommunicationTrouble"},
        {"Aux Power Trouble", "AuxPowerTrouble"},
        {"Reset", "Reset"},
        {"Signal Silenced", "SignalSilenced"},
        {"Walk Test", "WalkTest"},
        {"Annunciator Disabled", "AnnunciatorDisabled"},
        {"Battery Bad", "BatteryBad"},
        {"Charger Trouble", "ChargerTrouble"},
        {"Remote Disconnect", "RemoteDisconnect"},
    };
    const qreal half = width / 2;
    TReportBand head(14);
    for (int k = 0; k < 2; ++k) {
        head.Text(k * half, 1, half * 0.7, 11, LocalizeText(QStringLiteral("Component")), bold);
        head.Text(k * half + half * 0.7, 1, half * 0.3 - 6, 11, LocalizeText(QStringLiteral("Status")), bold);
    }
    layout.Add(head);
    const int count = int(std::size(system));
    // Two flags go on a line. The 17 entries make nine lines, and the check on i + k keeps the
    // last one, where i is 16, from reading past the end of the table.
    for (int i = 0; i < count; i += 2) {
        TReportBand band(12);
        for (int k = 0; k < 2 && i + k < count; ++k) {
            band.Text(k * half, 1, half * 0.7 - 4, 10, LocalizeText(QString::fromLatin1(system[i + k].first)));
            // With a half of 260 the name gets 178 and the flag starts at 182 with a width of 72,
            // the same split as in the heads above.
            AddStatusCell(band, k * half + half * 0.7, half * 0.3 - 6, text(system[i + k].second));
        }
        layout.Add(band);
    }

    AddHeading(layout, LocalizeText(QStringLiteral("Notification Appliance Circuits")));
    // NumNAC caps the number of printed rows, however many the file holds.
    AddStatusList(layout, row ? row->Nested(QStringLiteral("StatusNAC")) : none, NumNAC, QStringLiteral("NACName"),
                  {{QStringLiteral("Disabled"), QStringLiteral("Disabled")},
                   {QStringLiteral("Over Current"), QStringLiteral("OverCurrent")},
                   {QStringLiteral("Shorted"), QStringLiteral("Shorted")},
                   {QStringLiteral("Trouble"), QStringLiteral("Trouble")}});
    AddHeading(layout, LocalizeText(QStringLiteral("Initiating Device Circuits")));
    // Captions and field names may differ in spelling, as in Waterflow and WaterFlow, so change a
    // caption without touching the field beside it.
    AddStatusList(layout, row ? row->Nested(QStringLiteral("StatusIDC")) : none, NumIDC, QStringLiteral("IDCName"),
                  {{QStringLiteral("Disabled"), QStringLiteral("Disabled")},
                   {QStringLiteral("Trouble"), QStringLiteral("Trouble")},
                   {QStringLiteral("Waterflow"), QStringLiteral("WaterFlow")},
                   {QStringLiteral("Supervisory"), QStringLiteral("Supervisory")},
                   {QStringLiteral("Monitor"), QStringLiteral("Monitor")},
                   {QStringLiteral("Alarm"), QStringLiteral("Alarm")},
                   {QStringLiteral("Service Detector"), QStringLiteral("ServiceDetector")}});
}

} // namespace zel
