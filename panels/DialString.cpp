/*
 * Converts dial strings to fixed-length packed fields and back: PackDialString fills each byte
 * from two calls of Nibble, and UnpackDialString undoes it by giving both halves of each byte to
 * AppendNibble, low half first.
 */
#include "panels/DialString.h"

namespace zel {

namespace {

quint8 Nibble(const QString& text, qsizetype i)
{
    if (i >= text.size())
        return 0xF;
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return quint8(c.unicode() - '0');
    if (c == QLatin1Char('*'))
        return 0xC;
    if (c == QLatin1Char('#'))
        return 0xD;
    if (c == QLatin1Char(','))
        return 0xE;
    return 0xF;
}

void AppendNibble(QString& text, int nibble)
{
    if (nibble <= 9)
        text.append(QLatin1Char(char('0' + nibble)));
    else if (nibble == 0xC)
        text.append(QLatin1Char('*'));
    else if (nibble == 0xD)
        text.append(QLatin1Char('#'));
    else if (nibble == 0xE)
        text.append(QLatin1Char(','));
}

} // namespace

QByteArray PackDialString(const QString& text, int count)
{
    // The length depends on count alone, and a negative count gives no bytes. With count 1, "12#"
    // packs to 0x21 0xFD, the last nibble being filler.
    const int length = count < 0 ? 0 : count + 1;
    QByteArray bytes(length, char(0xFF));
    for (int j = 0; j < length; ++j)
        bytes[j] = char(Nibble(text, 2 * j) | (Nibble(text, 2 * j + 1) << 4));
    return bytes;
}

QString UnpackDialString(QByteArrayView bytes)
{
    QString text;
    for (char b : bytes) {
        AppendNibble(text, quint8(b) & 0xF);
        AppendNibble(text, quint8(b) >> 4);
    }
    return text;
}

} // namespace zel
