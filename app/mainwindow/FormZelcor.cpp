#include "app/mainwindow/FormZelcor.h"

#include "app/commands/ADXConnectionCommands.h"
#include "app/commands/ConvCommands.h"
#include "app/commands/BusyDialog.h"
#include "app/commands/CommStatusDialog.h"
#include "app/dialogs/AboutBox.h"
#include "app/AppLog.h"
#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/CommandGuard.h"
#include "app/commands/FormCommunication.h"
#include "app/commands/FormComport.h"
#include "app/users/FormUserMgr.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/mainwindow/PostedMessages.h"
#include "app/project/ProjectTree.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "comm/conventional/Communication.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/PropADXPanel.h"
#include "core/UserDialogs.h"
#include "core/UserRights.h"
#include "diagnostics/UploadInfo.h"
#include "editors/inspector/FormObjectInspector.h"
#include "panels/ADXPanel.h"
#include "reports/pipeline/PanelReportLauncher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zel {

TFormZelcor::TFormZelcor(IUserDialogs& dialogs, TLogonUiFactory makeLogonUi, const QString& executablePath,
                         QWidget* parent)
    : QMainWindow(parent)
    , fDialogs(dialogs)
    , fMessages(std::make_unique<TPostedMessages>(&dialogs))
{
    setObjectName(QStringLiteral("FormZelcor"));
    // A command that fails says so in a box and the program goes on.
    SetCommandFailureBox([&dialogs](const QString& text) { dialogs.ShowMessage(TDialogKind::Error, text); });
    setWindowTitle(Tr("Zelcor"));
    resize(1024, 700);
    fSession = std::make_unique<TMainWindowSession>(
        ConnectionView(), dialogs, *fMessages, [this] { return fModel ? fModel->CurrentAuthority() : TAuthority::Visitor; },
        SessionParts());
    TMainWindowModel::TServices services;
    services.Dialogs = &dialogs;
    services.MakeLogonUi = std::move(makeLogonUi);
    services.SessionHost = fSession.get();
    services.LinkHost = fSession.get();
    services.ExecutablePath = executablePath;
    fModel = std::make_unique<TMainWindowModel>(std::move(services));
    fModel->Post = [this](int offset, const QString& text) { fMessages->Post(offset, text); };
    fModel->OnMenusChanged = [this](const TMenuState& menus) { ApplyMenus(menus); };
    fReportLauncher = std::make_unique<TProgramReportLauncher>(this);
    fModel->BeforePanelsFreed = [this] { ReleasePanelObjects(); };
    fModel->StopModemLight = [this] { Faceplates().StopModemLight(); };
    // The overwrite after a read replaces the panel objects: it waits while an editor window
    // holds them (EditorOpeners).
    fMessages->HoldWhileWindowsOpen({PostedMessage::ADXReadDone, PostedMessage::ConvReadDone});
    // One question at a time: what ends in a box, a question or a report waits while the
    // technician answers another box (the end of a read while the panel switch asks).
    {
        namespace M = PostedMessage;
        fMessages->HoldWhileBoxOpen({M::ShowError, M::ShowInfo, M::ADXReadDone, M::ADXPanelMigration, M::ConvReadDone,
                                     M::ConvHistoryUploaded, M::ConvStatusUploaded, M::ConvReadNotCompleted,
                                     M::HistoryReportReady, M::WalkTestReportReady, M::SensitivityReportReady,
                                     M::DeviceStatusReportReady, M::DiffReadDone});
    }

    // The project area: hidden while no project is open.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    fProjectArea = new QWidget(central);
    fProjectArea->setObjectName(QStringLiteral("pnlProject"));
    fProjectArea->hide();
    layout->addWidget(fProjectArea);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    BuildMenus();
    InstallMessageHandlers();
    BindPanelCommands(); // panel commands
    CreateProjectView();
}

TFormZelcor::~TFormZelcor()
{
    SetCommandFailureBox({});
    // The inspector lets go of what it shows (the project, a region or a site among them) before
    // the objects are freed with the model; it goes with the window's children afterwards.
    if (fInspector)
        fInspector->SetProp(nullptr);
    FreeCommStatusWindow();
    if (!fModel->IsShutDown() && !fModel->Shutdown(&fExitError))
        qCWarning(lcApp) << "Saving at exit failed:" << fExitError;
    // The communication window goes while this window is whole: freed with the children it would
    // be hidden, and its hide watcher would call back into a window already half gone.
    delete std::exchange(fCommunicationHideWatcher, nullptr);
    delete std::exchange(fCommunicationWindow, nullptr);
}

