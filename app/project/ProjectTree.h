#pragma once
// TProjectTree: the project tree of the main window (project > region > site > panel, and under
// each panel the nodes of its configuration parts). Every node carries its node code and image
// index in data roles; selecting a node dispatches on its code (opens the panel, turns the
// faceplate, puts the matching object into the inspector, shows help). What the tree needs of
// the window (opening panels, faceplate pages, the panel objects, editor windows, the link's
// state) comes through TProjectTreeHooks, so the tree can be driven without them.

#include "app/mainwindow/NodeDispatchTable.h"
#include "core/Enumerations.h"

#include <QTreeWidget>
#include <functional>

namespace zel {

class IObjectInspector;
class IUserDialogs;
class TPropBase;
class TPropProject;

// Where a node's panel (or region or site) sits in the project; -1 where it has none.
struct TNodePosition {
    int Region = -1;
    int Site = -1;
    int Panel = -1;
    bool operator==(const TNodePosition&) const = default;
};

struct TProjectTreeHooks {
    // Opens (or keeps) the panel of that model at the node's position; false: nothing more.
    std::function<bool(TPanelType type, const TNodePosition& position)> DisplayPanel;
    // Turns the open faceplate to a page (and the dialer's sub-page); empty page: unchanged.
    std::function<void(const QString& page, const QString& subPage)> TurnPage;
    // Sets the faceplate's connection method group (0 modem, 1 COM port, 2 TCP/IP) as a click
    // on it does.
    std::function<void(int method)> ChooseConnectionMethod;
    // The configuration object of a node (index: 1-based number), null when there is none.
    std::function<TPropBase*(TNodeObject object, int index)> ObjectOf;
    // The events of the conventional dialer's list of that kind (1 System, 2 IDC, 3 NAC,
    // 4 Restore) that are selected, or its first event, into the inspector.
    std::function<void(int kind)> ShowEventListSelection;
    std::function<void(TNodeWindow window)> OpenWindow;
    // Saves and frees the open panel objects; false when they stay on show (their save failed
    // and the technician stays with them).
    std::function<bool()> SaveOpenPanels;
    std::function<void()> HideFaceplates;
    std::function<void()> FreeAllPanels;
    // Once panels have left the project by a delete: frees the open panel objects and unbinds
    // every document of the panel on screen that would otherwise be written again.
    std::function<void()> ReleasePanelFiles;
    // True while a panel link is not disconnected.
    std::function<bool()> Connected;
    // Migrates the panel at the position to that model; false when it failed.
    std::function<bool(const TNodePosition& position, TPanelType to)> MigratePanel;
    // Shows a line of its own in the communication status window, in its bold blue.
    std::function<void(const QString& text)> StatusMessage;
    // The project, a region or a site is about to show in the inspector.
    std::function<void(TNodeObject object)> ContainerSelected;
    // Called after every dispatch and delete: menus follow the selected node.
    std::function<void()> MenusChanged;
    // Before an addition changes the project and saves it: false when it is not to go on (the
    // project's file was changed on disk since it was read, and the technician did not choose to
    // write over it).
    std::function<bool()> BeforeProjectChange;
    // True (after telling the user) when a panel of that name exists in the open version.
    std::function<bool(const QString& name)> IsDuplicatePanel;
    // Why the open panel may not be changed here (empty: it may): its objects show read only, and
    // a change tried is answered with it, asked again then.
    std::function<QString()> ReadOnlyReason;
};

class TProjectTree : public QTreeWidget {
public:
    static constexpr int CodeRole = Qt::UserRole;       // the node code as decimal text
    static constexpr int ImageRole = Qt::UserRole + 1;  // the image index (int)
    // The position record of region, site and panel nodes.
    static constexpr int RegionRole = Qt::UserRole + 2;
    static constexpr int SiteRole = Qt::UserRole + 3;
    static constexpr int PanelRole = Qt::UserRole + 4;

    TProjectTree(TPropProject& project, IObjectInspector& inspector, IUserDialogs& dialogs,
                 QWidget* parent = nullptr);

    TProjectTreeHooks& Hooks() { return fHooks; }

