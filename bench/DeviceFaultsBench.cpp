// A Device Faults rebuild on a KvrC panel of 1,000 devices whose ".DSH" holds 100 samples per
// device, next to a plain pugixml load and save of the same file.
//   DeviceFaults_Rebuild        the history document loaded through its binding, the list
//                               rebuilt over the four loops (one row per state bit, one sample
//                               recorded per device) and the document saved
//   PlainPugixml_LoadAndSave    the same file parsed and saved by pugixml alone
// Items per second are devices.

#include "DevicePanelFile.h"

#include "core/CommonRoutines.h"
#include "devices/PropDevice.h"
#include "diagnostics/DeviceFaults.h"
#include "schemas/DocumentSeeding.h"
#include "schemas/XmlDocument.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace zel;

namespace {

constexpr int kSamples = 100;

struct HistoryBench {
    std::unique_ptr<TPanelKvrC> panel;
    QString historyFile;
    QString scratchFile;
    QByteArray pristine;
    HistoryBench()
    {
        const bench::DevicePanelFile& f = bench::PanelFile();
        SetProgramFolder(f.dir.path() + QLatin1Char('/'));
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
        historyFile = f.dir.filePath(QStringLiteral("Bench.DSH"));
        scratchFile = f.dir.filePath(QStringLiteral("Scratch.DSH"));
        QFile::remove(historyFile);
        OpenDeviceStatusLookups(TPanelType::KvrC, historyFile);
        // Made after the run's panel file, so that it gets the device store.
        panel = std::make_unique<TPanelKvrC>();
        panel->OpenPanel(f.file);
        panel->Initialize();
        int n = 0;
        for (int loop = 1; loop <= 4; ++loop)
            for (TPropBase* base : panel->DeviceList(loop)) {
                auto* d = static_cast<TPropDevice*>(base);
                d->SetSerial_Number(QStringLiteral("11%1").arg(++n, 8, 10, QLatin1Char('0')));
                d->SetState_Bits(n % 7 == 0 ? 5u : 0u);
                d->SetResponse_Current(30 + n % 9);
            }
        IXMLDeviceStatusHistoryType history = LoadDeviceStatusHistory(historyFile);
        for (int s = 0; s < kSamples; ++s)
            BuildDeviceFaults(panel.get(), {true, true, true, true}, history, FloatToUSText(46000.0 + s / 24.0), QString());
        history.OwnerDocument().Save();
        QFile file(historyFile);
        file.open(QIODevice::ReadOnly);
        pristine = file.readAll();
    }
};

HistoryBench& Bench()
{
    static HistoryBench bench;
    return bench;
}

void DeviceFaults_Rebuild(benchmark::State& state)
{
    HistoryBench& b = Bench();
    for (auto _ : state) {
        auto document = TXMLDocument::LoadFromData(b.pristine, b.scratchFile);
        IXMLDeviceStatusHistoryType history = TXMLNode(document, document->DocumentElement()).As<IXMLDeviceStatusHistoryType>();
        const TDeviceFaults faults = BuildDeviceFaults(b.panel.get(), {true, true, true, true}, history,
                                                       QStringLiteral("46100.5"), b.scratchFile);
        if (faults.Total != 1000)
            state.SkipWithError("the panel has not 1,000 devices");
        int total = faults.Total;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["bytes"] = double(b.pristine.size());
}
BENCHMARK(DeviceFaults_Rebuild)->Unit(benchmark::kMillisecond);

void PlainPugixml_LoadAndSave(benchmark::State& state)
{
    HistoryBench& b = Bench();
    const std::string scratch = b.scratchFile.toStdString();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(b.pristine.constData(), std::size_t(b.pristine.size()));
        doc.save_file(scratch.c_str());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(PlainPugixml_LoadAndSave)->Unit(benchmark::kMillisecond);

} // namespace
