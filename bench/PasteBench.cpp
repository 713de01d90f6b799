// 1 MB pasted into each kind of in-place editor, bound to a detector of the benchmark panel and
// holding its whole value selected, as Ctrl+V pastes it; the floor is a plain line edit's insert
// of the same text.
//   Paste_Floor              QLineEdit::insert of 1 MB of letters
//   Paste_<kind>             the editor's paste of 1 MB (letters for the text kinds, digits for
//                            the number kinds): checked once, refused whole as longer than the row
//                            (the phone editor's mask takes the first digits)
// Goals: each paste at most 50 ms and at most 10 times the floor.

#include "BenchDetectors.h"
#include "WidgetBench.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"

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
void PasteInto(benchmark::State& state, const char* propName, const QString& text)
{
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
BENCHMARK(BM_Paste_String)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Name)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Integer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Hex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_ModemPhone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_SerialNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_CID)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Phone)->Unit(benchmark::kMillisecond);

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
    Frame frame;
    bind(frame, detectors.first());
    TPropLineEdit* box = frame.Box(1);
    for (auto _ : state) {
        box->selectAll();
        box->Paste(Digits());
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
BENCHMARK(BM_Paste_CoderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_IPFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
