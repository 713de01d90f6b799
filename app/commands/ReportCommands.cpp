/*
 * Runs the report commands of the main window, each of which ends in a report window, a message or
 * nothing. Uploaded records (history, walk test, sensitivity, device status) go through
 * OfferUpload, which posts a message at once or after the upload; WMUploadReportReady then opens
 * the file. Configuration, dialer and REL reports save first and read the saved panel file. The
 * difference report may read the panel first, and its result is carried in the fDiffRead fields
 * from OnADXDiffReadComplete to WMDiffReadDone. Project, user and activity reports are prepared
 * and previewed through fUi, which must be set beforehand.
 */
#include "app/commands/ReportCommands.h"

#include "app/commands/ADXTransferCommands.h"
#include "app/AppLog.h"
#include "app/mainwindow/MainWindowModel.h"
#include "app/mainwindow/PostedMessages.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "core/UserRights.h"
#include "devices/DualAddressMatching.h"
#include "diagnostics/ReportsDeviceStatus.h"
#include "diagnostics/ReportsHistory.h"
#include "diagnostics/ReportsSensitivity.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/system/SystemReports.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

namespace {

// The device status filter value and the sensitivity filter value the requests get.
constexpr quint8 DeviceStatusFilterValue = 3;
constexpr quint8 SensitivityFilterValue = 0;

// The text is translated before the name goes in, so a translation may place it anywhere. "%s
// history file not found!" with the name Lobby becomes "Lobby history file not found!".
QString WithName(const char* text, const QString& name) { return Tr(text).replace(QLatin1String("%s"), name); }

} // namespace

// Conventional, for example, gives an enabled panel menu and Panel Status, with the five
// addressable reports off. None switches everything off.
TReportMenuItems ReportMenuItems(TOpenPanel family)
{
    TReportMenuItems items;
    items.PanelMenuEnabled = family != TOpenPanel::None;
    const bool adx = family == TOpenPanel::Addressable;
    items.WalkTest = items.Sensitivity = items.DeviceStatus = items.DialerReport = items.ReleasingReport = adx;
    items.PanelStatus = family == TOpenPanel::Conventional;
    return items;
}

TReportCommands::TReportCommands(TMainWindowModel& model, IUserDialogs& dialogs, TReportView view)
    : fModel(model), fDialogs(dialogs), fView(std::move(view))
{
    // Authority is a replaceable function. By default it asks the model at each call, so a change
    // of user counts at once.
    Authority = [this] { return fModel.CurrentAuthority(); };
}

// Asked anew each time and not stored, because the panel objects can be freed and replaced between
// two commands.
TPanelBase* TReportCommands::Panel() const { return fModel.Panel(); }

// Null both when no panel is open and when the open one is not addressable. Callers that must tell
// the two apart test Panel() first.
TADXPanel* TReportCommands::ADXPanel() const { return dynamic_cast<TADXPanel*>(fModel.Panel()); }

QString TReportCommands::ProjectName() const
{
    return fModel.Project() ? fModel.Project()->Project_Name() : QString();
}

// The selected tree node's name comes first and the open panel's own name is the fallback.
// OfferUpload and the upload reports both use this method, so the file written by an upload is the
// file opened afterwards.
QString TReportCommands::UploadPanelName() const
{
    const QString node = fView.PanelNodeText ? fView.PanelNodeText() : QString();
    if (!node.isEmpty())
        return node;
    return Panel() ? Panel()->GetPanelName() : QString();
}

// Tells the user when the file is missing, so callers just return on false. The posted form goes
// through the model's error text, the other shows a box at once.
bool TReportCommands::RecordFileExists(const QString& file, const QString& missingText, bool posted)
{
    if (QFileInfo::exists(file))
        return true;
    if (posted)
        fModel.PostErrorText(missingText);
    else
        fDialogs.ShowMessage(TDialogKind::Information, missingText);
    return false;
}

// ---- Upload offer ----

