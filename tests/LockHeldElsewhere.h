#pragma once
// Another program holding a file locked (flock, exclusively) until the test lets it go: a process
// of its own, forked, that only opens, locks, tells and waits.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zel::test {

class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& lockFile)
    {
        if (::pipe(fToChild) != 0 || ::pipe(fFromChild) != 0)
            return;
        const QByteArray path = QFile::encodeName(lockFile);
        fChild = ::fork();
        if (fChild == 0) {
            const int fd = ::open(path.constData(), O_RDONLY);
            char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            (void)!::write(fFromChild[1], &held, 1);
            (void)!::read(fToChild[0], &held, 1);
            ::_exit(0);
        }
        char held = 0;
        fHeld = fChild > 0 && ::read(fFromChild[0], &held, 1) == 1 && held == 1;
    }
    ~LockHeldElsewhere()
    {
        Release();
        for (int fd : {fToChild[0], fToChild[1], fFromChild[0], fFromChild[1]})
            if (fd >= 0)
                ::close(fd);
    }
    // The lock was taken by the other process.
    bool Held() const { return fHeld; }
    // The other process ends, and its lock with it.
    void Release()
    {
        if (fChild <= 0)
            return;
        char go = 0;
        (void)!::write(fToChild[1], &go, 1);
        int status = 0;
        ::waitpid(fChild, &status, 0);
        fChild = -1;
    }

private:
    int fToChild[2] = {-1, -1};
    int fFromChild[2] = {-1, -1};
    pid_t fChild = -1;
    bool fHeld = false;
};

} // namespace zel::test
