// The main window's project area (the project tree beside the faceplates), the node menus and
// the project commands: project manager, open, save, save as, templates, import, export, close
// and adding regions, sites and panels.

#include "app/AppLog.h"
#include "app/faceplates/ADXEventsPage.h"
#include "app/faceplates/FaceplateControls.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/mainwindow/CommandGuard.h"
#include "app/mainwindow/InspectorAdapter.h"
#include "app/faceplates/Faceplates.h"
#include "app/project/FormPanel.h"
#include "app/project/FormProject.h"
#include "app/project/FormProjectName.h"
#include "app/project/FormSaveAs.h"
#include "app/mainwindow/FormZelcor.h"
#include "panels/ADXPanel.h"
#include "panels/ConvFamilyPanel.h"
#include "app/commands/FormCSVExport.h"
#include "app/project/NodeMenuRules.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/mainwindow/PanelNodeObjects.h"
#include "app/mainwindow/PanelOpening.h"
#include "app/dialogs/ProgramDialogs.h"
#include "app/project/ProjectChangeOnDisk.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectTree.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/UserDialogs.h"
#include "diagnostics/PanelStatus.h"
#include "panels/DataCompatibility.h"
#include "panels/PanelBase.h"
#include "panels/PanelTexts.h"
#include "panels/PropProject.h"
#include "panels/PropRegion.h"
#include "panels/PropSite.h"
#include "schemas/Users.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QGridLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zel {

namespace {

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

// The tab of the page control whose caption reads the page's (translated) name; the shown one
// where a caption is used twice (the brand pictures of the addressable "Panel" tab).
bool TurnTo(QTabWidget* pages, const QString& page)
{
    if (!pages || page.isEmpty())
        return false;
    const QString caption = Tr(page.toUtf8().constData());
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->isTabVisible(i) && Plain(pages->tabText(i)) == caption) {
            pages->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

// ---- The project area ----

void TFormZelcor::CreateProjectView()
{
    auto* layout = new QHBoxLayout(fProjectArea);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, fProjectArea);
    splitter->setObjectName(QStringLiteral("Splitter"));
    layout->addWidget(splitter);

    fProjectPane = new QWidget(splitter);
    fProjectPane->setObjectName(QStringLiteral("pnlProjViewer"));
    auto* pane = new QVBoxLayout(fProjectPane);
    pane->setContentsMargins(2, 2, 2, 2);
    auto* caption = new QLabel(QStringLiteral(" ") + Tr("Project"), fProjectPane);
    caption->setObjectName(QStringLiteral("lblProjectCaption"));
    caption->setAutoFillBackground(true);
    caption->setBackgroundRole(QPalette::Highlight);
    caption->setForegroundRole(QPalette::HighlightedText);
    pane->addWidget(caption);
    auto* buttons = new QGridLayout;
    const char* const captions[] = {"Expand All", "Collapse All", "Expand Branch", "Collapse Branch"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(Tr(captions[i]), fProjectPane);
        fTreeButtons[i] = button;
        buttons->addWidget(button, i / 2, i % 2);
    }
    pane->addLayout(buttons);

    fClientArea = new QWidget(splitter);
    fClientArea->setObjectName(QStringLiteral("pnlClient"));
    splitter->addWidget(fProjectPane);
    splitter->addWidget(fClientArea);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 724});

    fTreePopup = new QMenu(this);
    fTreePopup->setObjectName(QStringLiteral("pmTreeView"));
}

