#pragma once
// TFTP packets (RFC 1350): read and write requests, data, acknowledgements and errors. The
// parser checks every length before it reads and accepts nothing it cannot account for.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>

namespace zel::tftp {

enum TOpcode : quint16 { opRRQ = 1, opWRQ = 2, opDATA = 3, opACK = 4, opERROR = 5 };

enum TErrorCode : quint16 {
    errNotDefined = 0,
    errFileNotFound = 1,
    errAccessViolation = 2,
    errDiskFull = 3,
    errIllegalOperation = 4,
    errUnknownTransferId = 5,
};

constexpr int BlockSize = 512;
// The longest request the server reads: a request is one datagram of a few names.
constexpr int MaxRequestSize = 1024;

struct TRequest {
    TOpcode Opcode = opRRQ;
    QByteArray FileName; // as sent, without the terminating zero
    QByteArray Mode;     // as sent ("octet", "netascii", ...)
};

// A read or write request: opcode, file name, zero, mode, zero, then options that are
// ignored. Nothing for anything else, an empty name or mode, or a missing terminator.
std::optional<TRequest> ParseRequest(QByteArrayView datagram);

// The block number of an acknowledgement (exactly 4 bytes); nothing for anything else.
std::optional<quint16> ParseAck(QByteArrayView datagram);

// Opcode of a datagram of at least 2 bytes.
std::optional<quint16> OpcodeOf(QByteArrayView datagram);

QByteArray MakeData(quint16 block, QByteArrayView payload);
QByteArray MakeAck(quint16 block);
QByteArray MakeError(TErrorCode code, const QByteArray& message);

} // namespace zel::tftp
