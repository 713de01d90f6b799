#include "panels/KeptConfiguration.h"

#include "core/ADXPropDecl.h"
#include "core/EnumConverters.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "core/RegularFile.h"
#include "core/SystemCalls.h"
#include "panels/PanelFamily.h"
#include "panels/PanelsLog.h"
#include "schemas/ConvPanelDocument.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

// The record of a folder of kept files: a line for each state a file a copy goes back over may
// hold ("-" for no file, else its size, ":" and its SHA-256 in hexadecimal), a blank and the
// name; a name may have several lines (as the read found the file, and what the read writes).
const QString kRecordName = QStringLiteral(".record");
// The file a program that waits on an answer for the folder holds locked: no other program, nor
// another opening, settles the folder while it is locked. The system lets the lock go with the
// program, however it ends.
const QString kWaitingName = QStringLiteral(".waiting");

using TRecord = QHash<QString, QList<QByteArray>>;

// The folders of kept files this run made and still waits on an answer for, each with the
// descriptor of its locked waiting file: no settling of the version touches them.
QHash<QString, int>& WaitingFolders()
{
    static QHash<QString, int> folders;
    return folders;
}

// The folders of kept files an opening of this run could not settle: only the next opening does.
QSet<QString>& LeftByOpenings()
{
    static QSet<QString> folders;
    return folders;
}

// The folders of kept files whose put-back failed in this run: the panel shows the copy, and
// may be saved, which puts the copy back; the next opening settles what stays.
QSet<QString>& LeftByPutBacks()
{
    static QSet<QString> folders;
    return folders;
}

QString FolderKey(const QString& folder)
{
    return QFileInfo(folder).absoluteFilePath();
}

// How taking the folder's waiting file ended: taken (no program waits on the folder), held by a
// program that waits on it, not to be examined (the file cannot be opened or looked at: a
// program may wait on it), not supported where the folder is (no program can hold it), or
// missing where it cannot be made (no program holds it).
enum class TLock { Taken, Held, Unexamined, Unsupported, Missing };

// The file-creation mask of the program's user, read without changing it; where it cannot be read,
// one that gives others nothing.
mode_t OwnersUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
    }
    return S_IRWXO;
}

// Gives the folder of kept files, or a file in it, the access of the version folder it stands
// in (its group, and its modes, a file's without execution): whoever may read the panel's files
// may lock and settle their copies. The group's and others' modes come only with the version
// folder's group: where that cannot be given (the program's user is no member of it), the folder
// and its files keep the owner's modes alone, never opened to the user's own group. A folder
// keeps the sticky bit of its version folder. Others never get writing, nor more than the owner's
// file-creation mask gives them. A failure is logged: the access stays as made.
void ShareAsVersion(const QString& path, bool folder)
{
    const QFileInfo info(path);
    const QString versionFolder = folder ? info.absolutePath() : QFileInfo(info.absolutePath()).absolutePath();
    struct stat version {};
    if (::stat(QFile::encodeName(versionFolder).constData(), &version) != 0)
        return;
    const QByteArray name = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0 || S_ISLNK(own.st_mode))
        return;
    bool grouped = own.st_gid == version.st_gid;
    if (!grouped) {
        grouped = ::chown(name.constData(), uid_t(-1), version.st_gid) == 0;
        if (!grouped)
            qCInfo(lcPanels) << "A kept file keeps its group and its owner's access alone:" << path << std::strerror(errno);
    }
    const mode_t shared = grouped ? 0777 : 0700;
    // Others never write, and get no more than the owner's file-creation mask gives them.
    const mode_t others = S_IWOTH | (OwnersUmask() & S_IRWXO);
    const mode_t mode = (folder ? (version.st_mode & (shared | S_ISVTX | (grouped ? S_ISGID : 0)))
                                : (version.st_mode & shared & 0666))
                        & ~others;
    if (::chmod(name.constData(), mode) != 0)
        qCWarning(lcPanels) << "A kept file keeps its access:" << path << std::strerror(errno);
}

// The one way the waiting file of a folder is opened and locked (exclusively, to settle the
// folder, or shared, to ask whether a program waits on it): whatever the system answers (also
// to another user, who may not open it) decides what the lock is taken for. The file is never
// made here: the program that waits puts it in place already locked, so a missing one means no
// program waits on the folder (yet), and asking never disturbs a program setting a folder up.
TLock LockFolder(const QString& folder, int* fd, QString* reason = nullptr, int operation = LOCK_EX)
{
    const auto why = [reason](int error) {
        if (reason)
            *reason = SystemReason(error);
    };
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kWaitingName));
    *fd = Uninterrupted([&path] { return ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW); });
    // A file that cannot be written is locked through a descriptor that only reads.
    if (*fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        *fd = Uninterrupted([&path] { return ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); });
    if (*fd < 0) {
        const int error = errno;
        why(error);
        return error == ENOENT ? TLock::Missing : TLock::Unexamined;
    }
    if (Uninterrupted([fd, operation] { return ::flock(*fd, operation | LOCK_NB); }) == 0)
        return TLock::Taken;
    const int error = errno;
    why(error);
    ::close(*fd);
    *fd = -1;
    if (error == EWOULDBLOCK)
        return TLock::Held;
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ? TLock::Unsupported : TLock::Unexamined;
}