    void RebuildProjectTree(const QString& projectName);
    // Builds the tree again from the project document read again from its file, leaving the
    // open panels as they are: the node selected before is selected again where the project
    // still has it (the same codes and texts down its branch), else the project node. Nothing is
    // dispatched or saved.
    void ReadProjectAgain();
    void DispatchTreeNode();
    // The node of the last dispatch, still selected, shows again what it stands for (its panel
    // opened when it is not open, its object in the inspector, its page and help), without the
    // saves of a dispatch. Nothing while another node is being selected.
    void ShowSelectedNodeAgain();
    // The node of the panel of that name; null when the tree has none.
    QTreeWidgetItem* PanelNode(const QString& panelName) const;
    void SelectNodeByCode(int code, bool add);
    void DeleteSelectedNode();
    // Migrates the selected panel to the largest model of its brand (an Administrator only).
    void PanelMigration(bool showMessage);
    // Reads every panel, site and region node's text again from the project.
    void RefreshNodeTexts();
    // The nodes under the current panel's node that only the panel's own dialer has (its Restore
    // events) show for that dialer and hide for another.
    void ShowOwnDialerNodes(bool ownDialer);

    // ---- Adding nodes (ProjectTreeAdd.cpp): in the project and in the tree ----
    // A new region, on the project node only ("Cannot add region to panel" elsewhere); false
    // when nothing was added.
    bool AddRegionNode();
    // A new site: on the project node in a new unnamed region, on a region node in it.
    bool AddSiteNode();
    // A new panel of the model under the selected node's container, with its file set; the node
    // is selected (and dispatched). The new panel's name, empty when nothing was added.
    QString AddPanelNode(TPanelType type);

    void ExpandAll() { expandAll(); }
    void CollapseAll() { collapseAll(); }
    void ExpandBranch();
    void CollapseBranch();

    static int NodeCode(const QTreeWidgetItem* node);
    static int ImageIndex(const QTreeWidgetItem* node);
    TNodePosition NodePosition(const QTreeWidgetItem* node) const;
    static QTreeWidgetItem* PanelNodeOf(QTreeWidgetItem* node);
    static QTreeWidgetItem* ContainerNodeOf(QTreeWidgetItem* node);

    QTreeWidgetItem* SelectedNode() const { return fSelectedNode; }
    // Selects the node of the last completed dispatch again, without dispatching it.
    void ReturnToSelectedNode();
    QTreeWidgetItem* ProjectNode() const { return topLevelItem(0); }
    TPanelType PanelType() const { return fPanelType; }
    // Set by the faceplate while several of its controls are picked.
    void SetMultiSelected(bool multi) { fMultiSelected = multi; }
    // After a node was selected for its pop-up menu: true when the selection stayed on it (or
    // went on to its panel node, as a window node hands over), false when it went back because
    // the panel on show was not left.
    bool Landed(QTreeWidgetItem* node) const;

protected:
    // The right button selects only when the pop-up menu is asked for: a press that selected as
    // well would ask a second time to leave a connected panel.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int code, int image);
    bool ProjectMayChange();
    // Every node under the project node from the project document, the project node selected.
    void BuildNodes(const QString& projectName);
    // The objects shown are read only for an operator or a visitor, or for the reason the window gives.
    void ApplyReadOnly();
    // Runs a step of showing a node; a failure is logged with its words and told. The menus are
    // brought up to date afterwards, unless the step returns false (it was refused and changed
    // nothing), which Navigate returns.
    bool Navigate(const char* failure, const std::function<bool()>& step);
    void AddSite(QTreeWidgetItem* parent, int r, int s);
    void AddPanel(QTreeWidgetItem* parent, int r, int s, int p);
    void AddSubNodes(QTreeWidgetItem* panel, TPanelType type);
    // The node the action leaves selected (a window node hands over to its panel node).
    QTreeWidgetItem* Perform(const TNodeAction& action, QTreeWidgetItem* node, int code);
    // False when the panels on show were not left.
    bool PerformContainer(const TNodeAction& action);
    // The help, the object and the window of a project, region or site node.
    void ShowContainer(const TNodeAction& action);
    // The node the selection went back to shows again what it showed (page, object).
    void ShowAgain(QTreeWidgetItem* node);
    void ShowObject(TNodeObject object, int index, bool alone);
    void ApplyRules(const TNodeAction& action);
    void RemoveNode(QTreeWidgetItem* node);
    void SelectOnly(QTreeWidgetItem* node);
    TAuthority Authority() const;
    void OnSelectionChanged();

    TPropProject& fProject;
    IObjectInspector& fInspector;
    IUserDialogs& fDialogs;
    TProjectTreeHooks fHooks;
    QTreeWidgetItem* fSelectedNode = nullptr;
    TPanelType fPanelType = TPanelType::TorA;
    bool fMultiSelected = false;
    bool fDispatchOnChange = true;
    // Set by Perform when the panel on show was not left and the selection went back.
    bool fWentBack = false;
};

} // namespace zel
