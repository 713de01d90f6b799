/*
 * Turns the point coordinates of a report into drawing on a device. ScaleToPoints sets the unit,
 * PaintReportPage draws the items in their stored order, and PaintReportDocument repeats both for
 * each page. PDF output runs through the same path into memory before a file is touched, while
 * RenderReportPage draws a single page into an image.
 */
#include "reports/pipeline/ReportPainter.h"

#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "reports/pipeline/ReportTextMetrics.h"
#include "reports/ReportsLog.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace zel {
namespace {

// Fonts are made once per style and page; a report has only a handful of styles.
struct TFontCache {
    QFont Make(const TTextStyle& style, qreal pointScale)
    {
        // Size in quarter points, then one bit each for bold and italic: 7.5 bold gives 30 * 4 + 2
        // = 122. Colour and alignment are left out because they do not change the font. The point
        // scale is left out too, so one cache must serve one scale, as it does within a page.
        const int key = int(style.Size * 4) * 4 + (style.Bold ? 2 : 0) + (style.Italic ? 1 : 0);
        auto it = fFonts.find(key);
        if (it != fFonts.end())
            return it.value();
        QFont font = ReportFont(style);
        font.setPointSizeF(style.Size * pointScale);
        fFonts.insert(key, font);
        return font;
    }
    QHash<int, QFont> fFonts;
};

} // namespace

void ScaleToPoints(QPainter& painter, qreal dotsPerInch)
{
    painter.scale(dotsPerInch / 72.0, dotsPerInch / 72.0);
}

void PaintReportPage(QPainter& painter, const TReportPage& page)
{
    // Point sizes are given in points of the page; the device converts a font's points with its
    // own resolution, on top of the painter's scale, so the size is taken back by that much.
    const qreal deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    // For a 600 dpi PDF this is 0.12: an 8 point style becomes 0.96 points, which the device turns
    // into 8 units, and the painter's scale of 600 / 72 makes those about 67 dots, or 8/72 inch.
    const qreal pointScale = 72.0 / (deviceDpi > 0 ? deviceDpi : 72);
    TFontCache fonts;
    QFont current;
    bool haveFont = false;
    for (const TPageItem& item : page.Items) {
        if (const auto* box = std::get_if<TPageBox>(&item)) {
            // The fill comes first, since the pen straddles the edge and a later fill would cover
            // its inner half.
            if (box->Fill.isValid())
                painter.fillRect(box->Rect, box->Fill);
            if (box->Outline.isValid()) {
                painter.setPen(QPen(box->Outline, box->Width));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box->Rect);
            }
        } else if (const auto* line = std::get_if<TPageLine>(&item)) {
            painter.setPen(QPen(line->Color, line->Width));
            painter.drawLine(line->From, line->To);
        } else if (const auto* text = std::get_if<TPageText>(&item)) {
            // The background is painted before the test for empty text, so an empty cell still
            // shows its colour.
            if (text->Style.Background.isValid())
                painter.fillRect(text->Rect, text->Style.Background);
            if (text->Text.isEmpty())
                continue;
            const QFont font = fonts.Make(text->Style, pointScale);
            if (!haveFont || font != current) {
                painter.setFont(font);
                current = font;
                haveFont = true;
            }
            painter.setPen(text->Style.Color);
            painter.drawText(text->Rect, ReportTextFlags(text->Style), text->Text);
        }
    }
}

bool PaintReportDocument(QPainter& painter, QPagedPaintDevice& device, const TReportDocument& document)
{
    const qreal dpi = device.logicalDpiX();
    for (int i = 0; i < document.PageCount(); ++i) {
        // Beginning the painter has already opened the first page, so a new one is asked for
        // between pages: twice for three pages. A document without pages draws nothing and returns
        // true.
        if (i > 0 && !device.newPage()) {
            qCWarning(lcReports) << "The device refused page" << i + 1 << "of" << document.Title();
            return false;
        }
        // The scale multiplies into the current transform. Without save and restore the second
        // page would be scaled twice.
        painter.save();
        ScaleToPoints(painter, dpi);
        PaintReportPage(painter, document.Page(i));
        painter.restore();
    }
    return true;
}

static bool WritePdf(const TReportDocument& document, QIODevice& out)
{
    QPdfWriter writer(&out);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Zelcor"));
    writer.setTitle(document.Title());
    const QPageLayout::Orientation orientation = document.Orientation() == TPageOrientation::Portrait
                                                     ? QPageLayout::Portrait
                                                     : QPageLayout::Landscape;
    // Zero margins put the origin at the paper's corner, where the page model measures from. The
    // layout has to be set before the painter begins, or the first page would not have it.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const bool ok = PaintReportDocument(painter, writer, document);
    // Ending the painter completes the PDF, so it must happen before the caller closes the buffer
    // and uses the bytes.
    painter.end();
    return ok;
}

QByteArray ReportPdfData(const TReportDocument& document)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!WritePdf(document, buffer))
        return {};
    buffer.close();
    return data;
}

bool ExportReportPdf(const TReportDocument& document, const QString& fileName, QString* error)
{
    // The whole PDF is made in memory first, so a failure in drawing leaves the target file
    // untouched.
    const QByteArray data = ReportPdfData(document);
    if (data.isEmpty()) {
        if (error)
            *error = LocalizeText(QStringLiteral("The PDF document could not be produced."));
        qCWarning(lcReports) << "No PDF produced for" << document.Title();
        return false;
    }
    QString reason;
    if (!WriteFileAtomically(fileName, {QByteArrayView(data)}, &reason)) {
        qCWarning(lcReports) << "PDF export to" << fileName << "failed:" << reason;
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

QImage RenderReportPage(const TReportDocument& document, int pageIndex, qreal dotsPerInch)
{
    // A portrait Letter page at 96 dpi gives 612 * 96 / 72 = 816 by 1056 pixels.
    const QSizeF size = document.PageSize() * (dotsPerInch / 72.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // An inch is 0.0254 metres. The resolution must be set before the painter is made, because
    // PaintReportPage reads it back from the device to size its fonts.
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254));
    // An index out of range gives a blank white page of the right size.
    if (pageIndex < 0 || pageIndex >= document.PageCount())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ScaleToPoints(painter, dotsPerInch);
    PaintReportPage(painter, document.Page(pageIndex));
    return image;
}

} // namespace zel
