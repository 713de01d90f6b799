// Status reads of a connected session over a localhost TCP connection: the session manager's
// status read (step installed, request sent, reply posted, handled, dispatched, handler
// cleared) next to a bare client that writes the same request and reads the same reply. Both
// talk to the same small panel.

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "tests/comm/SessionWindow.h"
#include "comm/transport/TcpLinkTransport.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "core/ResStrings.h"
#include "core/UserDialogs.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanelModels.h"
#include "schemas/ADXPanelTemplate.h"

#include "bench/LocalhostClient.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

namespace {

using namespace zel;

// A KvrA panel of database version 16: log-on accepted, 65-byte status blocks, terminate
// acknowledged.
class TSessionPanel {
public:
    TSessionPanel()
    {
        fStatus = QByteArray(65, '\0');
        fStatus[0] = 'd';
        fStatus[7] = 16;
        fStatus[29] = 2;
        // No port is given, so the system picks a free one. Port() can tell it only after this
        // call, which is why clients are set up once the panel exists.
        fServer.listen(QHostAddress::LocalHost);
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
            // The socket is a child of the server and is deleted with it, so nothing here has to
            // free it.
            QTcpSocket* socket = fServer.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
        });
    }
    quint16 Port() const { return fServer.serverPort(); }
    // The bare client is given this size for each reply, so it must stay equal to the length of
    // the packet Answer sends for command 0x81: 68 bytes with the 65-byte block.
    static constexpr int StatusReplySize = 3 + 65;

private:
    void Answer(QTcpSocket& socket)
    {
        fBuffer += socket.readAll();
        // TCP may split or join requests, so bytes are collected until a whole one is there. Four
        // bytes are the least needed to read the length, tag and command. The length counts the
        // whole request: 00 06 with five bytes received waits for one more, and with eight
        // received leaves two for the next round.
        while (fBuffer.size() >= 4) {
            const int size = (quint8(fBuffer[0]) << 8) | quint8(fBuffer[1]);
            if (size < 4 || fBuffer.size() < size)
                break;
            const quint8 command = quint8(fBuffer[3]);
            // The length 2 is given explicitly because the literal begins with a zero byte;
            // without it the array would be empty.
            QByteArray data = command == 0x81 ? fStatus : command == 0x86 ? QByteArray("\x00\x01", 2) : QByteArray(1, '\0');
            // The tag is copied before the request is removed from the buffer, since the reply has
            // to carry it back.
            const char tag = fBuffer[2];
            fBuffer.remove(0, size);
            socket.write(zel::bench::ReplyPacket(tag, data));
        }
    }
    QTcpServer fServer;
    // One buffer serves all connections, so the panel is meant for one client at a time; two would
    // mix their bytes.
    QByteArray fBuffer;
    QByteArray fStatus;
};

void BM_StatusRoundTripSession(benchmark::State& state)
{
    zel::bench::App();
    QTemporaryDir dir;
    qputenv("ZELCOR_HOME", dir.path().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // Benchmarks share one process, so an instance left by an earlier one is dropped first. The
    // home folder and settings path already point into the temporary directory when the new one is
    // created.
    TADXFiles::Free();
    TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
    SetCurrentChannel(TChannel::ADX_KVR);
    const QString file = dir.filePath(QStringLiteral("Bench.XML"));
    WriteTextFile(file, GetADXPanelTemplate(QStringLiteral("Bench"), QStringLiteral("KvrA")));
    // The window takes four separate panel objects, all opened from the same file. Only the first
    // gets the connection settings below.
    std::unique_ptr<TADXPanel> panels[4];
    for (auto& panel : panels) {
        panel.reset(NewADXPanel(TPanelType::KvrA));
        panel->OpenPanel(file);
        panel->Initialize();
    }
    TSessionPanel server;
    panels[0]->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
    TPropTCPIP* address = panels[0]->PropTCPIP();
    address->SetIP1(127);
    address->SetIP2(0);
    address->SetIP3(0);
    address->SetIP4(1);
    address->SetTCP_IP_Port(server.Port());

    // The status holder's place: the block is taken and nothing changes.
    RegisterUploadDecoder(TADXSessionManager::UploadPanelStatus, [](const QByteArray& reply) { return reply.isEmpty(); });
    zel::bench::TNoDialogs dialogs;
    TCommStatusModel status(&dialogs);
    zel::test::TSessionWindow window(dialogs, status);
    window.Panel = panels[0].get();
    window.ActualPanel = panels[1].get();
    window.ActualMapPanel = panels[2].get();
    window.DiagnosticPanel = panels[3].get();
    TADXSessionManager::TServices services;
    services.Host = &window.Session;
    services.LinkHost = &window.Session;
    services.Dialogs = &dialogs;
    services.StatusWindow = &status;
    // The session keeps working with the window, dialogs, status model and panels through plain
    // pointers. They are declared before it and so are destroyed after it; keep that order.
    TADXSessionManager session(services);
    window.SetSessionManager(&session);
    // The condition is tested after window.Run() and before waiting. If Run() has already met it,
    // no further event may come, and WaitForMoreEvents would block. There is no time limit, so the
    // condition passed in must come true.
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (;;) {
            window.Run();
            if (done())
                return;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };
    window.btnConnectClick();
    runUntil([&] { return session.SMConnectionStatus() == TConnectionStatusType::ctConnected; });
    // With the timer left on, its own status reads would mix with the measured ones.
    session.EnablePanelStatusTimer(false);
    for (auto _ : state) {
        // The next read starts only after this one is answered, so the time per iteration is that
        // of one full round trip.
        bool answered = false;
        session.PanelStatus_Upload([&] { answered = true; });
        runUntil([&] { return answered; });
    }
    // The same button ends the session when it is connected. Waiting for the link to close lets
    // the disconnect finish while the panel and window still exist.
    window.btnConnectClick();
    runUntil([&] { return !session.CurrentADXLink()->Connected(); });
    state.SetItemsProcessed(state.iterations());
    // The decoder is registered for the whole process, so it is taken out again before other
    // benchmarks run.
    RegisterUploadDecoder(TADXSessionManager::UploadPanelStatus, nullptr);
    TADXFiles::Free();
}
BENCHMARK(BM_StatusRoundTripSession)->Unit(benchmark::kMicrosecond);

void BM_StatusRoundTripSessionBareClient(benchmark::State& state)
{
    zel::bench::App();
    // A panel of its own starts with an empty buffer and sends the same status block, so both
    // benchmarks move replies of equal size.
    TSessionPanel panel;
    zel::bench::BareStatusRoundTrips(state, panel.Port(), TSessionPanel::StatusReplySize);
}
BENCHMARK(BM_StatusRoundTripSessionBareClient)->Unit(benchmark::kMicrosecond);

} // namespace
