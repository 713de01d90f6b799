// The relation editors on a KvrC panel of 4 loops of 250 devices spread over 199 correlation
// groups and 32 zones: opening the correlation and the zone editor (goal under 1 s each),
// drawing a full list again and changing the current relation (goal under 50 ms each).

#include "WidgetBench.h"
#include "DevicePanelFile.h"
#include "core/BitArrayHelper.h"
#include "core/UserDialogs.h"
#include "devices/PropDevice.h"
#include "editors/FormRelationEditors.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace zel;

namespace {

class TBenchDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString&) override {}
    bool AskYesNo(TDialogKind, const QString&) override { return true; }
    TAuthority CurrentAuthority() const override { return TAuthority::Administrator; }
};

// A copy of the shared device panel whose devices are spread over the groups and zones.
TPanelKvrC& RelationPanel()
{
    static TPanelKvrC* panel = [] {
        bench::WidgetApplication();
        const bench::DevicePanelFile& base = bench::PanelFile();
        const QString file = base.dir.filePath(QStringLiteral("Relations.XML"));
        QFile::remove(file);
        QFile::copy(base.file, file);
        const QString extension = QString(base.file).replace(QStringLiteral(".XML"), QStringLiteral(".EXT"));
        if (QFile::exists(extension))
            QFile::copy(extension, QString(file).replace(QStringLiteral(".XML"), QStringLiteral(".EXT")));
        auto* p = new TPanelKvrC;
        p->OpenPanel(file);
        p->Initialize();
        int i = 0;
        for (int loop = 1; loop <= p->GetNumOfLoop(); ++loop)
            for (TPropBase* item : p->DeviceList(loop)) {
                auto* device = qobject_cast<TPropDevice*>(item);
                if (!device)
                    continue;
                TBitArrayHelper group(QStringLiteral("0"), TPropRelation::CorrelationBits);
                group.SetBit(i % TPropRelation::CorrelationBits, true);
                if (device->IsOutput())
                    device->SetCorrelation_OUT(group.HexValue());
                else
                    device->SetCorrelation_IN1(group.HexValue());
                device->SetZone(qint64(1) << (i % 32));
                ++i;
            }
        p->SavePanel();
        return p;
    }();
    return *panel;
}

void BM_OpenCorrelationEditor(benchmark::State& state)
{
    TPanelKvrC& panel = RelationPanel();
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
    TPanelKvrC& panel = RelationPanel();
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
    TPanelKvrC& panel = RelationPanel();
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
    TPanelKvrC& panel = RelationPanel();
    TBenchDialogs dialogs;
    TFormCorrelation form(panel, dialogs);
    form.InitializeEditor();
    int n = 0;
    for (auto _ : state)
        form.SelectRelation(1 + (n++ % 199));
}
BENCHMARK(BM_ChangeRelation)->Unit(benchmark::kMillisecond);

} // namespace
