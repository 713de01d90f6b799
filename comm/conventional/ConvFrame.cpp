/*
 * Builds request packets, wraps a packet into a line frame and turns a received frame back into a
 * checked packet. The request functions put their arguments in wire order and end in
 * ConvRequestPacket, which adds the length and command; ConvFrame then appends the CRC and stuffs
 * the bytes. ValidateConvReply goes the opposite way: flags, stuffing, length, CRC. No state is
 * kept between calls.
 */
#include "comm/conventional/ConvFrame.h"

#include "comm/CommLog.h"

#include <QStringList>

namespace zel {

namespace {

// 253 bytes plus the 2 of the CRC make 255, the most one length byte can say.
constexpr int MaxPacketSize = 253; // the length byte counts the packet and the CRC

// The second byte is the original with bit 0x20 flipped, 0x7E giving 0x5E, so a flag value never
// appears between the two flags.
void AppendStuffed(QByteArray& out, quint8 byte)
{
    if (byte == ConvFlagByte || byte == ConvEscapeByte) {
        out.append(char(ConvEscapeByte));
        out.append(char(byte ^ 0x20));
    } else {
        out.append(char(byte));
    }
}

quint8 ByteAt(QByteArrayView data, qsizetype i) { return static_cast<quint8>(data[i]); }

} // namespace

// Each byte enters at the high end and is shifted out bit by bit. The single byte 0x01 gives
// 0x1021; empty data gives 0.
quint16 ConvCrc16(QByteArrayView data)
{
    quint16 crc = 0;
    for (const char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray ConvFrame(QByteArrayView packet)
{
    const quint16 crc = ConvCrc16(packet);
    QByteArray frame;
    // Worst case: every packet byte and both CRC bytes double (2n + 4), plus two flags.
    frame.reserve(2 * packet.size() + 6);
    frame.append(char(ConvFlagByte));
    for (const char c : packet)
        AppendStuffed(frame, quint8(c));
    AppendStuffed(frame, quint8(crc >> 8));
    AppendStuffed(frame, quint8(crc & 0xFF));
    frame.append(char(ConvFlagByte));
    return frame;
}

QByteArray ConvRequestPacket(TConvRequestCode command, QByteArrayView arguments)
{
    const qsizetype size = 2 + arguments.size();
    // The limit leaves 251 argument bytes; a memory write spends three on destination and address,
    // so it carries at most 248 data bytes.
    if (size > MaxPacketSize) {
        qCWarning(lcComm) << "Request" << Qt::hex << int(command) << "too long:" << Qt::dec << size << "bytes";
        return {};
    }
    QByteArray packet;
    packet.reserve(size);
    // The status request, without arguments, has size 2 and so becomes 04 81.
    packet.append(char(size + 2));
    packet.append(char(command));
    packet.append(arguments.data(), arguments.size());
    return packet;
}

QByteArray ConvStatusRequest() { return ConvRequestPacket(TConvRequestCode::Status); }

QByteArray ConvHistoryPageRequest(quint8 recordOffset)
{
    const char args[] = {0x00, char(recordOffset)};
    // The length is passed explicitly because a view made from the array alone would end at the
    // zero byte.
    return ConvRequestPacket(TConvRequestCode::HistoryPage, QByteArrayView(args, 2));
}

QByteArray ConvWriteMemoryRequest(TConvMemory memory, quint16 address, QByteArrayView data)
{
    QByteArray args;
    args.append(char(memory));
    // Memory addresses go low byte first: 0x1234 is sent as 34 12.
    args.append(char(address & 0xFF));
    args.append(char(address >> 8));
    args.append(data.data(), data.size());
    return ConvRequestPacket(TConvRequestCode::WriteMemory, args);
}

QByteArray ConvReadMemoryRequest(TConvMemory memory, quint8 byteCount, quint16 address)
{
    const char args[] = {char(memory), char(byteCount), char(address & 0xFF), char(address >> 8)};
    return ConvRequestPacket(TConvRequestCode::ReadMemory, QByteArrayView(args, 4));
}

QByteArray ConvTerminateRequest() { return ConvRequestPacket(TConvRequestCode::Terminate); }

QByteArray ConvSessionRequest(QByteArrayView packedAccessCode)
{
    return ConvRequestPacket(TConvRequestCode::Session, packedAccessCode);
}

QByteArray ConvWalkTestRequest(quint16 eventNumber)
{
    // Unlike the memory addresses, the event number goes high byte first.
    const char args[] = {char(eventNumber >> 8), char(eventNumber & 0xFF), 0x01};
    return ConvRequestPacket(TConvRequestCode::WalkTest, QByteArrayView(args, 3));
}

TConvReply ValidateConvReply(QByteArrayView frame)
{
    TConvReply reply;
    // A lone flag would pass as both opening and closing flag, hence the minimum of two bytes. The
    // early returns leave the default result, SizeError, with an empty packet.
    if (frame.size() < 2 || ByteAt(frame, 0) != ConvFlagByte || ByteAt(frame, frame.size() - 1) != ConvFlagByte)
        return reply;

    // Undo the stuffing of everything between the flags: 7D 5D gives 7D, 7D 5E gives 7E, 7D and
    // any other byte gives 00; an escape with no byte after it is a size error.
    QByteArray bytes;
    bytes.reserve(frame.size());
    for (qsizetype i = 1; i < frame.size() - 1; ++i) {
        quint8 b = ByteAt(frame, i);
        if (b == ConvEscapeByte) {
            if (++i >= frame.size() - 1)
                return reply;
            const quint8 next = ByteAt(frame, i);
            b = next == 0x5D ? 0x7D : (next == 0x5E ? 0x7E : 0x00);
        }
        bytes.append(char(b));
    }
    if (bytes.isEmpty())
        return reply;
    const int length = quint8(bytes[0]);
    // Passing this test keeps the CRC positions and the first reply byte in range for the reads
    // below.
    if (length < 4 || bytes.size() != length)
        return reply;

    // Stored before the check because the CRC runs over it; a mismatch clears it again, so a
    // packet with a bad CRC is not handed out.
    reply.packet = bytes.left(length - 2);
    const quint16 crc = ConvCrc16(reply.packet);
    if (quint8(bytes[length - 2]) != quint8(crc >> 8) || quint8(bytes[length - 1]) != quint8(crc & 0xFF)) {
        reply.check = TConvReplyCheck::CrcError;
        reply.packet.clear();
        return reply;
    }
    // The length is tested first: a reply of length 4 has only two packet bytes, so index 2 would
    // be out of range. A longer reply that begins with FF 01 stays Valid.
    const bool nakResend =
        length == 5 && quint8(reply.packet[1]) == 0xFF && quint8(reply.packet[2]) == 0x01;
    reply.check = nakResend ? TConvReplyCheck::Resend : TConvReplyCheck::Valid;
    return reply;
}

QString ConvMaskedFrameText(QByteArrayView frame)
{
    QStringList parts;
    for (qsizetype i = 0; i < frame.size(); ++i) {
        // Indexes 0 to 2 are the opening flag, length and command when the length byte needs no
        // stuffing.
        const bool shown = i < 3 || i == frame.size() - 1;
        parts << (shown ? QStringLiteral("%1").arg(ByteAt(frame, i), 2, 16, QLatin1Char('0')).toUpper()
                        : QStringLiteral("[**]"));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace zel
