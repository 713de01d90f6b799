// Loop devices of an addressable panel: a KvrC panel with 4 loops of 250 devices, built through
// AddDevice and saved once, is opened with its device lists and every published and notification
// property of every device is read. BM_DevicePanelOpenRead times a plain pugixml parse of the
// same file in the same iterations and reports the counter ratio (goal: at most 8); it also
// reports the peak memory each of the two adds to the process (peak_kib_open, peak_kib_parse),
// measured once in a child process each.

#include "DevicePanelFile.h"
#include "PeakMemory.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropNotification.h"
#include "core/PropText.h"
#include "core/ResStrings.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanelModels.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/DeviceCatalogTables.h"

#include <QLocale>
#include <functional>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace zel::bench {

namespace {

// Every published property of every device and of its notifications, read by name.
int ReadDevices(TADXPanel& panel)
{
    int count = 0;
    for (int loop = 1; loop <= 4; ++loop)
        for (TPropBase* object : panel.DeviceList(loop)) {
            auto* device = static_cast<TPropDevice*>(object);
            for (const TPropInfo& info : PublishedProperties(device->metaObject())) {
                benchmark::DoNotOptimize(GetPropText(device, info.name));
                ++count;
            }
            for (TPropNotification* n : device->Event_Notifications())
                for (const TPropInfo& info : PublishedProperties(n->metaObject())) {
                    benchmark::DoNotOptimize(GetPropText(n, info.name));
                    ++count;
                }
        }
    return count;
}

bool OpenAndRead(const QString& file, int& properties)
{
    TPanelKvrC panel;
    if (!panel.OpenPanel(file) || TADXDeviceStorage::Of(&panel)->GetNumDevices(4) != 250)
        return false;
    properties = ReadDevices(panel);
    return true;
}

bool PlainParse(const QByteArray& path)
{
    pugi::xml_document doc;
    return bool(doc.load_file(path.constData()));
}

void BM_DevicePanelOpenRead(benchmark::State& state)
{
    const QString file = PanelFile().file;
    const QByteArray path = file.toLocal8Bit();
    int properties = 0;
    double openSeconds = 0, parseSeconds = 0;
    for (auto _ : state) {
        parseSeconds += Seconds([&] { benchmark::DoNotOptimize(PlainParse(path)); });
        bool ok = false;
        openSeconds += Seconds([&] { ok = OpenAndRead(file, properties); });
        if (!ok)
            state.SkipWithError("not the panel of the benchmark");
    }
    state.counters["properties"] = properties;
    state.counters["ratio"] = parseSeconds > 0 ? openSeconds / parseSeconds : 0;
    static const long openKib = PeakKib([&] { int n = 0; OpenAndRead(file, n); });
    static const long parseKib = PeakKib([&] { PlainParse(path); });
    state.counters["peak_kib_open"] = double(openKib);
    state.counters["peak_kib_parse"] = double(parseKib);
}
BENCHMARK(BM_DevicePanelOpenRead)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_DevicePanelOpenOnly(benchmark::State& state)
{
    const QString file = PanelFile().file;
    for (auto _ : state) {
        TPanelKvrC panel;
        benchmark::DoNotOptimize(panel.OpenPanel(file));
    }
}
BENCHMARK(BM_DevicePanelOpenOnly)->Unit(benchmark::kMillisecond);

// The reads alone, on a panel opened once.
void BM_DevicePanelReadOnly(benchmark::State& state)
{
    const QString file = PanelFile().file;   // installs the device store before the panel is made
    TPanelKvrC panel;
    panel.OpenPanel(file);
    int properties = 0;
    for (auto _ : state)
        properties = ReadDevices(panel);
    state.counters["properties"] = properties;
}
BENCHMARK(BM_DevicePanelReadOnly)->Unit(benchmark::kMillisecond);

void BM_DevicePanelPlainParse(benchmark::State& state)
{
    const QByteArray path = PanelFile().file.toLocal8Bit();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.constData()));
    }
}
BENCHMARK(BM_DevicePanelPlainParse)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
