#pragma once
// The report operations of the panel objects: for each family the report form it has, given
// the project name, the data file and the panel version, after the filter dialog where the
// report has one, with the shared waiting window shown while the report is built (the form's
// start closes it). The slots without a report yet (addressable configuration, releasing,
// difference and dialer reports) do nothing.
//
// The windows are injected: Preview shows a prepared form (the program's preview; tests export
// instead), the Ask* functions are the filter dialogs (false: cancelled), Dialogs shows the
// messages, ShowWaiting opens the waiting window.

#include "panels/ReportLauncher.h"
#include "reports/RecordFilter.h"

#include <functional>

namespace zel {

class IUserDialogs;
class TReportForm;

class TPanelReportLauncher : public IReportLauncher {
public:
    explicit TPanelReportLauncher(IUserDialogs& dialogs) : fDialogs(dialogs) {}

    std::function<void(TReportForm& form)> Preview;
    std::function<void()> ShowWaiting;
    std::function<bool(THistoryFilterChoice& choice)> AskHistoryFilter;
    std::function<bool(THistoryFilterChoice& choice)> AskWalkTestFilter;
    std::function<bool(TDeviceStatusChoice& choice)> AskDeviceStatusFilter;
    std::function<bool(TSensitivityFilterType& choice)> AskSensitivityFilter;

    void ShowHistoryReport(TPanelBase& panel, const QString& fileName) override;
    void ShowPanelReport(TPanelBase& panel, const QString& fileName) override;
    void ShowRELReport(TPanelBase&, const QString&) override {}
    void ShowStatusReport(TPanelBase& panel, const QString& fileName) override;
    void ShowPanelDiffReport(TPanelBase&, const QString&) override {}
    void ShowWalkTestReport(TPanelBase& panel, const QString& fileName) override;
    void ShowDeviceStatusReport(TPanelBase& panel, const QString& fileName) override;
    void ShowProjectValidationReport(TPanelBase& panel) override;
    void ShowDeviceSensitivityReport(TPanelBase& panel, const QString& fileName) override;
    void ShowDialerReport(TPanelBase&, const QString&) override {}

private:
    // Waiting window, start event, preview; the waiting window is closed on every way out.
    void Run(TPanelBase& panel, TReportForm& form);

    IUserDialogs& fDialogs;
    // The dialogs that keep their choices for the whole run.
    THistoryFilterChoice fWalkTestChoice;
    TDeviceStatusChoice fDeviceStatusChoice;
    TSensitivityFilterType fSensitivityChoice = TSensitivityFilterType::AllDevices;
};

} // namespace zel
