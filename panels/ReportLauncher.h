#pragma once
// How a panel object's report operations reach the report windows: the panels know the ten
// operations, the reports implement them. Until a launcher is installed (the program installs
// one at start) every operation does nothing.

#include <QString>

namespace zel {

class TPanelBase;

class IReportLauncher {
public:
    virtual ~IReportLauncher() = default;
    virtual void ShowHistoryReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowPanelReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowRELReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowStatusReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowPanelDiffReport(TPanelBase& panel, const QString& panelName) = 0;
    virtual void ShowWalkTestReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowDeviceStatusReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowProjectValidationReport(TPanelBase& panel) = 0;
    virtual void ShowDeviceSensitivityReport(TPanelBase& panel, const QString& fileName) = 0;
    virtual void ShowDialerReport(TPanelBase& panel, const QString& fileName) = 0;
};

// The launcher of the run (not owned); null for none.
IReportLauncher* ReportLauncher();
void SetReportLauncher(IReportLauncher* launcher);

} // namespace zel
