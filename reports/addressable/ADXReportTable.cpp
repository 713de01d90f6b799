/*
 * Builds the heading, title, table and rule bands from which the addressable reports are put
 * together. Column heads and rows each compute their widths from the page width and the column
 * list, so a table lines up only when both get the same two arguments. Widths come from measured
 * text, and the measuring styles have to match the printing styles. Coordinates are relative to
 * the top of a band, which is why joining two bands means shifting the items of the second.
 */
#include "reports/addressable/ADXReportTable.h"
#include "reports/pipeline/ReportValues.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportTextMetrics.h"

#include <QDateTime>
#include <QLocale>

namespace zel {
namespace {

constexpr qreal kLine = 10;
// Used both to measure the widest value and to print the rows; if the two differed, a value could
// outgrow its column.
constexpr qreal kValueSize = 7;
// What a cell keeps free beside its text: a point each side and the fitting's slack.
constexpr qreal kCellRoom = 3.5;

// Serves measuring in ColumnWidths and printing in ColumnHeadBand, so a change of font here keeps
// both in step.
TTextStyle ColumnHeadStyle()
{
    TTextStyle style;
    style.Size = 6.5;
    style.Bold = true;
    style.WordWrap = true;
    return style;
}

// The columns share the width by weight, except that a column is never narrower than the
// widest word of its caption (a caption wraps between its words, never inside one) nor than
// its widest value. The room such a column takes comes out of the shares of the others.
std::vector<qreal> ColumnWidths(qreal width, const TColumns& columns)
{
    const std::size_t n = columns.size();
    std::vector<qreal> least(n, 0);
    TTextStyle value;
    value.Size = kValueSize;
    for (std::size_t i = 0; i < n; ++i) {
        // A null or empty caption sets no minimum, and neither does a null Widest.
        if (columns[i].Caption && *columns[i].Caption)
            least[i] = ReportWidestWord(LocalizeText(QString::fromUtf8(columns[i].Caption)), ColumnHeadStyle()) + kCellRoom;
        if (columns[i].Widest)
            least[i] = qMax(least[i],
                            ReportTextWidth(LocalizeText(QString::fromUtf8(columns[i].Widest)), value) + kCellRoom);
    }
    std::vector<bool> atLeast(n, false);
    std::vector<qreal> widths(n, 0);
    // Each pass that changes something pins at least one more column to its minimum, so n + 1
    // passes are enough. With width 100, equal weights and minimums 70 and 0, the first pass gives
    // 50 and 50 and pins the first column; the second gives 70 and 30 and ends the loop.
    for (std::size_t pass = 0; pass <= n; ++pass) {
        qreal room = width;
        qreal weights = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (atLeast[i])
                room -= least[i];
            else
                weights += columns[i].Weight;
        }
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (atLeast[i]) {
                widths[i] = least[i];
                continue;
            }
            // Pinned columns can use up more than the page, so the room is held at zero to keep
            // shares from turning negative. The weight test avoids a division by zero.
            widths[i] = weights > 0 ? qMax<qreal>(room, 0) * columns[i].Weight / weights : 0;
            if (widths[i] < least[i]) {
                // The width keeps its too small share until the next pass replaces it with the
                // minimum, so a change must lead to another pass.
                atLeast[i] = true;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    // Captions that cannot all have their room on the page share it in proportion.
    qreal total = 0;
    for (qreal w : widths)
        total += w;
    // Here the minimums give way to the page width: 80 and 70 on a width of 100 become about 53.3
    // and 46.7.
    if (total > width && total > 0)
        for (qreal& w : widths)
            w *= width / total;
    return widths;
}

} // namespace

void SetPageHeading(TBandedLayout& layout, const TPageHeadingTexts& texts, const std::function<void()>& onPage)
{
    const qreal width = layout.ContentWidth();
    // Taken once, before any page is made, so all pages carry the same time of printing.
    const QString printed = PrintDateTimeText();
    // Texts and callback are captured by value because the function runs after this call has
    // returned. Whatever onPage itself refers to must live until the last page is made.
    layout.SetPageHeader([width, texts, printed, onPage](int page) {
        if (onPage)
            onPage();
        TReportBand band(54);
        band.Title(width, 20, texts.Title);
        TTextStyle bold;
        bold.Bold = true;
        TTextStyle right;
        right.Align = TTextAlign::Right;
        band.Text(0, 24, 60, 11, texts.ProjectCaption, bold);
        // The left values end at half the width and the right block starts 200 before the edge, so
        // the two stay apart from a width of 400 upwards.
        band.Text(62, 24, width / 2 - 62, 11, texts.Project);
        band.Text(0, 36, 60, 11, texts.PanelCaption, bold);
        band.Text(62, 36, width / 2 - 62, 11, texts.Panel);
        band.Text(width - 200, 24, 50, 11, texts.DateCaption, bold);
        band.Text(width - 150, 24, 150, 11, printed, right);
        band.Text(width - 200, 36, 50, 11, LocalizeText(QStringLiteral("Page:")), bold);
        band.Text(width - 150, 36, 150, 11, QString::number(page), right);
        band.Line(0, 51, width, 51, 1.0);
        return band;
    });
}

TReportBand SubHeadingBand(qreal width, const QString& caption, bool continued)
{
    return TitleLineBand(width, caption, QString(), continued);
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
    // On a width of 500 with details, the title gets 150 and the details the other 350;
    // "(continued)" has to fit into the title's part.
    const qreal titleWidth = details.isEmpty() ? width : width * 0.3;
    band.Text(0, 3, titleWidth, 12, text, style);
    if (!details.isEmpty())
        band.Text(titleWidth, 4, width - titleWidth, 11, details);
    band.Line(0, 15, width, 15, 0.3);
    return band;
}

TReportBand ColumnHeadBand(qreal width, const TColumns& columns, qreal inset)
{
    const std::vector<qreal> widths = ColumnWidths(width, columns);
    TReportBand band(20);
    // The inset narrows only the strip; captions keep the positions of the columns below them.
    band.Fill(QRectF(inset, 1, width - 2 * inset, 18), QColor(0xE4, 0xE4, 0xE4));
    const TTextStyle style = ColumnHeadStyle();
    qreal x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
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
        // Values are matched by position: a missing one leaves its cell blank and surplus ones are
        // ignored.
        const QString value = i < std::size_t(values.size()) ? values[qsizetype(i)] : QString();
        cells.push_back(value.split(QLatin1Char('\n')));
        lines = qMax(lines, int(cells.back().size()));
    }
    // The tallest cell sets the height, so three lines give 3 * 10 + 2 = 32. Splitting keeps empty
    // parts, so a blank line inside a value still takes its place.
    TReportBand band(lines * kLine + 2);
    TTextStyle style;
    style.Size = kValueSize;
    qreal x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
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

// The two arguments must be different bands, since the items of one are read while the other is
// added to. A new kind of page item needs its own branch here, or it is dropped from the result.
void AppendBand(TReportBand& band, const TReportBand& below)
{
    // A column head (20 high) put under a title line (16 high) has its strip moved from y 1 to y
    // 17, and the joined band is 36 high.
    const qreal top = band.Height();
    for (const TPageItem& item : below.Items()) {
        if (const auto* text = std::get_if<TPageText>(&item))
            band.Text(text->Rect.x(), text->Rect.y() + top, text->Rect.width(), text->Rect.height(), text->Text,
                      text->Style);
        else if (const auto* line = std::get_if<TPageLine>(&item))
            band.Line(line->From.x(), line->From.y() + top, line->To.x(), line->To.y() + top, line->Width);
        else if (const auto* box = std::get_if<TPageBox>(&item)) {
            const QRectF rect = box->Rect.translated(0, top);
            // An invalid colour means that part is absent; a box with both fill and outline
            // becomes two items.
            if (box->Fill.isValid())
                band.Fill(rect, box->Fill);
            if (box->Outline.isValid())
                band.Frame(rect, box->Width, box->Outline);
        }
    }
    band.SetHeight(top + below.Height());
}

} // namespace zel
