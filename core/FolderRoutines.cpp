/*
 * Copies, renames, deletes, compares and atomically writes files, and puts a failure into words.
 * The writers stream their bytes through TMarkedWrite and report success only after its commit, so
 * a failed write is not taken for a finished one. Copying and deleting act on symbolic links
 * themselves and do not follow them into other folders. Operations on a document set first check
 * the names and then take the members from PanelDocumentsIn; a rename also checks its targets
 * before moving anything and rolls back on failure.
 */
#include "core/FolderRoutines.h"
#include "core/FileFailures.h"
#include "core/RegularFile.h"
#include "core/SystemCalls.h"

#include "core/CommonRoutines.h"
#include "core/ADXPropDecl.h"
#include "core/CoreLog.h"
#include "core/PanelDocuments.h"
#include "core/ValidName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <utility>
#include <vector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zel {

namespace {

// Hidden brings in names that start with a dot, and System brings in pipes, sockets, devices and
// broken links. Without them DeleteTree would leave such entries behind and its rmdir would fail,
// and a rename could overlook a name already in use.
constexpr QDir::Filters kAllEntries =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// "docs" and "A.TXT" give "docs/A.TXT", and "docs/" gives the same without a doubled slash. An
// empty folder leaves the bare name, which is relative to the current directory.
QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Copies one file through a temporary file that then replaces the target, so a failed copy
// leaves the old target in place. On a failure *error names the file and why.
bool CopyOneFile(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](TFileOperation operation, const QString& fileName, const QString& reason) {
        if (error)
            *error = FileOperationFailure(operation, fileName, reason);
        return false;
    };
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() && !QFile::remove(target))
        return fail(TFileOperation::Write, target, QString()); // writing through the link would change a file elsewhere
    if (targetInfo.isDir() && !targetInfo.isSymLink())
        return fail(TFileOperation::Write, target, LocalizeText(QStringLiteral("a folder has its name")));
    // Only a regular file is read: a pipe put in its place meanwhile is not waited on.
    QFile in;
    if (QString reason; !OpenRegularFile(in, source, &reason, false))
        return fail(TFileOperation::Read, source, reason);
    TMarkedWrite out;
    if (!out.Open(target))
        return fail(TFileOperation::Write, target, out.Error());
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        // A negative count is an error and zero is the end of the file. Treating both as the end
        // would commit a shortened copy over the old target.
        if (n < 0) {
            out.Cancel();
            return fail(TFileOperation::Read, source, in.errorString());
        }
        if (n == 0)
            break;
        if (!out.Write(QByteArrayView(buffer, n)))
            return fail(TFileOperation::Write, target, out.Error());
    }
    if (!out.Commit())
        return fail(TFileOperation::Write, target, out.Error());
    // Permissions are set after the commit, when the target name refers to the new file. The
    // result is not tested, so a file system that refuses them does not make the copy fail.
    QFile::setPermissions(target, QFileInfo(source).permissions());
    return true;
}

// What a symbolic link holds, as it was made: a relative link stays relative. Empty when it
// cannot be read.
QByteArray RawLinkTarget(const QString& link)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    // readlink adds no terminator and cuts a long target silently, so a result that fills the
    // buffer counts as unreadable; at most 4095 bytes are accepted. Truncating the array then
    // leaves it terminated for the symlink call.
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    return target;
}

// Recreates a symbolic link in the target folder holding what the original holds, so a link
// relative to its folder points as it did, within the new folder.
bool CopyLink(const QFileInfo& link, const QString& target)
{
    // The link is read before the target is touched, so an unreadable link leaves the old target
    // where it was.
    const QByteArray points = RawLinkTarget(link.filePath());
    if (points.isEmpty())
        return false;
    const QFileInfo targetInfo(target);
    // exists() follows a link and is false for a broken one, hence the extra isSymLink test. The
    // old entry must go first because symlink fails when the name is taken.
    if ((targetInfo.exists() || targetInfo.isSymLink()) && !QFile::remove(target))
        return false;
    return ::symlink(points.constData(), QFile::encodeName(target).constData()) == 0;
}

// A file left out of a copy, as the technician reads it: its name and what it is.
QString LeftOutEntry(const QString& name, const QString& kind)
{
    return QStringLiteral("%1 (%2)").arg(name, kind);
}

// Removes the contents before the folder, since rmdir takes only an empty one. The call stands
// before "&& ok" so that a failure does not stop the rest from being deleted; the result is still
// false at the end.
bool DeleteTree(const QString& folder)
{
    bool ok = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(kAllEntries);
    for (const QFileInfo& entry : entries) {
        if (IsSubFolder(entry.fileName(), FileAttributes(entry)))
            ok = DeleteTree(entry.filePath()) && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok; // a link is removed, not followed
    }
    return QDir().rmdir(folder) && ok;
}

} // namespace

