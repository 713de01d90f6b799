#pragma once
// Byte formats of the addressable panel protocol.
//
// Packet (requests and replies, numbers big-endian): Length (2 bytes, the whole packet), tag,
// then the command code (request) or the reply data. Over a serial line or a modem the packet
// travels in a frame: 0x7E, the packet and its CRC (high byte first) with 0x7C, 0x7D and 0x7E
// stuffed as 0x7D 0x5C / 0x5D / 0x5E, then 0x7C. Over TCP/IP the packet travels bare.
//
// The CRC is CRC-16 with the reflected polynomial 0xA001 (the CRC-16/ARC table), started at
// 0x2112, without a final XOR, over the packet bytes only.
//
// These routines check every length before they read; the receivers never grow without bound.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <functional>

namespace zel::adx {

constexpr quint8 FrameStart = 0x7E;
constexpr quint8 FrameEnd = 0x7C;
constexpr quint8 FrameEscape = 0x7D;
constexpr quint16 CrcInitial = 0x2112;
// Smallest packet: Length and tag. A reply of these three bytes carries no data (an empty
// report page, say) and is as valid as any other.
constexpr int MinPacketLength = 3;
// Largest packet a receiver accepts.
constexpr int MaxPacketLength = 4096;
// Largest frame the serial receiver collects: every byte of the largest packet and its CRC
// stuffed, plus start and end byte.
constexpr int MaxFrameLength = 2 * (MaxPacketLength + 2) + 2;

// Link error numbers of the receive checks.
constexpr int ErrorCrc = 3;
constexpr int ErrorSize = 4;

quint16 CalcCRC(QByteArrayView packet);

// The serial frame of a packet.
QByteArray FramePacket(QByteArrayView packet);

// Reverses the stuffing: 0x7D followed by 0x5C, 0x5D or 0x5E gives that byte XOR 0x20,
// 0x7D followed by any other byte gives 0x00 (both consumed); a 0x7D at the very end is
// dropped.
QByteArray Unstuff(QByteArrayView stuffed);

// The declared Length of a packet (0 when fewer than 2 bytes are there).
inline int DeclaredLength(QByteArrayView packet)
{
    return packet.size() < 2 ? 0 : (int(quint8(packet[0])) << 8) | int(quint8(packet[1]));
}

// 0 for a packet whose Length field equals its size and which holds at least the 3 bytes of
// Length and tag; ErrorSize otherwise.
int CheckPacketSize(QByteArrayView packet);

// A negative acknowledgement: Length 5 and byte 3 0xFF; byte 4 is the reason.
inline bool IsNack(QByteArrayView packet)
{
    return packet.size() == 5 && DeclaredLength(packet) == 5 && quint8(packet[3]) == 0xFF;
}

struct TUnpackedFrame {
    int Error = 0;      // 0, ErrorCrc or ErrorSize
    QByteArray Packet;  // the packet taken out of the frame (also when a check failed)
};

// Takes the packet out of a received frame (start byte through end byte) and checks, in this
// order: enough bytes for the CRC and the end byte (else ErrorSize), the CRC (ErrorCrc), the
// size (CheckPacketSize).
TUnpackedFrame UnpackSerialFrame(QByteArrayView frame);

// The serial receiver: bytes outside a frame are discarded up to a start byte; inside a frame
// every byte is kept until the end byte, when the whole frame (0x7E .. 0x7C) is handed on. A
// frame that grows beyond MaxFrameLength is dropped and the receiver waits for the next start.
// The frame handed on is valid during the handler's call (copy it to keep it).
class TSerialFrameReader {
public:
    using TFrameHandler = std::function<void(const QByteArray& frame)>;

    void Feed(QByteArrayView batch, const TFrameHandler& onFrame);
    void Reset();
    bool InsideFrame() const { return fInsideFrame; }
    int Pending() const { return int(fDataGram.size()); }

private:
    QByteArray fDataGram;
    bool fInsideFrame = false;
};

// The TCP/IP receiver: collects the byte stream and cuts it at each packet's declared Length,
// keeping what follows for the next packet. A Length under MinPacketLength or over
// MaxPacketLength cannot be a packet: everything collected is dropped.
class TTcpPacketReader {
public:
    using TPacketHandler = std::function<void(const QByteArray& packet)>;

    void Feed(QByteArrayView batch, const TPacketHandler& onPacket);
    void Reset() { fDataGram.clear(); }
    int Pending() const { return int(fDataGram.size()); }

private:
    QByteArray fDataGram;
};

} // namespace zel::adx
