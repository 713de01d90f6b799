#include "reports/pipeline/ReportTextMetrics.h"

#include "reports/pipeline/BandedLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <cmath>

namespace zel {
namespace {

// Room kept free in a cell so that the rounding of one paint device or another never takes a
// text over its edge.
constexpr qreal kSlack = 0.75;

// A paint device of 72 dots per inch: its pixels are points.
const QPaintDevice& PointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(72 / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(72 / 0.0254 + 0.5));
        return image;
    }();
    return device;
}

QFontMetricsF Metrics(const TTextStyle& style)
{
    return QFontMetricsF(ReportFont(style), &PointDevice());
}

} // namespace

QFont ReportFont(const TTextStyle& style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(style.Size);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    // Plain glyphs: no ligatures, so exported texts read back letter for letter; no hinting, so
    // a text takes the same width on screen, printer and PDF.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int ReportTextFlags(const TTextStyle& style)
{
    int flags = 0;
    switch (style.Align) {
    case TTextAlign::Left: flags |= Qt::AlignLeft; break;
    case TTextAlign::Center: flags |= Qt::AlignHCenter; break;
    case TTextAlign::Right: flags |= Qt::AlignRight; break;
    }
    if (style.WordWrap) {
        flags |= Qt::AlignTop | Qt::TextWordWrap;
        if (style.BreakWords)
            flags |= Qt::TextWrapAnywhere;
    } else {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    }
    return flags;
}

qreal ReportTextWidth(const QString& text, const TTextStyle& style)
{
    return Metrics(style).horizontalAdvance(text);
}

qreal ReportWidestWord(const QString& text, const TTextStyle& style)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics = Metrics(style);
    qreal widest = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

QSizeF ReportTextExtent(const TPageText& text)
{
    if (text.Text.isEmpty())
        return {};
    const QFontMetricsF metrics = Metrics(text.Style);
    if (!text.Style.WordWrap)
        return {metrics.horizontalAdvance(text.Text), metrics.height()};
    const QRectF room(0, 0, text.Rect.width(), 1e6);
    return metrics.boundingRect(room, ReportTextFlags(text.Style), text.Text).size();
}

bool ReportTextFits(const TPageText& text)
{
    if (text.Text.isEmpty())
        return true;
    const QSizeF extent = ReportTextExtent(text);
    if (extent.width() > text.Rect.width() + 0.01)
        return false;
    // One line may be a little taller than a tight cell; wrapped lines must all be inside.
    return !text.Style.WordWrap || extent.height() <= text.Rect.height() + 0.01;
}

TReportBand FitBandTexts(const TReportBand& band)
{
    std::vector<TPageItem> items = band.Items();
    qreal height = band.Height();
    // Each pass mends the highest text that does not fit, so the rows below it move as one.
    for (std::size_t pass = 0; pass <= items.size(); ++pass) {
        TPageText* worst = nullptr;
        for (TPageItem& item : items) {
            auto* text = std::get_if<TPageText>(&item);
            if (!text || text->Text.isEmpty())
                continue;
            TPageText room = *text;
            room.Rect.adjust(0, 0, -kSlack, 0);
            if (ReportTextFits(room))
                continue;
            if (!worst || text->Rect.bottom() < worst->Rect.bottom())
                worst = text;
        }
        if (!worst)
            break;
        worst->Style.WordWrap = true;
        const qreal width = worst->Rect.width() - kSlack;
        worst->Style.BreakWords = ReportWidestWord(worst->Text, worst->Style) > width;
        TPageText measured = *worst;
        measured.Rect.setWidth(width);
        const qreal needed = std::ceil(ReportTextExtent(measured).height() + kSlack);
        const qreal grow = needed - worst->Rect.height();
        if (grow <= 0)
            continue;
        const qreal edge = worst->Rect.bottom() - 0.01;
        for (TPageItem& item : items) {
            std::visit(
                [&](auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, TPageLine>) {
                        if (value.From.y() >= edge)
                            value.From.ry() += grow;
                        if (value.To.y() >= edge)
                            value.To.ry() += grow;
                    } else if (value.Rect.top() >= edge) {
                        value.Rect.translate(0, grow);
                    } else if (value.Rect.bottom() >= edge) {
                        // A text of one line is drawn in the middle of its cell: in the taller
                        // cell it is drawn from the top, on the line of the texts beside it.
                        if constexpr (std::is_same_v<T, TPageText>)
                            value.Style.WordWrap = true;
                        value.Rect.setHeight(value.Rect.height() + grow);
                    }
                },
                item);
        }
        height += grow;
    }
    TReportBand fitted(height);
    fitted.SetItems(std::move(items));
    return fitted;
}

} // namespace zel
