// A panel renamed in the property inspector is opened again from its renamed files before the
// next read from the panel or the next loop device window, so both work on what is on disk.

#include "app/AppLog.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/MainWindowModel.h"
#include "app/project/ProjectTree.h"
#include "panels/PanelBase.h"

namespace zel {

void TFormZelcor::ReloadRenamedPnl()
{
    if (!Model().PanelRenamed())
        return;
    QTreeWidgetItem* panelNode = fTree ? TProjectTree::PanelNodeOf(fTree->currentItem()) : nullptr;
    if (!panelNode || !fTree->ProjectNode()) {
        qCWarning(lcApp) << "The renamed panel has no tree node: it stays open as it is";
        return;
    }
    // Leaving the panel saves and frees it; a panel that cannot be saved stays open with its
    // changes (and the reload is tried again by the next command).
    if (!Model().SaveOpenPanels(false)) {
        qCWarning(lcApp) << "The renamed panel could not be saved: it is not reloaded";
        return;
    }
    Model().ClearPanelRenamed();
    // The node opens the panel by its text: it carries the new name.
    const QString name = Model().Panel() ? Model().Panel()->GetPanelName() : QString();
    if (!name.isEmpty())
        panelNode->setText(0, name);
    // Through the top item, then back: the panel node opens the panel from its files. The panel
    // node is chosen rather than a sub-node so that a window node does not open its window again.
    fTree->clearSelection();
    fTree->setCurrentItem(fTree->ProjectNode());
    fTree->clearSelection();
    fTree->setCurrentItem(panelNode);
    if (!Model().Panel())
        qCWarning(lcApp) << "The renamed panel could not be opened again";
}

} // namespace zel
