/*
 * Turns the technician's answer about a project file changed on disk into go on (true) or stop
 * (false) for the waiting command. The question is put again on each pass of a loop, which ends on
 * an answer that settles it or as soon as the project no longer reports a change on disk.
 */
#include "app/project/ProjectChangeOnDisk.h"

#include "app/AppLog.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "panels/PropProject.h"

#include <QDir>

namespace zel {

bool SettleProjectBeforeChange(TPropProject& project, IUserDialogs& dialogs, const TProjectChangeRoads& roads)
{
    while (project.FileChangedOnDisk()) {
        const QString file = project.ProjectDocument().OwnerDocument().FileName();
        qCWarning(lcApp) << "The project file was changed on disk since it was read; a command would save it:" << file;
        const QString text = Tr("Another program or a change by hand has changed these files since this program read them:")
                             + u'\n' + QDir::toNativeSeparators(file);
        switch (dialogs.AskChangedOnDisk(TDialogKind::Warning, text)) {
        case TSaveFailureChoice::WriteOver:
            qCWarning(lcApp) << "The technician writes over the project file changed on disk";
            project.WriteOverChangeOnDisk();
            return true;
        case TSaveFailureChoice::KeepFileOnDisk:
            qCWarning(lcApp) << "The technician keeps the project file changed on disk; the command does not run";
            // The command stops whether or not the file could be read again. TakenFromDisk runs
            // only after a good read; otherwise LastError is shown.
            if (!project.TakeFileOnDisk()) {
                qCWarning(lcApp) << "The project file could not be read again:" << project.LastError();
                dialogs.ShowMessage(TDialogKind::Error, project.LastError());
            } else if (roads.TakenFromDisk) {
                roads.TakenFromDisk();
            }
            return false;
        case TSaveFailureChoice::SaveAs:
            // The command goes on in the version saved; Save As given up asks again.
            if (roads.SaveAs && roads.SaveAs())
                return true;
            // Leaves the switch, not the loop: the disk is tested afresh before the box is shown
            // again.
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace zel
