#pragma once
// TFormZelcor: the program's main window. It holds the menus, the status bar and the project
// area (empty until a project is open; the project tree, the faceplates and the property
// inspector take their places in it), carries out the messages posted to it and is the session
// manager's main window. Everything that needs no window lives in its TMainWindowModel.

#include "app/mainwindow/MainWindowModel.h"
#include "app/mainwindow/NodeDispatchTable.h"
#include "app/project/FormPanel.h"
#include "app/mainwindow/PanelOpening.h"
#include "app/project/ProjectManager.h"
#include "comm/adx/ADXLinkTypes.h"
#include "app/mainwindow/MainWindowSession.h"
#include "comm/session/SessionHost.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class QAbstractButton;
class QAction;
class QDockWidget;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace zel {

class TPostedMessages;

class TFormZelcor : public QMainWindow {
public:
    using TLogonUiFactory = std::function<std::unique_ptr<ILogonUi>(TUsers& users)>;
    // The dialogs stay the caller's and must outlive the window; the factory makes the log-on
    // dialogs when the start-up needs them.
    TFormZelcor(IUserDialogs& dialogs, TLogonUiFactory makeLogonUi, const QString& executablePath,
                QWidget* parent = nullptr);
    ~TFormZelcor() override;

    // Runs the start-up (the main window's creation); false: the program ends.
    bool FormCreate();
    // The communication status window, null before the start-up has made it and after the end.
    class TCommStatusDialog* CommStatusWindow() const { return fCommStatusDialog.get(); }
    TMainWindowModel& Model() { return *fModel; }
    TPostedMessages& Messages() { return *fMessages; }
    // Set when saving at exit failed: what could not be saved.
    const QString& ExitError() const { return fExitError; }
    bool ExitFailed() const { return !fExitError.isEmpty(); }
    // The closes to come are asked for with nobody at the window to answer (SIGTERM, SIGINT):
    // they ask nothing; a file changed on disk stays and what this program holds for it is kept
    // beside it, and that and what cannot be saved are only reported (ExitError).
    void CloseUnattended() { fCloseUnattended = true; }
    // Every way of leaving (the window's close, a signal, E&xit, Close, a panel switch) first
    // leaves the editor that holds the keyboard, in whichever window of the program, as a click
    // elsewhere does: its value is checked and stored whole, or told once and not stored. The
    // keyboard then goes back to where it was, should the leaving not go on.
    void LeaveOpenEditor();

    // A menu command by its caption as shown (accelerator marks included), null when none.
    QAction* MenuAction(const QString& caption) const { return fActions.value(caption); }
    QMenu* MenuByCaption(const QString& caption) const { return fMenus.value(caption); }
    // Applies a menu state to the menus.
    void ApplyMenus(const TMenuState& menus);
    // True while a transfer with a panel runs: the transfer controls and menus are off.
    bool TransferRunning() const;
    // Both "&Communication" menus enabled as the user's rights, the connection state and a
    // running transfer allow.
    void ApplyCommunicationMenus();

    // ---- The addressable session (TMainWindowSession) ----
    // What the session manager and the links see of the window: its connection commands and
    // controls, and the handlers of their posted messages.
    class TMainWindowSession& Session() { return *fSession; }
    // The Connect button and the menu's Connect and Disconnect.
    void btnConnectClick();
    void DisconnectFromPanel(TExecuteEvent readyEvent);
    void EnableCommunicationGUI(bool allow);

    // ---- Property inspector and help pane (FormZelcorInspector.cpp) ----
    // Creates the property inspector, docked at the right of the window, and the help pane
    // under the project tree; done once.
    void CreateObjectInspector();
    class TFormObjectInspector* ObjectInspector() const { return fInspector; }
    // Shows an embedded help topic ("its:" location + folder + topic + ".HTM") in the inspector's help.
    void ShowHelp(const QString& topic);
    void ShowHelp(const QString& folder, const QString& topic);
    // Opens the help file's page of a help context (0 its contents, 1 zones, 2 correlations,
    // 3 user keys, 4 addressable communication) in the separate help viewer.
    void ShowHelpContext(int context);
    // The inspector's dock event for a help window that left it: docks it under the tree.
    void DockHelpWindow(QWidget* help, bool& docked);
    QDockWidget* HelpDock() const { return fHelpDock; }
    // The inspector as the project tree and the faceplates use it.
    class IObjectInspector& InspectorInterface();
    // A help page's jump ("Shortcut_topics"): while a faceplate is shown, selects the node of
    // that code.
    void GoToHelpNode(int code);

