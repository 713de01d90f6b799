#pragma once
// Names of the program's own marked files (core/MarkedFiles.h) as runs leave them: one of a run
// that has ended, one of a program that still runs.

#include <QString>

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

// The temporary file a write cut by a kill left (each call another run's); and one another
// running program (the one that started these tests) is writing now.
inline QString LeftoverOfEndedRun() { return MarkedName("tmp", EndedProcessId()); }
inline QString TemporaryOfRunningProgram() { return MarkedName("tmp", ::getppid()); }

} // namespace zel::test