void TFormZelcor::CreateProjectTree()
{
    TPropProject* project = fModel->Project();
    if (fTree || !project)
        return;
    fTree = new TProjectTree(*project, InspectorInterface(), fDialogs, fProjectPane);
    fTree->setObjectName(QStringLiteral("fcTVProject"));
    qobject_cast<QVBoxLayout*>(fProjectPane->layout())->insertWidget(1, fTree, 1);
    connect(fTreeButtons[0], &QPushButton::clicked, fTree, GuardedCommand(QString(), [this] { fTree->ExpandAll(); }));
    connect(fTreeButtons[1], &QPushButton::clicked, fTree, GuardedCommand(QString(), [this] { fTree->CollapseAll(); }));
    connect(fTreeButtons[2], &QPushButton::clicked, fTree, GuardedCommand(QString(), [this] { fTree->ExpandBranch(); }));
    connect(fTreeButtons[3], &QPushButton::clicked, fTree, GuardedCommand(QString(), [this] { fTree->CollapseBranch(); }));

    TProjectTreeHooks& hooks = fTree->Hooks();
    // Every node starts with the event notification window hidden; the Events node shows it again.
    const auto hideEventNotifications = [this] {
        if (fModel->EventNotification.SetVisible)
            fModel->EventNotification.SetVisible(false);
    };
    hooks.DisplayPanel = [this, hideEventNotifications](TPanelType type, const TNodePosition&) {
        hideEventNotifications();
        return DisplayPanel(type);
    };
    hooks.TurnPage = [this](const QString& page, const QString& subPage) { TurnFaceplatePage(page, subPage); };
    hooks.ChooseConnectionMethod = [this](int method) { SetConnectionMethodGroup(TConnectionType(method)); };
    hooks.ObjectOf = [this](TNodeObject object, int index) -> TPropBase* {
        // The Events node shows the list's current event (and its notifications).
        if (object == TNodeObject::EventList)
            return ShowADXEventList(*this);
        const TNodePosition at = fTree->NodePosition(fTree->currentItem());
        TPropBase* prop = PanelNodeObject(*fModel, object, index, qMax(at.Region, 0), qMax(at.Site, 0));
        // The faceplate control of the object is marked while the object is shown.
        TPanelBase* panel = fModel->Panel();
        if (auto* adapter = dynamic_cast<TInspectorAdapter*>(&InspectorInterface()); adapter && prop && panel && fFaceplates)
            adapter->MarkNext(FaceplateControlOf(FaceplateParts(), fFaceplates->PageControl(panel->Panel_Type()),
                                                 PanelFamilyOf(panel->Panel_Type()) == TPanelFamily::Addressable,
                                                 object, index));
        return prop;
    };
    // A dialer events node shows its list's selection; with none, the list's first event.
    hooks.ShowEventListSelection = [this](int kind) {
        TPanelBase* panel = fModel->Panel();
        QListWidget* list = panel && fFaceplates
                                ? FaceplateParts().EventList(fFaceplates->PageControl(panel->Panel_Type()), kind)
                                : nullptr;
        if (list && list->selectedItems().isEmpty() && list->count() > 0)
            list->setCurrentRow(0);
        if (!list || list->selectedItems().isEmpty()) {
            InspectorInterface().Hide();
            return;
        }
        ShowListSelection(*this, list);
    };
    // The project's name typed in the inspector renames its folder; a region and a site only
    // change their element.
    hooks.ContainerSelected = [this](TNodeObject object) {
        if (object == TNodeObject::Project)
            SetInspectorPanel([this](QString& oldName, QString& newName) {
                return fModel->RenameProjectFromInspector(oldName, newName);
            }, nullptr, nullptr);
        else
            SetInspectorPanel(nullptr, nullptr, nullptr);
    };
    // The project, region and site nodes follow the names typed for them.
    const TOnUpdateProperty followName = [this](TPropBase* sender, const QString& propName) {
        QTreeWidgetItem* node = fTree->currentItem();
        if (propName == QLatin1String("ItemName") && node && TProjectTree::NodeCode(node) <= kSiteCode) {
            const QString name = static_cast<TPropStorageItem*>(sender)->ItemName();
            if (!name.isEmpty())
                node->setText(0, name);
        }
        return true;
    };
    for (TPropStorageItem* item : {static_cast<TPropStorageItem*>(fModel->Project()),
                                   static_cast<TPropStorageItem*>(fModel->Region()),
                                   static_cast<TPropStorageItem*>(fModel->Site())})
        if (item)
            item->OnUpdate = followName;
    hooks.SaveOpenPanels = [this, hideEventNotifications] {
        if (!PanelOpening().SaveBeforeLeaving().Save(true))
            return false;
        hideEventNotifications();
        return true;
    };
    // Zones, Correlations, User Keys and the two Devices nodes open their windows over the panel.
    hooks.OpenWindow = [this](TNodeWindow window) { OpenNodeWindow(window); };
    hooks.HideFaceplates = [this] { HideFaceplates(); };
    hooks.FreeAllPanels = [this] { fModel->FreeAllPanels(); };
    hooks.ReleasePanelFiles = [this] {
        fModel->FreeAllPanels();
        if (TPanelStatus::Exists())
            TPanelStatus::Instance().SetFileName(QString());
    };
    hooks.Connected = [this] { return PanelConnected(); };
    hooks.StatusMessage = [this](const QString& text) { fModel->StatusWindow().MsgDisplay(text); };
    hooks.MenusChanged = [this] {
        SetNodeMenus();
        fModel->EnableMenusByRights();
    };
    hooks.IsDuplicatePanel = [this](const QString& name) {
        const QString file = TADXFiles::Exists() ? TADXFiles::Instance().GetPanelFileName(name) : QString();
        if (file.isEmpty() || FindFileNoCase(file).isEmpty())
            return false;
        fModel->PostErrorText(LocalizeText(QLatin1String(PanelNameNotUniqueText)));
        return true;
    };
    // An addition saves the project at once: a file changed on disk is written over only as the
    // technician answers. Kept as on disk, the project shows as its file holds it.
    hooks.BeforeProjectChange = [this] {
        TPropProject* project = fModel->Project();
        if (!project || !project->HasProject())
            return true;
        TProjectChangeRoads roads;
        roads.SaveAs = [this] { return SaveProjectAs(false); };
        roads.TakenFromDisk = [this, project] {
            fTree->RebuildProjectTree(project->Project_Name());
            ShowProjectView();
        };
        return SettleProjectBeforeChange(*project, fDialogs, roads);
    };
    hooks.ReadOnlyReason = [this] {
        auto* panel = dynamic_cast<TConvFamilyPanel*>(fModel->Panel());
        return panel ? panel->WritesRefusedNow() : QString();
    };

    SelectedPanelNodeText = [this] {
        QTreeWidgetItem* panel = TProjectTree::PanelNodeOf(fTree->currentItem());
        return panel ? panel->text(0) : QString();
    };
    SelectedPanelPosition = [this] {
        const TNodePosition at = fTree->NodePosition(TProjectTree::PanelNodeOf(fTree->currentItem()));
        return TPanelPosition{qMax(at.Region, 0), qMax(at.Site, 0), qMax(at.Panel, 0)};
    };
    SelectNodeByCode = [this](int code, bool add) { fTree->SelectNodeByCode(code, add); };
    RedispatchSelectedNode = [this] { fTree->DispatchTreeNode(); };
    RenameSelectedPanelNode = [this](const QString& name) {
        // The node of the panel on show: a name put back while another node is being selected
        // (its leaving the name editor) goes to the panel's own node.
        QTreeWidgetItem* node = TProjectTree::PanelNodeOf(fTree->SelectedNode() ? fTree->SelectedNode() : fTree->currentItem());
        if (node && !name.isEmpty())
            node->setText(0, name);
    };
    // Connected after the tree's own handler: the node is dispatched (and the panel opened) first.
    // The loop status holder follows the addressable panel on screen.
    // A loop status file that cannot be read is told once, not at every click on the panel's nodes.
    connect(fTree, &QTreeWidget::itemSelectionChanged, this, GuardedCommand(QString(), [this, told = QString()]() mutable {
        auto* adx = dynamic_cast<TADXPanel*>(fModel->Panel());
        if (!adx || !TADXFiles::Exists())
            return;
        const QString fileName = TADXFiles::Instance().GetDiagLoopStatusFileName(adx->PanelName());
        try {
            TPanelStatus::Create(adx->PropPanel()).SetFileName(fileName);
            told.clear();
        } catch (const std::exception& e) {
            qCWarning(lcApp) << "The loop status of the panel cannot be shown:" << e.what();
            if (told == fileName)
                return;
            told = fileName;
            fDialogs.ShowMessage(TDialogKind::Warning,
                                 QString::fromUtf8(e.what()) + u'\n'
                                     + Tr("The loop status history is not shown or kept: %1 cannot be used.")
                                           .arg(QDir::toNativeSeparators(fileName)));
        }
    }));
    RestoreTreeSelection = [this] { fTree->ReturnToSelectedNode(); };

    fTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fTree, &QWidget::customContextMenuRequested, this, GuardedCommand(QString(), [this](const QPoint& at) {
        if (QTreeWidgetItem* node = fTree->itemAt(at)) {
            if (!node->isSelected() || fTree->currentItem() != node) {
                fTree->clearSelection();
                fTree->setCurrentItem(node); // selects and dispatches
                // The panel on show was not left (the technician stays connected, or its save
                // failed): the selection went back, and no menu opens beside the node clicked.
                if (!fTree->Landed(node))
                    return;
            }
            SetPopupMenus(node);
            fTreePopup->popup(fTree->viewport()->mapToGlobal(fTree->visualItemRect(node).bottomLeft()));
        }
    }));
    BuildTreePopup();
    BindProjectCommands();
}

