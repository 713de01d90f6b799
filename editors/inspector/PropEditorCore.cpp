/*
 * Carries one in-place edit from binding to leaving. Binding reads one kept value per object and
 * shows the first. User edits replace the text and clear the flag that says the kept values are in
 * place. Writes put the text into every bound object, and one that refuses gets its kept value
 * back. Leaving and storing share one routine, which gathers the refused characters and failed
 * checks, writes or restores, then speaks once. The kept values match the object list by index, so
 * both must be taken in the same order.
 */
#include "editors/inspector/PropEditorCore.h"
#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"

#include "core/PropBase.h"
#include "core/PropText.h"
#include "core/UserDialogs.h"
#include "editors/EditorsLog.h"
#include "editors/inspector/PastedText.h"

#include <QScopedValueRollback>

#include <exception>
#include <optional>
#include <utility>

namespace zel {

// Tests the end of the name in any letter case: "userPASSWORD" is masked, "PasswordHint" is not.
bool IsMaskedProperty(const QString& propName)
{
    return propName.endsWith(QLatin1String("Password"), Qt::CaseInsensitive)
           || propName.endsWith(QLatin1String("Passcode"), Qt::CaseInsensitive);
}

QString RefusedTypedMessage(const QString& takesOnly, const QString& refused)
{
    // Each character in quotes, so that a blank or a comma shows as what it is; an invisible one
    // by its code.
    const QString list = ShownCharacters(refused, true);
    if (takesOnly.isEmpty())
        return Tr("These characters cannot be typed here; they were not taken: %1").arg(list);
    // One arg call fills both places at once. Chained calls would search the text already put in,
    // so a percent marker inside takesOnly could swallow the list.
    return Tr("Only %1 can be typed here; these characters were not taken: %2").arg(takesOnly, list);
}

// ---------------------------------------------------------------- binding

const TPropList& TPropEditorCore::Props() const
{
    // The pointer can be followed without a test: it starts at the editor's own list, and each
    // binding or unbinding here sets it to a real list.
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
    // Needed after an earlier AddProps, which left the pointer on the caller's list.
    fProps = &fOwnList;
    Bind();
}

void TPropEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    // An empty call leaves the previous binding, its text and its kept values as they were.
    if (!props || props->isEmpty())
        return;
    // The pointer is kept, not a copy, so objects appended later are written too; they have no
    // entry in OldValues, and code that indexes it must check the size.
    fProps = props;
    fProp = props->first();
    fPropName = propName;
    fMaxLength = fProp ? fProp->MaxLength(propName, 0) : 0;
    Bind();
}

// The last step of SetProp and AddProps. The list, the first object and the name must be set
// before it, because the kept values are read through them.
void TPropEditorCore::Bind()
{
    fHoldsKeptValues = false;
    TakeKeptValues();
    SetText(OldValues.value(0));
    // The text that HoldsWhatItShows compares with and that Esc brings back.
    OldValue = fText;
    if (OnSelectAll)
        OnSelectAll();
    fExitAttached = true;
}

// With an object given, just the first object changes: list, text and kept values stay. With none,
// exit handling is detached and the caller's list is let go, so that list may then be destroyed.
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
            // An object that cannot be read still gets an entry; without it, the values after it
            // would shift and be restored into the wrong objects.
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

// The unstorable characters are cut first and the shortened text is shown again, so field and core
// agree: "5€" becomes "5". OnChange comes last, when Text() already gives the new value.
void TPropEditorCore::UserTextChanged(const QString& text)
{
    // The text as it stands now is the value: a key refused past the row's end is history once the
    // user changes the text (Backspace, a character typed over a selection).
    if (text != fText)
        fOverLength = false;
    QString taken = text;
    if (RefuseUnstorable(text)) {
        taken = StorablePart(text);
        SetText(taken);
        if (OnCaretToEnd)
            OnCaretToEnd();
    }
    fText = taken;
    // The user has typed, so writing is allowed again after a restore or a store.
    fHoldsKeptValues = false;
    if (OnChange)
        OnChange(this);
}

// Notes the characters and leaves the text alone; the caller cuts them out when this returns true.
bool TPropEditorCore::RefuseUnstorable(const QString& text)
{
    const QString refused = CharactersBeyondLatin1(text);
    if (refused.isEmpty())
        return false;
    Beep();
    AddNewCharacters(fRefused, refused);
    return true;
}

