// The program as main() composes it (ComposeProgram), logged on with the project "Plant" open and
// a KvrC panel (database 18) of 300 detectors on two loops, transferring its configuration to and
// from the store-and-return panel simulator over a loopback TCP connection, driven as the
// technician does it: the Communication menu, with the questions answered through the dialogs
// interface, waiting on the program's own events.
//   Program_ReadFromPanel   "Read From Panel" until "Overwrite CU data with panel data?" (answered
//                           No) and the session it opened is closed again
//   Program_WriteToPanel    "Write To Panel" (validation question answered Yes) until "Write to
//                           panel complete" and the session it opened is closed again
// Time per transfer; requests_per_s counts the requests the panel answered per second.

#include "bench/BenchProgramFolder.h"
#include "bench/WidgetBench.h"
#include "core/ADXFiles.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"
#include "tests/support/AddressableModels.h"
#include "tests/support/PanelEnd.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/StoreAndReturnPanel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace zel;
using namespace zel::test;

namespace {

bool Fail(QString& error, const QString& why)
{
    error = why;
    return false;
}

constexpr int kLoops = 2;
constexpr int kDevicesPerLoop = 150;
constexpr int kTransferTimeoutMs = 60000;

const QString kConnect = QStringLiteral("would you like to connect");
const QString kContinueWrite = QStringLiteral("Would you like to continue writing to panel?");
const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");
const QString kWriteComplete = QStringLiteral("Write to panel complete");

// The program started in a program folder, settings and current folder of its own (all put back
// when it goes) with the KvrC panel pointed at the simulator.
class TProgramWithPanel : public TProgramUnderTest {
public:
    TProgramWithPanel()
        : fSavedCurrent(QDir::currentPath())
        , fSavedHome(qgetenv("ZELCOR_HOME"))
        , fHadHome(qEnvironmentVariableIsSet("ZELCOR_HOME"))
        , fSavedChannel(CurrentChannel())
        , fSavedFolder(ProgramFolder())
    {
    }
    ~TProgramWithPanel()
    {
        if (Window && Session() && !Disconnected()) {
            Window->btnConnectClick();
            RunUntil([this] { return Disconnected(); });
        }
        CloseProgram();
        End.reset();
        SetCurrentChannel(fSavedChannel);
        SetProgramFolder(fSavedFolder);
        const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        if (fHadHome)
            qputenv("ZELCOR_HOME", fSavedHome);
        else
            qunsetenv("ZELCOR_HOME");
        QDir::setCurrent(fSavedCurrent);
    }

    // Starts the program, adds the panel with its detectors and points it at the simulator; on
    // failure says why.
    bool Open(QString& error)
    {
        if (!fDir.isValid())
            return Fail(error, QStringLiteral("no temporary folder"));
        const QString home = bench::UseProgramFolderIn(fDir);
        if (!StartProgram(home, kKvrC.Executable, error))
            return false;
        if (AddPanel(kKvrC.Caption).isEmpty() || !Panel())
            return Fail(error, QStringLiteral("no KvrC panel added"));

        End = std::make_unique<TPanelEnd>(false);
        Store.Attach(End->Panel);
        End->Panel.Script[0x86] = sim::Bytes({0x00, 0x01});
        End->Panel.Script[0x81] = PanelStatusBlock(kKvrC.Letter, kKvrC.Database, kKvrC.Brand);
        End->Panel.Script[0x85] = sim::Bytes({0x00});
        if (!Server.listen(QHostAddress::LocalHost))
            return Fail(error, Server.errorString());
        QObject::connect(&Server, &QTcpServer::newConnection, [this] { End->Attach(Server.nextPendingConnection()); });

        TADXPanel& panel = *Panel();
        panel.PropPanel()->SetMarketplace(TCountry::US);
        panel.PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
        panel.PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
        panel.PropPanel()->SetIP1(127);
        panel.PropPanel()->SetIP2(0);
        panel.PropPanel()->SetIP3(0);
        panel.PropPanel()->SetIP4(1);
        PointAtLocalhost(panel, Server.serverPort());
        panel.PropTCPIP()->SetRefresh_Rate(60);
        TADXDeviceStorage& devices = *TADXDeviceStorage::Of(&panel);
        for (int loop = 1; loop <= kLoops; ++loop)
            for (int address = 1; address <= kDevicesPerLoop; ++address) {
                TPropDevice* device = devices.AddDevice(loop, address, TDeviceModel::Sarna_PHOTO, true, 1);
                if (!device)
                    return Fail(error, QStringLiteral("no detector at %1/%2").arg(loop).arg(address));
                device->SetCard_Address(loop);   // as the loop device grid gives it
            }
        if (!panel.SavePanel())
            return Fail(error, QStringLiteral("the panel was not saved"));

        Answer(kConnect, true);
        Answer(kContinueWrite, true);
        Answer(kOverwrite, false);
        ClearDialogs();
        return true;
    }

