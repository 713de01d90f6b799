#pragma once
// What the files of a folder hold, to see that leaving changed none of them; and a watch on a
// folder that sees any file written, made, moved or removed there.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace zel::test {

inline QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below the folder with what it holds.
inline std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files[QDir(folder).relativeFilePath(it.filePath())] = FileBytes(it.filePath());
    }
    return files;
}

// Every change of the folder's entries from its making on: a file written (also through a
// temporary file renamed over it), made, moved, removed, or its rights changed.
class TFolderWatch {
public:
    explicit TFolderWatch(const QString& folder)
        : fFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fFd >= 0)
            fWatch = ::inotify_add_watch(fFd, QFile::encodeName(folder).constData(),
                                         IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                                             | IN_ATTRIB);
    }
    ~TFolderWatch()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    TFolderWatch(const TFolderWatch&) = delete;
    TFolderWatch& operator=(const TFolderWatch&) = delete;

    bool Watching() const { return fWatch >= 0; }
    // The names of the entries changed since the last call (each once).
    QStringList Changed()
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = fFd < 0 ? -1 : ::read(fFd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (!name.isEmpty() && !fChanged.contains(name))
                    fChanged << name;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return std::exchange(fChanged, {});
    }

private:
    int fFd = -1;
    int fWatch = -1;
    QStringList fChanged;
};

} // namespace zel::test
