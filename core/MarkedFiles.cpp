#include "core/MarkedFiles.h"

#include "core/SystemCalls.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <utility>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

const QLatin1String kMarkPrefix(".zelcor-");

// The kind of a marked name; false for any other name. The number in it may be any: it only
// tells which process made the file, never whether the file is in use.
bool ParseMarkedName(const QString& fileName, QString* kind)
{
    static const QRegularExpression marked(QStringLiteral("^\\.zelcor-([a-z]+)--?[0-9]{1,19}-[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = marked.match(fileName);
    if (!match.hasMatch())
        return false;
    *kind = match.captured(1);
    return true;
}

// Takes the lock of the open file without waiting. A file system that keeps no locks (EBADF,
// ENOLCK, EINVAL) holds none: the file is then told from a leftover by nobody, and never removed.
enum class TTaken { Taken, Held, NoLocks };
TTaken TakeLock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return TTaken::Taken;
    return errno == EWOULDBLOCK ? TTaken::Held : TTaken::NoLocks;
}

} // namespace

QString NewMarkedFileName(QLatin1String kind)
{
    return kMarkPrefix + kind + u'-' + QString::number(::getpid()) + u'-' + RandomNamePart();
}

bool IsMarkedFileName(const QString& fileName, QLatin1String kind)
{
    QString found;
    return ParseMarkedName(fileName, &found) && found == kind;
}

bool IsTemporaryFileName(const QString& fileName)
{
    return IsMarkedFileName(fileName, kTemporaryKind);
}

// ---- The lock ----

TMarkedFileLock::~TMarkedFileLock()
{
    Release();
}

TMarkedFileLock::TMarkedFileLock(TMarkedFileLock&& other) noexcept
    : fFd(std::exchange(other.fFd, -1))
    , fPath(std::exchange(other.fPath, QString()))
{
}

TMarkedFileLock& TMarkedFileLock::operator=(TMarkedFileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fFd = std::exchange(other.fFd, -1);
        fPath = std::exchange(other.fPath, QString());
    }
    return *this;
}

void TMarkedFileLock::Release()
{
    if (fFd >= 0)
        ::close(fFd); // the lock goes with the last descriptor of this opening
    fFd = -1;
    fPath.clear();
}

bool TMarkedFileLock::PathNamesFile() const
{
    struct stat named {};
    struct stat held {};
    return fFd >= 0 && ::lstat(QFile::encodeName(fPath).constData(), &named) == 0 && ::fstat(fFd, &held) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

bool TMarkedFileLock::Remove(QString* error)
{
    const auto fail = [this, error](int code) {
        if (error)
            *error = SystemReason(code);
        Release();
        return false;
    };
    if (!Held())
        return fail(EBADF);
    if (!PathNamesFile())
        return fail(ENOENT);
    if (::unlink(QFile::encodeName(fPath).constData()) != 0)
        return fail(errno);
    Release();
    return true;
}

bool TMarkedFileLock::MoveTo(const QString& path, QString* error)
{
    const auto fail = [error](int code) {
        if (error)
            *error = SystemReason(code);
        return false;
    };
    if (!Held() || !PathNamesFile())
        return fail(ENOENT);
    struct stat there {};
    const QByteArray to = QFile::encodeName(path);
    if (::lstat(to.constData(), &there) == 0)
        return fail(EEXIST);
    if (::rename(QFile::encodeName(fPath).constData(), to.constData()) != 0)
        return fail(errno);
    fPath = path;
    return true;
}

TMarkedFileFound FindMarkedFile(const QString& path, TMarkedFileLock* lock)
{
    lock->Release();
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return TMarkedFileFound::NoFile;
    // Never through a link, and without waiting on what is no regular file (it may have changed
    // since). Opened for reading, so that letting it go again writes nothing; for writing where a
    // network share locks only what is open so.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (const int mode : {O_RDONLY, O_RDWR}) {
        const int fd = ::open(name.constData(), mode | kFlags);
        if (fd < 0) {
            if (errno == ENOENT || errno == ELOOP || errno == ENXIO)
                return TMarkedFileFound::NoFile;
            continue;
        }
        TMarkedFileLock taken(fd, path);
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
            return TMarkedFileFound::NoFile;
        switch (TakeLock(fd)) {
        case TTaken::Taken:
            if (!taken.PathNamesFile())
                return TMarkedFileFound::InUse; // replaced meanwhile
            *lock = std::move(taken);
            return TMarkedFileFound::Leftover;
        case TTaken::Held:
            return TMarkedFileFound::InUse;
        case TTaken::NoLocks:
            break;
        }
    }
    // A file whose lock cannot be asked is left as in use.
    return TMarkedFileFound::InUse;
}

// ---- The writer ----

TMarkedWrite::~TMarkedWrite()
{
    Cancel();
}

bool TMarkedWrite::Fail(int code)
{
    fError = SystemReason(code);
    Cancel();
    return false;
}

