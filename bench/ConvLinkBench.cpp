// Operations 2 (write the panel and its dialer) and 3 (read them) of the conventional link
// against the in-process panel simulator, on a VoxC and on a TorC with a TORDACT module. Each
// run reports the program's own time next to the time the same bytes take on the wire at 9600
// baud (10 bits a byte); the goal is an own time under 5% of the wire time.

#include "BenchProjectFolder.h"
#include "comm/conventional/Communication.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/ProjectFolder.h"
#include "core/PropComPort.h"
#include "core/PropPanel.h"
#include "core/ResStrings.h"
#include "panels/ConvPanelModels.h"
#include "panels/VoxPanelModels.h"
#include "schemas/ConvPanelTemplates.h"
#include "schemas/Status.h"
#include "tests/support/ConvPanelSimulator.h"
#include "tests/support/PanelSimulator.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace zel;
using namespace zel::test;

// A program folder with one project version, the status holder and cable settings.
struct ConvBenchFolder {
    QTemporaryDir dir;
    bench::BenchProjectFolder project;
    TStatus status;
    std::unique_ptr<TPropComPort> settings;
    ConvBenchFolder()
    {
        qputenv("ZELCOR_HOME", dir.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        files.CreateNewProjFolder(QStringLiteral("Site"), QStringLiteral("01_00_00"));
        project.folder = files.GetProjectVersionPath(QStringLiteral("Site"), QStringLiteral("01_00_00"));
        files.SetPropProject(&project);
        TPanelBase::SetProgramStatus(&status);
        QDir::setCurrent(project.folder);
        settings = std::make_unique<TPropComPort>();
        settings->SetUseComPort(TNoYes::Yes);
    }
};

ConvBenchFolder& Folder()
{
    static ConvBenchFolder folder;
    return folder;
}

template <class Panel>
void RunOperation(benchmark::State& state, TPanelType type, int code, quint8 op)
{
    ConvBenchFolder& folder = Folder();
    const QString file = TADXFiles::Instance().GetPanelFileName(QStringLiteral("Bench"));
    WriteTextFile(file, GetConvPanelTemplate(type));
    Panel panel;
    panel.OpenPanel(file);
    panel.Initialize();
    // An access code of as many digits as the model's keypad takes; the simulator's once padded.
    TPropPanel* object = ConvPanelObject(panel);
    const QString passcode = QStringLiteral("1234000").left(object->MaxLength(QStringLiteral("Passcode"), 0));
    object->SetPasscode(passcode);
    object->SetOld_Passcode(passcode);

    TVirtualClock clock;
    TFakeSerialLine port;
    TFakeSerialLine answerPort;
    TSimulatedPanelLine line(port);
    line.Panel.PanelCode = code;
    TCommunication::TServices services;
    services.Port = &port;
    services.AnswerPort = &answerPort;
    services.Timers = &clock;
    services.Settings = folder.settings.get();
    TCommunication link(services);
    link.SetPanel(&panel);
    clock.Advance(TCommunication::PortSetUpWaitMs);
    bool ended = false;
    link.OnDownLoad = [&] { ended = true; };
    link.OnUpdate = [&] { ended = true; };
    qint64 bytes = 0;
    port.OnWrite = [&](const QByteArray& b) {
        bytes += b.size();
        line.Panel.Receive(b);
    };
    line.Panel.Send = [&, inner = line.Panel.Send](const QByteArray& frame) {
        bytes += frame.size();
        inner(frame);
    };

    if (op == TCommunication::opReadAll) {
        // Something real to read: the panel holds what a write gave it.
        link.SetCommand(TCommunication::opWrite);
        link.Dial();
        while (line.DeliverPending()) {
        }
    }
    double ownSeconds = 0;
    for (auto _ : state) {
        ended = false;
        bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        link.SetCommand(op);
        link.Dial();
        while (line.DeliverPending()) {
        }
        ownSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ended)
            state.SkipWithError("the operation did not end");
    }
    const double wireSeconds = double(bytes) * 10.0 / 9600.0;
    state.counters["bytes"] = double(bytes);
    state.counters["wire_ms"] = wireSeconds * 1000.0;
    const double ownPerRun = state.iterations() > 0 ? ownSeconds / double(state.iterations()) : 0.0;
    state.counters["own_ms"] = ownPerRun * 1000.0;
    state.counters["own_pct_of_wire"] = wireSeconds > 0 ? 100.0 * ownPerRun / wireSeconds : 0.0;
}

void BM_ConvWrite_VoxC(benchmark::State& s) { RunOperation<TPanelVoxC>(s, TPanelType::VoxC, 11, TCommunication::opWrite); }
void BM_ConvRead_VoxC(benchmark::State& s) { RunOperation<TPanelVoxC>(s, TPanelType::VoxC, 11, TCommunication::opReadAll); }
void BM_ConvWrite_TorC_TORDACT(benchmark::State& s) { RunOperation<TPanelTorC>(s, TPanelType::TorC, 10, TCommunication::opWrite); }
void BM_ConvRead_TorC_TORDACT(benchmark::State& s) { RunOperation<TPanelTorC>(s, TPanelType::TorC, 10, TCommunication::opReadAll); }

BENCHMARK(BM_ConvWrite_VoxC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvRead_VoxC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvWrite_TorC_TORDACT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvRead_TorC_TORDACT)->Unit(benchmark::kMillisecond);

} // namespace