void TReportCommands::OfferUpload(TUploadReport kind)
{
    TADXSessionManager* session = fModel.SessionManager();
    TADXPanel* panel = ADXPanel();
    if (!panel)
        return;
    const int offset = PostedMessage::HistoryReportReady + int(kind);
    // The same function serves both ways: called directly for the file on disk, or handed to the
    // session to be called when the upload ends. The report opens from the posted message in
    // either case.
    const auto ready = [this, offset] {
        if (fView.Post)
            fView.Post(offset);
    };
    // A user who may not communicate gets the file on disk.
    if (!session || !HasRight(Authority(), TUserRight::Communicate, true)
        || !fDialogs.AskYesNo(TDialogKind::Information, Tr("Would you like to upload new data from panel?"))) {
        // The conditions are tested from left to right, so the question appears only when there is
        // a session and the user may communicate. Answering No also ends here.
        ready();
        return;
    }
    // The holder writes an empty document where none is: it is bound only for an upload, so a
    // panel never read still reports its missing file.
    TADXFiles& files = TADXFiles::Instance();
    const QString name = UploadPanelName();
    try {
        switch (kind) {
        case TUploadReport::History: {
            // Each branch gives the holder its file name before the request is made, so the answer
            // does not meet a holder still bound to another panel's file. The history holder is
            // also given the panel.
            TReports_History& holder = TReports_History::HistoryInstance();
            holder.SetADXPanel(panel);
            holder.SetFilename(files.GetPanelHistoryFileName(name));
            session->History_Report_Request(ready);
            break;
        }
        case TUploadReport::WalkTest:
            // Walk test data uses the same class as the history but an instance of its own, so the
            // two file names do not replace each other.
            TReports_History::WalkTestInstance().SetFilename(files.GetWalkTestFileName(name));
            session->WalkTest_Report_Request(ready);
            break;
        case TUploadReport::Sensitivity:
            TReports_Sensitivity::Instance().SetFilename(files.GetDeviceSensitivityFileName(name));
            session->DeviceSensitivity_Report_Request(ready, SensitivityFilterValue);
            break;
        case TUploadReport::DeviceStatus:
            TReports_DeviceStatus::Instance().SetFilename(files.GetDeviceStatusFileName(name));
            session->DeviceStatus_Report_Request(ready, DeviceStatusFilterValue);
            break;
        }
    } catch (const std::exception& e) {
        // An error while binding the holder or making the request is shown, and no report message
        // is posted from here.
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
    }
}

void TReportCommands::mnuReportPanelHistoryClick()
{
    if (!Panel())
        return;
    // A conventional panel gets no upload question: its history file is opened as it lies on the
    // disk.
    if (!ADXPanel()) {
        OpenHistoryReport();
        return;
    }
    OfferUpload(TUploadReport::History);
}

// Needs no panel check of its own, because OfferUpload does nothing without an addressable panel.
// The same holds for the two commands below.
void TReportCommands::mnuReportPanelWalkTestClick() { OfferUpload(TUploadReport::WalkTest); }

void TReportCommands::mnuReportDeviceSensitivityClick() { OfferUpload(TUploadReport::Sensitivity); }

void TReportCommands::mnuReportPanelDeviceStatusClick() { OfferUpload(TUploadReport::DeviceStatus); }

// Handles the message posted by OfferUpload. OpenRecordReport turns an unreadable file into a
// message box, so the tool windows are brought back after such a failure too.
void TReportCommands::WMUploadReportReady(TUploadReport kind)
{
    fModel.HideToolWindows();
    switch (kind) {
    case TUploadReport::History: OpenHistoryReport(); break;
    case TUploadReport::WalkTest: OpenWalkTestReport(); break;
    case TUploadReport::Sensitivity: OpenSensitivityReport(); break;
    case TUploadReport::DeviceStatus: OpenDeviceStatusReport(); break;
    }
    fModel.RestoreToolWindows();
    fModel.StatusWindow().Hide();
}

// ---- Record launchers ----

// The record reports: the data file must exist; the panel shows it; the action is recorded.
struct TReportCommands::TRecordReport {
    // Pointers to member functions let OpenRecordReport serve all five record reports. The entries
    // are filled by position, so the order of the fields must match the lists in the Open methods.
    QString (TADXFiles::*File)(const QString& panelName) const;
    const char* Missing;                              // the message when the file is missing
    void (TPanelBase::*Show)(const QString& fileName); // the panel's report operation
    const char* Activity;
    bool NamedByTree;  // the panel name is the tree's panel node (else the panel's own)
    bool PostMissing;  // the missing-file text is posted instead of shown at once
    const char* Unreadable; // the message when the file cannot be read: file, then why
};