    // ---- The inspector in the window: notification window, help caption bar (FormZelcorInspector.cpp) ----
    // Places the program's event notification window at the left edge of the client area just
    // above the status bar, clears it when the inspector holds exactly one object, adds the
    // notifications and shows it.
    void ShowEventNotifications(const QList<class TPropNotification*>& notifications, const QString& helpPrefix);
    class TFormEventNotification* EventNotificationWindow() const { return fEventNotification; }
    // Before the open panel objects are freed: the inspector, the notification window, the
    // faceplate event lists and the inspector's port check let go of every object they show.
    void ReleasePanelObjects();
    // A click on the help pane's caption bar: the help window floats where it was docked from.
    void UndockHelpWindow();
    QWidget* HelpCaptionBar() const { return fHelpCaption; }
    // "Minimize" and "Maximize" of the help pane: its caption bar alone, or half the height of
    // the project pane; nothing while the pane is hidden.
    void MinimizeHelpPane();
    void MaximizeHelpPane();
    // The open panel's part in the inspector: its rename check, and for an addressable panel the
    // TCP/IP ports the port check compares with (none for the other panels).
    void SetInspectorPanel(std::function<bool(QString& oldName, QString& newName)> onExitName,
                           std::function<int()> panelPort, std::function<int(int account)> accountPort);
private:
    class TFormEventNotification* fEventNotification = nullptr; // a tool window of this window
    QWidget* fHelpHost = nullptr;
    QWidget* fHelpCaption = nullptr;
    QWidget* fHelpTitleBar = nullptr;
    void CreateHelpPane();
    QRect fDockRect;
    // Every notification the notification window shows: one freed since means starting again.
    QList<QPointer<QObject>> fNotificationsShown;
public:
    // ---- end of the inspector in the window ----