// Each note is emptied as it is read, so a second call gives nothing. A caller that still needs to
// know about the length must copy fOverLength first, as Finish does.
QString TPropEditorCore::TakeRefusedWords()
{
    QStringList told;
    if (!fRefusedTyped.isEmpty())
        told << RefusedTypedMessage(TakesOnly(), std::exchange(fRefusedTyped, QString()));
    if (!fRefused.isEmpty())
        told << RefusedCharactersMessage(std::exchange(fRefused, QString()));
    if (std::exchange(fOverLength, false))
        told << ErrorWords(TErrorType::Len);
    told << std::exchange(fRefusals, QStringList());
    // ErrorWords is empty when no object is bound; dropping such entries keeps blank lines out of
    // the message.
    told.removeAll(QString());
    return told.join(QLatin1Char('\n'));
}

void TPropEditorCore::TellRefused()
{
    Tell(TakeRefusedWords());
}

// The notes go first, so a leave that follows has nothing to tell; the restore then marks the kept
// values as in place, and that leave writes nothing.
void TPropEditorCore::TakeBack()
{
    fRefusedTyped.clear();
    fRefused.clear();
    fRefusals.clear();
    fOverLength = false;
    RestoreOldValues();
    if (OnCaretToEnd)
        OnCaretToEnd();
}

void TPropEditorCore::RefuseOverLength()
{
    Beep();
    fOverLength = true;
}

// KeyPress is called directly rather than through TypeCharacter, because CheckText collects the
// refused characters itself. With a digits rule, "12ab" gives "12" to insert, notes "a" and "b",
// and beeps once.
QString TPropEditorCore::TakeText(const QString& text, int room)
{
    fBeepOwed = false;
    TTextCheck check;
    {
        // Raises the quiet count for this block, so each refusal below marks a beep as owed. The
        // block must end before the owed beep is sounded, or that one would be held back too.
        const QScopedValueRollback quiet(fQuiet, fQuiet + 1);
        check = CheckText(text, [this](QChar& ch) { return KeyPress(ch); }, room);
        for (const QChar ch : check.refused)
            RefuseCharacter(ch);
        if (!check.unstorable.isEmpty())
            RefuseUnstorable(check.unstorable);
        if (check.tooLong)
            RefuseOverLength();
    }
    if (std::exchange(fBeepOwed, false))
        Beep();
    return check.taken;
}

void TPropEditorCore::NoteRefusal(const QString& words)
{
    Beep();
    if (!fRefusals.contains(words))
        fRefusals << words;
}

// Outside a leave the message is said at once. Inside one it is split into lines, and a line
// already gathered is dropped, so the same sentence from two checks appears once.
void TPropEditorCore::Tell(const QString& message)
{
    if (message.isEmpty())
        return;
    if (!fGathering) {
        Say(message);
        return;
    }
    for (const QString& line : message.split(QLatin1Char('\n')))
        if (!fTelling.contains(line))
            fTelling << line;
}

void TPropEditorCore::Say(const QString& message)
{
    // Every editor says it: through the host's error handler when it has one, else in a box.
    if (OnShowError)
        OnShowError(this, message);
    else if (Dialogs)
        Dialogs->ShowMessage(TDialogKind::Error, message);
}

// ---------------------------------------------------------------- writes and restore

bool TPropEditorCore::WriteTo(TPropBase* prop, const QString& text, QString* refusal) const
{
    // An object refuses by throwing; the exception ends here, so a loop over several objects goes
    // on to the next one.
    try {
        SetPropText(prop, fPropName, text);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "object refused" << fPropName << "=" << text << ":" << e.what();
        if (refusal)
            *refusal = QString::fromUtf8(e.what());
        return false;
    }
}

