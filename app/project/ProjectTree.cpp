/*
 * Builds the navigation tree from the project's regions, sites and panels, and turns a selected
 * node into a visible panel page, window or inspector object. Each node stores its code and image,
 * and container and panel nodes also store their project indexes, from which a sub-node's position
 * is found by climbing. A selection change runs DispatchTreeNode, which checks and saves pending
 * edits, looks up the code's action and hands it to Perform. fSelectedNode holds the node last
 * arrived at and is the one returned to when a panel cannot be left. Code that changes the
 * selection itself mutes fDispatchOnChange first and dispatches explicitly if needed.
 */
#include "app/project/ProjectTree.h"

#include "app/mainwindow/CommandGuard.h"

#include "app/AppLog.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/project/ZoneNodeRules.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/EnumConverters.h"
#include "core/PropBase.h"
#include "core/ProgramValues.h"
#include "core/PropText.h"
#include "core/UserDialogs.h"
#include "panels/PropProject.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <exception>

namespace zel {

namespace {

// Keys for the project's info getters: the first reads the name of a region, site or panel, the
// second a panel's model as text.
const QString kItemName = QStringLiteral("ItemName");
const QString kPanelType = QStringLiteral("PANELTYPE");

// Counts the parents above a node: the project node gives 0, a region below it 1. Null also gives
// 0.
int Depth(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (; node && node->parent(); node = node->parent())
        ++depth;
    return depth;
}

// Every node of the sub-tree, depth first, the node itself first.
template <typename F> bool Visit(QTreeWidgetItem* node, F&& f)
{
    // A true result ends the whole walk, not just this branch, so callbacks that must reach the
    // complete sub-tree return false. The node is handled before its children.
    if (f(node))
        return true;
    for (int i = 0; i < node->childCount(); ++i)
        if (Visit(node->child(i), f))
            return true;
    return false;
}

} // namespace

// The project node is made here once, with an empty text; BuildNodes later renames it and replaces
// only what is below it, so topLevelItem(0) can be relied on from here on.
TProjectTree::TProjectTree(TPropProject& project, IObjectInspector& inspector, IUserDialogs& dialogs,
                           QWidget* parent)
    : QTreeWidget(parent), fProject(project), fInspector(inspector), fDialogs(dialogs)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddNode(nullptr, QString(), kProjectCode, kProjectImage);
    connect(this, &QTreeWidget::itemSelectionChanged, this, GuardedCommand(QString(), [this] { OnSelectionChanged(); }));
    connect(this, &QTreeWidget::itemClicked, this, GuardedCommand(QString(), [this](QTreeWidgetItem* node) {
        // A click on a selected leaf dispatches it again (it changes no selection).
        if (node && node->isSelected() && node->childCount() == 0 && node == fSelectedNode)
            DispatchTreeNode();
    }));
}

// The code is kept as text, so it is converted on each read. Null gives -1, which matches no node
// code, whereas a missing or non-numeric value would read as 0, the project code.
int TProjectTree::NodeCode(const QTreeWidgetItem* node)
{
    return node ? node->data(0, CodeRole).toString().toInt() : -1;
}

// Null gives kNoImage, so callers may ask before they check the node. An unset role would read as
// 0, the project image, which is why nodes are made through AddNode.
int TProjectTree::ImageIndex(const QTreeWidgetItem* node)
{
    return node ? node->data(0, ImageRole).toInt() : kNoImage;
}

// A null parent makes a top-level node. The tree owns the result through its parent. Position
// roles are not set here: callers add them for regions, sites and panels, and sub-nodes go
// without.
QTreeWidgetItem* TProjectTree::AddNode(QTreeWidgetItem* parent, const QString& text, int code, int image)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, CodeRole, QString::number(code));
    node->setData(0, ImageRole, image);
    return node;
}

// Open panels are saved, or freed if that fails, before the nodes are replaced. The new tree
// starts with the project node selected but not dispatched.
void TProjectTree::RebuildProjectTree(const QString& projectName)
{
    // The project on show has changed already: panels of the one before go whatever their save.
    if (fHooks.SaveOpenPanels && !fHooks.SaveOpenPanels() && fHooks.FreeAllPanels)
        fHooks.FreeAllPanels();
    BuildNodes(projectName);
    if (fHooks.MenusChanged)
        fHooks.MenusChanged();
}

