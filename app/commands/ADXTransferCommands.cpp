/*
 * Runs reads and writes of an addressable panel's configuration, and the validation of the open
 * panel. Each transfer has three stages: the click method checks and starts the exchange, the
 * completion callback stores the outcome in members and posts a message, and the handler of that
 * message shows boxes, saves and merges. Data read is taken from the actual panel, an object apart
 * from the project panel, and reaches the project only through OverwriteWithPanelData, by way of
 * files. Since another panel can be opened between callback and handler, a read also remembers
 * which panel it ended for.
 */
#include "app/commands/ADXTransferCommands.h"

#include "app/AppLog.h"
#include "app/mainwindow/MainWindowModel.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXPanel.h"
#include "core/PropPanel.h"
#include "core/PropTCPIP.h"
#include "core/UserDialogs.h"
#include "core/UserRights.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/DualAddressMatching.h"
#include "devices/RELConfigurationCheck.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/ADXPanel.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/ConvPanelObject.h"
#include "panels/PropProject.h"
#include "app/mainwindow/PostedMessages.h"
#include "reports/system/ValidationGate.h"

#include <QFile>
#include <QFileInfo>

namespace zel {

TADXTransferCommands::TADXTransferCommands(TMainWindowModel& model, IUserDialogs& dialogs, ISessionHost& host,
                                           TTransferView view)
    : fModel(model), fDialogs(dialogs), fHost(host), fView(std::move(view))
{
    // Evaluated at each check, so a change of user counts from the next command on. The lambda
    // holds this object, so a copy of it would still ask through the original.
    Authority = [this] { return fModel.CurrentAuthority(); };
}

// Null when no panel is open or the open one is not addressable; callers test for it.
TADXPanel* TADXTransferCommands::ProjectPanel() const { return dynamic_cast<TADXPanel*>(fModel.Panel()); }

bool TADXTransferCommands::MayTransfer() const { return HasRight(Authority(), TUserRight::Communicate, true); }

bool TADXTransferCommands::MayOverwrite() const { return HasRight(Authority(), TUserRight::EditObjects, true); }

// Combines the flag stored when the read ended with the session's present state, so an error
// raised before the posted handler runs still counts.
bool TADXTransferCommands::ReadSessionFailed() const
{
    const TADXSessionManager* session = fModel.SessionManager();
    return fReadSessionError || (session && session->SessionError());
}

void TADXTransferCommands::ShowStatusWindow()
{
    TCommStatusModel& window = fModel.StatusWindow();
    if (!window.Visible())
        window.Show();
    else
        window.SetBehind(false);
}

// The object Clone is called on is the one changed: settings flow from the project panel into the
// panel read, not back.
void TADXTransferCommands::CloneLinkSettings(TADXPanel& project, TADXPanel& read)
{
    read.PropPanelContact()->Clone(project.PropPanelContact());
    read.PropCUDialer()->Clone(project.PropCUDialer());
    read.PropComPort()->Clone(project.PropComPort());
    read.PropTCPIP()->Clone(project.PropTCPIP());
}

// Searches regions, sites and panels in order, ignoring case, and stops at the first match.
// Problems are only logged, so a status that cannot be stored does not stop the rest of the read's
// handling.
void TADXTransferCommands::MarkPanelRead(TMainWindowModel& model, const QString& panelName)
{
    TPropProject* project = model.Project();
    if (panelName.isEmpty() || !project || !project->HasProject())
        return;
    // Panel names are unique in a project: the entry of that name is the panel read.
    for (int r = 0; r < project->NumRegion(); ++r)
        for (int s = 0; s < project->NumSite(r); ++s)
            for (int n = 0; n < project->NumPanel(r, s); ++n) {
                if (project->GetPanelInfo(r, s, n, QStringLiteral("ItemName")).compare(panelName, Qt::CaseInsensitive) != 0)
                    continue;
                // The project is saved only if the status could be set; a failure of either step
                // gives the same warning.
                if (!project->SetPanelInfo(r, s, n, QStringLiteral("Status"), QStringLiteral("Read")) || !project->SaveProject())
                    qCWarning(lcApp) << "The read status of panel" << panelName << "could not be stored in the project";
                return;
            }
    qCWarning(lcApp) << "Panel" << panelName << "was read but is not in the project; no read status stored";
}

// ---- Read ----

void TADXTransferCommands::btnReadFromPanelClick()
{
    TADXSessionManager* session = fModel.SessionManager();
    // Checked before anything is changed, so a refused click leaves windows and items as they
    // were.
    if (!MayTransfer() || !session || !ProjectPanel())
        return;
    try {
        fModel.HideToolWindows();
        fHost.EnableDisableItems(false);
        // A renamed panel is reopened before the exchange starts. The flag is cleared after the
        // reload, so a reload that throws leaves it set for the next attempt.
        if (fModel.PanelRenamed()) {
            if (fView.ReloadRenamedPanel)
                fView.ReloadRenamedPanel();
            fModel.ClearPanelRenamed();
        }
        // Reset before the upload starts, so that an error of an earlier read does not count
        // against this one.
        fReadSessionError = false;
        // After a normal start the items are still disabled when this method returns; only the
        // exception path enables them here.
        session->Configuration_Upload([this] { OnADXReadComplete(); });
    } catch (const std::exception& e) {
        fHost.EnableDisableItems(true);
        fDialogs.ShowMessage(TDialogKind::Error, QStringLiteral("btnReadFromPanelClick ") + QString::fromUtf8(e.what()));
    }
}

void TADXTransferCommands::OnADXReadComplete()
{
    const TADXSessionManager* session = fModel.SessionManager();
    fReadSessionError = session && session->SessionError();
    // The read ends for the panel open now: a panel left under a read ends it without completion.
    fReadPanel = ProjectPanel();
    // The name is copied because the QPointer turns null if the panel is destroyed before
    // WMADXReadDone, which still needs the name to mark the project entry.
    fReadPanelName = fReadPanel ? fReadPanel->GetPanelName() : QString();
    if (session && !fReadSessionError)
        ListIgnoredValues(session->IgnoredValues());
    // The box that ends a read says what the status window's last line says.
    fReadCompleteText = fModel.StatusWindow().CompletionText(Tr("Read from panel complete"));
    // After a session error the window does not claim the read succeeded.
    fHost.EndSession(fReadSessionError ? Tr("Read from panel failed!") : Tr("Read from panel complete"), fReadSessionError);
    // The handler runs after this callback, so the status window is already in front when the
    // completion box appears.
    if (fView.Post)
        fView.Post(PostedMessage::ADXReadDone);
    ShowStatusWindow();
}

void TADXTransferCommands::ListIgnoredValues(const QStringList& ignored)
{
    if (ignored.isEmpty())
        return;
    // The values were kept; the technician sees which before the overwrite question.
    TCommStatusModel& window = fModel.StatusWindow();
    // The warning style covers the heading and the values; the defaults are put back after the
    // last one.
    window.SetWarning();
    window.AppendLine(Tr("Values the panel sent that have no meaning were ignored:"));
    for (const QString& line : ignored)
        window.AppendLine(line);
    window.SetDefaults();
}

// Ends a read in one of three ways. After a session error the data is only saved in the actual
// file. If the panel was left, the project is marked and the box shown, but neither panel object
// is touched. Otherwise the user may be asked about overwriting: Yes merges the data, any other
// course saves the actual panel. Exceptions from saving or merging end in the error box below.
void TADXTransferCommands::WMADXReadDone()
{
    try {
        fHost.EnableCommunicationGUI(true);
        TADXPanel* panel = ProjectPanel();
        TADXPanel* actual = fModel.ActualPanel();
        // The panel read was left before its result was told (its objects, with the data read,
        // were saved and closed): the panel open now is not touched.
        const bool left = !fReadPanel || fReadPanel != panel;
        // After a session error the data read is incomplete: it is kept as the actual file only,
        // and the project does not count the panel as read.
        if (ReadSessionFailed()) {
            qCWarning(lcApp) << "Read from panel ended with a session error; the data read is kept apart";
            if (left)
                return;
            // Throws if the save fails, so the line telling where the data was kept is added only
            // once the file is written.
            SaveActual(actual);
            TellKeptApart(actual);
            return;
        }
        // Done before the question, so the panel counts as read even if the user answers No.
        MarkPanelRead(fModel, fReadPanelName);
        // The completion first, with the records the read could not take, then the question:
        // both in front of the status window.
        fDialogs.ShowMessage(TDialogKind::Information, ReadCompleteText());
        if (left) {
            qCInfo(lcApp) << "Panel" << fReadPanelName << "was left before its read was told; the data read stays in its actual file";
            return;
        }
        // Only a user who may edit the project is offered the overwrite.
        if (panel && actual && MayOverwrite()
            && fDialogs.AskYesNo(TDialogKind::Information, Tr("Overwrite CU data with panel data?"))) {
            OverwriteWithPanelData(*panel, *actual);
            return;
        }
        // Reached on the answer No, without the right to edit, or when one of the panels is
        // missing; a null actual panel is passed over.
        SaveActual(actual);
    } catch (const std::exception& e) {
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
    }
}

namespace {
// clang-format off
constexpr const char* kRecordNotTaken = "1 device record the panel sent was not taken: overwriting the CU data with the panel data leaves its device out. The Communication Status window names it.";
constexpr const char* kRecordsNotTaken = "%s device records the panel sent were not taken: overwriting the CU data with the panel data leaves their devices out. The Communication Status window names them.";
// clang-format on
} // namespace

QString TADXTransferCommands::ReadCompleteText() const
{
    QString text = fReadCompleteText.isEmpty() ? Tr("Read from panel complete") : fReadCompleteText;
    const TADXSessionManager* session = fModel.SessionManager();
    // With 3 untaken records the completion text is followed by an empty line and the plural text
    // with 3 filled in; with none it stays as it is.
    const qsizetype untaken = session ? session->UntakenRecords().size() : 0;
    if (untaken == 1)
        text += QStringLiteral("\n\n") + Tr(kRecordNotTaken);
    else if (untaken > 1)
        text += QStringLiteral("\n\n") + FillS(Tr(kRecordsNotTaken), {QString::number(untaken)});
    return text;
}

namespace {
// clang-format off
constexpr const char* kKeptApartError = "The data read from the panel was kept in %1 and not merged into the project because of one communication error.";
constexpr const char* kKeptApartErrors = "The data read from the panel was kept in %1 and not merged into the project because of %2 communication errors.";
// clang-format on
} // namespace

void TADXTransferCommands::TellKeptApart(const TADXPanel* actual)
{
    // Without a document there is no file name to tell.
    if (!actual || actual->XMLADXPanel().IsNull())
        return;
    const QString file = QFileInfo(actual->XMLADXPanel().OwnerDocument().FileName()).fileName();
    const TADXSessionManager* session = fModel.SessionManager();
    const int errors = session ? session->LinkErrorCount() : 0;
    // From two errors on the plural text is used: 3 errors give "because of 3 communication
    // errors". Both values go into one arg call, so a %2 inside the file name would not be
    // replaced by the count.
    fModel.StatusWindow().AddStatusLine(errors > 1 ? Tr(kKeptApartErrors).arg(file, QString::number(errors))
                                                   : Tr(kKeptApartError).arg(file));
}

// Turns a failed save into an exception carrying the panel's own error text; a null panel is
// accepted and does nothing.
void TADXTransferCommands::SaveActual(TADXPanel* actual)
{
    if (actual && !actual->SavePanel())
        throw std::runtime_error(actual->GetLastError().toStdString());
}

namespace {
constexpr const char* kNotOverwritten = "The CU data was not overwritten with the panel data.";
} // namespace

// Replaces the project panel's configuration through files: the actual panel is saved, its bytes
// are copied over the configuration file, and the project panel is reopened from that file. The
// order matters, since everything the project must keep has to be taken out before the reopening
// or written into the actual panel before its save.
void TADXTransferCommands::OverwriteWithPanelData(TADXPanel& panel, TADXPanel& actual)
{
    // Fetched once and used again after OpenPanel, so this relies on the panel keeping the same
    // property object when it is reopened.
    TPropADXPanel* prop = panel.PropPanel();
    const QString name = prop->Panel_Name();
    // Copies, not references: if the project has password X and the panel read has Y, the reopened
    // file brings Y, and X is then set again and saved.
    const QString password = prop->Password();
    const TConnectionType connection = prop->Connection_Type();
    const TPanelType model = prop->Model();
    MatchDualAddressDevices(panel);
    MatchDualAddressDevices(actual);
    // Must come before SavePanelAs, so that the project's link settings are in the file that
    // replaces the configuration.
    CloneLinkSettings(panel, actual);
    TADXFiles& files = TADXFiles::Instance();
    const QString panelName = panel.GetPanelName();
    const QString actualFile = files.GetActualPanelFileName(panelName);
    const QString panelFile = files.GetPanelFileName(panelName);
    // Until the configuration file is written, a failure leaves it as it was: the box says so,
    // then which file failed and why.
    const auto notOverwritten = [](const QString& failure) {
        // Always throws, so the code after each call runs only when that step succeeded.
        throw std::runtime_error((Tr(kNotOverwritten) + u'\n' + failure).toStdString());
    };
    if (!actual.SavePanelAs(actualFile))
        notOverwritten(actual.GetLastError());
    // The configuration file is replaced whole or not at all.
    QFile source(actualFile);
    if (!source.open(QIODevice::ReadOnly))
        notOverwritten(FileOperationFailure(TFileOperation::Read, actualFile, source.errorString()));
    const QByteArray bytes = source.readAll();
    QString error;
    if (!WriteFileAtomically(panelFile, {bytes}, &error))
        notOverwritten(FileOperationFailure(TFileOperation::Write, panelFile, error));
    // Reopening frees the device objects: nothing shown may keep pointing at them.
    if (fModel.BeforePanelsFreed)
        fModel.BeforePanelsFreed();
    // From here on the configuration file already holds the panel's data, so failures are reported
    // without the text that nothing was overwritten.
    if (!panel.OpenPanel(panelFile))
        throw std::runtime_error(panel.GetLastError().toStdString());
    prop->SetPassword(password);
    prop->SetConnection_Type(connection);
    prop->SetPanel_Name(name);
    prop->SetModel(model);
    if (fView.ShowLCDLines && panel.PropBanner())
        fView.ShowLCDLines(panel.PropBanner()->Line_1(), panel.PropBanner()->Line_2());
    if (TDefaultDevices* catalog = fModel.DeviceCatalog()) {
        // Loops count from 1, device indexes from 0: with three devices on loop 1 the order is
        // (1,0), (1,1), (1,2), then loop 2. Entries without a device are skipped.
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        for (int loop = 1; store && loop <= panel.GetNumOfLoop(); ++loop)
            for (int index = 0; index < panel.GetNumDevices(loop); ++index)
                if (TPropDevice* device = store->GetDevice(loop, index))
                    catalog->SetProperties(device, false);
    }
    // The second write of the configuration file: it stores the restored name, password,
    // connection type and model, which until now were set only in memory.
    if (!panel.SavePanel())
        throw std::runtime_error(panel.GetLastError().toStdString());
    // Comes last, so that the view is built from the finished and saved panel.
    if (fView.RedispatchSelectedNode)
        fView.RedispatchSelectedNode();
}

// ---- Write ----

namespace {
// clang-format off
constexpr const char* kNotCorrelated = "Each REL pre-release circuit should be properly configured in correlations.\r\nPlease refer to Releasing Modules topics in the Help System for more details.";
constexpr const char* kNoResetRestore = "Each REL pre-release circuit in a correlation must be a member of a\r\n correlation that has a Reset-Restore input.\r\nPlease refer to Releasing Modules topics in the Help System for more details.";
// clang-format on
} // namespace

// Shows at most two boxes, one for each list that has entries, with that list's messages joined
// and the matching advice at the end.
void TADXTransferCommands::ShowRELErrors(const TRELErrors& errors)
{
    const auto joined = [](const std::vector<TRELError>& list) {
        QString text;
        for (const TRELError& error : list)
            text += error.m_strErrorMsg;
        return text;
    };
    if (!errors.m_listNoCoorelation.empty())
        fDialogs.ShowMessage(TDialogKind::Warning,
                             joined(errors.m_listNoCoorelation) + QStringLiteral("\r\n")
                                 + Tr(kNotCorrelated));
    if (!errors.m_listCoorelationWrong.empty())
        fDialogs.ShowMessage(TDialogKind::Error,
                             joined(errors.m_listCoorelationWrong) + QStringLiteral("\r\n")
                                 + Tr(kNoResetRestore));
}

void TADXTransferCommands::btnWriteToPanelClick()
{
    TADXSessionManager* session = fModel.SessionManager();
    if (!MayTransfer() || !session)
        return;
    TRELErrors errors;
    try {
        fModel.HideToolWindows();
        fHost.EnableDisableItems(false);
        // The status window comes back with the other tool windows after the write.
        fModel.RememberStatusWindowShown();
        TADXPanel* panel = ProjectPanel();
        if (!panel)
            return;
        const bool passed = Check_REL_Configuration(*panel, errors);
        // Called whatever the check returned, so findings are shown even when they do not stop the
        // write.
        ShowRELErrors(errors);
        if (!passed) {
            fHost.EnableDisableItems(true);
            return;
        }
        if (!ConfirmWriteAfterValidation(panel, fModel.ActualMapPanel(), fDialogs)) {
            fHost.EnableDisableItems(true);
            return;
        }
        // Mapping results and short addresses are put into the project panel before the download
        // starts, and only after both checks have let the write through.
        CopyMappingInfoToExpected(fModel.ActualMapPanel(), panel);
        AllocateShortAddresses(panel);
        // Taken before the download starts, because WMADXWriteDone uses it to decide whether to
        // connect again.
        fStatusBeforeWrite = session->SMConnectionStatus();
        fWriteSessionError = false;
        session->Configuration_Download([this] { OnADXWriteComplete(); });
    } catch (const std::exception& e) {
        fHost.EnableDisableItems(true);
        fDialogs.ShowMessage(TDialogKind::Error, QStringLiteral("Write to panel ") + QString::fromUtf8(e.what()));
    }
}

void TADXTransferCommands::OnADXWriteComplete()
{
    const TADXSessionManager* session = fModel.SessionManager();
    // Kept in a member because the posted handler decides by it whether the tool windows come
    // back.
    fWriteSessionError = session && session->SessionError();
    fHost.EndSession(fWriteSessionError ? Tr("Write to panel failed!") : Tr("Write to panel complete"), fWriteSessionError);
    if (fView.Post)
        fView.Post(PostedMessage::ADXWriteDone);
}

void TADXTransferCommands::WMADXWriteDone()
{
    fHost.EnableCommunicationGUI(true);
    TADXPanel* panel = ProjectPanel();
    // A TCP/IP session that was open before the write is opened again.
    if (fStatusBeforeWrite == TConnectionStatusType::ctConnected && panel && panel->PropPanel()
        && panel->PropPanel()->Connection_Type() == TConnectionType::ctTcpIp)
        fHost.ConnectToPanel([this] { fHost.EnableCommunicationGUI(true); });
    // After a failed write the tool windows are not restored here; the status window is brought
    // forward in both cases.
    if (!fWriteSessionError)
        fModel.RestoreToolWindows();
    ShowStatusWindow();
}

// ---- Validate Project ----

void TADXTransferCommands::mnuValidateProjectClick()
{
    fModel.HideToolWindows();
    try {
        TADXPanel* panel = ProjectPanel();
        // A true result means nothing was found and leads to the box saying so.
        if (panel && panel->PropPanel() && ValidateADXPanel(panel, fModel.ActualMapPanel()))
            fDialogs.ShowMessage(TDialogKind::Information, NoFindingsText(panel->PropPanel()->Marketplace()));
        else if (auto* conv = dynamic_cast<TConvFamilyPanel*>(fModel.Panel()); conv && ValidateConvPanel(conv))
            fDialogs.ShowMessage(TDialogKind::Information, NoFindingsText(ConvPanelObject(*conv)->Marketplace()));
    } catch (const std::exception& e) {
        fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
    }
    // Stands after the catch, so the tool windows come back after a failed validation too.
    fModel.RestoreToolWindows();
}

} // namespace zel
