/*
 * Prints a record file as a list: SetDataFileName loads the rows, and Build later lays them out as
 * one shaded band each under the column captions. The filter is applied in Build and not at
 * loading, so setting it takes effect at any time before Prepare. Columns, header pairs and cell
 * style come from the derived form.
 */
#include "reports/pipeline/RecordListForm.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "reports/pipeline/ReportValues.h"

#include <QFileInfo>

namespace zel {

TRecordListForm::TRecordListForm(QString title, TPageOrientation orientation, QString transformFile)
    : TReportForm(std::move(title), orientation), fTransformName(std::move(transformFile))
{
}

QString TRecordListForm::TransformFile() const
{
    return TADXFiles::Instance().AppPath() + fTransformName;
}

void TRecordListForm::SetDataFileName(const QString& fileName)
{
    // Emptied first, so that a load that raises leaves no rows of the previous file under the new
    // name.
    fRows = TXmlRowSet();
    fDataFile = fileName;
    fRows = LoadReportRows(TransformFile(), fileName);
}

void TRecordListForm::Build(TBandedLayout& layout)
{
    const qreal width = layout.ContentWidth();
    layout.SetPageHeader([this, width](int page) {
        return TitleBand(width, HeaderCaptions(), page, PageNumberInHeader());
    });
    if (!PageNumberInHeader())
        layout.SetPageFooter([width](int page) { return PageNumberBand(width, page); });
    StartReport();

    // Columns share out the width in proportion to their declared widths.
    qreal declared = 0;
    for (const TRecordColumn& column : fColumns)
        declared += column.Width;
    // Declared widths 60 and 120 on 540 points of content give scale 3: the columns are 180 and
    // 360 wide and start at 0 and 180. With no declared width the scale is 1, which avoids
    // dividing by zero.
    const qreal scale = declared > 0 ? width / declared : 1;
    std::vector<qreal> xs;
    std::vector<qreal> widths;
    qreal x = 0;
    for (const TRecordColumn& column : fColumns) {
        xs.push_back(x);
        widths.push_back(column.Width * scale);
        x += column.Width * scale;
    }

    TReportBand captions(fRowHeight + 5);
    TTextStyle captionStyle;
    captionStyle.Size = fFontSize + 0.5;
    captionStyle.Bold = true;
    for (std::size_t i = 0; i < fColumns.size(); ++i)
        captions.Text(xs[i] + 1, 1, widths[i] - 2, fRowHeight + 2, LocalizeText(fColumns[i].Caption), captionStyle);
    captions.Line(0, fRowHeight + 4, width, fRowHeight + 4, 0.5);
    layout.SetColumnHeader(captions);

    TTextStyle cellStyle;
    cellStyle.Size = fFontSize;
    int counter = 0;
    for (const TXmlRow* row : fFilter.Apply(fRows)) {
        // Counts printed rows, not records of the file, so grey and white keep alternating when
        // the filter drops rows in between.
        ++counter;
        const QColor rowColour = ShadedRowColour(counter);
        TReportBand band(fRowHeight);
        band.Fill(QRectF(0, 0, width, fRowHeight), rowColour);
        TTextStyle style = cellStyle;
        // The cells take the colour of the next row; the inset below leaves half a point of this
        // row's colour around them.
        if (OpaqueCells())
            style.Background = ShadedRowColour(counter + 1);
        for (std::size_t i = 0; i < fColumns.size(); ++i) {
            const TRecordColumn& column = fColumns[i];
            QString text = column.Text ? column.Text(*row) : row->Text(column.Field);
            if (column.Translate)
                text = TranslateValue(text);
            const qreal inset = OpaqueCells() ? 0.5 : 0;
            band.Text(xs[i] + 1 + inset, inset, widths[i] - 2 - 2 * inset, fRowHeight - 2 * inset, text, style);
        }
        layout.Add(band);
    }
}

} // namespace zel
