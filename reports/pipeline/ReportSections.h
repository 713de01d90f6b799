#pragma once
// Bands the configuration and status reports are made of: section headings, caption/value
// pairs and tables of nested rows.

#include "reports/pipeline/BandedLayout.h"
#include "schemas/XmlRowSet.h"

#include <QString>
#include <vector>

namespace zel {

// A caption and the field whose value prints beside it; Translate passes the value through the
// translation step, Value (when not null) prints instead of the field.
struct TReportField {
    QString Caption;
    QString Field;
    bool Translate = false;
    QString Value = QString();
};

// A page-wide heading with a rule under it, on the page of the band that follows it.
void AddHeading(TBandedLayout& layout, const QString& text, qreal size = 11);
// The pairs, perRow to a line; captions translated.
void AddFieldPairs(TBandedLayout& layout, const TXmlRow& row, const std::vector<TReportField>& fields, int perRow = 2);
// The widths of columns that want the given widths, within the given width: a column that
// wants less than an equal share gets what it wants, the wider ones share the rest; room to
// spare is shared in proportion.
std::vector<qreal> ShareColumnWidths(const std::vector<qreal>& wanted, qreal width);
// A table: the captions of the fields as column heads, then one line per row; each column as
// wide as its widest text where the page allows.
void AddFieldTable(TBandedLayout& layout, const TXmlRowSet& rows, const std::vector<TReportField>& fields,
                   const std::function<QString(const TXmlRow&, const TReportField&)>& text = nullptr);
// A value as printed: the field's text, translated when asked.
QString FieldText(const TXmlRow& row, const TReportField& field);

} // namespace zel