void TFormZelcor::TurnFaceplatePage(const QString& page, const QString& subPage)
{
    TPanelBase* panel = fModel->Panel();
    if (!panel || !fFaceplates)
        return;
    QTabWidget* pages = fFaceplates->PageControl(panel->Panel_Type());
    // The tree turns the page: the page change does not select a node in turn.
    const QScopedValueRollback<bool> turning(fTurningFaceplate, true);
    if (!TurnTo(pages, page))
        return;
    if (!subPage.isEmpty())
        TurnTo(TFaceplates::DialerPages(pages), subPage);
}

bool TFormZelcor::PanelConnected() const
{
    TADXSessionManager* manager = fModel->SessionManager();
    return manager && manager->SMConnectionStatus() != TConnectionStatusType::ctDisconnected;
}

bool TFormZelcor::ProjectOpen() const { return !fProjectArea->isHidden(); }

void TFormZelcor::ShowProjectView()
{
    InspectorInterface().Hide();
    HideFaceplates();
    fProjectArea->show();
    if (QTreeWidgetItem* node = fTree ? fTree->currentItem() : nullptr)
        node->setExpanded(true);
    ShowHelp(QStringLiteral("Project"));
    if (fTree && fTree->ProjectNode()) {
        fTree->clearSelection();
        fTree->setCurrentItem(fTree->ProjectNode());
    }
}