// Makes the waiting file of a folder this run has just made: written under a name of its own,
// locked and given the version folder's access there, then renamed into place, so that no other
// program ever finds it unlocked while this run waits.
TLock PublishWaitingFile(const QString& folder, int* fd, QString* reason)
{
    const auto why = [reason](int error) {
        if (reason)
            *reason = SystemReason(error);
    };
    QByteArray temporary = QFile::encodeName(QDir(folder).filePath(kWaitingName)) + ".XXXXXX";
    *fd = Uninterrupted([&temporary] { return ::mkostemp(temporary.data(), O_CLOEXEC); });
    if (*fd < 0) {
        why(errno);
        return TLock::Unexamined;
    }
    TLock lock = TLock::Taken;
    if (Uninterrupted([fd] { return ::flock(*fd, LOCK_EX | LOCK_NB); }) != 0) {
        const int error = errno;
        why(error);
        lock = error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS ? TLock::Unsupported : TLock::Unexamined;
    }
    if (lock != TLock::Unexamined) {
        ShareAsVersion(QFile::decodeName(temporary), false);
        if (Uninterrupted([&] { return ::rename(temporary.constData(), QFile::encodeName(QDir(folder).filePath(kWaitingName)).constData()); }) == 0)
            return lock;
        why(errno);
    }
    ::unlink(temporary.constData());
    ::close(*fd);
    *fd = -1;
    return TLock::Unexamined;
}

// This run no longer waits on the folder: its lock goes.
void StopWaiting(const QString& folder)
{
    const QString key = FolderKey(folder);
    const int fd = WaitingFolders().value(key, -1);
    WaitingFolders().remove(key);
    if (fd >= 0)
        ::close(fd);
}

// The program's own files in a folder of kept files: the record, the waiting file and what a
// cut write of either or of a copy leaves.
bool IsOwnFile(const QString& name)
{
    if (name == kRecordName || name == kWaitingName || IsTemporaryFileName(name))
        return true;
    for (const QString& own : {kRecordName, kWaitingName})
        if (name.startsWith(own + u'.') && name.size() == own.size() + 7)
            return true;
    return false;
}

// The file of the version folder a kept file goes back over: the one standing there under that
// name in any letter case, else the name itself.
QString KeptFileTarget(const QString& versionFolder, const QString& fileName)
{
    const QString back = QDir(versionFolder).filePath(fileName);
    const QString standing = FindFileNoCase(back);
    return standing.isEmpty() ? back : standing;
}

// Moves the file or folder to the target in one rename (a file standing there is replaced
// whole); the system's reason when it cannot.
QString MoveOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    const QString reason = SystemReason(errno);
    return reason.isEmpty() ? QStringLiteral("?") : reason;
}

// Puts a kept copy back over the file in one rename, or, when the copy cannot leave its folder
// (the folder is a file system of its own), writes its contents whole over the file through a
// temporary file beside it; the copy, the same now, then goes. The reason when neither could be
// done: the copy stays, and the file is as it was.
QString PutCopyBack(const QString& copy, const QString& target)
{
    const QString moved = MoveOver(copy, target);
    if (moved.isEmpty())
        return {};
    QFile kept;
    if (QString reason; !OpenRegularFile(kept, copy, &reason, false))
        return FileOperationFailure(TFileOperation::Read, copy, reason);
    const QByteArray bytes = kept.readAll();
    if (kept.error() != QFileDevice::NoError)
        return FileOperationFailure(TFileOperation::Read, copy, kept.errorString());
    kept.close();
    QString written;
    if (!WriteFileAtomically(target, {bytes}, &written))
        return FileOperationFailure(TFileOperation::Write, target, written.isEmpty() ? moved : written);
    qCInfo(lcPanels) << "A kept file that could not be moved was written back:" << target << moved;
    if (!QFile::remove(copy))
        qCWarning(lcPanels) << "A kept file put back could not be removed:" << copy;
    return {};
}

// What the file holds, as the record keeps it; empty when it cannot be read (a read that fails
// is tried once more).
QByteArray FileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QByteArrayLiteral("-");
    if (!info.isFile())
        return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (OpenRegularFile(file, path) && hash.addData(&file))
            return QByteArray::number(file.size()) + ':' + hash.result().toHex();
    }
    return {};
}

