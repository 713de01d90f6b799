#pragma once
// TMainWindowModel: everything the main window owns and does that needs no window. It runs the
// start-up of the main window step by step (channel, settings, folders, built-in documents,
// project store, activity log, users, communication status window, session manager, device
// catalog, "Application Started", log-on), applies the rights after the log-on, keeps the open
// panel objects, renames the open panel or project on request of the inspector, hides and
// restores the tool windows around long operations, and shuts down in order ("Exiting
// Application", saving the project and the open panels, freeing the shared objects).
//
// The window (TFormZelcor) is thin: it builds its menus and status bar, hands its host
// interfaces and tool windows to this model and applies the menu state the model computes.
// Texts for the user go through the posting hook (errors 0x1A, information 0x1B, inspector
// refresh 0x1C), so a text raised inside a callback is shown after that callback returned.

#include "app/users/StartupRules.h"
#include "core/Enumerations.h"
#include "schemas/DocumentKeptBeside.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zel {

class IADXLinkHost;
class ISerialLine;
class ILogonUi;
class ISessionHost;
class ITimerSource;
class IUserDialogs;
class TADXPanel;
class TADXSessionManager;
class TCommStatusModel;
class TCommunication;
class TDefaultDevices;
class TPanelBase;
class TPropComPort;
class TPropProject;
class TPropRegion;
class TPropSite;
class TRegIniObj;
class TStatus;
class TUsers;

class TMainWindowModel {
public:
    struct TServices {
        IUserDialogs* Dialogs = nullptr;   // boxes and questions (required)
        // Makes the log-on dialogs over the users store (released after the log-on); none: no
        // log-on, the start fails.
        std::function<std::unique_ptr<ILogonUi>(TUsers& users)> MakeLogonUi;
        ISessionHost* SessionHost = nullptr; // the main window's session side (may be null in tests)
        IADXLinkHost* LinkHost = nullptr;
        ITimerSource* Timers = nullptr;    // null: Qt's timers
        // Makes the serial lines of the conventional link (its port and its call-back answer
        // port) and of the addressable modem link; empty: the machine's serial ports.
        std::function<std::unique_ptr<ISerialLine>()> MakeSerialLine;
        QString ExecutablePath;            // chooses the channel
    };

    // A tool window the model hides and restores (the property inspector, the event
    // notification window); the communication status window is the model's own.
    struct TToolWindow {
        std::function<bool()> IsVisible;
        std::function<void(bool)> SetVisible;
    };

    explicit TMainWindowModel(TServices services);
    ~TMainWindowModel();
    TMainWindowModel(const TMainWindowModel&) = delete;
    TMainWindowModel& operator=(const TMainWindowModel&) = delete;

    // ---- Start-up ----
    // Replaces the serial lines' factory (TServices::MakeSerialLine); only before Start.
    void SetSerialLineFactory(std::function<std::unique_ptr<ISerialLine>()> make)
    {
        fServices.MakeSerialLine = std::move(make);
    }
    // Replaces the timers of the links and the session manager (TServices::Timers); only before
    // Start.
    void SetTimers(ITimerSource* timers) { fServices.Timers = timers; }
    // Runs the start-up; false tells the program to end: an error (already shown in a box),
    // a failed or cancelled log-on, or a cancelled first administrator (no message).
    bool Start();
    // The first administrator was created during this start (the project manager opens at the
    // window's first activation); cleared by TakeNewUser.
    bool NewUser() const { return fNewUser; }
    bool TakeNewUser();

    // Applies the rights of the user logged on and creates the conventional link.
    void AfterLogon();
    // The conventional link's status event: posts 0x13 for the faceplate's lamps.
    void ConventionalStatusUpdated();
    // Recomputes the menu state for the current user and panel and hands it to OnMenusChanged.
    void EnableMenusByRights();
    const TMenuState& Menus() const { return fMenus; }
    std::function<void(const TMenuState&)> OnMenusChanged;

