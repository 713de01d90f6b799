#pragma once
// A named pipe put where the program looks for files, watched from its writer's side: a program
// that opens it for reading (and, with no writer, would wait there for good) is let go and noted,
// so a test of it ends either way and says what happened.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zel::test {

// The pipe is made at the path; its writer's side is tried every few milliseconds until the watch
// ends (a program's read waiting on it lets the writer in, and goes on with nothing to read).
class WatchedPipe {
public:
    explicit WatchedPipe(const QString& path) : fPath(QFile::encodeName(path))
    {
        fMade = ::mkfifo(fPath.constData(), 0644) == 0;
        fWriter = std::thread([this] {
            while (!fStop) {
                const int fd = ::open(fPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    // Only the pipe counts: a file put in its place since is opened by nobody.
                    struct stat status {};
                    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
                        fOpened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~WatchedPipe()
    {
        fStop = true;
        fWriter.join();
    }
    bool Made() const { return fMade; }
    // Somebody opened the pipe for reading.
    bool Opened() const { return fOpened; }

private:
    QByteArray fPath;
    bool fMade = false;
    std::atomic<bool> fStop{false};
    std::atomic<bool> fOpened{false};
    std::thread fWriter;
};

} // namespace zel::test