// What stands in the place of a panel's file that is no regular file to be read: a symbolic
// link (never followed), a folder, a file of another kind, or a file that cannot be read (read
// twice, with the system's reason). Empty for a regular file that can be read, or for none.
QString NoPanelFileThere(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat there {};
    if (::lstat(name.constData(), &there) != 0)
        return errno == ENOENT ? QString() : Tr("it cannot be read: %1").arg(SystemReason(errno));
    if (S_ISLNK(there.st_mode))
        return Tr("it is a symbolic link to %1").arg(QFile::symLinkTarget(path));
    if (S_ISDIR(there.st_mode))
        return Tr("it is a folder");
    if (!S_ISREG(there.st_mode))
        return Tr("it is no regular file");
    int error = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = Uninterrupted([&name] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); });
        if (fd >= 0) {
            char byte = 0;
            const ssize_t got = ::read(fd, &byte, 1);
            error = got < 0 ? errno : 0;
            ::close(fd);
            if (got >= 0)
                return {};
        } else {
            error = errno;
        }
    }
    return Tr("it cannot be read: %1").arg(SystemReason(error));
}

// The copies of the folder, the program's own files aside.
QFileInfoList KeptEntries(const QString& keptFolder)
{
    QFileInfoList entries;
    for (const QFileInfo& entry :
         QDir(keptFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (!IsOwnFile(entry.fileName()))
            entries << entry;
    return entries;
}

// What the bytes would be as the record keeps a file's state.
QByteArray BytesState(const QByteArray& bytes)
{
    return QByteArray::number(bytes.size()) + ':' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Records, for each file a copy goes back over, what it holds now and, when given, what is about
// to be written over it.
bool WriteRecord(const QString& keptFolder, const QStringList& names, const TKeptFiles& coming, QString* error)
{
    const QString versionFolder = QFileInfo(keptFolder).absolutePath();
    QByteArray text;
    for (const QString& name : names) {
        const QString target = KeptFileTarget(versionFolder, name);
        const QByteArray state = FileState(target);
        if (state.isEmpty()) {
            if (error)
                *error = FileOperationFailure(TFileOperation::Read, target);
            return false;
        }
        text += state + ' ' + name.toUtf8() + '\n';
        for (const auto& [file, bytes] : coming)
            if (file == name)
                text += BytesState(bytes) + ' ' + name.toUtf8() + '\n';
    }
    const QString record = QDir(keptFolder).filePath(kRecordName);
    QString why;
    if (WriteFileAtomically(record, {text}, &why)) {
        ShareAsVersion(record, false);
        return true;
    }
    if (error)
        *error = FileOperationFailure(TFileOperation::Write, record, why);
    return false;
}

// The record of the folder; empty when there is none or it cannot be read.
TRecord ReadRecord(const QString& keptFolder)
{
    TRecord record;
    QFile file;
    if (!OpenRegularFile(file, QDir(keptFolder).filePath(kRecordName), nullptr, false))
        return record;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank > 0)
            record[QString::fromUtf8(line.mid(blank + 1))] << line.left(blank);
    }
    return record;
}

// Why the file cannot be read as a panel's file, without its own name; empty when it can (its
// model then in *model).
QString PanelFileFault(const QString& path, QString* model = nullptr)
{
    QString fault;
    try {
        const QString held = LoadConvPanel(path).GetAttribute("Model").trimmed();
        if (model)
            *model = held;
        return {};
    } catch (const EXmlError& e) {
        fault = e.Message();
    } catch (const std::exception& e) {
        fault = QString::fromUtf8(e.what());
    }
    if (fault.isEmpty())
        fault = QStringLiteral("?");
    // The line names the file already.
    const QString named = u'"' + path + QStringLiteral("\": ");
    return fault.startsWith(named) ? fault.mid(named.size()) : fault;
}

// Why the panel's file, holding none of the states the record names for the copy, is no save
// of a panel to keep: it is no regular file that can be read (a link, a folder, a file that
// cannot be read), or it cannot be read as a panel's file at all (cut short, empty, damaged).
// Empty when it can be read as one, or when there is none.
QString DamagedPanelFile(const QString& target, const QByteArray& state)
{
    if (state == "-")
        return {};
    if (const QString what = NoPanelFileThere(target); !what.isEmpty())
        return what;
    // It could not be read as the record was compared, and can now: it is read as a whole.
    return PanelFileFault(target);
}

// Why the copy may not go back over the file; empty when it may: it is the configuration of a
// panel the project lists, the file holds what the read left there (or cannot be read as a
// panel's file: *damaged then says why), and the copy reads whole as a panel file of the panel's
// model.
QString WhyNotPutBack(const QFileInfo& copy, const QString& target, const TRecord& record,
                      const TProjectDocumentCheck& listed, QString* damaged)
{
    qsizetype panel = -1;
    if (copy.isFile() && !copy.isSymLink() && copy.suffix().compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
        for (qsizetype i = 0; i < listed.PanelNames.size() && panel < 0; ++i)
            if (IsFileOfSet(copy.fileName(), listed.PanelNames[i]))
                panel = i;
    if (panel < 0)
        return Tr("it is no configuration of a panel the project lists");
    // With no panel's file beside it, the copy is all there is of the configuration.
    const QByteArray state = FileState(target);
    const auto recorded = record.constFind(copy.fileName());
    if (state != "-" && (recorded == record.cend() || !recorded->contains(state))) {
        *damaged = DamagedPanelFile(target, state);
        if (damaged->isEmpty())
            return recorded == record.cend() ? Tr("nothing kept with it tells what the read left in the panel's file")
                                             : Tr("the panel's file is no longer the one the read left");
    }
    QString model;
    if (const QString fault = PanelFileFault(copy.filePath(), &model); !fault.isEmpty())
        return Tr("it cannot be read as a panel's file: %1").arg(fault);
    const QString listedModel = listed.PanelModels.value(panel);
    if (model.isEmpty())
        return Tr("it names no panel model");
    if (!SameOpenedModel(model, listedModel))
        return Tr("it holds a panel of model %1, but the project's panel is a %2").arg(model, listedModel);
    return {};
}

// Removes a folder of kept files whose copies have all gone, with the program's own files; a
// failure is logged.
bool RemoveEmptiedFolder(const QString& folder)
{
    bool removed = true;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsOwnFile(entry.fileName()) && !QFile::remove(entry.filePath()))
            removed = false;
    if (removed && QDir().rmdir(folder))
        return true;
    qCWarning(lcPanels) << "The folder of kept files could not be removed:" << folder;
    return false;
}

// What the file holds, its save stamp aside (empty when it cannot be read): a save of the same
// configuration differs only there.
QByteArray UnstampedState(const QFileInfo& path)
{
    QFile file;
    if (!path.isFile() || path.isSymLink() || !OpenRegularFile(file, path.filePath(), nullptr, false))
        return {};
    static const QRegularExpression stamp(QStringLiteral("LastModified=\"[^\"]*\""));
    const QString text = QString::fromLatin1(file.readAll()).remove(stamp);
    return QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha256);
}