quint32 FileAttributes(const QFileInfo& entry)
{
    // A link to a folder gets 0, which is what keeps DeleteTree from descending into the folder it
    // points to.
    return (entry.isDir() && !entry.isSymLink()) ? faDirectory : 0;
}

bool IsDirectoryAttr(quint32 attributes)
{
    return (attributes & faDirectory) != 0;
}

bool IsSubFolder(const QString& name, quint32 attributes)
{
    return IsDirectoryAttr(attributes) && name != QLatin1String(".") && name != QLatin1String("..");
}

namespace {

// Common body of the two public writers, which differ in the mode given to Open. The parts are
// written one after another as a single file, and their bytes must stay valid until the call
// returns, since they are only views.
bool WriteAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts, QString* error,
                     bool ownerOnly)
{
    auto fail = [error, &fileName](const QString& reason) {
        if (error)
            *error = WriteFailureReason(fileName, reason);
        return false;
    };
    if (fileName.isEmpty())
        return fail(LocalizeText(QStringLiteral("no file name")));
    TMarkedWrite file;
    if (!file.Open(fileName, ownerOnly ? TMarkedWrite::TMode::DurableOwnerOnly : TMarkedWrite::TMode::Durable))
        return fail(file.Error());
    for (QByteArrayView part : parts)
        if (!file.Write(part))
            return fail(file.Error());
    if (!file.Commit())
        return fail(file.Error());
    return true;
}

} // namespace

// Looks for a cause that can be told plainly, in order: an impossible name, a full device, a
// folder that cannot be written, a file that cannot be written. If none applies the caller's
// systemReason is returned, which may be empty.
QString WriteFailureReason(const QString& fileName, const QString& systemReason)
{
    // The name itself first, as the system judges it (a name too long for the file system), also
    // for an operation that gave no reason of its own (a folder made with mkpath).
    struct stat status {};
    // Other errors of lstat are passed over, since a file still to be created is normally missing
    // and ENOENT says nothing about the failure.
    if (::lstat(QFile::encodeName(fileName).constData(), &status) != 0 && (errno == ENAMETOOLONG || errno == ELOOP))
        return SystemReason(errno);
    const QFileInfo file(fileName);
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    struct statvfs space {};
    // f_bavail counts the blocks open to ordinary users, so a device whose remaining blocks are
    // reserved for the superuser is also told as full.
    if (::statvfs(folder.constData(), &space) == 0 && space.f_bavail == 0)
        return LocalizeText(QStringLiteral("no space left on the device"));
    if (::access(folder.constData(), W_OK) != 0) {
        // A folder moved or deleted meanwhile is no folder to write in: the system says so.
        if (errno == ENOENT || errno == ENOTDIR)
            return SystemReason(errno);
        return LocalizeText(QStringLiteral("not writable"));
    }
    if (file.exists() && !file.isWritable())
        return LocalizeText(QStringLiteral("not writable"));
    return systemReason;
}

QString FileOperationFailure(TFileOperation operation, const QString& fileName, const QString& systemReason)
{
    // The state of the folder does not explain a failed read, so a read keeps the system's reason
    // and the other operations look for a better one.
    QString reason = operation == TFileOperation::Read ? systemReason : WriteFailureReason(fileName, systemReason);
    if (reason.isEmpty())
        reason = LocalizeText(QStringLiteral("the system gave no reason"));
    const QString file = QDir::toNativeSeparators(fileName);
    switch (operation) {
    // The two-argument arg fills both places in one pass, so a file name that contains "%2" is
    // left as it is.
    case TFileOperation::Read: return LocalizeText(QStringLiteral("Cannot read \"%1\": %2")).arg(file, reason);
    case TFileOperation::Rename: return LocalizeText(QStringLiteral("Cannot rename \"%1\". %2")).arg(file, reason);
    case TFileOperation::Delete: return LocalizeText(QStringLiteral("Cannot delete \"%1\". %2")).arg(file, reason);
    case TFileOperation::Write: break;
    }
    return LocalizeText(QStringLiteral("Cannot write file \"%1\". %2")).arg(file, reason);
}

bool WriteFileAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts, QString* error)
{
    return WriteAtomically(fileName, parts, error, false);
}

bool WriteOwnerOnlyFileAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts,
                                  QString* error)
{
    return WriteAtomically(fileName, parts, error, true);
}