void TFormZelcor::CloseProjectView()
{
    fProjectArea->hide();
    HideFaceplates();
    fModel->FreeAllPanels();
    fMenus.value(QStringLiteral("Configur&e"))->menuAction()->setEnabled(false);
    fNodeAddItems = {};
    ApplyAddItems();
    if (fFaceplates && fFaceplates->ModemTimer())
        fFaceplates->ModemTimer()->stop();
    InspectorInterface().Clear();
    InspectorInterface().Hide();
}

// ---- Node menus ----

void TFormZelcor::SetNodeMenus()
{
    QTreeWidgetItem* node = fTree ? fTree->currentItem() : nullptr;
    const TNodeKind kind = node ? NodeKindOfImage(TProjectTree::ImageIndex(node)) : TNodeKind::None;
    const TNodeMenus m = MainNodeMenus(kind, fModel->CurrentAuthority());
    const auto show = [this](const char* caption, bool visible) {
        if (QAction* action = fActions.value(QString::fromUtf8(caption)))
            action->setVisible(visible);
    };
    // The Add items are offered by a project, region or site node of an open project only.
    const bool open = ProjectOpen() && kind != TNodeKind::None;
    fNodeAddItems = {open && m.AddRegion, open && m.AddSite, open && m.AddPanel};
    ApplyAddItems();
    if (kind != TNodeKind::None) {
        show("Add &Region", m.AddRegion);
        show("Add &Site", m.AddSite);
        show("Add &Panel", m.AddPanel);
        show("Configure separator", m.Separator);
        show("&Delete", m.Delete);
    }
    show("Sa&ve As Template...", m.SaveAsTemplate);
    if (QAction* create = fActions.value(QStringLiteral("Create &From Template...")))
        create->setEnabled(m.CreateFromTemplate);
}

void TFormZelcor::BuildTreePopup()
{
    const auto add = [this](QMenu* menu, const char* caption) {
        QAction* action = menu->addAction(Tr(caption));
        fPopupActions.insert(QString::fromUtf8(caption), action);
        return action;
    };
    BindCommand(add(fTreePopup, "Add &Region"), [this] { mnuAddRegionClick(); });
    BindCommand(add(fTreePopup, "Add &Site"), [this] { mnuAddSiteClick(); });
    QMenu* panels = fTreePopup->addMenu(Tr("Add &Panel"));
    fPopupActions.insert(QStringLiteral("Add &Panel"), panels->menuAction());
    const auto items = AddPanelItems(fModel->Channel());
    for (int i = 0; i < 9; ++i) {
        QAction* item = panels->addAction(Plain(items[std::size_t(i)].Caption));
        item->setVisible(items[std::size_t(i)].Visible);
        BindCommand(item, [this, i] { mnuAddPanelClick(i + 3); });
    }
    fPopupActions.insert(QStringLiteral("separator"), fTreePopup->addSeparator());
    BindCommand(add(fTreePopup, "Save As &Template ..."), [this] { mnuSaveAsTemplateClick(); });
    BindCommand(add(fTreePopup, "Create &From Template ..."),
            [this] { mnuCreateFromTemplateClick(); });
    BindCommand(add(fTreePopup, "&Delete"), [this] {
        if (fTree)
            fTree->DeleteSelectedNode();
    });
    QAction* exportEvents = add(fTreePopup, "Export Dialer Events ...");
    exportEvents->setVisible(false);
    BindCommand(exportEvents, [this] {
        ExportDialerEvents(dynamic_cast<TADXPanel*>(fModel->Panel()), CurrentProjectName(), fDialogs, this);
    });
    QAction* migrate = fTreePopup->addAction(MigrateCaption(fModel->Channel()));
    fPopupActions.insert(QStringLiteral("migrate"), migrate);
    migrate->setVisible(false);
    BindCommand(migrate, [this] { fSession->PanelMigration(false); });
}