// The file holds what the copy holds, or the same configuration saved again.
bool HoldsCopy(const QString& target, const QFileInfo& copy)
{
    const QByteArray held = copy.isFile() && !copy.isSymLink() ? FileState(copy.filePath()) : QByteArray();
    const QByteArray unstamped = UnstampedState(copy);
    return (!held.isEmpty() && held == FileState(target))
        || (!unstamped.isEmpty() && unstamped == UnstampedState(QFileInfo(target)));
}

// A free name beside the panel's files for a copy that does not go back: its name, ".kept-" and
// the digits of its folder (and a number, when that name is taken); for a damaged panel file
// set aside for its copy, ".damaged-" in place of ".kept-".
QString SetAsidePath(const QString& versionFolder, const QString& fileName, const QString& folderName,
                     const QString& infix = QStringLiteral(".kept-"))
{
    const QString base =
        QDir(versionFolder).filePath(fileName + infix + folderName.mid(folderName.lastIndexOf(u'-') + 1));
    QString path = base;
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = base + u'-' + QString::number(n);
    return path;
}

// The panel, by its name in the project, whose configuration file the kept file of that name
// is; empty for none the project lists.
QString ListedPanelName(const QString& fileName, const TProjectDocumentCheck& listed)
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("XML"), Qt::CaseInsensitive) != 0)
        return {};
    for (const QString& panel : listed.PanelNames)
        if (IsFileOfSet(fileName, panel))
            return panel;
    return {};
}

// The line that tells of a panel file that could not be read, set aside for its copy.
QString DamagedLine(const QString& target, const QString& fault, const QString& aside)
{
    return Tr("%1 could not be read as a panel's file (%2): it is kept as %3, and the configuration kept for the read is back in its place.")
        .arg(QDir::toNativeSeparators(target), fault, QDir::toNativeSeparators(aside));
}

// Sets the damaged panel file aside beside it and moves the copy into its place; the damaged
// file goes back when the copy cannot. The line that tells so; empty, with *failed saying why,
// when the copy is not back.
QString ReplaceDamaged(const QString& copy, const QString& target, const QString& folderName, const QString& fault,
                       QString* failed)
{
    const QFileInfo file(target);
    const QString aside = SetAsidePath(file.absolutePath(), file.fileName(), folderName, QStringLiteral(".damaged-"));
    *failed = MoveOver(target, aside);
    if (!failed->isEmpty())
        return {};
    *failed = PutCopyBack(copy, target);
    if (!failed->isEmpty()) {
        if (const QString back = MoveOver(aside, target); !back.isEmpty())
            qCWarning(lcPanels) << "A damaged panel file set aside could not go back:" << aside << back;
        return {};
    }
    return DamagedLine(target, fault, aside);
}