bool TMarkedWrite::Open(const QString& fileName, TMode mode)
{
    Cancel();
    fError.clear();
    const bool copy = mode == TMode::OwnerOnlyCopy;
    // The file written in place of the one there, through a link that has its name.
    const bool replaces = mode == TMode::Durable || mode == TMode::DurableOwnerOnly;
    const bool ownerOnly = mode == TMode::DurableOwnerOnly || copy;
    fSync = !copy;
    fNameTaken = false;
    fTarget = fileName;
    const QFileInfo info(fileName);
    if (info.isSymLink() && replaces)
        fTarget = info.symLinkTarget();
    const QByteArray target = QFile::encodeName(fTarget);
    struct stat existing {};
    const bool exists = replaces && ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Fail(EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0)
        return Fail(EACCES);
    const QString folder = QFileInfo(fTarget).path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + u'/' + NewMarkedFileName(kTemporaryKind);
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
        if (fd < 0) {
            if (errno != EEXIST) {
                fError = SystemReason(errno);
                return false;
            }
            continue;
        }
        // Held from its first moment on, through a second opening for reading, so that letting
        // it go after the rename writes nothing a watcher of the folder would see; through the
        // written one where a network share locks only what is open for writing.
        int lockFd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        TTaken taken = lockFd >= 0 ? TakeLock(lockFd) : TTaken::NoLocks;
        if (taken == TTaken::NoLocks) {
            if (lockFd >= 0)
                ::close(lockFd);
            lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            taken = lockFd >= 0 ? TakeLock(lockFd) : TTaken::NoLocks;
        }
        if (lockFd < 0) {
            const int code = errno;
            ::close(fd);
            ::unlink(name.constData());
            fError = SystemReason(code);
            return false;
        }
        TMarkedFileLock made(lockFd, path);
        struct stat written {};
        struct stat held {};
        // An opening that took it meanwhile for a leftover (it holds it, or has removed it) has it
        // to itself: another name is taken.
        if (taken == TTaken::Held || !made.PathNamesFile() || ::fstat(fd, &written) != 0 || ::fstat(lockFd, &held) != 0
            || written.st_ino != held.st_ino || written.st_dev != held.st_dev) {
            ::close(fd);
            continue;
        }
        fWrite = fd;
        fTemporary = std::move(made);
        // The file it replaces keeps its rights.
        if (!ownerOnly && exists && ::fchmod(fWrite, existing.st_mode & 07777) != 0)
            return Fail(errno);
        return true;
    }
    fError = SystemReason(EEXIST);
    return false;
}

bool TMarkedWrite::Write(QByteArrayView bytes)
{
    if (fWrite < 0)
        return Fail(EBADF);
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fWrite, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? errno : ENOSPC);
        at += written;
        left -= written;
    }
    return true;
}

bool TMarkedWrite::Close()
{
    if (fWrite < 0)
        return Fail(EBADF);
    if (fSync && ::fsync(fWrite) != 0)
        return Fail(errno);
    // Closed before the rename, so that a failure the system tells only then (a network share)
    // keeps the old file; the lock holds the file meanwhile.
    if (::close(std::exchange(fWrite, -1)) != 0)
        return Fail(errno);
    return true;
}

bool TMarkedWrite::Commit(TMarkedFileLock* held)
{
    if (!Close())
        return false;
    if (::rename(QFile::encodeName(fTemporary.Path()).constData(), QFile::encodeName(fTarget).constData()) != 0)
        return Fail(errno);
    TMarkedFileLock written(std::exchange(fTemporary.fFd, -1), fTarget);
    fTemporary.fPath.clear();
    if (held)
        *held = std::move(written);
    return true;
}

bool TMarkedWrite::CommitAsNew()
{
    fNameTaken = false;
    if (!Close())
        return false;
    const QByteArray temporary = QFile::encodeName(fTemporary.Path());
    const QByteArray target = QFile::encodeName(fTarget);
    // The system refuses a name that is taken, also one taken since it was looked at; a file
    // system without that refusal gets a second name for the file instead, which it refuses the
    // same way.
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        const int code = errno;
        if (code != EINVAL && code != ENOSYS && code != ENOTSUP) {
            fNameTaken = code == EEXIST;
            return Fail(code);
        }
        if (::link(temporary.constData(), target.constData()) != 0) {
            fNameTaken = errno == EEXIST;
            return Fail(errno);
        }
        // The file has its name; the temporary one goes with Cancel.
        Cancel();
        return true;
    }
    // The file has the name now: the hold goes, nothing is removed.
    TMarkedFileLock written(std::exchange(fTemporary.fFd, -1), fTarget);
    fTemporary.fPath.clear();
    return true;
}

void TMarkedWrite::Cancel()
{
    if (fWrite >= 0)
        ::close(std::exchange(fWrite, -1));
    if (!fTemporary.Held())
        return;
    if (fTemporary.PathNamesFile())
        ::unlink(QFile::encodeName(fTemporary.Path()).constData());
    fTemporary.Release();
}

} // namespace zel