// Rebuilds the nodes and puts the selection back without dispatching it. The branch is recorded
// from the top down without the project node: for site "B" in region "A" it is (1, "A"), (2, "B").
// It is then followed one level at a time, the first child with equal code and text being taken;
// if a level has no match, the project node is selected instead.
void TProjectTree::ReadProjectAgain()
{
    // The node is found again by the codes and texts of its branch.
    QList<std::pair<int, QString>> branch;
    // A current item that is not selected does not count; the node last dispatched stands in for
    // it.
    QTreeWidgetItem* selected = currentItem() && currentItem()->isSelected() ? currentItem() : fSelectedNode;
    for (QTreeWidgetItem* node = selected; node && node->parent(); node = node->parent())
        branch.prepend({NodeCode(node), node->text(0)});
    // This deletes the nodes below the project node, so the pointer in selected may dangle from
    // here on; only the copied codes and texts are used afterwards.
    BuildNodes(ProjectNode()->text(0));
    QTreeWidgetItem* found = ProjectNode();
    for (const auto& [code, text] : branch) {
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < found->childCount() && !child; ++i)
            if (NodeCode(found->child(i)) == code && found->child(i)->text(0) == text)
                child = found->child(i);
        if (!child) {
            qCInfo(lcApp) << "The node selected is not in the project read again:" << text;
            found = ProjectNode();
            break;
        }
        found = child;
    }
    // Rebuilt nodes start collapsed, so the ancestors are opened to bring the node into view. The
    // node itself is left as it is.
    for (QTreeWidgetItem* up = found->parent(); up; up = up->parent())
        up->setExpanded(true);
    SelectOnly(found);
    // SelectOnly does not dispatch, so the record that DispatchTreeNode would have made is set by
    // hand.
    fSelectedNode = found;
    if (fHooks.MenusChanged)
        fHooks.MenusChanged();
}

// Returns the first panel in tree order with this name, or null. If panels of different sites
// share a name, the later ones are not found this way.
QTreeWidgetItem* TProjectTree::PanelNode(const QString& panelName) const
{
    QTreeWidgetItem* found = nullptr;
    Visit(ProjectNode(), [&](QTreeWidgetItem* node) {
        const int code = NodeCode(node);
        if (code >= 3 && code <= 11 && node->text(0) == panelName)
            found = node;
        return found != nullptr;
    });
    return found;
}

// Levels without a name are left out of the tree. An unnamed region with exactly one site puts
// that site directly under the project, and an unnamed site puts its first panel in its own place;
// if both are unnamed, the panel hangs directly under the project node. DeleteSelectedNode and
// RemoveNode read this layout back from the parent's image, so the three must stay in step.
void TProjectTree::BuildNodes(const QString& projectName)
{
    // The former value is kept rather than assuming true, because a caller may already have muted
    // dispatching.
    const bool dispatch = std::exchange(fDispatchOnChange, false);
    setUpdatesEnabled(false);
    // Cleared before the nodes are deleted, since it may point at one of them.
    fSelectedNode = nullptr;
    while (topLevelItemCount() > 1)
        delete takeTopLevelItem(topLevelItemCount() - 1);
    QTreeWidgetItem* root = topLevelItem(0);
    qDeleteAll(root->takeChildren());
    root->setText(0, projectName);

    if (fProject.HasProject()) {
        for (int r = 0; r < fProject.NumRegion(); ++r) {
            const QString name = fProject.GetRegionInfo(r, kItemName);
            if (!name.isEmpty()) {
                QTreeWidgetItem* region = AddNode(root, name, kRegionCode, kRegionImage);
                // The project index is stored because it can differ from the child index: unnamed
                // regions may be skipped or shown as a bare site or panel.
                region->setData(0, RegionRole, r);
                for (int s = 0; s < fProject.NumSite(r); ++s)
                    AddSite(region, r, s);
            } else if (fProject.NumSite(r) == 1) {
                AddSite(root, r, 0);
            }
        }
    }
    root->setExpanded(true);
    SelectOnly(root);
    fDispatchOnChange = dispatch;
    setUpdatesEnabled(true);
}

// A named site gets a node with its panels below it. An unnamed one is represented by its panel 0
// alone, which still records the real site index.
void TProjectTree::AddSite(QTreeWidgetItem* parent, int r, int s)
{
    const QString name = fProject.GetSiteInfo(r, s, kItemName);
    if (name.isEmpty()) {
        AddPanel(parent, r, s, 0);
        return;
    }
    QTreeWidgetItem* site = AddNode(parent, name, kSiteCode, kSiteImage);
    site->setData(0, RegionRole, r);
    site->setData(0, SiteRole, s);
    for (int p = 0; p < fProject.NumPanel(r, s); ++p)
        AddPanel(site, r, s, p);
}

// Adds the panel node, its three project indexes and its sub-nodes, and leaves it collapsed.
// fPanelType is overwritten for each panel added, so after a build it holds the model of the last
// one; DispatchTreeNode sets it again before it is used.
void TProjectTree::AddPanel(QTreeWidgetItem* parent, int r, int s, int p)
{
    if (p >= fProject.NumPanel(r, s))
        return; // an unnamed site without panels shows nothing
    const QString name = fProject.GetPanelInfo(r, s, p, kItemName);
    // Fallback values for a model text that cannot be converted: the panel still gets a node, with
    // the code and sub-nodes of TorA and image 3.
    TPanelType type = TPanelType::TorA;
    int image = 3;
    try {
        type = StrToPanelType(fProject.GetPanelInfo(r, s, p, kPanelType));
        image = PanelImageIndex(type);
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Panel" << name << "has an unknown model:" << e.what();
    }
    QTreeWidgetItem* panel = AddNode(parent, name, PanelNodeCode(type), image);
    panel->setData(0, RegionRole, r);
    panel->setData(0, SiteRole, s);
    panel->setData(0, PanelRole, p);
    fPanelType = type;
    AddSubNodes(panel, type);
    panel->setExpanded(false);
}

