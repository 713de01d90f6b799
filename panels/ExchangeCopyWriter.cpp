#include "panels/ExchangeCopyWriter.h"

#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

enum class TInPlace { Written, Absent, Failed };

// Overwrites a regular file of the owner, readable by the owner only, in place; Absent when
// there is no such file to overwrite (missing, a link, another's, readable by others).
TInPlace OverwriteInPlace(const QString& path, const QByteArray& bytes, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return TInPlace::Absent;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return TInPlace::Absent;
    }
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    off_t offset = 0;
    int failure = 0;
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, at, size_t(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failure = written < 0 ? errno : ENOSPC;
            break;
        }
        at += written;
        left -= written;
        offset += written;
    }
    if (failure == 0 && st.st_size != off_t(bytes.size()) && ::ftruncate(fd, off_t(bytes.size())) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return TInPlace::Written;
    error = QString::fromLocal8Bit(std::strerror(failure));
    return TInPlace::Failed;
}

} // namespace

TExchangeCopyWriter::TExchangeCopyWriter() : fThread([this] { Run(); }) {}

TExchangeCopyWriter::~TExchangeCopyWriter() { Close(); }

TExchangeCopyWriter& TExchangeCopyWriter::Instance()
{
    static TExchangeCopyWriter writer;
    return writer;
}

void TExchangeCopyWriter::Queue(const QString& path, QByteArray bytes)
{
    {
        std::lock_guard lock(fMutex);
        if (!fClosed) {
            fQueue.push_back({path, std::move(bytes)});
            // A writer at work takes the copy when it is done with the one in hand.
            if (fWaitingForWork)
                fWork.notify_one();
            return;
        }
    }
    Write({path, std::move(bytes)});
}

void TExchangeCopyWriter::Flush()
{
    std::unique_lock lock(fMutex);
    fIdle.wait(lock, [this] { return fQueue.empty() && !fWriting; });
}

void TExchangeCopyWriter::Close()
{
    {
        std::lock_guard lock(fMutex);
        if (fClosing)
            return;
        fClosing = true;
        fWork.notify_one();
    }
    if (fThread.joinable())
        fThread.join();
}

int TExchangeCopyWriter::FailedCount() const
{
    std::lock_guard lock(fMutex);
    return fFailed;
}

void TExchangeCopyWriter::Run()
{
    std::unique_lock lock(fMutex);
    for (;;) {
        fWaitingForWork = true;
        fWork.wait(lock, [this] { return !fQueue.empty() || fClosing; });
        fWaitingForWork = false;
        if (fQueue.empty()) {
            // Closing with nothing left: copies queued from now on are written by their callers.
            fClosed = true;
            fIdle.notify_all();
            return;
        }
        TCopy copy = std::move(fQueue.front());
        fQueue.pop_front();
        fWriting = true;
        lock.unlock();
        Write(copy);
        lock.lock();
        fWriting = false;
        if (fQueue.empty())
            fIdle.notify_all();
    }
}

void TExchangeCopyWriter::Write(const TCopy& copy)
{
    QString error;
    TInPlace inPlace = OverwriteInPlace(copy.Path, copy.Bytes, error);
    bool ok = inPlace == TInPlace::Written;
    if (inPlace == TInPlace::Absent) {
        ok = QDir().mkpath(QFileInfo(copy.Path).absolutePath());
        if (!ok)
            error = QStringLiteral("cannot make the folder");
        ok = ok && WriteOwnerOnlyCopyAtomically(copy.Path, copy.Bytes, &error);
    }
    if (ok)
        return;
    qCWarning(lcPanels) << "copy of an exchanged block not written:" << copy.Path << error;
    std::lock_guard lock(fMutex);
    ++fFailed;
}

} // namespace zel
