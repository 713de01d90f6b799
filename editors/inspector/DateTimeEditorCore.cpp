/*
 * Keeps a date or time property as text and as a QDateTime for the picker. Binding parses the
 * stored text and shows it through OnShowValue; a choice or an accepted paste goes through Change,
 * which formats the value and writes it to the bound objects. The one format from Format() serves
 * both directions.
 */
#include "editors/inspector/DateTimeEditorCore.h"
#include "core/ADXPropDecl.h"
#include "core/ProgramDate.h"
#include "core/UserDialogs.h"
#include "editors/inspector/PastedText.h"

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
    // If the date-only text gives no valid date and time, it is read as a plain date at midnight.
    // Empty or unreadable text stays invalid and is shown as such, while fText keeps the stored
    // words.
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
    // An empty list leaves the value shown as it was.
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

bool TDateTimeEditorCore::TakePasted(const QString& text)
{
    if (!fProp)
        return false;
    const QString value = PastedValue(text);
    QDateTime taken;
    if (fKind == TPickerKind::Time) {
        // The first format that fits wins. "H:mm" admits "9:05", which Change then writes as
        // "09:05"; the date part only completes the QDateTime and is not written.
        for (const QString& format : {Format(), QStringLiteral("H:mm")})
            if (const QTime time = QTime::fromString(value, format); !taken.isValid() && time.isValid())
                taken = QDateTime(fValue.isValid() ? fValue.date() : QDate(1899, 12, 30), time);
    } else {
        for (const QString& format : {Format(), QStringLiteral("M/d/yyyy")})
            if (const QDate date = QDate::fromString(value, format); !taken.isValid() && date.isValid())
                taken = QDateTime(date, fValue.isValid() ? fValue.time() : QTime(0, 0));
    }
    // Nothing has been changed yet, so a refused paste leaves both the text and the objects alone.
    if (!taken.isValid()) {
        const QString words = fKind == TPickerKind::Time
            ? Tr("The value pasted was not taken; a time is given as hours and minutes, hh:mm")
            : Tr("The value pasted was not taken; a date is given as month, day and year, mm/dd/yyyy");
        Beep();
        if (OnShowError)
            OnShowError(this, words);
        else if (Dialogs)
            Dialogs->ShowMessage(TDialogKind::Error, words);
        return false;
    }
    // Change does not raise OnShowValue, so the picker has to be told of a pasted value here.
    if (OnShowValue)
        OnShowValue(taken);
    Change(taken);
    return true;
}

bool TDateTimeEditorCore::KeyDown(TEditorKey key)
{
    if (key == TEditorKey::Up || key == TEditorKey::Down)
        return CommonKeys(key);
    // Without a bound object Esc is not used up and stays free for the caller.
    if (key != TEditorKey::Esc || !fProp)
        return false;
    RestoreOldValues();
    // Runs after the restore, so a date is shown from what the object now holds.
    ShowStored(fKind == TPickerKind::Date ? CurrentValue() : OldValue);
    return true;
}

} // namespace zel
