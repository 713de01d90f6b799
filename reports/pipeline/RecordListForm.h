#pragma once
// The list reports: one shaded row per record of a data file, under the column captions,
// restricted by a record filter (RecordFilter.h). The conventional history report and the four
// addressable record reports are list reports.

#include "reports/pipeline/RecordFilter.h"
#include "reports/pipeline/ReportForm.h"

#include <functional>

namespace zel {

struct TRecordColumn {
    QString Caption;      // English; translated when printed
    QString Field;
    qreal Width = 60;     // points
    bool Translate = false;
    // When set, makes the printed text from the row instead of the field.
    std::function<QString(const TXmlRow&)> Text;
};

class TRecordListForm : public TReportForm {
public:
    TRecordListForm(QString title, TPageOrientation orientation, QString transformFile);

    // Loads the rows of the document through the form's transformation (raises for a document
    // it cannot read); the row shading restarts.
    void SetDataFileName(const QString& fileName);
    const QString& DataFileName() const { return fDataFile; }
    const TXmlRowSet& Rows() const { return fRows; }

    const QString& PanelVersion() const { return fPanelVersion; }
    void SetPanelVersion(const QString& version) { fPanelVersion = version; }

    // Set by the launcher before the data file.
    void SetFilter(TRecordFilter filter) { fFilter = std::move(filter); }
    const TRecordFilter& Filter() const { return fFilter; }

protected:
    void Build(TBandedLayout& layout) override;

    // The caption/value pairs of the page header.
    virtual QList<QPair<QString, QString>> HeaderCaptions() const = 0;
    virtual bool PageNumberInHeader() const { return false; }
    virtual QString TransformFile() const;
    // Conventional history: opaque cells in the other colour of the row.
    virtual bool OpaqueCells() const { return false; }

    std::vector<TRecordColumn> fColumns;
    qreal fRowHeight = 9;
    qreal fFontSize = 7;

private:
    QString fTransformName;
    QString fDataFile;
    QString fPanelVersion;
    TXmlRowSet fRows;
    TRecordFilter fFilter;
};

} // namespace zel
