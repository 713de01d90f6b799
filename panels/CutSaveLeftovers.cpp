#include "panels/CutSaveLeftovers.h"

#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// The length of ".XXXXXX", what the writer puts after the name of the file it saves.
constexpr qsizetype kTemporarySuffix = 7;

// True when a save of the version's own documents was writing the file of that name.
bool IsOwnDocument(const QString& savedName, const QString& projectFileName, const QStringList& listedPanels)
{
    if (savedName.compare(projectFileName, Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& panel : listedPanels)
        if (IsFileOfSet(savedName, panel))
            return true;
    return false;
}

} // namespace

void RemoveCutSaveLeftovers(const QString& versionFolder, const QString& projectFileName,
                            const QStringList& listedPanels)
{
    if (versionFolder.isEmpty())
        return;
    const QFileInfoList entries = QDir(versionFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isSymLink() || !entry.isFile() || !IsTemporaryFileName(name)
            || !IsOwnDocument(name.chopped(kTemporarySuffix), projectFileName, listedPanels))
            continue;
        if (QFile::remove(entry.filePath()))
            qCInfo(lcPanels) << "Removed the temporary file of a save that was cut:" << entry.filePath();
        else
            qCWarning(lcPanels) << "The temporary file of a save that was cut could not be removed:" << entry.filePath();
    }
}

} // namespace zel
