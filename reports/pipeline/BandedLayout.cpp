/*
 * Builds report pages by turning bands, whose items are placed from their own corner, into items
 * placed on a page. Add is the main path: it fits the texts, opens a page if none is open, flushes
 * the held bands, breaks the page when needed and hands over to Place, which shifts the items and
 * moves fY down. OpenPage sets fBottom and fContentTop, which the fit tests rely on. Finish comes
 * last, since it moves the document out.
 */
#include "reports/pipeline/BandedLayout.h"

#include "reports/pipeline/ReportTextMetrics.h"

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

void TReportBand::Append(const TReportBand& below)
{
    // Each item is copied and shifted by the height before it grows: under a band 20 high, an item
    // at y 5 lands at 25.
    for (TPageItem item : below.Items()) {
        MoveItem(item, QPointF(0, fHeight));
        fItems.push_back(std::move(item));
    }
    fHeight += below.Height();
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
    // The queued copy's index tells Add that the header is already among the held bands, so that a
    // page break there does not print it twice.
    fColumnHeader = std::move(band);
    // It stands with the first row under it; a new page prints it anyway.
    if (fColumnHeader && fPageOpen) {
        fKept.push_back(FitBandTexts(*fColumnHeader));
        fKeptColumnHeader = int(fKept.size()) - 1;
    }
}

qreal TBandedLayout::SpaceLeft() const
{
    // Held bands are not counted, and the result is negative after a band that ran over the page
    // end.
    return fPageOpen ? fBottom - fY : 0;
}

void TBandedLayout::OpenPage(bool withColumnHeader)
{
    fDocument.AddPage();
    fPageOpen = true;
    fY = fMargin;
    const int number = fDocument.PageCount();
    fFooter.reset();
    fBottom = fPageSize.height() - fMargin;
    // The footer is made on opening because its fitted height limits the content: with a page 792
    // high, a margin of 36 and a footer of 20, fBottom goes from 756 to 736.
    if (fPageFooter) {
        fFooter = FitBandTexts(fPageFooter(number));
        fBottom -= fFooter->Height();
    }
    if (fPageHeader)
        Place(FitBandTexts(fPageHeader(number)));
    if (fColumnHeader && withColumnHeader)
        Place(FitBandTexts(*fColumnHeader));
    fContentTop = fY;
}

void TBandedLayout::ClosePage()
{
    if (!fPageOpen)
        return;
    if (fFooter) {
        // Jumping to fBottom puts the footer at the foot of the page, however short the content
        // is.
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
        MoveItem(placed, offset);
        page.Items.push_back(std::move(placed));
    }
    fY += band.Height();
}

void TBandedLayout::AddKeptWithNext(const TReportBand& band)
{
    fKept.push_back(FitBandTexts(band));
}

void TBandedLayout::Add(const TReportBand& given)
{
    const TReportBand band = FitBandTexts(given);
    if (!fPageOpen)
        OpenPage();
    if (!fKept.empty()) {
        qreal kept = 0;
        for (const TReportBand& held : fKept)
            kept += held.Height();
        // With 30 left, held bands of 20 and a band of 15 move together. The fContentTop test
        // prevents a break on a page that has only its headers, which would leave it blank.
        if (kept + band.Height() > fBottom - fY && fY > fContentTop + 0.01) {
            ClosePage();
            // A column header among the held bands comes in its place, under the heading.
            OpenPage(fKeptColumnHeader < 0);
        }
        const std::vector<TReportBand> held = std::move(fKept);
        fKept.clear();
        fKeptColumnHeader = -1;
        for (const TReportBand& heldBand : held)
            Place(heldBand);
    }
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
    // Bands still waiting for a next one stand on their own.
    if (!fKept.empty()) {
        // The list is emptied first because Add places whatever fKept still holds.
        const std::vector<TReportBand> held = std::move(fKept);
        fKept.clear();
        fKeptColumnHeader = -1;
        for (const TReportBand& band : held)
            Add(band);
    }
    // A last page already closed by NewPage needs nothing more, so no blank page follows it.
    if (fDocument.PageCount() == 0 || fPageOpen) {
        if (!fPageOpen)
            OpenPage();
        ClosePage();
    }
    return std::move(fDocument);
}

} // namespace zel
