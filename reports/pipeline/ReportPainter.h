#pragma once
// Draws the pages of a report (ReportPage.h) with a QPainter: on a printer, into a PDF file or
// into an image.

#include "reports/pipeline/ReportPage.h"

#include <QImage>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace zel {

// Draws one page. The painter's unit must be one point (ScaleToPoints).
void PaintReportPage(QPainter& painter, const TReportPage& page);
// Scales the painter so that one unit is one point on a device of the given resolution.
void ScaleToPoints(QPainter& painter, qreal dotsPerInch);

// Draws every page on a paged device (printer, PDF writer) that the caller has set up and
// begins the painter on; false when the device refuses a new page.
bool PaintReportDocument(QPainter& painter, QPagedPaintDevice& device, const TReportDocument& document);

// Writes the document as PDF. The file changes only when the whole document was written; false,
// with the reason in *error, otherwise (the old file is left whole).
bool ExportReportPdf(const TReportDocument& document, const QString& fileName, QString* error = nullptr);
// The PDF of the document in memory.
QByteArray ReportPdfData(const TReportDocument& document);

// One page drawn on a white image at the given resolution.
QImage RenderReportPage(const TReportDocument& document, int pageIndex, qreal dotsPerInch = 96);

} // namespace zel
