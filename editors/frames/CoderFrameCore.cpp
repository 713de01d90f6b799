#include "editors/frames/CoderFrameCore.h"

#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "editors/EditorsLog.h"

namespace zel {

void TCoderFrameCore::SetDialogs(IUserDialogs* dialogs)
{
    fDialogs = dialogs;
    for (const auto& box : fBoxes)
        box->Dialogs = dialogs;
}

TCoderFrameCore::TCoderFrameCore()
{
    for (auto& box : fBoxes) {
        box = std::make_unique<TIntegerEditorCore>();
        box->OnChange = [this](TPropEditorCore*) { ProcessOnChange(); };
    }
}

void TCoderFrameCore::SetProp(TPropBase* prop)
{
    InvalidIndex = -1;
    for (int i = 1; i <= 4; ++i) {
        if (prop)
            Box(i).SetProp(prop, QStringLiteral("Coder%1").arg(i));
        else
            Box(i).SetFirstProp(nullptr);
    }
    fFrameExit = prop != nullptr;
    fChangeAttached = prop != nullptr;
}

void TCoderFrameCore::AddProps(const TPropList* props, const QString&)
{
    if (props && !props->isEmpty())
        for (int i = 1; i <= 4; ++i)
            Box(i).AddProps(props, QStringLiteral("Coder%1").arg(i));
    fFrameExit = false;
    fChangeAttached = true;
}

QString TCoderFrameCore::CodeText() const
{
    QStringList parts;
    for (const auto& box : fBoxes)
        parts << box->Text();
    return parts.join(QLatin1Char('-'));
}

void TCoderFrameCore::Restore(int position)
{
    Box(position).RestoreOldValues();
}

void TCoderFrameCore::FocusBox(int position)
{
    if (OnFocusBox)
        OnFocusBox(position);
}

bool TCoderFrameCore::Check(bool showMessage)
{
    if (InvalidIndex != -1)
        return true;
    std::array<int, 4> values{};
    for (int i = 1; i <= 4; ++i) {
        if (Box(i).Text().isEmpty())
            Box(i).SetText(QStringLiteral("0"));
        values[size_t(i - 1)] = Box(i).Text().toInt();
    }
    int firstZero = 5;
    for (int i = 1; i <= 4; ++i)
        if (values[size_t(i - 1)] == 0) {
            firstZero = i;
            break;
        }
    for (int k = firstZero + 1; k <= 4; ++k) {
        if (values[size_t(k - 1)] == 0)
            continue;
        InvalidIndex = firstZero;
        if (showMessage && fDialogs)
            fDialogs->ShowMessage(TDialogKind::Warning, Tr("Zero is invalid if a trailing number is greater than zero!"));
        Restore(k);
        return false;
    }
    return true;
}

void TCoderFrameCore::LeaveBox(int position)
{
    if (fFrameExit)
        ProcessOnExit();
    else
        Box(position).Leave();
}

void TCoderFrameCore::ProcessOnExit()
{
    for (auto& box : fBoxes)
        box->Leave();
    if (Check(true)) {
        InvalidIndex = -1;
    } else if (InvalidIndex >= 1 && InvalidIndex <= 4) {
        Restore(InvalidIndex);
        FocusBox(InvalidIndex);
    }
    // From now on only leaving a box checks the code.
    fChangeAttached = false;
}

void TCoderFrameCore::ProcessOnChange()
{
    if (!fChangeAttached)
        return;
    for (const auto& box : fBoxes)
        if (box->Text().isEmpty())
            return;
    if (Check(true)) {
        InvalidIndex = -1;
    } else if (InvalidIndex >= 1 && InvalidIndex <= 4) {
        Restore(InvalidIndex);
        FocusBox(InvalidIndex);
    }
}

bool TCoderFrameCore::KeyDown(int position, TEditorKey key)
{
    switch (key) {
    case TEditorKey::Tab:
        if (position == 4 && OnMoveRight) {
            OnMoveRight(&Box(position));
            return true;
        }
        FocusBox(position % 4 + 1);
        return true;
    case TEditorKey::Enter: FocusBox(position % 4 + 1); return true;
    case TEditorKey::BackTab:
        if (position == 1 && OnMoveLeft) {
            OnMoveLeft(&Box(position));
            return true;
        }
        FocusBox(position == 1 ? 4 : position - 1);
        return true;
    case TEditorKey::Up:
        if (OnMoveUp)
            OnMoveUp(&Box(position));
        return true;
    case TEditorKey::Down:
        if (OnMoveDown)
            OnMoveDown(&Box(position));
        return true;
    case TEditorKey::Esc: return Box(position).KeyDown(key);
    default: return false;
    }
}

} // namespace zel
