#pragma once
// The communication trace file "ADXComTrace.txt": one line per call, UTF-16 little-endian
// without byte order mark, lines ended by CR LF. A line is the stamp (monotonic milliseconds
// modulo 2^32, ten digits with leading zeros), a blank, the indentation, a blank and the text.
// Tracing is off while no file name is set. Used on the user-interface thread only.

#include <QString>
#include <functional>

namespace zel {

// Indent value that starts a fresh file with the line.
constexpr int TraceNewFile = 99;

QString TraceFileName();
// Empty switches tracing off.
void SetTraceFileName(const QString& fileName);
// "ADXComTrace.txt" in the program folder.
QString DefaultTraceFileName();

// Writes one line when a file name is set. indent < 0: first takes that many characters off
// the start of the indentation; 99: the file is created anew with this line; any other: the
// line is appended (a missing file is created); indent > 0 (not 99): afterwards that many
// blanks are added to the indentation. A line that cannot be written is dropped (warning).
void TraceLog(const QString& text, int indent);

// The clock of the stamps; an empty function restores the monotonic clock. For tests.
void SetTraceClock(std::function<quint64()> clock);
// Empties the indentation (a new run of tests, a new trace file).
void ResetTraceIndentation();

} // namespace zel
