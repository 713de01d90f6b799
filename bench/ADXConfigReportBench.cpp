// The configuration report of a KvrC panel of 4 loops of 250 devices spread over 199
// correlation groups and 32 zones: reading the file, building its correlations file, laying the
// pages out and exporting them to PDF.

#include "BenchProjectFolder.h"
#include "RelationPanel.h"
#include "core/ProjectFolder.h"
#include "reports/addressable/FormReportADXPanel.h"
#include "reports/pipeline/ReportPainter.h"

#include <benchmark/benchmark.h>

using namespace zel;

namespace {

void BM_ADXConfigurationReportToPdf(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    const bench::DevicePanelFile& base = bench::PanelFile();
    static bench::BenchProjectFolder project;
    project.folder = base.dir.path() + QLatin1Char('/');
    TADXFiles::Instance().SetPropProject(&project);
    const QString file = base.dir.filePath(QStringLiteral("Relations.XML"));
    const QString pdf = base.dir.filePath(QStringLiteral("Relations.pdf"));
    int pages = 0;
    for (auto _ : state) {
        TFormReportADXPanel form;
        form.SetProjectName(QStringLiteral("Bench"));
        form.SetExpectedPanel(&panel);
        form.SetPanelFileName(file);
        const TReportDocument document = form.Prepare();
        pages = document.PageCount();
        if (!ExportReportPdf(document, pdf))
            state.SkipWithError("PDF export failed");
    }
    state.counters["pages"] = pages;
    TADXFiles::Instance().SetPropProject(nullptr);
}
BENCHMARK(BM_ADXConfigurationReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
