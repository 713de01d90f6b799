#include "panels/PanelFilesAside.h"

#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

const QLatin1String kAsidePrefix(".deleting-");

bool OfListedPanel(const QString& fileName, const QStringList& listedPanels)
{
    for (const QString& panel : listedPanels)
        if (IsFileOfSet(fileName, panel))
            return true;
    return false;
}

// Settles one folder of files set aside; true when it is gone.
bool SettleFolder(const QString& versionFolder, const QString& aside, const QStringList& listedPanels)
{
    bool keep = false;
    const QFileInfoList entries =
        QDir(aside).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const bool file = entry.isFile() || entry.isSymLink();
        if (file && OfListedPanel(entry.fileName(), listedPanels)) {
            const QString back = QDir(versionFolder).filePath(entry.fileName());
            if (!FindFileNoCase(back).isEmpty()) {
                qCWarning(lcPanels) << "A file set aside by a cut delete stays aside: a file of its name is back"
                                    << back;
                keep = true;
            } else if (!QFile::rename(entry.filePath(), back)) {
                qCWarning(lcPanels) << "A file set aside by a cut delete could not be put back:" << entry.filePath();
                keep = true;
            } else {
                qCInfo(lcPanels) << "A delete that was cut is undone: put back" << back;
            }
            continue;
        }
        const bool removed = file ? QFile::remove(entry.filePath()) : DeleteFolder(entry.filePath());
        if (!removed) {
            qCWarning(lcPanels) << "A file of a cut delete could not be deleted:" << entry.filePath();
            keep = true;
        }
    }
    if (keep)
        return false;
    if (!QDir().rmdir(aside)) {
        qCWarning(lcPanels) << "The folder of a cut delete could not be removed:" << aside;
        return false;
    }
    return true;
}

} // namespace

QString NewAsideFolderPath(const QString& versionFolder)
{
    return QDir(versionFolder).filePath(kAsidePrefix + QString::number(QDateTime::currentMSecsSinceEpoch()));
}

bool IsAsideFolderName(const QString& name)
{
    return name.startsWith(kAsidePrefix) && name.size() > kAsidePrefix.size();
}

void SettleInterruptedDeletes(const QString& versionFolder, const QStringList& listedPanels)
{
    if (versionFolder.isEmpty())
        return;
    const QFileInfoList folders =
        QDir(versionFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders)
        if (IsAsideFolderName(folder.fileName()))
            SettleFolder(versionFolder, folder.filePath(), listedPanels);
}

} // namespace zel
