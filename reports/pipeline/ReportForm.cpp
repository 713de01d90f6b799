/*
 * Holds what the report forms have in common: loading rows through a transformation, preparing a
 * page document, and the standard header and footer bands. Prepare creates the layout, lets the
 * derived form's Build fill it and returns the finished pages. StartReport tells the caller, once
 * per preparation, that page production has begun.
 */
#include "reports/pipeline/ReportForm.h"

#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportTextMetrics.h"
#include "reports/pipeline/ReportValues.h"
#include "reports/ReportsLog.h"
#include "schemas/BuiltinDocument.h"
#include "schemas/XmlTransform.h"

#include <QFileInfo>

namespace zel {

TXmlTransform LoadReportTransform(const QString& transformFile)
{
    if (!QFileInfo::exists(transformFile)) {
        // Looked up by file name alone, without the folder. When there is no built-in copy either,
        // the missing path still goes to Load below.
        if (const TBuiltinDocument* builtin = FindBuiltinDocument(QFileInfo(transformFile).fileName())) {
            qCWarning(lcReports) << "Transformation" << transformFile << "is missing; using the built-in copy";
            return TXmlTransform::FromText(builtin->Text());
        }
    }
    return TXmlTransform::Load(transformFile);
}

TXmlRowSet LoadReportRows(const QString& transformFile, const QString& dataFile)
{
    return LoadReportTransform(transformFile).ToRowsFromFile(dataFile);
}

QColor ShadedRowColour(int rowNumber)
{
    return rowNumber % 2 == 1 ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white);
}

TReportForm::TReportForm(QString title, TPageOrientation orientation)
    : fTitle(std::move(title)), fOrientation(orientation)
{
}

TReportForm::~TReportForm() = default;

QString TReportForm::Title() const
{
    return LocalizeText(fTitle);
}

void TReportForm::StartReport()
{
    if (fStarted)
        return;
    // Set before the callback runs, so a handler that leads back here does not fire it twice.
    fStarted = true;
    if (OnStartReport)
        OnStartReport(*this);
}

TReportDocument TReportForm::Prepare()
{
    // Reset so that a form prepared a second time fires OnStartReport again.
    fStarted = false;
    TBandedLayout layout(Title(), fOrientation);
    Build(layout);
    StartReport();   // a form whose start band never printed still ends the waiting
    return layout.Finish();
}

TReportBand TReportForm::TitleBand(qreal width, const QList<QPair<QString, QString>>& captions, int pageNumber,
                                   bool withPageNumber, TPrintStamp stamp) const
{
    // Two pairs to a row, rounded up: three pairs take 2 rows and a band of 34 + 26 + 6 = 66
    // points, with the third pair at the left of the second row, y = 47.
    const int rows = int((captions.size() + 1) / 2);
    TReportBand band(34 + rows * 13 + 6);
    band.Title(width, 22, Title());
    TTextStyle small;
    TTextStyle bold = small;
    bold.Bold = true;
    if (stamp == TPrintStamp::CaptionedDateTime) {
        const QString caption = LocalizeText(QStringLiteral("Date:"));
        // Measured, because the translated caption varies in length and the date has to start
        // right after it.
        const qreal captionWidth = ReportTextWidth(caption, bold) + 4;
        band.Text(0, 22, captionWidth, 11, caption, bold);
        band.Text(captionWidth, 22, width / 2 - captionWidth, 11, PrintDateTimeText(), small);
    } else {
        band.Text(0, 22, width / 2, 11, PrintDateText(), small);
    }
    if (withPageNumber) {
        TTextStyle right = small;
        right.Align = TTextAlign::Right;
        band.Text(width / 2, 22, width / 2, 11,
                  LocalizeText(QStringLiteral("Page:")) + QLatin1Char(' ') + QString::number(pageNumber), right);
    }
    const qreal half = width / 2;
    for (int i = 0; i < captions.size(); ++i) {
        const qreal x = (i % 2) * half;
        const qreal y = 34 + (i / 2) * 13;
        band.Text(x, y, 90, 12, captions[i].first, bold);
        // The value ends 4 points before the half does, which keeps a left value off the caption
        // to its right.
        band.Text(x + 92, y, half - 96, 12, captions[i].second, small);
    }
    band.Line(0, band.Height() - 2, width, band.Height() - 2, 1.0);
    return band;
}

TReportBand TReportForm::PageNumberBand(qreal width, int pageNumber)
{
    TReportBand band(16);
    band.Line(0, 2, width, 2, 0.5);
    TTextStyle style;
    style.Align = TTextAlign::Right;
    band.Text(0, 4, width, 11, LocalizeText(QStringLiteral("Page:")) + QLatin1Char(' ') + QString::number(pageNumber),
              style);
    return band;
}

} // namespace zel
