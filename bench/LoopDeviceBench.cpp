// The loop device "Configuration" window on a KvrC panel of 4 loops of 250 devices spread over
// 199 correlation groups and 32 zones: refilling a full grid and changing page (goal under
// 50 ms each), "Select All" on a full loop (goal under 1 s).

#include "RelationPanel.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <benchmark/benchmark.h>

using namespace zel;

namespace {

// Columns 1-4 of the 125 rows of a full grid read again from the panel.
void BM_RefillLoopGrid(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    bench::TQuietDialogs dialogs;
    TFormConfig form(panel, dialogs);
    form.Prepare();
    for (auto _ : state)
        form.RefreshGrid();
    int filled = 0;
    for (int row = 1; row < form.Grid(1)->rowCount(); ++row)
        filled += form.Grid(1)->Cell(1, row).isEmpty() ? 0 : 1;
    state.counters["rows"] = filled;
}
BENCHMARK(BM_RefillLoopGrid)->Unit(benchmark::kMillisecond);

// The detector and module pages of loop 1 in turn, a device selected on each.
void BM_ChangeLoopPage(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    bench::TQuietDialogs dialogs;
    TFormConfig form(panel, dialogs);
    form.Prepare();
    form.ClickCell(2, 5);
    form.ShowGrid(2);
    form.ClickCell(2, 5);
    int n = 0;
    for (auto _ : state)
        form.ShowGrid(1 + (n++ % 2));
}
BENCHMARK(BM_ChangeLoopPage)->Unit(benchmark::kMillisecond);

// Every device of loop 1 selected, the 125 of the detector grid in the inspector and the
// notification grid.
void BM_SelectAllFullLoop(benchmark::State& state)
{
    TPanelKvrC& panel = bench::RelationPanel();
    bench::TQuietDialogs dialogs;
    TFormConfig form(panel, dialogs);
    form.Prepare();
    for (auto _ : state)
        form.Core().SelectAll();
    state.counters["shown"] = form.Notifications()->GetNotificationsList().size();
}
BENCHMARK(BM_SelectAllFullLoop)->Unit(benchmark::kMillisecond);

} // namespace