    // ---- Opening panels and the faceplates (FormZelcorPanels.cpp) ----
    // Makes the panel of the selected tree node current and shows its faceplate; false only
    // when the technician refuses to end an addressable connection.
    bool DisplayPanel(TPanelType aPanelType);
    bool DisplayPanel(TPanelType aPanelType, const QString& panelName, const TPanelPosition& position);
    const QString& PanelName() const { return fPanelName; }
    // The name of the panel on show, kept and shown in the status bar ("PANEL: <name>").
    void ShowPanelName(const QString& name);
    class TFaceplates& Faceplates();
    TPanelOpening& PanelOpening();
    // After the technician kept files changed on disk: the tree built again from a project read
    // again (a panel it no longer lists let go), the selected node shown again from what is kept.
    void ShowKeptOnDisk(const TMainWindowModel::TKeptOnDisk& kept);
    void HideFaceplates();
    void FillADXEventList();
    void UpdateLCDLabels(int line, const QString& text);
    void pcADXChange(int code);
    void fcLabelDisplayClick(int line);
    // While the waiting window is up the project tree doesn't dispatch.
    bool IsWaiting() const { return fWaiting != nullptr; }
    // Connected by the project tree: the panel node of the selection (its text and position),
    // selecting a node by its code, and putting the selection back to the last dispatched node.
    std::function<QString()> SelectedPanelNodeText;
    std::function<TPanelPosition()> SelectedPanelPosition;
    std::function<void(int code, bool add)> SelectNodeByCode;
    std::function<void()> RestoreTreeSelection;
    // Connected by the property inspector: shows one object.
    std::function<void(class TPropBase* object)> ShowObjectInInspector;

private:
    class TFaceplates* fFaceplates = nullptr; // a child of the window
    std::shared_ptr<TPanelOpening> fPanelOpening;
    QString fPanelName;
    QWidget* fWaiting = nullptr;
    // ---- end of opening panels ----

public:
    // ---- Project import and export (FormZelcorArchive.cpp) ----
    // "&Import...": the import dialog. "&Export...": saves the open panel objects (they stay
    // open), then the export dialog. Both only for a user who may manage projects.
    void ImportProjectClick();
    void ExportProjectClick();
    // ---- end of project import and export ----
    // ---- Project tree and project commands (FormZelcorProject.cpp) ----
    class TProjectTree* ProjectTree() const { return fTree; }
    QWidget* ProjectArea() const { return fProjectArea; }
    QWidget* ClientArea() const { return fClientArea; }
    // A project is open: the work area shows.
    bool ProjectOpen() const;
    void ShowProjectView();
    void CloseProjectView();
    // Runs the project manager; true when it opened a project, which the window then shows.
    bool RunProjectManager(TFormOperation operation);
    void mnuManageProjectClick();
    void mnuOpenProjectClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    // "Save As" of the project: the project version, with the panels on show as they are in
    // memory, goes to the name and version chosen, and the window goes on there (the node on
    // show is dispatched again with redispatch). True when saved.
    bool SaveProjectAs(bool redispatch);
    void mnuSaveAsTemplateClick();
    void mnuCreateFromTemplateClick();
    void mnuDeleteTemplateClick();
    void mnuImportClick();
    void mnuExportClick();
    // False (with the message) while a panel is connected.
    bool mnuCloseClick();
    void mnuAddRegionClick();
    void mnuAddSiteClick();
    // The Add Panel item of that Tag (3 to 11); the new panel's name, empty when none was added.
    QString mnuAddPanelClick(int tag);
    // Main menu items by the selected node; the pop-up menu's by the node right-clicked.
    void SetNodeMenus();
    void SetPopupMenus(QTreeWidgetItem* node);
    QMenu* TreePopupMenu() const;
    QAction* PopupAction(const QString& caption) const;
    // The dialogs, modal by default; tests and scripted runs answer through their own.
    struct TSaveAsChoice {
        QString Name;
        QString Version;
    };
    std::function<bool(TProjectManager& manager, TFormOperation operation)> RunProjectManagerDialog;
    std::function<std::optional<QString>(const QString& oldName)> AskProjectName;
    std::function<std::optional<TSaveAsChoice>(const QString& projectName)> RunSaveAsDialog;
    // The template chosen (create) or named (save); delete: the dialog deletes, nothing returned.
    std::function<std::optional<QString>(TOperation operation)> RunTemplateDialog;
    // The import and export dialogs; empty: the commands do nothing.
    std::function<void()> RunImportDialog;
    std::function<void(TPropProject& project)> RunExportDialog;

private:
    void CreateProjectView();
    void CreateProjectTree();
    void BuildTreePopup();
    void BindProjectCommands();
    void TurnFaceplatePage(const QString& page, const QString& subPage);
    bool PanelConnected() const;
    void EndConnectionForProjectManager();
    // Before another project is opened or made: leaves the open editor, ends a connection, saves
    // the panels and the project (or closes the project left unsaved); false when the
    // technician stays in the project.
    bool SaveBeforeOtherProject();
    // Before a command that reads the project from its files (export, validation, the reports):
    // leaves the open editor and saves the panels, then the project, as "&Save" does; they stay
    // open. False when a save failed and the technician chose to stay: the command does not run.
    bool SaveBeforeCommand();
    // The project view closed and the commands of an open project disabled.
    void CloseProjectAndItsMenus();
    void SelectNodeByCodeFromRoot();
    void StartFirstAdministratorInProjectManager();
    class TProjectTree* fTree = nullptr;
    QWidget* fProjectPane = nullptr;
    QWidget* fClientArea = nullptr;
    QPushButton* fTreeButtons[4] = {};
    QMenu* fTreePopup = nullptr;
    QHash<QString, QAction*> fPopupActions;
    // Set while the tree's dispatch turns a faceplate page.
    bool fTurningFaceplate = false;
    TPanelType fAddPanelType = TPanelType::TorA;
    // ---- end of project tree and project commands ----
    // ---- Faceplate status, clicks, addressable pages and connection (FormZelcorFaceplates.cpp) ----
public:
    class TFaceplateParts& FaceplateParts();
    class TADXConnectionCommands& ConnectionCommands();
    class TConvInterlocks& Interlocks();
    class TADXEditorOpeners& EditorOpeners();
    // The window a tree node opens (zone, correlation and user key editors, loop devices, loop
    // map) for the current addressable panel.
    void OpenNodeWindow(TNodeWindow window);
    // Attaches the change rules of the open panel and brings its pages into step (run when a
    // panel is displayed).
    void AttachPanelRules();
    // The addressable lamps from the panel status holder's LED word / switched off.
    void UpdateADXFacia();
    void ResetADXFacia();
    // The conventional faceplate from the conventional status holder (or UpdateADXFacia).
    void WMConvStatus();
    // Rings "Sound/Ding.wav" of the program folder (the blinking alarm lamp).
    void PlayDing();
    void RefillEventLists();
    void ShowRemoteModules();
    void imgADXNACsMouseDown(int nac, bool ctrl);
    void tsADXDevicesShow();
    // The "Ferrow Series Sensors" box: ticked asks (the answer is not used) and disables the
    // mapping of loops 1 and 2, cleared enables it again; then the program-wide switch follows
    // and the device catalog loads the models table of the series.
    void chkFerrowSensorsClick(bool on);
    void tsADXAnnunciatorsShow();
    void tsADXCommunicationShow();
    // The tree's Modem, COM Port and TCP/IP nodes: the connection method group takes the method.
    void SetConnectionMethodGroup(TConnectionType method);
    void tsADXEventsShow();
    void mnuStatusDiagnosticClick();
    bool MultiSelected() const { return fMultiSelected; }
    // The diagnostics window's connection controls while it is open; null otherwise.
    std::function<class IDiagnosticsConnection*()> DiagnosticsWindow;
    // Enables or disables the event notification grid (Operator and Visitor may not edit it).
    std::function<void(bool enabled)> EnableEventGrid;
    // Runs the node dispatcher again for the selected tree node.
    std::function<void()> RedispatchSelectedNode;
    // The panel node of the tree takes the panel's new name (connected by the project tree).
    std::function<void(const QString& name)> RenameSelectedPanelNode;
    // ---- Renamed panel (FormZelcorRenamedPanel.cpp) ----
    // After a rename in the inspector: saves the panel and opens it again from its renamed files
    // by reselecting its tree node through the top item (read command, loop device window).
    void ReloadRenamedPnl();

private:
    struct TFaceplateGlue;
    std::shared_ptr<TFaceplateGlue> fFaceplateGlue;
    // Empties the faceplates' event lists, when the faceplates exist.
    void ClearFaceplateEventLists();
    bool fMultiSelected = false;
    // ---- end of faceplates ----