// Objects are written one by one with no rollback of the others: if the second of three refuses,
// the first and third keep the new text. Nothing is told here; the refusal is left in
// fWriteRefused for Finish.
void TPropEditorCore::WriteValue()
{
    if (!fProp || fHoldsKeptValues)
        return;
    // Only the last text written counts: one typed after a refused one may be taken.
    fWriteRefused = false;
    fWriteRefusal.clear();
    const TPropList& props = *fProps;
    for (int i = 0; i < props.size(); ++i) {
        QString refusal;
        if (WriteTo(props[i], fText, &refusal))
            continue;
        // Keeps the reason of the first object that refused; later ones do not replace it.
        if (!fWriteRefused)
            fWriteRefusal = refusal;
        fWriteRefused = true;
        // The object that refused keeps the value it had when the editor was bound.
        if (i < OldValues.size())
            WriteTo(props[i], OldValues[i]);
        else
            qCWarning(lcEditors) << "no kept value of" << fPropName << "for an object bound later";
    }
}

// With kept values "1", "2" and "3", each object gets its own back and the editor shows "1". The
// flag set afterwards stops the next write from putting that "1" into all three. The first object
// is tested on every round, since its QPointer turns null if the object is destroyed meanwhile.
void TPropEditorCore::RestoreOldValues()
{
    const TPropList& props = *fProps;
    // Without its first object (unbound, or gone) the editor writes nothing.
    for (int i = 0; fProp && i < props.size() && i < OldValues.size(); ++i)
        WriteTo(props[i], OldValues[i]);
    SetText(OldValues.value(0));
    fHoldsKeptValues = fProp != nullptr;
    fWriteRefused = false;
    fWriteRefusal.clear();
}

// Reads the values back instead of trusting the text, as an object may hold it in another form.
// Esc then returns to this value, and a further leave without typing writes nothing.
void TPropEditorCore::KeepStored()
{
    TakeKeptValues();
    // A kind whose text is not the stored value keeps its display as it is.
    if (TextIsValue() && !OldValues.isEmpty() && OldValues.first() != fText)
        SetText(OldValues.first());
    OldValue = fText;
    fHoldsKeptValues = true;
}

void TPropEditorCore::TellRefusedWrite()
{
    // The objects that took the value keep it, the one that refused kept its own: the editor
    // shows what the first holds, and writes nothing more until the user types again.
    fShowErr = true;
    fReported = true;
    // Must come before the clearing below, because the words may be the object's own reason in
    // fWriteRefusal.
    Tell(RefusalWords());
    fWriteRefused = false;
    KeepStored();
    fWriteRefusal.clear();
    if (OnCaretToEnd)
        OnCaretToEnd();
    if (OnTakeFocus)
        OnTakeFocus();
}

