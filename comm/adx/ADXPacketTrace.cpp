#include "comm/adx/ADXPacketTrace.h"

#include "comm/adx/ADXFrame.h"

namespace zel::adx {

namespace {

bool InRanges(const TSecretBytes& secret, int offset)
{
    for (const auto& [first, last] : secret.Ranges)
        if (offset >= first && offset < last)
            return true;
    return false;
}

// For each wire byte, whether it is hidden.
std::vector<bool> HiddenBytes(QByteArrayView wire, TPacketForm form, const TSecretBytes& secret)
{
    const qsizetype n = wire.size();
    std::vector<bool> hidden(size_t(n), false);
    if (secret.Empty())
        return hidden;
    if (form == TPacketForm::Bare) {
        for (qsizetype i = 0; i < n; ++i)
            hidden[size_t(i)] = InRanges(secret, int(i));
        return hidden;
    }
    // Framed: the byte after the start byte is unstuffed byte 0; an escape and the byte after it
    // belong to one unstuffed byte. The last three unstuffed bytes are CRC high, CRC low, end.
    std::vector<int> logical(size_t(n), -1);
    int k = 0;
    for (qsizetype i = 1; i < n; ++i) {
        logical[size_t(i)] = k;
        if (quint8(wire[i]) == FrameEscape && i + 1 < n)
            logical[size_t(++i)] = k;
        ++k;
    }
    const int crcFirst = k - 3;
    for (qsizetype i = 1; i < n; ++i) {
        const int at = logical[size_t(i)];
        if (at < crcFirst)
            hidden[size_t(i)] = InRanges(secret, at);
        else if (at < k - 1)
            hidden[size_t(i)] = secret.HideCrc;
    }
    return hidden;
}

} // namespace

QStringList PacketByteLines(QByteArrayView wire, TPacketForm form, const TSecretBytes& secret)
{
    static const char Hex[] = "0123456789ABCDEF";
    const std::vector<bool> hidden = HiddenBytes(wire, form, secret);
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < wire.size(); ++i) {
        const quint8 b = quint8(wire[i]);
        line += QLatin1Char('[');
        if (hidden[size_t(i)]) {
            line += QLatin1String("**");
        } else {
            line += QLatin1Char(Hex[b >> 4]);
            line += QLatin1Char(Hex[b & 0xF]);
        }
        line += QLatin1Char(']');
        if ((i + 1) % 16 == 0) {
            lines << line;
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace zel::adx
