/*
 * Turns packets into serial frames and back, and cuts incoming bytes into frames or bare packets.
 * FramePacket computes the CRC while it stuffs. TSerialFrameReader collects a frame across
 * batches, and UnpackSerialFrame unstuffs and checks such a frame in one pass, while
 * TTcpPacketReader cuts by declared Length alone. Both readers keep unfinished input between Feed
 * calls, so batches must be fed in the order received.
 */
#include "comm/adx/ADXFrame.h"

#include "comm/CommLog.h"

#include <array>
#include <cstring>

namespace zel::adx {

namespace {

// Entry i is the register after eight shifts of i, so one lookup replaces eight bit steps. Entry
// 0x80, for example, is shifted down to 1 in seven steps, and the eighth gives 0xA001.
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

// One byte into the register. As a low and a high byte: index = low ^ data,
// new low = lo[index] ^ high, new high = hi[index].
inline quint16 CrcStep(quint16 crc, quint8 byte) { return quint16((crc >> 8) ^ ArcTable[(crc ^ byte) & 0xFF]); }

} // namespace

quint16 CalcCRC(QByteArrayView packet)
{
    quint16 crc = CrcInitial;
    const auto* p = reinterpret_cast<const quint8*>(packet.data());
    for (qsizetype i = 0; i < packet.size(); ++i)
        crc = CrcStep(crc, p[i]);
    return crc;
}

namespace {

// The difference wraps as an unsigned byte, so one comparison tests the whole range: 0x7C to 0x7E
// give 0 to 2, while 0x7B gives 0xFF and 0x7F gives 3.
inline bool NeedsStuffing(quint8 byte) { return quint8(byte - FrameEnd) <= FrameStart - FrameEnd; }

// Writes the byte stuffed at out and returns the position after it.
inline char* PutStuffed(char* out, quint8 byte)
{
    // The XOR moves 0x7C to 0x7E down to 0x5C to 0x5E. No start or end byte can then occur inside
    // a frame, which the reader's search for the end byte relies on.
    if (NeedsStuffing(byte)) {
        *out++ = char(FrameEscape);
        *out++ = char(byte ^ 0x20);
    } else {
        *out++ = char(byte);
    }
    return out;
}

} // namespace

QByteArray FramePacket(QByteArrayView packet)
{
    // Worst case: every packet and CRC byte stuffed, plus start and end byte.
    QByteArray frame(2 * packet.size() + 6, Qt::Uninitialized);
    char* out = frame.data();
    *out++ = char(FrameStart);
    const auto* p = reinterpret_cast<const quint8*>(packet.data());
    const auto* const end = p + packet.size();
    quint16 crc = CrcInitial;
    while (p < end) {
        crc = CrcStep(crc, *p);
        out = PutStuffed(out, *p++);
    }
    // The CRC bytes can fall in the stuffed range themselves, so they are stuffed too, but they do
    // not enter the CRC.
    out = PutStuffed(out, quint8(crc >> 8));
    out = PutStuffed(out, quint8(crc & 0xFF));
    *out++ = char(FrameEnd);
    // A three-byte packet that needs no stuffing reserves 12 bytes and uses 7.
    frame.truncate(out - frame.constData());
    return frame;
}

QByteArray Unstuff(QByteArrayView stuffed)
{
    // Unstuffing never lengthens the data, so the input size is room enough.
    QByteArray out(stuffed.size(), Qt::Uninitialized);
    char* o = out.data();
    const auto* p = reinterpret_cast<const quint8*>(stuffed.data());
    const auto* const end = p + stuffed.size();
    while (p < end) {
        const quint8 b = *p++;
        if (b != FrameEscape) {
            *o++ = char(b);
            continue;
        }
        if (p == end)
            break;
        const quint8 next = *p++;
        *o++ = next >= 0x5C && next <= 0x5E ? char(next ^ 0x20) : char(0);
    }
    out.truncate(o - out.constData());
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
    // Everything after the start byte, end byte included, is unstuffed. The CRC runs three bytes
    // behind the output, so that at the end it covers all but CRC high, CRC low and end byte.
    const QByteArrayView stuffed = frame.size() > 0 ? frame.sliced(1) : frame;
    // Unstuffed straight into the result; the size is cut to the packet once the CRC has been
    // read.
    QByteArray& out = result.Packet;
    out.resize(stuffed.size());
    auto* const first = reinterpret_cast<quint8*>(out.data());
    quint8* o = first;
    const auto* p = reinterpret_cast<const quint8*>(stuffed.data());
    const auto* const end = p + stuffed.size();
    quint16 crc = CrcInitial;
    while (p < end) {
        quint8 b = *p++;
        if (b == FrameEscape) {
            if (p == end)
                break;
            const quint8 next = *p++;
            b = next >= 0x5C && next <= 0x5E ? quint8(next ^ 0x20) : 0;
        }
        *o++ = b;
        // With three packet bytes, two CRC bytes and the end byte, the steps run at counts 4, 5
        // and 6 and cover exactly bytes 0, 1 and 2.
        if (o - first > 3)
            crc = CrcStep(crc, o[-4]);
    }
    const qsizetype count = o - first;
    if (count < 3) {
        out.clear();
        result.Error = ErrorSize;
        return result;
    }
    const qsizetype packetSize = count - 3;
    // Read before the truncation below, which cuts these two bytes off.
    const quint16 received = quint16((first[packetSize] << 8) | first[packetSize + 1]);
    out.truncate(packetSize);
    if (crc != received) {
        result.Error = ErrorCrc;
        return result;
    }
    result.Error = CheckPacketSize(out);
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
            fDataGram.resize(0);
            fDataGram.append(*p++);
            fInsideFrame = true;
            continue;
        }
        const void* stop = std::memchr(p, FrameEnd, size_t(end - p));
        const char* const last = stop ? static_cast<const char*>(stop) + 1 : end;
        // Tested before appending, so the buffer never holds more than MaxFrameLength. Reading
        // resumes after the end byte if this batch has one, otherwise with the next batch.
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
            // Handed on in place; emptied afterwards keeping its room for the next frame.
            fInsideFrame = false;
            onFrame(fDataGram);
            fDataGram.resize(0);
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
    // One batch can complete several packets, and two bytes are needed before a Length can be
    // read.
    while (fDataGram.size() >= 2) {
        const int length = DeclaredLength(fDataGram);
        // The lower bound also keeps the loop finite: a Length of 0 would remove nothing and hand
        // on empty packets for ever. A bare stream has no start byte to search for, so nothing
        // collected can be kept.
        if (length < MinPacketLength || length > MaxPacketLength) {
            qCWarning(lcComm) << "TCP/IP receiver: declared length" << length << "is no packet;"
                              << fDataGram.size() << "bytes dropped";
            fDataGram.clear();
            return;
        }
        if (fDataGram.size() < length)
            return;
        // Copied out and removed before the handler runs, so the buffer already holds just the
        // bytes that follow. Of ten bytes with a Length of 6, six are handed on and four stay.
        const QByteArray packet = fDataGram.left(length);
        fDataGram.remove(0, length);
        onPacket(packet);
    }
}

} // namespace zel::adx
