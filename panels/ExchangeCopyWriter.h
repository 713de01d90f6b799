#pragma once
// Writes the copies of exchanged blocks and records away from the request that made them: a copy
// is queued with its bytes and one writer thread writes the copies in the order they were queued.
// A file of that name that is already there is overwritten in place; a new one is made through a
// temporary file and a rename, readable by its owner only. Nothing queued is lost: Flush waits
// for the queue to empty, Close (at program end) writes what is left and stops the thread, and a
// copy queued after Close is written at once. A copy that cannot be written is logged and counted.
//
// The writer is woken by the first copy queued while it is idle and then lets the copies of the
// next few milliseconds gather before it writes them all, so that a transfer's requests do not
// each wake it; Flush, Close and a full batch wake it at once. Queued copies share two buffers
// that the caller and the writer swap: queuing a copy allocates nothing once they have grown.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zel {

class TExchangeCopyWriter {
public:
    // How long the copies queued after the first may gather before the writer writes them.
    static constexpr std::chrono::milliseconds GatherTime{5};
    // Copies queued that wake a gathering writer at once.
    static constexpr std::size_t FullBatch = 64;

    // gather: how long copies may gather before the writer writes them.
    explicit TExchangeCopyWriter(std::chrono::milliseconds gather = GatherTime);
    // Closes: every queued copy is written first.
    ~TExchangeCopyWriter();
    TExchangeCopyWriter(const TExchangeCopyWriter&) = delete;
    TExchangeCopyWriter& operator=(const TExchangeCopyWriter&) = delete;

    // The writer of the program's copies.
    static TExchangeCopyWriter& Instance();

    // Queues the bytes for the file (an absolute path; its folder is made when missing).
    void Queue(QStringView path, QByteArrayView bytes);
    // Returns when every copy queued before the call has been written (or has failed).
    void Flush();
    // Writes what is queued and stops the thread; later copies are written on the caller's thread.
    void Close();
    // Copies that could not be written since the writer was made.
    int FailedCount() const;

private:
    // Copies one after another: the path's characters and the bytes of each, in two buffers.
    struct TBatch {
        struct TEntry {
            std::size_t PathAt, PathSize, BytesAt, BytesSize;
        };
        std::vector<char16_t> Paths;
        std::vector<char> Bytes;
        std::vector<TEntry> Entries;
        bool Empty() const { return Entries.empty(); }
        void Add(QStringView path, QByteArrayView bytes);
        // Empties the batch; keeps its buffers unless they grew large.
        void Clear();
    };
    void Run();
    void Write(const QString& path, QByteArrayView bytes);

    const std::chrono::milliseconds fGather;
    mutable std::mutex fMutex;
    std::condition_variable fWork;
    std::condition_variable fIdle;
    TBatch fQueued;
    TBatch fInHand;
    bool fWriting = false;
    bool fWaitingForWork = false;
    bool fGathering = false;
    int fFlushWaiters = 0;
    bool fClosing = false;
    bool fClosed = false;
    int fFailed = 0;
    // The folders cleared of what an ended run left half written (their first write does it).
    std::mutex fSweptMutex;
    std::vector<QString> fSwept;
    void SweepLeftovers(const QString& folder);
    std::thread fThread;
};

} // namespace zel