void TFormZelcor::SetPopupMenus(QTreeWidgetItem* node)
{
    const TAuthority authority = fModel->CurrentAuthority();
    const TNodeKind kind = NodeKindOfImage(TProjectTree::ImageIndex(node));
    const TNodeMenus m = PopupNodeMenus(kind, authority, fModel->OpenPanelFamily());
    const auto set = [this](const char* key, bool visible, bool enabled = true) {
        if (QAction* action = fPopupActions.value(QString::fromUtf8(key))) {
            action->setVisible(visible);
            action->setEnabled(enabled);
        }
    };
    const TMenuState& rights = fModel->Menus();
    set("Add &Region", m.AddRegion, rights.ConfigureEnabled && rights.AddItemsEnabled);
    set("Add &Site", m.AddSite, rights.ConfigureEnabled && rights.AddItemsEnabled);
    set("Add &Panel", m.AddPanel, rights.ConfigureEnabled && rights.AddItemsEnabled);
    set("separator", m.Separator);
    set("&Delete", m.Delete, rights.DeleteNodeEnabled);
    set("Create &From Template ...", m.CreateFromTemplate);
    set("Save As &Template ...", m.SaveAsTemplate);
    set("Export Dialer Events ...", m.ExportDialerEvents);
    // The migrate item shows for the panels that have a larger model of their brand.
    TPanelBase* panel = fModel->Panel();
    const TPanelType type = panel ? panel->Panel_Type() : TPanelType::TorA;
    set("migrate", kind == TNodeKind::Panel && panel && (type == TPanelType::QorB || type == TPanelType::KvrB || type == TPanelType::WydB),
        authority == TAuthority::Administrator);
}

QMenu* TFormZelcor::TreePopupMenu() const { return fTreePopup; }

QAction* TFormZelcor::PopupAction(const QString& caption) const { return fPopupActions.value(caption); }

// ---- Commands ----

void TFormZelcor::BindProjectCommands()
{
    const auto bind = [this](const char* caption, auto handler) {
        if (QAction* action = fActions.value(QString::fromUtf8(caption)))
            BindCommand(action, handler);
    };
    bind("&New...", [this] { mnuManageProjectClick(); });
    bind("&Project...", [this] { mnuManageProjectClick(); });
    bind("&Open...", [this] { mnuOpenProjectClick(); });
    bind("&Delete...", [this] { RunProjectManager(TFormOperation::foDelete); });
    bind("&Save", [this] { mnuSaveClick(); });
    bind("Save &As", [this] { mnuSaveAsClick(); });
    bind("Sa&ve As Template...", [this] { mnuSaveAsTemplateClick(); });
    bind("Create &From Template...", [this] { mnuCreateFromTemplateClick(); });
    bind("D&elete Template...", [this] { mnuDeleteTemplateClick(); });
    bind("&Import...", [this] { mnuImportClick(); });
    bind("&Export...", [this] { mnuExportClick(); });
    bind("&Close", [this] { mnuCloseClick(); });
    bind("Add &Region", [this] { mnuAddRegionClick(); });
    bind("Add &Site", [this] { mnuAddSiteClick(); });
    bind("&Delete", [this] {
        if (fTree)
            fTree->DeleteSelectedNode();
    });
    for (int i = 0; i < fAddPanelItems.size(); ++i)
        BindCommand(fAddPanelItems[i], [this, i] { mnuAddPanelClick(i + 3); });

    // The dialogs, modal; a run without anyone at the keyboard takes the project to open (or a
    // new project's name) from its answers and cancels the other project dialogs.
    if (IsScriptedRun()) {
        const auto take = [](const char* key, const char* field) -> std::optional<QString> {
            TScriptedAnswers* answers = TScriptedAnswers::Program();
            return answers ? answers->Take(QString::fromLatin1(key), QString::fromLatin1(field)) : std::nullopt;
        };
        if (!RunProjectManagerDialog)
            RunProjectManagerDialog = [take](TProjectManager& manager, TFormOperation) {
                if (take("ProjectManager", "New") && manager.NewProject().isEmpty())
                    return false;
                const std::optional<QString> project = take("ProjectManager", "Project");
                const std::optional<QString> version = take("ProjectManager", "Version");
                return project && version && manager.OpenProject(*project, *version);
            };
        if (!AskProjectName)
            AskProjectName = [take](const QString&) { return take("ProjectName", "Name"); };
        if (!RunSaveAsDialog)
            RunSaveAsDialog = [](const QString&) { return std::optional<TSaveAsChoice>(); };
        if (!RunTemplateDialog)
            RunTemplateDialog = [](TOperation) { return std::optional<QString>(); };
    }
    if (!RunProjectManagerDialog)
        RunProjectManagerDialog = [this](TProjectManager& manager, TFormOperation operation) {
            TFormProject dialog(manager, this);
            dialog.ApplyFormOperation(operation);
            dialog.OnManagement = [this] { RunProjectManager(TFormOperation::foAll); };
            return dialog.exec() == QDialog::Accepted;
        };
    if (!AskProjectName)
        AskProjectName = [this](const QString& oldName) -> std::optional<QString> {
            TFormProjectName dialog(this);
            dialog.OldProName = oldName;
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return dialog.ProjectName;
        };
    if (!RunSaveAsDialog)
        RunSaveAsDialog = [this](const QString& projectName) -> std::optional<TSaveAsChoice> {
            TFormSaveAs dialog(fModel->Project(), this);
            dialog.ShowLeftOut = [this](const QString& text) { fDialogs.ShowMessage(TDialogKind::Information, text); };
            dialog.AssignProject(projectName);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return TSaveAsChoice{dialog.ProjectNameText(), dialog.Version};
        };
    if (!RunTemplateDialog)
        RunTemplateDialog = [this](TOperation operation) -> std::optional<QString> {
            TFormPanel dialog(this);
            dialog.ApplyTemplateOperation(operation);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return operation == TOperation::poCreate ? dialog.SelectedTemplate() : dialog.TemplateName();
        };
}

