#pragma once
// What every report form shares: it is fed rows from one of the program's documents through a
// transformation file (from the file-name object at the moment the data file is set), carries
// the project name, fires OnStartReport once page production starts, and lays its bands out
// into a page document (ReportPage.h) that the preview shows, the printer prints and the
// exports save. A form never decides what to print or where the data comes from: a launcher
// creates it, sets its properties and previews it.

#include "reports/pipeline/BandedLayout.h"
#include "reports/pipeline/ReportPage.h"
#include "schemas/XmlRowSet.h"
#include "schemas/XmlTransform.h"

#include <QColor>
#include <QString>
#include <functional>

namespace zel {

// The rows of a document through a transformation file. A transformation file that is missing
// is taken from the program's built-in copy under the same name (it is written at every start).
// A document the transformation cannot read raises (EXmlError and descendants).
TXmlRowSet LoadReportRows(const QString& transformFile, const QString& dataFile);
// The transformation itself, with the same fallback to the built-in copy.
TXmlTransform LoadReportTransform(const QString& transformFile);

// The shading of alternate rows: the first row of a data file grey, the next white.
QColor ShadedRowColour(int rowNumber);   // rowNumber from 1

class TReportForm {
public:
    using TStartReport = std::function<void(TReportForm& sender)>;

    TReportForm(QString title, TPageOrientation orientation);
    virtual ~TReportForm();
    TReportForm(const TReportForm&) = delete;
    TReportForm& operator=(const TReportForm&) = delete;

    // The translated title printed on the report and shown by the preview.
    QString Title() const;
    TPageOrientation Orientation() const { return fOrientation; }

    const QString& ProjectName() const { return fProjectName; }
    virtual void SetProjectName(const QString& name) { fProjectName = name; }

    TStartReport OnStartReport;

    // Lays the report out. OnStartReport fires once per preparation, when the form's start band
    // is reached (for most forms, the start of printing).
    TReportDocument Prepare();

protected:
    // The form's bands. Call StartReport() where page production counts as started.
    virtual void Build(TBandedLayout& layout) = 0;
    void StartReport();

    // How the page header tells when the report was printed: the date alone, or "Date:" with
    // the date and time.
    enum class TPrintStamp { Date, CaptionedDateTime };
    // A standard page header: title, print date, and the given caption/value pairs in rows of
    // two; and a page footer with the page number.
    TReportBand TitleBand(qreal width, const QList<QPair<QString, QString>>& captions, int pageNumber,
                          bool withPageNumber, TPrintStamp stamp = TPrintStamp::Date) const;

public:
    // The page footer of most reports: a rule and "Page: n" at the right.
    static TReportBand PageNumberBand(qreal width, int pageNumber);

private:
    QString fTitle;
    TPageOrientation fOrientation;
    QString fProjectName;
    bool fStarted = false;
};

} // namespace zel
