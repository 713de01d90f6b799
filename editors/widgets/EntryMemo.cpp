#include "editors/widgets/EntryMemo.h"

#include "core/ADXPropDecl.h"
#include "editors/widgets/EditMenu.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace zel {

TEntryMemo::TEntryMemo(int maxLength, QWidget* parent) : QPlainTextEdit(parent), fMaxLength(maxLength) {}

bool TEntryMemo::Fits(const QString& text)
{
    const QTextCursor cursor = textCursor();
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    if (toPlainText().size() - selected + text.size() <= fMaxLength)
        return true;
    RefusalBeep();
    if (OnRefused)
        OnRefused(Tr("Value can be at most %1 characters long").arg(fMaxLength));
    return false;
}

void TEntryMemo::insertFromMimeData(const QMimeData* source)
{
    // Every paste and drop comes here: the text whole, or nothing of it.
    if (isReadOnly() || !source || !Fits(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TEntryMemo::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && !event->commitString().isEmpty() && !Fits(event->commitString())) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&composing);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TEntryMemo::keyPressEvent(QKeyEvent* event)
{
    // A character or a line typed with no room left is told, not dropped in silence.
    const QString typed = event->text();
    const bool character = typed.size() == 1 && (typed.front().isPrint() || typed.front() == u'\r')
                           && !(event->modifiers() & Qt::ControlModifier);
    if (character && !isReadOnly() && !Fits(typed)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace zel
