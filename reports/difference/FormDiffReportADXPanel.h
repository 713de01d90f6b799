#pragma once
// The addressable difference report: every value read back from the panel ("Panel Data") that
// differs from the one kept by the program ("ADX CU Data"), section by section, and nothing else.
// The data is prepared when the panel name is set (ADXDifferenceData.h); the two panel objects
// are handed to the form before that and stay the caller's.

#include "core/Enumerations.h"
#include "reports/difference/ADXDifferenceData.h"
#include "reports/pipeline/ReportForm.h"

namespace zel {

class IReportUi;
class TADXPanel;

class TFormDiffReportADXPanel : public TReportForm {
public:
    TFormDiffReportADXPanel();

    // The panel read back (its document is the ".ACT" file) and the configured panel (".XML").
    void SetPanels(TADXPanel* actualPanel, TADXPanel* expectedPanel);
    // Prepares the whole comparison (may raise when a file cannot be read or written).
    void SetPanelName(const QString& name);
    const QString& PanelName() const { return fPanelName; }
    const TADXDifferenceData& Data() const { return fData; }

protected:
    void Build(TBandedLayout& layout) override;

private:
    class TPrinter;
    TADXPanel* fActualPanel = nullptr;
    TADXPanel* fExpectedPanel = nullptr;
    QString fPanelName;
    TADXDifferenceData fData;
};

// The groups of a correlation mask, ascending, runs of consecutive groups as first-last and the
// items separated by "," ("1-3,5,7-8"); "" for none.
QString CorrelationListText(const QString& mask);
// The zones first to last of a zone mask (decimal; 0 when it is no number), ascending,
// separated by ",".
QString ZoneListText(const QString& mask, int first, int last);

// The launcher: shows the waiting window, prepares the report of the panel's configuration
// (".XML") against the data read back (".ACT") and previews it. Both sides are opened from the
// files, in panel objects of the model given that the report owns: the waiting window lets
// queued work run, which may leave the panel on show and free its objects. A file that cannot be
// read or written ends it with the waiting window closed, no preview and the error raised.
void ShowADXDifferenceReport(IReportUi& ui, TPanelType model, const QString& panelName, const QString& projectName);

} // namespace zel