    // ---- Panel commands: addressable transfers and reports (FormZelcorPanelCommands.cpp) ----
public:
    class TADXTransferCommands& TransferCommands();
    class TReportCommands& ReportCommands();
    // Shows the "&Panel" report items of the current panel's family.
    void ApplyReportMenus(TOpenPanel family);

private:
    // "Releasing Report" is not offered in this brand, or no longer since a QorB panel migrated.
    bool fReleasingReportWithdrawn = false;
    void BindPanelCommands();
    std::shared_ptr<class TADXTransferCommands> fTransferCommands;
    std::shared_ptr<class TReportCommands> fReportCommands;
    std::shared_ptr<class IReportUi> fSystemReportUi;
    // ---- end of panel commands ----

    // ---- Conventional communication, firmware, upgrade and migration (FormZelcorConvCommands.cpp,
    // FormZelcorFirmware.cpp) ----
public:
    // The conventional commands and their communication window (made with the conventional link).
    class TConvCommands* ConvCommands();
    class TFormCommunication* CommunicationWindow() const { return fCommunicationWindow; }
    // Connects the conventional and firmware menu items, the migration and the panel name check.
    void ConnectConvAndFirmwareCommands();
    // The addressable "&Communication" menu opens: "Transfer Firmware" only with Firmware set.
    void mnuADXCommunicationClick();
    void mnuTransferFirmwareClick();
    // Migrates the current panel (at the selected tree position) to the largest model of its
    // brand; false (with the message) when it could not, everything then as it was.
    bool Do_PanelTypeMigration(TPanelType ftPanelType);
    // True (with "Panel name must be unique" or the invalid-name text) when the name cannot be
    // given to a new panel.
    bool IsDuplicatePnl(const QString& NewPnlName);
    // Runs the firmware dialog (modal by default; tests look at it instead).
    std::function<void(class TFormTFTPServer& dialog)> RunFirmwareDialog;

private:
    void ConnectFirmwareCommands();
    // The inspector a conventional command hid comes back, with the selected node's object (a
    // read opens the panel anew), when the communication window closes or the operation ends.
    void RestoreInspectorAfterConvCommand();
    std::shared_ptr<class TConvCommands> fConvCommands;
    class TFormCommunication* fCommunicationWindow = nullptr;
    QObject* fCommunicationHideWatcher = nullptr; // child of the communication window
    bool fConvHidInspector = false;
    // A completion message of a conventional command is being handled: the window it hides
    // comes back at its end.
    bool fConvCompleting = false;
    // ---- end of conventional communication, firmware, upgrade and migration ----

