#include "editors/inspector/PropEditorCore.h"
#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"

#include "core/PropBase.h"
#include "core/PropText.h"
#include "core/UserDialogs.h"
#include "editors/EditorsLog.h"

#include <QScopedValueRollback>

#include <exception>
#include <utility>

namespace zel {

bool IsMaskedProperty(const QString& propName)
{
    return propName.endsWith(QLatin1String("Password"), Qt::CaseInsensitive)
           || propName.endsWith(QLatin1String("Passcode"), Qt::CaseInsensitive);
}

QString RefusedTypedMessage(const QString& takesOnly, const QString& refused)
{
    // Each character in quotes, so that a blank or a comma shows as what it is.
    QStringList quoted;
    for (const QChar ch : refused)
        quoted << QLatin1Char('"') + ch + QLatin1Char('"');
    const QString list = quoted.join(QStringLiteral(", "));
    if (takesOnly.isEmpty())
        return Tr("These characters cannot be typed here; they were not taken: %1").arg(list);
    return Tr("Only %1 can be typed here; these characters were not taken: %2").arg(takesOnly, list);
}

// ---------------------------------------------------------------- binding

const TPropList& TPropEditorCore::Props() const
{
    return *fProps;
}

void TPropEditorCore::SetProp(TPropBase* prop, const QString& propName)
{
    fProp = prop;
    fPropName = propName;
    fMaxLength = prop ? prop->MaxLength(propName, 0) : 0;
    OldValue.clear();
    fOwnList.clear();
    if (prop)
        fOwnList << prop;
    fProps = &fOwnList;
    Bind();
}

void TPropEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    if (!props || props->isEmpty())
        return;
    fProps = props;
    fProp = props->first();
    fPropName = propName;
    fMaxLength = fProp ? fProp->MaxLength(propName, 0) : 0;
    Bind();
}

void TPropEditorCore::Bind()
{
    fHoldsKeptValues = false;
    TakeKeptValues();
    SetText(OldValues.value(0));
    OldValue = fText;
    if (OnSelectAll)
        OnSelectAll();
    fExitAttached = true;
}

void TPropEditorCore::SetFirstProp(TPropBase* prop)
{
    fHoldsKeptValues = false;
    fProp = prop;
    if (!prop) {
        fExitAttached = false;
        fOwnList.clear();
        fProps = &fOwnList;
    }
}

void TPropEditorCore::TakeKeptValues()
{
    OldValues.clear();
    for (TPropBase* prop : *fProps) {
        try {
            OldValues << GetPropText(prop, fPropName);
        } catch (const std::exception& e) {
            qCWarning(lcEditors) << "editor cannot read" << fPropName << ":" << e.what();
            OldValues << QString();
        }
    }
}

QString TPropEditorCore::CurrentValue() const
{
    if (!fProp)
        return {};
    try {
        return GetPropText(fProp, fPropName);
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "editor cannot read" << fPropName << ":" << e.what();
        return {};
    }
}

// ---------------------------------------------------------------- text

void TPropEditorCore::SetText(const QString& text)
{
    fText = text;
    if (OnShowText)
        OnShowText(text);
}

void TPropEditorCore::UserTextChanged(const QString& text)
{
    QString taken = text;
    if (RefuseUnstorable(text)) {
        taken = StorablePart(text);
        SetText(taken);
        if (OnCaretToEnd)
            OnCaretToEnd();
    }
    fText = taken;
    fHoldsKeptValues = false;
    if (OnChange)
        OnChange(this);
}

bool TPropEditorCore::RefuseUnstorable(const QString& text)
{
    const QString refused = CharactersBeyondLatin1(text);
    if (refused.isEmpty())
        return false;
    Beep();
    for (const char32_t code : refused.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (!fRefused.contains(character))
            fRefused += character;
    }
    return true;
}

void TPropEditorCore::TellRefused()
{
    QStringList told;
    if (!fRefusedTyped.isEmpty())
        told << RefusedTypedMessage(TakesOnly(), std::exchange(fRefusedTyped, QString()));
    if (!fRefused.isEmpty())
        told << RefusedCharactersMessage(std::exchange(fRefused, QString()));
    if (told.isEmpty())
        return;
    const QString message = told.join(QLatin1Char('\n'));
    // Every editor says it: through the host's error handler when it has one, else in a box.
    if (OnShowError)
        OnShowError(this, message);
    else if (Dialogs)
        Dialogs->ShowMessage(TDialogKind::Error, message);
}

// ---------------------------------------------------------------- writes and restore

bool TPropEditorCore::WriteTo(TPropBase* prop, const QString& text) const
{
    try {
        SetPropText(prop, fPropName, text);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "object refused" << fPropName << "=" << text << ":" << e.what();
        return false;
    }
}

void TPropEditorCore::WriteValue()
{
    if (!fProp || fHoldsKeptValues)
        return;
    const TPropList& props = *fProps;
    for (int i = 0; i < props.size(); ++i) {
        if (WriteTo(props[i], fText))
            continue;
        // The object that refused keeps the value it had when the editor was bound.
        if (i < OldValues.size())
            WriteTo(props[i], OldValues[i]);
        else
            qCWarning(lcEditors) << "no kept value of" << fPropName << "for an object bound later";
    }
}

