/*
 * Builds the releasing report of a panel in two steps. SetPanelFileName loads the rows and works
 * out whether a loop holds a releasing module, and Build later walks the same rows to draw the
 * pages. Each Module row stands for one address, so a releasing module is spread over several rows
 * and its heading is drawn at its first address. Group membership comes from two hexadecimal masks
 * of the address, matched against the panel's Correlation rows. Frames are pieced together from
 * vertical rules drawn in band after band.
 */
#include "reports/addressable/FormReportREL.h"

#include "core/CommonRoutines.h"
#include "reports/addressable/ADXReportTable.h"
#include "reports/addressable/ADXReportValues.h"
#include "reports/addressable/GroupMask.h"
#include "reports/pipeline/ReportValues.h"

#include <algorithm>

namespace zel {
namespace {

const QString kRelModel = QStringLiteral("Sarna_REL");

bool IsRelAddress(const TXmlRow& module)
{
    return Text(module, "Model") == kRelModel;
}

bool LoopHasRel(const TXmlRow& loop)
{
    const TXmlRowSet& modules = NestedRows(loop, "Module");
    return std::any_of(modules.Rows().begin(), modules.Rows().end(), IsRelAddress);
}

// Text that is not a whole number, empty text included, gives the fallback. For group numbers the
// default of -1 is harmless, as TGroupMask::Has answers false for it.
int Number(const QString& text, int fallback = -1)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The two pairs of vertical rules of a module's and an address's frame.
constexpr qreal kOuter = 4;
constexpr qreal kInner = 14;

// The rules run to the band's present height, so call this once the band has its final height.
// Bands stacked without a gap then show unbroken vertical lines.
void FrameRules(TReportBand& band, qreal width)
{
    band.Line(kOuter, 0, kOuter, band.Height(), 0.75);
    band.Line(width - kOuter, 0, width - kOuter, band.Height(), 0.75);
    band.Line(kInner, 0, kInner, band.Height(), 0.5);
    band.Line(width - kInner, 0, width - kInner, band.Height(), 0.5);
}

} // namespace

TFormReportREL::TFormReportREL()
    : TPanelRowForm(QStringLiteral("REL Report"), TPageOrientation::Portrait, QStringLiteral("ADXPanel.xtr"))
{
}

void TFormReportREL::SetPanelFileName(const QString& fileName)
{
    // Cleared before loading, so neither a load that raises nor a file without rows leaves the
    // answer of the previous panel behind.
    fHasRelDevices = false;
    TPanelRowForm::SetPanelFileName(fileName);
    if (Rows().IsEmpty())
        return;
    const TXmlRowSet& loops = NestedRows(Rows().Row(0), "Loop");
    fHasRelDevices = std::any_of(loops.Rows().begin(), loops.Rows().end(), LoopHasRel);
}

QString TFormReportREL::RoleCaption(int offset, const QString& deviceType)
{
    // Offset and device type must both match. Offset 2 with "Supervised_Output" gives Release1,
    // while offset 2 with "None" gives an empty string, because "None" is listed only for offsets
    // 3 and 5.
    static const struct {
        int offset;
        const char* type;
        const char* caption;
    } roles[] = {{0, "Monitor", "Abort"},
                 {1, "Pull_Station", "Manual"},
                 {2, "Supervised_Output", "Release1"},
                 {3, "None", "Release2"},
                 {4, "Supervised_Output", "Prerelease1"},
                 {5, "None", "Prerelease2"}};
    for (const auto& role : roles)
        if (role.offset == offset && deviceType == QLatin1String(role.type))
            return LocalizeText(QString::fromLatin1(role.caption));
    return QString();
}

void TFormReportREL::Build(TBandedLayout& layout)
{
    const QString panelName = Rows().IsEmpty() ? QString() : Rows().Row(0).Text(QStringLiteral("PanelName"));
    SetPageHeading(layout,
                   {LocalizeText(QStringLiteral("Releasing Report")), LocalizeText(QStringLiteral("Project:")), ProjectName(),
                    LocalizeText(QStringLiteral("Panel:")), panelName, LocalizeText(QStringLiteral("Date:"))},
                   [this] { StartReport(); });
    const qreal width = layout.ContentWidth();
    // Without a panel row there is nothing to read below, so the body is a single band of no
    // height.
    if (Rows().IsEmpty()) {
        layout.Add(TReportBand(0));
        return;
    }
    const TXmlRow& panel = Rows().Row(0);
    const TXmlRowSet& correlations = NestedRows(panel, "Correlation");
    const TXmlRowSet& events = NestedRows(panel, "SystemEvent");
    const TColumns columns = {{"", kInner / 10}, {"Corr. Group", 1}, {"Count", 0.8}, {"Delay", 0.8}, {"Reset", 1.2},
                              {"Messages", 2.5}, {"", 2.5}, {"", kInner / 10}};
    // Declared outside both loops, so the caption carries over: an address that matches no role
    // prints the last caption found, or "Device:" when none has been found yet.
    QString role = LocalizeText(QStringLiteral("Device:"));
    bool firstBlock = true;
    for (const TXmlRow& loop : NestedRows(panel, "Loop").Rows()) {
        // Skipped ahead of the page break, so a loop without releasing modules leaves no blank
        // page.
        if (!LoopHasRel(loop))
            continue;
        if (!firstBlock)
            layout.NewPage();
        firstBlock = false;
        layout.Add(TReportBand(4));
        const QString loopNumber = Text(loop, "Num");
        for (const TXmlRow& module : NestedRows(loop, "Module").Rows()) {
            const int address = Number(Text(module, "Address"));
            const int start = Number(Text(module, "StartAddress"));
            if (const QString caption = RoleCaption(address - start, Text(module, "DeviceType")); !caption.isEmpty())
                role = caption;
            if (!IsRelAddress(module))
                continue;
            TTextStyle bold;
            bold.Bold = true;
            bold.Size = 9;
            // Only the first address of a module opens a block. With StartAddress and Address both
            // 21 the heading reads "21 - 26", the six addresses that RoleCaption knows as offsets
            // 0 to 5.
            if (start == address) {
                TReportBand heading(20);
                heading.Fill(QRectF(kOuter, 2, width - 2 * kOuter, 16), QColor(0xC8, 0xC8, 0xC8));
                heading.Frame(QRectF(kOuter, 2, width - 2 * kOuter, 16), 0.75);
                heading.Text(kOuter + 6, 4, 80, 12, LocalizeText(QStringLiteral("REL")), bold);
                heading.Text(width / 2 - 60, 4, 120, 12,
                             LocalizeText(QStringLiteral("Loop")) + QLatin1Char(' ') + loopNumber, bold);
                heading.Text(width - 220, 4, 210, 12,
                             LocalizeText(QStringLiteral("Address Range:")) + QLatin1Char(' ') +
                                 Text(module, "Address").trimmed() + QStringLiteral(" - ") +
                                 QString::number(address + 5),
                             bold);
                layout.Add(heading);
            }
            TReportBand title(34);
            title.Fill(QRectF(kInner, 2, width - 2 * kInner, 14), QColor(0xDC, 0xDC, 0xDC));
            title.Text(kInner + 4, 3, 100, 12, role, bold);
            TTextStyle plain;
            plain.Size = 8;
            title.Text(kInner + 110, 4, 150, 11,
                       LocalizeText(QStringLiteral("Address:")) + QLatin1Char(' ') + Text(module, "Address"), plain);
            title.Text(kInner + 260, 4, width - 2 * kInner - 264, 11,
                       LocalizeText(QStringLiteral("Device Type:")) + QLatin1Char(' ') +
                           TranslateValue(Text(module, "DeviceType")),
                       plain);
            TReportBand head = ColumnHeadBand(width, columns, kInner);
            // Title and column heads are joined into one band and added together. The title is cut
            // to 16 points first so that the heads follow its grey bar directly, and the frame
            // rules come last because they need the joined height.
            TReportBand titled = title;
            titled.SetHeight(16);
            AppendBand(titled, head);
            FrameRules(titled, width);
            layout.Add(titled);

            // Both masks are parsed once per address and then asked about each correlation. A
            // CorrelationIN1 ending in 5 has bits 0 and 2 set there, which puts the address in
            // groups 1 and 3.
            const TGroupMask in(Text(module, "CorrelationIN1"));
            const TGroupMask out(Text(module, "CorrelationOUT"));
            for (const TXmlRow& correlation : correlations.Rows()) {
                const int n = Number(Text(correlation, "Number"));
                // A group found in both masks still gets one row, since either match is enough.
                if (n == 200 || !(in.Has(n) || out.Has(n)))
                    continue;
                // Count, delay and reset option belong to the group, but the two message lines
                // belong to the address and so repeat on each of its rows.
                TReportBand row = RowBand(width, columns,
                                          {{}, Text(correlation, "Number"), Text(correlation, "ActivationCount"),
                                           Text(correlation, "Delay"), TranslateValue(ResetOptionText(events, n)),
                                           TranslateValue(Text(module, "MessageLine1")),
                                           TranslateValue(Text(module, "MessageLine2")), {}});
                row.Frame(QRectF(kInner, 0, width - 2 * kInner, row.Height()), 0.5);
                FrameRules(row, width);
                layout.Add(row);
            }
            TReportBand footer(6);
            footer.Line(kInner, 2, width - kInner, 2, 0.5);
            FrameRules(footer, width);
            layout.Add(footer);
        }
        // Closes the outer frame once per loop, after its last module, whereas the footer above
        // closes the inner frame of each address.
        TReportBand relFooter(6);
        relFooter.Line(kOuter, 2, width - kOuter, 2, 0.75);
        layout.Add(relFooter);
    }
}

} // namespace zel
