#pragma once
// The port an addressable link talks through: a serial line, a modem or a TCP/IP connection.
// The link only opens and closes it, writes byte strings to it and is told when bytes arrive;
// how the bytes travel is the transport's business.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zel {

class ILinkTransport {
public:
    virtual ~ILinkTransport() = default;
    // False when the port cannot be opened; ErrorString says why.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes the bytes in one piece; the number written or -1.
    virtual qint64 Write(const QByteArray& bytes) = 0;
    // Carrier detect of a serial or modem line; true for a connection that has no such line.
    virtual bool Carrier() const = 0;
    virtual QString ErrorString() const = 0;

    // Raised on the user-interface thread with each batch of bytes received.
    std::function<void(const QByteArray& batch)> OnBytesArrived;
};

} // namespace zel
