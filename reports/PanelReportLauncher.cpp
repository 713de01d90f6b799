/*
 * Launches the reports of a panel object. Each operation finds the panel's family by dynamic_cast,
 * checks its data file where it needs to, asks for a filter where the report has one, fills a form
 * on the stack and hands it to Run. A wrong family, a missing file or a cancelled dialog mostly
 * ends the operation silently. Some filter choices live in members, so the next dialog starts from
 * them.
 */
#include "reports/PanelReportLauncher.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropPanel.h"
#include "core/PropVoxPanel.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"
#include "reports/ADXRecordReports.h"
#include "reports/ConvReports.h"
#include "reports/FormProjectValidationReport.h"
#include "reports/ReportsLog.h"

#include <QFileInfo>

namespace zel {

namespace {

// Returns an empty string for a panel of another family or one whose panel object has not been
// created.
QString FirmwareVersion(TPanelBase& panel)
{
    auto* adx = dynamic_cast<TADXPanel*>(&panel);
    return adx && adx->PropPanel() ? adx->PropPanel()->Firmware_Version() : QString();
}

// The conventional panel object's Version (plain conventional or Vox).
QString ConvVersion(TPanelBase& panel)
{
    // The two conventional classes are siblings, so a cast to one never matches the other and both
    // have to be tried.
    if (auto* conv = dynamic_cast<TConvPanel*>(&panel); conv && conv->PropPanel())
        return conv->PropPanel()->Version();
    if (auto* vox = dynamic_cast<TVoxPanel*>(&panel); vox && vox->PropPanel())
        return vox->PropPanel()->Version();
    return QString();
}

bool IsConventional(TPanelBase& panel)
{
    return dynamic_cast<TConvPanel*>(&panel) || dynamic_cast<TVoxPanel*>(&panel);
}

} // namespace

// Shows the form between opening and closing the waiting window. The start event closes the window
// as soon as the report begins, and the call after the preview covers a preview that never starts
// it. ReportStarted can therefore arrive more than once for one report.
void TPanelReportLauncher::Run(TPanelBase& panel, TReportForm& form)
{
    if (ShowWaiting)
        ShowWaiting();
    // The handler holds the panel by reference, so the panel must outlive the form's use; the
    // callers keep both alive until Run returns.
    form.OnStartReport = [&panel](TReportForm&) { panel.ReportStarted(nullptr); };
    try {
        if (Preview)
            Preview(form);
    } catch (...) {
        // The waiting window must not outlive a failed report; the caller shows the error.
        panel.ReportStarted(nullptr);
        throw;
    }
    panel.ReportStarted(nullptr);
}

void TPanelReportLauncher::ShowHistoryReport(TPanelBase& panel, const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    if (auto* adx = dynamic_cast<TADXPanel*>(&panel)) {
        // The history filter is asked anew for every report.
        THistoryFilterChoice choice;
        // A dialog that was not injected counts as cancelled, so no report appears without a
        // filter having been chosen.
        if (!AskHistoryFilter || !AskHistoryFilter(choice))
            return;
        TFormReportADXHistory form;
        form.SetProjectName(CurrentProjectName());
        form.SetPanelVersion(FirmwareVersion(*adx));
        form.fPrevFilter = HistoryStateFilterText(choice.Type);
        form.SetFilter(HistoryFilter(choice));
        form.SetHistoryFileName(fileName);
        Run(panel, form);
        return;
    }
    // Every panel that is not addressable ends up here; the version stays empty if it is neither
    // plain conventional nor Vox.
    TFormReportConvHistory form;
    form.SetProjectName(CurrentProjectName());
    form.SetPanelVersion(ConvVersion(panel));
    form.SetHistoryFileName(fileName);
    Run(panel, form);
}

void TPanelReportLauncher::ShowPanelReport(TPanelBase& panel, const QString& fileName)
{
    // The addressable configuration report comes with its own work.
    if (dynamic_cast<TConvPanel*>(&panel)) {
        TFormReportConvPanel form;
        form.SetProjectName(CurrentProjectName());
        form.SetPanelFileName(fileName);
        Run(panel, form);
    } else if (dynamic_cast<TVoxPanel*>(&panel)) {
        TFormReportVoxPanel form;
        form.SetProjectName(CurrentProjectName());
        form.SetPanelFileName(fileName);
        Run(panel, form);
    }
}

void TPanelReportLauncher::ShowStatusReport(TPanelBase& panel, const QString& fileName)
{
    if (!IsConventional(panel) || !QFileInfo::exists(fileName))
        return;
    TFormReportPanelStatus form;
    form.SetProjectName(CurrentProjectName());
    // The zone counts come from the live panel object, not from the status file, so they follow
    // the model that is open.
    form.NumNAC = panel.NumNACZones();
    form.NumIDC = panel.NumIDCZones();
    form.SetStatusFileName(fileName);
    Run(panel, form);
}

void TPanelReportLauncher::ShowWalkTestReport(TPanelBase& panel, const QString& fileName)
{
    auto* adx = dynamic_cast<TADXPanel*>(&panel);
    if (!adx || !QFileInfo::exists(fileName))
        return;
    // The choice is a member passed by reference, so what the user picks is offered again next
    // time, unlike the history filter, which starts afresh.
    if (!AskWalkTestFilter || !AskWalkTestFilter(fWalkTestChoice))
        return;
    TFormReportADXWalkTest form;
    form.SetProjectName(CurrentProjectName());
    form.SetPanelVersion(FirmwareVersion(*adx));
    // Shares HistoryFilter with the history report; the second argument marks the walk test
    // variant.
    form.SetFilter(HistoryFilter(fWalkTestChoice, true));
    form.SetHistoryFileName(fileName);
    Run(panel, form);
}

void TPanelReportLauncher::ShowDeviceStatusReport(TPanelBase& panel, const QString& fileName)
{
    auto* adx = dynamic_cast<TADXPanel*>(&panel);
    if (!adx || !QFileInfo::exists(fileName))
        return;
    if (!AskDeviceStatusFilter || !AskDeviceStatusFilter(fDeviceStatusChoice))
        return;
    // Checked after the dialog was accepted: with nothing ticked the user gets a message instead
    // of a report. The choice is kept all the same.
    if (!fDeviceStatusChoice.AnyChecked()) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("None of the option is selected"));
        return;
    }
    TFormReportADXDeviceStatus form;
    form.SetProjectName(CurrentProjectName());
    form.SetPanelVersion(FirmwareVersion(*adx));
    form.SetFilter(DeviceStatusFilter(fDeviceStatusChoice));
    form.SetDataFileName(fileName);
    Run(panel, form);
}