// Tests the name twice: at the start, to avoid writing in vain, and in CommitAsNew, for a file
// that appeared meanwhile. Taken leaves *error unset, because it is an outcome of its own and not
// a failure.
TNewFileWrite WriteNewFileAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts,
                                     QString* error)
{
    auto fail = [error, &fileName](const QString& reason) {
        if (error)
            *error = WriteFailureReason(fileName, reason);
        return TNewFileWrite::Failed;
    };
    if (fileName.isEmpty())
        return fail(LocalizeText(QStringLiteral("no file name")));
    struct stat there {};
    // lstat does not follow links, so even a broken link counts as a taken name.
    if (::lstat(QFile::encodeName(fileName).constData(), &there) == 0)
        return TNewFileWrite::Taken;
    TMarkedWrite file;
    if (!file.Open(fileName, TMarkedWrite::TMode::NewFile))
        return fail(file.Error());
    for (QByteArrayView part : parts)
        if (!file.Write(part))
            return fail(file.Error());
    if (file.CommitAsNew())
        return TNewFileWrite::Written;
    return file.NameTaken() ? TNewFileWrite::Taken : fail(file.Error());
}

bool WriteOwnerOnlyCopyAtomically(const QString& fileName, QByteArrayView bytes, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (fileName.isEmpty())
        return fail(LocalizeText(QStringLiteral("no file name")));
    // Created owner-only, never an existing file or a link.
    TMarkedWrite copy;
    // The chain stops at the first step that fails, so Error() tells of that step. The reason is
    // passed on as it is, without WriteFailureReason.
    if (!copy.Open(fileName, TMarkedWrite::TMode::OwnerOnlyCopy) || !copy.Write(bytes) || !copy.Commit())
        return fail(copy.Error());
    return true;
}

// Opens the file for a comparison in pieces: call Expect for each part in file order, then
// SameToTheEnd once. A file that cannot be opened compares as different.
TFileComparison::TFileComparison(const QString& fileName)
{
    // A pipe or a device in the file's place is no file that holds the bytes.
    fSame = OpenRegularFile(fFile, fileName);
}

// Each call goes on reading where the last one stopped. For 20000 bytes it compares 16384 and then
// 3616. A short read counts as a difference, and once fSame is false the loop reads no more.
void TFileComparison::Expect(QByteArrayView bytes)
{
    char buffer[16384];
    for (qsizetype at = 0; fSame && at < bytes.size();) {
        const qint64 want = std::min<qint64>(qint64(sizeof buffer), bytes.size() - at);
        fSame = fFile.read(buffer, want) == want && std::memcmp(buffer, bytes.data() + at, size_t(want)) == 0;
        at += want;
    }
}

bool TFileComparison::SameToTheEnd()
{
    char more = 0;
    // One more byte is asked for, and just a count of 0 proves the end. Without this a longer file
    // that begins with the expected bytes would pass as equal.
    fSame = fSame && fFile.read(&more, 1) == 0;
    return fSame;
}

