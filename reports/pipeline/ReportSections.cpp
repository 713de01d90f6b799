#include "reports/pipeline/ReportSections.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportValues.h"

namespace zel {

QString FieldText(const TXmlRow& row, const TReportField& field)
{
    if (!field.Value.isNull())
        return field.Translate ? TranslateValue(field.Value) : field.Value;
    const QString value = row.Fields().IndexOf(field.Field) >= 0 ? row.Text(field.Field) : QString();
    return field.Translate ? TranslateValue(value) : value;
}

void AddHeading(TBandedLayout& layout, const QString& text, qreal size)
{
    const qreal width = layout.ContentWidth();
    TReportBand band(size + 12);
    TTextStyle style;
    style.Size = size;
    style.Bold = true;
    band.Text(0, 4, width, size + 5, text, style);
    band.Line(0, size + 10, width, size + 10, 0.75);
    layout.Add(band);
}

void AddFieldPairs(TBandedLayout& layout, const TXmlRow& row, const std::vector<TReportField>& fields, int perRow)
{
    const qreal width = layout.ContentWidth();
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
            band.Text(x + cell * 0.45, 1, cell * 0.55 - 4, 11, FieldText(row, field), value);
        }
        layout.Add(band);
    }
}

void AddFieldTable(TBandedLayout& layout, const TXmlRowSet& rows, const std::vector<TReportField>& fields,
                   const std::function<QString(const TXmlRow&, const TReportField&)>& text)
{
    const qreal width = layout.ContentWidth();
    const qreal cell = fields.empty() ? width : width / qreal(fields.size());
    // Captions wider than their column take a second line.
    TReportBand head(22);
    TTextStyle caption;
    caption.Bold = true;
    caption.Size = 7;
    caption.WordWrap = true;
    for (std::size_t k = 0; k < fields.size(); ++k)
        head.Text(k * cell, 1, cell - 3, 19, LocalizeText(fields[k].Caption), caption);
    head.Line(0, 21, width, 21, 0.5);
    layout.Add(head);
    TTextStyle value;
    for (const TXmlRow& row : rows.Rows()) {
        TReportBand band(12);
        for (std::size_t k = 0; k < fields.size(); ++k)
            band.Text(k * cell, 1, cell - 3, 10, text ? text(row, fields[k]) : FieldText(row, fields[k]), value);
        layout.Add(band);
    }
}

} // namespace zel
