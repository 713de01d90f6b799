#pragma once
// Names of the program's own marked files (core/MarkedFiles.h) as runs leave them, and a program
// other than this one that holds such a file while it writes it.

#include <QFile>
#include <QString>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zel::test {

// The id of a process that has ended: a child that exits at once, waited for.
inline qint64 EndedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The name a marked file of that kind made by that process has.
inline QString MarkedName(const char* kind, qint64 pid)
{
    return QStringLiteral(".zelcor-%1-%2-Ab3dE9").arg(QLatin1String(kind)).arg(pid);
}

// The temporary file a write cut by a kill left (each call another run's).
inline QString LeftoverOfEndedRun() { return MarkedName("tmp", EndedProcessId()); }
// The temporary file a run that is still running left by the same name as one it writes: the id
// of a process that runs (the one that started these tests), but the file nobody's.
inline QString TemporaryNamedAsARunningProgram() { return MarkedName("tmp", ::getppid()); }

// Another program that holds the lock of the file (made when missing), as a run of the program
// writing it does, until this object goes: a child process, which ends with it.
class THeldByAnotherProgram {
public:
    explicit THeldByAnotherProgram(const QString& path)
    {
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        fChild = ::fork();
        if (fChild == 0) {
            // Only what it needs: no lock of this process is kept alive by the child.
            if (ready[1] != 3)
                ::dup2(ready[1], 3);
            ::close_range(4, ~0U, 0);
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            if (::write(3, &held, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 'n';
        if (fChild > 0 && ::read(ready[0], &held, 1) == 1)
            fHolds = held == 'y';
        ::close(ready[0]);
    }
    ~THeldByAnotherProgram()
    {
        if (fChild <= 0)
            return;
        ::kill(fChild, SIGKILL);
        int status = 0;
        ::waitpid(fChild, &status, 0);
    }
    THeldByAnotherProgram(const THeldByAnotherProgram&) = delete;
    THeldByAnotherProgram& operator=(const THeldByAnotherProgram&) = delete;

    bool Holds() const { return fHolds; }

private:
    pid_t fChild = -1;
    bool fHolds = false;
};

} // namespace zel::test