// Turns the nested descriptions into nodes, each parent before its children, in the order given.
// The function object has a name and is captured by reference so that it can call itself.
// Sub-nodes get no position roles; NodePosition finds those of the panel above.
void TProjectTree::AddSubNodes(QTreeWidgetItem* panel, TPanelType type)
{
    const std::function<void(QTreeWidgetItem*, const std::vector<TNodeSpec>&)> add =
        [&](QTreeWidgetItem* under, const std::vector<TNodeSpec>& specs) {
            for (const TNodeSpec& spec : specs)
                add(AddNode(under, NodeText(spec), spec.Code, kNoImage), spec.Children);
        };
    add(panel, PanelSubNodes(type));
}

// Climbs to the nearest node that has a region index and reads the position there. A zone node
// below panel (0, 2, 1) therefore gives region 0, site 2, panel 1, while a region node gives -1
// for site and panel. The project node and null give a default position.
TNodePosition TProjectTree::NodePosition(const QTreeWidgetItem* node) const
{
    for (; node; node = node->parent()) {
        const QVariant region = node->data(0, RegionRole);
        if (!region.isValid())
            continue;
        TNodePosition position;
        position.Region = region.toInt();
        // An absent role must be told apart from index 0, which toInt would return for it, so it
        // becomes -1.
        position.Site = node->data(0, SiteRole).isValid() ? node->data(0, SiteRole).toInt() : -1;
        position.Panel = node->data(0, PanelRole).isValid() ? node->data(0, PanelRole).toInt() : -1;
        return position;
    }
    return {};
}

// Returns the node itself if it is a panel node, otherwise the panel above it. Project, region and
// site nodes have none and give null.
QTreeWidgetItem* TProjectTree::PanelNodeOf(QTreeWidgetItem* node)
{
    for (; node; node = node->parent()) {
        const int code = NodeCode(node);
        if (code >= 3 && code <= 11)
            return node;
    }
    return nullptr;
}

// Returns the node itself if it is a project, region or site node, otherwise the nearest such node
// above. The climb ends at the project node at the latest.
QTreeWidgetItem* TProjectTree::ContainerNodeOf(QTreeWidgetItem* node)
{
    for (; node; node = node->parent()) {
        const int code = NodeCode(node);
        if (code >= kProjectCode && code <= kSiteCode)
            return node;
    }
    return nullptr;
}

// Asked anew at each call; the tree keeps no copy of the user's level.
TAuthority TProjectTree::Authority() const { return fDialogs.CurrentAuthority(); }

// Changes the selection without dispatching it, so a caller that wants the node shown must call
// DispatchTreeNode afterwards. Null only clears the selection; the current item stays.
void TProjectTree::SelectOnly(QTreeWidgetItem* node)
{
    const bool dispatch = std::exchange(fDispatchOnChange, false);
    clearSelection();
    if (node) {
        setCurrentItem(node);
        node->setSelected(true);
    }
    fDispatchOnChange = dispatch;
}

// Deselecting the current node dispatches nothing, and neither does a change made while
// dispatching is muted.
void TProjectTree::OnSelectionChanged()
{
    if (fDispatchOnChange && currentItem() && currentItem()->isSelected())
        DispatchTreeNode();
}

// Reads the names of region, site and panel nodes from the project again. The deepest index
// present decides which name is meant, so the panel is tested before the site and the site before
// the region. Sub-nodes have no region role of their own and keep their texts. A name that cannot
// be read is logged and the walk goes on.
void TProjectTree::RefreshNodeTexts()
{
    Visit(ProjectNode(), [this](QTreeWidgetItem* node) {
        const TNodePosition at = NodePosition(node);
        if (node->data(0, RegionRole).isValid()) {
            try {
                if (at.Panel >= 0)
                    node->setText(0, fProject.GetPanelInfo(at.Region, at.Site, at.Panel, kItemName));
                else if (at.Site >= 0)
                    node->setText(0, fProject.GetSiteInfo(at.Region, at.Site, kItemName));
                else
                    node->setText(0, fProject.GetRegionInfo(at.Region, kItemName));
            } catch (const std::exception& e) {
                qCWarning(lcApp) << "Cannot read the name of a tree node:" << e.what();
            }
        }
        return false;
    });
}

// Shows the current node in fixed order: the inspector's values are checked and the project saved
// before the model and action of the new node are applied. The node finally recorded can differ
// from the one clicked, because Perform may move to the panel node or back to the former node.
void TProjectTree::DispatchTreeNode()
{
    QTreeWidgetItem* node = currentItem();
    // After a deselection the current item may be unselected; the first selected node is taken
    // then. With nothing selected the node is null, no action runs and fSelectedNode becomes null.
    if (node && !node->isSelected())
        node = selectedItems().isEmpty() ? nullptr : selectedItems().constFirst();
    const bool wentOn = Navigate("Navigating the tree failed:", [&] {
        if (node) {
            // A node added to the selection joins the objects shown: they stay.
            if (!fMultiSelected)
                fInspector.Clear();
            // Returning false leaves fSelectedNode unchanged and skips the menu update in
            // Navigate.
            if (!fInspector.ValidateValues())
                return false;
            const int code = NodeCode(node);
            // A failed save does not stop the navigation; the names in the tree are read back from
            // the project instead.
            if (!fProject.SaveProject())
                RefreshNodeTexts();
            if (code > kSiteCode) {
                const TNodePosition at = NodePosition(node);
                // The model is read from the project because fPanelType may still belong to
                // another panel. Perform and the four-loop flag depend on it.
                if (at.Panel >= 0)
                    fPanelType = StrToPanelType(fProject.GetPanelInfo(at.Region, at.Site, at.Panel, kPanelType));
                // The panel object made next offers loops 3 and 4 only for a four-loop model.
                UpdateFourLoopFlag(fPanelType);
            }
            const TNodeAction action = NodeAction(code);
            // Reset before Perform, which sets it when the panel on show could not be left.
            // Perform then returns the former node, and that node is shown again below.
            fWentBack = false;
            if (action.Valid())
                node = Perform(action, node, code);
            else
                qCWarning(lcApp) << "Tree node with unknown code" << code;
            if (fWentBack)
                ShowAgain(node);
            ApplyReadOnly();
        }
        return true;
    });
    // Values the inspector refuses keep the node shown before, as it was.
    if (wentOn)
        fSelectedNode = node;
}