// Settles one folder of kept files that an earlier run left, telling what it did.
void SettleKeptFolder(const QString& versionFolder, const QString& folder, const TProjectDocumentCheck& listed,
                      TKeptSettling& settled)
{
    const QString name = QFileInfo(folder).fileName();
    const QFileInfo answer(QDir(versionFolder).filePath(ReleasedFolderName(name)));
    if (answer.isDir() && !answer.isSymLink()) {
        // Yes was answered, and the folder could not go then.
        if (!DeleteFolder(folder))
            qCWarning(lcPanels) << "A folder of kept files let go could not be removed:" << folder;
        else if (!DeleteFolder(answer.filePath()))
            qCWarning(lcPanels) << "The folder of an answer could not be removed:" << answer.filePath();
        return;
    }
    const TRecord record = ReadRecord(folder);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    QStringList told;
    bool stays = false;
    const auto stay = [&](const QFileInfo& entry, const QString& line) {
        told << line;
        stays = true;
        // Its file is not to be written before the copy is settled.
        if (const QString panel = ListedPanelName(entry.fileName(), listed); !panel.isEmpty())
            settled.Unsettled << panel;
    };
    for (const QFileInfo& entry : KeptEntries(folder)) {
        const QString target = KeptFileTarget(versionFolder, entry.fileName());
        if (HoldsCopy(target, entry)) {
            // The file holds the copy already (saved again, perhaps): nothing to put back.
            if (!QFile::remove(entry.filePath())) {
                qCWarning(lcPanels) << "A kept file could not be removed:" << entry.filePath();
                stays = true;
            }
            continue;
        }
        QString damaged;
        const QString why = WhyNotPutBack(entry, target, record, listed, &damaged);
        if (why.isEmpty()) {
            QString failed;
            if (!damaged.isEmpty()) {
                const QString line = ReplaceDamaged(entry.filePath(), target, name, damaged, &failed);
                if (!line.isEmpty())
                    settled.Replaced << line;
            } else {
                failed = PutCopyBack(entry.filePath(), target);
            }
            if (failed.isEmpty()) {
                qCInfo(lcPanels) << "An answer the last run did not take: the configuration kept is put back" << target;
                continue;
            }
            stay(entry, Tr("%1 stays in %2: it could not be put back: %3").arg(entry.fileName(), shownFolder, failed));
            continue;
        }
        const QString aside = SetAsidePath(versionFolder, entry.fileName(), name);
        if (MoveOver(entry.filePath(), aside).isEmpty())
            told << Tr("%1 is kept as %2: %3").arg(entry.fileName(), QDir::toNativeSeparators(aside), why);
        else
            stay(entry, Tr("%1 stays in %2: %3").arg(entry.fileName(), shownFolder, why));
    }
    for (const QString& line : std::as_const(told))
        qCWarning(lcPanels).noquote() << "A configuration kept for an answer the last run did not take:" << line;
    settled.NotPutBack << told;
    // Every copy is back or aside: what cannot be removed now (a copy written back that could
    // not leave its folder) is let go, never put back over a later save.
    if (!stays && !RemoveEmptiedFolder(folder))
        ReleaseKeptFiles(folder);
}

// The lines of the panels (by their names in the project) whose copies the folder keeps, each
// with the reason, as given for one panel; the reason alone when what the folder keeps cannot
// be seen (any panel may be the one read).
QStringList ReadOnlyLines(const QString& folder, const TProjectDocumentCheck& listed, const QString& reason)
{
    QStringList lines;
    if (!QFileInfo(folder).isReadable())
        return {Tr("Every conventional panel of this version") + QStringLiteral(": ") + reason};
    for (const QFileInfo& entry : KeptEntries(folder))
        if (const QString panel = ListedPanelName(entry.fileName(), listed); !panel.isEmpty())
            lines << panel + QStringLiteral(": ") + reason;
    return lines;
}

