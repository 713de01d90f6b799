/*
 * Holds the state behind the main window: the project objects, users, session manager,
 * conventional link and the open panel with its copies. Start builds these in order and ends in
 * the log-on, after which AfterLogon adds the conventional link. SetPanels takes over an opened
 * panel, and the saving methods reach the panel objects through EachSavedPanel, which decides what
 * may be written. Callbacks such as Post, BeforePanelsFreed and the tool window hooks connect the
 * model to the window and are checked before use. Shutdown saves first and then takes everything
 * down in an order that respects the plain pointers between the parts.
 */
#include "app/mainwindow/MainWindowModel.h"

#include "app/commands/ConvCommands.h" // conventional link events
#include "comm/transport/SerialLineTransport.h"

#include "app/AppLog.h"
#include "app/mainwindow/PostedMessages.h"
#include "app/users/LogonFlow.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "comm/conventional/Communication.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/ImportStaging.h"
#include "core/ProgramValues.h"
#include "core/PropComPort.h"
#include "core/PropUser.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "core/UserRights.h"
#include "core/ValidName.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"
#include "panels/PanelRenameRecord.h"
#include "panels/PanelsHeldElsewhere.h"
#include "panels/PropProject.h"
#include "panels/PropRegion.h"
#include "panels/PropSite.h"
#include "schemas/DocumentSeeding.h"
#include "schemas/Status.h"
#include "schemas/Users.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zel {