// Runs one navigation step and reports its exceptions. False from the step means it was refused:
// the menus are not updated and false is returned. An exception is logged and shown, but the menus
// are updated and the result is true, so DispatchTreeNode still records the node.
bool TProjectTree::Navigate(const char* failure, const std::function<bool()>& step)
{
    try {
        if (!step())
            return false;
    } catch (const std::exception& e) {
        qCWarning(lcApp) << failure << e.what();
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Navigate ") + QString::fromUtf8(e.what()));
    }
    if (fHooks.MenusChanged)
        fHooks.MenusChanged();
    return true;
}

// Works on the object the inspector holds, so it must run after the object is shown. Operators and
// visitors get it read-only outright. For others an empty reason leaves it editable; otherwise the
// inspector gets the hook itself, not the text, and can ask for the reason later.
void TProjectTree::ApplyReadOnly()
{
    if (fInspector.HasObject() && (Authority() == TAuthority::auOperator || Authority() == TAuthority::Visitor))
        fInspector.SetReadOnly();
    else if (const QString why = fHooks.ReadOnlyReason ? fHooks.ReadOnlyReason() : QString();
             fInspector.HasObject() && !why.isEmpty())
        fInspector.SetReadOnlyAsking(fHooks.ReadOnlyReason);
}

// Shows the node again without checking values, saving the project or changing fSelectedNode.
void TProjectTree::ShowSelectedNodeAgain()
{
    QTreeWidgetItem* node = currentItem();
    // While another node is being selected, its dispatch shows it.
    if (!node || node != fSelectedNode || !node->isSelected())
        return;
    Navigate("Showing the node again failed:", [&] {
        const int code = NodeCode(node);
        const TNodeAction action = NodeAction(code);
        if (!action.Valid()) {
            // nothing to show
        } else if (action.Family == TNodeFamily::Container) {
            // ShowAgain ignores containers, so they are shown directly. Going through
            // PerformContainer would save the open panels as well.
            ShowContainer(action);
        } else {
            ShowAgain(node);
        }
        ApplyReadOnly();
        return true;
    });
}

// Carries out an action and returns the node the tree ends up on: the given node, its panel node,
// or fSelectedNode together with fWentBack if the former panel could not be left. The panel is
// displayed first, since the page, the dialer check and the objects refer to the open panel.
// fPanelType must be set before the call.
QTreeWidgetItem* TProjectTree::Perform(const TNodeAction& action, QTreeWidgetItem* node, int code)
{
    if (action.Family == TNodeFamily::Container) {
        if (PerformContainer(action))
            return node;
        fWentBack = true;
        return fSelectedNode;
    }
    const TNodePosition at = NodePosition(node);
    // Conventional actions bring their own model; the others use the one the caller stored in
    // fPanelType.
    const TPanelType model = action.Family == TNodeFamily::Conventional ? action.DisplayModel : fPanelType;
    const bool shown = !fHooks.DisplayPanel || fHooks.DisplayPanel(model, at);
    // The panel on show was not left (the link stays connected, or it could not be saved): the
    // selection went back to it.
    if (!shown) {
        fWentBack = true;
        return fSelectedNode;
    }
    if (fHooks.TurnPage && !action.Page.isEmpty())
        fHooks.TurnPage(action.Page, action.SubPage);
    // A node of the panel's own dialer that the panel's dialer does not have (hidden once the
    // panel is open): the panel itself is shown.
    if (action.NeedsTorDact && node->isHidden()) {
        // The return skips the rules, window and help of the hidden node, and the caller records
        // the panel node as the one selected.
        QTreeWidgetItem* panel = PanelNodeOf(node);
        SelectOnly(panel);
        ShowObject(TNodeObject::Panel, 0, true);
        return panel;
    }
    if (action.ConnectionMethod >= 0 && fHooks.ChooseConnectionMethod)
        fHooks.ChooseConnectionMethod(action.ConnectionMethod);
    if (action.SelectsPanelNode) {
        // The window takes over; the tree stays on the panel node, and the panel shows in the
        // inspector while the window is open.
        QTreeWidgetItem* panel = PanelNodeOf(node);
        SelectOnly(panel);
        // Returning the panel node makes DispatchTreeNode record it instead of the node clicked.
        node = panel;
        ShowObject(TNodeObject::Panel, 0, action.ShowAlone);
    }
    if (action.Window != TNodeWindow::None && fHooks.OpenWindow)
        fHooks.OpenWindow(action.Window);
    // The rules change the properties before the object is handed to the inspector further down.
    if (action.Rules != TNodeRules::None)
        ApplyRules(action);
    if (action.Object == TNodeObject::Cleared) {
        fInspector.Hide();
    } else if (action.Object == TNodeObject::EventsListSelection) {
        if (fHooks.ShowEventListSelection)
            fHooks.ShowEventListSelection(action.Index);
        else
            fInspector.Hide();
    } else {
        // An action that leaves the object unchanged shows the panel's own object here.
        ShowObject(action.Object == TNodeObject::Unchanged ? TNodeObject::Panel : action.Object, action.Index,
                   action.ShowAlone);
    }
    if (action.HelpIsFullPath) {
        // A page of the help file in the program folder, in the help language: the whole location.
        const TADXFiles& files = TADXFiles::Instance();
        fInspector.ShowHelp(QStringLiteral("its:") + files.AppPath() + files.HelpLangPrefix() + action.Help);
    } else if (!action.Help.isEmpty()) {
        fInspector.ShowHelp(action.Help);
    }
    Q_UNUSED(code);
    return node;
}