// SettleKeptFiles, as an opening (which takes on every folder left) or not.
void SettleVersion(const QString& versionFolder, const TProjectDocumentCheck& listed, bool opening, TKeptSettling& told)
{
    if (versionFolder.isEmpty())
        return;
    const QDir version(versionFolder);
    const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    // The answers whose kept files still stand.
    QSet<QString> standing;
    for (const QFileInfo& folder : version.entryInfoList(folders, QDir::Name)) {
        if (!IsKeptFolderName(folder.fileName()))
            continue;
        const QString key = FolderKey(folder.filePath());
        bool waiting = WaitingFolders().contains(key);
        if (!waiting && (opening || !LeftByOpenings().contains(key))) {
            // Another program that waits on an answer for it holds it locked: it is that
            // program's to settle.
            int fd = -1;
            QString reason;
            switch (LockFolder(folder.filePath(), &fd, &reason)) {
            case TLock::Taken:
                SettleKeptFolder(versionFolder, folder.filePath(), listed, told);
                ::close(fd);
                break;
            case TLock::Held:
                waiting = true;
                qCInfo(lcPanels) << "Kept files another program waits on an answer for are left:" << folder.filePath();
                if (opening)
                    told.ReadOnly << ReadOnlyLines(folder.filePath(), listed,
                                                   Tr("another program waits for the answer to a read from this panel; until it is given, the panel is shown here read-only."));
                break;
            case TLock::Unexamined:
                // Another program may wait on it: it is left as it is.
                waiting = true;
                qCWarning(lcPanels) << "Kept files whose lock cannot be examined are left:" << folder.filePath() << reason;
                if (opening)
                    told.ReadOnly << ReadOnlyLines(
                        folder.filePath(), listed,
                        Tr("whether another program still waits for the answer to a read from this panel cannot be found out (%1: %2), so the panel is shown here read-only.")
                            .arg(QDir::toNativeSeparators(QDir(folder.filePath()).filePath(kWaitingName)), reason));
                break;
            case TLock::Missing:
                // A folder with no waiting file and no copy is one a program is setting up (or
                // one cut before it kept anything): it is left as it is.
                if (KeptEntries(folder.filePath()).isEmpty()) {
                    waiting = true;
                    break;
                }
                [[fallthrough]];
            case TLock::Unsupported:
                // No program can hold the waiting file: none waits on the folder.
                qCInfo(lcPanels) << "Kept files settled without the lock of their folder:" << folder.filePath() << reason;
                SettleKeptFolder(versionFolder, folder.filePath(), listed, told);
                break;
            }
        }
        const bool stands = QFileInfo::exists(folder.filePath());
        if (stands)
            standing.insert(ReleasedFolderName(folder.fileName()));
        if (opening && !waiting && stands)
            LeftByOpenings().insert(key);
        else if (opening)
            LeftByOpenings().remove(key);
    }
    for (const QFileInfo& folder : version.entryInfoList(folders, QDir::Name))
        if (IsReleasedFolderName(folder.fileName()) && !standing.contains(folder.fileName())
            && !DeleteFolder(folder.filePath()))
            qCWarning(lcPanels) << "The folder of an answer could not be removed:" << folder.filePath();
}

} // namespace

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
            return fail(FileOperationFailure(TFileOperation::Write, path, SystemReason(errno)));
    }
    // Locked before anything is in it: no other program settles it meanwhile.
    int fd = -1;
    QString lockReason;
    const TLock lock = PublishWaitingFile(folder, &fd, &lockReason);
    const auto giveUp = [&](const QString& why) {
        if (fd >= 0)
            ::close(fd);
        if (lock != TLock::Held && !DeleteFolder(folder))
            qCWarning(lcPanels) << "A folder of kept files could not be removed:" << folder;
        return fail(why);
    };
    // Where locks are not supported (some network folders) the read goes on without one.
    if (lock == TLock::Unsupported)
        qCWarning(lcPanels) << "The waiting file of kept files could not be locked; the read goes on without the lock:"
                            << QDir(folder).filePath(kWaitingName) << lockReason;
    else if (lock != TLock::Taken)
        return giveUp(FileOperationFailure(TFileOperation::Write, QDir(folder).filePath(kWaitingName), lockReason));
    // Locked now: the folder takes the version folder's access (as its waiting file did), so
    // another user's program gets a true answer, and settles the folder once no program waits
    // on it.
    ShareAsVersion(folder, true);
    // The record first: a copy never stands without it.
    QStringList names;
    for (const auto& kept : files)
        names << kept.first;
    QString why;
    if (!WriteRecord(folder, names, {}, &why))
        return giveUp(why);
    for (const auto& [name, bytes] : files) {
        const QString kept = QDir(folder).filePath(name);
        if (!WriteFileAtomically(kept, {bytes}, &why))
            return giveUp(FileOperationFailure(TFileOperation::Write, kept, why));
        ShareAsVersion(kept, false);
    }
    WaitingFolders().insert(FolderKey(folder), fd);
    return folder;
}

bool RecordKeptFiles(const QString& keptFolder, const TKeptFiles& coming, QString* error)
{
    QStringList names;
    for (const QFileInfo& entry : KeptEntries(keptFolder))
        names << entry.fileName();
    if (WriteRecord(keptFolder, names, coming, error))
        return true;
    qCWarning(lcPanels) << "What the read writes could not be recorded beside the kept files:" << keptFolder
                        << (error ? *error : QString());
    return false;
}

