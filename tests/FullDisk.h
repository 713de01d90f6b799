#pragma once
// A small file system of its own (tmpfs) that a test can fill to the last block, to see what the
// program does with a full disk. Mounting needs root and a kernel that allows it here; where it
// cannot be had, IsValid() is false and the test skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace zel::test {

class TFullDisk {
public:
    // Mounted on the folder given (made when missing; what it held is hidden while mounted), or
    // on a temporary folder of its own.
    explicit TFullDisk(const QString& at = QString(), int kilobytes = 256)
        : fPath(at.isEmpty() ? fMountPoint.path() : at)
    {
        if (fPath.isEmpty() || !QDir().mkpath(fPath))
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        fMounted = ::mount("tmpfs", QFile::encodeName(fPath).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~TFullDisk()
    {
        if (fMounted)
            ::umount2(QFile::encodeName(fPath).constData(), MNT_DETACH);
    }
    TFullDisk(const TFullDisk&) = delete;
    TFullDisk& operator=(const TFullDisk&) = delete;

    bool IsValid() const { return fMounted; }
    QString Path() const { return fPath; }

    // Mounts the file system again read-only: nothing in it can be written, renamed or deleted,
    // whatever the rights of the one who tries. False when that cannot be had.
    bool MakeReadOnly()
    {
        return fMounted
               && ::mount(nullptr, QFile::encodeName(fPath).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Writes a file that takes every block left.
    void Fill()
    {
        QFile filler(QDir(Path()).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        while (filler.write(block) > 0) {
        }
    }

private:
    QTemporaryDir fMountPoint;
    QString fPath;
    bool fMounted = false;
};

} // namespace zel::test
