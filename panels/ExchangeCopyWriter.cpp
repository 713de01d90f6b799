/*
 * Writes queued copies to disk on one background thread. Queue appends to fQueued under fMutex;
 * Run swaps that batch with fInHand and writes it with the mutex released, so queuing does not
 * wait for the disk. Write first tries to overwrite the existing file and makes a new one only
 * where none is fit to overwrite. Flush waits on fIdle, while Close lets Run drain the queue
 * before fClosed is set, after which Queue writes on its caller's thread.
 */
#include "panels/ExchangeCopyWriter.h"

#include "core/FolderRoutines.h"
#include "core/SystemCalls.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

enum class TInPlace { Written, Absent, Failed };

// Overwrites a regular file of the owner, readable by the owner only, in place; Absent when
// there is no such file to overwrite (missing, a link, another's, readable by others).
TInPlace OverwriteInPlace(const QString& path, QByteArrayView bytes, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_TRUNC the old contents stay untouched until the checks below pass; O_NOFOLLOW
    // makes a link fail to open, which counts as Absent.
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
        // A write of nothing without an error is taken as a full disk, as repeating it could loop
        // for ever.
        if (written <= 0) {
            failure = written < 0 ? errno : ENOSPC;
            break;
        }
        at += written;
        left -= written;
        offset += written;
    }
    // Writing starts at offset 0, so a longer old file would keep its tail: 60 bytes over a file
    // of 100 need the cut to 60.
    if (failure == 0 && st.st_size != off_t(bytes.size()) && ::ftruncate(fd, off_t(bytes.size())) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return TInPlace::Written;
    error = SystemReason(failure);
    return TInPlace::Failed;
}

} // namespace

void TExchangeCopyWriter::TBatch::Add(QStringView path, QByteArrayView bytes)
{
    const auto* characters = reinterpret_cast<const char16_t*>(path.utf16());
    // Entries hold offsets, since the buffers may move as they grow, and are taken before the
    // inserts, while the sizes still mark where the new data starts. After a first copy of 10
    // bytes, one of 5 gets BytesAt 10 and BytesSize 5.
    Entries.push_back({Paths.size(), std::size_t(path.size()), Bytes.size(), std::size_t(bytes.size())});
    Paths.insert(Paths.end(), characters, characters + path.size());
    Bytes.insert(Bytes.end(), bytes.data(), bytes.data() + bytes.size());
}

void TExchangeCopyWriter::TBatch::Clear()
{
    // A batch that piled up while the disk was slow gives its memory back.
    constexpr std::size_t Kept = std::size_t(1) << 20;
    if (Bytes.capacity() > Kept) {
        *this = TBatch();
        return;
    }
    Paths.clear();
    Bytes.clear();
    Entries.clear();
}

// fThread is declared last in the class, so the mutex, conditions and flags exist before Run
// starts to use them.
TExchangeCopyWriter::TExchangeCopyWriter(std::chrono::milliseconds gather)
    : fGather(gather)
    , fThread([this] { Run(); })
{
}

TExchangeCopyWriter::~TExchangeCopyWriter() { Close(); }

TExchangeCopyWriter& TExchangeCopyWriter::Instance()
{
    static TExchangeCopyWriter writer;
    return writer;
}

void TExchangeCopyWriter::Queue(QStringView path, QByteArrayView bytes)
{
    {
        std::lock_guard lock(fMutex);
        if (!fClosed) {
            fQueued.Add(path, bytes);
            // An idle writer starts gathering; a gathering one is woken only by a full batch.
            if (fWaitingForWork || (fGathering && fQueued.Entries.size() >= FullBatch))
                fWork.notify_one();
            return;
        }
    }
    // Outside the lock, because Write takes fMutex itself to count a failure.
    Write(path.toString(), bytes);
}

void TExchangeCopyWriter::Flush()
{
    std::unique_lock lock(fMutex);
    // Counted before the wake-up, so hurried() holds and Run skips the gathering. The wait below
    // also tests fWriting, as the swap empties fQueued before its copies are on disk.
    ++fFlushWaiters;
    fWork.notify_one();
    fIdle.wait(lock, [this] { return fQueued.Empty() && !fWriting; });
    --fFlushWaiters;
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
    const auto hurried = [this] { return fClosing || fFlushWaiters > 0 || fQueued.Entries.size() >= FullBatch; };
    for (;;) {
        fWaitingForWork = true;
        fWork.wait(lock, [this] { return !fQueued.Empty() || fClosing; });
        fWaitingForWork = false;
        // Tested under the mutex Queue takes, so no copy can slip in between this test and
        // fClosed.
        if (fQueued.Empty()) {
            // Closing with nothing left: copies queued from now on are written by their callers.
            fClosed = true;
            fIdle.notify_all();
            return;
        }
        if (!hurried()) {
            fGathering = true;
            fWork.wait_for(lock, fGather, hurried);
            fGathering = false;
        }
        // fInHand was cleared after the previous batch, so callers get an empty fQueued to go on
        // filling.
        std::swap(fQueued, fInHand);
        fWriting = true;
        lock.unlock();
        for (const TBatch::TEntry& entry : fInHand.Entries)
            Write(QString(reinterpret_cast<const QChar*>(fInHand.Paths.data() + entry.PathAt), qsizetype(entry.PathSize)),
                  QByteArrayView(fInHand.Bytes.data() + entry.BytesAt, qsizetype(entry.BytesSize)));
        fInHand.Clear();
        lock.lock();
        fWriting = false;
        if (fQueued.Empty())
            fIdle.notify_all();
    }
}

// A copy is made as a marked temporary file (core/MarkedFiles.h), held while it is written, and
// renamed: one such file that is still there and that nobody holds was left by a run that ended
// while writing it (killed, the power gone).
void TExchangeCopyWriter::SweepLeftovers(const QString& folder)
{
    {
        std::lock_guard lock(fSweptMutex);
        if (std::find(fSwept.begin(), fSwept.end(), folder) != fSwept.end())
            return;
        // Noted before the sweep, so a folder is swept at most once, even when a leftover could
        // not be removed.
        fSwept.push_back(folder);
    }
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        TMarkedFileLock leftover;
        if (!IsTemporaryFileName(entry.fileName())
            || FindMarkedFile(entry.absoluteFilePath(), &leftover) != TMarkedFileFound::Leftover)
            continue;
        if (leftover.Remove())
            qCInfo(lcPanels) << "Removed a copy left half written:" << entry.absoluteFilePath();
        else
            qCWarning(lcPanels) << "A copy left half written could not be removed:" << entry.absoluteFilePath();
    }
}

void TExchangeCopyWriter::Write(const QString& path, QByteArrayView bytes)
{
    SweepLeftovers(QFileInfo(path).absolutePath());
    QString error;
    TInPlace inPlace = OverwriteInPlace(path, bytes, error);
    bool ok = inPlace == TInPlace::Written;
    // Only Absent leads to a new file; a failed overwrite goes straight to the log and the count.
    if (inPlace == TInPlace::Absent) {
        ok = QDir().mkpath(QFileInfo(path).absolutePath());
        if (!ok)
            error = QStringLiteral("cannot make the folder");
        ok = ok && WriteOwnerOnlyCopyAtomically(path, bytes, &error);
    }
    if (ok)
        return;
    qCWarning(lcPanels) << "copy of an exchanged block not written:" << path << error;
    std::lock_guard lock(fMutex);
    ++fFailed;
}

} // namespace zel
