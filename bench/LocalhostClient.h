#pragma once
// What the localhost round-trip benchmarks share: the application object their sockets need,
// dialogs that agree, the reply packet of a panel, and the floor they are measured against, a
// bare client that writes the status request and reads its reply.

#include <benchmark/benchmark.h>

#include "core/UserDialogs.h"

#include <QCoreApplication>
#include <QTcpSocket>

namespace zel::bench {

// The user says yes to everything and may do everything.
class TNoDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString&) override {}
    bool AskYesNo(TDialogKind, const QString&) override { return true; }
    TAuthority CurrentAuthority() const override { return TAuthority::Administrator; }
};

// A bare reply packet: length, the request's tag, data.
inline QByteArray ReplyPacket(char tag, const QByteArray& data)
{
    QByteArray reply;
    reply += char((3 + data.size()) >> 8);
    reply += char((3 + data.size()) & 0xFF);
    reply += tag;
    return reply + data;
}

inline QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "zelcor_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    return *QCoreApplication::instance();
}

// Status requests written bare to the panel at the port, each waiting for its reply.
inline void BareStatusRoundTrips(benchmark::State& state, quint16 port, int replySize)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    while (socket.state() != QAbstractSocket::ConnectedState)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QByteArray request = QByteArray::fromHex("00040181");
    for (auto _ : state) {
        socket.write(request);
        QByteArray reply;
        while (reply.size() < replySize) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            reply += socket.readAll();
        }
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace zel::bench