// Tells whether a dispatch of this node succeeded. The panel node above counts too, because
// Perform settles there for window nodes and hidden dialer nodes.
bool TProjectTree::Landed(QTreeWidgetItem* node) const
{
    return node && fSelectedNode && (fSelectedNode == node || fSelectedNode == PanelNodeOf(node));
}

// The right button is swallowed on press and release, so it changes no selection and dispatches
// nothing.
void TProjectTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TProjectTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

// Puts the selection back on the node last recorded, or leaves it empty if there is none. Blocking
// the signals keeps itemSelectionChanged from reaching any listener, whereas SelectOnly mutes just
// the dispatch.
void TProjectTree::ReturnToSelectedNode()
{
    const QSignalBlocker quiet(this);
    clearSelection();
    if (fSelectedNode) {
        setCurrentItem(fSelectedNode);
        fSelectedNode->setSelected(true);
    }
}

// Repeats the action of a node whose panel is open. Null, unknown codes and containers are
// ignored.
void TProjectTree::ShowAgain(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const int code = NodeCode(node);
    const TNodeAction action = NodeAction(code);
    if (!action.Valid() || action.Family == TNodeFamily::Container)
        return;
    const TNodePosition at = NodePosition(node);
    // When a dispatch went back, the model and the four-loop flag were already set for the node
    // that was refused, so both are set again for this one.
    if (at.Panel >= 0)
        fPanelType = StrToPanelType(fProject.GetPanelInfo(at.Region, at.Site, at.Panel, kPanelType));
    UpdateFourLoopFlag(fPanelType);
    // The panel is still open: this only turns its page and shows its object again.
    Perform(action, node, code);
}

// Open panels must be saved before a container is shown. If that fails, the selection returns to
// the former node, and Perform turns the false result into fWentBack.
bool TProjectTree::PerformContainer(const TNodeAction& action)
{
    if (fHooks.SaveOpenPanels && !fHooks.SaveOpenPanels()) {
        ReturnToSelectedNode();
        return false;
    }
    ShowContainer(action);
    return true;
}

// Shows a container without saving anything, so ShowSelectedNodeAgain can use it too. Its object
// is shown alone and does not join a multi-edit set.
void TProjectTree::ShowContainer(const TNodeAction& action)
{
    fInspector.ShowHelp(action.Help);
    if (fHooks.ContainerSelected)
        fHooks.ContainerSelected(action.Object);
    ShowObject(action.Object, 0, true);
    if (fHooks.HideFaceplates)
        fHooks.HideFaceplates();
}

// Hands an object to the inspector, or hides the inspector if there is none. The object joins
// those already shown only while SelectNodeByCode is adding a node and the action does not ask to
// be shown alone.
void TProjectTree::ShowObject(TNodeObject object, int index, bool alone)
{
    TPropBase* prop = fHooks.ObjectOf ? fHooks.ObjectOf(object, index) : nullptr;
    if (!prop) {
        fInspector.Hide();
        return;
    }
    const bool add = fMultiSelected && !alone;
    // On refusal the selection is cleared with dispatching muted, so the objects already in the
    // inspector are not replaced by this change.
    if (!fInspector.Show(prop, add)) {
        // An object of another kind cannot join the multi-edit set.
        const bool dispatch = std::exchange(fDispatchOnChange, false);
        clearSelection();
        fDispatchOnChange = dispatch;
        QApplication::beep();
        return;
    }
    fInspector.Reveal();
}

