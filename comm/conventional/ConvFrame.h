#pragma once
// The byte protocol of the conventional panel link: packets, their CRC, the stuffed frame on
// the line, the request packets and the check of a received reply frame. Nothing here touches
// a port or a panel object.
//
// Packet: length byte (the packet's own bytes plus 2 for the CRC), command or first reply
// byte, arguments or reply data. Frame: 0x7E, the packet stuffed, CRC high and low stuffed,
// 0x7E. Stuffing: 0x7D -> 7D 5D, 0x7E -> 7D 5E, every other byte unchanged. CRC-16/XMODEM
// over the unstuffed packet.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zel {

constexpr quint8 ConvFlagByte = 0x7E;
constexpr quint8 ConvEscapeByte = 0x7D;
// The largest frame a packet can give: both flags, every byte of 255 stuffed.
constexpr int ConvMaxFrameSize = 2 + 2 * 255;

enum class TConvRequestCode : quint8 {
    Status = 0x81,
    HistoryPage = 0x82,
    WriteMemory = 0x83,
    ReadMemory = 0x84,
    Terminate = 0x85,
    Session = 0x86,
    WalkTest = 0x90,
};

// Destinations of the memory requests.
enum class TConvMemory : quint8 { Panel = 0, Dialer = 1 };

// CRC-16/XMODEM: polynomial 0x1021, MSB first, initial 0, no reflection, no final XOR.
quint16 ConvCrc16(QByteArrayView data);

// The frame of an unstuffed packet (length byte through the last argument byte).
QByteArray ConvFrame(QByteArrayView packet);

// Packets of the requests (unframed). A packet holds at most 253 bytes before its CRC: a
// longer write gives an empty packet.
QByteArray ConvRequestPacket(TConvRequestCode command, QByteArrayView arguments = {});
QByteArray ConvStatusRequest();
QByteArray ConvHistoryPageRequest(quint8 recordOffset);
QByteArray ConvWriteMemoryRequest(TConvMemory memory, quint16 address, QByteArrayView data);
QByteArray ConvReadMemoryRequest(TConvMemory memory, quint8 byteCount, quint16 address);
QByteArray ConvTerminateRequest();
// The session request with the access code as eight packed digits (ConvPackedAccessCode).
QByteArray ConvSessionRequest(QByteArrayView packedAccessCode);
QByteArray ConvWalkTestRequest(quint16 eventNumber);

// Outcome of the check of a received frame.
enum class TConvReplyCheck {
    Valid,      // a reply for the request's reply step (a refusal form included)
    SizeError,  // the length byte does not match the frame (checked before the CRC)
    CrcError,   // the CRC does not match
    Resend,     // negative acknowledgement with reason 1 (05 FF 01): send the request again
};

struct TConvReply {
    TConvReplyCheck check = TConvReplyCheck::SizeError;
    // Valid and Resend: the unstuffed packet (length byte and reply bytes, without the CRC).
    QByteArray packet;
};

// Checks one frame as the splitter hands it (opening flag to closing flag, both included).
// A frame that does not open and close with a flag, carries an escape without a partner, or
// whose unstuffed size differs from its length byte is a size error; a length byte below 4
// (no reply byte) is one too.
TConvReply ValidateConvReply(QByteArrayView frame);

// The frame as hexadecimal pairs joined by blanks, every byte after the command byte shown as
// "[**]" (for the packet lines of requests that carry the access code).
QString ConvMaskedFrameText(QByteArrayView frame);

} // namespace zel
