#pragma once
// The banded layout of the reports: a report is a run of bands (page header, column header,
// detail rows, section headings, page footer), each a strip of positioned items; the layout
// stacks them down the page and starts a new page when a band does not fit, repeating the page
// header, the current column header and the page footer on every page.

#include "reports/pipeline/ReportPage.h"

#include <functional>
#include <optional>

namespace zel {

// One strip of a page. Coordinates are points from the band's top left corner, which the
// layout puts at the page's left margin.
class TReportBand {
public:
    explicit TReportBand(qreal height = 0) : fHeight(height) {}

    qreal Height() const { return fHeight; }
    void SetHeight(qreal height) { fHeight = height; }
    bool IsEmpty() const { return fItems.empty(); }

    void Text(qreal x, qreal y, qreal width, qreal height, const QString& text, const TTextStyle& style = {});
    // The report's title across the top of the band: centred, 14-point bold.
    void Title(qreal width, qreal height, const QString& text);
    void Line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 0.5);
    void Fill(const QRectF& rect, const QColor& colour);
    void Frame(const QRectF& rect, qreal width = 0.5, const QColor& colour = QColor(Qt::black));

    const std::vector<TPageItem>& Items() const { return fItems; }
    void SetItems(std::vector<TPageItem> items) { fItems = std::move(items); }
    // Puts the other band's items under this band's, which grows by its height.
    void Append(const TReportBand& below);

private:
    qreal fHeight = 0;
    std::vector<TPageItem> fItems;
};

class TBandedLayout {
public:
    // Makes a band for the given page number (from 1).
    using TPageBandMaker = std::function<TReportBand(int pageNumber)>;

    TBandedLayout(const QString& title, TPageOrientation orientation, qreal margin = 36);

    // The width between the left and right margins.
    qreal ContentWidth() const;
    int PageNumber() const { return int(fDocument.PageCount()); }

    void SetPageHeader(TPageBandMaker maker) { fPageHeader = std::move(maker); }
    void SetPageFooter(TPageBandMaker maker) { fPageFooter = std::move(maker); }
    // A band printed under the page header of every page until it is changed or cleared (the
    // column captions of a list). Setting it prints it at once on the current page.
    void SetColumnHeader(std::optional<TReportBand> band);
    // A band printed under the page header of every page that begins from now on, not on the
    // current one (the "(continued)" heading of a list); nullopt ends it.
    void SetContinuationHeader(std::optional<TReportBand> band)
    {
        // Ending it resets rather than assigns an empty value: GCC's sanitizer builds otherwise
        // warn of the band they wrongly take to be read.
        if (band)
            fColumnHeader = std::move(band);
        else
            fColumnHeader.reset();
    }

    // Places the band under the previous one, on a new page when it does not fit (a band taller
    // than a whole page is placed at the top of a page and runs over its end). A text too wide
    // for its cell wraps within it and the band grows (FitBandTexts).
    void Add(const TReportBand& band);
    // Adds a band that must stand on the page of the band after it (a section heading and its
    // first row): it is held until the next band comes, and both move to a new page together
    // when they do not fit where the page stands.
    void AddKeptWithNext(const TReportBand& band);
    // Ends the current page; the next band starts a new one.
    void NewPage();
    // The space left on the current page (0 when no page is open).
    qreal SpaceLeft() const;

    // Closes the last page and gives the document. A report without any band still has one page
    // with its page header and footer.
    TReportDocument Finish();

private:
    void OpenPage(bool withColumnHeader = true);
    void ClosePage();
    void Place(const TReportBand& band);

    TReportDocument fDocument;
    qreal fMargin;
    QSizeF fPageSize;
    TPageBandMaker fPageHeader;
    TPageBandMaker fPageFooter;
    std::optional<TReportBand> fColumnHeader;
    bool fPageOpen = false;
    qreal fY = 0;
    qreal fBottom = 0;
    qreal fContentTop = 0;   // where the first band under the headers begins
    std::optional<TReportBand> fFooter;
    std::vector<TReportBand> fKept;   // bands waiting for the band they stand with
    int fKeptColumnHeader = -1;        // which of them is the column header, -1 none
};

} // namespace zel
