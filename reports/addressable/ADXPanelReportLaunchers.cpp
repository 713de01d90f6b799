/*
 * Prepares and previews the addressable configuration and releasing reports. Both build the whole
 * document while the waiting window is open, close it and then open the preview. True means the
 * preview was shown; false means the data file was missing or the user was told why there is no
 * report. Other failures are logged and rethrown.
 */
#include "reports/addressable/ADXPanelReportLaunchers.h"

#include "core/CommonRoutines.h"
#include "reports/addressable/CorrelationReportDocument.h"
#include "reports/addressable/FormReportADXPanel.h"
#include "reports/addressable/FormReportREL.h"
#include "reports/ReportsLog.h"

#include <QFileInfo>

namespace zel {

bool ShowADXPanelReport(IReportUi& ui, TADXPanel& panel, const TReportRequest& request)
{
    if (!QFileInfo::exists(request.DataFile))
        return false;
    ui.ShowWaiting();
    TFormReportADXPanel form;
    // The window may be closed here and again below, so CloseWaiting has to accept repeated calls.
    form.OnStartReport = [&ui](TReportForm&) { ui.CloseWaiting(); };
    try {
        form.SetProjectName(request.ProjectName);
        form.SetExpectedPanel(&panel);
        form.SetPanelFileName(request.DataFile);
        const TReportDocument document = form.Prepare();
        ui.CloseWaiting();
        // Still inside the try block, so an exception from the preview is logged and rethrown as
        // well.
        ui.Preview(form, document, false);
    } catch (const ECorrelationFileError& e) {
        // Closed before the error box opens, so that the waiting window cannot cover it.
        ui.CloseWaiting();
        ui.ShowError(e.Message());
        return false;
    } catch (...) {
        qCWarning(lcReports) << "The configuration report of" << request.DataFile << "could not be prepared";
        ui.CloseWaiting();
        throw;
    }
    return true;
}

bool ShowADXRELReport(IReportUi& ui, TADXPanel& panel, const TReportRequest& request)
{
    if (!QFileInfo::exists(request.DataFile))
        return false;
    ui.ShowWaiting();
    TFormReportREL form;
    form.OnStartReport = [&ui](TReportForm&) { ui.CloseWaiting(); };
    try {
        form.SetProjectName(request.ProjectName);
        form.SetExpectedPanel(&panel);
        form.SetPanelFileName(request.DataFile);
        // Asked only after the panel file is set, and before Prepare, so no document is built for
        // a panel without such devices.
        if (!form.HasRelDevices()) {
            // The waiting window stays on top: it goes before the box, or it would hide it.
            ui.CloseWaiting();
            ui.ShowError(LocalizeText(QStringLiteral("No Rel Devices")));
            return false;
        }
        const TReportDocument document = form.Prepare();
        ui.CloseWaiting();
        ui.Preview(form, document, false);
    } catch (...) {
        qCWarning(lcReports) << "The releasing report of" << request.DataFile << "could not be prepared";
        ui.CloseWaiting();
        throw;
    }
    return true;
}

} // namespace zel