// Finds the file by name, checks that it exists, lets the panel show it and then records the
// activity. A missing or unreadable file ends the method early, so only a report that was shown is
// recorded.
void TReportCommands::OpenRecordReport(const TRecordReport& report)
{
    TPanelBase* panel = Panel();
    if (!panel)
        return;
    const QString name = report.NamedByTree ? UploadPanelName() : panel->GetPanelName();
    const QString file = (TADXFiles::Instance().*report.File)(name);
    if (!RecordFileExists(file, WithName(report.Missing, name), report.PostMissing))
        return;
    // A file cut short or left empty (a full disk, a copy that stopped) is told, naming it.
    try {
        (panel->*report.Show)(file);
    } catch (const std::exception& e) {
        QString reason = QString::fromUtf8(e.what());
        // Some errors already begin with the quoted file name. For the file /data/a.xml the reason
        // "/data/a.xml": no data is cut to no data, as the message below names the file itself.
        const QString named = QLatin1Char('"') + file + QStringLiteral("\": ");
        if (reason.startsWith(named))
            reason.remove(0, named.size());
        qCWarning(lcApp) << "Report file" << file << "could not be read:" << reason;
        // Both values go in with one arg call, so a "%2" that happens to stand in the file's path
        // is not taken for a placeholder.
        fDialogs.ShowMessage(TDialogKind::Error, Tr(report.Unreadable).arg(QDir::toNativeSeparators(file), reason));
        return;
    }
    // For the project Mall and the panel Lobby the history report is recorded as "History Report:
    // Mall\Lobby".
    fModel.RecordActivity(Tr(report.Activity) + ProjectName() + QLatin1Char('\\') + name);
}

void TReportCommands::OpenHistoryReport()
{
    OpenRecordReport({&TADXFiles::GetPanelHistoryFileName, "%s history file not found!", &TPanelBase::ShowHistoryReport,
                      "History Report: ", true, false, "The history file could not be read: %1: %2"});
}

void TReportCommands::OpenWalkTestReport()
{
    OpenRecordReport({&TADXFiles::GetWalkTestFileName, "%s walk test file not found!", &TPanelBase::ShowWalkTestReport,
                      "Walk Test Report: ", true, false, "The walk test file could not be read: %1: %2"});
}

void TReportCommands::OpenSensitivityReport()
{
    OpenRecordReport({&TADXFiles::GetDeviceSensitivityFileName, "%s Device Sensitivity file not found!",
                      &TPanelBase::ShowDeviceSensitivityReport, "Device Sensitivity Report: ", true, false,
                      "The device sensitivity file could not be read: %1: %2"});
}

void TReportCommands::OpenDeviceStatusReport()
{
    OpenRecordReport({&TADXFiles::GetDeviceStatusFileName, "%s Device Status file not found!",
                      &TPanelBase::ShowDeviceStatusReport, "Device Status Report: ", true, false,
                      "The device status file could not be read: %1: %2"});
}

void TReportCommands::OpenStatusReport()
{
    // Unlike the four uploads above, the status report takes the panel's own name, not the tree's,
    // and posts the missing-file text instead of opening a box.
    OpenRecordReport({&TADXFiles::GetStatusFileName, "%s status file not found!", &TPanelBase::ShowStatusReport,
                      "Status Report: ", false, true, "The status file could not be read: %1: %2"});
}

void TReportCommands::mnuReportPanelStatusClick() { OpenStatusReport(); }

// ---- Reports of the saved configuration ----

bool TReportCommands::SaveProjectAndPanels()
{
    // Without a project there is nothing to fail, so the result then depends on the panels alone.
    bool ok = true;
    if (TPropProject* project = fModel.Project())
        ok = project->SaveProject();
    // SaveOpenPanels stands before "&& ok" on purpose: in the other order a failed project save
    // would skip saving the panels.
    return fModel.SaveOpenPanels(false) && ok;
}

