// The addressable difference data of a KvrC panel of 4 loops of 250 devices against its read-back
// copy with about 5% of the devices changed, next to opening the same two panels with their
// devices. Goal: the preparation within 3 times the opening.

#include "BenchProjectFolder.h"
#include "DevicePanelFile.h"
#include "core/ProjectFolder.h"
#include "devices/PropDevice.h"
#include "reports/difference/ADXDifferenceData.h"
#include "schemas/ReportTransforms.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace zel;

namespace {

// "Diff.XML" and "Diff.ACT" beside the shared panel file; every 20th device of the read-back
// copy has another zone and message.
struct DifferencePanels {
    bench::BenchProjectFolder project;
    DifferencePanels()
    {
        const bench::DevicePanelFile& base = bench::PanelFile();
        project.folder = base.dir.path() + QLatin1Char('/');
        TADXFiles::Instance().SetPropProject(&project);
        // The transformations the program writes at start.
        for (const TBuiltinDocument& document : StartupTransformDocuments())
            WriteTextFile(TADXFiles::Instance().AppPath() + QString::fromLatin1(document.FileName), document.Text());
        const QString configured = TADXFiles::Instance().GetPanelFileName(QStringLiteral("Diff"));
        const QString actual = TADXFiles::Instance().GetActualPanelFileName(QStringLiteral("Diff"));
        for (const QString& file : {configured, actual}) {
            QFile::remove(file);
            QFile::copy(base.file, file);
        }
        TPanelKvrC panel;
        panel.OpenPanel(actual);
        panel.Initialize();
        int i = 0;
        for (int loop = 1; loop <= panel.GetNumOfLoop(); ++loop)
            for (TPropBase* item : panel.DeviceList(loop)) {
                auto* device = qobject_cast<TPropDevice*>(item);
                if (device && i++ % 20 == 0) {
                    device->SetZone(qint64(1) << (i % 32));
                    device->SetMessage_Line_1(QStringLiteral("CHANGED %1").arg(i));
                }
            }
        panel.SavePanel();
    }
    static std::unique_ptr<TADXPanel> Open(const QString& file)
    {
        auto panel = std::make_unique<TPanelKvrC>();
        panel->OpenPanel(file);
        panel->Initialize();
        panel->PropPanel()->SetDatabase_Version(QStringLiteral("16"));
        return panel;
    }
};

const DifferencePanels& Panels()
{
    static const DifferencePanels panels;
    return panels;
}

void BM_OpenDifferencePanels(benchmark::State& state)
{
    Panels();
    const TADXFiles& files = TADXFiles::Instance();
    for (auto _ : state) {
        auto configured = DifferencePanels::Open(files.GetPanelFileName(QStringLiteral("Diff")));
        auto actual = DifferencePanels::Open(files.GetActualPanelFileName(QStringLiteral("Diff")));
        benchmark::DoNotOptimize(actual->GetNumDevices(1) + configured->GetNumDevices(1));
    }
}
BENCHMARK(BM_OpenDifferencePanels)->Unit(benchmark::kMillisecond);

void BM_PrepareDifferenceData(benchmark::State& state)
{
    Panels();
    const TADXFiles& files = TADXFiles::Instance();
    auto configured = DifferencePanels::Open(files.GetPanelFileName(QStringLiteral("Diff")));
    auto actual = DifferencePanels::Open(files.GetActualPanelFileName(QStringLiteral("Diff")));
    int devicesLeft = 0;
    for (auto _ : state) {
        TADXDifferenceData data;
        data.Prepare(*actual, *configured, QStringLiteral("Diff"));
        devicesLeft = 0;
        for (const TXmlRow& loop : data.Actual().Loops.Rows())
            devicesLeft += loop.Nested(QStringLiteral("Device")).Count();
    }
    state.counters["devices_differing"] = devicesLeft;
}
BENCHMARK(BM_PrepareDifferenceData)->Unit(benchmark::kMillisecond);

} // namespace
