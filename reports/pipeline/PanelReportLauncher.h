#pragma once
// The report operations of the panel objects (installed with SetReportLauncher): for each
// family the report it has, through the report launchers (ReportLaunchers.h) with the current
// project's name, the data file and the panel's version. A family's slots it has no report for
// do nothing.

#include "panels/ReportLauncher.h"

#include <QString>
#include <memory>

class QWidget;

namespace zel {

class IReportUi;
class TADXPanel;

// The validation report of the panel's ".VAL", previewed at page width, under the panel's name,
// the project's and the panel's version; when the file is missing the message names the panel.
// True when a report was previewed.
bool ShowProjectValidationReport(IReportUi& ui, const QString& panelName, const QString& panelVersion);
bool ShowProjectValidationReport(IReportUi& ui, TADXPanel& panel);

class TPanelReportLauncher : public IReportLauncher {
public:
    explicit TPanelReportLauncher(IReportUi& ui) : fUi(ui) {}

    void ShowHistoryReport(TPanelBase& panel, const QString& fileName) override;
    void ShowPanelReport(TPanelBase& panel, const QString& fileName) override;
    void ShowRELReport(TPanelBase& panel, const QString& fileName) override;
    void ShowStatusReport(TPanelBase& panel, const QString& fileName) override;
    // Difference and dialer reports: PanelDiffDialerLaunch.cpp.
    void ShowPanelDiffReport(TPanelBase& panel, const QString& panelName) override;
    void ShowWalkTestReport(TPanelBase& panel, const QString& fileName) override;
    void ShowDeviceStatusReport(TPanelBase& panel, const QString& fileName) override;
    void ShowProjectValidationReport(TPanelBase& panel) override;
    void ShowDeviceSensitivityReport(TPanelBase& panel, const QString& fileName) override;
    void ShowDialerReport(TPanelBase& panel, const QString& fileName) override;

private:
    IReportUi& fUi;
};

// The launcher of the running program with its report windows, installed while it lives. The
// main window holds it as a member (so it goes before the window's children do).
class TProgramReportLauncher {
public:
    explicit TProgramReportLauncher(QWidget* mainWindow);
    ~TProgramReportLauncher();
    TProgramReportLauncher(const TProgramReportLauncher&) = delete;
    TProgramReportLauncher& operator=(const TProgramReportLauncher&) = delete;

private:
    std::unique_ptr<IReportUi> fUi;
    std::unique_ptr<TPanelReportLauncher> fLauncher;
};

} // namespace zel
