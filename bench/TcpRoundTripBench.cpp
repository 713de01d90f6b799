// Status round trips over a localhost TCP connection: the addressable link (request built,
// sent, reply cut, checked, posted and handed on) next to the floor of a bare client that
// writes the same request bytes and reads the reply. Both talk to the same small panel.

#include "comm/adx/ADXTcpIpCommunication.h"
#include "comm/transport/TcpLinkTransport.h"

#include "bench/LocalhostClient.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace {

// Answers each bare request with a status reply of the same tag.
class TStatusPanel {
public:
    TStatusPanel()
    {
        fServer.listen(QHostAddress::LocalHost);
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = fServer.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                fBuffer += socket->readAll();
                while (fBuffer.size() >= 2) {
                    const int size = (quint8(fBuffer[0]) << 8) | quint8(fBuffer[1]);
                    if (size < 4 || fBuffer.size() < size)
                        break;
                    QByteArray reply = QByteArray::fromHex("000B00") + QByteArray(8, 'd');
                    reply[2] = fBuffer[2];
                    fBuffer.remove(0, size);
                    socket->write(reply);
                }
            });
        });
    }
    quint16 Port() const { return fServer.serverPort(); }

private:
    QTcpServer fServer;
    QByteArray fBuffer;
};

// The panel's address is fixed here; the link has no panel object to take it from.
class TFixedTcpTransport : public zel::TTcpLinkTransport {
public:
    explicit TFixedTcpTransport(quint16 port)
    {
        fFixed.HostName = QStringLiteral("127.0.0.1");
        fFixed.HostPort = port;
    }
    void Configure(const zel::TPortSettings&) override { TTcpLinkTransport::Configure(fFixed); }

private:
    zel::TPortSettings fFixed;
};

// Runs the posted reply message from the event loop, as the main window does.
class TQueuedHost : public zel::IADXLinkHost {
public:
    void PostLinkMessage(zel::TADXBaseCommunication* link, zel::TLinkMessage message) override
    {
        if (message == zel::TLinkMessage::ReplyReady)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [link] { link->ProcessPacket(); }, Qt::QueuedConnection);
    }
    void PanelMigration(bool) override {}
};

void BM_StatusRoundTripLink(benchmark::State& state)
{
    zel::bench::App();
    TStatusPanel panel;
    TFixedTcpTransport port(panel.Port());
    TQueuedHost host;
    zel::TADXTcpIpCommunication link({&port, nullptr, &host, nullptr});
    bool connected = false;
    link.OnConnected = [&](zel::TADXBaseCommunication*) { connected = true; };
    link.Connect();
    while (!connected)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    bool answered = false;
    link.OnDataReady = [&](QIODevice&) { answered = true; };
    for (auto _ : state) {
        answered = false;
        link.Get_Status_Request();
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    link.OnDataReady = nullptr;
    link.Disconnect();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatusRoundTripLink)->Unit(benchmark::kMicrosecond);

void BM_StatusRoundTripBareClient(benchmark::State& state)
{
    zel::bench::App();
    TStatusPanel panel;
    zel::bench::BareStatusRoundTrips(state, panel.Port(), 11);
}
BENCHMARK(BM_StatusRoundTripBareClient)->Unit(benchmark::kMicrosecond);

} // namespace
