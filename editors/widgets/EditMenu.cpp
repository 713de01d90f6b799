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
        edit->setAcceptDrops(false);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
            const QPointer<QMenu> menu = CreateEditMenu(fEdit, [this] { Paste(QClipboard::Clipboard); });
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            if (!fEdit->isReadOnly()) {
                fEdit->setCursorPosition(fEdit->cursorPositionAt(mouse->position().toPoint()));
                Paste(QClipboard::Selection);
            }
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
                fHandler(input->commitString(), TTextArrival::InputMethod);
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
    new TArrivalRoute(edit, std::move(handler));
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
