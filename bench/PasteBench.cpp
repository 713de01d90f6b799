// 1 MB pasted into each kind of in-place editor, bound to a detector of the benchmark panel and
// holding its whole value selected, as Ctrl+V pastes it; the floor is a plain line edit's insert
// of the same text.
//   Paste_Floor              QLineEdit::insert of 1 MB of letters
//   Paste_<kind>             the editor's paste of 1 MB (letters for the text kinds, digits for
//                            the number kinds): checked once, refused whole as longer than the row
//                            (or, for the phone editor, than its mask holds)
//   Paste_Entry              a dialog's field (a project name's): refused whole as longer
//   Paste_SpinEdit           a number box with arrows (a correlation's delay): refused whole as
//                            no number it holds
//   Paste_<kind>/Cjk         1 MB of CJK text with 20,000 different characters, none of which the
//                            files can hold
//   Paste_<kind>/Astral      1 MB of characters beyond the basic plane, thousands of them different
// Goals: each paste at most 50 ms, whatever the text holds, and at most 10 times the floor.

#include "BenchDetectors.h"
#include "WidgetBench.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <climits>
#include <functional>
#include <memory>

namespace zel::bench {
namespace {

constexpr int kMegabyte = 1 << 20;

QString Repeated(const QString& piece)
{
    QString text;
    text.reserve(kMegabyte);
    while (text.size() < kMegabyte)
        text += piece;
    text.truncate(kMegabyte);
    return text;
}

const QString& Letters()
{
    static const QString text = Repeated(QStringLiteral("North Stair Landing "));
    return text;
}

const QString& Digits()
{
    static const QString text = Repeated(QStringLiteral("0123456789"));
    return text;
}

// 1 MB cycling through 20,000 different CJK characters.
const QString& Cjk()
{
    static const QString text = [] {
        QString cjk;
        cjk.reserve(kMegabyte);
        for (int i = 0; cjk.size() < kMegabyte; ++i)
            cjk += QChar(char16_t(0x4E00 + i % 20000));
        return cjk;
    }();
    return text;
}

// 1 MB of characters beyond the basic plane (two halves each), 20,000 different ones.
const QString& Astral()
{
    static const QString text = [] {
        QString astral;
        astral.reserve(kMegabyte);
        for (int i = 0; astral.size() + 1 < kMegabyte; ++i) {
            const char32_t code = 0x20000 + char32_t(i % 20000);
            astral += QString::fromUcs4(&code, 1);
        }
        return astral;
    }();
    return text;
}

// The text of a benchmark's argument: 0 the kind's own (letters or digits), 1 CJK, 2 beyond the
// basic plane.
const QString& TextOf(const benchmark::State& state, const QString& own)
{
    switch (state.range(0)) {
    case 1: return Cjk();
    case 2: return Astral();
    default: return own;
    }
}

void TextKinds(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("text")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}

void BM_Paste_Floor(benchmark::State& state)
{
    WidgetApplication();
    QLineEdit edit;
    edit.setMaxLength(INT_MAX);
    for (auto _ : state) {
        edit.clear();
        edit.insert(Letters());
        benchmark::DoNotOptimize(edit.text().size());
    }
}
BENCHMARK(BM_Paste_Floor)->Unit(benchmark::kMillisecond);

// An editor of the kind over the first detector's property, its value selected.
template <typename Editor>
void PasteInto(benchmark::State& state, const char* propName, const QString& own)
{
    const QString& text = TextOf(state, own);
    WidgetApplication();
    const QList<TPropBase*>& detectors = BenchDetectors();
    if (detectors.isEmpty()) {
        state.SkipWithError("no detector");
        return;
    }
    Editor editor;
    editor.SetProp(detectors.first(), QString::fromLatin1(propName));
    for (auto _ : state) {
        editor.selectAll();
        editor.Paste(text);
        // What the paste refused is forgotten, as Esc forgets it.
        editor.Core().TakeBack();
    }
}

void BM_Paste_String(benchmark::State& state) { PasteInto<TPropStringEditor>(state, "Message_Line_1", Letters()); }
void BM_Paste_Name(benchmark::State& state) { PasteInto<TPropNameEditor>(state, "Message_Line_1", Letters()); }
void BM_Paste_Integer(benchmark::State& state) { PasteInto<TPropIntegerEditor>(state, "Coder1", Digits()); }
void BM_Paste_Hex(benchmark::State& state) { PasteInto<TPropHexEditor>(state, "Byte_Pool", Digits()); }
void BM_Paste_ModemPhone(benchmark::State& state) { PasteInto<TPropModemPhoneEditor>(state, "Message_Line_2", Digits()); }
void BM_Paste_SerialNumber(benchmark::State& state) { PasteInto<TPropSerialNumberEditor>(state, "Serial_Number", Digits()); }
void BM_Paste_CID(benchmark::State& state) { PasteInto<TPropCIDEditor>(state, "Message_Line_2", Digits()); }
void BM_Paste_Phone(benchmark::State& state) { PasteInto<TPropPhoneEditor>(state, "Message_Line_2", Digits()); }
BENCHMARK(BM_Paste_String)->Apply(TextKinds);
BENCHMARK(BM_Paste_Name)->Apply(TextKinds);
BENCHMARK(BM_Paste_Integer)->Apply(TextKinds);
BENCHMARK(BM_Paste_Hex)->Apply(TextKinds);
BENCHMARK(BM_Paste_ModemPhone)->Apply(TextKinds);
BENCHMARK(BM_Paste_SerialNumber)->Apply(TextKinds);
BENCHMARK(BM_Paste_CID)->Apply(TextKinds);
BENCHMARK(BM_Paste_Phone)->Apply(TextKinds);

void BM_Paste_Entry(benchmark::State& state)
{
    WidgetApplication();
    const QString& text = TextOf(state, Letters());
    TEntryLineEdit edit(nullptr, 32);
    edit.setText(QStringLiteral("Plant"));
    for (auto _ : state) {
        edit.selectAll();
        benchmark::DoNotOptimize(edit.Paste(text));
    }
}
void BM_Paste_SpinEdit(benchmark::State& state)
{
    WidgetApplication();
    const QString& text = TextOf(state, Digits());
    TKVRSpinEdit spin;
    spin.Core().SetMaxValue(300);
    spin.SetValue(300);
    for (auto _ : state) {
        spin.selectAll();
        benchmark::DoNotOptimize(spin.TakeText(text));
    }
}
BENCHMARK(BM_Paste_Entry)->Apply(TextKinds);
BENCHMARK(BM_Paste_SpinEdit)->Apply(TextKinds);

// A frame's first box, the frame over the first detector's coder.
template <typename Frame>
void PasteIntoFrame(benchmark::State& state, const std::function<void(Frame&, TPropBase*)>& bind)
{
    WidgetApplication();
    const QList<TPropBase*>& detectors = BenchDetectors();
    if (detectors.isEmpty()) {
        state.SkipWithError("no detector");
        return;
    }
    const QString& text = TextOf(state, Digits());
    Frame frame;
    bind(frame, detectors.first());
    TPropLineEdit* box = frame.Box(1);
    for (auto _ : state) {
        box->selectAll();
        box->Paste(text);
        // The boxes show the stored value again, as Esc shows it.
        frame.Core().TakeBack();
    }
}

void BM_Paste_CoderFrame(benchmark::State& state)
{
    PasteIntoFrame<TPropFrameCoder>(state, [](TPropFrameCoder& frame, TPropBase* prop) { frame.SetProp(prop); });
}
void BM_Paste_IPFrame(benchmark::State& state)
{
    PasteIntoFrame<TPropFrameIP>(state, [](TPropFrameIP& frame, TPropBase* prop) {
        frame.Core().SetOctetNames(QStringLiteral("Coder1"));
        frame.SetProp(prop);
    });
}
BENCHMARK(BM_Paste_CoderFrame)->Apply(TextKinds);
BENCHMARK(BM_Paste_IPFrame)->Apply(TextKinds);

} // namespace
} // namespace zel::bench
