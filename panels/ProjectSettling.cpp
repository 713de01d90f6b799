#include "panels/ProjectSettling.h"

#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "panels/PanelFilesAside.h"
#include "panels/PanelRenameRecord.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

TKeptSettling SettleCutRunsOfProject(const QString& projectFolder)
{
    const QFileInfoList versions =
        QDir(projectFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& version : versions) {
        const QString document = FindFileNoCase(version.filePath() + QStringLiteral("/Project.XML"));
        if (document.isEmpty())
            continue;
        const TProjectDocumentCheck check = CheckProjectDocument(document, QDir::toNativeSeparators(document));
        if (!check.ReadFault.isEmpty() || !check.NameFault.isEmpty()) {
            // An opening refuses it too: what it holds stays as it is.
            qCInfo(lcPanels) << "What cut runs left in a version whose project document cannot be taken is left:"
                             << document;
            continue;
        }
        SettleInterruptedRenames(version.filePath(), check.PanelNames);
        SettleInterruptedDeletes(version.filePath(), check.PanelNames);
    }
    return SettleKeptFilesOfProject(projectFolder);
}

} // namespace zel
