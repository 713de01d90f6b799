/*
 * Runs the four boxes of an output code as one value. Binding ties box i to the property "Coder"
 * plus i; the zero rule is then tested over all four texts by ZeroFollowedByNumber, which serves
 * both Check and WholeValueRefusal. Both keep InvalidIndex in step with the result. KeyDown moves
 * between the boxes or hands the keyboard to the host's move events.
 */
#include "editors/frames/CoderFrameCore.h"

#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"

namespace zel {

namespace {
QString ZeroRuleWords()
{
    return Tr("Zero is invalid if a trailing number is greater than zero!");
}
} // namespace

void TCoderFrameCore::SetProp(TPropBase* prop)
{
    // The last check's result belongs to the code bound before, so it is cleared.
    InvalidIndex = -1;
    for (int i = 1; i <= 4; ++i) {
        if (prop)
            Box(i).SetProp(prop, QStringLiteral("Coder%1").arg(i));
        else
            Box(i).SetFirstProp(nullptr);
    }
}

void TCoderFrameCore::AddProps(const TPropList* props, const QString&)
{
    InvalidIndex = -1;
    if (props && !props->isEmpty())
        for (int i = 1; i <= 4; ++i)
            Box(i).AddProps(props, QStringLiteral("Coder%1").arg(i));
}

QString TCoderFrameCore::CodeText() const
{
    QStringList parts;
    for (const auto& box : fBoxes)
        parts << box->Text();
    return parts.join(QLatin1Char('-'));
}

void TCoderFrameCore::PrepareParts()
{
    for (int i = 1; i <= 4; ++i)
        if (Box(i).Text().isEmpty())
            Box(i).SetText(QStringLiteral("0"));
}

// Remembers the first zero and returns it at the first later number: 3-0-2-0 gives 2, 0-0-0-5
// gives 1, and 3-2-0-0 gives 0.
int TCoderFrameCore::ZeroFollowedByNumber() const
{
    int firstZero = 0;
    for (int i = 1; i <= 4; ++i) {
        // toInt gives 0 for an empty or unreadable text, so such a box counts as a zero.
        const int value = fBoxes[size_t(i - 1)]->Text().toInt();
        if (value == 0 && firstZero == 0)
            firstZero = i;
        else if (value != 0 && firstZero != 0)
            return firstZero;
    }
    return 0;
}

bool TCoderFrameCore::Check(bool showMessage)
{
    PrepareParts();
    const int zero = ZeroFollowedByNumber();
    // Positions start at 1, so 0 is free to mean no fault here, while InvalidIndex uses -1 for it.
    InvalidIndex = zero == 0 ? -1 : zero;
    if (zero == 0)
        return true;
    if (showMessage && Dialogs())
        Dialogs()->ShowMessage(TDialogKind::Warning, ZeroRuleWords());
    return false;
}

// An empty text means that the rule is kept; kind is set only with a refusal. Unlike Check, this
// shows no message itself and does not fill empty boxes.
QString TCoderFrameCore::WholeValueRefusal(int& fault, TDialogKind& kind)
{
    fault = ZeroFollowedByNumber();
    InvalidIndex = fault == 0 ? -1 : fault;
    if (fault == 0)
        return {};
    kind = TDialogKind::Warning;
    return ZeroRuleWords();
}

bool TCoderFrameCore::KeyDown(int position, TEditorKey key)
{
    switch (key) {
    case TEditorKey::Tab:
        if (position == 4 && OnMoveRight) {
            // The host is told to move on only after the code was stored; the key is used up
            // either way.
            if (Store())
                OnMoveRight(&Box(position));
            return true;
        }
        // The remainder wraps the position: 3 goes to 4, and 4 goes to 1.
        FocusBox(position % 4 + 1);
        return true;
    // Enter goes round even in box 4 and does not raise OnMoveRight.
    case TEditorKey::Enter: FocusBox(position % 4 + 1); return true;
    case TEditorKey::BackTab:
        if (position == 1 && OnMoveLeft) {
            if (Store())
                OnMoveLeft(&Box(position));
            return true;
        }
        FocusBox(position == 1 ? 4 : position - 1);
        return true;
    case TEditorKey::Up:
        // Unlike the moves to left and right, this calls no Store first.
        if (OnMoveUp)
            OnMoveUp(&Box(position));
        return true;
    case TEditorKey::Down:
        if (OnMoveDown)
            OnMoveDown(&Box(position));
        return true;
    case TEditorKey::Esc: TakeBack(); return true;
    default: return false;
    }
}

} // namespace zel
