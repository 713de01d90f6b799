#pragma once
// Writes the copies of exchanged blocks and records away from the request that made them: a copy
// is queued with its bytes and one writer thread writes the copies in the order they were queued.
// A file of that name that is already there is overwritten in place; a new one is made through a
// temporary file and a rename, readable by its owner only. Nothing queued is lost: Flush waits
// for the queue to empty, Close (at program end) writes what is left and stops the thread, and a
// copy queued after Close is written at once. A copy that cannot be written is logged and counted.

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zel {

class TExchangeCopyWriter {
public:
    TExchangeCopyWriter();
    // Closes: every queued copy is written first.
    ~TExchangeCopyWriter();
    TExchangeCopyWriter(const TExchangeCopyWriter&) = delete;
    TExchangeCopyWriter& operator=(const TExchangeCopyWriter&) = delete;

    // The writer of the program's copies.
    static TExchangeCopyWriter& Instance();

    // Queues the bytes for the file (an absolute path; its folder is made when missing).
    void Queue(const QString& path, QByteArray bytes);
    // Returns when every copy queued before the call has been written (or has failed).
    void Flush();
    // Writes what is queued and stops the thread; later copies are written on the caller's thread.
    void Close();
    // Copies that could not be written since the writer was made.
    int FailedCount() const;

private:
    struct TCopy {
        QString Path;
        QByteArray Bytes;
    };
    void Run();
    void Write(const TCopy& copy);

    mutable std::mutex fMutex;
    std::condition_variable fWork;
    std::condition_variable fIdle;
    std::deque<TCopy> fQueue;
    bool fWriting = false;
    bool fWaitingForWork = false;
    bool fClosing = false;
    bool fClosed = false;
    int fFailed = 0;
    std::thread fThread;
};

} // namespace zel
