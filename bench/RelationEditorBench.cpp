// The relation editors on a KvrC panel of 4 loops of 250 devices spread over 199 correlation
// groups and 32 zones: opening the correlation and the zone editor (goal under 1 s each),
// drawing a full list again and changing the current relation (goal under 50 ms each).

#include "WidgetBench.h"
#include "RelationPanel.h"
#include "core/UserDialogs.h"
#include "devices/PropDevice.h"
#include "editors/relations/FormRelationEditors.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace zel;
using zel::bench::RelationPanel;

namespace {

class TBenchDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString&) override {}
    bool AskYesNo(TDialogKind, const QString&) override { return true; }
    TAuthority CurrentAuthority() const override { return TAuthority::Administrator; }
};

void BM_OpenCorrelationEditor(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    TBenchDialogs dialogs;
    for (auto _ : state) {
        TFormCorrelation form(panel, dialogs);
        form.InitializeEditor();
        benchmark::DoNotOptimize(form.SourceInputs()->topLevelItemCount());
    }
}
BENCHMARK(BM_OpenCorrelationEditor)->Unit(benchmark::kMillisecond);

void BM_OpenZoneEditor(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    TBenchDialogs dialogs;
    for (auto _ : state) {
        TFormZone form(panel, dialogs);
        form.InitializeEditor();
        benchmark::DoNotOptimize(form.SourceInputs()->topLevelItemCount());
    }
}
BENCHMARK(BM_OpenZoneEditor)->Unit(benchmark::kMillisecond);

// Every list of the correlation editor drawn again (the available inputs hold every input).
void BM_RefillFullGrid(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    TBenchDialogs dialogs;
    TFormCorrelation form(panel, dialogs);
    form.InitializeEditor();
    for (auto _ : state)
        form.RefreshLists();
    state.counters["rows"] = form.SourceInputs()->topLevelItemCount();
}
BENCHMARK(BM_RefillFullGrid)->Unit(benchmark::kMillisecond);

// Another group made current: its member lists read from the masks and drawn.
void BM_ChangeRelation(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    TBenchDialogs dialogs;
    TFormCorrelation form(panel, dialogs);
    form.InitializeEditor();
    int n = 0;
    for (auto _ : state)
        form.SelectRelation(1 + (n++ % 199));
}
BENCHMARK(BM_ChangeRelation)->Unit(benchmark::kMillisecond);

} // namespace
