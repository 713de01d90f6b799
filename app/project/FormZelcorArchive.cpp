// The main window's Import and Export commands.

#include "app/AppLog.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/project/ProjectArchiveDialogs.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "core/UserRights.h"

namespace zel {

void TFormZelcor::ImportProjectClick()
{
    if (!HasRight(fModel->CurrentAuthority(), TUserRight::ManageProjects))
        return;
    // An import may replace the open project's files: the open project is saved and closed
    // first, so its objects can't write their old contents over the imported ones later.
    if (ProjectOpen() && !mnuCloseClick())
        return;
    RunImportProjectDialog(this, fDialogs, fModel->Users());
}

void TFormZelcor::ExportProjectClick()
{
    if (!HasRight(fModel->CurrentAuthority(), TUserRight::ManageProjects))
        return;
    // The archive takes what is on disk: the open panel's changes go there first.
    if (!fModel->SaveOpenPanels(false)) {
        qCWarning(lcApp) << "Export: the open panel could not be saved; the archive holds its last saved state";
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Cannot save the open panel"));
    }
    RunExportProjectDialog(this, fDialogs);
}

} // namespace zel
