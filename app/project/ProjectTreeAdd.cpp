// Adding regions, sites and panels to the open project from the tree's selected node.

#include "app/AppLog.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/project/ProjectTree.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "panels/PropProject.h"

#include <QFile>

namespace zel {

// New regions and sites go after the project's last one: the tree may not show every region
// (an unnamed region of several sites has no node), so a child count could name a region that
// exists already.
//
// An addition is saved at once. A project file changed on disk since it was read is written over
// only when the technician says so, before anything is changed; an addition that cannot be saved
// leaves the project in memory as it was before the command (its running number too), removes
// the files written for it, and says why.

bool TProjectTree::ProjectMayChange()
{
    return !fHooks.BeforeProjectChange || fHooks.BeforeProjectChange();
}

namespace {

// An addition that could not be saved: the project as it was, the files written for it gone, the
// reason told.
void NotAdded(TPropProject& project, IUserDialogs& dialogs, const TPropProject::TState& before,
              const QStringList& files, const QString& name)
{
    const QString why = project.LastError();
    qCWarning(lcApp) << name << "not added: the project file was not saved:" << why;
    project.TakeBack(before);
    for (const QString& file : files)
        if (!QFile::remove(file))
            qCWarning(lcApp) << "A file of" << name << "not added could not be removed:" << file;
    dialogs.ShowMessage(TDialogKind::Error, Tr("Nothing was added: the project could not be saved. %1").arg(why));
}

} // namespace

bool TProjectTree::AddRegionNode()
{
    QTreeWidgetItem* node = currentItem();
    if (!node)
        return false;
    if (ImageIndex(node) != kProjectImage) {
        fDialogs.ShowMessage(TDialogKind::Error, RegionUnderPanelText());
        return false;
    }
    if (!ProjectMayChange())
        return false;
    const TPropProject::TState before = fProject.HeldState();
    const int r = fProject.NumRegion();
    const QString name = NewRegionName(fProject.GetRegionCounter());
    if (!fProject.AddRegion(r, name)) {
        NotAdded(fProject, fDialogs, before, {}, name);
        return false;
    }
    QTreeWidgetItem* region = AddNode(node, name, kRegionCode, kRegionImage);
    region->setData(0, RegionRole, r);
    node->setExpanded(true);
    region->setExpanded(true);
    return true;
}

bool TProjectTree::AddSiteNode()
{
    QTreeWidgetItem* node = currentItem();
    const int image = ImageIndex(node);
    if (!node || (image != kProjectImage && image != kRegionImage))
        return false;
    if (!ProjectMayChange())
        return false;
    const TPropProject::TState before = fProject.HeldState();
    const QString name = NewSiteName(fProject.GetSiteCounter());
    int r = 0;
    int s = 0;
    bool done = false;
    if (image == kProjectImage) {
        r = fProject.NumRegion();
        done = fProject.AddSiteAsRegion(r, name);
    } else {
        r = NodePosition(node).Region;
        s = fProject.NumSite(r);
        done = fProject.AddSite(r, s, name);
    }
    if (!done) {
        NotAdded(fProject, fDialogs, before, {}, name);
        return false;
    }
    QTreeWidgetItem* site = AddNode(node, name, kSiteCode, kSiteImage);
    site->setData(0, RegionRole, r);
    site->setData(0, SiteRole, s);
    node->setExpanded(true);
    return true;
}

QString TProjectTree::AddPanelNode(TPanelType type)
{
    QTreeWidgetItem* container = ContainerNodeOf(currentItem());
    if (!container)
        return {};
    if (!ProjectMayChange())
        return {};
    const TPropProject::TState before = fProject.HeldState();
    const QString name = NewPanelName(fProject.GetPanelCounter());
    if (fHooks.IsDuplicatePanel && fHooks.IsDuplicatePanel(name))
        return {};
    // The file set first: a panel the project lists always has its files.
    QStringList files;
    if (!fProject.NewPanel(type, name, &files)) {
        qCWarning(lcApp) << "The files of the new panel" << name << "were not written";
        return {};
    }
    const int image = ImageIndex(container);
    TNodePosition at;
    bool done = false;
    if (image == kProjectImage) {
        at = {fProject.NumRegion(), 0, 0};
        done = fProject.AddPanelAsRegion(at.Region, name, type);
    } else if (image == kRegionImage) {
        at.Region = NodePosition(container).Region;
        at.Site = fProject.NumSite(at.Region);
        at.Panel = 0;
        done = fProject.AddPanelAsSite(at.Region, at.Site, name, type);
    } else {
        at = NodePosition(container);
        at.Panel = fProject.NumPanel(at.Region, at.Site);
        done = fProject.AddPanel(at.Region, at.Site, at.Panel, name, type);
    }
    if (!done) {
        NotAdded(fProject, fDialogs, before, files, name);
        return {};
    }
    // The node as the rebuild makes it, then selected (which dispatches it) and collapsed.
    fPanelType = type;
    QTreeWidgetItem* panel = AddNode(container, name, PanelNodeCode(type), PanelImageIndex(type));
    panel->setData(0, RegionRole, at.Region);
    panel->setData(0, SiteRole, at.Site);
    panel->setData(0, PanelRole, at.Panel);
    AddSubNodes(panel, type);
    container->setExpanded(true);
    clearSelection();
    setCurrentItem(panel);
    panel->setExpanded(false);
    return name;
}

} // namespace zel