    // ---- Training macros (FormZelcorTraining.cpp) ----
public:
    // The hidden Help menu items "Training Speed", "Record Macro" ("New Macro", "Existing
    // Macro"), "Show-Me Help", "Stop Macro" and "Training Demo".
    void BuildTrainingMenus(QMenu* help);
    void mnuTrainingSpeedClick();
    void mnuNewMacroClick();
    void mnuExistingMacroClick();
    void mnuShowMeHelpClick();
    void mnuStopMacroClick();
    // Replaces the open project with the training project and shows its panel; false when it
    // could not (a connection is open, or the training project can't be opened).
    bool EnterTrainingMode();
    // The control of that name on the displayed faceplate (hidden tab sheets included), or null.
    QWidget* FindControlByName(const QString& name) const;
    // Where the pointer goes for a control: its horizontal middle and its top, on the screen.
    static QPoint PointerTarget(QWidget* control);
    // Glides the pointer toward a screen point (the window stays live meanwhile).
    void MovePointerTo(const QPoint& target);
    // The faceplate hooks: they record only while a macro is being recorded (and not played).
    void onMacroPressButtonClick(QAbstractButton* button);
    void OnMacroLEDClick(class ThhALed* led);
    void OnMacroLCDClick(int line);
    class TTraining* Training() const;
    bool Recording() const;
    int TrainingSpeed() const;
    class TFormRecordMacro* MacroRecorder() const;
    class TFormNarrator* Narrator() const;
    class TFormPointer* Pointer() const;
    // The narrator picture "imgNarrator" of the client area (null until training mode starts).
    class QLabel* NarratorPicture() const;
    // The questions and pickers of the training commands; by default modal dialogs.
    std::function<std::optional<QString>()> AskMacroName;
    std::function<std::optional<QString>()> AskMacroMessage;
    std::function<std::optional<QString>(const QString& trainingFolder)> PickMacroFile;
    std::function<std::optional<int>(int speed)> RunTrainingSpeedDialog;
    std::function<QString(class TTraining& training)> RunShowMeHelpDialog;

private:
    struct TTrainingGlue;
    std::shared_ptr<TTrainingGlue> fTrainingGlue;
    TTrainingGlue& TrainingGlue() const;
    void WireTraining();
    void OpenMacroRecorder();
    void HookFaceplatesForRecording();
    // The narration typed in the narrator goes into the macro (the recorder's TakeNarration).
    void TakeNarration();
    void RecordCommand(const QString& keyword, const QString& controlName, const QString& paramName,
                       const QString& value);
    void PressButtonCommand(const QString& controlName);
    void PlaySoundFile(const QString& fileName, bool wait);
    void ShowNarratorPicture();
    // ---- end of training macros ----

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void InstallMessageHandlers();
    // The communication status window and the read-back's refusal lines that go into it, made
    // once the start-up has made the status log, and freed before the log is.
    void CreateCommStatusWindow();
    void FreeCommStatusWindow();
    TSessionWindowParts SessionParts();
    class IConnectionView& ConnectionView();
    QAction* AddItem(QMenu* menu, const QString& caption, bool visible = true, bool enabled = true);
    // Connects a menu item to its command, run inside the command guard (CommandGuard.h) under
    // the item's caption.
    void BindCommand(QAction* action, std::function<void()> command);
    QMenu* AddMenu(QMenu* parent, const QString& caption, bool visible = true);
    // Shows or hides a menu of the menu bar. A hidden one leaves the bar: the bar answers the
    // mnemonic of every menu it holds, shown or not, and two menus of one letter (the
    // "&Communication" of each panel family) would each take every other Alt and letter.
    void ShowTopMenu(QMenu* menu, bool shown);
    void SetChannelMenus();
    // "Add &Region", "Add &Site" and "Add &Panel": enabled only as the node selected in an open
    // project offers them (SetNodeMenus) and the user's rights allow; off at start.
    struct TNodeAddItems {
        bool Region = false;
        bool Site = false;
        bool Panel = false;
    } fNodeAddItems;
    void ApplyAddItems();
    void OpenPortSettings();
    void OpenAbout();
    void OpenUserManager();

    IUserDialogs& fDialogs;
    std::unique_ptr<TPostedMessages> fMessages;
    std::unique_ptr<class TMainWindowSession> fSession;
    std::unique_ptr<TMainWindowModel> fModel;
    QHash<QString, QAction*> fActions;
    QHash<QString, QMenu*> fMenus;
    QMenu* fConvCommunication = nullptr;
    QMenu* fADXCommunication = nullptr;
    QList<QMenu*> fTopMenus; // the menus of the menu bar, in its order
    QList<QAction*> fAddPanelItems;
    QWidget* fProjectArea = nullptr;
    QString fExitError;
    bool fCloseUnattended = false;
    bool fClosed = false;
    // Property inspector and help pane.
    class TFormObjectInspector* fInspector = nullptr;
    QDockWidget* fInspectorDock = nullptr;
    QDockWidget* fHelpDock = nullptr;
    std::unique_ptr<class IObjectInspector> fInspectorInterface;
    // The panels' report commands open their report windows through it while the window lives.
    std::unique_ptr<class TProgramReportLauncher> fReportLauncher;
    // The communication status window over the model's status log; it goes before the model.
    std::unique_ptr<class TCommStatusDialog> fCommStatusDialog;
};

} // namespace zel
