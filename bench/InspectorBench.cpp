// The property inspector over 100 loop devices of one class (detectors of a KvrC panel):
//   Inspector_Select100     SetProp of the first device and AddProp of the 99 others
//   Inspector_RedrawRows    draw every row of the grid (all rows on screen) from the objects
//   Inspector_EditAll100    one edit of a text row written to all 100 devices and their document
// Goals: 50 ms, 16 ms and 50 ms.

#include "BenchDetectors.h"
#include "WidgetBench.h"
#include "core/PropText.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/PropLineEdit.h"

#include <QImage>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace zel::bench {
namespace {

// The panel of the benchmark opened once, its first 100 detectors and an inspector tall enough
// to show every row.
struct InspectorBench {
    TQuietDialogs dialogs;
    QList<TPropBase*> detectors;
    std::unique_ptr<TFormObjectInspector> inspector;

    InspectorBench()
    {
        WidgetApplication();
        detectors = BenchDetectors();
        inspector = std::make_unique<TFormObjectInspector>(&dialogs, BenchFolder(),
                                                           BenchFolder() + QStringLiteral("/EN_US_ADX_CU.CHM"));
        inspector->resize(360, 1200);
        inspector->show();
    }
    bool SelectAll()
    {
        if (detectors.size() < 100)
            return false;
        inspector->SetProp(detectors.first());
        bool all = true;
        for (int i = 1; i < detectors.size(); ++i)
            all = inspector->AddProp(detectors[i]) && all;
        return all && inspector->Rows().Props().size() == 100;
    }
    int RowOf(const QString& name) const
    {
        for (int row = 0; row < inspector->Rows().RowCount(); ++row)
            if (inspector->Rows().PropName(row) == name)
                return row;
        return -1;
    }
};

// Kept to the end of the run: its windows must not go in the exit's static destructors, after
// the benchmarks that end the application have taken the window system's state down with it.
InspectorBench& Bench()
{
    static InspectorBench* bench = new InspectorBench;
    return *bench;
}

void BM_Inspector_Select100(benchmark::State& state)
{
    InspectorBench& b = Bench();
    if (b.detectors.size() < 100)
        state.SkipWithError("fewer than 100 detectors on loop 1");
    for (auto _ : state)
        if (!b.SelectAll())
            state.SkipWithError("a detector was refused");
    state.counters["rows"] = b.inspector->Rows().RowCount();
}
BENCHMARK(BM_Inspector_Select100)->Unit(benchmark::kMillisecond);

void BM_Inspector_RedrawRows(benchmark::State& state)
{
    InspectorBench& b = Bench();
    if (!b.SelectAll())
        state.SkipWithError("the selection failed");
    QWidget* viewport = b.inspector->Grid()->viewport();
    const int rows = b.inspector->Rows().RowCount();
    if (viewport->height() < rows * 20)
        state.SkipWithError("not every row is on screen");
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        b.inspector->Refresh();
        viewport->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Inspector_RedrawRows)->Unit(benchmark::kMillisecond);

void BM_Inspector_EditAll100(benchmark::State& state)
{
    InspectorBench& b = Bench();
    if (!b.SelectAll())
        state.SkipWithError("the selection failed");
    const int row = b.RowOf(QStringLiteral("Message_Line_1"));
    if (row < 0)
        state.SkipWithError("no message row");
    b.inspector->SelectRow(row);
    auto* editor = qobject_cast<TPropLineEdit*>(b.inspector->ActiveEditor());
    if (!editor)
        state.SkipWithError("no text editor on the message row");
    int n = 0;
    for (auto _ : state) {
        editor->Core().UserTextChanged(QStringLiteral("Hall %1").arg(++n % 10));
        editor->Core().WriteValue();
    }
    if (GetPropText(b.detectors.last(), QStringLiteral("Message_Line_1")) != editor->Core().Text())
        state.SkipWithError("the last detector did not take the edit");
}
BENCHMARK(BM_Inspector_EditAll100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
