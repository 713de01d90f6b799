/*
 * Runs settling steps that OpenProject also uses over a project's versions, without binding a
 * document.
 */
#include "panels/ProjectSettling.h"

#include "core/ProjectDocumentCheck.h"
#include "panels/PanelFilesAside.h"
#include "panels/PanelRenameRecord.h"

namespace zel {

TKeptSettling SettleCutRunsOfProject(const QString& projectFolder)
{
    ForEachTakenVersion(projectFolder, [](const QString& versionFolder, const TProjectDocumentCheck& check) {
        SettleInterruptedRenames(versionFolder, check.PanelNames);
        SettleInterruptedDeletes(versionFolder, check.PanelNames);
    });
    // Comes last, once the renames and deletes of the versions are settled.
    return SettleKeptFilesOfProject(projectFolder);
}

} // namespace zel
