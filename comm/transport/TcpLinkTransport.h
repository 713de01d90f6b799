#pragma once
// TTcpLinkTransport: a TCP/IP connection through QTcpSocket. Open only starts the connection;
// OnOpened or OnOpenFailed tells how it ended. A connection the panel closes raises
// OnClosedByPeer.

#include "comm/transport/LinkTransport.h"

#include <QTcpSocket>

namespace zel {

class TTcpLinkTransport : public ILinkTransport {
public:
    TTcpLinkTransport();
    ~TTcpLinkTransport() override;

    void Configure(const TPortSettings& settings) override { fSettings = settings; }
    bool Open() override;
    bool OpenPending() const override { return fPending; }
    void Close() override;
    bool IsOpen() const override { return fSocket.state() != QAbstractSocket::UnconnectedState; }
    qint64 Write(const QByteArray& bytes) override;
    bool Carrier() const override { return true; }
    QString ErrorString() const override { return fError.isEmpty() ? fSocket.errorString() : fError; }

private:
    QTcpSocket fSocket;
    TPortSettings fSettings;
    QString fError;
    bool fPending = false;
    // Set while Close runs, so that our own close is not reported as the panel's.
    bool fClosing = false;
};

} // namespace zel
