// The difference report slot (by panel family) and the dialer report slot of the panel
// objects' report operations.

#include "core/ProgramValues.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"
#include "reports/addressable/DialerReport.h"
#include "reports/difference/DiffReportForm.h"
#include "reports/difference/FormDiffReportADXPanel.h"
#include "reports/pipeline/PanelReportLauncher.h"

namespace zel {

void TPanelReportLauncher::ShowPanelDiffReport(TPanelBase& panel, const QString& panelName)
{
    // Conventional and Vox panels: the configuration file against its ".ORG" copy.
    if (dynamic_cast<TConvPanel*>(&panel))
        ShowConvDiffReport(fUi, CurrentProjectName(), panelName, false);
    else if (dynamic_cast<TVoxPanel*>(&panel))
        ShowConvDiffReport(fUi, CurrentProjectName(), panelName, true);
    // Addressable panels: the data read (".ACT") against the configuration, device by device,
    // both from the panel's files: the panel object is not used again once the report runs.
    else if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXDifferenceReport(fUi, adx->Panel_Type(), panelName, CurrentProjectName());
}

void TPanelReportLauncher::ShowDialerReport(TPanelBase& panel, const QString& fileName)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXDialerReport(fUi, adx, CurrentProjectName(), fileName);
}

} // namespace zel