// Two objects holding "A" and "B" show "A"; passing through compares each with its own kept value
// and finds nothing to store, so "B" is not overwritten. An object without a kept value, or one
// that cannot be read, counts as not held.
bool TPropEditorCore::HoldsWhatItShows() const
{
    if (fText != OldValue)
        return false;
    const TPropList& props = *fProps;
    for (int i = 0; i < props.size(); ++i) {
        if (i >= OldValues.size())
            return false;
        try {
            if (GetPropText(props[i], fPropName) != OldValues[i])
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

void TPropEditorCore::ReportError(TErrorType kind)
{
    Report(ErrorWords(kind));
}

// OnError is raised before the restore, while the editor still holds the refused text. The restore
// then makes the next leave skip the check until the user types.
void TPropEditorCore::Report(const QString& message)
{
    fShowErr = true;
    fReported = true;
    Tell(message);
    if (OnError)
        OnError(this);
    RestoreOldValues();
    if (OnCaretToEnd)
        OnCaretToEnd();
    if (OnTakeFocus)
        OnTakeFocus();
}

// The object's own text wins over the built-in words, which are derived from its declared limits.
QString TPropEditorCore::ErrorWords(TErrorType kind) const
{
    if (!fProp)
        return {};
    const QString own = fProp->ErrorStr(fPropName, kind);
    if (!own.isEmpty())
        return own;
    switch (kind) {
    case TErrorType::MinVal:
    case TErrorType::MaxVal: return RangeWords();
    case TErrorType::Len:
        // A number's range says what its length does.
        return fProp->CheckMinMax(fPropName) ? RangeWords() : LengthWords();
    case TErrorType::Dup: return Tr("This value is already used");
    case TErrorType::NoValid:
        return fProp->CheckMinMax(fPropName) ? RangeWords() : Tr("This value is not valid");
    }
    return {};
}

QString TPropEditorCore::RefusalWords() const
{
    // The row's range when it has one; else its own words for a value not valid; else the
    // object's reason.
    if (fProp->CheckMinMax(fPropName))
        return RangeWords();
    if (const QString own = fProp->ErrorStr(fPropName, TErrorType::NoValid); !own.isEmpty())
        return own;
    return fWriteRefusal.isEmpty() ? Tr("This value is not valid") : fWriteRefusal;
}

// The object's text for the maximum is asked first, then the one for the minimum, whichever limit
// failed. Without either, a minimum of 5 with a maximum of 0 reads "at least 5".
QString TPropEditorCore::RangeWords() const
{
    for (TErrorType kind : {TErrorType::MaxVal, TErrorType::MinVal})
        if (const QString own = fProp->ErrorStr(fPropName, kind); !own.isEmpty())
            return own;
    const int minValue = fProp->MinValue(fPropName);
    const int maxValue = fProp->MaxValue(fPropName);
    // A maximum below the minimum is no maximum: only a minimum was declared.
    if (maxValue < minValue)
        return Tr("Value must be at least %1").arg(minValue);
    return FillNumbers(Tr("Value must be between %d and %d"), {minValue, maxValue});
}

QString TPropEditorCore::LengthWords() const
{
    return LengthRefusalWords(*fProp, fPropName);
}

QString LengthRefusalWords(TPropBase& prop, const QString& propName)
{
    if (const QString own = prop.ErrorStr(propName, TErrorType::Len); !own.isEmpty())
        return own;
    const int maxLength = prop.MaxLength(propName, 0);
    const int minLength = prop.MinLength(propName);
    // Tested before the range wording, so limits of 4 and 4 read "4 characters long" and not "4 to
    // 4". Limits of 2 and 8 give "2 to 8"; 0 and 8 give "at most 8".
    if (minLength == maxLength)
        return Tr("Value must be %1 characters long").arg(maxLength);
    if (minLength > 0)
        return Tr("Value must be %1 to %2 characters long").arg(minLength).arg(maxLength);
    return Tr("Value can be at most %1 characters long").arg(maxLength);
}

// ---------------------------------------------------------------- checks

bool TPropEditorCore::CheckLength(bool report)
{
    if (!fProp || !fProp->CheckLength(fPropName))
        return true;
    const int maxLength = fProp->MaxLength(fPropName, 0);
    // A maximum of 0 means no limit, and the minimum is then not checked either.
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

std::optional<TErrorType> TPropEditorCore::RangeFailure() const
{
    if (!fProp || !fProp->CheckMinMax(fPropName))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = fText.trimmed().toLongLong(&ok);
    // A text that is no whole number counts as 0. With a range of 1 to 10, "abc" fails as too
    // small and " 11 " as too large; with 0 to 10, "abc" passes.
    const qlonglong number = ok ? value : 0;
    const int minValue = fProp->MinValue(fPropName);
    const int maxValue = fProp->MaxValue(fPropName);
    if (number < minValue)
        return TErrorType::MinVal;
    // A maximum below the minimum is no maximum: only a minimum was declared.
    if (maxValue >= minValue && number > maxValue)
        return TErrorType::MaxVal;
    return std::nullopt;
}

bool TPropEditorCore::CheckMinMax(bool report)
{
    const std::optional<TErrorType> failure = RangeFailure();
    if (!failure)
        return true;
    if (report)
        ReportError(*failure);
    return false;
}

// Asks in a fixed order: blank text, range, length. Unlike CheckLength and CheckMinMax it neither
// beeps nor reports, so it can be called while the user is still typing.
QString TPropEditorCore::RangeAndLengthRefusal() const
{
    if (!fProp)
        return {};
    if (fText.trimmed().isEmpty())
        return ErrorWords(TErrorType::Len);
    if (const std::optional<TErrorType> failure = RangeFailure())
        return ErrorWords(*failure);
    if (fProp->CheckLength(fPropName)) {
        const int maxLength = fProp->MaxLength(fPropName, 0);
        if (maxLength > 0 && (fText.size() > maxLength || fText.size() < fProp->MinLength(fPropName)))
            return ErrorWords(TErrorType::Len);
    }
    return {};
}

bool TPropEditorCore::CheckDuplicate(bool report)
{
    // The objects are searched for a duplicate after the first object has said that it wants the
    // check.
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
    // Copied because the rule may change ch; the message must name the character as it was typed.
    const QChar typed = ch;
    const TKeyAction action = KeyPress(ch);
    if (action != TKeyAction::Refuse)
        return action;
    // Enter, or a letter with Ctrl held, comes as a control character: refused, but no character
    // the technician meant to type.
    if (typed.isPrint())
        RefuseCharacter(typed);
    else
        Beep();
    return action;
}

void TPropEditorCore::RefuseCharacter(QChar ch)
{
    Beep();
    if (!fRefusedTyped.contains(ch))
        fRefusedTyped += ch;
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
    // A move nobody listens to is not used up, so the key stays with the caller.
    if (!*event)
        return false;
    (*event)(this);
    return true;
}

// Tab counts as a move when the host has set the matching event. A move or Enter stores first, and
// a refused value uses up the key so the focus stays. Up and Down go to KeyDown without storing
// here.
bool TPropEditorCore::KeyPressed(TEditorKey key)
{
    const bool move = (key == TEditorKey::Tab && OnMoveRight) || (key == TEditorKey::BackTab && OnMoveLeft);
    // A value refused on the way keeps the row, its kept value shown for typing again.
    if ((move || key == TEditorKey::Enter) && !Store())
        return true;
    if (move)
        return CommonKeys(key);
    return KeyDown(key);
}

bool TPropEditorCore::KeyDown(TEditorKey key)
{
    return CommonKeys(key);
}

// Writes on each key release, so the objects follow the typing. A refusal on the way is not told
// yet: the text may be half typed, and leaving writes it again and tells what remains refused.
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
    Finish(false);
}

bool TPropEditorCore::Store()
{
    return Finish(true);
}

// Both ways out of the editor run through here; keep also makes the stored value the new one for
// Esc. The result is false when a value was refused, or when a leave is already running.
bool TPropEditorCore::Finish(bool keep)
{
    if (fLeaving)
        return false;
    const QScopedValueRollback leaving(fLeaving, true);
    fReported = false;
    fTelling.clear();
    QScopedValueRollback gathering(fGathering, true);
    // Copied now, because taking the refused words resets the flag.
    const bool overLength = fOverLength;
    const QString refused = TakeRefusedWords();
    const QScopedValueRollback refusedInLeave(fRefusedInLeave, !refused.isEmpty());
    Tell(refused);
    // A key past the row's length, typed or pasted: the value typed is longer than the row takes,
    // and no part of it is stored.
    if (overLength && fExitAttached && fProp) {
        fReported = true;
        RestoreOldValues();
        if (OnCaretToEnd)
            OnCaretToEnd();
        if (OnTakeFocus)
            OnTakeFocus();
    }
    // Left again after a failed check without typing, or passed through: every object holds its
    // own value, which is not checked again.
    else if (fExitAttached && fProp && !fHoldsKeptValues && !HoldsWhatItShows()) {
        // A descendant's handling may report a failed check itself; fReported then keeps the
        // refused write from being told a second time and the value from being taken as stored.
        ExitHandling();
        if (!fReported && fWriteRefused)
            TellRefusedWrite();
        else if (keep && !fReported && fProp)
            KeepStored();
    }
    // Said while the leave still runs: one started by the box is ignored.
    fGathering = false;
    if (!fTelling.isEmpty())
        Say(std::exchange(fTelling, QStringList()).join(QLatin1Char('\n')));
    return !fReported;
}

void TPropEditorCore::ExitHandling()
{
    WriteValue();
}

void TPropEditorCore::RevertAndWrite()
{
    // Shown first, since WriteValue writes whatever the text is at that moment.
    SetText(OldValue);
    WriteValue();
    if (OnCaretToEnd)
        OnCaretToEnd();
}

void TPropEditorCore::Beep()
{
    // While a text is taken at once, beeps are merged into a single owed one, which TakeText
    // sounds at the end.
    if (fQuiet > 0) {
        fBeepOwed = true;
        return;
    }
    if (OnBeep)
        OnBeep();
}

} // namespace zel