bool TFormZelcor::FormCreate()
{
    // The property inspector (and the help and notification windows) exist before anything is shown.
    CreateObjectInspector();
    // The channel's Add items first: the start-up chooses the channel.
    const bool started = fModel->Start();
    CreateCommStatusWindow();
    SetChannelMenus();
    ApplyMenus(fModel->Menus());
    if (started) {
        // Logged on: the modem light's counter is 1, its idle picture on show.
        Faceplates().ResetModemLight();
        // The Configure separator and Delete show only for a region, site or panel node.
        fActions.value(QStringLiteral("&Delete"))->setVisible(false);
        fActions.value(QStringLiteral("Configure separator"))->setVisible(false);
        CreateProjectTree();
    }
    // Conventional communication, firmware, migration and panel names (FormZelcorConvCommands.cpp).
    ConnectConvAndFirmwareCommands();
    return started;
}

// ---- Menus ----

QAction* TFormZelcor::AddItem(QMenu* menu, const QString& caption, bool visible, bool enabled)
{
    QAction* action = menu->addAction(Tr(caption.toUtf8().constData()));
    action->setVisible(visible);
    action->setEnabled(enabled);
    if (!fActions.contains(caption))
        fActions.insert(caption, action);
    return action;
}

void TFormZelcor::BindCommand(QAction* action, std::function<void()> command)
{
    connect(action, &QAction::triggered, this,
            [action, command = std::move(command)] { RunCommand(action->text(), command); });
}

QMenu* TFormZelcor::AddMenu(QMenu* parent, const QString& caption, bool visible)
{
    QMenu* menu = parent ? parent->addMenu(Tr(caption.toUtf8().constData()))
                         : menuBar()->addMenu(Tr(caption.toUtf8().constData()));
    fMenus.insert(caption, menu);
    if (parent) {
        menu->menuAction()->setVisible(visible);
    } else {
        fTopMenus << menu;
        ShowTopMenu(menu, visible);
    }
    return menu;
}

void TFormZelcor::ShowTopMenu(QMenu* menu, bool shown)
{
    QAction* action = menu->menuAction();
    action->setVisible(shown);
    QMenuBar* bar = menuBar();
    const QList<QAction*> inBar = bar->actions();
    if (!shown) {
        if (inBar.contains(action))
            bar->removeAction(action);
        return;
    }
    if (inBar.contains(action))
        return;
    // Back in its place: before the first menu after it that the bar holds.
    QAction* before = nullptr;
    for (qsizetype i = fTopMenus.indexOf(menu) + 1; i < fTopMenus.size() && !before; ++i)
        if (inBar.contains(fTopMenus[i]->menuAction()))
            before = fTopMenus[i]->menuAction();
    bar->insertAction(before, action);
}