void TFormZelcor::EndConnectionForProjectManager()
{
    TADXSessionManager* manager = fModel->SessionManager();
    if (!manager)
        return;
    if (manager->SMConnectionStatus() == TConnectionStatusType::ctConnected)
        DisconnectFromPanel([this] { EnableCommunicationGUI(true); });
    fModel->StatusWindow().Hide();
}

bool TFormZelcor::RunProjectManager(TFormOperation operation)
{
    TPropProject* project = fModel->Project();
    TUsers* users = fModel->Users();
    if (!project || !users || !RunProjectManagerDialog)
        return false;
    // Opened by the technician before the window's first activation: that activation does not
    // open it again.
    fModel->TakeNewUser();
    TProjectManager manager(*users, fDialogs, project);
    manager.AddActivity = [this](const QString& text) { fModel->RecordActivity(text); };
    manager.AskProjectName = AskProjectName;
    manager.OnDeleteProject = [this] {
        HideFaceplates();
        fModel->FreeAllPanels();
        fProjectArea->hide();
        InspectorInterface().Clear();
        InspectorInterface().Hide();
    };
    if (ProjectOpen()) {
        manager.OpenProjectName = project->Project_Name();
        manager.OpenVersion = project->Version();
    }
    if (!RunProjectManagerDialog(manager, operation) || manager.OpenProjectName.isEmpty())
        return false;
    const QString name = manager.OpenProjectName;
    SetCurrentProjectName(name);
    project->SetProject_Name(name);
    if (fTree) {
        fTree->RebuildProjectTree(name);
        ShowProjectView();
    }
    for (const char* item : {"&Save", "Save &As"})
        fActions.value(QString::fromUtf8(item))->setEnabled(fModel->Menus().SaveEnabled);
    fActions.value(QStringLiteral("&Project"))->setEnabled(true);
    fModel->EnableMenusByRights();
    return true;
}

bool TFormZelcor::SaveBeforeOtherProject()
{
    LeaveOpenEditor();
    EndConnectionForProjectManager();
    // The project on show is saved with its panels first, as "&Save" saves them, or stays on
    // show; left without saving, it is closed.
    using TLeaving = TPanelSaveBeforeLeaving::TLeaving;
    const TLeaving left = ProjectOpen() ? PanelOpening().SaveBeforeLeaving().SaveBeforeLeavingProject(false)
                                        : TLeaving::Saved;
    if (left == TLeaving::Stayed)
        return false;
    if (left == TLeaving::LeftUnsaved)
        CloseProjectAndItsMenus();
    return true;
}

bool TFormZelcor::SaveBeforeCommand()
{
    if (!ProjectOpen())
        return true;
    LeaveOpenEditor();
    const bool panelOnShow = fModel->Panel() != nullptr;
    if (!PanelOpening().SaveBeforeLeaving().SaveBeforeCommand())
        return false;
    // Save As goes on in the new version with its panels closed: the panel on show opens again
    // from there, as after "Save &As", and the command works on it. An opening that fails has
    // said why; the command does not run.
    if (!panelOnShow || fModel->Panel())
        return true;
    if (fTree && fTree->currentItem() && fTree->currentItem() != fTree->ProjectNode())
        fTree->DispatchTreeNode();
    return fModel->Panel() != nullptr;
}

void TFormZelcor::mnuManageProjectClick()
{
    if (!SaveBeforeOtherProject())
        return;
    if (!RunProjectManager(TFormOperation::foAll))
        return;
    SelectNodeByCodeFromRoot();
    if (fFaceplates)
        fFaceplates->ADX()->hide();
}

