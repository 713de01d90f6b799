#include "editors/widgets/EntryLineEdit.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "editors/inspector/PastedText.h"
#include "editors/widgets/EditMenu.h"

#include <QKeyEvent>

namespace zel {

namespace {

// What is told of the characters a paste held that the field refuses.
QString RefusedWords(const QString& takesOnly, const QString& refused, bool wholeValue)
{
    if (!wholeValue)
        return RefusedTypedMessage(takesOnly, refused);
    return PastedValueRefusal(takesOnly, refused);
}

} // namespace

TEntryLineEdit::TEntryLineEdit(QWidget* parent, int maxLength) : QLineEdit(parent)
{
    setMaxLength(maxLength);
    // One character an input method commits is one typed (a blank too); more are a paste.
    RouteArrivingText(this, [this](const QString& text, TTextArrival how) {
        if (how == TTextArrival::InputMethod && text.toUcs4().size() == 1)
            TypeCommitted(text);
        else
            Paste(text);
    });
}

std::function<std::optional<QChar>(QChar ch)> TEntryLineEdit::FilterRule(std::function<QString(const QString&)> filter)
{
    return [filter = std::move(filter)](QChar ch) -> std::optional<QChar> {
        const QString kept = filter(QString(ch));
        if (kept.size() != 1)
            return std::nullopt;
        return kept.front();
    };
}

void TEntryLineEdit::TakeDigitsOnly()
{
    CharRule = [](QChar ch) { return ch >= u'0' && ch <= u'9' ? std::optional<QChar>(ch) : std::nullopt; };
    TakesOnly = Tr("digits");
}

void TEntryLineEdit::Refuse(const QString& text)
{
    RefusalBeep();
    if (OnRefused && !text.isEmpty())
        OnRefused(text);
}

void TEntryLineEdit::RefuseTooLong()
{
    Refuse(Tr("Value can be at most %1 characters long").arg(maxLength()));
}

TTextCheck TEntryLineEdit::Check(const QString& text, int room) const
{
    // What the files cannot hold and what cannot be seen never reach the field's rule.
    return CheckText(text, [this](QChar& ch) {
        if (!CharRule)
            return TKeyAction::Accept;
        const std::optional<QChar> taken = CharRule(ch);
        if (!taken)
            return TKeyAction::Refuse;
        ch = *taken;
        return TKeyAction::Accept;
    }, room);
}

bool TEntryLineEdit::Paste(const QString& pasted)
{
    if (isReadOnly())
        return false;
    // A field that hides what is typed (a password) takes the blanks around a paste as typed ones:
    // a blank dropped there could not be seen missing.
    const QString value = echoMode() == QLineEdit::Normal ? PastedValue(pasted) : PastedSecret(pasted);
    if (value.isEmpty())
        return false;
    // The value whole or nothing of it: the field never cuts it to fit, not even at the line
    // edit's own limit.
    const int room = maxLength() - int(text().size() - selectedText().size());
    const TTextCheck check = Check(value, room);
    const QString refused = check.refused + check.unstorable;
    const bool whole = PastedRefusal == TPastedRefusal::WholeValue;
    if (!refused.isEmpty()) {
        Refuse(RefusedWords(TakesOnly, refused, whole));
        if (whole)
            return false;
    }
    if (check.tooLong) {
        RefuseTooLong();
        return false;
    }
    if (check.taken.isEmpty())
        return false;
    Place(check.taken);
    return true;
}

void TEntryLineEdit::Place(const QString& taken)
{
    if (PlaceTaken)
        PlaceTaken(taken);
    else
        insert(taken);
}

bool TEntryLineEdit::RefuseTyped(const QString& typed)
{
    // Only what the line edit would put in is a character typed: Enter or Backspace is none.
    const QChar first = typed.isEmpty() ? QChar() : typed.front();
    if (!first.isPrint() && first.category() != QChar::Other_Format && !first.isHighSurrogate())
        return false;
    // What a paste of the same character is told: one the files cannot hold, or one that cannot
    // be seen (a no-break space), is refused and named.
    const TTextCheck check = CheckText(typed, {}, -1);
    if (!check.unstorable.isEmpty())
        Refuse(RefusedCharactersMessage(check.unstorable));
    else if (!check.refused.isEmpty())
        Refuse(RefusedTypedMessage(QString(), check.refused));
    else
        return false;
    return true;
}

void TEntryLineEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!isReadOnly() && !(event->modifiers() & Qt::ControlModifier) && RefuseTyped(typed)) {
        event->accept();
        return;
    }
    // A character typed with no room left is told, not dropped in silence.
    if (typed.size() == 1 && typed.front().isPrint() && !isReadOnly() && !hasSelectedText()
        && !(event->modifiers() & Qt::ControlModifier) && text().size() >= maxLength()) {
        RefuseTooLong();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEntryLineEdit::TypeCommitted(const QString& typed)
{
    if (RefuseTyped(typed))
        return;
    const QString taken = Check(typed, -1).taken;
    // Refused as the field's key rule refuses a key: a beep.
    if (taken.isEmpty()) {
        RefusalBeep();
        return;
    }
    if (!hasSelectedText() && text().size() >= maxLength()) {
        RefuseTooLong();
        return;
    }
    Place(taken);
}

} // namespace zel
