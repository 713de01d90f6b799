#include "editors/widgets/EntryMemo.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "editors/inspector/PastedText.h"
#include "editors/widgets/EditMenu.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace zel {

TEntryMemo::TEntryMemo(int maxLength, QWidget* parent) : QPlainTextEdit(parent), fMaxLength(maxLength) {}

void TEntryMemo::Refuse(const QString& text)
{
    RefusalBeep();
    if (OnRefused)
        OnRefused(text);
}

bool TEntryMemo::Fits(const QString& text)
{
    if (fMaxLength < 0)
        return true;
    const QTextCursor cursor = textCursor();
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    if (toPlainText().size() - selected + text.size() <= fMaxLength)
        return true;
    Refuse(Tr("Value can be at most %1 characters long").arg(fMaxLength));
    return false;
}

bool TEntryMemo::Takes(const QString& text, bool typed)
{
    if (fRefuseUnstorable) {
        // The line ends are the box's own; every other character goes through the check of every
        // field, in one pass.
        QString probe = text;
        probe.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const TTextCheck check = CheckText(probe, {}, -1);
        if (!check.unstorable.isEmpty() || !check.refused.isEmpty()) {
            if (!typed)
                Refuse(PastedValueRefusal(QString(), check.refused + check.unstorable));
            else if (!check.unstorable.isEmpty())
                Refuse(RefusedCharactersMessage(check.unstorable));
            else
                Refuse(RefusedTypedMessage(QString(), check.refused));
            return false;
        }
    }
    return Fits(text);
}

void TEntryMemo::insertFromMimeData(const QMimeData* source)
{
    // Every paste and drop comes here: the text whole, or nothing of it.
    if (isReadOnly() || !source || !Takes(source->text(), false))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TEntryMemo::inputMethodEvent(QInputMethodEvent* event)
{
    // One character committed is one typed; more are a paste.
    const QString commit = event->commitString();
    if (!isReadOnly() && !commit.isEmpty() && !Takes(commit, commit.toUcs4().size() == 1)) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&composing);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TEntryMemo::keyPressEvent(QKeyEvent* event)
{
    // A character or a line typed that the box refuses, or with no room left, is told, not
    // dropped in silence. Only what the box would put in is a character typed: Tab, Backspace or
    // a key with Ctrl held is none.
    const QString typed = event->text();
    const QChar first = typed.isEmpty() ? QChar() : typed.front();
    const bool character = !typed.isEmpty() && !(event->modifiers() & Qt::ControlModifier)
                           && (first.isPrint() || first == u'\r' || first.category() == QChar::Other_Format
                               || first.isHighSurrogate());
    if (character && !isReadOnly() && !Takes(typed, true)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace zel