void TPanelReportLauncher::ShowDeviceSensitivityReport(TPanelBase& panel, const QString& fileName)
{
    auto* adx = dynamic_cast<TADXPanel*>(&panel);
    if (!adx || !QFileInfo::exists(fileName))
        return;
    if (!AskSensitivityFilter || !AskSensitivityFilter(fSensitivityChoice))
        return;
    TFormReportADXSensitivity form;
    // This form also receives the panel object itself, besides the data file.
    form.SetPanel(adx);
    form.SetProjectName(CurrentProjectName());
    form.SetPanelVersion(FirmwareVersion(*adx));
    form.SetFilter(SensitivityFilter(fSensitivityChoice));
    form.SetDataFileName(fileName);
    Run(panel, form);
}

void TPanelReportLauncher::ShowProjectValidationReport(TPanelBase& panel)
{
    auto* adx = dynamic_cast<TADXPanel*>(&panel);
    if (!adx)
        return;
    // The file is looked up by panel name, since this operation gets no file name. Unlike the
    // other reports, a missing file is announced to the user.
    const QString name = adx->GetPanelName();
    if (!QFileInfo::exists(TADXFiles::Instance().GetADXProjectValidationFileName(name))) {
        fDialogs.ShowMessage(TDialogKind::Error, FillS(Tr("%s Project Validation file not found!"), {name}));
        return;
    }
    TFormProjectValidationReport form;
    form.SetADXPanel(adx);
    Run(panel, form);
}

} // namespace zel
