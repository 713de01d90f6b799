// Loop devices of an addressable panel: a KvrC panel with 4 loops of 250 devices, built through
// AddDevice and saved once, is opened with its device lists and every published and notification
// property of every device is read, next to a plain parse of the same file. The ratio of the two
// is the figure to watch (goal: within 3 times the plain parse).

#include "DevicePanelFile.h"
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

void BM_DevicePanelOpenRead(benchmark::State& state)
{
    const QString file = PanelFile().file;
    int properties = 0;
    for (auto _ : state) {
        TPanelKvrC panel;
        if (!panel.OpenPanel(file) || TADXDeviceStorage::Of(&panel)->GetNumDevices(4) != 250)
            state.SkipWithError("not the panel of the benchmark");
        properties = ReadDevices(panel);
    }
    state.counters["properties"] = properties;
}
BENCHMARK(BM_DevicePanelOpenRead)->Unit(benchmark::kMillisecond);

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
