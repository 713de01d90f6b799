/*
 * Builds the bands from which tabular reports are put together: page heading, section titles,
 * column heads, rows and rules. Column heads and rows both take their geometry from ColumnWidths,
 * so they line up only when given the same width and column list. Each function returns a finished
 * band whose height already covers its content, and AppendBand stacks one band under another by
 * shifting its items down.
 */
#include "reports/ADXReportTable.h"

#include "core/CommonRoutines.h"

namespace zel {
namespace {

constexpr qreal kLine = 10;

// Shares the width out in proportion to the weights: weights 1, 1 and 2 over 400 give 100, 100 and
// 200. When the weights add up to nothing, every column gets width 0 instead of a division by
// zero.
std::vector<qreal> ColumnWidths(qreal width, const TColumns& columns)
{
    qreal total = 0;
    for (const TReportColumn& column : columns)
        total += column.Weight;
    std::vector<qreal> widths;
    for (const TReportColumn& column : columns)
        widths.push_back(total > 0 ? width * column.Weight / total : 0);
    return widths;
}

} // namespace

TReportBand ReportPageHeading(qreal width, const QString& title, const QList<QPair<QString, QString>>& left,
                              const QList<QPair<QString, QString>>& right)
{
    // The longer of the two lists sets the height. With 3 rows the band is 24 + 36 + 6 = 66 high
    // and the closing rule lies at 63, below the last row, which ends at 59.
    const int rows = int(qMax(left.size(), right.size()));
    TReportBand band(24 + rows * 12 + 6);
    TTextStyle titleStyle;
    titleStyle.Size = 14;
    titleStyle.Bold = true;
    titleStyle.Align = TTextAlign::Center;
    band.Text(0, 0, width, 20, title, titleStyle);
    TTextStyle bold;
    bold.Bold = true;
    for (int i = 0; i < left.size(); ++i) {
        band.Text(0, 24 + i * 12, 60, 11, left[i].first, bold);
        // The value starts after the 60-wide label and a gap of 2, and ends at the middle of the
        // page.
        band.Text(62, 24 + i * 12, width / 2 - 62, 11, left[i].second);
    }
    TTextStyle rightStyle;
    rightStyle.Align = TTextAlign::Right;
    for (int i = 0; i < right.size(); ++i) {
        // The right block is a fixed 200 wide, measured from the right edge: 50 for the label, 150
        // for the right-aligned value.
        band.Text(width - 200, 24 + i * 12, 50, 11, right[i].first, bold);
        band.Text(width - 150, 24 + i * 12, 150, 11, right[i].second, rightStyle);
    }
    band.Line(0, band.Height() - 3, width, band.Height() - 3, 1.0);
    return band;
}

TReportBand SubHeadingBand(qreal width, const QString& caption, bool continued)
{
    TReportBand band(16);
    TTextStyle style;
    style.Size = 9;
    style.Bold = true;
    QString text = caption;
    // The suffix is localized here, while the caption is printed as given, so callers pass it
    // already translated.
    if (continued)
        text += QLatin1Char(' ') + LocalizeText(QStringLiteral("(continued)"));
    band.Text(0, 3, width, 12, text, style);
    band.Line(0, 15, width, 15, 0.3);
    return band;
}

TReportBand TitleLineBand(qreal width, const QString& title, const QString& details, bool continued)
{
    TReportBand band(16);
    TTextStyle style;
    style.Size = 9;
    style.Bold = true;
    QString text = title;
    if (continued)
        text += QLatin1Char(' ') + LocalizeText(QStringLiteral("(continued)"));
    // The title gets 30 percent of the width and the details the rest; at width 500 the details
    // start at 150.
    band.Text(0, 3, width * 0.3, 12, text, style);
    band.Text(width * 0.3, 4, width * 0.7, 11, details);
    band.Line(0, 15, width, 15, 0.3);
    return band;
}

TReportBand ColumnHeadBand(qreal width, const TColumns& columns, qreal inset)
{
    const std::vector<qreal> widths = ColumnWidths(width, columns);
    TReportBand band(20);
    // The inset narrows only the shading, on both sides. The captions keep the column positions of
    // RowBand.
    band.Fill(QRectF(inset, 1, width - 2 * inset, 18), QColor(0xE4, 0xE4, 0xE4));
    TTextStyle style;
    style.Size = 6.5;
    style.Bold = true;
    style.WordWrap = true;
    qreal x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A null or empty caption prints nothing, but x still advances so that later columns stay
        // in place.
        if (columns[i].Caption && *columns[i].Caption)
            band.Text(x + 1, 2, widths[i] - 2, 17, LocalizeText(QString::fromUtf8(columns[i].Caption)), style);
        x += widths[i];
    }
    return band;
}

TReportBand RowBand(qreal width, const TColumns& columns, const QStringList& values)
{
    const std::vector<qreal> widths = ColumnWidths(width, columns);
    int lines = 1;
    std::vector<QStringList> cells;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A row with fewer values than columns is filled up with empty cells; surplus values are
        // ignored.
        const QString value = i < std::size_t(values.size()) ? values[qsizetype(i)] : QString();
        // Splitting an empty string still yields one empty part, so every cell counts at least one
        // line. The tallest cell sets the row height: three lines give 3 * 10 + 2 = 32.
        cells.push_back(value.split(QLatin1Char('\n')));
        lines = qMax(lines, int(cells.back().size()));
    }
    TReportBand band(lines * kLine + 2);
    TTextStyle style;
    style.Size = 7;
    qreal x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Empty lines are not drawn but keep their slot, because the position comes from the index
        // k.
        for (int k = 0; k < cells[i].size(); ++k)
            if (!cells[i][k].isEmpty())
                band.Text(x + 1, 1 + k * kLine, widths[i] - 2, kLine, cells[i][k], style);
        x += widths[i];
    }
    return band;
}

TReportBand RuleBand(qreal width)
{
    TReportBand band(6);
    band.Line(0, 3, width, 3, 0.75);
    return band;
}

void AppendBand(TReportBand& band, const TReportBand& below)
{
    // The old height is the offset for everything copied, so the items of the lower band start
    // exactly where the upper band ended.
    const qreal top = band.Height();
    for (const TPageItem& item : below.Items()) {
        if (const auto* text = std::get_if<TPageText>(&item))
            band.Text(text->Rect.x(), text->Rect.y() + top, text->Rect.width(), text->Rect.height(), text->Text,
                      text->Style);
        else if (const auto* line = std::get_if<TPageLine>(&item))
            band.Line(line->From.x(), line->From.y() + top, line->To.x(), line->To.y() + top, line->Width);
        else if (const auto* box = std::get_if<TPageBox>(&item)) {
            const QRectF rect = box->Rect.translated(0, top);
            // An invalid colour means that part of the box is absent. A box with both fill and
            // outline is added again as two separate items.
            if (box->Fill.isValid())
                band.Fill(rect, box->Fill);
            if (box->Outline.isValid())
                band.Frame(rect, box->Width, box->Outline);
        }
    }
    // Set explicitly from both heights, so blank space at the foot of the lower band is kept: 16
    // and 12 give 28.
    band.SetHeight(top + below.Height());
}

} // namespace zel
