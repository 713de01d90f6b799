#include "comm/transport/TcpLinkTransport.h"

#include "comm/CommLog.h"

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
    const qint64 written = fSocket.write(bytes);
    // Sent now rather than when the event loop next looks at the socket: the reply is awaited.
    fSocket.flush();
    return written;
}

} // namespace zel