namespace {

// Translates first and then fills in, so the placeholders of the translated text count. Each
// argument replaces the first %s still there: "Rename panel from %s to %s" with A and B becomes
// "Rename panel from A to B". Arguments without a placeholder are dropped.
QString FormatText(const char* english, const QStringList& args)
{
    QString text = Tr(english);
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}

// Used by the start-up steps, whose exceptions Start catches, shows and turns into false.
[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

} // namespace

TMainWindowModel::TMainWindowModel(TServices services)
    : fServices(std::move(services))
    , fOwner(std::make_unique<QObject>())
{
    // Checked once here because the rest of the class calls the dialogs without asking whether
    // they exist.
    if (!fServices.Dialogs)
        throw std::invalid_argument("TMainWindowModel needs the dialogs");
}

// An owner that has not called Shutdown still gets the panels saved and the parts freed in the
// right order; failures then reach only the log.
TMainWindowModel::~TMainWindowModel()
{
    if (!fShutDown)
        Shutdown();
}

// ---- Start-up ----

bool TMainWindowModel::Start()
{
    try {
        // The channel comes from the name of the executable and is needed first: it decides below
        // whether lookup files and a device catalog are made, and later which log-on runs.
        fChannel = ChannelFromExecutableName(fServices.ExecutablePath);
        SetCurrentChannel(fChannel);
        fSettings = std::make_unique<TRegIniObj>();
        fComPort = new TPropComPort(fOwner.get());
        TADXFiles& files = TADXFiles::Instance();
        SetProgramFolder(files.AppPath());
        for (const QString& folder : {files.ProjectsDir(), files.TemplateDir()})
            if (!QDir().mkpath(folder))
                qCWarning(lcApp) << "Could not create the folder" << folder;
        // What imports cut by a kill left under the projects goes (only what no run holds).
        RemoveCutImportLeftovers(files.ProjectsDir());
        SeedTransformFiles();
        SeedHelpFiles();
        // Must come before OpenActivity and before any AddActivity, since the activity log is kept
        // by the project object.
        CreateProjectObjects();
        if (!fProject->OpenActivity(files.ActivityFileName()))
            Fail(FormatText("Cannot open the activity log %s", {QDir::toNativeSeparators(files.ActivityFileName())}));
        OpenUsers();
        if (!fStatusWindow)
            fStatusWindow = std::make_unique<TCommStatusModel>(fServices.Dialogs);
        // After the status window, because the session manager is given a plain pointer to it.
        CreateSessionManager();
        if (IsAddressableChannel(fChannel)) {
            SeedLookupFiles();
            CreateDeviceCatalog();
        }
        AddActivity(QString(), Tr("Application Started"));
        // The result is that of the log-on, so false can also mean that nobody logged on and not
        // that something failed.
        return RunLogon();
    } catch (const std::exception& error) {
        qCWarning(lcApp) << "Start-up failed:" << error.what();
        fServices.Dialogs->ShowMessage(TDialogKind::Error, QString::fromUtf8(error.what()));
        return false;
    }
}

// All three belong to fOwner and are freed with it in Shutdown; the members are plain pointers and
// are not to be deleted. The project comes first, as the region and the site are linked to it.
void TMainWindowModel::CreateProjectObjects()
{
    // Made complete (their property list included), so the inspector can show them.
    fProject = CreateProp<TPropProject>(fOwner.get());
    fProject->setObjectName(QStringLiteral("Project"));
    fRegion = CreateProp<TPropRegion>(fOwner.get());
    fRegion->setObjectName(QStringLiteral("Region"));
    fRegion->PropProject = fProject;
    fSite = CreateProp<TPropSite>(fOwner.get());
    fSite->setObjectName(QStringLiteral("Site"));
    fSite->PropProject = fProject;
    fProject->OnMessage = [this](const QString& text) { PostErrorText(text); };
    fProject->OnInformation = [this](const QString& text) { PostInfoText(text); };
    TADXFiles::Instance().SetPropProject(fProject);
}

// The users file is seeded before it is opened. A file that cannot be opened ends the start-up
// through Fail, since no log-on is possible without it.
void TMainWindowModel::OpenUsers()
{
    SeedUsersFile();
    fUsers = std::make_unique<TUsers>();
    if (!fUsers->OpenUser(TADXFiles::Instance().UserFileName()))
        Fail(fUsers->Error());
    fUsers->LoadUsers();
}

void TMainWindowModel::CreateSessionManager()
{
    TADXSessionManager::TServices services;
    services.Host = fServices.SessionHost;
    services.LinkHost = fServices.LinkHost;
    services.Dialogs = fServices.Dialogs;
    services.Timers = fServices.Timers;
    services.StatusWindow = fStatusWindow.get();
    // Only replaced when a maker was supplied, so otherwise the session manager keeps its own
    // default for the modem line.
    if (fServices.MakeSerialLine)
        services.Ports.MakeModemLine = fServices.MakeSerialLine;
    fSession = std::make_unique<TADXSessionManager>(std::move(services));
    fSession->OnCloseCommnunication = [this] { RestoreToolWindows(); };
}

void TMainWindowModel::CreateDeviceCatalog()
{
    fDeviceCatalog = new TDefaultDevices(fOwner.get());
    fDeviceCatalog->SetChannel(fChannel);
    fDeviceCatalog->SetMarketPlace(TCountry::US);
    fDeviceCatalog->Initialize();
}

// With users on file the normal log-on runs. With none, the first administrator is created
// instead, and fNewUser keeps the outcome until TakeNewUser fetches it.
bool TMainWindowModel::RunLogon()
{
    const std::unique_ptr<ILogonUi> ui = fServices.MakeLogonUi ? fServices.MakeLogonUi(*fUsers) : nullptr;
    if (!ui) {
        qCWarning(lcApp) << "No log-on dialogs: the program ends";
        return false;
    }
    const TAfterLogon afterLogon = [this] { AfterLogon(); };
    if (fUsers->NumUsers() > 0) {
        fNewUser = false;
        return LogonForChannel(*fUsers, fChannel, *ui, afterLogon);
    }
    fNewUser = CreateFirstAdministrator(*fUsers, *ui, afterLogon);
    return fNewUser;
}

// Answers true at most once per created user: reading the flag also clears it.
bool TMainWindowModel::TakeNewUser()
{
    const bool newUser = fNewUser;
    fNewUser = false;
    return newUser;
}

// Handed to the log-on as its completion step. The activity and the menus are done on each call,
// while the two null checks keep a single status object and a single link however often it runs.
void TMainWindowModel::AfterLogon()
{
    AddActivity(CurrentUserName(), Tr("User Logon"));
    EnableMenusByRights();
    if (!fConvStatus) {
        fConvStatus = new TStatus(fOwner.get());
        // The conventional link and the panels store the panel status here.
        TPanelBase::SetProgramStatus(fConvStatus);
    }
    if (!fConvLink) {
        TCommunication::TServices services;
        services.Timers = fServices.Timers;
        services.Dialogs = fServices.Dialogs;
        services.Settings = fComPort;
        // Conventional link: real serial ports, and its call-back and session-end events.
        const auto makeLine = [this]() -> std::shared_ptr<ISerialLine> {
            if (fServices.MakeSerialLine)
                return fServices.MakeSerialLine();
            return std::make_shared<TSerialLineTransport>();
        };
        // The link receives only plain pointers to the two lines and the event receiver. The
        // shared members own them, so they must not be reset while the link exists.
        fConvPort = makeLine();
        fConvAnswerPort = makeLine();
        fConvLinkEvents = std::make_shared<TConvLinkEvents>();
        services.Port = fConvPort.get();
        services.AnswerPort = fConvAnswerPort.get();
        services.Receiver = fConvLinkEvents.get();
        fConvLink = std::make_unique<TCommunication>(services);
        fConvLink->OnCallEnded = [this] {
            if (StopModemLight)
                StopModemLight();
        };
        fConvLink->OnUpdateStatus = [this](const TConvStatusInfo&) { ConventionalStatusUpdated(); };
    }
}

// Posted and not handled on the spot, so the faceplate is not redrawn from inside the link's own
// event. Without a Post hook the update is not shown.
void TMainWindowModel::ConventionalStatusUpdated()
{
    // The link has stored the panel's status; the faceplate's lamps follow once its event is over.
    if (Post)
        Post(PostedMessage::ConvStatus, QString());
}

void TMainWindowModel::EnableMenusByRights()
{
    // The present ToolsVisible value is passed back in, so working out the menus anew does not
    // lose that choice.
    fMenus = MenusByRights(CurrentAuthority(), OpenPanelFamily(), fMenus.ToolsVisible);
    if (OnMenusChanged)
        OnMenusChanged(fMenus);
}

TAuthority TMainWindowModel::CurrentAuthority() const
{
    // Nobody logged on has no rights at all.
    if (!fUsers || !fUsers->HasCurrentUser() || !fUsers->CurUser())
        return TAuthority::Visitor;
    return fUsers->CurUser()->User_Type();
}

QString TMainWindowModel::CurrentUserName() const
{
    if (!fUsers || !fUsers->HasCurrentUser() || !fUsers->CurUser())
        return QString();
    return fUsers->CurUser()->User_Name();
}

// A failed entry is only logged, so no action is stopped because its activity could not be
// recorded. A null project is covered too.
void TMainWindowModel::AddActivity(const QString& userName, const QString& text)
{
    if (!fProject || !fProject->AddActivity(userName, text))
        qCWarning(lcApp) << "Activity not recorded:" << text;
}

// ---- Open panels ----

TOpenPanel TMainWindowModel::OpenPanelFamily() const
{
    // Only the type of the configuration panel counts. Whatever is not a TADXPanel is taken as
    // conventional.
    if (!fPanel)
        return TOpenPanel::None;
    return dynamic_cast<TADXPanel*>(fPanel.get()) ? TOpenPanel::Addressable : TOpenPanel::Conventional;
}

// Takes ownership of all four objects; the copies may be null. The panels held so far are freed
// without saving, so a caller that wants to keep their edits must save before this call.
void TMainWindowModel::SetPanels(std::unique_ptr<TPanelBase> panel, std::unique_ptr<TADXPanel> actual,
                                 std::unique_ptr<TADXPanel> actualMap, std::unique_ptr<TADXPanel> diagnostic,
                                 int regionNum, int siteNum, int panelNum)
{
    FreeAllPanels();
    fPanel = std::move(panel);
    fActualPanel = std::move(actual);
    fActualMapPanel = std::move(actualMap);
    fDiagnosticPanel = std::move(diagnostic);
    fRegionNum = regionNum;
    fSiteNum = siteNum;
    fPanelNum = panelNum;
    fCopiesEmptied = false;
    EnableMenusByRights();
}

// Asks only the panels that EachSavedPanel passes on. A panel a read is filling, the map copy and
// a copy emptied by a rename therefore do not count as unsaved.
bool TMainWindowModel::OpenPanelsHoldUnsavedChanges() const
{
    bool unsaved = false;
    EachSavedPanel(TPanelObjects::All, [&unsaved](TPanelBase* panel, const QString&) {
        unsaved = unsaved || panel->HasUnsavedChanges();
    });
    return unsaved;
}

// Goes on after a failure so that the remaining panels still get their chance. The reasons are
// collected in fSaveFailure, which each call overwrites. ownFiles says that the save goes to the
// panels' own files, the only case in which an unwritten but unchanged panel counts as saved.
bool TMainWindowModel::SaveEachOpenPanel(const std::function<bool(TPanelBase* panel, const QString& fileName)>& save,
                                         TPanelObjects which, bool ownFiles)
{
    bool ok = true;
    QStringList failures;
    EachSavedPanel(which, [&](TPanelBase* panel, const QString& fileName) {
        if (save(panel, fileName))
            return;
        // A panel whose files hold all it holds is left as it is: nothing would be lost.
        if (ownFiles && !panel->HasUnsavedChanges() && QFileInfo(fileName).isFile()) {
            qCInfo(lcApp) << "Panel file" << fileName << "could not be rewritten; it holds every change, left as it is:"
                          << panel->GetLastError();
            return;
        }
        qCWarning(lcApp) << "Could not save panel file" << fileName << panel->GetLastError();
        ok = false;
        // Panels failing for the same reason give that reason once.
        if (!panel->GetLastError().isEmpty() && !failures.contains(panel->GetLastError()))
            failures << panel->GetLastError();
    });
    fSaveFailure = failures.join(u'\n');
    return ok;
}

// The one place that decides which panel objects take part in saving and in the checks for changed
// files. Configuration means fPanel alone, Copies the actual and diagnostic panels, All the three
// together. The map copy is not passed on for any of them.
void TMainWindowModel::EachSavedPanel(TPanelObjects which,
                                      const std::function<void(TPanelBase* panel, const QString& fileName)>& each) const
{
    const TADXFiles& files = TADXFiles::Instance();
    if (fPanel && which != TPanelObjects::Copies) {
        // A panel that a read is still filling may be incomplete, and saving it would put that
        // half-read state over its file.
        if (PanelUnderRead && PanelUnderRead(fPanel.get()))
            qCInfo(lcApp) << "A panel a read fills is not saved:" << fPanel->GetPanelName();
        else
            each(fPanel.get(), files.GetPanelFileName(fPanel->GetPanelName()));
    }
    if (which != TPanelObjects::Configuration) {
        // After a rename the copies are empty in memory: the files keep what was read.
        if (fActualPanel && !fCopiesEmptied)
            each(fActualPanel.get(), files.GetActualPanelFileName(fActualPanel->GetPanelName()));
        // Not held back by fCopiesEmptied: the rename reopens the diagnostic copy with its
        // contents, while the actual copy loses its devices.
        if (fDiagnosticPanel)
            each(fDiagnosticPanel.get(), files.GetDiagnosticPanelFileName(fDiagnosticPanel->GetPanelName()));
    }
}

QStringList TMainWindowModel::FilesChangedOnDisk(bool configurationOnly, bool withProject) const
{
    QStringList changed;
    EachSavedPanel(configurationOnly ? TPanelObjects::Configuration : TPanelObjects::All,
                   [&](TPanelBase* panel, const QString&) { changed << panel->FilesChangedOnDisk(); });
    if (withProject && fProject && fProject->ChangedOnDisk())
        changed << fProject->ProjectDocument().OwnerDocument().FileName();
    return changed;
}

// The user's answer to overwrite. It settles only panels and a project whose files did change,
// each with a log entry; the writing itself is left to the save that follows.
void TMainWindowModel::WriteOverChangesOnDisk(bool configurationOnly, bool withProject)
{
    EachSavedPanel(configurationOnly ? TPanelObjects::Configuration : TPanelObjects::All,
                   [](TPanelBase* panel, const QString& fileName) {
                       if (const QStringList files = panel->FilesChangedOnDisk(); !files.isEmpty()) {
                           qCWarning(lcApp) << "The technician writes over what was changed on disk:" << files << fileName;
                           panel->WriteOverChangesOnDisk();
                       }
                   });
    if (withProject && fProject && fProject->ChangedOnDisk()) {
        qCWarning(lcApp) << "The technician writes over the project file changed on disk";
        fProject->WriteOverChangeOnDisk();
    }
}

// The user's answer to keep the disk version, with three outcomes per panel: read again in place,
// to be opened again, or failed. Failures do not stop the others and come back joined in Failure,
// which is empty when everything went well.
TMainWindowModel::TKeptOnDisk TMainWindowModel::KeepChangesOnDisk(bool configurationOnly, bool withProject)
{
    TKeptOnDisk kept;
    QStringList failures;
    std::vector<const TPanelBase*> openAgain;
    EachSavedPanel(configurationOnly ? TPanelObjects::Configuration : TPanelObjects::All,
                   [&](TPanelBase* panel, const QString& fileName) {
                       const QStringList files = panel->FilesChangedOnDisk();
                       if (files.isEmpty())
                           return;
                       qCWarning(lcApp) << "The technician keeps the files changed on disk; the panel's changes to them"
                                        << "are dropped:" << files;
                       switch (panel->KeepFilesOnDisk()) {
                       case TPanelBase::TFilesKept::ReadAgain:
                           break;
                       case TPanelBase::TFilesKept::OpenAgain:
                           // Only noted here, because EachSavedPanel is still walking through the
                           // panel objects and they cannot be freed under it.
                           openAgain.push_back(panel);
                           break;
                       case TPanelBase::TFilesKept::Failed:
                           qCWarning(lcApp) << "Panel file" << fileName << "is not kept as on disk:" << panel->GetLastError();
                           failures << panel->GetLastError();
                           break;
                       }
                   });
    if (!openAgain.empty()) {
        // The panel objects go together: what the others hold reaches their files first (a
        // session that reads into them ends before), and nothing is let go when a save fails.
        EndSessionOfOpenPanel();
        const bool saved = SaveEachOpenPanel(
            [&openAgain](TPanelBase* panel, const QString&) {
                // Panels to be opened again are reported as saved without being written: saving
                // them would replace the very files that are to be kept.
                return std::find(openAgain.begin(), openAgain.end(), panel) != openAgain.end() || panel->SavePanel();
            },
            TPanelObjects::All, true);
        if (saved)
            FreeAllPanels();
        else
            failures << fSaveFailure;
    }
    if (withProject && fProject && fProject->ChangedOnDisk()) {
        qCWarning(lcApp) << "The technician keeps the project file changed on disk; the project's changes are dropped";
        if (fProject->TakeFileOnDisk()) {
            kept.ProjectReadAgain = true;
        } else {
            qCWarning(lcApp) << "The project file could not be read again:" << fProject->LastError();
            failures << fProject->LastError();
        }
    }
    kept.Failure = failures.join(u'\n');
    return kept;
}

// Disconnects only an addressable panel with an established session, and only when there is a host
// to do it. Call it before panels are freed, since the session may still read into them.
void TMainWindowModel::EndSessionOfOpenPanel()
{
    if (fPanel && OpenPanelFamily() == TOpenPanel::Addressable && fSession
        && fSession->SMConnectionStatus() == TConnectionStatusType::ctConnected && fServices.SessionHost)
        fServices.SessionHost->DisconnectFromPanel([] {});
}

// The common path of saving, with or without closing. When closing, the session ends first so that
// nothing changes the panels between the save and the release. With keptBeside given, files
// changed on disk are kept and what was saved beside them is added to the list; with null the
// panels are saved normally.
bool TMainWindowModel::SaveAndClose(TPanelObjects which, bool close, QList<TKeptBeside>* keptBeside)
{
    if (close)
        EndSessionOfOpenPanel();
    const bool ok = SaveEachOpenPanel(
        [keptBeside](TPanelBase* panel, const QString&) {
            return keptBeside ? panel->SaveKeepingChangesOnDisk(*keptBeside) : panel->SavePanel();
        },
        which, true);
    // A panel that could not be saved stays open: freeing it would throw its edits away.
    if (close && ok)
        FreeAllPanels();
    return ok;
}

bool TMainWindowModel::SaveOpenPanels(bool close) { return SaveAndClose(TPanelObjects::All, close); }

bool TMainWindowModel::SavePanelConfiguration() { return SaveAndClose(TPanelObjects::Configuration, false); }

// True means that nothing would be lost, not that a file was written: it is also returned without
// an open project, and when the write failed but the file already holds every change. Only a real
// loss fills fProjectSaveFailure.
bool TMainWindowModel::SaveProjectDocument()
{
    fProjectSaveFailure.clear();
    if (!fProject || !fProject->HasProject() || fProject->SaveProject())
        return true;
    if (!fProject->HasUnsavedChanges()) {
        qCInfo(lcApp) << "The project file could not be rewritten; it holds every change, left as it is:"
                      << fProject->LastError();
        return true;
    }
    qCWarning(lcApp) << "Could not save the project" << fProject->Project_Name() << fProject->LastError();
    fProjectSaveFailure = FormatText("Cannot save the project %s", {fProject->Project_Name()});
    if (!fProject->LastError().isEmpty())
        fProjectSaveFailure += u'\n' + fProject->LastError();
    return false;
}

// Takes the special path only when the project file did change on disk; otherwise it is the normal
// save and keptBeside stays as it was.
bool TMainWindowModel::SaveProjectDocumentKeepingChangeOnDisk(QList<TKeptBeside>& keptBeside)
{
    if (!fProject || !fProject->HasProject() || !fProject->ChangedOnDisk())
        return SaveProjectDocument();
    fProjectSaveFailure.clear();
    TKeptBeside kept;
    if (fProject->SaveProjectKeepingChangeOnDisk(kept)) {
        keptBeside << kept;
        return true;
    }
    qCWarning(lcApp) << "Could not save the project" << fProject->Project_Name() << fProject->LastError();
    fProjectSaveFailure = FormatText("Cannot save the project %s", {fProject->Project_Name()}) + u'\n' + fProject->LastError();
    return false;
}

void TMainWindowModel::DropProjectChanges()
{
    // Unloaded rather than read again: its file may be gone, moved or unreadable, and a project
    // kept in memory would be written at the next save or at the exit.
    if (fProject && fProject->HasProject()) {
        if (fProject->HasUnsavedChanges())
            qCInfo(lcApp) << "The project's changes left unsaved are dropped:" << fProject->Project_Name();
        fProject->CloseProject();
    }
}

// The session ends before the panels go, for it may still be reading into them. Unsaved edits are
// lost here, so asking the user is up to the caller.
void TMainWindowModel::CloseOpenPanelsUnsaved()
{
    EndSessionOfOpenPanel();
    FreeAllPanels();
}

bool TMainWindowModel::SaveOpenPanelsTo(const QString& folder)
{
    return SaveEachOpenPanel(
        [&folder](TPanelBase* panel, const QString& fileName) {
            // Only the file name is kept and put into the given folder: a panel file X/P.ext goes
            // to folder/P.ext. With ownFiles false below, a failed write counts as a failure even
            // for an unchanged panel, because the copy is then missing.
            return panel->SavePanelAs(QDir(folder).filePath(QFileInfo(fileName).fileName()));
        },
        TPanelObjects::All, false);
}

void TMainWindowModel::FreeAllPanels()
{
    // Called while the objects still exist, so that others can let go of their pointers. It is
    // skipped when there is nothing to free, so a second call right after the first does not
    // report again.
    if (BeforePanelsFreed && (fPanel || fActualPanel || fActualMapPanel || fDiagnosticPanel))
        BeforePanelsFreed();
    fPanel.reset();
    fActualPanel.reset();
    fActualMapPanel.reset();
    fDiagnosticPanel.reset();
    fCopiesEmptied = false;
}

// ---- Posting ----

void TMainWindowModel::PostErrorText(const QString& text)
{
    // Posted when possible, so the message appears after the current operation and not in the
    // middle of it. Without a Post hook it is shown at once.
    if (Post)
        Post(0x1A, text);
    else
        fServices.Dialogs->ShowMessage(TDialogKind::Error, text);
}

void TMainWindowModel::PostInfoText(const QString& text)
{
    if (Post)
        Post(0x1B, text);
    else
        fServices.Dialogs->ShowMessage(TDialogKind::Information, text);
}

void TMainWindowModel::PostInspectorRefresh()
{
    // Unlike the two texts above there is no fallback: without a Post hook the inspector is not
    // refreshed.
    if (Post)
        Post(0x1C, QString());
}

// ---- Tool windows ----

void TMainWindowModel::HideToolWindows()
{
    const auto visible = [](const TToolWindow& window) { return window.IsVisible && window.IsVisible(); };
    const auto hide = [](const TToolWindow& window) {
        if (window.SetVisible)
            window.SetVisible(false);
    };
    // The three states are read before anything is hidden, as RestoreToolWindows goes by them. The
    // floating help is hidden as well, but its state is not remembered.
    fOIV = visible(Inspector);
    fEV = visible(EventNotification);
    fCS = fStatusWindow && fStatusWindow->Visible();
    hide(Inspector);
    hide(EventNotification);
    hide(FloatingHelp);
    if (fStatusWindow)
        fStatusWindow->Hide();
}

// Runs when the session closes its communication. The help is shown whatever its state was before.
// The inspector and the event notification get back their remembered state, which can also mean
// hidden, while the status window is only ever shown here.
void TMainWindowModel::RestoreToolWindows()
{
    if (FloatingHelp.SetVisible)
        FloatingHelp.SetVisible(true);
    if (Inspector.SetVisible)
        Inspector.SetVisible(fOIV);
    if (EventNotification.SetVisible)
        EventNotification.SetVisible(fEV);
    if (fStatusWindow && fCS && !fStatusWindow->Visible())
        fStatusWindow->Show();
}

// ---- Renames ----

bool TMainWindowModel::RenamePanelFromInspector(QString& oldName, QString& newName)
{
    // Cleared on entry, so that after a refusal no earlier rename is still reported as done.
    fIsPnlRnmd = false;
    if (!fPanel)
        return true;
    if (!IsValidName(newName)) {
        PostErrorText(NameRefusal(newName, "Invalid panel name"));
        // Both names are in-out parameters: on every refusal newName is set back to the old one,
        // so the caller's field shows the name that is in force.
        newName = oldName;
        return false;
    }
    // The panel's files and the project's entry for it always name the panel alike: the project
    // takes the new name first, and a rename that cannot be had whole is told and undone.
    const bool inProject = fProject && fProject->HasProject();
    // Writes the name into the project's entry and saves the project at once. An empty result
    // means success, which is why a save that fails without a reason still gets the text "Unknown
    // error".
    const auto nameInProject = [this](const QString& name) {
        QString failure;
        try {
            fProject->SetPanelInfo(fRegionNum, fSiteNum, fPanelNum, QStringLiteral("ItemName"), name);
            if (!fProject->SaveProject())
                failure = fProject->LastError().isEmpty() ? Tr("Unknown error") : fProject->LastError();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        return failure;
    };
    // A record of the rename lets the next opening finish or undo it when the run is cut between
    // its steps.
    TPanelRenameRecord record;
    if (inProject) {
        QString recordFailure;
        const QString folder = QFileInfo(TADXFiles::Instance().GetPanelFileName(oldName)).absolutePath();
        // The record must be on disk before the project or a file is touched. If it cannot be
        // written the rename is refused, as an interrupted one could not be sorted out later.
        if (!record.Begin(folder, oldName, newName, &recordFailure)) {
            qCWarning(lcApp) << "Panel not renamed:" << recordFailure;
            PostErrorText(recordFailure);
            newName = oldName;
            return false;
        }
        // Taken after the record and before the new name goes in, so that TakeBack can restore
        // exactly what was held before.
        const TPropProject::TState before = fProject->HeldState();
        if (const QString failure = nameInProject(newName); !failure.isEmpty()) {
            qCWarning(lcApp) << "Panel not renamed: the project could not be saved:" << failure;
            // Its file still names the panel as before: so does the document again, as it was
            // before the rename, so that no later save writes it unasked.
            fProject->TakeBack(before);
            PostErrorText(FormatText("The panel keeps the name %s: the project could not be saved.", {oldName})
                          + u'\n' + failure);
            newName = oldName;
            return false;
        }
    }
    if (inProject)
        TPanelRenameRecord::StepDone();
    // By now a saved project already carries the new name. Should this step fail, the entry has to
    // be written back below, or the project would name a panel whose files still have the old
    // name.
    fIsPnlRnmd = fPanel->RenamePanel(oldName, newName);
    if (!fIsPnlRnmd) {
        // The panel has said why; the project names it as before.
        if (inProject) {
            // Putting the name back is a save of its own and can fail too. The user is then told,
            // in addition to what the panel has already reported.
            if (const QString undone = nameInProject(oldName); !undone.isEmpty()) {
                qCWarning(lcApp) << "The project's entry of" << oldName << "could not be put back:" << undone;
                record.Leave();
                PostErrorText(FormatText("Cannot save the project %s", {fProject->Project_Name()}) + u'\n' + undone);
            }
        }
        newName = oldName;
        return false;
    }
    AddActivity(CurrentUserName(), FormatText("Rename panel from %s to %s", {oldName, newName}));
    // The copies belong to addressable panels only, so a conventional panel is finished here.
    if (OpenPanelFamily() == TOpenPanel::Addressable) {
        TADXFiles& files = TADXFiles::Instance();
        // A copy that was not open is passed over, and one that cannot be reopened is dropped
        // instead of staying tied to its old file name. The rename itself still counts as done.
        // With empty set, the copy's devices are deleted in memory.
        const auto reopen = [&](std::unique_ptr<TADXPanel>& copy, const QString& fileName, bool empty) {
            if (!copy)
                return;
            if (!(empty ? copy->OpenPanel(fileName, true) : copy->OpenPanel(fileName))) {
                qCWarning(lcApp) << "Could not reopen" << fileName << "after the rename";
                copy.reset();
                return;
            }
            copy->SetPanelName(newName);
            if (empty)
                if (TADXDeviceStorage* storage = TADXDeviceStorage::Of(copy.get()))
                    storage->DeleteAllDevices();
        };
        reopen(fDiagnosticPanel, files.GetDiagnosticPanelFileName(newName), false);
        reopen(fActualPanel, files.GetActualPanelFileName(newName), true);
        reopen(fActualMapPanel, files.GetActualMapPanelFileName(newName), true);
        // From here on EachSavedPanel passes over the actual copy, so that its emptied state is
        // not written over the file. The flag falls again when panels are set or freed.
        fCopiesEmptied = true;
    }
    return true;
}

// Checks everything that can refuse the rename before the folder is moved. After the move there is
// no way back: later problems are logged and the method still returns true.
bool TMainWindowModel::RenameProjectFromInspector(QString& oldName, QString& newName)
{
    TADXFiles& files = TADXFiles::Instance();
    const QString newPath = files.GetProjPath(newName);
    const QString oldPath = files.GetProjPath(oldName);
    // The project object may already carry the new name from the inspector, so a refusal puts the
    // old name back both there and in newName.
    const auto refuse = [&] {
        if (fProject)
            fProject->SetProject_Name(oldName);
        newName = oldName;
        return false;
    };
    if (!fProject || newPath.isEmpty() || oldPath.isEmpty()) {
        qCWarning(lcApp) << "Project rename refused: invalid name";
        if (fProject && !oldPath.isEmpty())
            PostErrorText(NameRefusal(newName));
        return refuse();
    }
    if (QFileInfo::exists(newPath)) {
        PostErrorText(FormatText("Duplicated Project: %s", {newName}));
        return refuse();
    }
    // A read of one of its panels that another program waits on keeps the folder where it is.
    if (const QString why = PanelHeldElsewhereIn(oldPath); !why.isEmpty()) {
        PostErrorText(why);
        return refuse();
    }
    // Read before the project is reopened, because the new file path and folder are both built
    // from it.
    const QString version = fProject->Version();
    if (!QDir().rename(oldPath, newPath)) {
        qCWarning(lcApp) << "Could not move the project folder" << oldPath << "to" << newPath;
        return refuse();
    }
    // The users' lists refer to projects by name. A failure leaves them with the old name but does
    // not undo the folder move.
    if (fUsers && !fUsers->RenameProject(oldName, newName))
        qCWarning(lcApp) << "The users' project lists keep the old project name";
    // The object still works from the old path, so it is opened from the new one first. Only then
    // are the folder and name set and saved, or the opening would overwrite them with what the
    // file holds.
    if (!fProject->OpenProject(files.GetProjectFileName(newName, version)))
        qCWarning(lcApp) << "Could not reopen the renamed project";
    fProject->SetFolder(files.GetProjectVersionPath(newName, version));
    fProject->SetProject_Name(newName);
    if (!fProject->SaveProject())
        qCWarning(lcApp) << "The renamed project could not be saved";
    SetCurrentProjectName(newName);
    PostInspectorRefresh();
    AddActivity(CurrentUserName(), FormatText("Project Renamed: %s -> %s", {oldName, newName}));
    return true;
}

// ---- Shutdown ----

bool TMainWindowModel::Shutdown(QString* error, TExitPanels panels, TChangedOnDisk changedOnDisk)
{
    // A repeated call does nothing, returns true and leaves error untouched; only the first call
    // reports failures.
    if (fShutDown)
        return true;
    // Set before any work, so that a callback that asks for a shutdown again, or the destructor
    // later, does not start a second one.
    fShutDown = true;
    // The technician has asked to leave: what ends on the way out tells him nothing, and a
    // connect still under way ends with its terminate (a connected session ends as the panels
    // are saved) before its panels go.
    if (fSession) {
        fSession->SetProgramClosing();
        if (fSession->SMConnectionStatus() == TConnectionStatusType::ctTryingToConnect && fServices.SessionHost)
            fServices.SessionHost->DisconnectFromPanel([] {});
    }
    // Runs while the panels, project and session all still exist.
    if (BeforeShutdown)
        BeforeShutdown();
    // Must be written while the users and the project are alive: the user name comes from the one
    // and the log from the other.
    AddActivity(CurrentUserName(), Tr("Exiting Application"));
    QStringList failures;
    // A file changed on disk that nobody could be asked about stays as it is; what this program
    // holds for it goes beside it.
    const bool keepBeside = changedOnDisk == TChangedOnDisk::KeepBeside;
    QList<TKeptBeside> keptBeside;
    try {
        // Each failure names the file and why, on the line after it. A file that holds all that
        // is kept in memory is left as it is when it cannot be written.
        // Each panel file is written once: a configuration the exit dealt with is not saved again.
        if (!SaveAndClose(panels == TExitPanels::SaveAll ? TPanelObjects::All : TPanelObjects::Copies, true,
                          keepBeside ? &keptBeside : nullptr)) {
            QString failure = Tr("Cannot save the open panel");
            if (!fSaveFailure.isEmpty())
                failure += u'\n' + fSaveFailure;
            failures << failure;
        }
        // The panels first, then the project that lists them, as every other way out saves them.
        if (panels == TExitPanels::SaveAll
            && !(keepBeside ? SaveProjectDocumentKeepingChangeOnDisk(keptBeside) : SaveProjectDocument()))
            failures << fProjectSaveFailure;
    } catch (const std::exception& e) {
        failures << QString::fromUtf8(e.what());
    }
    // What was saved beside a changed file is reported with the failures, although nothing is
    // lost. The result is then false, so the caller has something to show the user.
    for (const TKeptBeside& kept : keptBeside)
        failures << KeptBesideText(kept);
    // Frees the panels even when saving them failed, since the program is ending. They go before
    // the link, session and project objects below.
    FreeAllPanels();
    // Before the status object, into which the link stores what it receives.
    fConvLink.reset();
    // The program-wide pointer is cleared only if it still points to this model's object, so one
    // set by somebody else stays.
    if (fConvStatus && TPanelBase::ProgramStatus() == fConvStatus)
        TPanelBase::SetProgramStatus(nullptr);
    // The session manager holds a plain pointer to the status window, so it goes first and the
    // window is reset only at the end.
    fSession.reset();
    fUsers.reset();
    fSettings.reset();
    if (TADXFiles::Exists() && TADXFiles::Instance().PropProject() == fProject)
        TADXFiles::Instance().SetPropProject(nullptr);
    // Deletes the project, region, site, status, port settings and device catalog in one go. Their
    // plain pointers are set to null right after, so that later null checks such as the one in
    // AddActivity work.
    fOwner.reset();
    fProject = nullptr;
    fRegion = nullptr;
    fSite = nullptr;
    fConvStatus = nullptr;
    fComPort = nullptr;
    fDeviceCatalog = nullptr;
    fStatusWindow.reset();
    for (const QString& failure : failures)
        qCWarning(lcApp) << "At exit:" << failure;
    if (error)
        *error = failures.join(QLatin1Char('\n'));
    return failures.isEmpty();
}

} // namespace zel
