/*
 * Converts between TFTP datagrams and values, without any state. The parse functions test the
 * length before Word reads two bytes, since Word itself checks no bounds; the make functions write
 * each number through AppendWord, high byte first.
 */
#include "comm/firmware/TftpPacket.h"

namespace zel::tftp {

namespace {

quint16 Word(QByteArrayView bytes, qsizetype at)
{
    // The casts to quint8 keep a byte of 0x80 or more from being sign-extended: 0x01 0x80 gives
    // 384.
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

void AppendWord(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

} // namespace

std::optional<quint16> OpcodeOf(QByteArrayView datagram)
{
    if (datagram.size() < 2)
        return std::nullopt;
    return Word(datagram, 0);
}

std::optional<TRequest> ParseRequest(QByteArrayView datagram)
{
    // Six bytes is the smallest request: two for the opcode, then one character and a zero for
    // name and mode each.
    if (datagram.size() < 6 || datagram.size() > MaxRequestSize)
        return std::nullopt;
    const quint16 opcode = Word(datagram, 0);
    if (opcode != opRRQ && opcode != opWRQ)
        return std::nullopt;
    const QByteArrayView rest = datagram.sliced(2);
    const qsizetype nameEnd = rest.indexOf('\0');
    // Covers both a missing zero (-1) and an empty name (0).
    if (nameEnd <= 0)
        return std::nullopt;
    const QByteArrayView afterName = rest.sliced(nameEnd + 1);
    const qsizetype modeEnd = afterName.indexOf('\0');
    if (modeEnd <= 0)
        return std::nullopt;
    TRequest request;
    request.Opcode = TOpcode(opcode);
    request.FileName = rest.first(nameEnd).toByteArray();
    request.Mode = afterName.first(modeEnd).toByteArray();
    return request;
}

std::optional<quint16> ParseAck(QByteArrayView datagram)
{
    if (datagram.size() != 4 || Word(datagram, 0) != opACK)
        return std::nullopt;
    return Word(datagram, 2);
}

QByteArray MakeData(quint16 block, QByteArrayView payload)
{
    QByteArray out;
    out.reserve(4 + payload.size());
    AppendWord(out, opDATA);
    AppendWord(out, block);
    out.append(payload.data(), payload.size());
    return out;
}

QByteArray MakeAck(quint16 block)
{
    QByteArray out;
    AppendWord(out, opACK);
    AppendWord(out, block);
    return out;
}

QByteArray MakeError(TErrorCode code, const QByteArray& message)
{
    QByteArray out;
    AppendWord(out, opERROR);
    AppendWord(out, code);
    out.append(message);
    // The closing zero is added here, so callers pass the message without one.
    out.append('\0');
    return out;
}

} // namespace zel::tftp
