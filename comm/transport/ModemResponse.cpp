/*
 * Turns the modem's byte stream into classified result lines. Feed appends each batch to a buffer,
 * cuts lines from it and passes each through ClassifyModemLine to the callback; an unfinished line
 * waits for the next batch, and TakeRest hands over whatever is left.
 */
#include "comm/transport/ModemResponse.h"

namespace zel {

TModemResponse ClassifyModemLine(QByteArrayView line)
{
    TModemResponse response;
    const QByteArray text = line.toByteArray().trimmed().toUpper();
    response.Line = QString::fromLatin1(text);
    struct Word {
        const char* Text;
        TModemResult Result;
    };
    static const Word Words[] = {
        {"OK", TModemResult::Ok},
        {"RING", TModemResult::Ring},
        {"NO CARRIER", TModemResult::NoCarrier},
        {"BUSY", TModemResult::Busy},
        {"NO DIALTONE", TModemResult::NoDialtone},
        {"NO DIAL TONE", TModemResult::NoDialtone},
        {"NO ANSWER", TModemResult::NoAnswer},
        {"ERROR", TModemResult::Error},
    };
    for (const Word& word : Words) {
        // The whole line must match, so "RINGING" stays Other.
        if (text == word.Text) {
            response.Result = word.Result;
            return response;
        }
    }
    // The separator is required, so "CONNECTED" is not taken for a connection.
    if (text == "CONNECT" || text.startsWith("CONNECT ") || text.startsWith("CONNECT/")) {
        response.Result = TModemResult::Connect;
        // Starts just past the 7 letters of "CONNECT": "CONNECT 9600/ARQ" gives 9600,
        // "CONNECT/ARQ" gives 0.
        qsizetype at = 7;
        while (at < text.size() && (text[at] == ' ' || text[at] == '/'))
            ++at;
        // The bound stops after nine significant digits, at most 999999999, which fits the int
        // below.
        qint64 rate = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && rate < 100000000)
            rate = rate * 10 + (text[at++] - '0');
        response.Rate = int(rate);
    }
    return response;
}

bool IsDialFailure(TModemResult result)
{
    switch (result) {
    case TModemResult::NoCarrier:
    case TModemResult::Busy:
    case TModemResult::NoDialtone:
    case TModemResult::NoAnswer:
    case TModemResult::Error: return true;
    default: return false;
    }
}

void TModemResponseReader::Feed(QByteArrayView batch, const std::function<bool(const TModemResponse&)>& onLine)
{
    fPending.append(batch.data(), batch.size());
    qsizetype start = 0;
    for (qsizetype at = 0; at < fPending.size(); ++at) {
        const char c = fPending[at];
        const bool end = c == '\r' || c == '\n';
        // A line reaching MaxLine without an end is cut here, and the current byte starts the next
        // one.
        if (!end && at - start < MaxLine)
            continue;
        const QByteArrayView line = QByteArrayView(fPending).sliced(start, at - start);
        // Moved on before the callback, so a stop drops the line just read. After a stop at the CR
        // of CR LF, the LF stays in the buffer.
        start = end ? at + 1 : at;
        if (line.trimmed().isEmpty())
            continue;
        if (!onLine(ClassifyModemLine(line))) {
            fPending.remove(0, start);
            return;
        }
    }
    fPending.remove(0, start);
}

QByteArray TModemResponseReader::TakeRest()
{
    QByteArray rest;
    rest.swap(fPending);
    return rest;
}

} // namespace zel
