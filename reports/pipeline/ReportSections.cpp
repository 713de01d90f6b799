/*
 * Builds the bands of headings, caption/value pairs and tables and hands them to the layout, which
 * places them on pages. Values go through FieldText unless a table brings its own text function. A
 * table collects and measures its texts first, lets ShareColumnWidths settle the columns, and then
 * adds its head and rows with the same column edges.
 */
#include "reports/pipeline/ReportSections.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportTextMetrics.h"
#include "reports/pipeline/ReportValues.h"

#include <algorithm>

namespace zel {

QString FieldText(const TXmlRow& row, const TReportField& field)
{
    // Null and empty differ here: an empty Value that is not null prints as a blank and hides the
    // field.
    if (!field.Value.isNull())
        return field.Translate ? TranslateValue(field.Value) : field.Value;
    // A field the row set does not have prints as empty text instead of being looked up.
    const QString value = row.Fields().IndexOf(field.Field) >= 0 ? row.Text(field.Field) : QString();
    return field.Translate ? TranslateValue(value) : value;
}

void AddHeading(TBandedLayout& layout, const QString& text, qreal size)
{
    const qreal width = layout.ContentWidth();
    // At size 11 the band is 23 points high, with the text from 4 to 20 and the rule at 21. Text
    // and rule follow the size, so larger headings keep the same spacing.
    TReportBand band(size + 12);
    TTextStyle style;
    style.Size = size;
    style.Bold = true;
    band.Text(0, 4, width, size + 5, text, style);
    band.Line(0, size + 10, width, size + 10, 0.75);
    layout.AddKeptWithNext(band);
}

void AddFieldPairs(TBandedLayout& layout, const TXmlRow& row, const std::vector<TReportField>& fields, int perRow)
{
    const qreal width = layout.ContentWidth();
    // perRow must be positive, as it divides here and is the step of the loop below. Five pairs at
    // two to a line make three bands, the last with one pair.
    const qreal cell = width / perRow;
    TTextStyle caption;
    caption.Bold = true;
    TTextStyle value;
    for (std::size_t i = 0; i < fields.size(); i += std::size_t(perRow)) {
        TReportBand band(13);
        for (int k = 0; k < perRow && i + std::size_t(k) < fields.size(); ++k) {
            const TReportField& field = fields[i + std::size_t(k)];
            const qreal x = k * cell;
            band.Text(x, 1, cell * 0.45, 11, LocalizeText(field.Caption), caption);
            // The value starts after 45 percent of the cell and stops 4 points short of the next
            // caption: a cell of 270 gives 121.5 for the caption and 144.5 for the value.
            band.Text(x + cell * 0.45, 1, cell * 0.55 - 4, 11, FieldText(row, field), value);
        }
        layout.Add(band);
    }
}

std::vector<qreal> ShareColumnWidths(const std::vector<qreal>& wanted, qreal width)
{
    const std::size_t n = wanted.size();
    std::vector<qreal> widths(n, 0);
    if (n == 0)
        return widths;
    // Narrow columns get what they want first; the wide ones share what is left.
    std::vector<std::size_t> order(n);
    // Indices are sorted, not the widths, so the result keeps the caller's column order.
    for (std::size_t k = 0; k < n; ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
    qreal left = width;
    qreal wantedTotal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = order[i];
        // Each column takes its wish or an equal share of what is left, whichever is less. With
        // 50, 200 and 300 wanted in 300, the first gets 50 and the others 125 each. The minimum of
        // 1 keeps a column that wants nothing from vanishing.
        widths[k] = qMin(qMax<qreal>(wanted[k], 1), left / qreal(n - i));
        left -= widths[k];
        wantedTotal += widths[k];
    }
    // Room to spare goes to every column in proportion to its width.
    if (left > 0 && wantedTotal > 0)
        for (qreal& w : widths)
            w += left * w / wantedTotal;
    return widths;
}

void AddFieldTable(TBandedLayout& layout, const TXmlRowSet& rows, const std::vector<TReportField>& fields,
                   const std::function<QString(const TXmlRow&, const TReportField&)>& text)
{
    const qreal width = layout.ContentWidth();
    constexpr qreal gap = 3;
    TTextStyle caption;
    caption.Bold = true;
    caption.Size = 7;
    caption.WordWrap = true;
    TTextStyle value;
    // Each column as wide as its widest value and the longest word of its caption, as far as the
    // page allows; what is still too wide wraps within its row.
    std::vector<QStringList> cells(fields.size());
    std::vector<qreal> wanted(fields.size(), 0);
    for (std::size_t k = 0; k < fields.size(); ++k)
        wanted[k] = ReportWidestWord(LocalizeText(fields[k].Caption), caption);
    for (const TXmlRow& row : rows.Rows())
        for (std::size_t k = 0; k < fields.size(); ++k) {
            // Each text is made once and kept for printing below, so the measured text is the
            // printed one. Every column gets one entry per row, which lets the row number index it
            // later.
            cells[k] << (text ? text(row, fields[k]) : FieldText(row, fields[k]));
            wanted[k] = qMax(wanted[k], ReportTextWidth(cells[k].last(), value));
        }
    // The gap is taken off again when the cells are drawn; the extra point remains as slack around
    // the widest text.
    for (qreal& w : wanted)
        w += gap + 1;
    const std::vector<qreal> widths = ShareColumnWidths(wanted, width);
    std::vector<qreal> left(fields.size(), 0);
    for (std::size_t k = 1; k < fields.size(); ++k)
        left[k] = left[k - 1] + widths[k - 1];
    // Captions wider than their column take a second line.
    TReportBand head(22);
    for (std::size_t k = 0; k < fields.size(); ++k)
        head.Text(left[k], 1, widths[k] - gap, 19, LocalizeText(fields[k].Caption), caption);
    head.Line(0, 21, width, 21, 0.5);
    // Kept with the next band so that the captions do not end a page without a row under them.
    layout.AddKeptWithNext(head);
    for (int r = 0; r < rows.Count(); ++r) {
        TReportBand band(12);
        for (std::size_t k = 0; k < fields.size(); ++k)
            band.Text(left[k], 1, widths[k] - gap, 10, cells[k].at(r), value);
        layout.Add(band);
    }
}

} // namespace zel