    // "Read From Panel" through the menu; the number of requests the panel answered, 0 on failure.
    size_t Read(QString& error)
    {
        return Transfer("Read From Panel", [this](size_t) { return Dialogs.Asked.contains(kOverwrite); }, error);
    }

    // "Write To Panel" through the menu; the number of requests the panel answered, 0 on failure.
    size_t Write(QString& error)
    {
        return Transfer(
            "Write To Panel",
            [this](size_t before) { return WroteSince(before) && StatusLines().contains(kWriteComplete); }, error);
    }

    // Clicks the Communication menu's item and waits until the transfer has ended (given the
    // number of requests before it) and the session it opened is closed again.
    size_t Transfer(const char* item, const std::function<bool(size_t before)>& ended, QString& error)
    {
        const size_t before = End->Panel.Requests.size();
        ClearDialogs();
        error = TriggerMenuItem("mnuADXCommunication", item);
        if (!error.isEmpty())
            return 0;
        if (!RunUntil([&] { return Quiet() && ended(before); }, kTransferTimeoutMs)) {
            error = Trace();
            return 0;
        }
        return End->Panel.Requests.size() - before;
    }

    // Whether a configuration block (0x83) was written since that many requests.
    bool WroteSince(size_t request) const
    {
        const std::vector<QByteArray>& requests = End->Panel.Requests;
        return std::any_of(requests.begin() + qsizetype(request), requests.end(),
                           [](const QByteArray& r) { return CommandCodes({r}).front() == 0x83; });
    }
    TADXPanel* Panel() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    TADXSessionManager* Session() const { return Window->Model().SessionManager(); }
    bool Disconnected() const { return Session()->SMConnectionStatus() == TConnectionStatusType::ctDisconnected; }
    bool Quiet() const { return Disconnected() && !Session()->RequestOutstanding(); }

    // What went on, for a failed transfer.
    QString Trace() const
    {
        return QStringLiteral("transfer did not end; status window: ") + StatusLines().join(QStringLiteral(" | "))
            + QStringLiteral("; asked: ") + Dialogs.Asked.join(QStringLiteral(" | ")) + QStringLiteral("; shown: ")
            + Dialogs.Shown.join(QStringLiteral(" | "));
    }

    QTcpServer Server;
    std::unique_ptr<TPanelEnd> End;
    TStoreAndReturnPanel Store{kKvrC.Database};

private:
    QTemporaryDir fDir;
    QString fSavedCurrent;
    QByteArray fSavedHome;
    bool fHadHome;
    TChannel fSavedChannel;
    QString fSavedFolder;
};

using TTransfer = size_t (TProgramWithPanel::*)(QString& error);

void RunTransfers(benchmark::State& state, TTransfer transfer)
{
    bench::WidgetApplication();
    TProgramWithPanel program;
    QString error;
    if (!program.Open(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // The panel holds the configuration before it is read back.
    if (!program.Write(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double requests = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const size_t answered = (program.*transfer)(error);
        if (!answered) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        requests += double(answered);
    }
    state.counters["requests_per_transfer"] = benchmark::Counter(requests, benchmark::Counter::kAvgIterations);
    // Over the wall-clock time of the transfers, which wait on the panel, not on the processor.
    state.counters["requests_per_s"] = requests * 1000.0 / double(std::max<qint64>(clock.elapsed(), 1));
}

void Program_ReadFromPanel(benchmark::State& state) { RunTransfers(state, &TProgramWithPanel::Read); }
BENCHMARK(Program_ReadFromPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

void Program_WriteToPanel(benchmark::State& state) { RunTransfers(state, &TProgramWithPanel::Write); }
BENCHMARK(Program_WriteToPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
