#pragma once
// The reports of plain conventional and Vox panels: configuration (one report per family),
// event history and panel status.

#include "reports/pipeline/RecordListForm.h"
#include "reports/pipeline/ReportForm.h"

namespace zel {

class TFormReportConvHistory : public TRecordListForm {
public:
    TFormReportConvHistory();
    void SetHistoryFileName(const QString& fileName) { SetDataFileName(fileName); }

protected:
    QList<QPair<QString, QString>> HeaderCaptions() const override;
    bool OpaqueCells() const override { return true; }
};

// A report of one panel row with nested lists.
class TPanelRowForm : public TReportForm {
public:
    TPanelRowForm(QString title, TPageOrientation orientation, QString transformFile);
    void SetPanelFileName(const QString& fileName);
    const QString& PanelFileName() const { return fDataFile; }
    // The panel row (an empty row set when the document has none).
    const TXmlRowSet& Rows() const { return fRows; }

protected:
    QString fTransformName;
    QString fDataFile;
    TXmlRowSet fRows;
};

class TFormReportConvPanel : public TPanelRowForm {
public:
    TFormReportConvPanel();

protected:
    void Build(TBandedLayout& layout) override;
};

class TFormReportVoxPanel : public TPanelRowForm {
public:
    TFormReportVoxPanel();

protected:
    void Build(TBandedLayout& layout) override;
};

class TFormReportPanelStatus : public TPanelRowForm {
public:
    TFormReportPanelStatus();
    void SetStatusFileName(const QString& fileName) { SetPanelFileName(fileName); }
    int NumIDC = 0;
    int NumNAC = 0;

protected:
    void Build(TBandedLayout& layout) override;
};

} // namespace zel
