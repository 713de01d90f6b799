// Project validation of a KvrC panel with 4 loops of 250 devices (goal: under 0.5 s per run).
// Every loop holds alarm inputs in zones and groups and signaling outputs in groups, so every
// check compares many inputs with many outputs; the run includes writing the findings.

#include "BenchProjectFolder.h"
#include "bench/DevicePanelFile.h"
#include "core/ProjectFolder.h"
#include "core/PropADXZone.h"
#include "devices/PropDevice.h"
#include "reports/system/ValidateProject.h"

#include <benchmark/benchmark.h>

namespace zel::bench {
namespace {

// Devices at addresses divisible by 5 become horns of one of 40 groups; the others alarm
// inputs of one of 50 groups (a fifth of them sharing none with any horn) in one of 32 zones.
void WireForValidation(TADXPanel& panel)
{
    TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
    for (int loop = 1; loop <= 4; ++loop) {
        for (int i = 0; i < store->GetNumDevices(loop); ++i) {
            TPropDevice* device = store->GetDevice(loop, i);
            const int address = device->Device_Address();
            const QString group = QStringLiteral("1") + QString(address % 50, QLatin1Char('0'));
            if (address % 5 == 0) {
                device->SetDevice_Type(TDeviceTypes::dtContinuous_Silenceable);
                device->SetCorrelation_OUT(QStringLiteral("1") + QString(address % 40, QLatin1Char('0')));
            } else {
                device->SetDevice_Type(TDeviceTypes::dtSmoke);
                device->SetZone(qint64(1) << (address % 32));
                device->SetCorrelation_IN1(group);
            }
        }
    }
    for (int n = 1; n <= panel.GetNumZones(); ++n) {
        panel.GetPropZone(n)->SetZone_Type(TADXZoneType::szAlarm);
        panel.GetPropZone(n)->SetCorrelation_IN1(QStringLiteral("1") + QString(n, QLatin1Char('0')));
    }
}

void BM_ValidateKvrCPanel(benchmark::State& state)
{
    const DevicePanelFile& source = PanelFile();
    bench::BenchProjectFolder project;
    project.folder = source.dir.path() + u'/';
    TADXFiles::Instance().SetPropProject(&project);
    TPanelKvrC panel;
    panel.OpenPanel(source.file);
    panel.Initialize();
    WireForValidation(panel);
    panel.PropPanel()->SetEvent_Notification(TEventNotification::enZoneDevice);
    int findings = 0;
    for (auto _ : state) {
        TValidateProject validator;
        validator.SetADXPanel(&panel);
        validator.Validate();
        findings = validator.ErrorCount();
    }
    state.counters["findings"] = findings;
    state.counters["devices"] = 1000;
    TADXFiles::Instance().SetPropProject(nullptr);
}
BENCHMARK(BM_ValidateKvrCPanel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
