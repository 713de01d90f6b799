#pragma once
// THistoryUpload: a read of a panel's event history under way. The pages of the read are stored
// (TPropHistory) into a copy of the panel's history document held here, not into its file; the
// file is replaced, through a temporary file and a rename, only when the read completes
// (Commit). A read that ends any other way (the object freed without a Commit: a failure, Hang
// Up, the program closed or killed) leaves the file as it was.
//
// A completed read puts the events it read first, in the panel's order, followed by the
// entries of earlier reads that this one did not read again: the panel sends its whole history
// each time, so an event read twice is kept once. The history's cap (TPropHistory) applies to
// what is then kept.

#include <QByteArray>
#include <QString>

namespace zel {

class THistoryUpload {
public:
    // Begins a read into the history file (its entries so far, or an empty history when there is
    // no file yet).
    explicit THistoryUpload(const QString& historyFileName);
    ~THistoryUpload();
    THistoryUpload(const THistoryUpload&) = delete;
    THistoryUpload& operator=(const THistoryUpload&) = delete;

    // The read under way into that file; null when none.
    static THistoryUpload* Of(const QString& historyFileName);

    QString FileName() const { return fFileName; }
    // Why the history file could not be read at the start; empty when it was (or there was none).
    QString ReadError() const { return fReadError; }
    // The history as the pages stored so far left it.
    const QByteArray& Document() const { return fDocument; }
    void SetDocument(const QByteArray& document) { fDocument = document; }

    // The read is complete, or ended after the pages before the one it could not take: the first
    // records entries of the history are what it read. Replaces the file; false, with the file
    // as it was and *error saying why, when it cannot.
    bool Commit(int records, QString* error = nullptr);

private:
    QString fFileName;
    QString fKey;
    QByteArray fDocument;
    QString fReadError;
};

} // namespace zel
