#include "editors/inspector/DateTimeEditorCore.h"
#include "core/ProgramDate.h"

#include <QLocale>

namespace zel {

QString ProgramShortDateFormat()
{
    return ProgramDateFormat();
}

QString TDateTimeEditorCore::Format() const
{
    return fKind == TPickerKind::Date ? ProgramShortDateFormat() : QStringLiteral("HH:mm");
}

void TDateTimeEditorCore::ShowStored(const QString& text)
{
    fText = text;
    fValue = QDateTime::fromString(text.trimmed(), Format());
    if (fKind == TPickerKind::Date && !fValue.isValid())
        fValue = QDateTime(QDate::fromString(text.trimmed(), Format()), QTime(0, 0));
    if (OnShowValue)
        OnShowValue(fValue);
}

void TDateTimeEditorCore::SetProp(TPropBase* prop, const QString& propName)
{
    TPropEditorCore::SetProp(prop, propName);
    ShowStored(fText);
}

void TDateTimeEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    TPropEditorCore::AddProps(props, propName);
    if (props && !props->isEmpty())
        ShowStored(fText);
}

void TDateTimeEditorCore::Change(const QDateTime& value)
{
    if (!fProp || !value.isValid())
        return;
    fValue = value;
    fText = value.toString(Format());
    fHoldsKeptValues = false;   // the user's choice
    WriteValue();
}

bool TDateTimeEditorCore::KeyDown(TEditorKey key)
{
    if (key == TEditorKey::Up || key == TEditorKey::Down)
        return CommonKeys(key);
    if (key != TEditorKey::Esc || !fProp)
        return false;
    RestoreOldValues();
    ShowStored(fKind == TPickerKind::Date ? CurrentValue() : OldValue);
    return true;
}

} // namespace zel
