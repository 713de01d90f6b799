// Opening an addressable panel: a KvrC panel of 4 loops, 32 zones and 200 correlation groups,
// initialized before, is opened and initialized again and every property of its panel-level
// objects is read through them, next to a plain parse of the same file. The ratio of the two is
// the figure to watch; BM_ADXPanelReopenVsPlainParse times both in the same iterations and
// reports it as wall_ratio and cpu_ratio (goal: cpu_ratio at most 3.5).

#include "core/FolderRoutines.h"
#include "core/PropADXAccount.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXDialer.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXLoop.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropADXPanel.h"
#include "core/PropADXPrinter.h"
#include "core/PropBanner.h"
#include "core/PropPanelContact.h"
#include "core/PropTCPIP.h"
#include "core/PropText.h"
#include "panels/ADXPanelModels.h"
#include "schemas/ADXPanelTemplate.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <pugixml.hpp>

namespace zel::bench {

namespace {

// The panel file, completed once, in a temporary folder for the whole run.
struct KvrCPanelFile {
    QTemporaryDir dir;
    QString file;
    // The template goes through one open, initialize and save here, so the benchmarks later open a
    // file the program has already completed rather than the raw template.
    KvrCPanelFile()
    {
        // The user settings are redirected into the temporary folder before the first panel is
        // made, so settings read or written in INI format at user scope stay out of the user's
        // own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        file = dir.filePath(QStringLiteral("Bench.XML"));
        WriteTextFile(file, GetADXPanelTemplate(QStringLiteral("Bench"), QStringLiteral("KvrC")));
        WriteTextFile(dir.filePath(QStringLiteral("Bench.EXT")), GetADXPanelExtensionTemplate());
        TPanelKvrC panel;
        panel.OpenPanel(file);
        panel.Initialize();
        // The loop count must be set before SavePanel, because the reopened panel is expected to
        // report 4 loops and ReadPanelLevel asks for loops 1 to 4.
        panel.PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        panel.SavePanel();
    }
};

const KvrCPanelFile& PanelFile()
{
    // Built on the first call and shared afterwards. Each benchmark calls this before its timing
    // loop, so creating the file is not counted in any result.
    static const KvrCPanelFile file;
    return file;
}

// Every published property of every panel-level object, read by name.
int ReadPanelLevel(TADXPanel& panel)
{
    // The list comes to 39 objects: these 9, 2 accounts, 3 kinds of 8 numbered objects (24) and 4
    // loops.
    std::vector<TPropBase*> objects = {panel.PropPanel(),    panel.PropPanelContact(), panel.PropDialer(),
                                       panel.PropCUDialer(), panel.PropTCPIP(),        panel.PropComPort(),
                                       panel.PropPrinter(),  panel.PropBanner(),       panel.PropOffPremiseDefaults()};
    for (int n = 1; n <= 2; ++n)
        objects.push_back(panel.GetPropADXAccount(n));
    for (int n = 1; n <= 8; ++n) {
        objects.push_back(panel.GetPropAnnunciator(n));
        objects.push_back(panel.GetPropADXIPDialers(n));
        objects.push_back(panel.GetPropADXIPAccounts(n));
    }
    for (int n = 1; n <= 4; ++n)
        objects.push_back(panel.GetPropLoop(n));
    int count = 0;
    for (TPropBase* object : objects)
        for (const TPropInfo& info : PublishedProperties(object->metaObject())) {
            // The text is handed to DoNotOptimize so that the compiler cannot drop a read whose
            // result is otherwise unused.
            benchmark::DoNotOptimize(GetPropText(object, info.name));
            ++count;
        }
    return count;
}

void BM_ADXPanelOpenInitializeRead(benchmark::State& state)
{
    const QString file = PanelFile().file;
    int properties = 0;
    for (auto _ : state) {
        // The panel is local to the iteration, so its construction and destruction are timed along
        // with the opening.
        TPanelKvrC panel;
        panel.OpenPanel(file);
        panel.Initialize();
        properties = ReadPanelLevel(panel);
        if (panel.GetNumOfLoop() != 4 || panel.NumZones() != 32)
            state.SkipWithError("not the panel of the benchmark");
    }
    state.counters["properties"] = properties;
}
BENCHMARK(BM_ADXPanelOpenInitializeRead)->Unit(benchmark::kMillisecond);

// The steps of the above: opening alone, and the reads on an initialized panel.
void BM_ADXPanelOpenOnly(benchmark::State& state)
{
    const QString file = PanelFile().file;
    for (auto _ : state) {
        TPanelKvrC panel;
        benchmark::DoNotOptimize(panel.OpenPanel(file));
    }
}
BENCHMARK(BM_ADXPanelOpenOnly)->Unit(benchmark::kMillisecond);

void BM_ADXPanelReadOnly(benchmark::State& state)
{
    // Opening and initializing happen once, outside the loop, which leaves only the property reads
    // in the measured time.
    TPanelKvrC panel;
    panel.OpenPanel(PanelFile().file);
    panel.Initialize();
    int properties = 0;
    for (auto _ : state)
        properties = ReadPanelLevel(panel);
    state.counters["properties"] = properties;
}
BENCHMARK(BM_ADXPanelReadOnly)->Unit(benchmark::kMillisecond);

void BM_ADXPanelPlainParse(benchmark::State& state)
{
    // The path is converted once before the loop, so the parse figure holds no string conversion.
    const QByteArray path = PanelFile().file.toLocal8Bit();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.constData()));
    }
}
BENCHMARK(BM_ADXPanelPlainParse)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds()
{
    // This clock counts the calling thread only: work done on other threads, and time spent
    // waiting, shows up in the wall time but not here.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_ADXPanelReopenVsPlainParse(benchmark::State& state)
{
    const QString file = PanelFile().file;
    const QByteArray path = file.toLocal8Bit();
    double parseWall = 0, parseCpu = 0, reopenWall = 0, reopenCpu = 0;
    for (auto _ : state) {
        // Three pairs of readings bound two adjoining intervals, the middle pair ending the parse
        // and starting the reopening. The inner braces destroy the document and the panel before
        // the next reading, so each side also pays for its own clean-up.
        const double wall0 = WallSeconds(), cpu0 = ThreadCpuSeconds();
        {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(path.constData()));
        }
        const double wall1 = WallSeconds(), cpu1 = ThreadCpuSeconds();
        {
            TPanelKvrC panel;
            panel.OpenPanel(file);
            panel.Initialize();
            benchmark::DoNotOptimize(ReadPanelLevel(panel));
        }
        const double wall2 = WallSeconds(), cpu2 = ThreadCpuSeconds();
        parseWall += wall1 - wall0;
        parseCpu += cpu1 - cpu0;
        reopenWall += wall2 - wall1;
        reopenCpu += cpu2 - cpu1;
    }
    // The ratios are taken from sums over the iterations, not averaged per iteration: 30 ms of
    // reopening against 10 ms of parsing gives 3.0. When a parse sum is zero the counters are left
    // out instead of dividing by it.
    if (parseWall > 0 && parseCpu > 0) {
        state.counters["wall_ratio"] = reopenWall / parseWall;
        state.counters["cpu_ratio"] = reopenCpu / parseCpu;
    }
}
BENCHMARK(BM_ADXPanelReopenVsPlainParse)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace
} // namespace zel::bench
