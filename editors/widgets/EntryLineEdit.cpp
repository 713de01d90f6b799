#include "editors/widgets/EntryLineEdit.h"

#include "core/ADXPropDecl.h"
#include "editors/widgets/PastedText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace zel {

namespace {

// The limit a line edit has when none was set.
constexpr int kNoLimit = 32767;

} // namespace

TEntryLineEdit::TEntryLineEdit(QWidget* parent, int maxLength) : QLineEdit(parent)
{
    setMaxLength(maxLength);
    // A text dropped here would go round the check.
    setAcceptDrops(false);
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
    QApplication::beep();
    if (OnRefused && !text.isEmpty())
        OnRefused(text);
}

bool TEntryLineEdit::Paste(const QString& pasted)
{
    if (isReadOnly())
        return false;
    const QString value = PastedValue(pasted);
    if (value.isEmpty())
        return false;
    QString taken;
    QString refused;
    for (const char32_t code : value.toUcs4()) {
        std::optional<QChar> ch;
        // What the files cannot hold and what cannot be seen is never part of a value.
        if (code <= 0xFF && ShowsAsItself(code))
            ch = CharRule ? CharRule(QChar(code)) : std::optional<QChar>(QChar(code));
        if (ch)
            taken += *ch;
        else
            refused += QString::fromUcs4(&code, 1);
    }
    const bool whole = PastedRefusal == TPastedRefusal::WholeValue;
    if (!refused.isEmpty()) {
        Refuse(RefusedCharactersWords(TakesOnly, refused, whole));
        if (whole)
            return false;
    }
    if (taken.isEmpty())
        return false;
    // The value whole or nothing of it: the field never cuts it to fit.
    if (maxLength() < kNoLimit && text().size() - selectedText().size() + taken.size() > maxLength()) {
        Refuse(Tr("Value can be at most %1 characters long").arg(maxLength()));
        return false;
    }
    insert(taken);
    return true;
}

void TEntryLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)
        || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
        Paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    // A character typed with no room left is told, not dropped in silence.
    const QString typed = event->text();
    if (typed.size() == 1 && typed.front().isPrint() && !isReadOnly() && !hasSelectedText()
        && !(event->modifiers() & Qt::ControlModifier) && text().size() >= maxLength()) {
        Refuse(Tr("Value can be at most %1 characters long").arg(maxLength()));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEntryLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // What an input method commits is a paste; what it is still composing stays on show.
    if (event->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString committed = event->commitString();
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    // One character committed is one typed (a blank too); more are a paste.
    if (committed.toUcs4().size() == 1)
        TypeCommitted(committed);
    else
        Paste(committed);
    event->accept();
}

void TEntryLineEdit::TypeCommitted(const QString& typed)
{
    const char32_t code = typed.toUcs4().value(0);
    std::optional<QChar> ch;
    if (code <= 0xFF && ShowsAsItself(code))
        ch = CharRule ? CharRule(QChar(code)) : std::optional<QChar>(QChar(code));
    // Refused as the field's key rule refuses a key: a beep.
    if (!ch) {
        QApplication::beep();
        return;
    }
    if (!hasSelectedText() && text().size() >= maxLength()) {
        Refuse(Tr("Value can be at most %1 characters long").arg(maxLength()));
        return;
    }
    insert(QString(*ch));
}

void TEntryLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the text selected elsewhere.
    if (event->button() == Qt::MiddleButton) {
        if (!isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEntryLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu's Paste pastes as the keys do.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = FindPasteAction(*menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(event->globalPos());
}

} // namespace zel
