#include "editors/frames/PartsFrameCore.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <tuple>
#include <utility>

namespace zel {

namespace {

// A part's box: it writes nothing as keys go; the frame stores the parts together.
class TPartEditorCore : public TIntegerEditorCore {
public:
    void KeyUp(TEditorKey) override {}
};

} // namespace

TPartsFrameCore::TPartsFrameCore()
{
    for (auto& box : fBoxes)
        box = std::make_unique<TPartEditorCore>();
}

void TPartsFrameCore::SetDialogs(IUserDialogs* dialogs)
{
    fDialogs = dialogs;
    for (const auto& box : fBoxes)
        box->Dialogs = dialogs;
}

void TPartsFrameCore::FocusBox(int position)
{
    if (OnFocusBox)
        OnFocusBox(position);
}

void TPartsFrameCore::TakeBack()
{
    for (const auto& box : fBoxes) {
        box->TakeRefusedWords();
        box->SetText(box->OldValue);
    }
}

bool TPartsFrameCore::Store()
{
    if (!Box(1).IsBound())
        return true;
    if (fStoring)
        return false;
    const QScopedValueRollback storing(fStoring, true);
    // A digit past a full box, typed or pasted: that part is longer than its box takes, and no
    // part of the value is stored. The characters the boxes refused cost only themselves.
    QStringList told;
    int fault = 0;
    for (int i = 1; i <= 4; ++i) {
        if (fault == 0 && Box(i).OverLengthPending())
            fault = i;
        told << Box(i).TakeRefusedWords();
    }
    if (fault != 0)
        TakeBack();
    const bool typed =
        std::any_of(fBoxes.cbegin(), fBoxes.cend(), [](const auto& box) { return box->Text() != box->OldValue; });
    TDialogKind kind = TDialogKind::Error;
    if (typed && fault == 0) {
        PrepareParts();
        for (int i = 1; i <= 4 && fault == 0; ++i)
            if (const QString words = Box(i).RangeAndLengthRefusal(); !words.isEmpty()) {
                told << words;
                fault = i;
            }
        if (fault == 0)
            told << WholeValueRefusal(fault, kind);
        if (fault != 0)
            TakeBack();
        else
            fault = WriteParts();
    }
    // Each thing told once (the same character refused in two boxes).
    told.removeAll(QString());
    told.removeDuplicates();
    if (!told.isEmpty() && fDialogs)
        fDialogs->ShowMessage(kind, told.join(QLatin1Char('\n')));
    if (fault != 0)
        FocusBox(fault);
    return fault == 0;
}

int TPartsFrameCore::WriteParts()
{
    std::array<std::pair<QString, QStringList>, 4> kept;
    for (int i = 1; i <= 4; ++i)
        kept[size_t(i - 1)] = {Box(i).OldValue, Box(i).OldValues};
    int fault = 0;
    for (int i = 1; i <= 4 && fault == 0; ++i)
        if (Box(i).Text() != Box(i).OldValue && !Box(i).Store())
            fault = i;
    for (int i = 1; fault != 0 && i <= 4; ++i) {
        std::tie(Box(i).OldValue, Box(i).OldValues) = kept[size_t(i - 1)];
        Box(i).RestoreOldValues();
    }
    return fault;
}

} // namespace zel