    // ---- Shared state ----
    TChannel Channel() const { return fChannel; }
    TAuthority CurrentAuthority() const;
    QString CurrentUserName() const;
    // Adds an entry with the current user's name to the activity log.
    void RecordActivity(const QString& text) { AddActivity(CurrentUserName(), text); }
    TRegIniObj* Settings() const { return fSettings.get(); }
    // The serial port settings of the conventional link ("Zelcor.INI").
    TPropComPort* ComPortSettings() const { return fComPort; }
    TPropProject* Project() const { return fProject; }
    TPropRegion* Region() const { return fRegion; }
    TPropSite* Site() const { return fSite; }
    TUsers* Users() const { return fUsers.get(); }
    TCommStatusModel& StatusWindow() const { return *fStatusWindow; }
    bool HasStatusWindow() const { return fStatusWindow != nullptr; }
    TADXSessionManager* SessionManager() const { return fSession.get(); }
    TCommunication* ConventionalLink() const { return fConvLink.get(); }
    TStatus* ConventionalStatus() const { return fConvStatus; }
    TDefaultDevices* DeviceCatalog() const { return fDeviceCatalog; }

    // ---- Open panel objects ----
    TPanelBase* Panel() const { return fPanel.get(); }
    TADXPanel* ActualPanel() const { return fActualPanel.get(); }
    TADXPanel* ActualMapPanel() const { return fActualMapPanel.get(); }
    TADXPanel* DiagnosticPanel() const { return fDiagnosticPanel.get(); }
    TOpenPanel OpenPanelFamily() const;
    // Makes these the open panel objects (the opening of panels hands them over); the position
    // is the panel's place in the project (region, site, panel).
    void SetPanels(std::unique_ptr<TPanelBase> panel, std::unique_ptr<TADXPanel> actual,
                   std::unique_ptr<TADXPanel> actualMap, std::unique_ptr<TADXPanel> diagnostic, int regionNum = 0,
                   int siteNum = 0, int panelNum = 0);
    // The open panel's place in the project, which a project document read again may have moved.
    void SetPanelPosition(int regionNum, int siteNum, int panelNum)
    {
        fRegionNum = regionNum;
        fSiteNum = siteNum;
        fPanelNum = panelNum;
    }
    // True when one of the open panel objects holds what its files do not.
    bool OpenPanelsHoldUnsavedChanges() const;
    // Saves the open panel objects (the actual and map copies only when they still hold what
    // was read); with close, frees them afterwards when every save succeeded. False when a save
    // failed; SaveFailure() then says why, one line per panel file that failed. A save that fails
    // for a panel object whose files already hold all it holds (HasUnsavedChanges false) counts
    // as done: the file is left as it is and the log says it could not be rewritten.
    bool SaveOpenPanels(bool close);
    // Saves the configuration of the open panel only, not the copies a session reads into (the
    // exit saves them once it has ended the session); false as SaveOpenPanels.
    bool SavePanelConfiguration();
    // Frees the open panel objects without saving them (the technician chose to leave what
    // could not be saved); a connected addressable session ends first.
    void CloseOpenPanelsUnsaved();
    QString SaveFailure() const { return fSaveFailure; }
    // Saves the project document (regions and sites with it). True when it was saved, when no
    // project is open or when its file already holds all it holds (the file is then left as it
    // is); false otherwise, ProjectSaveFailure() naming the project on its first line and why on
    // the next.
    bool SaveProjectDocument();
    QString ProjectSaveFailure() const { return fProjectSaveFailure; }
    // Lets go of the project document (the project is being left unsaved): what it holds that its
    // file does not is never written; nothing of it is saved or asked about until a project is
    // opened again.
    void DropProjectChanges();
    // The files a save would write over although another program or a hand changed them on disk
    // since this program read or wrote them: those of the open panel objects (with
    // configurationOnly, of the configuration alone) and, with withProject, the project document.
    // The saves refuse such a file; the technician chooses between the two answers below.
    QStringList FilesChangedOnDisk(bool configurationOnly, bool withProject) const;
    // Write over: those files as they are now count as the ones read, and the saves go over them.
    void WriteOverChangesOnDisk(bool configurationOnly, bool withProject);
    // What keeping the files on disk did, for the window to show.
    struct TKeptOnDisk {
        bool ProjectReadAgain = false; // the project document was read again: the tree is built again
        QString Failure;               // what could not be kept and why (nothing of it was dropped)
    };
    // Keep the files on disk: what the open panel objects and the project document hold of those
    // files and they do not is dropped at once, and nothing else. A panel object reads such a file
    // again where it can; otherwise the other changes of all the open panel objects are saved and
    // they are let go (a connected addressable session ends), to be opened again from their files.
    // The project document is read again from its file.
    TKeptOnDisk KeepChangesOnDisk(bool configurationOnly, bool withProject);
    // Saves the open panel objects under their own file names into another folder (the version
    // a Save As made); false as SaveOpenPanels.
    bool SaveOpenPanelsTo(const QString& folder);
    void FreeAllPanels();
    // Called before the open panel objects are freed, so nothing shown keeps pointing at them.
    std::function<void()> BeforePanelsFreed;
    // Called first when the program closes, before anything is saved (a session with a panel
    // ends there).
    std::function<void()> BeforeShutdown;
    // True for the open panel while a read fills it: it holds what was read so far, not the
    // configuration, and no save of the open panels writes it (the read's end decides).
    std::function<bool(TPanelBase* panel)> PanelUnderRead;

