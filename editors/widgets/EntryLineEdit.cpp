#include "editors/widgets/EntryLineEdit.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "editors/inspector/PastedText.h"
#include "editors/widgets/EditMenu.h"

#include <QKeyEvent>

namespace zel {

namespace {

// The limit a line edit has when none was set.
constexpr int kNoLimit = 32767;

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
    const QString value = PastedValue(pasted);
    if (value.isEmpty())
        return false;
    // The value whole or nothing of it: the field never cuts it to fit.
    const int room = maxLength() < kNoLimit ? maxLength() - int(text().size() - selectedText().size()) : -1;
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
    insert(check.taken);
    return true;
}

void TEntryLineEdit::keyPressEvent(QKeyEvent* event)
{
    // A character typed with no room left is told, not dropped in silence.
    const QString typed = event->text();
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
    insert(taken);
}

} // namespace zel