void TFormZelcor::mnuOpenProjectClick()
{
    if (!SaveBeforeOtherProject())
        return;
    // Training: the narrator picture goes when another project is opened.
    if (QLabel* picture = NarratorPicture())
        picture->hide();
    if (!RunProjectManager(TFormOperation::foOpen))
        return;
    HideFaceplates();
    if (fModel->EventNotification.SetVisible)
        fModel->EventNotification.SetVisible(false);
    if (QMenu* panelReports = fMenus.value(QStringLiteral("&Panel")))
        panelReports->menuAction()->setEnabled(false);
    if (QMenu* tools = fMenus.value(QStringLiteral("&Tools")))
        tools->menuAction()->setEnabled(false);
    SelectNodeByCodeFromRoot();
}

void TFormZelcor::SelectNodeByCodeFromRoot()
{
    // Code 0 is the project node itself: the dispatch shows the project object.
    if (!fTree || !fTree->ProjectNode())
        return;
    fTree->clearSelection();
    fTree->setCurrentItem(fTree->ProjectNode());
}

void TFormZelcor::mnuSaveClick()
{
    if (!ProjectOpen())
        return;
    // A file changed on disk since it was read is written over or kept only as the technician says.
    if (!PanelOpening().SaveBeforeLeaving().SettleBeforeSave())
        return;
    const bool panels = fModel->SaveOpenPanels(false);
    const bool saved = fModel->Project()->SaveProject();
    if (!panels || !saved) {
        qCWarning(lcApp) << "Save failed: panels" << panels << "project" << saved;
        // Which file failed and why, under the message.
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({panels ? QString() : fModel->SaveFailure(),
                                                                       saved ? QString() : fModel->Project()->LastError()}));
    }
}

void TFormZelcor::mnuSaveAsClick()
{
    LeaveOpenEditor();
    SaveProjectAs(true);
}

bool TFormZelcor::SaveProjectAs(bool redispatch)
{
    TPropProject* project = fModel->Project();
    if (!ProjectOpen() || !project || project->Project_Name().isEmpty() || !RunSaveAsDialog)
        return false;
    const bool panelsSaved = fModel->SaveOpenPanels(false);
    if (!panelsSaved)
        qCWarning(lcApp) << "The open panel could not be saved before Save As";
    // The version on show keeps what was typed in the project too, as "&Save" saves it; what
    // cannot be saved there goes to the new version as it is in memory.
    if (!fModel->SaveProjectDocument())
        qCWarning(lcApp) << "The project could not be saved before Save As:" << fModel->ProjectSaveFailure();
    const QString oldName = project->Project_Name();
    const std::optional<TSaveAsChoice> choice = RunSaveAsDialog(oldName);
    if (!choice)
        return false;
    if (!SameProjectName(choice->Name, oldName)) {
        TUsers* users = fModel->Users();
        if (!users || !users->AddUserProj(users->CurrentUserNum(), choice->Name))
            qCWarning(lcApp) << "Project not assigned to the user:" << choice->Name;
        if (fTree)
            fTree->ProjectNode()->setText(0, choice->Name);
    }
    fModel->RecordActivity(SavedActivity(choice->Name, choice->Version));

    // The window goes on in the new version: the panel objects are opened again from there.
    const TADXFiles& files = TADXFiles::Instance();
    const QString fileName = files.GetProjectFileName(choice->Name, choice->Version);
    // Panels that could not be saved where they were go to the new version as they are on show.
    if (!panelsSaved && !fModel->SaveOpenPanelsTo(files.GetProjectVersionPath(choice->Name, choice->Version))) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Cannot save the open panel") + u'\n' + fModel->SaveFailure());
        return false;
    }
    fModel->FreeAllPanels();
    if (!project->OpenProject(fileName)) {
        qCWarning(lcApp) << "Cannot open the saved version" << fileName;
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({project->LastError()}));
        return false;
    }
    project->SetProject_Name(choice->Name);
    project->SetFolder(files.GetProjectVersionPath(choice->Name, choice->Version));
    project->SetVersion(choice->Version);
    SetCurrentProjectName(choice->Name);
    if (redispatch && fTree && fTree->currentItem() && fTree->currentItem() != fTree->ProjectNode())
        fTree->DispatchTreeNode();
    return true;
}

void TFormZelcor::mnuSaveAsTemplateClick()
{
    QTreeWidgetItem* node = fTree ? fTree->currentItem() : nullptr;
    if (!node || NodeKindOfImage(TProjectTree::ImageIndex(node)) != TNodeKind::Panel || !RunTemplateDialog)
        return;
    const std::optional<QString> name = RunTemplateDialog(TOperation::poSave);
    if (!name || name->isEmpty())
        return;
    const QString target = TADXFiles::Instance().GetTemplateFileName(*name, false);
    if (!FindFileNoCase(target).isEmpty()
        && !fDialogs.AskYesNo(TDialogKind::Warning, Tr("Overwrite existing template ") + *name + QStringLiteral("?")))
        return;
    TPanelBase* panel = fModel->Panel();
    if (!panel)
        return;
    QString error;
    if (!panel->SavePanel())
        error = panel->GetLastError();
    else if (SavePanelAsTemplate(panel->GetPanelName(), *name, &error))
        return;
    fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({error}));
}