    // ---- Messages after a callback ----
    // Posts an offset from the user message base with its text; the window installs it.
    std::function<void(int offset, const QString& text)> Post;
    void PostErrorText(const QString& text);
    void PostInfoText(const QString& text);
    void PostInspectorRefresh();
    // The faceplate's modem light stops and shows its idle picture: the conventional call has
    // ended (hung up, its line lost, the dialling failed), so nothing more is said on the line.
    std::function<void()> StopModemLight;

    // ---- Tool windows ----
    TToolWindow Inspector;
    TToolWindow EventNotification;
    // The help window while it floats (torn off the inspector); it leaves and returns with the
    // others, whatever the inspector does.
    TToolWindow FloatingHelp;
    void HideToolWindows();
    void RestoreToolWindows();
    // RestoreToolWindows shows the status window even when it was hidden before.
    void RememberStatusWindowShown() { fCS = true; }

    // ---- Renames asked by the inspector (the name-exit event) ----
    // The open panel takes the new name with its whole file set; false leaves the old name
    // (newName is set back to it).
    bool RenamePanelFromInspector(QString& oldName, QString& newName);
    bool PanelRenamed() const { return fIsPnlRnmd; }
    // Panel commands: the renamed panel was opened again.
    void ClearPanelRenamed() { fIsPnlRnmd = false; }
    // The open project's folder takes the new name; false when the name is taken ("Duplicated
    // Project: %s"), invalid or the folder could not be moved (newName is set back).
    bool RenameProjectFromInspector(QString& oldName, QString& newName);

    // ---- Shutdown ----
    // What the shutdown saves: the project and all the open panel objects, or only the copies a
    // session reads into when the exit has dealt with the configuration and the project already
    // (saved them, or left them unsaved at the technician's choice).
    enum class TExitPanels { SaveAll, SaveCopies };
    // What the shutdown does with a file another program or a hand changed on disk since this
    // program read it: refuse to write over it (the exit fails naming it), or, when nobody is
    // there to answer (a signal), leave it as it is and write what this program holds for it
    // beside it (SaveKeepingChangesOnDisk); every other file is saved as it is when asked. The
    // exit then fails naming both files.
    enum class TChangedOnDisk { Refuse, KeepBeside };
    // "Exiting Application", then the open panels and (with SaveAll) the project are saved and
    // everything is freed. False when something could not be saved or was kept beside its file;
    // the reason is in error.
    bool Shutdown(QString* error = nullptr, TExitPanels panels = TExitPanels::SaveAll,
                  TChangedOnDisk changedOnDisk = TChangedOnDisk::Refuse);
    bool IsShutDown() const { return fShutDown; }

private:
    void CreateProjectObjects();
    void OpenUsers();
    void CreateSessionManager();
    void CreateDeviceCatalog();
    bool RunLogon();
    void AddActivity(const QString& userName, const QString& text);

