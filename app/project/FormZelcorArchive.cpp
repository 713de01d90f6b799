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
    // The archive takes what is on disk: what was typed (panels and project) goes there first.
    if (!SaveBeforeCommand())
        return;
    RunExportProjectDialog(this, fDialogs);
}

} // namespace zel
