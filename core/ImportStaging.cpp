#include "core/ImportStaging.h"

#include "core/CoreLog.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

const QLatin1String kPrefix(".import-");
const QLatin1String kLockSuffix(".importing");
const QLatin1String kAsideSuffix(".replaced");
// The first line of every lock file of an import; the project's folder name follows.
const QByteArray kSignature("zelcor-import\n");
const QByteArray kProjectKey("project=");

// The staging folder's name of a lock file's name; empty for any other name.
QString StagingNameOf(const QString& lockName)
{
    static const QRegularExpression form(QStringLiteral("^(\\.import-[A-Za-z0-9]{6})\\.importing$"));
    const QRegularExpressionMatch match = form.match(lockName);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool Stands(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// A project folder's name as a lock file gives it: one plain name, never a path.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/');
}

// Removes the staging folder of that name and its folder aside, whatever stands there; an old
// project moved aside goes back in the project's place when that place is empty (the import over
// it was cut before the new one took the place). True when neither stands any longer.
bool RemoveFolders(const QString& projectsDir, const QString& stagingName, const QString& projectName)
{
    const QDir projects(projectsDir);
    const QString aside = projects.filePath(stagingName + kAsideSuffix);
    if (Stands(aside)) {
        if (!IsPlainName(projectName)) {
            qCWarning(lcCore) << "Project import: a project moved aside is left, its project unknown:" << aside;
        } else if (const QString project = projects.filePath(projectName); !Stands(project)) {
            if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(project).constData()) == 0)
                qCWarning(lcCore) << "Project import: a project an import cut short had moved aside is put back:" << project;
            else
                qCWarning(lcCore) << "Project import: cannot put back" << project << "from" << aside << SystemReason(errno);
        } else if (!DeleteFolder(aside)) {
            qCWarning(lcCore) << "Project import: cannot remove the old project's folder" << aside;
        }
    }
    const QString folder = projects.filePath(stagingName);
    if (Stands(folder) && !DeleteFolder(folder))
        qCWarning(lcCore) << "Project import: cannot remove the folder" << folder;
    return !Stands(aside) && !Stands(folder);
}

// The project folder's name a lock file holds; empty when it holds none (or is no lock file of
// an import: then *signed is false).
QString ReadLockFile(int fd, bool* signedFile)
{
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t got = Uninterrupted([&] { return int(::pread(fd, text.data(), size_t(text.size()), 0)); });
    text.truncate(got > 0 ? got : 0);
    *signedFile = text.startsWith(kSignature);
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(kProjectKey))
            return QFile::decodeName(line.mid(kProjectKey.size()));
    return {};
}

} // namespace

TImportStaging::~TImportStaging()
{
    Finish();
}

QString TImportStaging::AsideFolder() const
{
    return fFolder.isEmpty() ? QString() : fFolder + kAsideSuffix;
}

bool TImportStaging::Make(const QString& projectsDir, const QString& projectFolder, QString* error)
{
    Finish();
    const auto fail = [error](const QString& path, int code) {
        if (error)
            *error = FileOperationFailure(TFileOperation::Write, path, SystemReason(code));
        return false;
    };
    const QDir projects(projectsDir);
    const QByteArray record = kSignature + kProjectKey + QFile::encodeName(QFileInfo(QDir::cleanPath(projectFolder)).fileName()) + '\n';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = kPrefix + RandomNamePart();
        const QString lockFile = projects.filePath(name + kLockSuffix);
        const QByteArray lockPath = QFile::encodeName(lockFile);
        // Readable by all, so another user's program finds the lock held; written by the owner only.
        const int fd = Uninterrupted(
            [&] { return ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644); });
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(lockFile, errno);
        }
        // Held before the folder is made, so no other program ever takes the folder for a leftover
        // (one that looks at the new file meanwhile lets it go at once: it holds no signature yet).
        if (Uninterrupted([fd] { return ::flock(fd, LOCK_EX); }) != 0)
            qCWarning(lcCore) << "Project import: the lock file cannot be locked, the import goes on without the lock:"
                              << lockFile << SystemReason(errno);
        const bool written = Uninterrupted([&] { return int(::write(fd, record.constData(), size_t(record.size()))); })
                                 == int(record.size())
                             && ::fsync(fd) == 0;
        const int code = errno;
        const QString folder = projects.filePath(name);
        if (written && ::mkdir(QFile::encodeName(folder).constData(), 0777) == 0) {
            fProjectsDir = projects.path();
            fFolder = folder;
            fLockFile = lockFile;
            fLock = fd;
            return true;
        }
        const int made = written ? errno : code;
        ::unlink(lockPath.constData());
        ::close(fd);
        if (made == EEXIST)
            continue;   // a folder of the technician's of that name
        return fail(written ? folder : lockFile, made);
    }
    return fail(projects.filePath(kPrefix), EEXIST);
}

void TImportStaging::Finish()
{
    if (fLockFile.isEmpty())
        return;
    const QString project = [this] {
        bool signedFile = false;
        return ReadLockFile(fLock, &signedFile);
    }();
    if (RemoveFolders(fProjectsDir, QFileInfo(fFolder).fileName(), project))
        ::unlink(QFile::encodeName(fLockFile).constData());
    else
        qCWarning(lcCore) << "Project import: what is left stays for the next start or import:" << fFolder;
    ::close(fLock);
    fLock = -1;
    fLockFile.clear();
    fFolder.clear();
}

void RemoveCutImportLeftovers(const QString& projectsDir)
{
    if (projectsDir.isEmpty())
        return;
    const QDir projects(projectsDir);
    const QStringList names = projects.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString stagingName = StagingNameOf(name);
        if (stagingName.isEmpty())
            continue;
        const QString lockFile = projects.filePath(name);
        const QByteArray path = QFile::encodeName(lockFile);
        const int fd = Uninterrupted([&] { return ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); });
        if (fd < 0)
            continue;
        const auto leave = [fd] { ::close(fd); };
        struct stat opened {};
        struct stat there {};
        // Only a lock file no run holds is a leftover; one held is in use, one that cannot be
        // locked (a folder without locks) cannot be told and stays.
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)
            || Uninterrupted([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
            leave();
            continue;
        }
        // Still the file of that name (another program may have settled and replaced it meanwhile).
        if (::lstat(path.constData(), &there) != 0 || there.st_dev != opened.st_dev || there.st_ino != opened.st_ino) {
            leave();
            continue;
        }
        bool signedFile = false;
        const QString project = ReadLockFile(fd, &signedFile);
        if (!signedFile) {
            leave();
            continue;
        }
        qCWarning(lcCore) << "Project import: removing what a cut import left:" << projects.filePath(stagingName);
        if (RemoveFolders(projects.path(), stagingName, project)) {
            if (::unlink(path.constData()) != 0)
                qCWarning(lcCore) << "Project import: cannot remove" << lockFile << SystemReason(errno);
        }
        leave();
    }
}

} // namespace zel
