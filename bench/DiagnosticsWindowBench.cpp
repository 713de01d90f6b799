// The Analog Status page of the diagnostics window with three full charts (14,400 points each,
// from a ".DAS" of 14,401 stored readings):
//   DiagnosticsAnalog_FullRedraw        the page rendered offscreen (goal 100 ms)
//   DiagnosticsAnalog_NewSample         one new reading added to the full charts, the first
//                                       point dropped, the charts' pending updates run, which
//                                       repaint the changed charts (counter "paints": repaints
//                                       of the AC chart per reading) (10 ms)
//   DiagnosticsAnalog_LoadStoredSamples the history file read and the window opened with its
//                                       charts filled (1 s)
// Counters: "kept", the samples the AC chart keeps; "drawn", the points its line draws.

#include "WidgetBench.h"
#include "app/diagnostics/AnalogChart.h"
#include "app/diagnostics/FormDiagnostics.h"
#include "diagnostics/AnalogStatus.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace zel;

namespace {

constexpr int kStored = 14401;

QString StoredSamples(const QTemporaryDir& dir, const QString& name)
{
    const QString file = dir.filePath(name);
    pugi::xml_document doc;
    doc.load_string(GetAnalogStatusTemplate().toUtf8().constData());
    pugi::xml_node root = doc.document_element();
    root.attribute("LastUpdate") ? root.attribute("LastUpdate").set_value("46000.5")
                                 : root.append_attribute("LastUpdate").set_value("46000.5");
    // One reading every 10 seconds up to noon.
    for (int i = 0; i < kStored; ++i) {
        pugi::xml_node item = root.append_child("AnalogStatusItem");
        item.append_attribute("DateTime") = QByteArray::number(46000.5 - i * 10 / 86400.0, 'f', 10).constData();
        item.append_attribute("AC") = 23000 + i % 500;
        item.append_attribute("BV") = 2600 + i % 200;
        item.append_attribute("CC") = 40 + i % 30;
        item.append_attribute("GI") = 0;
    }
    doc.save_file(file.toLocal8Bit().constData(), "  ", pugi::format_default, pugi::encoding_latin1);
    return file;
}

struct TFullCharts {
    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<TFormDiagnostics> Form;

    TFullCharts()
    {
        bench::WidgetApplication();
        File = StoredSamples(Dir, QStringLiteral("Panel.DAS"));
        TAnalogStatus::Instance().SetFilename(File);
        Form = std::make_unique<TFormDiagnostics>(nullptr, TFormDiagnostics::TServices{});
        Form->Load(false);
        Form->resize(1100, 760);
        Form->PageControl()->setCurrentIndex(2);
        Form->show();
        QCoreApplication::processEvents();
    }
};

// Samples kept by the AC chart and points its line draws.
void Count(benchmark::State& state, const TFormDiagnostics& form)
{
    state.counters["kept"] = double(form.SeriesData(TFormDiagnostics::ckACVoltage).Points().size());
    state.counters["drawn"] = form.Series(TFormDiagnostics::ckACVoltage)->count();
}

void DiagnosticsAnalog_FullRedraw(benchmark::State& state)
{
    TFullCharts charts;
    QWidget* page = charts.Form->PageControl()->currentWidget();
    for (auto _ : state) {
        QPixmap shot = page->grab();
        benchmark::DoNotOptimize(shot);
    }
    Count(state, *charts.Form);
}
BENCHMARK(DiagnosticsAnalog_FullRedraw)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget receives.
struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void DiagnosticsAnalog_NewSample(benchmark::State& state)
{
    TFullCharts charts;
    TPaintCounter counter;
    charts.Form->ChartView(TFormDiagnostics::ckACVoltage)->viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        charts.Form->AddAnalogSample(0);
        QCoreApplication::processEvents();
    }
    Count(state, *charts.Form);
    state.counters["paints"] = benchmark::Counter(counter.Paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(DiagnosticsAnalog_NewSample)->Unit(benchmark::kMillisecond);

void DiagnosticsAnalog_LoadStoredSamples(benchmark::State& state)
{
    bench::WidgetApplication();
    QTemporaryDir dir;
    // Two equal files, so that every binding reads its file.
    const QString files[2] = {StoredSamples(dir, QStringLiteral("A.DAS")), StoredSamples(dir, QStringLiteral("B.DAS"))};
    int n = 0;
    for (auto _ : state) {
        TAnalogStatus::Instance().SetFilename(files[n++ % 2]);
        TFormDiagnostics form(nullptr, TFormDiagnostics::TServices{});
        form.Load(false);
        benchmark::DoNotOptimize(form.Series(TFormDiagnostics::ckACVoltage)->count());
    }
}
BENCHMARK(DiagnosticsAnalog_LoadStoredSamples)->Unit(benchmark::kMillisecond);

} // namespace
