#pragma once
// The port an addressable link talks through: a serial line, a modem or a TCP/IP connection.
// The link only opens and closes it, writes byte strings to it and is told when bytes arrive;
// how the bytes travel is the transport's business.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zel {

// Where a transport connects to: a serial device at a speed (8 data bits, no parity, 1 stop
// bit) or a network host and port.
struct TPortSettings {
    QString DeviceName;
    qint32 BaudRate = 0;
    QString HostName;
    quint16 HostPort = 0;
};

class ILinkTransport {
public:
    virtual ~ILinkTransport() = default;
    // Takes effect at the next Open (a serial line also changes speed at once when open).
    virtual void Configure(const TPortSettings& settings) { (void)settings; }
    // False when the port cannot be opened; ErrorString says why.
    virtual bool Open() = 0;
    // True after an Open that only started the connection: OnOpened or OnOpenFailed follows.
    virtual bool OpenPending() const { return false; }
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes the bytes in one piece; the number written or -1.
    virtual qint64 Write(const QByteArray& bytes) = 0;
    // Drops the bytes received and not handed on yet (a port that keeps none has nothing to do).
    virtual void DiscardInput() {}
    // Carrier detect of a serial or modem line; true for a connection that has no such line.
    virtual bool Carrier() const = 0;
    virtual QString ErrorString() const = 0;

    // Raised on the user-interface thread with each batch of bytes received.
    std::function<void(const QByteArray& batch)> OnBytesArrived;
    // The end of a pending open: connected, or failed with the reason.
    std::function<void()> OnOpened;
    std::function<void(const QString& reason)> OnOpenFailed;
    // An open connection ended by the other side, or a serial line lost while open (its device
    // gone or failing); the transport is closed by then. Never raised by Close; only
    // connections that can end that way raise it.
    std::function<void(const QString& reason)> OnClosedByPeer;
};

// A serial line whose DTR the link drives (the modem hangs up when it drops).
class ISerialLine : public ILinkTransport {
public:
    virtual void SetDataTerminalReady(bool on) = 0;
    virtual qint32 BaudRate() const = 0;
};

} // namespace zel