TPutBack PutBackKeptFiles(const QString& keptFolder, QString* told)
{
    const QString versionFolder = QFileInfo(keptFolder).absolutePath();
    const TRecord record = ReadRecord(keptFolder);
    bool setAside = false;
    bool replaced = false;
    const auto tell = [told](const QString& line) {
        if (told)
            *told += (told->isEmpty() ? QString() : QStringLiteral("\n")) + line;
    };
    for (const QFileInfo& entry : KeptEntries(keptFolder)) {
        if (!entry.isFile() || entry.isSymLink())
            continue;
        const QString target = KeptFileTarget(versionFolder, entry.fileName());
        if (HoldsCopy(target, entry)) {
            // The file holds the copy already (nothing of the read was written): nothing goes back.
            if (!QFile::remove(entry.filePath()))
                qCInfo(lcPanels) << "A kept file the panel's file holds already stays with its folder:" << entry.filePath();
            continue;
        }
        const QByteArray state = FileState(target);
        const bool later = state != "-" && !record.value(entry.fileName()).contains(state);
        // A panel file that cannot be read is no later save: it is set aside for the copy.
        QString damagedAside;
        QString damaged = later ? DamagedPanelFile(target, state) : QString();
        if (!damaged.isEmpty()) {
            damagedAside = SetAsidePath(versionFolder, QFileInfo(target).fileName(), QFileInfo(keptFolder).fileName(),
                                        QStringLiteral(".damaged-"));
            if (const QString failed = MoveOver(target, damagedAside); !failed.isEmpty()) {
                qCWarning(lcPanels) << "A damaged panel file could not be set aside:" << target << failed;
                damaged.clear();
            }
        }
        if (later && damaged.isEmpty()) {
            // Saved since the read left it (by another program, another tool): that save stays,
            // and the copy is set aside beside it.
            const QString aside = SetAsidePath(versionFolder, entry.fileName(), QFileInfo(keptFolder).fileName());
            const QString why = Tr("the panel's file is no longer the one the read left");
            const QString failed = MoveOver(entry.filePath(), aside);
            const QString line = failed.isEmpty()
                ? Tr("%1 is kept as %2: %3").arg(entry.fileName(), QDir::toNativeSeparators(aside), why)
                : Tr("%1 stays in %2: %3").arg(entry.fileName(), QDir::toNativeSeparators(keptFolder), why);
            qCWarning(lcPanels).noquote() << "A kept file was not put back:" << line << failed;
            tell(line);
            setAside = true;
            if (!failed.isEmpty()) {
                StopWaiting(keptFolder);
                LeftByPutBacks().insert(FolderKey(keptFolder));
                return TPutBack::SetAside;
            }
            continue;
        }
        const auto putBack = [&] {
            if (damaged.isEmpty())
                return;
            tell(DamagedLine(target, damaged, damagedAside));
            replaced = true;
        };
        const QString why = PutCopyBack(entry.filePath(), target);
        if (why.isEmpty()) {
            putBack();
            continue;
        }
        qCWarning(lcPanels) << "A kept file could not be put back:" << entry.filePath() << why;
        // The damaged file goes back to its place: the next opening settles it.
        if (!damaged.isEmpty() && !MoveOver(damagedAside, target).isEmpty())
            qCWarning(lcPanels) << "A damaged panel file set aside could not go back:" << damagedAside;
        if (told)
            *told = why;
        // The next opening puts it back: this run no longer holds it.
        StopWaiting(keptFolder);
        LeftByPutBacks().insert(FolderKey(keptFolder));
        return TPutBack::Failed;
    }
    // Every copy is back or aside: what cannot be removed now is let go, never put back again.
    if (!RemoveEmptiedFolder(keptFolder))
        ReleaseKeptFiles(keptFolder);
    StopWaiting(keptFolder);
    return setAside ? TPutBack::SetAside : replaced ? TPutBack::Replaced : TPutBack::Done;
}

bool ReleaseKeptFiles(const QString& keptFolder, QString* error)
{
    const auto stop = qScopeGuard([&keptFolder] { StopWaiting(keptFolder); });
    const QFileInfo kept(keptFolder);
    const QString released = QDir(kept.absolutePath()).filePath(ReleasedFolderName(kept.fileName()));
    // One rename, and no opening finds the folder as kept files again.
    if (MoveOver(keptFolder, released).isEmpty()) {
        if (!DeleteFolder(released))
            qCWarning(lcPanels) << "The kept files let go could not be removed; the next opening removes them:" << released;
        return true;
    }
    // The folder cannot be renamed: the answer is written beside it before anything of it goes.
    const int madeError = ::mkdir(QFile::encodeName(released).constData(), 0700) == 0 ? 0 : errno;
    const bool answered = madeError == 0 || QFileInfo(released).isDir();
    if (!answered)
        qCWarning(lcPanels) << "The answer Yes could not be written beside the kept files:" << released
                            << SystemReason(madeError);
    if (!DeleteFolder(keptFolder)) {
        qCWarning(lcPanels) << "The folder of kept files let go could not be removed:" << keptFolder;
        // Without the answer beside it, a copy still in it goes back at the next opening.
        if (!answered && !KeptEntries(keptFolder).isEmpty()) {
            if (error)
                *error = FileOperationFailure(TFileOperation::Write, released, SystemReason(madeError));
            return false;
        }
        return true;
    }
    if (answered && !QDir().rmdir(released))
        qCWarning(lcPanels) << "The folder of an answer could not be removed:" << released;
    return true;
}