void TFormZelcor::BuildMenus()
{
    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    QMenu* project = AddMenu(nullptr, S("&Project"));
    for (const char* item : {"&New...", "&Open..."})
        AddItem(project, S(item));
    AddItem(project, S("&Delete..."), false);
    AddItem(project, S("&Save"), true, false);
    AddItem(project, S("Save &As"), true, false);
    AddItem(project, S("Sa&ve As Template..."), false, false);
    AddItem(project, S("Create &From Template..."), false);
    AddItem(project, S("D&elete Template..."), true, false);
    for (const char* item : {"&Import...", "&Export...", "&Close"})
        AddItem(project, S(item));
    project->addSeparator();
    BindCommand(AddItem(project, S("E&xit")), [this] { close(); });

    QMenu* configure = AddMenu(nullptr, S("Configur&e"));
    AddItem(configure, S("Add &Region"), true, false);
    AddItem(configure, S("Add &Site"), true, false);
    QMenu* addPanel = AddMenu(configure, S("Add &Panel"));
    addPanel->menuAction()->setEnabled(false);
    fActions.insert(S("Add &Panel"), addPanel->menuAction());
    for (int i = 0; i < 9; ++i)
        fAddPanelItems << addPanel->addAction(QString());
    QAction* separator = configure->addSeparator();
    separator->setVisible(false);
    fActions.insert(S("Configure separator"), separator);
    AddItem(configure, S("&Delete"), true, false);

    QMenu* management = AddMenu(nullptr, S("&Management"));
    BindCommand(AddItem(management, S("&User...")), [this] { OpenUserManager(); });
    AddItem(management, S("&Project..."));

    fADXCommunication = AddMenu(nullptr, S("&Communication"), false);
    fADXCommunication->setObjectName(QStringLiteral("mnuADXCommunication"));
    BindCommand(AddItem(fADXCommunication, S("Connect")), [this] { btnConnectClick(); });
    AddItem(fADXCommunication, S("Disconnect"), true, false);
    AddItem(fADXCommunication, S("Read From Panel"));
    AddItem(fADXCommunication, S("Write To Panel"));
    AddItem(fADXCommunication, S("Transfer Firmware"), false);

    fConvCommunication = menuBar()->addMenu(Tr("&Communication"));
    fConvCommunication->setObjectName(QStringLiteral("mnuCommunication"));
    fTopMenus << fConvCommunication;
    ShowTopMenu(fConvCommunication, false);
    AddItem(fConvCommunication, S("&Read from Panel"));
    AddItem(fConvCommunication, S("&Write to Panel"));
    AddItem(fConvCommunication, S("Read Panel &Status"));
    AddItem(fConvCommunication, S("Re&ad Analog System Status"), false);
    AddItem(fConvCommunication, S("Read Panel &History"));
    AddItem(fConvCommunication, S("Read Device Se&nsitivity"), false);
    AddItem(fConvCommunication, S("Read De&vice Status"), false);
    AddItem(fConvCommunication, S("Read &Walk Test"), false);
    AddItem(fConvCommunication, S("&Change Passcode"));
    BindCommand(AddItem(fConvCommunication, S("Se&tting")), [this] { OpenPortSettings(); });
    AddItem(fConvCommunication, S("&Make Connection"), false);
    AddItem(fConvCommunication, S("&Hang Up"));

    QMenu* reports = AddMenu(nullptr, S("&Reports"));
    QMenu* panelReports = AddMenu(reports, S("&Panel"));
    panelReports->menuAction()->setEnabled(false);
    for (const char* item : {"&History", "&Walk Test", "Device S&ensitivity", "&Device Status", "&Configuration",
                             "Diale&r Report"})
        AddItem(panelReports, S(item));
    AddItem(panelReports, S("Panel &Status"), false);
    AddItem(panelReports, S("Difference Report"));
    AddItem(panelReports, S("Releasing Report"));
    QMenu* systemReports = AddMenu(reports, S("&System"));
    AddItem(systemReports, S("&Project"), true, false);
    AddItem(systemReports, S("&User"));
    AddItem(systemReports, S("&Activity"));

    QMenu* tools = AddMenu(nullptr, S("&Tools"), false);
    AddItem(tools, S("Status / Diagnostic"));
    AddItem(tools, S("Validate Project"));

    QMenu* help = AddMenu(nullptr, S("&Help"));
    QAction* helpTopics = AddItem(help, S("Help Topics"));
    helpTopics->setShortcut(QKeySequence(Qt::Key_F1));
    BindCommand(helpTopics, [this] { ShowHelpContext(0); });
    help->addSeparator();
    BindCommand(AddItem(help, S("&About")), [this] { OpenAbout(); });
    BuildTrainingMenus(help); // training macros (hidden items)
}

void TFormZelcor::SetChannelMenus()
{
    const TChannel channel = fModel->Channel();
    const auto items = AddPanelItems(channel);
    for (int i = 0; i < 9; ++i) {
        fAddPanelItems[i]->setText(items[i].Caption);
        fAddPanelItems[i]->setVisible(items[i].Visible);
    }
    fReleasingReportWithdrawn = channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn;
    if (fReleasingReportWithdrawn)
        fActions.value(QStringLiteral("Releasing Report"))->setVisible(false);
}

