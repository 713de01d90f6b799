/*
 * Dumps a seekable stream as bracketed hexadecimal bytes, reading it whole into memory; a stream
 * that cannot seek leaves the text untouched.
 */
#include "diagnostics/StreamToHexText.h"

#include "diagnostics/DiagnosticsLog.h"

namespace zel {

void StreamToHexText(QIODevice& stream, QString& text)
{
    if (!stream.seek(0)) {
        qCWarning(lcDiagnostics) << "A stream that cannot be rewound is not dumped";
        return;
    }
    const QByteArray bytes = stream.readAll();
    text.reserve(text.size() + 4 * bytes.size());
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char ch : bytes) {
        // Where char is signed, 0xAB would be negative and index outside kDigits; as quint8 it
        // gives 10 and 11.
        const auto byte = quint8(ch);
        text += QLatin1Char('[');
        text += QLatin1Char(kDigits[byte >> 4]);
        text += QLatin1Char(kDigits[byte & 0x0F]);
        text += QLatin1Char(']');
    }
    stream.seek(0);
}

} // namespace zel
