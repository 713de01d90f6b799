#pragma once
// The "&Reports" menu of the main window, without widgets: the report launchers check the data
// file of the report, ask the current panel object to show its report and record the action in
// the activity log. The addressable history, walk test, sensitivity and device status reports
// first offer to upload fresh data through the session manager; the addressable difference
// report offers to read the panel first. The window gives what only it knows through TReportView.

#include "app/mainwindow/PanelOpening.h"
#include "app/users/StartupRules.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace zel {

class IReportUi;
class IUserDialogs;
class TADXPanel;
class TMainWindowModel;
class TPanelBase;
class TSystemReportForm;

// The report kinds with an upload offer, in the order of their posted messages (0x20 to 0x23).
enum class TUploadReport { History, WalkTest, Sensitivity, DeviceStatus };

// Which items of the "&Panel" reports submenu show, and whether it is enabled, by the family of
// the current panel.
struct TReportMenuItems {
    bool PanelMenuEnabled = false;
    bool WalkTest = false;
    bool Sensitivity = false;
    bool DeviceStatus = false;
    bool DialerReport = false;
    bool PanelStatus = false;
    bool ReleasingReport = false;
    bool operator==(const TReportMenuItems&) const = default;
};
TReportMenuItems ReportMenuItems(TOpenPanel family);

struct TReportView {
    // The text of the panel node above the selected tree node (empty when none).
    std::function<QString()> PanelNodeText;
    // The position of the panel of the selected tree node; none while no node is selected.
    std::function<std::optional<TPanelPosition>()> SelectedPosition;
    // Posts a message of the window; its handler runs after the current callback.
    std::function<void(int offset)> Post;
    // Shows or hides the hourglass cursor.
    std::function<void(bool busy)> Busy;
};

class TReportCommands {
public:
    TReportCommands(TMainWindowModel& model, IUserDialogs& dialogs, TReportView view);

    // The authority the commands check; the model's current user unless a caller sets it.
    std::function<TAuthority()> Authority;
    // The windows of the system reports (waiting window and preview); none: they show nothing.
    void SetReportUi(IReportUi* ui) { fUi = ui; }

    // ---- Menu commands ----
    void mnuReportPanelHistoryClick();
    void mnuReportPanelWalkTestClick();
    void mnuReportDeviceSensitivityClick();
    void mnuReportPanelDeviceStatusClick();
    void mnuPanelConfigurationClick();
    void mnuDialerReportClick();
    void mnuReportPanelStatusClick();
    void mnuReportDifferenceClick();
    void mnuReportRELClick();
    void mnuReportSystemProjectClick();
    void mnuReportSystemUserClick();
    void mnuReportSystemActivityClick();

    // ---- Launchers ----
    void OpenHistoryReport();
    void OpenWalkTestReport();
    void OpenSensitivityReport();
    void OpenDeviceStatusReport();
    void OpenStatusReport();
    void OpenConfigurationReport();
    void OpenRELReport();
    void OpenDialerReport();
    void OpenDifferenceReport();
    void OpenProjectReport();
    void OpenUserReport();
    void OpenActivityReport();

    // ---- Posted messages ----
    // 0x20 to 0x23: the upload has ended (or was declined); the report opens.
    void WMUploadReportReady(TUploadReport kind);
    // 0x24: the panel was read for the difference report.
    void WMDiffReadDone();
    void OnADXDiffReadComplete();

private:
    TPanelBase* Panel() const;
    TADXPanel* ADXPanel() const;
    QString ProjectName() const;
    // The panel name of the upload reports (the panel node above the selection).
    QString UploadPanelName() const;
    void OfferUpload(TUploadReport kind);
    // The record launchers: a missing file gives the message and nothing else.
    bool RecordFileExists(const QString& file, const QString& missingText, bool posted);
    struct TRecordReport;
    void OpenRecordReport(const TRecordReport& report);
    void RunSavedReport(void (TReportCommands::*launcher)());
    void OpenSavedReport(void (TPanelBase::*show)(const QString& fileName), const QString& activity);
    bool SaveProjectAndPanels();
    void ShowSystemReport(TSystemReportForm& form, const QString& fileName);

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
    TReportView fView;
    IReportUi* fUi = nullptr;
    // The panel the last read for the difference report ended for, and its name: the read's
    // result belongs to it even when another panel was selected before the result was told.
    QPointer<TADXPanel> fDiffReadPanel;
    QString fDiffReadPanelName;
    // The read ended with a session error: it compares nothing.
    bool fDiffReadFailed = false;
    // Why the data read could not be kept; empty when it was.
    QString fDiffReadError;
};

} // namespace zel
