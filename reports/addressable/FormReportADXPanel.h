#pragma once
// The configuration report of one addressable panel (landscape): panel data, telco dialer and
// accounts, IP settings, every loop with its detectors and modules, the zones with their
// devices, the user keys with their groups, the correlation groups with their input and output
// members, annunciators, printer and NAC circuits. The rows come from the panel file through
// ADXPanel.xtr and from the correlations document (".COR") built again from that file at
// every request (CorrelationReportDocument.h).

#include "reports/conventional/ConvReports.h"

namespace zel {

class TADXPanel;

class TFormReportADXPanel : public TPanelRowForm {
public:
    TFormReportADXPanel();

    // The panel object of the file; set before the file. It gives the device types, the
    // captions of device settings and the input counts of the groups (null: stored values).
    void SetExpectedPanel(TADXPanel* panel) { fPanel = panel; }
    TADXPanel* ExpectedPanel() const { return fPanel; }

    // Reads the panel file and builds the panel's ".COR" in the current project version.
    // A file the transformation cannot read raises EXmlError; a ".COR" that cannot be written
    // raises ECorrelationFileError.
    void SetPanelFileName(const QString& fileName);

    // The pruned rows of the correlations document.
    const TXmlRowSet& CorrelationRows() const { return fCorrelations; }
    QString CorrelationFileName() const { return fCorrelationFile; }

    // The display text of the device type of the panel's device at that loop and address;
    // empty when there is none.
    QString GetDevicetype(const QString& loop, const QString& address) const;

protected:
    void Build(TBandedLayout& layout) override;

private:
    TADXPanel* fPanel = nullptr;
    QString fCorrelationFile;
    TXmlRowSet fCorrelations;
};

} // namespace zel