// Collects the model, the zone number and the classes of the circuits, lets ZoneRules or NacRules
// decide, and writes the result to the objects. The rules themselves touch no object; they ask
// through the callbacks, which refer to locals and are valid only during this call.
void TProjectTree::ApplyRules(const TNodeAction& action)
{
    if (!fHooks.ObjectOf)
        return;
    const bool zone = action.Rules == TNodeRules::Zone;
    // A circuit without an object counts as not class A, so the rules may ask about numbers the
    // panel does not have.
    auto classA = [this](TNodeObject kind, const char* field, int n) {
        TPropBase* object = fHooks.ObjectOf(kind, n);
        return object && GetPropText(object, QString::fromLatin1(field)) == QLatin1String("A");
    };
    TZoneRuleInput in;
    in.Model = action.DisplayModel;
    in.Number = action.Index;
    in.IdcClassA = [&](int n) { return classA(TNodeObject::IdcZone, "IDC_Class", n); };
    in.NacClassA = [&](int n) { return classA(TNodeObject::NacZone, "NAC_Class", n); };
    // The count is tested first: on a panel with 5 zones, number 6 is answered with false and no
    // object is asked for.
    in.ZoneExists = [&](int n) { return n <= ZoneCountOfCode(action.PanelCode) && fHooks.ObjectOf(TNodeObject::IdcZone, n); };
    // Only the dialer panels have a remote relay mode; the plain panels' objects don't carry it.
    const QString rrmMode = QStringLiteral("RRM_Mode");
    TPropBase* panel = fHooks.ObjectOf(TNodeObject::Panel, 0);
    if (panel && FindProperty(panel->metaObject(), rrmMode))
        in.RrmCommonAlarm = GetPropText(panel, rrmMode) == QLatin1String("Common_Alarm");

    const TZoneRuleResult result = zone ? ZoneRules(in) : NacRules(in);
    const TNodeObject kind = zone ? TNodeObject::IdcZone : TNodeObject::NacZone;
    // The numbers refer to circuits of the kind the rules were run for, and may include others
    // than the selected one. Those without an object are skipped.
    for (const int n : result.LockedButDescription)
        if (TPropBase* object = fHooks.ObjectOf(kind, n))
            LockAllButDescription(*object);
    TPropBase* own = fHooks.ObjectOf(kind, action.Index);
    if (!own)
        return;
    // Only disabling happens here; a false result leaves the relay field as it is.
    if (result.DisableRrmRelay)
        own->Disable(QStringLiteral("Matrix_RRM_Relay"));
    // The result has three states: true enables the field, false disables it, and an unset value
    // leaves it untouched.
    auto setEnabled = [own](const char* field, std::optional<bool> enabled) {
        if (enabled)
            *enabled ? own->Enable(QString::fromLatin1(field)) : own->Disable(QString::fromLatin1(field));
    };
    setEnabled("NAC_Zone_1", result.NacZone1Enabled);
    setEnabled("NAC_Zone_2", result.NacZone2Enabled);
    setEnabled("NAC_Zone_3", result.NacZone3Enabled);
    setEnabled("NAC_Zone_4", result.NacZone4Enabled);
}

// Hides or shows the nodes that need the panel's own dialer, in the panel the current node belongs
// to; outside a panel nothing happens. Perform later tests this hidden state to fall back to the
// panel node.
void TProjectTree::ShowOwnDialerNodes(bool ownDialer)
{
    QTreeWidgetItem* panel = PanelNodeOf(currentItem());
    if (!panel)
        return;
    Visit(panel, [ownDialer](QTreeWidgetItem* node) {
        if (NodeAction(NodeCode(node)).NeedsTorDact)
            node->setHidden(!ownDialer);
        return false;
    });
}

// Selects the first node with this code, searching the current panel and then its later siblings,
// not the earlier ones. If the panel is the third of five children, indexes 2, 3 and 4 are
// searched. With add, the found object joins those in the inspector. Nothing is dispatched if the
// code is not found.
void TProjectTree::SelectNodeByCode(int code, bool add)
{
    QTreeWidgetItem* panel = PanelNodeOf(currentItem());
    if (!panel)
        return;
    // Muted so that the separate selection changes below lead to one dispatch, the explicit one at
    // the end.
    const bool dispatch = std::exchange(fDispatchOnChange, false);
    QTreeWidgetItem* anchor = add ? currentItem() : nullptr;
    if (!add)
        clearSelection();
    QTreeWidgetItem* found = nullptr;
    QTreeWidgetItem* parentNode = panel->parent();
    const int first = parentNode ? parentNode->indexOfChild(panel) : indexOfTopLevelItem(panel);
    const int count = parentNode ? parentNode->childCount() : topLevelItemCount();
    for (int i = first; i < count && !found; ++i) {
        QTreeWidgetItem* start = parentNode ? parentNode->child(i) : topLevelItem(i);
        Visit(start, [&](QTreeWidgetItem* node) {
            if (NodeCode(node) != code)
                return false;
            found = node;
            return true;
        });
    }
    if (!found) {
        fDispatchOnChange = dispatch;
        return;
    }
    // The former current node is marked along with the found one only at equal depth: two zones of
    // one list are, a panel and one of its sub-nodes are not.
    if (anchor && Depth(anchor) == Depth(found))
        anchor->setSelected(true);
    // Set just for the dispatch below, where it keeps the inspector from being cleared and lets
    // the object be added; the former value is restored afterwards.
    const bool multiSelected = std::exchange(fMultiSelected, add);
    // NoUpdate moves the current item without touching the selection; a plain setCurrentItem would
    // drop the nodes already selected.
    selectionModel()->setCurrentIndex(indexFromItem(found), QItemSelectionModel::NoUpdate);
    found->setSelected(true);
    fDispatchOnChange = dispatch;
    DispatchTreeNode();
    fMultiSelected = multiSelected;
}