// Shared frame of the three reports that read the saved panel file: it saves, runs the launcher
// and keeps the tool windows hidden meanwhile. Without an open panel it does nothing.
void TReportCommands::RunSavedReport(void (TReportCommands::*launcher)())
{
    if (!Panel())
        return;
    fModel.HideToolWindows();
    if (fView.Busy)
        fView.Busy(true);
    const bool saved = SaveProjectAndPanels();
    // The wait cursor covers only the saving and is taken back before the report opens, whether
    // the save worked or not.
    if (fView.Busy)
        fView.Busy(false);
    // A failed save does not stop the report. It is only logged, and the launcher shows the file
    // as it was last written.
    if (!saved)
        qCWarning(lcApp) << "The report shows the panel as last saved: saving failed";
    (this->*launcher)();
    fModel.RestoreToolWindows();
}

void TReportCommands::mnuPanelConfigurationClick() { RunSavedReport(&TReportCommands::OpenConfigurationReport); }

void TReportCommands::mnuDialerReportClick() { RunSavedReport(&TReportCommands::OpenDialerReport); }

void TReportCommands::mnuReportRELClick() { RunSavedReport(&TReportCommands::OpenRELReport); }

// The panel's report operation gets the file name, not the data in memory, so edits that were not
// saved are absent from the report.
void TReportCommands::OpenSavedReport(void (TPanelBase::*show)(const QString& fileName), const QString& activity)
{
    TPanelBase* panel = Panel();
    if (!panel)
        return;
    const QString name = panel->GetPanelName();
    (panel->*show)(TADXFiles::Instance().GetPanelFileName(name));
    fModel.RecordActivity(activity + QLatin1Char(' ') + ProjectName() + QLatin1Char('\\') + name);
}

void TReportCommands::OpenConfigurationReport()
{
    OpenSavedReport(&TPanelBase::ShowPanelReport, Tr("Configuration Report: "));
}

void TReportCommands::OpenRELReport() { OpenSavedReport(&TPanelBase::ShowRELReport, Tr("REL Report: ")); }

void TReportCommands::OpenDialerReport() { OpenSavedReport(&TPanelBase::ShowDialerReport, Tr("Dialer Report")); }

// ---- Difference report ----

void TReportCommands::OpenDifferenceReport()
{
    TPanelBase* panel = Panel();
    if (!panel)
        return;
    TADXFiles& files = TADXFiles::Instance();
    const QString name = panel->GetPanelName();
    // An addressable panel is compared with the file of the data read from it, a conventional one
    // with its original file.
    const QString other = ADXPanel() ? files.GetActualPanelFileName(name) : files.GetOrigPanelFileName(name);
    // Both files must exist. The first one missing is named and the method ends without an
    // activity entry.
    for (const QString& file : {files.GetPanelFileName(name), other})
        if (!QFileInfo::exists(file)) {
            fDialogs.ShowMessage(TDialogKind::Information, file + Tr(" File not found"));
            return;
        }
    panel->ShowPanelDiffReport(name);
    fModel.RecordActivity(Tr("Difference Report ") + ProjectName() + QLatin1Char('\\') + name);
}

// Takes one of three ways: a conventional panel is compared at once, an addressable one is read
// first if the user agrees, and otherwise its saved files are compared, but only if the project
// has it marked as read.
void TReportCommands::mnuReportDifferenceClick()
{
    TPanelBase* panel = Panel();
    if (!panel)
        return;
    try {
        TADXPanel* adx = ADXPanel();
        if (!adx) {
            OpenDifferenceReport();
            return;
        }
        TADXSessionManager* session = fModel.SessionManager();
        if (session && HasRight(Authority(), TUserRight::Communicate, true)
            && fDialogs.AskYesNo(TDialogKind::Information, Tr("Do you want to read data from panel?"))) {
            // The command returns while the read still runs; OnADXDiffReadComplete goes on when it
            // ends.
            session->Configuration_Upload([this] { OnADXDiffReadComplete(); });
            return;
        }
        const std::optional<TPanelPosition> position = fView.SelectedPosition ? fView.SelectedPosition() : std::nullopt;
        TPropProject* project = fModel.Project();
        if (!position || !project
            || project->GetPanelInfo(position->Region, position->Site, position->Panel, QStringLiteral("Status"))
                != QLatin1String("Read"))
            return; // never read: there is nothing to compare with
        fModel.HideToolWindows();
        // The comparison works on files, so the panel is saved first. If that fails, the report
        // compares the configuration as last saved.
        if (!panel->SavePanel())
            qCWarning(lcApp) << "Saving the panel before the difference report failed:" << panel->GetLastError();
        OpenDifferenceReport();
        fModel.RestoreToolWindows();
        fModel.StatusWindow().Hide();
    } catch (const std::exception& e) {
        fDialogs.ShowMessage(TDialogKind::Error, QStringLiteral("mnuReportDifferenceClick ") + QString::fromUtf8(e.what()));
    }
}