    TServices fServices;
    TChannel fChannel = TChannel::Pelk;
    std::unique_ptr<TRegIniObj> fSettings;
    std::unique_ptr<TCommStatusModel> fStatusWindow;
    TPropProject* fProject = nullptr;  // owned by fOwner
    TPropRegion* fRegion = nullptr;
    TPropSite* fSite = nullptr;
    TStatus* fConvStatus = nullptr;
    TPropComPort* fComPort = nullptr;
    TDefaultDevices* fDeviceCatalog = nullptr;
    std::unique_ptr<QObject> fOwner;
    std::unique_ptr<TUsers> fUsers;
    std::unique_ptr<TADXSessionManager> fSession;
    // The conventional link's ports (cable or modem, and the call-back answer port) and the
    // receiver of its posted events (they outlive the link; a message that arrives after the
    // link has gone finds no link in it).
    std::shared_ptr<ISerialLine> fConvPort;
    std::shared_ptr<ISerialLine> fConvAnswerPort;
    std::shared_ptr<QObject> fConvLinkEvents;
    std::unique_ptr<TCommunication> fConvLink;
    std::unique_ptr<TPanelBase> fPanel;
    std::unique_ptr<TADXPanel> fActualPanel;
    std::unique_ptr<TADXPanel> fActualMapPanel;
    std::unique_ptr<TADXPanel> fDiagnosticPanel;
    int fRegionNum = 0;
    int fSiteNum = 0;
    int fPanelNum = 0;
    // The actual and map copies were emptied by a rename: they no longer hold the last read.
    bool fCopiesEmptied = false;
    QString fSaveFailure;
    QString fProjectSaveFailure;
    // The open panel objects a save takes: all, the configuration only, or the copies a session
    // reads into only.
    enum class TPanelObjects { All, Configuration, Copies };
    // Runs save on each of those open panel objects, with the file it belongs in; the failures
    // go to fSaveFailure. With ownFiles (a save into the panels' own files) an object whose files
    // hold all it holds is no failure.
    bool SaveEachOpenPanel(const std::function<bool(TPanelBase* panel, const QString& fileName)>& save,
                           TPanelObjects which, bool ownFiles);
    // Runs visit on each of those open panel objects that a save takes, with the file it belongs in.
    void EachSavedPanel(TPanelObjects which, const std::function<void(TPanelBase* panel, const QString& fileName)>& visit) const;
    // Saves those objects into their own files; with close, ends a connected addressable session
    // first and frees every panel object once all were saved. With keptBeside, a file changed on
    // disk is left as it is and what the panel holds for it goes beside it, added there.
    bool SaveAndClose(TPanelObjects which, bool close, QList<TKeptBeside>* keptBeside = nullptr);
    // SaveProjectDocument, with a project file changed on disk left as it is and the document
    // written beside it, added to keptBeside.
    bool SaveProjectDocumentKeepingChangeOnDisk(QList<TKeptBeside>& keptBeside);
    void EndSessionOfOpenPanel();
    TMenuState fMenus;
    bool fNewUser = false;
    bool fIsPnlRnmd = false;
    bool fOIV = false;
    bool fEV = false;
    bool fCS = false;
    bool fShutDown = false;
};

} // namespace zel