// Deletes the node and closes the gap in the stored indexes. What has gone from the project
// follows from the parent: directly under the project it was a whole region, directly under a
// region a whole site. If a panel hanging directly under region 1 had site index 2, the node with
// site 3 in that region becomes site 2.
void TProjectTree::RemoveNode(QTreeWidgetItem* node)
{
    // Later siblings in the project move up by one: their position records follow.
    const TNodePosition gone = NodePosition(node);
    // The roles and the parent are read before the node is deleted, as they decide below which
    // index is shifted.
    const bool panel = node->data(0, PanelRole).isValid();
    const bool site = !panel && node->data(0, SiteRole).isValid();
    const bool byRegion = !panel && !site;
    QTreeWidgetItem* parentNode = node->parent();
    const bool wholeRegion = byRegion || !parentNode || ImageIndex(parentNode) == kProjectImage;
    const bool wholeSite = !wholeRegion && (site || ImageIndex(parentNode) == kRegionImage);
    delete node;
    Visit(ProjectNode(), [&](QTreeWidgetItem* n) {
        // Sub-nodes store no position and follow their panel. Nodes with one are corrected singly,
        // because a site or panel keeps its own copy of the indexes above it.
        if (!n->data(0, RegionRole).isValid())
            return false;
        const TNodePosition at = NodePosition(n);
        if (wholeRegion && at.Region > gone.Region)
            n->setData(0, RegionRole, at.Region - 1);
        else if (wholeSite && at.Region == gone.Region && at.Site > gone.Site)
            n->setData(0, SiteRole, at.Site - 1);
        else if (!wholeRegion && !wholeSite && at.Region == gone.Region && at.Site == gone.Site && at.Panel > gone.Panel)
            n->setData(0, PanelRole, at.Panel - 1);
        return false;
    });
}

// Deletes the region, site or panel of the current node: first the entry in the project, then the
// node and the open panels. Where an unnamed level was left out of the tree, the outermost entry
// the node stands for goes, so a panel directly under the project deletes its region.
// Administrators and owners alone may do this.
void TProjectTree::DeleteSelectedNode()
{
    const bool dispatch = std::exchange(fDispatchOnChange, false);
    // Restores dispatching and updates the menus at whichever return is taken. Until then
    // selection changes are muted, so the dispatches below are explicit.
    struct Restore {
        TProjectTree* tree;
        bool value;
        ~Restore()
        {
            tree->fDispatchOnChange = value;
            if (tree->fHooks.MenusChanged)
                tree->fHooks.MenusChanged();
        }
    } restore{this, dispatch};

    const TAuthority authority = Authority();
    if (authority != TAuthority::Administrator && authority != TAuthority::Owner) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Insufficient privilege to delete node"));
        return;
    }
    QTreeWidgetItem* node = currentItem();
    // ImageIndex accepts null, so the node can be checked together with its image.
    const int image = ImageIndex(node);
    if (!node || image == kProjectImage)
        return;
    auto cleanUp = [this](QTreeWidgetItem* removed) {
        // The inspector lets go of its object and fSelectedNode is cleared before the node and the
        // panels are freed, as both may refer to what is about to go. After this call the caller's
        // node pointer is no longer valid.
        fInspector.Clear();
        fInspector.Hide();
        fSelectedNode = nullptr;
        RemoveNode(removed);
        if (fHooks.FreeAllPanels)
            fHooks.FreeAllPanels();
    };
    // The open panel stays, with its edits, until its entry has left the project: a delete that
    // fails keeps it as it was. Once the entry is gone, nothing open may write a file of the
    // deleted panels again, also not while a box is open.
    auto releaseFiles = [this] {
        fInspector.Clear();
        if (fHooks.ReleasePanelFiles)
            fHooks.ReleasePanelFiles();
    };
    // A delete that failed says why; a node whose entry is still in the project stays.
    auto report = [this, &releaseFiles](bool done) {
        // The result says whether the node has to go. Success gives true. A failure after the
        // entry has left the project shows the error but also gives true, so the tree matches the
        // project. A failure with the entry kept gives false, and the open panel is not released.
        if (done || !fProject.EntryKept())
            releaseFiles();
        if (done)
            return true;
        qCWarning(lcApp) << "Deleting a tree node failed:" << fProject.LastError();
        fDialogs.ShowMessage(TDialogKind::Error, fProject.LastError());
        return !fProject.EntryKept();
    };

    // A panel another program's read waits on is refused before anything is asked.
    const auto refusedWhileHeld = [this](int r, int s, int n) {
        // The callers pass -1 for the levels below the entry to be deleted: region alone for a
        // whole region, region and site for a whole site.
        const QString why = fProject.WhyNotDeletable(r, s, n);
        if (!why.isEmpty()) {
            qCInfo(lcApp) << "Delete refused:" << why;
            fDialogs.ShowMessage(TDialogKind::Error, why);
        }
        return !why.isEmpty();
    };
    if (image == kRegionImage) {
        if (refusedWhileHeld(NodePosition(node).Region, -1, -1))
            return;
        if (fDialogs.AskYesNo(TDialogKind::Warning, Tr("Are you sure to delete the region?"))) {
            fInspector.Clear();
            if (report(fProject.DeleteRegion(NodePosition(node).Region))) {
                cleanUp(node);
                // Deleting the node made the tree choose another current item; that one is
                // selected and then dispatched.
                SelectOnly(currentItem());
            }
            DispatchTreeNode();
        }
        return;
    }
    if (image == kSiteImage) {
        if (const TNodePosition at = NodePosition(node);
            refusedWhileHeld(at.Region, ImageIndex(node->parent()) == kProjectImage ? -1 : at.Site, -1))
            return;
        if (fDialogs.AskYesNo(TDialogKind::Warning, Tr("Are you sure to delete the site?"))) {
            fInspector.Clear();
            const TNodePosition at = NodePosition(node);
            // A site directly under the project belongs to an unnamed region with no other site,
            // so the region is deleted with it.
            if (report(ImageIndex(node->parent()) == kProjectImage ? fProject.DeleteRegion(at.Region)
                                                                   : fProject.DeleteSite(at.Region, at.Site))) {
                cleanUp(node);
                SelectOnly(currentItem());
            }
        }
        DispatchTreeNode();
        return;
    }
    // From here on the node is a panel or lies below one; either way the whole panel is deleted.
    QTreeWidgetItem* panel = PanelNodeOf(node);
    if (!panel)
        return;
    if (fHooks.Connected && fHooks.Connected()) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Cannot delete panel while connected"));
        return;
    }
    const TNodePosition at = NodePosition(panel);
    const int parentImage = ImageIndex(panel->parent());
    // Asks about the same entry that is deleted further down, so the two choices by parent image
    // must agree.
    if (refusedWhileHeld(at.Region, parentImage == kProjectImage ? -1 : at.Site,
                         parentImage == kProjectImage || parentImage == kRegionImage ? -1 : at.Panel))
        return;
    if (!fDialogs.AskYesNo(TDialogKind::Warning, Tr("Are you sure to delete the panel?")))
        return;
    if (fHooks.HideFaceplates)
        fHooks.HideFaceplates();
    fInspector.Clear();
    // RemoveNode draws the same conclusion from the parent's image when it shifts the indexes; a
    // change here has to be made there too.
    const bool removed = report(parentImage == kProjectImage   ? fProject.DeleteRegion(at.Region)
                                : parentImage == kRegionImage ? fProject.DeleteSite(at.Region, at.Site)
                                                              : fProject.DeletePanel(at.Region, at.Site, at.Panel));
    if (removed) {
        cleanUp(panel);
        SelectOnly(ProjectNode());
    } else {
        // The panel stays: it opens again at its node.
        fSelectedNode = nullptr;
        SelectOnly(panel);
    }
    DispatchTreeNode();
}