// First half of the work after a read: it notes the outcome in the fDiffRead fields, saves the
// data and posts DiffReadDone. The questions of what to tell and what to open are left to
// WMDiffReadDone.
void TReportCommands::OnADXDiffReadComplete()
{
    // A read that ended with a session error (cut at its terminate) compares nothing: the window
    // says it failed.
    const TADXSessionManager* session = fModel.SessionManager();
    fDiffReadFailed = session && session->SessionError();
    if (fDiffReadFailed)
        fModel.StatusWindow().ProcessFailed(Tr("Read from panel failed!"));
    else
        fModel.StatusWindow().ProcessComplete(Tr("Read from panel complete"));
    // The read ends for the panel open now (a panel left under a read ends it without its
    // completion). What it brought is kept with that panel at once: the technician may leave
    // it (its objects freed) before the result is told.
    TADXPanel* panel = ADXPanel();
    TADXPanel* actual = fModel.ActualPanel();
    fDiffReadPanel = panel;
    // An empty name stands for "nothing to compare" and makes WMDiffReadDone stop. It is kept as a
    // copy, because the panel object may be freed before the message arrives.
    fDiffReadPanelName = panel && actual ? panel->GetPanelName() : QString();
    // Cleared for each read, otherwise an error from an earlier one would be reported again.
    fDiffReadError.clear();
    if (panel && !panel->SavePanel())
        qCWarning(lcApp) << "Saving the panel after the read failed:" << panel->GetLastError();
    if (!fDiffReadFailed && !fDiffReadPanelName.isEmpty()) {
        try {
            // The dual-address devices are matched and the link settings copied before the save,
            // so the file the report reads already contains both changes.
            MatchDualAddressDevices(*actual);
            TADXTransferCommands::CloneLinkSettings(*panel, *actual);
            if (!actual->SavePanel())
                throw std::runtime_error(actual->GetLastError().toStdString());
        } catch (const std::exception& e) {
            // Kept instead of shown: WMDiffReadDone raises it again, and the user sees it there.
            fDiffReadError = QString::fromUtf8(e.what());
            qCWarning(lcApp) << "The data read for the difference report could not be kept:" << e.what();
        }
    }
    // Posted after a failed read too, because the handler is also what hides the status window.
    if (fView.Post)
        fView.Post(PostedMessage::DiffReadDone);
}

namespace {
// clang-format off
constexpr const char* kDiffReadLeft = "The difference report of %1 was not opened: another panel was selected before the read ended. Select %1 and choose Difference Report, then No, to compare the data read.";
// clang-format on
} // namespace

// Second half of the work after a read, run from the posted message. The panel may have been
// changed since, so the handler relies on the fields kept by OnADXDiffReadComplete.
void TReportCommands::WMDiffReadDone()
{
    fModel.StatusWindow().Hide();
    // A read that ended with a session error left the actual panel incomplete: nothing to compare.
    if (fDiffReadFailed || fDiffReadPanelName.isEmpty())
        return;
    try {
        // Thrown again so that a failure to keep the data and a failure to open the report share
        // the catch block below.
        if (!fDiffReadError.isEmpty())
            throw std::runtime_error(fDiffReadError.toStdString());
        // Marked by name and before the check below, so the panel counts as read even when the
        // technician has left it.
        TADXTransferCommands::MarkPanelRead(fModel, fDiffReadPanelName);
        // The panel read was left before its result was told: its data read is in its ".ACT"
        // file, and the panel open now is not compared with it.
        TADXPanel* panel = ADXPanel();
        if (!fDiffReadPanel || fDiffReadPanel != panel) {
            qCInfo(lcApp) << "Panel" << fDiffReadPanelName << "was left before its difference report opened";
            // One arg call fills both places of %1 in the text with the panel's name.
            fDialogs.ShowMessage(TDialogKind::Information, Tr("Read from panel complete") + QStringLiteral("\n\n")
                                                               + Tr(kDiffReadLeft).arg(fDiffReadPanelName));
            return;
        }
        fModel.HideToolWindows();
        OpenDifferenceReport();
        fModel.RestoreToolWindows();
        fModel.StatusWindow().Hide();
    } catch (const std::exception& e) {
        fDialogs.ShowMessage(TDialogKind::Error, QStringLiteral("mnuReportDifferenceClick ") + QString::fromUtf8(e.what()));
    }
}

