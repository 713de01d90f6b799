// The configuration write and read of a KvrC panel with 4 loops of 250 devices at database
// version 18, over a localhost TCP connection to a panel that keeps what it is written and
// returns it when read. Each iteration runs the flow and then a bare client that sends the same
// recorded requests one after another, each waiting for its reply; the counter x_bare is the
// flow's time over the bare client's (goal: at most 4), and last100_vs_first100 the time the
// last 100 requests of the flow took over the time the first 100 took (goal: at most 1.10).
// The copies of exchanged blocks and records are written, and waited for, within the flow. A
// read starts as Read From Panel starts it, clearing the actual panel first.

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "tests/comm/SessionWindow.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "core/ResStrings.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDevice.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanelModels.h"
#include "panels/ExchangeCopyWriter.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/DeviceCatalogTables.h"
#include "tests/support/StoreAndReturnPanel.h"

#include "bench/LocalhostClient.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>

namespace {

using namespace zel;

constexpr int kLoops = 4;
constexpr int kDevicesPerLoop = 250;
constexpr int kDatabaseVersion = 18;

// The store-and-return panel behind a localhost socket; the log-on, status and terminate
// requests get what a KvrC panel of version 18 answers. Keeps the request packets of the flow
// under way so that a bare client can send them again.
class TStoringServer {
public:
    TStoringServer()
    {
        fStatus = QByteArray(TADXSessionManager::StatusBlockSize, '\0');
        fStatus[0] = 'g';
        fStatus[1] = 4;
        fStatus[2] = 2;
        fStatus[3] = 10;
        fStatus[7] = char(kDatabaseVersion);
        fStatus[29] = 2;
        // The internal points of a few categories.
        Panel.Ranges[0] = {0, 9};
        Panel.Ranges[4] = {0, 19};
        fClock.start();
        fServer.listen(QHostAddress::LocalHost);
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = fServer.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
        });
    }
    quint16 Port() const { return fServer.serverPort(); }

    zel::test::TStoreAndReturnPanel Panel{kDatabaseVersion};
    std::vector<QByteArray> Recorded;
    // When each recorded request arrived (nanoseconds of the server's clock).
    std::vector<qint64> Arrived;
    bool Recording = false;

private:
    void Answer(QTcpSocket& socket)
    {
        fBuffer += socket.readAll();
        while (fBuffer.size() >= 4) {
            const int size = (quint8(fBuffer[0]) << 8) | quint8(fBuffer[1]);
            if (size < 4 || fBuffer.size() < size)
                break;
            const QByteArray packet = fBuffer.left(size);
            fBuffer.remove(0, size);
            const quint8 command = quint8(packet[3]);
            QByteArray data;
            if (std::optional<QByteArray> kept = Panel.Answer(packet)) {
                data = *kept;
                if (Recording) {
                    Recorded.push_back(packet);
                    Arrived.push_back(fClock.nsecsElapsed());
                }
            } else {
                data = command == 0x81 ? fStatus : command == 0x86 ? QByteArray("\x00\x01", 2) : QByteArray(1, '\0');
            }
            socket.write(zel::bench::ReplyPacket(packet[2], data));
        }
    }
    QTcpServer fServer;
    QByteArray fBuffer;
    QByteArray fStatus;
    QElapsedTimer fClock;
};

// A connected session on a KvrC project panel of 4 loops of 250 photo detectors, in a program
// folder of its own.
class TExchangeBench {
    // The application object comes before the server's socket.
    QCoreApplication& fApp = zel::bench::App();

public:
    TExchangeBench()
    {
        qputenv("ZELCOR_HOME", fDir.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fDir.filePath(QStringLiteral("settings")));
        TADXFiles::Free();
        TADXFiles& files =
            TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        SetCurrentChannel(TChannel::ADX_KVR);
        SetProgramFolder(files.AppPath());   // the copies of exchanged blocks go under it
        for (const auto& document : DeviceCatalogTableDocuments())
            WriteTextFile(files.AppPath() + QString::fromLatin1(document.FileName), document.Text());
        TADXDeviceStorage::Install();
        fCatalog = std::make_unique<TDefaultDevices>();
        fCatalog->SetChannel(TChannel::ADX_KVR);
        fCatalog->SetMarketPlace(TCountry::US);
        fCatalog->Initialize();

        const QString file = fDir.filePath(QStringLiteral("Bench.XML"));
        WriteTextFile(file, GetADXPanelTemplate(QStringLiteral("Bench"), QStringLiteral("KvrC")));
        for (auto& panel : fPanels) {
            panel.reset(NewADXPanel(TPanelType::KvrC));
            panel->OpenPanel(file);
            panel->Initialize();
        }
        TADXPanel& expected = *fPanels[0];
        expected.PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
        expected.PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        TPropTCPIP* address = expected.PropTCPIP();
        address->SetIP1(127);
        address->SetIP2(0);
        address->SetIP3(0);
        address->SetIP4(1);
        address->SetTCP_IP_Port(Server.Port());
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&expected);
        for (int loop = 1; loop <= kLoops; ++loop)
            for (int a = 1; a <= kDevicesPerLoop; ++a)
                // The card address is the loop number, as the loop device grid gives it.
                if (TPropDevice* device = store->AddDevice(loop, a, TDeviceModel::Sarna_PHOTO, true, 1))
                    device->SetCard_Address(loop);