// Moves the panel of the current node, which may be a sub-node, to its successor model. The hook
// does the conversion; this method checks the user's level, the position and the model. Completion
// is reported only if the hook returns true.
void TProjectTree::PanelMigration(bool showMessage)
{
    if (Authority() != TAuthority::Administrator) {
        qCWarning(lcApp) << "Panel migration refused: not an administrator";
        return;
    }
    // The flag and the hook govern progress texts only; the error box for a model that cannot be
    // migrated appears regardless.
    auto status = [this, showMessage](const QString& text) {
        if (showMessage && fHooks.StatusMessage)
            fHooks.StatusMessage(text);
    };
    status(Tr("Migration Started..."));
    const TNodePosition at = NodePosition(currentItem());
    if (at.Panel < 0) {
        qCWarning(lcApp) << "Panel migration without a selected panel";
        return;
    }
    // An unknown model leaves TorA here, which has no successor and so ends in the error message
    // of the default case.
    TPanelType from = TPanelType::TorA;
    try {
        from = StrToPanelType(fProject.GetPanelInfo(at.Region, at.Site, at.Panel, kPanelType));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "Panel migration: unknown model:" << e.what();
    }
    TPanelType to;
    switch (from) {
    case TPanelType::QorB: to = TPanelType::QorC; break;
    case TPanelType::KvrB: to = TPanelType::KvrC; break;
    case TPanelType::WydB: to = TPanelType::WydC; break;
    default:
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Invalid Paneltype Cannot able to Migrate!"));
        return;
    }
    if (!fHooks.MigratePanel) {
        qCWarning(lcApp) << "Panel migration is not available";
        return;
    }
    if (!fHooks.MigratePanel(at, to)) {
        qCWarning(lcApp) << "Panel migration failed";
        return;
    }
    status(Tr("Migration Completed."));
}

// Opens the current node and everything below it; without a current node nothing happens.
void TProjectTree::ExpandBranch()
{
    if (QTreeWidgetItem* node = currentItem())
        Visit(node, [](QTreeWidgetItem* n) {
            n->setExpanded(true);
            return false;
        });
}

// The nodes below are collapsed too, so opening the node again shows just its direct children.
void TProjectTree::CollapseBranch()
{
    if (QTreeWidgetItem* node = currentItem())
        Visit(node, [](QTreeWidgetItem* n) {
            n->setExpanded(false);
            return false;
        });
}

} // namespace zel
