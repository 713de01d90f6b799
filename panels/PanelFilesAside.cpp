/*
 * Moves files into a hidden folder so that a delete can still be undone, and clears up such
 * folders when a run ended in between. SetAside records each move in fMoved; after it the caller
 * either calls PutBack, which replays that record backwards, or Remove, which deletes the folder.
 * SettleInterruptedDeletes has no such record and goes by the folder's name and the listed panels
 * instead.
 */
#include "panels/PanelFilesAside.h"

#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/SystemCalls.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace zel {

namespace {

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
        // A link counts as a file even when it points to a folder, so the link itself is moved or
        // deleted and DeleteFolder never gets it.
        const bool file = entry.isFile() || entry.isSymLink();
        if (file && OfListedPanel(entry.fileName(), listedPanels)) {
            const QString back = QDir(versionFolder).filePath(entry.fileName());
            // The lookup ignores letter case, so a file spelled differently also keeps its place.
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
    // One entry left behind keeps the folder, and the next call tries it again.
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
    return QDir(versionFolder).filePath(NewAsideFolderName());
}

void SettleInterruptedDeletes(const QString& versionFolder, const QStringList& listedPanels)
{
    if (versionFolder.isEmpty())
        return;
    // Links are left out, so a link with a matching name never leads the clearing into another
    // folder.
    const QFileInfoList folders =
        QDir(versionFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders)
        if (IsAsideFolderName(folder.fileName()))
            SettleFolder(versionFolder, folder.filePath(), listedPanels);
}

bool TFilesAside::SetAside(const QString& folder, const QStringList& files, QString* failed, QString* reason)
{
    fFolder.clear();
    fMoved.clear();
    fKept.clear();
    fLeft.clear();
    if (files.isEmpty())
        return true;
    // The folder is made inside the one that holds the files, and mkdir fails on an existing name,
    // so an older folder is never mixed with this delete.
    const QString aside = NewAsideFolderPath(folder);
    // Only its owner may look into it: the files keep their own rights, the folder hides them.
    if (::mkdir(QFile::encodeName(aside).constData(), 0700) != 0) {
        *failed = files.first();
        *reason = SystemReason(errno);
        return false;
    }
    fFolder = aside;
    for (const QString& file : files) {
        QFile f(file);
        const QString target = aside + QLatin1Char('/') + QFileInfo(file).fileName();
        // QFile refuses to rename onto an existing file, so two files of the same name make the
        // call fail instead of one replacing the other.
        if (!f.rename(target)) {
            *failed = file;
            *reason = f.errorString();
            PutBack();
            return false;
        }
        // Recorded only after the move succeeded, so PutBack touches nothing that stayed in place.
        fMoved.append({file, target});
    }
    return true;
}

bool TFilesAside::PutBack()
{
    fKept.clear();
    for (const auto& [from, to] : std::as_const(fMoved)) {
        if (QFile::rename(to, from))
            continue;
        qCWarning(lcPanels) << "A file set aside for deleting could not be put back; it stays aside:" << to;
        fKept << to;
    }
    fMoved.clear();
    if (!fKept.isEmpty())
        return false;
    // A folder that cannot be removed is only logged: every file is back, which is what the result
    // reports.
    if (!fFolder.isEmpty() && !QDir().rmdir(fFolder))
        qCWarning(lcPanels) << "The folder of files set aside could not be removed:" << fFolder;
    fFolder.clear();
    return true;
}

bool TFilesAside::Remove()
{
    fLeft.clear();
    // The record is dropped before deleting, so PutBack cannot restore anything after this call.
    fMoved.clear();
    if (fFolder.isEmpty() || QDir(fFolder).removeRecursively()) {
        fFolder.clear();
        return true;
    }
    // fFolder stays set here, so Remove can be called again for what is left.
    for (const QFileInfo& entry : QDir(fFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        fLeft << entry.absoluteFilePath();
    return false;
}

} // namespace zel
