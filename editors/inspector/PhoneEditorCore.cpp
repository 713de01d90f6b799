#include "editors/inspector/PhoneEditorCore.h"

#include "core/ADXPropDecl.h"
#include "core/PropBase.h"
#include "core/PropText.h"
#include "editors/EditorsLog.h"

namespace zel {

QString TPhoneEditorCore::InputMask()
{
    // "0" an optional digit, "9" a required one; "_" shows a blank position.
    return QStringLiteral("(000)999-9999;_");
}

void TPhoneEditorCore::SetProp(TPropBase* prop, const QString& propName)
{
    TPropEditorCore::SetProp(prop, propName);
    Bound();
}

void TPhoneEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    TPropEditorCore::AddProps(props, propName);
    if (props && !props->isEmpty())
        Bound();
}

void TPhoneEditorCore::Bound()
{
    if (OnCaretToEnd)
        OnCaretToEnd();
    if (OnTakeFocus)
        OnTakeFocus();
}

TKeyAction TPhoneEditorCore::KeyPress(QChar& ch)
{
    // Keys that carry a control character (Backspace, Tab, Enter, Ctrl with a letter) go on to
    // the control.
    const char16_t c = ch.unicode();
    if ((c >= u'0' && c <= u'9') || !ch.isPrint())
        return TKeyAction::Accept;
    if (c == u'(' || c == u')' || c == u'-' || c == u' ')
        return TKeyAction::Accept;
    return TKeyAction::Refuse;
}

QString TPhoneEditorCore::TakesOnly() const
{
    return Tr("digits");
}

bool TPhoneEditorCore::KeyDown(TEditorKey key)
{
    if (key != TEditorKey::Up && key != TEditorKey::Down)
        return false;
    return CommonKeys(key);
}

void TPhoneEditorCore::KeyUp(TEditorKey key)
{
    if (!fProp)
        return;
    if (key == TEditorKey::Esc)
        SetText(OldValue);
    StoreShown();
}

void TPhoneEditorCore::StoreShown()
{
    if (!fProp)
        return;
    for (int i = 0; i < fProps->size(); ++i) {
        if (WriteTo((*fProps)[i], fText))
            continue;
        // The refused number is taken back from the editor and from that object.
        WriteTo((*fProps)[i], OldValues.value(i));
        SetText(OldValue);
    }
}

} // namespace zel
