#include "core/MarkedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <limits>
#include <cstring>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

const QLatin1String kMarkPrefix(".zelcor-");

QString RandomPart()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return part;
}

// The kind and the maker's process id of a marked name; false for any other name.
bool ParseMarkedName(const QString& fileName, QString* kind, qint64* pid)
{
    static const QRegularExpression marked(QStringLiteral("^\\.zelcor-([a-z]+)-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = marked.match(fileName);
    if (!match.hasMatch())
        return false;
    *kind = match.captured(1);
    *pid = match.captured(2).toLongLong();
    return true;
}

QMutex& InUseMutex()
{
    static QMutex mutex;
    return mutex;
}
QSet<QString>& InUse()
{
    static QSet<QString> names;
    return names;
}
bool IsInUse(const QString& fileName)
{
    QMutexLocker lock(&InUseMutex());
    return InUse().contains(fileName);
}

} // namespace

QString NewMarkedFileName(QLatin1String kind)
{
    return kMarkPrefix + kind + u'-' + QString::number(::getpid()) + u'-' + RandomPart();
}

bool IsMarkedFileName(const QString& fileName, QLatin1String kind)
{
    QString found;
    qint64 pid = 0;
    return ParseMarkedName(fileName, &found, &pid) && found == kind;
}

bool IsTemporaryFileName(const QString& fileName)
{
    return IsMarkedFileName(fileName, kTemporaryKind);
}

bool MarkedFileMakerEnded(const QString& fileName)
{
    QString kind;
    qint64 pid = 0;
    if (!ParseMarkedName(fileName, &kind, &pid))
        return false;
    if (pid == qint64(::getpid()))
        return !IsInUse(fileName); // an earlier run that had this process id
    if (pid > qint64(std::numeric_limits<pid_t>::max()))
        return true;
    // EPERM: the process runs under another user.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

TMarkedFileInUse::TMarkedFileInUse(const QString& fileName) : fName(fileName)
{
    QMutexLocker lock(&InUseMutex());
    InUse().insert(fName);
}

TMarkedFileInUse::~TMarkedFileInUse()
{
    QMutexLocker lock(&InUseMutex());
    InUse().remove(fName);
}

// ---- The writer ----

TMarkedWrite::~TMarkedWrite()
{
    Cancel();
}

bool TMarkedWrite::Fail(int code)
{
    fError = QString::fromLocal8Bit(std::strerror(code));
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
        const QString temporaryName = NewMarkedFileName(kTemporaryKind);
        {
            QMutexLocker lock(&InUseMutex());
            InUse().insert(temporaryName);
        }
        const QString path = folder + u'/' + temporaryName;
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              ownerOnly ? 0600 : 0666);
        if (fd >= 0) {
            fFd = fd;
            fTemporary = path;
            // The file it replaces keeps its rights.
            if (!ownerOnly && exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
                return Fail(errno);
            return true;
        }
        const int code = errno;
        {
            QMutexLocker lock(&InUseMutex());
            InUse().remove(temporaryName);
        }
        if (code != EEXIST) {
            fError = QString::fromLocal8Bit(std::strerror(code));
            return false;
        }
    }
    fError = QString::fromLocal8Bit(std::strerror(EEXIST));
    return false;
}

bool TMarkedWrite::Write(QByteArrayView bytes)
{
    if (fFd < 0)
        return Fail(EBADF);
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fFd, at, size_t(left));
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
    if (fFd < 0)
        return Fail(EBADF);
    if (fSync && ::fsync(fFd) != 0)
        return Fail(errno);
    const int fd = fFd;
    fFd = -1;
    if (::close(fd) != 0)
        return Fail(errno);
    return true;
}

bool TMarkedWrite::Commit()
{
    if (!Close())
        return false;
    if (::rename(QFile::encodeName(fTemporary).constData(), QFile::encodeName(fTarget).constData()) != 0)
        return Fail(errno);
    QMutexLocker lock(&InUseMutex());
    InUse().remove(QFileInfo(fTemporary).fileName());
    fTemporary.clear();
    return true;
}

bool TMarkedWrite::CommitAsNew()
{
    fNameTaken = false;
    if (!Close())
        return false;
    const QByteArray temporary = QFile::encodeName(fTemporary);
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
    QMutexLocker lock(&InUseMutex());
    InUse().remove(QFileInfo(fTemporary).fileName());
    fTemporary.clear();
    return true;
}

void TMarkedWrite::Cancel()
{
    if (fFd >= 0) {
        ::close(fFd);
        fFd = -1;
    }
    if (!fTemporary.isEmpty()) {
        ::unlink(QFile::encodeName(fTemporary).constData());
        QMutexLocker lock(&InUseMutex());
        InUse().remove(QFileInfo(fTemporary).fileName());
        fTemporary.clear();
    }
}

} // namespace zel
