// Speed of the panel status holder: status blocks decoded into a loop status history that is
// full (2,001 items), each block a change, so every one inserts an item, drops the oldest and
// saves the whole document.

#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "diagnostics/PanelStatus.h"
#include "schemas/DocumentSeeding.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace zel::bench {
namespace {

void StatusBlocksIntoFullHistory(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString savedFolder = ProgramFolder();
    SetProgramFolder(dir.path() + QLatin1Char('/'));
    SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
    std::unique_ptr<TPropADXPanel> panel(CreateProp<TPropADXPanel>(nullptr));
    panel->SetModel(TPanelType::QorC);
    panel->SetDatabase_Version(QStringLiteral("18"));

    TPanelStatus& status = TPanelStatus::Create(panel.get());
    status.SetFileName(dir.filePath(QStringLiteral("P1.DLS")));
    QByteArray block(kStatusBlockSize, '\0');
    quint32 counter = 0;
    auto nextBlock = [&] {
        ++counter;
        block[32 + 19] = char(counter & 0xFF);
        block[32 + 20] = char((counter >> 8) & 0xFF);
        block[32 + 18] = char((counter >> 16) & 0xFF);
        return block;
    };
    while (status.XMLLoopStatus().Count() < TPanelStatus::kHistoryCap + 1)
        status.FromStream(nextBlock());

    for (auto _ : state) {
        if (!status.FromStream(nextBlock()))
            state.SkipWithError("a block was not taken as a change");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["items"] = status.XMLLoopStatus().Count();

    TPanelStatus::Release();
    SetProgramFolder(savedFolder);
}
BENCHMARK(StatusBlocksIntoFullHistory)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