// ---- System reports ----

void TReportCommands::ShowSystemReport(TSystemReportForm& form, const QString& fileName)
{
    if (!fUi) {
        qCWarning(lcApp) << "No report windows to show" << fileName;
        return;
    }
    fUi->ShowWaiting();
    try {
        // Closes the waiting window as soon as the form reports its start. The call after Prepare
        // covers a form that did not report it, so CloseWaiting must bear being called twice.
        form.OnStartReport = [this](TReportForm&) { fUi->CloseWaiting(); };
        form.SetFileName(fileName);
        const TReportDocument document = form.Prepare();
        fUi->CloseWaiting();
        // The form is a local object of the calling method, so Preview must be finished with it
        // when it returns.
        fUi->Preview(form, document, false);
    } catch (...) {
        // The waiting window is closed before the error goes on to the caller, whose message box
        // would otherwise appear beside it.
        fUi->CloseWaiting();
        throw;
    }
}

void TReportCommands::OpenProjectReport()
{
    TPropProject* project = fModel.Project();
    if (!project)
        return;
    const QString name = project->Project_Name();
    try {
        // The report reads the project's file, so the project is saved first. A failed save is
        // logged and the older file is shown.
        if (!project->SaveProject())
            qCWarning(lcApp) << "The project report shows the project as last saved: saving failed";
        TFormReportProject form;
        ShowSystemReport(form, TADXFiles::Instance().GetProjectFileName(name, project->Version()));
    } catch (const std::exception& e) {
        // Shown, not dropped: the technician learns why no report appeared.
        qCWarning(lcApp) << "Project report failed:" << e.what();
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Project Report: ") + QString::fromUtf8(e.what()));
    }
    fModel.RecordActivity(Tr("Project Report: ") + name);
}

void TReportCommands::OpenUserReport()
{
    // Without the right to this report the command ends silently: no message and no activity
    // entry.
    if (!TFormReportUser::MayOpen(Authority()))
        return;
    try {
        if (fView.Busy)
            fView.Busy(true);
        TFormReportUser form;
        ShowSystemReport(form, TADXFiles::Instance().UserFileName());
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "User report failed:" << e.what();
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
    }
    // Placed after the catch block so that the wait cursor is removed after an error as well as
    // after a preview.
    if (fView.Busy)
        fView.Busy(false);
    fModel.RecordActivity(Tr("User Report"));
}

void TReportCommands::OpenActivityReport()
{
    try {
        // The same pairing of Busy calls as in the user report: set inside the try block, taken
        // back once after it.
        if (fView.Busy)
            fView.Busy(true);
        TFormReportActivity form;
        ShowSystemReport(form, TADXFiles::Instance().ActivityFileName());
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Activity report failed:" << e.what();
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
    }
    if (fView.Busy)
        fView.Busy(false);
    fModel.RecordActivity(Tr("Activity Report"));
}

// OpenProjectReport shows its own errors and does not pass them on, so the tool windows return
// after a failed report too. The user and activity commands below rely on the same.
void TReportCommands::mnuReportSystemProjectClick()
{
    fModel.HideToolWindows();
    OpenProjectReport();
    fModel.RestoreToolWindows();
}

void TReportCommands::mnuReportSystemUserClick()
{
    fModel.HideToolWindows();
    OpenUserReport();
    fModel.RestoreToolWindows();
}

void TReportCommands::mnuReportSystemActivityClick()
{
    fModel.HideToolWindows();
    OpenActivityReport();
    fModel.RestoreToolWindows();
}

} // namespace zel
