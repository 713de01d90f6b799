#pragma once
// The launchers of the addressable configuration report and the releasing report: waiting
// window, form, project name, panel object, panel file, preview (or the reason there is none),
// free. Both do nothing when the file does not exist.

#include "reports/pipeline/ReportLaunchers.h"

namespace zel {

class TADXPanel;

// True when the report was previewed. A ".COR" that cannot be written ends the request with
// its message through ui.ShowError and no preview; a panel file that cannot be read raises
// after the waiting window was closed.
bool ShowADXPanelReport(IReportUi& ui, TADXPanel& panel, const TReportRequest& request);

// True when the report was previewed; a file without releasing modules shows "No Rel Devices"
// through ui.ShowError instead.
bool ShowADXRELReport(IReportUi& ui, TADXPanel& panel, const TReportRequest& request);

} // namespace zel