void TFormZelcor::ApplyMenus(const TMenuState& m)
{
    const auto set = [this](const char* caption, auto setter) {
        if (QAction* action = fActions.value(QString::fromUtf8(caption)))
            setter(action);
    };
    const auto enable = [&](const char* caption, bool on) { set(caption, [on](QAction* a) { a->setEnabled(on); }); };
    ShowTopMenu(fConvCommunication, m.ConvCommunicationVisible);
    set("&Read from Panel", [&](QAction* a) { a->setVisible(m.ConvReadWriteVisible); });
    set("&Write to Panel", [&](QAction* a) { a->setVisible(m.ConvReadWriteVisible); });
    set("&Change Passcode", [&](QAction* a) { a->setVisible(m.ChangePasscodeVisible); });
    ShowTopMenu(fADXCommunication, m.ADXCommunicationVisible);
    ShowTopMenu(fMenus.value(QStringLiteral("&Tools")), m.ToolsVisible);
    set("Status / Diagnostic", [&](QAction* a) { a->setVisible(m.DiagnosticsVisible); });
    ShowTopMenu(fMenus.value(QStringLiteral("&Management")), m.ManagementVisible);
    fMenus.value(QStringLiteral("Configur&e"))->menuAction()->setEnabled(m.ConfigureEnabled);
    ApplyCommunicationMenus();
    for (const char* item : {"&New...", "&Delete...", "&Import...", "&Export..."})
        enable(item, m.NewEnabled);
    enable("&User", m.UserReportEnabled);
    enable("&Save", m.SaveEnabled);
    enable("Save &As", m.SaveEnabled);
    enable("Sa&ve As Template...", m.SaveAsTemplateEnabled);
    enable("D&elete Template...", m.DeleteTemplateEnabled);
    ApplyAddItems();
    enable("&Delete", m.DeleteNodeEnabled);
    fMenus.value(QStringLiteral("&System"))->menuAction()->setEnabled(m.SystemReportsEnabled);
    ApplyReportMenus(fModel->OpenPanelFamily()); // panel commands
}

void TFormZelcor::ApplyAddItems()
{
    const bool rights = fModel->Menus().AddItemsEnabled;
    const std::pair<const char*, bool> items[] = {
        {"Add &Region", fNodeAddItems.Region}, {"Add &Site", fNodeAddItems.Site}, {"Add &Panel", fNodeAddItems.Panel}};
    for (const auto& [caption, offered] : items)
        if (QAction* action = fActions.value(QString::fromUtf8(caption)))
            action->setEnabled(rights && offered);
}

// ---- Communication status window ----

void TFormZelcor::CreateCommStatusWindow()
{
    if (fCommStatusDialog || !fModel->HasStatusWindow())
        return;
    // No parent window: shown from the loop map or the diagnostics window, it belongs to that
    // window while it is open.
    fCommStatusDialog = std::make_unique<TCommStatusDialog>(fModel->StatusWindow());
    // A reply the read-back refused is told where the session's other lines are.
    SetUploadInfoHandler([this](const QString& line) { fSession->Commands().DisplayInfo(line, false); });
}

void TFormZelcor::FreeCommStatusWindow()
{
    if (!fCommStatusDialog)
        return;
    SetUploadInfoHandler({});
    fCommStatusDialog.reset();
}

// ---- Posted messages ----

void TFormZelcor::InstallMessageHandlers()
{
    // The session's messages (0x0A, 0x0B, 0x0C, 0x10, 0x11) are TMainWindowSession's.
    // The property inspector joins later; until then there is nothing to refresh.
    fMessages->SetHandler(PostedMessage::InspectorRefresh, [](const QString&) {});
}

// ---- Session side ----

TSessionWindowParts TFormZelcor::SessionParts()
{
    TSessionWindowParts parts;
    parts.SessionManager = [this] { return fModel ? fModel->SessionManager() : nullptr; };
    parts.Panels = [this] {
        TSessionPanels panels;
        if (!fModel)
            return panels;
        panels.Panel = dynamic_cast<TADXPanel*>(fModel->Panel());
        panels.Actual = fModel->ActualPanel();
        panels.ActualMap = fModel->ActualMapPanel();
        panels.Diagnostic = fModel->DiagnosticPanel();
        return panels;
    };
    parts.StatusWindow = [this]() -> TCommStatusModel* {
        return fModel && fModel->HasStatusWindow() ? &fModel->StatusWindow() : nullptr;
    };
    parts.ConventionalLink = [this] { return fModel ? fModel->ConventionalLink() : nullptr; };
    parts.ShowBusyBox = [this](TBusyWait& wait) { return ShowBusyDialog(wait, this); };
    parts.StopModemLight = [this] { Faceplates().StopModemLight(); };
    parts.PanelMigration = [this](bool showMessage) {
        if (fTree)
            fTree->PanelMigration(showMessage);
        else
            qCWarning(lcApp) << "Panel migration asked for without a project tree";
    };
    return parts;
}