void TFormZelcor::mnuCreateFromTemplateClick()
{
    if (!fTree || !fTree->currentItem() || !RunTemplateDialog)
        return;
    const std::optional<QString> name = RunTemplateDialog(TOperation::poCreate);
    if (!name || name->isEmpty())
        return;
    const std::optional<TPanelType> type = TemplatePanelType(*name);
    if (!type) {
        qCWarning(lcApp) << "Template" << *name << "names no panel model";
        fDialogs.ShowMessage(TDialogKind::Error, Tr("The template names no panel model: ") + *name);
        return;
    }
    fAddPanelType = *type;
    const QString panelName = fTree->AddPanelNode(*type);
    if (panelName.isEmpty())
        return;
    // The new panel was opened as made from its model; it opens again from the template's files.
    fModel->FreeAllPanels();
    if (QString error; !FillPanelFromTemplate(*name, panelName, &error)) {
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({error}));
    } else if (PanelFamilyOf(*type) == TPanelFamily::Addressable) {
        QString error;
        if (!UpgradePanelFiles(fModel->Project()->Folder(), panelName, error)) {
            qCWarning(lcApp) << "Template panel" << panelName << "not upgraded:" << error;
            fDialogs.ShowMessage(TDialogKind::Error, error);
        }
    }
    fTree->DispatchTreeNode();
    if (TPanelBase* panel = fModel->Panel()) {
        panel->SetPanelName(panelName);
        if (!panel->SavePanel())
            qCWarning(lcApp) << "Template panel" << panelName << "not saved with its name";
    }
}

void TFormZelcor::mnuDeleteTemplateClick()
{
    if (RunTemplateDialog)
        RunTemplateDialog(TOperation::poDelete);
}

void TFormZelcor::mnuImportClick()
{
    if (RunImportDialog)
        RunImportDialog();
    else
        ImportProjectClick();
}

void TFormZelcor::mnuExportClick()
{
    if (!RunExportDialog) {
        ExportProjectClick();
        return;
    }
    // The archive takes what is on disk: what was typed goes there first.
    if (!SaveBeforeCommand())
        return;
    if (fModel->Project())
        RunExportDialog(*fModel->Project());
}

bool TFormZelcor::mnuCloseClick()
{
    LeaveOpenEditor();
    if (PanelConnected()) {
        fDialogs.ShowMessage(TDialogKind::Information, CloseWhileConnectedText());
        return false;
    }
    // The panels and the project are saved as "&Save" saves them; what cannot be saved keeps
    // the project open, unless the technician saves it elsewhere or leaves it unsaved.
    if (PanelOpening().SaveBeforeLeaving().SaveBeforeLeavingProject(true) == TPanelSaveBeforeLeaving::TLeaving::Stayed)
        return false;
    CloseProjectAndItsMenus();
    return true;
}

void TFormZelcor::CloseProjectAndItsMenus()
{
    fModel->HideToolWindows();
    fModel->FreeAllPanels();
    CloseProjectView();
    // A closed project is closed: its document goes too, so nothing saves or asks about it later.
    fModel->DropProjectChanges();
    // No panel is open any more: the menus of the panel family go with it.
    fModel->EnableMenusByRights();
    for (const char* item : {"&Project", "&Save", "Save &As"})
        if (QAction* action = fActions.value(QString::fromUtf8(item)))
            action->setEnabled(false);
    for (const char* menu : {"&Panel", "&Tools"})
        if (QMenu* m = fMenus.value(QString::fromUtf8(menu)))
            m->menuAction()->setEnabled(false);
}

void TFormZelcor::mnuAddRegionClick()
{
    if (fTree)
        fTree->AddRegionNode();
}

void TFormZelcor::mnuAddSiteClick()
{
    if (fTree)
        fTree->AddSiteNode();
}

QString TFormZelcor::mnuAddPanelClick(int tag)
{
    if (!fTree || !fTree->currentItem())
        return {};
    // The third extended item of a channel without such a model adds the model of the panel
    // last selected or added.
    if (const std::optional<TPanelType> model = AddPanelModel(fModel->Channel(), tag))
        fAddPanelType = *model;
    else
        fAddPanelType = fTree->PanelType();
    const QString name = fTree->AddPanelNode(fAddPanelType);
    if (!name.isEmpty() && tag >= 9)
        fTree->SelectNodeByCode(9, false);
    return name;
}

void TFormZelcor::StartFirstAdministratorInProjectManager()
{
    QTimer::singleShot(0, this, [this] { mnuManageProjectClick(); });
}

} // namespace zel
