/*
 * Catches text that would enter a line edit in one go and hands it to a handler in place of the
 * edit's own insertion. An event filter owned by the edit takes the paste keys, the context menu,
 * the middle button and input method commits. The first three end in one paste helper; a commit
 * goes through CommitReplacing, which selects what has to give way, calls the handler and then
 * sees from the edit's change signal whether anything was taken. Refusal beeps share file-wide
 * state: while a batch lives they are only noted, and the end of the outermost batch sounds one.
 */
#include "editors/widgets/EditMenu.h"

#include "core/ADXPropDecl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace zel {

namespace {

QAction* AddEntry(QMenu* menu, const QString& text, QKeySequence::StandardKey key, bool enabled)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(QKeySequence(key));
    // With this context the shortcut answers only while the menu itself has the focus, so it shows
    // the key without competing with the field's own key handling.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setEnabled(enabled);
    return action;
}

int gBatches = 0;
bool gBeepOwed = false;
int gBeeps = 0;

void GiveBeep()
{
    ++gBeeps;
    QApplication::beep();
}

// Sees what reaches its line edit at once before the line edit does.
class TArrivalRoute : public QObject {
public:
    TArrivalRoute(QLineEdit* edit, TArrivalHandler handler) : QObject(edit), fEdit(edit), fHandler(std::move(handler))
    {
        // A drop would put its text in without passing the handler.
        edit->setAcceptDrops(false);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the filter sends its own composing event, that event has to reach the line edit
        // untouched.
        if (watched != fEdit || fPassing)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Shift+Insert pastes whatever the key scheme of the desktop says.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste) || (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier)) {
                Paste(QClipboard::Clipboard);
                return true;
            }
            return false;
        }
        case QEvent::ContextMenu: {
            // The menu is a child of the edit, so it may be destroyed while it is open; the
            // guarded pointer is then null and the delete does nothing.
            const QPointer<QMenu> menu = CreateEditMenu(fEdit, [this] { Paste(QClipboard::Clipboard); });
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Where the platform has no selection clipboard, the release goes on to the line edit
            // as usual.
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            if (!fEdit->isReadOnly()) {
                // The paste goes in where the button was released, not where the cursor stood.
                fEdit->setCursorPosition(fEdit->cursorPositionAt(mouse->position().toPoint()));
                Paste(QClipboard::Selection);
            }
            // Taken even when read-only, so the line edit does not run its own middle-button
            // paste.
            return true;
        }
        case QEvent::InputMethod: {
            auto* input = static_cast<QInputMethodEvent*>(event);
            if (input->commitString().isEmpty())
                return false;
            // The text being composed goes on as the line edit shows it; the text committed is
            // handed over.
            QInputMethodEvent rest(input->preeditString(), input->attributes());
            fPassing = true;
            QCoreApplication::sendEvent(fEdit, &rest);
            fPassing = false;
            if (!fEdit->isReadOnly())
                CommitReplacing(fEdit, *input, [this](const QString& commit) { fHandler(commit, TTextArrival::InputMethod); });
            return true;
        }
        default: return false;
        }
    }

private:
    void Paste(QClipboard::Mode mode)
    {
        if (!fEdit->isReadOnly())
            fHandler(QGuiApplication::clipboard()->text(mode), TTextArrival::Paste);
    }

    QLineEdit* fEdit;
    TArrivalHandler fHandler;
    bool fPassing = false;
};

} // namespace

QMenu* CreateEditMenu(QLineEdit* edit, const std::function<void()>& paste, bool canEdit)
{
    auto* menu = new QMenu(edit);
    menu->setObjectName(QStringLiteral("EditMenu"));
    const bool editable = canEdit && !edit->isReadOnly();
    // A field that hides its text offers neither Cut nor Copy, which would put the hidden text on
    // the clipboard.
    const bool canCopy = edit->hasSelectedText() && edit->echoMode() == QLineEdit::Normal;
    const QPointer<QLineEdit> field = edit;
    if (editable) {
        QObject::connect(AddEntry(menu, Tr("&Undo"), QKeySequence::Undo, edit->isUndoAvailable()), &QAction::triggered, edit,
                         &QLineEdit::undo);
        QObject::connect(AddEntry(menu, Tr("&Redo"), QKeySequence::Redo, edit->isRedoAvailable()), &QAction::triggered, edit,
                         &QLineEdit::redo);
        menu->addSeparator();
        QObject::connect(AddEntry(menu, Tr("Cu&t"), QKeySequence::Cut, canCopy), &QAction::triggered, edit, &QLineEdit::cut);
    }
    QObject::connect(AddEntry(menu, Tr("&Copy"), QKeySequence::Copy, canCopy), &QAction::triggered, edit, &QLineEdit::copy);
    if (editable) {
        QAction* pasteAction =
            AddEntry(menu, Tr("&Paste"), QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty());
        QObject::connect(pasteAction, &QAction::triggered, edit, [paste] { paste(); });
        QAction* remove = menu->addAction(Tr("Delete"));
        remove->setEnabled(edit->hasSelectedText());
        QObject::connect(remove, &QAction::triggered, edit, [field] {
            // The selection is looked at again when the entry runs, because without one del would
            // remove the character after the cursor.
            if (field && field->hasSelectedText())
                field->del();
        });
    }
    menu->addSeparator();
    QObject::connect(AddEntry(menu, Tr("Select All"), QKeySequence::SelectAll, !edit->text().isEmpty()), &QAction::triggered,
                     edit, &QLineEdit::selectAll);
    return menu;
}

