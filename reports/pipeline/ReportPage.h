#pragma once
// The page model of a report: pages of positioned texts, lines, boxes and fills, in points
// (1/72 inch) from the top left corner of the paper. The banded layout (BandedLayout.h) makes
// the pages; the painter (ReportPainter.h) draws them on screen, printer or PDF, and the XLSX
// export (XlsxExport.h) takes their texts. Nothing here needs a window.

#include "core/TextAlign.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace zel {

enum class TPageOrientation { Portrait, Landscape };

// How a text is drawn. Sizes are in points; the family is the report font (DejaVu Sans, which
// the scripts install, so the pages look the same on every machine).
struct TTextStyle {
    qreal Size = 8;
    bool Bold = false;
    bool Italic = false;
    TTextAlign Align = TTextAlign::Left;
    QColor Color = QColor(Qt::black);
    QColor Background;        // invalid: transparent
    bool WordWrap = false;    // otherwise one line
    bool BreakWords = false;  // a wrapped word wider than the rectangle breaks between letters
};

struct TPageText {
    QRectF Rect;
    QString Text;
    TTextStyle Style;
};

struct TPageLine {
    QPointF From;
    QPointF To;
    qreal Width = 0.5;
    QColor Color = QColor(Qt::black);
};

// A rectangle: filled when Fill is valid, outlined when Outline is valid.
struct TPageBox {
    QRectF Rect;
    QColor Fill;
    QColor Outline;
    qreal Width = 0.5;
};

using TPageItem = std::variant<TPageText, TPageLine, TPageBox>;

// Moves an item by the offset.
void MoveItem(TPageItem& item, const QPointF& offset);

struct TReportPage {
    std::vector<TPageItem> Items;
};

// US Letter: 8.5 by 11 inches.
QSizeF LetterSize(TPageOrientation orientation);

class TReportDocument {
public:
    TReportDocument() = default;
    TReportDocument(QString title, TPageOrientation orientation);

    const QString& Title() const { return fTitle; }
    TPageOrientation Orientation() const { return fOrientation; }
    QSizeF PageSize() const { return LetterSize(fOrientation); }

    int PageCount() const { return int(fPages.size()); }
    const TReportPage& Page(int index) const { return fPages.at(std::size_t(index)); }
    const std::vector<TReportPage>& Pages() const { return fPages; }
    TReportPage& AddPage();
    // The page being filled; AddPage first.
    TReportPage& LastPage() { return fPages.back(); }

    // Every text of the document in page order, then top to bottom and left to right within a
    // page, one entry per text item (for tests and for the spreadsheet export).
    QStringList Texts() const;

private:
    QString fTitle;
    TPageOrientation fOrientation = TPageOrientation::Portrait;
    std::vector<TReportPage> fPages;
};

} // namespace zel
