/*
 * Builds serial frames from packets, takes them apart again, and cuts incoming byte streams into
 * whole units. A serial frame is the start byte, the stuffed packet, its stuffed CRC with the high
 * byte first, and the end byte. TSerialFrameReader finds frames by their two markers and passes
 * them on still stuffed; UnpackSerialFrame then unstuffs, checks the CRC and last the size.
 * TTcpPacketReader uses no markers and relies on the length word that opens a packet. Both readers
 * keep unfinished data in fDataGram between calls to Feed.
 */
#include "comm/ADXFrame.h"

#include "comm/CommLog.h"

#include <array>
#include <cstring>

namespace zel::adx {

namespace {

// Runs the eight shift steps for each byte value once, at compile time, so CalcCRC needs one
// lookup per byte. Index 1, for example, ends as 0xC0C1.
constexpr std::array<quint16, 256> MakeArcTable()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        table[size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> ArcTable = MakeArcTable();

} // namespace

quint16 CalcCRC(QByteArrayView packet)
{
    // Register as low and high byte: index = low ^ data, low = lo[index] ^ high, high = hi[index].
    quint16 crc = CrcInitial;
    const auto* p = reinterpret_cast<const quint8*>(packet.data());
    for (qsizetype i = 0; i < packet.size(); ++i)
        crc = quint16((crc >> 8) ^ ArcTable[(crc ^ p[i]) & 0xFF]);
    return crc;
}

QByteArray FramePacket(QByteArrayView packet)
{
    QByteArray frame;
    // Room for the worst case: 2n for a packet with every byte escaped, 4 for an escaped CRC and 2
    // for the markers.
    frame.reserve(2 * packet.size() + 6);
    frame.append(char(FrameStart));
    const auto* p = reinterpret_cast<const quint8*>(packet.data());
    for (qsizetype i = 0; i < packet.size(); ++i)
        AppendStuffed(frame, p[i]);
    // The CRC covers the packet before stuffing, so a receiver has to unstuff before it can
    // compare.
    const quint16 crc = CalcCRC(packet);
    AppendStuffed(frame, quint8(crc >> 8));
    AppendStuffed(frame, quint8(crc & 0xFF));
    frame.append(char(FrameEnd));
    return frame;
}

QByteArray Unstuff(QByteArrayView stuffed)
{
    QByteArray out;
    out.reserve(stuffed.size());
    const auto* p = reinterpret_cast<const quint8*>(stuffed.data());
    const qsizetype n = stuffed.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != FrameEscape) {
            out.append(char(p[i]));
            continue;
        }
        // An escape with nothing after it is dropped.
        if (i + 1 >= n)
            break;
        const quint8 next = p[++i];
        // The pair's second byte carries the value with bit 0x20 flipped, so 0x5D gives back 0x7D.
        // Another value yields a zero byte, which leaves the verdict to the CRC check.
        out.append(next >= 0x5C && next <= 0x5E ? char(next ^ 0x20) : char(0));
    }
    return out;
}

int CheckPacketSize(QByteArrayView packet)
{
    if (packet.size() < MinPacketLength || DeclaredLength(packet) != packet.size())
        return ErrorSize;
    return 0;
}

TUnpackedFrame UnpackSerialFrame(QByteArrayView frame)
{
    TUnpackedFrame result;
    // Everything after the start byte, end byte included.
    const QByteArray body = Unstuff(frame.size() > 0 ? frame.sliced(1) : frame);
    if (body.size() < 3) {
        result.Error = ErrorSize;
        return result;
    }
    // The last three bytes are CRC high, CRC low and the end marker, so a body of 8 bytes holds a
    // packet of 5.
    const qsizetype packetSize = body.size() - 3;
    result.Packet = body.left(packetSize);
    const quint16 received = quint16((quint8(body[packetSize]) << 8) | quint8(body[packetSize + 1]));
    if (CalcCRC(result.Packet) != received) {
        result.Error = ErrorCrc;
        return result;
    }
    result.Error = CheckPacketSize(result.Packet);
    return result;
}

void TSerialFrameReader::Feed(QByteArrayView batch, const TFrameHandler& onFrame)
{
    const char* p = batch.data();
    const char* const end = p + batch.size();
    while (p < end) {
        if (!fInsideFrame) {
            const void* start = std::memchr(p, FrameStart, size_t(end - p));
            if (!start)
                return;
            p = static_cast<const char*>(start);
            fDataGram.clear();
            fDataGram.append(*p++);
            fInsideFrame = true;
            continue;
        }
        const void* stop = std::memchr(p, FrameEnd, size_t(end - p));
        const char* const last = stop ? static_cast<const char*>(stop) + 1 : end;
        // Tested before appending, so the buffer cannot outgrow the limit. What follows of the
        // dropped frame is skipped until the next start byte.
        if (fDataGram.size() + (last - p) > MaxFrameLength) {
            qCWarning(lcComm) << "Serial receiver: frame longer than" << MaxFrameLength << "bytes dropped";
            fDataGram.clear();
            fInsideFrame = false;
            p = last;
            continue;
        }
        fDataGram.append(p, last - p);
        p = last;
        if (stop) {
            const QByteArray frame = fDataGram;
            fDataGram.clear();
            fInsideFrame = false;
            onFrame(frame);
        }
    }
}

void TSerialFrameReader::Reset()
{
    fDataGram.clear();
    fInsideFrame = false;
}

void TTcpPacketReader::Feed(QByteArrayView batch, const TPacketHandler& onPacket)
{
    fDataGram.append(batch.data(), batch.size());
    while (fDataGram.size() >= 2) {
        const int length = DeclaredLength(fDataGram);
        // Without a believable length the start of the next packet cannot be found, so the whole
        // buffer goes.
        if (length < MinPacketLength || length > MaxPacketLength) {
            qCWarning(lcComm) << "TCP/IP receiver: declared length" << length << "is no packet;"
                              << fDataGram.size() << "bytes dropped";
            fDataGram.clear();
            return;
        }
        if (fDataGram.size() < length)
            return;
        const QByteArray packet = fDataGram.left(length);
        fDataGram.remove(0, length);
        onPacket(packet);
    }
}

} // namespace zel::adx