QString KeptForAnotherProgram(const QString& panelFile)
{
    const QFileInfo file(panelFile);
    const QDir version(file.absolutePath());
    for (const QFileInfo& folder :
         version.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString key = FolderKey(folder.filePath());
        if (!IsKeptFolderName(folder.fileName()) || WaitingFolders().contains(key) || LeftByPutBacks().contains(key))
            continue;
        const auto keepsThisPanel = [&folder, &file] {
            for (const QFileInfo& entry : KeptEntries(folder.filePath()))
                if (entry.fileName().compare(file.fileName(), Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        // Only asked: a shared lock, which no other program asking at the same time takes for
        // a program that waits.
        int fd = -1;
        QString reason;
        switch (LockFolder(folder.filePath(), &fd, &reason, LOCK_SH)) {
        case TLock::Held:
            if (keepsThisPanel())
                return Tr("Another program waits for the answer to a read from this panel; until it is given, the panel is shown here as it is and nothing is changed or saved.");
            break;
        case TLock::Unexamined:
            // Which panel it keeps cannot be seen either: any may be the one read.
            if (!folder.isReadable() || keepsThisPanel())
                return Tr("%1 is kept for a read from a panel; whether another program still waits for its answer cannot be found out (%2), so the panel is shown here as it is and nothing is changed or saved.")
                    .arg(QDir::toNativeSeparators(QDir(folder.filePath()).filePath(kWaitingName)), reason);
            break;
        case TLock::Taken:
            ::close(fd);
            [[fallthrough]];
        case TLock::Unsupported:
        case TLock::Missing:
            // No program waits on it, yet its copy was not settled (an opening could not, or the
            // program that waited has ended since): the panel's file is the copy's until the next
            // opening settles it. A folder of an answer Yes goes as it is.
            if (const QFileInfo answer(version.filePath(ReleasedFolderName(folder.fileName())));
                !answer.isDir() && keepsThisPanel())
                return Tr("The configuration kept for a read from this panel has not been put back: the program that read it has ended, or the copy could not be put back when the project was opened. It goes back when the project is opened again; until then the panel is shown here as it is and nothing is changed or saved.");
            break;
        }
    }
    return {};
}

QString KeptReasonNow(const QString& panelFile)
{
    if (const QString reason = KeptForAnotherProgram(panelFile); !reason.isEmpty())
        return reason;
    return Tr("The read from this panel that another program waited on has ended, so the panel shown here may no longer be what its file holds; open the project again to change the panel.");
}

TKeptSettling SettleKeptFiles(const QString& versionFolder, const TProjectDocumentCheck& listed)
{
    TKeptSettling told;
    SettleVersion(versionFolder, listed, true, told);
    return told;
}

TKeptSettling SettleKeptFilesOfProject(const QString& projectFolder)
{
    TKeptSettling told;
    ForEachTakenVersion(projectFolder, [&told](const QString& versionFolder, const TProjectDocumentCheck& check) {
        SettleVersion(versionFolder, check, false, told);
    });
    return told;
}

QString KeptFilesNotice(const TKeptSettling& settled)
{
    QStringList parts;
    if (!settled.NotPutBack.isEmpty())
        parts << Tr("Configurations kept while data was read from a panel were not put back:") + u'\n'
                + settled.NotPutBack.join(u'\n');
    parts << settled.Replaced;
    if (parts.isEmpty())
        return {};
    QString notice = parts.join(u'\n');
    if (!settled.Unsettled.isEmpty())
        notice += u'\n' + Tr("Until the project is opened again, these panels are shown read-only: %1")
                              .arg(QStringList(settled.Unsettled).join(QStringLiteral(", ")));
    // A copy set aside stays beside the panel's files (and goes into the archives of the
    // project) until someone deletes it.
    if (!settled.NotPutBack.filter(QStringLiteral(".kept-")).isEmpty() || !settled.Replaced.isEmpty())
        notice += u'\n' + Tr("A copy kept as a file of its own stays beside the panel's files, and goes with the project when it is exported, until it is deleted; it may be deleted once it is not needed.");
    return notice;
}

QString KeptFilesReadOnlyNotice(const TKeptSettling& settled)
{
    if (settled.ReadOnly.isEmpty())
        return {};
    return settled.ReadOnly.join(u'\n');
}

} // namespace zel
