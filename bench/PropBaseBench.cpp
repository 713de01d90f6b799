// Speed of text access by name on a configuration object of sixty properties, bound to an
// in-memory store as a panel binds its objects.

#include "core/PropBase.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace zel::bench {

// Measures reading and writing properties by name as text, first through hooks that keep the
// values in a hash, then on an object without hooks. The macro declares three properties a round,
// Text_0, Int_0 and Flag_0 up to number 19, so text, number and enumeration conversions weigh
// equally. Q_OBJECT in a source file needs the .moc include at the end.
class TWideProp : public TPropBase {
    Q_OBJECT
#define ZW(n) ZPROP(QString, Text_##n) ZPROP(int, Int_##n) ZPROP(zel::TNoYes, Flag_##n)
    ZW(0) ZW(1) ZW(2) ZW(3) ZW(4) ZW(5) ZW(6) ZW(7) ZW(8) ZW(9)
    ZW(10) ZW(11) ZW(12) ZW(13) ZW(14) ZW(15) ZW(16) ZW(17) ZW(18) ZW(19)
#undef ZW
public:
    using TPropBase::TPropBase;
};

namespace {

struct Bound {
    std::unique_ptr<TWideProp> object{CreateProp<TWideProp>(nullptr)};
    QHash<QString, QString> store;
    QStringList names;
    Bound()
    {
        // Both hooks hold this object's address, so a Bound must stay where it was made: a copied
        // hook would still use the first one's store.
        object->OnSetProperty = [this](TPropBase*, const QString& n, const QString& v) {
            store.insert(n, v);
            return true;
        };
        object->OnGetProperty = [this](TPropBase*, const QString& n) { return store.value(n); };
        names = object->PropNames();
        // An Int property gets its position in the list as text, so the one at index 4 holds "4".
        for (int i = 0; i < names.size(); ++i)
            store.insert(names[i], names[i].startsWith("Int") ? QString::number(i)
                                   : names[i].startsWith("Flag") ? QStringLiteral("Yes")
                                                                 : QStringLiteral("text"));
    }
};

void BM_GetPropTextAll(benchmark::State& state)
{
    Bound b;
    for (auto _ : state)
        for (const QString& name : b.names)
            benchmark::DoNotOptimize(GetPropText(b.object.get(), name));
    state.SetItemsProcessed(state.iterations() * b.names.size());
}
BENCHMARK(BM_GetPropTextAll);

void BM_SetPropTextAll(benchmark::State& state)
{
    Bound b;
    QStringList texts;
    // Looked up ahead of the timed loop, so the passes do not pay for it.
    for (const QString& name : b.names)
        texts << b.store.value(name);
    for (auto _ : state)
        for (int i = 0; i < b.names.size(); ++i)
            SetPropText(b.object.get(), b.names[i], texts[i]);
    state.SetItemsProcessed(state.iterations() * b.names.size());
}
BENCHMARK(BM_SetPropTextAll);

// The same reads and writes on an object without a store: the by-name access alone.
void BM_PropTextUnbound(benchmark::State& state)
{
    std::unique_ptr<TWideProp> object{CreateProp<TWideProp>(nullptr)};
    const QStringList names = object->PropNames();
    QStringList texts;
    for (const QString& name : names)
        texts << GetPropText(object.get(), name);
    for (auto _ : state)
        for (int i = 0; i < names.size(); ++i) {
            benchmark::DoNotOptimize(GetPropText(object.get(), names[i]));
            SetPropText(object.get(), names[i], texts[i]);
        }
    // An item here is a read and a write together, unlike in the two benchmarks above.
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_PropTextUnbound);

} // namespace
} // namespace zel::bench

#include "PropBaseBench.moc"