void TFormZelcor::btnConnectClick() { fSession->btnConnectClick(); }

void TFormZelcor::DisconnectFromPanel(TExecuteEvent readyEvent) { fSession->DisconnectFromPanel(std::move(readyEvent)); }

void TFormZelcor::EnableCommunicationGUI(bool allow) { fSession->EnableCommunicationGUI(allow); }

// ---- Commands ----

void TFormZelcor::OpenPortSettings()
{
    if (!fModel->ComPortSettings())
        return;
    TFormComport dialog(*fModel->ComPortSettings(), this);
    dialog.exec();
}

void TFormZelcor::OpenAbout()
{
    TAboutBox about(this);
    about.exec();
}

void TFormZelcor::OpenUserManager()
{
    if (!fModel->Users() || !HasRight(fModel->CurrentAuthority(), TUserRight::ManageProjects))
        return;
    TFormUserMgr manager(*fModel->Users(), fDialogs, [this](const QString& text) { fModel->RecordActivity(text); },
                         this);
    manager.exec();
}

// ---- Life cycle ----

void TFormZelcor::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && fModel->TakeNewUser())
        StartFirstAdministratorInProjectManager();
}

void TFormZelcor::LeaveOpenEditor()
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused)
        focused->clearFocus();
    // An editor of the inspector that another window took the keyboard from is left as well.
    if (fInspector)
        fInspector->ValidateValues();
    if (focused && focused->isVisible() && !QApplication::focusWidget())
        focused->setFocus(Qt::OtherFocusReason);
}

void TFormZelcor::closeEvent(QCloseEvent* event)
{
    LeaveOpenEditor();
    // E&xit and the window's close save the technician's configuration and the project before
    // anything ends. A save that fails offers, in one box, what leaving the panel offers, leaving
    // without saving among it; Cancel keeps the program, its session or call and the edit. A
    // configuration or project whose file holds every change is left as it is when it cannot be
    // written.
    // A conventional read under way ends first: the panel holds again what the technician had
    // before anything is saved, and the data read so far is never saved.
    if (!fModel->IsShutDown() && fConvCommands)
        fConvCommands->EndReadBeforeExit();
    const bool attended = !fModel->IsShutDown() && !fCloseUnattended;
    if (attended && !PanelOpening().SaveBeforeLeaving().SaveBeforeExit()) {
        qCInfo(lcApp) << "The exit was cancelled: the open panel could not be saved";
        event->ignore();
        return;
    }
    FreeCommStatusWindow();
    // The inspector lets go of what it shows (the project, a region or a site among them) before
    // the shutdown frees it: nothing may paint an object freed (a box shown meanwhile would have
    // it painted).
    if (fInspector && !fModel->IsShutDown())
        fInspector->SetProp(nullptr);
    // Each file is written once: the configuration and the project dealt with above are not
    // saved again.
    // After a signal nobody answers a box: a file changed on disk stays as it is, and what this
    // program holds for it is kept beside it.
    using TExitPanels = TMainWindowModel::TExitPanels;
    using TChangedOnDisk = TMainWindowModel::TChangedOnDisk;
    if (!fModel->IsShutDown()
        && !fModel->Shutdown(&fExitError, attended ? TExitPanels::SaveCopies : TExitPanels::SaveAll,
                             fCloseUnattended ? TChangedOnDisk::KeepBeside : TChangedOnDisk::Refuse)) {
        // Nobody may be there to read a box after a signal: what could not be saved or was kept
        // beside its file is logged (Shutdown) and the program ends with a failure status
        // (ExitError).
        if (!fCloseUnattended)
            fDialogs.ShowMessage(TDialogKind::Error, fExitError);
    }
    event->accept();
    // Every other window goes with this one (a help window, a floating tool window), so that
    // the program ends and gives up its lock.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

} // namespace zel
