/*
 * Opens a file for reading only if it is a regular file, and otherwise words the reason for the
 * user. OpenRegularFile checks the path, opens it, checks the descriptor again and hands it to the
 * QFile. The followLinks flag must mean the same in every step: it selects stat or lstat, and
 * whether open may follow a final link.
 */
#include "core/RegularFile.h"

#include "core/ADXPropDecl.h"
#include "core/SystemCalls.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

// An empty text means a regular file; callers rely on that.
QString KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return Tr("a named pipe");
    if (S_ISCHR(mode))
        return Tr("a character device");
    if (S_ISBLK(mode))
        return Tr("a block device");
    if (S_ISSOCK(mode))
        return Tr("a socket");
    if (S_ISDIR(mode))
        return Tr("a folder");
    // Reached only for a mode from lstat, as stat reports the link's target.
    if (S_ISLNK(mode))
        return Tr("a symbolic link");
    return Tr("a special file");
}

} // namespace

// Empty also when the path is empty or cannot be examined, so an empty result does not prove that
// a regular file exists.
QString NonRegularKind(const QString& path, bool followLinks)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (name.isEmpty() || (followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return {};
    return KindOfMode(status.st_mode);
}

QString NotRegularFileReason(const QString& path, bool followLinks)
{
    const QString kind = NonRegularKind(path, followLinks);
    if (kind.isEmpty())
        return {};
    // The kind describes the target here, so a second lstat finds out whether the path itself is a
    // link. A link to a pipe then reads "it is a link to a named pipe (target), not a regular
    // file".
    if (followLinks) {
        const QByteArray name = QFile::encodeName(path);
        struct stat link {};
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return Tr("it is a link to %1 (%2), not a regular file")
                .arg(kind, QDir::toNativeSeparators(QFile::symLinkTarget(path)));
    }
    return Tr("it is %1, not a regular file").arg(kind);
}

bool OpenRegularFile(QFile& file, const QString& path, QString* reason, bool followLinks)
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    // The caller's file is closed even if the new path then fails.
    if (file.isOpen())
        file.close();
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return fail(SystemReason(ENOENT));
    // Looked at before it is opened: a device is never opened at all.
    struct stat status {};
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return fail(SystemReason(errno));
    if (!S_ISREG(status.st_mode))
        return fail(NotRegularFileReason(path, followLinks));
    // Opened without waiting, and looked at again: what was opened is what is read.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    // Without O_NONBLOCK, a pipe put in place after the first check could block the open until a
    // writer appears.
    const int fd = Uninterrupted([&] { return ::open(name.constData(), flags); });
    if (fd < 0)
        return fail(SystemReason(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        // Saved first, because close may change errno.
        const int code = errno;
        ::close(fd);
        return fail(SystemReason(code));
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fail(Tr("it is %1, not a regular file").arg(KindOfMode(opened.st_mode)));
    }
    // The flag served the open only; reads then use the normal blocking mode.
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags >= 0)
        ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

} // namespace zel