        RegisterUploadDecoder(TADXSessionManager::UploadPanelStatus, [](const QByteArray&) { return true; });
        fWindow.Panel = fPanels[0].get();
        fWindow.ActualPanel = fPanels[1].get();
        fWindow.ActualMapPanel = fPanels[2].get();
        fWindow.DiagnosticPanel = fPanels[3].get();
        TADXSessionManager::TServices services;
        services.Host = &fWindow.Session;
        services.LinkHost = &fWindow.Session;
        services.Dialogs = &fDialogs;
        services.StatusWindow = &fStatus;
        Session = std::make_unique<TADXSessionManager>(services);
        fWindow.SetSessionManager(Session.get());
        fWindow.btnConnectClick();
        RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; });
        Session->EnablePanelStatusTimer(false);
    }

    ~TExchangeBench()
    {
        fWindow.btnConnectClick();
        RunUntil([&] { return !Session->CurrentADXLink() || !Session->CurrentADXLink()->Connected(); });
        Session.reset();
        RegisterUploadDecoder(TADXSessionManager::UploadPanelStatus, nullptr);
        for (auto& panel : fPanels)
            panel.reset();
        fCatalog.reset();
        TADXPanel::SetDeviceStoreFactory(nullptr);
        TADXFiles::Free();
    }

    // Runs the event loop until done; false, with the session's last lines logged, when the
    // panel has not got there within a minute.
    bool RunUntil(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            fWindow.Run();
            if (done())
                return true;
            if (waited.elapsed() > 60000) {
                qWarning() << "Configuration exchange stalled:" << fStatus.LineTexts().mid(fStatus.LineTexts().size() - 5);
                Stalled = true;
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1000);
        }
    }
    bool Stalled = false;

    // One write or read to its end; the number of requests the panel kept.
    std::size_t Write() { return Flow([this](TExecuteEvent done) { Session->Configuration_Download(std::move(done)); }); }
    std::size_t Read() { return Flow([this](TExecuteEvent done) { Session->Configuration_Upload(std::move(done)); }); }

    // Seconds a bare client takes to send the recorded requests one after another.
    double BareSeconds()
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), Server.Port());
        while (socket.state() != QAbstractSocket::ConnectedState)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const std::vector<QByteArray> requests = Server.Recorded;
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray& request : requests) {
            socket.write(request);
            QByteArray reply;
            for (;;) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                reply += socket.readAll();
                if (reply.size() >= 3 && reply.size() >= ((quint8(reply[0]) << 8) | quint8(reply[1])))
                    break;
            }
        }
        return double(timer.nsecsElapsed()) / 1e9;
    }

    TStoringServer Server;
    std::unique_ptr<TADXSessionManager> Session;

private:
    std::size_t Flow(const std::function<void(TExecuteEvent)>& start)
    {
        Server.Recorded.clear();
        Server.Arrived.clear();
        Server.Recording = true;
        bool done = false;
        start([&done] { done = true; });
        RunUntil([&] { return done; });
        TExchangeCopyWriter::Instance().Flush();
        Server.Recording = false;
        return Server.Recorded.size();
    }

    QTemporaryDir fDir;
    std::unique_ptr<TDefaultDevices> fCatalog;
    std::unique_ptr<TADXPanel> fPanels[4];
    zel::bench::TNoDialogs fDialogs;
    TCommStatusModel fStatus{&fDialogs};
    zel::test::TSessionWindow fWindow{fDialogs, fStatus};
};

// Whole writes, or whole reads of the panel written once; each followed by the bare client's
// replay of the same requests, timed apart.
void BM_ConfigurationExchange4x250(benchmark::State& state, bool read)
{
    TExchangeBench bench;
    if (read)
        bench.Write();
    if (bench.Stalled) {
        state.SkipWithError("the session did not connect or write");
        return;
    }
    std::size_t requests = 0;
    double flowSeconds = 0, bareSeconds = 0, first100 = 0, last100 = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        requests = read ? bench.Read() : bench.Write();
        flowSeconds += double(timer.nsecsElapsed()) / 1e9;
        if (bench.Stalled) {
            state.SkipWithError("the exchange stalled");
            return;
        }
        const std::vector<qint64>& at = bench.Server.Arrived;
        if (at.size() > 201) {
            first100 += double(at[100] - at[0]);
            last100 += double(at.back() - at[at.size() - 101]);
        }
        state.PauseTiming();
        bareSeconds += bench.BareSeconds();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(requests));
    state.counters["requests"] = double(requests);
    state.counters["x_bare"] = bareSeconds > 0 ? flowSeconds / bareSeconds : 0;
    state.counters["last100_vs_first100"] = first100 > 0 ? last100 / first100 : 0;
}
BENCHMARK_CAPTURE(BM_ConfigurationExchange4x250, Write, false)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_ConfigurationExchange4x250, Read, true)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();

} // namespace