void TPropEditorCore::RestoreOldValues()
{
    const TPropList& props = *fProps;
    // Without its first object (unbound, or gone) the editor writes nothing.
    for (int i = 0; fProp && i < props.size() && i < OldValues.size(); ++i)
        WriteTo(props[i], OldValues[i]);
    SetText(OldValues.value(0));
    fHoldsKeptValues = fProp != nullptr;
}

void TPropEditorCore::ReportError(TErrorType kind)
{
    fShowErr = true;
    const QString text = fProp ? fProp->ErrorStr(fPropName, kind) : QString();
    if (!text.isEmpty() && OnShowError)
        OnShowError(this, text);
    if (OnError)
        OnError(this);
    RestoreOldValues();
    if (OnCaretToEnd)
        OnCaretToEnd();
    if (OnTakeFocus)
        OnTakeFocus();
}

// ---------------------------------------------------------------- checks

bool TPropEditorCore::CheckLength(bool report)
{
    if (!fProp || !fProp->CheckLength(fPropName))
        return true;
    const int maxLength = fProp->MaxLength(fPropName, 0);
    if (maxLength == 0)
        return true;
    const int minLength = fProp->MinLength(fPropName);
    if (fText.size() <= maxLength && fText.size() >= minLength)
        return true;
    Beep();
    if (report)
        ReportError(TErrorType::Len);
    return false;
}

bool TPropEditorCore::CheckMinMax(bool report)
{
    if (!fProp || !fProp->CheckMinMax(fPropName))
        return true;
    bool ok = false;
    const qlonglong value = fText.trimmed().toLongLong(&ok);
    const qlonglong number = ok ? value : 0;
    const int minValue = fProp->MinValue(fPropName);
    const int maxValue = fProp->MaxValue(fPropName);
    TErrorType failure;
    if (number < minValue)
        failure = TErrorType::MinVal;
    // A maximum below the minimum is no maximum: only a minimum was declared.
    else if (maxValue >= minValue && number > maxValue)
        failure = TErrorType::MaxVal;
    else
        return true;
    if (report)
        ReportError(failure);
    return false;
}

bool TPropEditorCore::CheckDuplicate(bool report)
{
    if (!fProp || !fProp->CheckDuplicate(fPropName) || !fProp->IsDuplicate(fPropName, fText))
        return true;
    if (report)
        ReportError(TErrorType::Dup);
    return false;
}

// ---------------------------------------------------------------- keys and focus

TKeyAction TPropEditorCore::KeyPress(QChar&)
{
    return TKeyAction::Accept;
}

TKeyAction TPropEditorCore::TypeCharacter(QChar& ch)
{
    const QChar typed = ch;
    const TKeyAction action = KeyPress(ch);
    if (action != TKeyAction::Refuse)
        return action;
    Beep();
    // Enter, or a letter with Ctrl held, comes as a control character: refused, but no character
    // the technician meant to type.
    if (typed.isPrint() && !fRefusedTyped.contains(typed))
        fRefusedTyped += typed;
    return action;
}

bool TPropEditorCore::CommonKeys(TEditorKey key)
{
    const TEditorEvent* event = nullptr;
    switch (key) {
    case TEditorKey::Tab: event = &OnMoveRight; break;
    case TEditorKey::BackTab: event = &OnMoveLeft; break;
    case TEditorKey::Up: event = &OnMoveUp; break;
    case TEditorKey::Down: event = &OnMoveDown; break;
    default: return false;
    }
    if (!*event)
        return false;
    (*event)(this);
    return true;
}

bool TPropEditorCore::KeyPressed(TEditorKey key)
{
    if ((key == TEditorKey::Tab && OnMoveRight) || (key == TEditorKey::BackTab && OnMoveLeft))
        return CommonKeys(key);
    return KeyDown(key);
}

bool TPropEditorCore::KeyDown(TEditorKey key)
{
    return CommonKeys(key);
}

void TPropEditorCore::KeyUp(TEditorKey key)
{
    if (key == TEditorKey::Esc)
        SetText(OldValue);
    WriteValue();
}

void TPropEditorCore::FocusIn()
{
    if (OnSelectAll)
        OnSelectAll();
}

void TPropEditorCore::Leave()
{
    if (fLeaving)
        return;
    const QScopedValueRollback leaving(fLeaving, true);
    TellRefused();
    // Left again after a failed check without typing: every object holds its own value.
    if (fExitAttached && fProp && !fHoldsKeptValues)
        ExitHandling();
}

void TPropEditorCore::ExitHandling()
{
    WriteValue();
}

void TPropEditorCore::RevertAndWrite()
{
    SetText(OldValue);
    WriteValue();
    if (OnCaretToEnd)
        OnCaretToEnd();
}

void TPropEditorCore::Beep()
{
    if (OnBeep)
        OnBeep();
}

} // namespace zel
