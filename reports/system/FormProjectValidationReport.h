#pragma once
// "Project Validation Report": the findings of the last validation of an addressable panel,
// one line per record of its ".VAL" in the order validation made them, under a page header
// with the panel's name, the project and the panel's firmware version.

#include "reports/pipeline/ReportForm.h"

namespace zel {

class TADXPanel;

class TFormProjectValidationReport : public TReportForm {
public:
    TFormProjectValidationReport();

    // Binds the panel: its name, the open project's name and the panel's firmware version for
    // the header, and the rows of the panel's validation document (raises EXmlError when the
    // document cannot be read).
    void SetADXPanel(TADXPanel* panel);
    TADXPanel* ADXPanel() const { return fADXPanel; }

    // The header values and the file, for a caller without a panel object.
    void SetHeader(const QString& panelName, const QString& projectName, const QString& panelVersion);
    void SetValidationFileName(const QString& fileName);

    const TXmlRowSet& Rows() const { return fRows; }
    const QString& PanelName() const { return fPanelName; }

protected:
    void Build(TBandedLayout& layout) override;

private:
    TADXPanel* fADXPanel = nullptr;
    QString fPanelName;
    QString fPanelVersion;
    TXmlRowSet fRows;
};

} // namespace zel
