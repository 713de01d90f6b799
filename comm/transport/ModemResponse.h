#pragma once
// The result lines of a Hayes modem while it resets and dials: the byte stream is cut at CR and
// LF, empty lines are skipped, and each line is classified. Echoed commands and anything else
// the modem says are Other.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace zel {

enum class TModemResult { Ok, Connect, Ring, NoCarrier, Busy, NoDialtone, NoAnswer, Error, Other };

struct TModemResponse {
    TModemResult Result = TModemResult::Other;
    // The speed of "CONNECT <rate>" (any text after the rate ignored); 0 when none is given.
    int Rate = 0;
    // The line as received (upper-cased, without the line end).
    QString Line;
};

// One line, without its line end.
TModemResponse ClassifyModemLine(QByteArrayView line);

// True for the results that end a dialling attempt as failed.
bool IsDialFailure(TModemResult result);

class TModemResponseReader {
public:
    // The longest line kept; a longer one is cut there.
    static constexpr qsizetype MaxLine = 256;

    // Hands each complete line of the batch to onLine; reading stops after a line for which it
    // returns false, and the bytes after that line are kept (TakeRest).
    void Feed(QByteArrayView batch, const std::function<bool(const TModemResponse&)>& onLine);
    // The bytes received but not read as lines; the reader is empty afterwards.
    QByteArray TakeRest();
    void Reset() { fPending.clear(); }
    qsizetype Pending() const { return fPending.size(); }

private:
    QByteArray fPending;
};

} // namespace zel
