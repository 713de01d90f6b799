/*
 * Chooses the report for a panel by the dynamic type of the panel object and passes on a request
 * with the file name, current project and panel version. A panel of a type that a method does not
 * handle is passed over without a message. The validation report is the exception to this
 * forwarding: it is prepared and previewed here. TProgramReportLauncher registers a launcher for
 * the whole program and withdraws it when destroyed.
 */
#include "reports/pipeline/PanelReportLauncher.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropPanel.h"
#include "core/PropVoxPanel.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"
#include "reports/addressable/ADXPanelReportLaunchers.h"
#include "reports/system/FormProjectValidationReport.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/ReportsLog.h"

#include <QFileInfo>
#include <memory>

namespace zel {

namespace {

// The request of an addressable report: firmware version of the panel.
TReportRequest ADXRequest(TADXPanel& panel, const QString& fileName)
{
    // A panel without a PropPanel gives an empty version.
    return {fileName, CurrentProjectName(), panel.PropPanel() ? panel.PropPanel()->Firmware_Version() : QString()};
}

// The request of a conventional report: the panel object's Version (plain conventional or Vox).
TReportRequest ConvRequest(TPanelBase& panel, const QString& fileName)
{
    // The version stays empty when the panel is of neither type or has no PropPanel.
    QString version;
    if (auto* conv = dynamic_cast<TConvPanel*>(&panel); conv && conv->PropPanel())
        version = conv->PropPanel()->Version();
    else if (auto* vox = dynamic_cast<TVoxPanel*>(&panel); vox && vox->PropPanel())
        version = vox->PropPanel()->Version();
    return {fileName, CurrentProjectName(), version};
}

// Vox panels count as conventional here; where the two differ, the methods below test the types
// separately.
bool IsConventional(TPanelBase& panel)
{
    return dynamic_cast<TConvPanel*>(&panel) || dynamic_cast<TVoxPanel*>(&panel);
}

} // namespace

bool ShowProjectValidationReport(IReportUi& ui, const QString& panelName, const QString& panelVersion)
{
    const QString fileName = TADXFiles::Instance().GetADXProjectValidationFileName(panelName);
    // The file is checked before the waiting window is shown, so a missing one ends in a message
    // and false; true means that the preview was reached and returned.
    if (!QFileInfo::exists(fileName)) {
        ui.ShowInformation(FillS(LocalizeText(QStringLiteral("%s Project Validation file not found!")), {panelName}));
        return false;
    }
    ui.ShowWaiting();
    TFormProjectValidationReport form;
    // The waiting window may be closed here, again after Prepare and once more on an error, so
    // CloseWaiting has to accept repeated calls.
    form.OnStartReport = [&ui](TReportForm&) { ui.CloseWaiting(); };
    try {
        form.SetHeader(panelName, CurrentProjectName(), panelVersion);
        form.SetValidationFileName(fileName);
        const TReportDocument document = form.Prepare();
        ui.CloseWaiting();
        ui.Preview(form, document, false);
    } catch (...) {
        qCWarning(lcReports) << "The validation report of" << panelName << "could not be prepared";
        // Closing before the rethrow keeps the waiting window from staying up after a failure.
        // This also covers errors raised by the preview.
        ui.CloseWaiting();
        throw;
    }
    return true;
}

bool ShowProjectValidationReport(IReportUi& ui, TADXPanel& panel)
{
    return ShowProjectValidationReport(ui, panel.GetPanelName(), panel.PropPanel()->Firmware_Version());
}

void TPanelReportLauncher::ShowHistoryReport(TPanelBase& panel, const QString& fileName)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXHistoryReport(fUi, ADXRequest(*adx, fileName));
    else if (IsConventional(panel))
        ShowConvHistoryReport(fUi, ConvRequest(panel, fileName));
}

void TPanelReportLauncher::ShowPanelReport(TPanelBase& panel, const QString& fileName)
{
    // The two conventional families share one launcher, and its last argument is true for Vox.
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))   // addressable configuration report
        ShowADXPanelReport(fUi, *adx, ADXRequest(*adx, fileName));
    else if (dynamic_cast<TConvPanel*>(&panel))
        ShowConvPanelReport(fUi, ConvRequest(panel, fileName), false);
    else if (dynamic_cast<TVoxPanel*>(&panel))
        ShowConvPanelReport(fUi, ConvRequest(panel, fileName), true);
}

// Addressable releasing report.
void TPanelReportLauncher::ShowRELReport(TPanelBase& panel, const QString& fileName)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXRELReport(fUi, *adx, ADXRequest(*adx, fileName));
}

void TPanelReportLauncher::ShowStatusReport(TPanelBase& panel, const QString& fileName)
{
    // Only conventional and Vox panels get this report; the zone counts come from the panel
    // object, not from the request.
    if (IsConventional(panel))
        ShowConvStatusReport(fUi, ConvRequest(panel, fileName), panel.NumIDCZones(), panel.NumNACZones(), true);
}

void TPanelReportLauncher::ShowWalkTestReport(TPanelBase& panel, const QString& fileName)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXWalkTestReport(fUi, ADXRequest(*adx, fileName));
}

void TPanelReportLauncher::ShowDeviceStatusReport(TPanelBase& panel, const QString& fileName)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXDeviceStatusReport(fUi, ADXRequest(*adx, fileName));
}

void TPanelReportLauncher::ShowDeviceSensitivityReport(TPanelBase& panel, const QString& fileName)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        ShowADXSensitivityReport(fUi, ADXRequest(*adx, fileName), adx);
}

void TPanelReportLauncher::ShowProjectValidationReport(TPanelBase& panel)
{
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel))
        zel::ShowProjectValidationReport(fUi, *adx);
    else if (IsConventional(panel))
        zel::ShowProjectValidationReport(fUi, panel.GetPanelName(), ConvRequest(panel, QString()).PanelVersion);
}

// The launcher is built on *fUi, so fUi must be declared before fLauncher to exist first and be
// destroyed last.
TProgramReportLauncher::TProgramReportLauncher(QWidget* mainWindow)
    : fUi(std::make_unique<TWindowReportUi>(mainWindow)), fLauncher(std::make_unique<TPanelReportLauncher>(*fUi))
{
    // Only a plain pointer is registered; fLauncher keeps the ownership.
    SetReportLauncher(fLauncher.get());
}

TProgramReportLauncher::~TProgramReportLauncher()
{
    // A launcher registered by someone else since then is left in place. The pointer is cleared
    // before the members are destroyed, so it does not outlast the object.
    if (ReportLauncher() == fLauncher.get())
        SetReportLauncher(nullptr);
}

} // namespace zel
