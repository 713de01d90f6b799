// The loop map of a loop with 250 found and 250 configured devices: building the wiring tree and
// colouring every cell (each found device compared with its configured one, property by
// property), and Accept All over the whole loop. Goal for the map: 0.5 s.

#include "DevicePanelFile.h"
#include "core/PropADXLoop.h"
#include "devices/LoopMapModel.h"
#include "devices/PropDevice.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace zel::bench {

namespace {

// The configured panel and its mapping panel, both from the 250-device loop 1 of the bench
// file; the mapping panel's loop 1 mapped as 25 branches of 10 devices each.
struct MapPanels {
    std::unique_ptr<TPanelKvrC> expected;
    std::unique_ptr<TPanelKvrC> mapping;
    MapPanels()
    {
        // The bench file first: it installs the device store the panels need.
        const QString file = PanelFile().file;
        expected = std::make_unique<TPanelKvrC>();
        mapping = std::make_unique<TPanelKvrC>();
        const QString mapFile = file.left(file.size() - 4) + QStringLiteral(".AMP");
        QFile::remove(mapFile);
        QFile::copy(file, mapFile);
        expected->OpenPanel(file);
        expected->Initialize();
        mapping->OpenPanel(mapFile);
        mapping->Initialize();
        mapping->GetPropLoop(1)->SetMapping(TNoYes::Yes);
        TADXDeviceStorage* store = TADXDeviceStorage::Of(mapping.get());
        for (int i = 0; i < store->GetNumDevices(1); ++i) {
            TPropDevice* d = store->GetDevice(1, i);
            const int address = d->Device_Address();
            const int level = (address - 1) % 10 + 1;
            d->SetShort_Address(address);
            d->SetNext_Address(level == 1 ? 0 : address - 1);
            d->SetLevel(level);
            d->SetMapped(TNoYes::Yes);
            d->SetCommunicating(TNoYes::Yes);
            d->SetMessage_Line_1(QStringLiteral("Found %1").arg(address)); // a warning on every cell
        }
    }
};

void BM_LoopMapBuildAndColour(benchmark::State& state)
{
    MapPanels panels;
    TLoopMapModel model;
    model.SetExpectedPanel(panels.expected.get());
    model.SetActualPanel(panels.mapping.get());
    model.SetMatchMode(TMatchMode::mmByAddress);
    model.SetLoopNumber(1);
    for (auto _ : state) {
        model.BuildMap(12);
        model.ColorAllCells();
        benchmark::DoNotOptimize(model.Map()->MapObjCount());
    }
    state.counters["cells"] = model.Map()->MapObjCount();
}
BENCHMARK(BM_LoopMapBuildAndColour)->Unit(benchmark::kMillisecond);

void BM_LoopMapAcceptAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto panels = std::make_unique<MapPanels>();
        auto model = std::make_unique<TLoopMapModel>();
        model->SetExpectedPanel(panels->expected.get());
        model->SetActualPanel(panels->mapping.get());
        model->SetMatchMode(TMatchMode::mmByAddress);
        model->SetLoopNumber(1);
        model->BuildMap(12);
        state.ResumeTiming();
        benchmark::DoNotOptimize(model->AcceptAll());
        state.PauseTiming();
        model.reset();
        panels.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoopMapAcceptAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace zel::bench
