#pragma once
// Bands of the addressable panel reports: a page heading with caption/value pairs, section
// sub-headings (with "(continued)" when repeated on a new page), tables whose columns share the
// page width by weight (never narrower than the widest word of their caption), and rules.

#include "reports/pipeline/BandedLayout.h"

#include <functional>
#include <QStringList>
#include <vector>

namespace zel {

struct TReportColumn {
    const char* Caption;            // untranslated; empty for none
    qreal Weight;                   // share of the width
    const char* Widest = nullptr;   // a value the column holds on one line (untranslated)
};
using TColumns = std::vector<TReportColumn>;

// The page heading of the addressable panel reports: the title centred, the project and the
// panel under it at the left, the date and time of printing and the page number at the right.
// Captions as printed (translated); onPage runs as each page's heading is made.
struct TPageHeadingTexts {
    QString Title;
    QString ProjectCaption;
    QString Project;
    QString PanelCaption;
    QString Panel;
    QString DateCaption;
};
void SetPageHeading(TBandedLayout& layout, const TPageHeadingTexts& texts, const std::function<void()>& onPage);
// A bold caption with a thin rule; continued adds the translated "(continued)".
TReportBand SubHeadingBand(qreal width, const QString& caption, bool continued = false);
// A bold title and a line of details beside it.
TReportBand TitleLineBand(qreal width, const QString& title, const QString& details, bool continued = false);
// The translated column captions on a grey strip (inset from both sides by inset).
TReportBand ColumnHeadBand(qreal width, const TColumns& columns, qreal inset = 0);
// One row: a value per column; a value holding line breaks takes as many lines.
TReportBand RowBand(qreal width, const TColumns& columns, const QStringList& values);
TReportBand RuleBand(qreal width);
// The items of the second band placed under those of the first, which grows by its height.
void AppendBand(TReportBand& band, const TReportBand& below);

} // namespace zel
