/*
 * Goes through the files of the version folder, hidden and system ones included, removes those
 * that pass both the name and the lock test, and logs the outcome.
 */
#include "panels/CutSaveLeftovers.h"

#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

void RemoveCutSaveLeftovers(const QString& versionFolder)
{
    // QDir takes an empty path as the current directory, which must not be searched.
    if (versionFolder.isEmpty())
        return;
    const QFileInfoList entries = QDir(versionFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        TMarkedFileLock leftover;
        // The name test comes first, so FindMarkedFile is not called for ordinary files.
        if (!IsTemporaryFileName(name) || FindMarkedFile(entry.filePath(), &leftover) != TMarkedFileFound::Leftover)
            continue;
        QString why;
        if (leftover.Remove(&why))
            qCInfo(lcPanels) << "Removed the temporary file of a save that was cut:" << entry.filePath();
        else
            qCWarning(lcPanels) << "The temporary file of a save that was cut could not be removed:" << entry.filePath()
                                << why;
    }
}

} // namespace zel
