/*
 * Writes time-stamped trace lines to a file that is opened and closed for each line. File name,
 * indentation and clock live in one shared state. TraceLog lowers the indentation before writing
 * and raises it afterwards, so calls with n and -n print at the same depth and the lines between
 * them are indented.
 */
#include "comm/adx/ComTrace.h"

#include "comm/CommLog.h"
#include "core/ProgramValues.h"

#include <QDir>
#include <QFile>
#include <chrono>

namespace zel {

namespace {

struct TraceState {
    QString fileName;
    QString indentation;
    std::function<quint64()> clock;
};

TraceState& State()
{
    static TraceState state;
    return state;
}

quint32 Stamp()
{
    const TraceState& s = State();
    const quint64 ms = s.clock ? s.clock() : quint64(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
    // Wraps to 0 after about 49.7 days; the largest value, 4294967295, just fills the ten digits.
    return quint32(ms & 0xFFFFFFFFu);
}

QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

QString TraceFileName() { return State().fileName; }
void SetTraceFileName(const QString& fileName) { State().fileName = fileName; }

QString DefaultTraceFileName()
{
    QString folder = ProgramFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("ADXComTrace.txt");
}

void SetTraceClock(std::function<quint64()> clock) { State().clock = std::move(clock); }
void ResetTraceIndentation() { State().indentation.clear(); }

void TraceLog(const QString& text, int indent)
{
    TraceState& s = State();
    if (s.fileName.isEmpty())
        return;
    // Capped at the present length: -4 with two blanks left removes two.
    if (indent < 0)
        s.indentation.remove(0, qMin<qsizetype>(-qsizetype(indent), s.indentation.size()));
    // Indentation and text are filled in by one call, so a "%1" inside the text is not taken for a
    // placeholder.
    const QString line = QStringLiteral("%1 %2 %3\r\n")
                             .arg(Stamp(), 10, 10, QLatin1Char('0'))
                             .arg(s.indentation, text);
    QFile file(s.fileName);
    const QIODevice::OpenMode mode = indent == TraceNewFile ? QIODevice::WriteOnly | QIODevice::Truncate
                                                            : QIODevice::WriteOnly | QIODevice::Append;
    const QByteArray bytes = Utf16Le(line);
    if (!file.open(mode) || file.write(bytes) != bytes.size())
        qCWarning(lcComm) << "Trace line dropped:" << s.fileName << file.errorString();
    file.close();
    // Applied even when the line was dropped, so that later negative indents still match.
    if (indent > 0 && indent != TraceNewFile)
        s.indentation += QString(indent, QLatin1Char(' '));
}

} // namespace zel
