#include "panels/PanelFilesAside.h"

#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace zel {

namespace {


// What a folder of files set aside holds: the files of a delete, or a configuration kept until
// an answer.
enum class TAsideKind { Delete, Kept };

// The file of the version folder a kept file goes back over: the one standing there under that
// name in any letter case, else the name itself.
QString KeptFileTarget(const QString& versionFolder, const QString& fileName)
{
    const QString back = QDir(versionFolder).filePath(fileName);
    const QString standing = FindFileNoCase(back);
    return standing.isEmpty() ? back : standing;
}

// Moves the file over the target in one rename (the target replaced whole); the system's reason
// when it cannot.
QString MoveOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    return reason.isEmpty() ? QStringLiteral("?") : reason;
}

bool OfListedPanel(const QString& fileName, const QStringList& listedPanels)
{
    for (const QString& panel : listedPanels)
        if (IsFileOfSet(fileName, panel))
            return true;
    return false;
}

// Settles one folder of files set aside; true when it is gone.
bool SettleFolder(const QString& versionFolder, const QString& aside, const QStringList& listedPanels, TAsideKind kind)
{
    bool keep = false;
    const QFileInfoList entries =
        QDir(aside).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const bool file = entry.isFile() || entry.isSymLink();
        // Only a plain file goes back over a configuration, never a link.
        const bool plainFile = entry.isFile() && !entry.isSymLink();
        if (plainFile && kind == TAsideKind::Kept && OfListedPanel(entry.fileName(), listedPanels)) {
            const QString target = KeptFileTarget(versionFolder, entry.fileName());
            const QString why = MoveOver(entry.filePath(), target);
            if (why.isEmpty()) {
                qCInfo(lcPanels) << "An answer the last run did not take: the configuration kept is put back" << target;
            } else {
                qCWarning(lcPanels) << "A configuration kept until an answer could not be put back:" << entry.filePath()
                                    << why;
                keep = true;
            }
            continue;
        }
        if (file && kind == TAsideKind::Delete && OfListedPanel(entry.fileName(), listedPanels)) {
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
    return QDir(versionFolder).filePath(NewAsideFolderName());
}

void SettleInterruptedDeletes(const QString& versionFolder, const QStringList& listedPanels)
{
    if (versionFolder.isEmpty())
        return;
    const QFileInfoList folders =
        QDir(versionFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders)
        if (IsAsideFolderName(folder.fileName()))
            SettleFolder(versionFolder, folder.filePath(), listedPanels, TAsideKind::Delete);
        else if (IsKeptFolderName(folder.fileName()))
            SettleFolder(versionFolder, folder.filePath(), listedPanels, TAsideKind::Kept);
}

// ---- Keeping files until an answer ----

QString KeepFiles(const QString& versionFolder, const TKeptFiles& files, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    // A folder of its own, never one that stands already.
    QString folder;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; folder.isEmpty(); ++attempt) {
        const QString path = QDir(versionFolder).filePath(KeptFolderName(now + attempt));
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            folder = path;
        else if (errno != EEXIST || attempt >= 100)
            return fail(FileOperationFailure(TFileOperation::Write, path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    for (const auto& [name, bytes] : files) {
        const QString kept = QDir(folder).filePath(name);
        QString why;
        if (!WriteFileAtomically(kept, {bytes}, &why)) {
            if (!DeleteFolder(folder))
                qCWarning(lcPanels) << "A folder of kept files could not be removed:" << folder;
            return fail(FileOperationFailure(TFileOperation::Write, kept, why));
        }
    }
    return folder;
}

bool PutBackKeptFiles(const QString& keptFolder, QString* error)
{
    const QString versionFolder = QFileInfo(keptFolder).absolutePath();
    const QFileInfoList entries = QDir(keptFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString target = KeptFileTarget(versionFolder, entry.fileName());
        const QString why = MoveOver(entry.filePath(), target);
        if (!why.isEmpty()) {
            qCWarning(lcPanels) << "A kept file could not be put back:" << entry.filePath() << why;
            if (error)
                *error = FileOperationFailure(TFileOperation::Write, target, why);
            return false;
        }
    }
    if (!QDir().rmdir(keptFolder))
        qCWarning(lcPanels) << "The folder of kept files could not be removed:" << keptFolder;
    return true;
}

bool ReleaseKeptFiles(const QString& keptFolder)
{
    if (DeleteFolder(keptFolder))
        return true;
    qCWarning(lcPanels) << "The folder of kept files could not be removed:" << keptFolder;
    return false;
}

bool TFilesAside::SetAside(const QString& folder, const QStringList& files, QString* failed, QString* reason)
{
    fFolder.clear();
    fMoved.clear();
    fKept.clear();
    fLeft.clear();
    if (files.isEmpty())
        return true;
    const QString aside = NewAsideFolderPath(folder);
    // Only its owner may look into it: the files keep their own rights, the folder hides them.
    if (::mkdir(QFile::encodeName(aside).constData(), 0700) != 0) {
        *failed = files.first();
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    fFolder = aside;
    for (const QString& file : files) {
        QFile f(file);
        const QString target = aside + QLatin1Char('/') + QFileInfo(file).fileName();
        if (!f.rename(target)) {
            *failed = file;
            *reason = f.errorString();
            PutBack();
            return false;
        }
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
    if (!fFolder.isEmpty() && !QDir().rmdir(fFolder))
        qCWarning(lcPanels) << "The folder of files set aside could not be removed:" << fFolder;
    fFolder.clear();
    return true;
}

bool TFilesAside::Remove()
{
    fLeft.clear();
    fMoved.clear();
    if (fFolder.isEmpty() || QDir(fFolder).removeRecursively()) {
        fFolder.clear();
        return true;
    }
    for (const QFileInfo& entry : QDir(fFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        fLeft << entry.absoluteFilePath();
    return false;
}

} // namespace zel
