// Opening an addressable panel as the program opens it when a technician selects it in the
// project tree: the program as main() composes it, logged on with the project "Plant" open, opens
// a KvrC panel through TPanelOpening on the main window's model (the upgrade check, the
// configuration with its ".ACT", ".AMP" and ".DIA" companions, then the catalog's values for
// every configured device). Each iteration also parses the same files with pugixml, nothing
// else, so that the machine's load weighs on both alike.
//   BM_ProgramPanelOpen/50     1 loop of 50 devices
//   BM_ProgramPanelOpen/250    2 loops of 125 devices
//   BM_ProgramPanelOpen/1000   4 loops of 250 devices
// The devices cycle through photo, heat, input, relay and CO models. Counters: x_parse (the
// open's time over the parse's), x_file_memory (the peak memory the open adds, measured once in
// a child process, over the files' size), us_per_device. The time shown is the open's alone.
// Goals for 1000 devices: x_parse at most 10, x_file_memory at most 10; us_per_device flat.

#include "bench/BenchProgramFolder.h"
#include "bench/PeakMemory.h"
#include "bench/WidgetBench.h"
#include "app/mainwindow/PanelOpening.h"
#include "core/ADXFiles.h"
#include "core/PropADXPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "panels/ADXPanelModels.h"
#include "panels/PropProject.h"
#include "tests/support/AddressableModels.h"
#include "tests/support/ProgramUnderTest.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <map>
#include <memory>

using namespace zel;
using namespace zel::test;

namespace {

// The program started once for the run, in a program folder and settings of its own, with one
// panel file set per size.
// The program's folder of the run, removed at its end.
QTemporaryDir& OpenBenchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

class TOpenBench : public TProgramUnderTest {
public:
    TOpenBench()
    {
        const QString home = bench::UseProgramFolderIn(fDir);
        if (!StartProgram(home, kKvrC.Executable, fError))
            return;
        fOpening = std::make_unique<TPanelOpening>(Window->Model(), Dialogs);
    }

    const QString& Error() const { return fError; }
    TPanelOpening& Opening() { return *fOpening; }
    TMainWindowModel& Model() { return Window->Model(); }

    // The panel of that many devices (made at the first call): its name, empty on failure.
    QString PanelOf(int devices)
    {
        auto found = fPanels.find(devices);
        if (found != fPanels.end())
            return found->second;
        const QString name = QStringLiteral("Open%1").arg(devices);
        QString made = Make(name, devices) ? name : QString();
        fPanels[devices] = made;
        return made;
    }

    // The files the open reads.
    QStringList FilesOf(const QString& name) const
    {
        const TADXFiles& files = TADXFiles::Instance();
        return {files.GetPanelFileName(name), files.GetPanelExtensionFileName(name),
                files.GetActualPanelFileName(name), files.GetActualMapPanelFileName(name),
                files.GetDiagnosticPanelFileName(name)};
    }

private:
    bool Make(const QString& name, int devices)
    {
        Model().FreeAllPanels();
        if (!Model().Project()->NewPanel(TPanelType::KvrC, name))
            return false;
        const int loops = devices == 50 ? 1 : devices == 250 ? 2 : 4;
        TPanelKvrC panel;
        if (!panel.OpenPanel(TADXFiles::Instance().GetPanelFileName(name)))
            return false;
        panel.Initialize();
        panel.PropPanel()->SetNumber_of_Loops(TNumLoop(loops - 1));
        const TDeviceModel models[] = {TDeviceModel::Sarna_PHOTO, TDeviceModel::Sarna_HEAT, TDeviceModel::Sarna_INPUT,
                                       TDeviceModel::Sarna_RELAY, TDeviceModel::Sarna2_PHOTO_CO};
        TADXDeviceStorage& store = *TADXDeviceStorage::Of(&panel);
        for (int loop = 1; loop <= loops; ++loop)
            for (int address = 1; address <= devices / loops; ++address)
                if (!store.AddDevice(loop, address, models[address % 5], true, 1))
                    return false;
        return panel.SavePanel();
    }

    QTemporaryDir& fDir = OpenBenchFolder();
    QString fError;
    std::unique_ptr<TPanelOpening> fOpening;
    std::map<int, QString> fPanels;
};

TOpenBench& Bench()
{
    bench::WidgetApplication();
    // Kept to the end of the run: its windows must not go in the exit's static destructors, after
    // the window system's state of the main thread has gone.
    static TOpenBench* bench = new TOpenBench;
    return *bench;
}

bool PlainParse(const std::vector<QByteArray>& paths)
{
    bool ok = true;
    for (const QByteArray& path : paths) {
        pugi::xml_document doc;
        ok = bool(doc.load_file(path.constData())) && ok;
    }
    return ok;
}

void BM_ProgramPanelOpen(benchmark::State& state)
{
    TOpenBench& bench = Bench();
    if (!bench.Error().isEmpty()) {
        state.SkipWithError(bench.Error().toStdString().c_str());
        return;
    }
    const int devices = int(state.range(0));
    const QString name = bench.PanelOf(devices);
    if (name.isEmpty()) {
        state.SkipWithError("the panel was not made");
        return;
    }
    std::vector<QByteArray> paths;
    qint64 fileBytes = 0;
    for (const QString& file : bench.FilesOf(name)) {
        paths.push_back(QFile::encodeName(file));
        fileBytes += QFileInfo(file).size();
    }
    const TPanelPosition position{0, 0, 0};
    const auto open = [&] {
        bench.Model().FreeAllPanels();
        return bench.Opening().OpenADXPanel(TPanelType::KvrC, name, position);
    };
    // Warm: the first open of the run pays for what is made once.
    if (!open()) {
        state.SkipWithError("the panel did not open");
        return;
    }
    double openSeconds = 0, parseSeconds = 0;
    for (auto _ : state) {
        bench.Model().FreeAllPanels();
        parseSeconds += bench::Seconds([&] { benchmark::DoNotOptimize(PlainParse(paths)); });
        bool opened = false;
        const double seconds = bench::Seconds([&] {
            opened = bench.Opening().OpenADXPanel(TPanelType::KvrC, name, position);
        });
        openSeconds += seconds;
        state.SetIterationTime(seconds);
        if (!opened) {
            state.SkipWithError("the panel did not open");
            return;
        }
    }
    bench.Model().FreeAllPanels();
    const long openKib = bench::PeakKib([&] { open(); });
    const double iterations = double(state.iterations());
    state.counters["x_parse"] = parseSeconds > 0 ? openSeconds / parseSeconds : 0;
    state.counters["x_file_memory"] = openKib >= 0 && fileBytes > 0 ? double(openKib) * 1024.0 / double(fileBytes) : -1;
    state.counters["us_per_device"] = iterations > 0 ? openSeconds / iterations / devices * 1e6 : 0;
    state.counters["file_kib"] = double(fileBytes) / 1024.0;
}
BENCHMARK(BM_ProgramPanelOpen)->Arg(50)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