void RouteArrivingText(QLineEdit* edit, TArrivalHandler handler)
{
    // The edit is the filter's parent and deletes it, so no pointer is kept.
    new TArrivalRoute(edit, std::move(handler));
}

void CommitReplacing(QLineEdit* edit, const QInputMethodEvent& event, const std::function<void(const QString& commit)>& take)
{
    const QString before = edit->text();
    const bool selected = edit->hasSelectedText();
    const int cursor = edit->cursorPosition();
    const int selStart = selected ? edit->selectionStart() : cursor;
    const int selEnd = selected ? edit->selectionEnd() : cursor;
    // As the line edit does it: the selection goes, then the text from the cursor moved by the
    // replacement's start, as long as the replacement says, is replaced by the commit.
    const int rest = int(before.size()) - (selEnd - selStart);
    // Say "cd" is selected in "abcdefgh" and the commit replaces 1 character from -1. Without the
    // selection the text is "abefgh", and from is 1 and to is 2, the "b". In the standing text
    // that touches the selection, so "bcd" is replaced as one.
    const int from = qBound(0, selStart + event.replacementStart(), rest);
    // A replacement that runs past the end replaces nothing, as in the line edit.
    const int to = from + event.replacementLength() <= rest ? from + qMax(0, event.replacementLength()) : from;
    // The same places in the text as it stands, the selection not gone yet.
    const auto standing = [&](int at) { return at > selStart ? at + (selEnd - selStart) : at; };
    int replaceFrom = standing(from);
    int replaceTo = standing(to);
    // A selection next to or over the replaced text goes with it; one apart from it goes after.
    const bool apart = selected && (replaceTo < selStart || replaceFrom > selEnd);
    if (selected && !apart) {
        replaceFrom = qMin(replaceFrom, selStart);
        replaceTo = qMax(replaceTo, selEnd);
    }
    edit->setSelection(replaceFrom, replaceTo - replaceFrom);
    bool changed = false;
    // The handler returns nothing, so a change of the text during the call is the sign that it
    // took the commit.
    const QMetaObject::Connection watch = QObject::connect(edit, &QLineEdit::textChanged, [&changed] { changed = true; });
    take(event.commitString());
    QObject::disconnect(watch);
    if (!changed) {
        // Refused: the field as it was.
        if (selected)
            edit->setSelection(cursor == selStart ? selEnd : selStart, cursor == selStart ? selStart - selEnd : selEnd - selStart);
        else
            edit->setCursorPosition(cursor);
        return;
    }
    if (apart) {
        const int placed = edit->cursorPosition();
        const int shift = int(edit->text().size() - before.size());
        const int gone = selEnd - selStart;
        // The commit has moved a selection standing after it. With "cd" selected in "abcdefgh" and
        // "a" replaced by "XY", the shift is 1, so "cd" is now at 3 and is deleted there. The
        // cursor stays at 2, being before it; a cursor after the deleted text moves back by its
        // length.
        const int at = selStart > replaceFrom ? selStart + shift : selStart;
        edit->setSelection(at, gone);
        edit->del();
        edit->setCursorPosition(at < placed ? placed - gone : placed);
    }
}

void RefusalBeep()
{
    if (gBatches > 0)
        gBeepOwed = true;
    else
        GiveBeep();
}

int RefusalBeepsGiven()
{
    return gBeeps;
}

TOneBeep::TOneBeep()
{
    // Only the outermost batch clears the note, so a nested one keeps a beep already owed.
    if (gBatches++ == 0)
        gBeepOwed = false;
}

TOneBeep::~TOneBeep()
{
    if (--gBatches == 0 && gBeepOwed) {
        gBeepOwed = false;
        GiveBeep();
    }
}

} // namespace zel
