#include "comm/transport/TcpLinkTransport.h"

#include "comm/CommLog.h"

#include <cerrno>
#include <sys/socket.h>

namespace zel {

TTcpLinkTransport::TTcpLinkTransport()
{
    QObject::connect(&fSocket, &QTcpSocket::readyRead, [this] {
        const QByteArray batch = fSocket.readAll();
        if (!batch.isEmpty() && OnBytesArrived)
            OnBytesArrived(batch);
    });
    QObject::connect(&fSocket, &QTcpSocket::connected, [this] {
        if (!fPending)
            return;
        fPending = false;
        if (OnOpened)
            OnOpened();
    });
    QObject::connect(&fSocket, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError error) {
        fError = fSocket.errorString();
        if (fPending) {
            fPending = false;
            fSocket.abort();
            if (OnOpenFailed)
                OnOpenFailed(fError);
            return;
        }
        if (error == QAbstractSocket::RemoteHostClosedError)
            return; // reported with the disconnection that follows
        qCWarning(lcComm) << "TCP/IP link to" << fSettings.HostName << fSettings.HostPort << "reports:" << fError;
    });
    QObject::connect(&fSocket, &QTcpSocket::disconnected, [this] {
        if (fClosing || fPending)
            return;
        const QString reason = fError.isEmpty() ? fSocket.errorString() : fError;
        qCWarning(lcComm) << "TCP/IP link to" << fSettings.HostName << fSettings.HostPort << "closed by the panel:" << reason;
        // A copy: the link may drop its handler while it handles the close.
        if (const auto handler = OnClosedByPeer)
            handler(reason);
    });
}

TTcpLinkTransport::~TTcpLinkTransport()
{
    fSocket.disconnect();
    fSocket.abort();
}

bool TTcpLinkTransport::Open()
{
    fClosing = true;
    fSocket.abort();
    fClosing = false;
    fError.clear();
    fPending = false;
    if (fSettings.HostName.isEmpty() || fSettings.HostPort == 0) {
        fError = QStringLiteral("No address or port to connect to");
        return false;
    }
    fPending = true;
    fSocket.connectToHost(fSettings.HostName, fSettings.HostPort);
    return true;
}

void TTcpLinkTransport::Close()
{
    fPending = false;
    fClosing = true;
    fSocket.abort();
    fClosing = false;
}

qint64 TTcpLinkTransport::Write(const QByteArray& bytes)
{
    if (fSocket.state() != QAbstractSocket::ConnectedState)
        return -1;
    // A request goes straight to the connection while nothing waits in the socket's own buffer:
    // the socket would hold it until the event loop next came round, two more turns of the loop
    // per request. What the system does not take at once, or an error, is left to the socket,
    // which sends the rest later or reports the error.
    qint64 sent = 0;
    const qintptr descriptor = fSocket.socketDescriptor();
    if (fSocket.bytesToWrite() == 0 && descriptor >= 0) {
        while (sent < bytes.size()) {
            const ssize_t n = ::send(int(descriptor), bytes.constData() + sent, size_t(bytes.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += n;
            else if (n == 0 || errno != EINTR)
                break;
        }
    }
    if (sent == bytes.size())
        return sent;
    const qint64 rest = fSocket.write(bytes.constData() + sent, bytes.size() - sent);
    return rest < 0 ? (sent > 0 ? sent : rest) : sent + rest;
}

} // namespace zel