namespace {
const QLatin1String kAsidePrefix(".deleting-");
const QLatin1String kKeptPrefix(".keeping-");
const QLatin1String kReleasedPrefix(".released-");

// The prefix followed by one digit or more, nothing else.
bool IsPrefixAndDigits(const QString& name, QLatin1String prefix)
{
    // ".deleting-1700" matches, while ".deleting-" and ".deleting-17a" do not, so a folder that
    // merely shares the prefix is not taken for one of these.
    if (!name.startsWith(prefix) || name.size() == prefix.size())
        return false;
    for (const QChar c : QStringView(name).mid(prefix.size()))
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

QString NewAsideFolderName()
{
    return kAsidePrefix + QString::number(QDateTime::currentMSecsSinceEpoch());
}

bool IsAsideFolderName(const QString& name)
{
    return IsPrefixAndDigits(name, kAsidePrefix);
}

QString KeptFolderName(qint64 stamp)
{
    return kKeptPrefix + QString::number(stamp);
}

bool IsKeptFolderName(const QString& name)
{
    return IsPrefixAndDigits(name, kKeptPrefix);
}

QString ReleasedFolderName(const QString& keptFolderName)
{
    if (!IsKeptFolderName(keptFolderName))
        return {};
    return kReleasedPrefix + keptFolderName.mid(kKeptPrefix.size());
}

bool IsReleasedFolderName(const QString& name)
{
    return IsPrefixAndDigits(name, kReleasedPrefix);
}

bool WriteTextFile(const QString& fileName, const QString& text)
{
    return WriteFileAtomically(fileName, {text.toLatin1()});
}

bool CopyFolder(const QString& sourceFolder, const QString& targetFolder)
{
    return CopyFolder(sourceFolder, targetFolder, nullptr);
}

QString FolderReadFailure(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return QString();
    // A folder moved or deleted meanwhile: the system says why it cannot be read.
    struct stat status {};
    const int code = ::stat(QFile::encodeName(folder).constData(), &status) == 0 ? ENOTDIR : errno;
    return FileOperationFailure(TFileOperation::Read, folder, SystemReason(code));
}

bool CopyFolder(const QString& sourceFolder, const QString& targetFolder, QString* error)
{
    return CopyFolder(sourceFolder, targetFolder, error, nullptr);
}

bool CopyFolder(const QString& sourceFolder, const QString& targetFolder, QString* error, QStringList* leftOut)
{
    const QFileInfo source(sourceFolder);
    if (sourceFolder.isEmpty() || targetFolder.isEmpty())
        return false;
    if (const QString failure = FolderReadFailure(sourceFolder); !failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    if (!QDir().mkpath(targetFolder)) {
        if (error)
            *error = FileOperationFailure(TFileOperation::Write, targetFolder);
        return false;
    }
    const QFileInfo target(targetFolder);
    if (source.canonicalFilePath() == target.canonicalFilePath())
        return true; // every file is its own copy already
    bool ok = true;
    const QFileInfoList entries = QDir(sourceFolder).entryInfoList(kAllEntries);
    for (const QFileInfo& entry : entries) {
        const QString to = JoinPath(targetFolder, entry.fileName());
        if (entry.isSymLink()) {
            if (!entry.isDir())
                ok = CopyLink(entry, to) && ok;
            else if (leftOut)
                *leftOut << LeftOutEntry(entry.fileName(), Tr("a link to a folder"));
        } else if (const QString kind = NonRegularKind(entry.filePath(), false); !kind.isEmpty()) {
            // A pipe, a device or a socket is never opened: it is left out and named.
            if (!entry.isDir()) {
                qCWarning(lcCore) << "Copying a folder: leaving out" << entry.filePath() << "(" << kind << ")";
                if (leftOut)
                    *leftOut << LeftOutEntry(entry.fileName(), kind);
            }
        } else if (!entry.isDir()) {
            // The first failure is the one told.
            ok = CopyOneFile(entry.filePath(), to, ok ? error : nullptr) && ok;
        }
    }
    return ok;
}

bool DeleteFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Without its trailing "/", so that a link named as the folder is seen as the link.
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    return DeleteTree(path);
}

bool IsFileOfSet(const QString& fileName, const QString& setName)
{
    return IsPanelDocumentName(fileName, setName);
}

namespace {

// The files of the set, and whether every target name is free.
QStringList FileSetMembers(const QString& folder, const QString& oldName, const QString& newName, bool* free)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList members = PanelDocumentsIn(folder, oldName);
    QSet<QString> own;     // the set's own files, folded
    for (const QString& member : members)
        own.insert(member.toCaseFolded());
    *free = true;
    for (const QString& entry : dir.entryList(kAllEntries)) {
        const QString folded = entry.toCaseFolded();
        for (const QString& member : members)
            if (!own.contains(folded) && folded == (newName + member.mid(oldName.size())).toCaseFolded())
                *free = false;
    }
    return members;
}

} // namespace

bool FileSetTargetsFree(const QString& folder, const QString& oldName, const QString& newName)
{
    if (!IsValidName(oldName) || !IsValidName(newName))
        return false;
    bool free = false;
    FileSetMembers(folder, oldName, newName, &free);
    return free;
}

TFileSetMove RenameFileSet(const QString& folder, const QString& oldName, const QString& newName,
                           QString* failedEntry, const std::function<void()>& afterEachMove)
{
    if (!IsValidName(oldName) || !IsValidName(newName))
        return TFileSetMove::Failed;
    // Every target must be free before anything moves.
    bool free = false;
    const QStringList members = FileSetMembers(folder, oldName, newName, &free);
    if (!free)
        return TFileSetMove::TargetExists;
    std::vector<std::pair<QString, QString>> moved;
    for (const QString& member : members) {
        const QString from = JoinPath(folder, member);
        const QString to = JoinPath(folder, newName + member.mid(oldName.size()));
        if (from == to)
            continue;
        if (!QFile::rename(from, to)) {
            qCWarning(lcCore) << "Cannot rename" << from << "to" << to << "; moving the set back";
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                if (!QFile::rename(it->second, it->first))
                    qCWarning(lcCore) << "Cannot move" << it->second << "back to" << it->first;
            if (failedEntry)
                *failedEntry = member;
            return TFileSetMove::Failed;
        }
        moved.emplace_back(from, to);
        if (afterEachMove)
            afterEachMove();
    }
    return TFileSetMove::Moved;
}

bool DeleteFileSet(const QString& folder, const QString& setName)
{
    if (!IsValidName(setName))
        return false;
    bool ok = true;
    for (const QString& member : PanelDocumentsIn(folder, setName))
        ok = QFile::remove(JoinPath(folder, member)) && ok;
    return ok;
}

QString FindFileNoCase(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty())
        return {};
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(kAllEntries);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            const qsizetype cut = path.size() - name.size();
            return path.left(cut) + entry;
        }
    }
    return {};
}

} // namespace zel
