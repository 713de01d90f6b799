/*
 * Holds the geometry and text listing of the page model, working on items by their kind.
 * Coordinates are points, so no device resolution enters here.
 */
#include "reports/pipeline/ReportPage.h"

#include <QStringList>
#include <algorithm>

namespace zel {

void MoveItem(TPageItem& item, const QPointF& offset)
{
    std::visit(
        [&](auto& value) {
            using T = std::decay_t<decltype(value)>;
            // A line has two end points and no Rect, so both ends move by the same offset to keep
            // its length and slope.
            if constexpr (std::is_same_v<T, TPageLine>) {
                value.From += offset;
                value.To += offset;
            } else {
                value.Rect.translate(offset);
            }
        },
        item);
}

QSizeF LetterSize(TPageOrientation orientation)
{
    return orientation == TPageOrientation::Portrait ? QSizeF(612, 792) : QSizeF(792, 612);
}

TReportDocument::TReportDocument(QString title, TPageOrientation orientation)
    : fTitle(std::move(title)), fOrientation(orientation)
{
}

TReportPage& TReportDocument::AddPage()
{
    // The reference lasts until a later AddPage, which may move the pages in memory.
    return fPages.emplace_back();
}

QStringList TReportDocument::Texts() const
{
    QStringList texts;
    for (const TReportPage& page : fPages) {
        // Pointers are sorted instead of the items, so the page keeps its painting order.
        std::vector<const TPageText*> items;
        for (const TPageItem& item : page.Items)
            if (const auto* text = std::get_if<TPageText>(&item))
                items.push_back(text);
        std::stable_sort(items.begin(), items.end(), [](const TPageText* a, const TPageText* b) {
            if (qAbs(a->Rect.top() - b->Rect.top()) > 1.0)
                return a->Rect.top() < b->Rect.top();
            return a->Rect.left() < b->Rect.left();
        });
        for (const TPageText* text : items)
            texts << text->Text;
    }
    return texts;
}

} // namespace zel
