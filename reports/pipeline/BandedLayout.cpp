#include "reports/pipeline/BandedLayout.h"

namespace zel {

void TReportBand::Text(qreal x, qreal y, qreal width, qreal height, const QString& text, const TTextStyle& style)
{
    fItems.emplace_back(TPageText{QRectF(x, y, width, height), text, style});
}

void TReportBand::Title(qreal width, qreal height, const QString& text)
{
    TTextStyle style;
    style.Size = 14;
    style.Bold = true;
    style.Align = TTextAlign::Center;
    Text(0, 0, width, height, text, style);
}

void TReportBand::Line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width)
{
    fItems.emplace_back(TPageLine{QPointF(x1, y1), QPointF(x2, y2), width, QColor(Qt::black)});
}

void TReportBand::Fill(const QRectF& rect, const QColor& colour)
{
    fItems.emplace_back(TPageBox{rect, colour, QColor(), 0});
}

void TReportBand::Frame(const QRectF& rect, qreal width, const QColor& colour)
{
    fItems.emplace_back(TPageBox{rect, QColor(), colour, width});
}

TBandedLayout::TBandedLayout(const QString& title, TPageOrientation orientation, qreal margin)
    : fDocument(title, orientation), fMargin(margin), fPageSize(LetterSize(orientation))
{
}

qreal TBandedLayout::ContentWidth() const
{
    return fPageSize.width() - 2 * fMargin;
}

void TBandedLayout::SetColumnHeader(std::optional<TReportBand> band)
{
    fColumnHeader = std::move(band);
    if (fColumnHeader && fPageOpen)
        Add(*fColumnHeader);
}

qreal TBandedLayout::SpaceLeft() const
{
    return fPageOpen ? fBottom - fY : 0;
}

void TBandedLayout::OpenPage()
{
    fDocument.AddPage();
    fPageOpen = true;
    fY = fMargin;
    const int number = fDocument.PageCount();
    fFooter.reset();
    fBottom = fPageSize.height() - fMargin;
    if (fPageFooter) {
        fFooter = fPageFooter(number);
        fBottom -= fFooter->Height();
    }
    if (fPageHeader)
        Place(fPageHeader(number));
    if (fColumnHeader)
        Place(*fColumnHeader);
    fContentTop = fY;
}

void TBandedLayout::ClosePage()
{
    if (!fPageOpen)
        return;
    if (fFooter) {
        fY = fBottom;
        Place(*fFooter);
    }
    fPageOpen = false;
}

void TBandedLayout::Place(const TReportBand& band)
{
    TReportPage& page = fDocument.LastPage();
    const QPointF offset(fMargin, fY);
    page.Items.reserve(page.Items.size() + band.Items().size());
    for (const TPageItem& item : band.Items()) {
        TPageItem placed = item;
        std::visit(
            [&](auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, TPageLine>) {
                    value.From += offset;
                    value.To += offset;
                } else {
                    value.Rect.translate(offset);
                }
            },
            placed);
        page.Items.push_back(std::move(placed));
    }
    fY += band.Height();
}

void TBandedLayout::Add(const TReportBand& band)
{
    if (!fPageOpen)
        OpenPage();
    if (band.Height() > fBottom - fY) {
        if (fY > fContentTop + 0.01) {
            ClosePage();
            OpenPage();
        }
    }
    Place(band);
}

void TBandedLayout::NewPage()
{
    ClosePage();
}

TReportDocument TBandedLayout::Finish()
{
    if (fDocument.PageCount() == 0 || fPageOpen) {
        if (!fPageOpen)
            OpenPage();
        ClosePage();
    }
    return std::move(fDocument);
}

} // namespace zel
