#pragma once
// What keeps the program from emptying or removing a folder whatever its rights, as a read-only
// mount or a file another tool made immutable does. Both need root and a file system that
// allows them; where they cannot be had, IsValid() is false and the test skips. Each lasts as
// long as its object, or until Lift().

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zel::test {

// The folder mounted read-only on itself: nothing in it can be written, renamed or deleted, and
// the folder itself cannot be renamed or removed.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder) : fPath(QFile::encodeName(folder))
    {
        if (::mount(fPath.constData(), fPath.constData(), nullptr, MS_BIND, nullptr) != 0)
            return;
        fMounted = true;
        fValid = ::mount(nullptr, fPath.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~TReadOnlyFolder() { Lift(); }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

    bool IsValid() const { return fValid; }
    void Lift()
    {
        if (fMounted)
            ::umount2(fPath.constData(), MNT_DETACH);
        fMounted = false;
    }

private:
    QByteArray fPath;
    bool fMounted = false;
    bool fValid = false;
};

// The file made immutable: it cannot be changed, renamed or deleted, so neither can the folder
// that holds it be removed; the folder itself can still be renamed.
class TImmutableFile {
public:
    explicit TImmutableFile(const QString& file) : fPath(QFile::encodeName(file)) { fValid = SetImmutable(true); }
    ~TImmutableFile() { Lift(); }
    TImmutableFile(const TImmutableFile&) = delete;
    TImmutableFile& operator=(const TImmutableFile&) = delete;

    bool IsValid() const { return fValid; }
    // The file's new place, when the folder holding it was renamed.
    void Moved(const QString& file) { fPath = QFile::encodeName(file); }
    void Lift()
    {
        if (fValid)
            SetImmutable(false);
        fValid = false;
    }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(fPath.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray fPath;
    bool fValid = false;
};

} // namespace zel::test
