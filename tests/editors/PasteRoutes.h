#pragma once
// The ways a technician pastes into a field, each as the window system delivers it: the paste keys
// (Ctrl+V, Shift+Insert), the Paste of the field's own right-click menu (found there by its words
// or its key, as the technician finds it, and clicked), the middle button over the field (the
// selection pasted) and the text an input method commits.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zel::test {

enum class TPasteRoute { CtrlV, ShiftInsert, Menu, MiddleButton, InputMethod };

inline const char* RouteName(TPasteRoute route)
{
    switch (route) {
    case TPasteRoute::CtrlV: return "CtrlV";
    case TPasteRoute::ShiftInsert: return "ShiftInsert";
    case TPasteRoute::Menu: return "Menu";
    case TPasteRoute::MiddleButton: return "MiddleButton";
    case TPasteRoute::InputMethod: return "InputMethod";
    }
    return "";
}
inline void PrintTo(TPasteRoute route, std::ostream* os) { *os << RouteName(route); }

inline const TPasteRoute kPasteRoutes[] = {TPasteRoute::CtrlV, TPasteRoute::ShiftInsert, TPasteRoute::Menu,
                                           TPasteRoute::MiddleButton, TPasteRoute::InputMethod};

// Whether the route can be taken here: the middle button pastes the selection, which not every
// window system keeps (the offscreen one does not).
inline bool RouteAvailable(TPasteRoute route)
{
    return route != TPasteRoute::MiddleButton || QGuiApplication::clipboard()->supportsSelection();
}

// A right click on the field, then a click on its menu's Paste: the entry that shows the paste key
// or reads "Paste" (Qt's own menu too, and one that pops up without waiting for its choice).
// shown, if set, sees the menu first. False when no menu or no enabled Paste showed.
inline bool ChoosePasteFromMenu(QWidget* field, const std::function<void(QMenu& menu)>& shown = {})
{
    bool clicked = false;
    QTimer::singleShot(0, field, [&clicked, &shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (shown)
            shown(*menu);
        for (QAction* action : menu->actions()) {
            const QString caption = action->text().remove(QLatin1Char('&'));
            if (action->shortcut() != QKeySequence(QKeySequence::Paste) && !caption.startsWith(QLatin1String("Paste")))
                continue;
            if (!action->isEnabled())
                break;
            // The pointer moves onto the entry, then presses and lets go, as a mouse click does.
            const QPoint at = menu->actionGeometry(action).center();
            const QPoint global = menu->mapToGlobal(at);
            for (int step = 8; step >= 0; --step) {
                const QPoint on = at + QPoint(0, step);
                QMouseEvent move(QEvent::MouseMove, on, menu->mapToGlobal(on), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(menu, &move);
            }
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(menu, &release);
            clicked = true;
            break;
        }
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    // A menu that pops up without waiting for its choice (Qt's own) is chosen from now.
    QCoreApplication::processEvents();
    return clicked;
}

// The text pasted into the field (the control that has the keyboard; a picker's text box for the
// menu and the mouse) by the route. The Paste of the menu is the item the technician reads as "Paste".
inline void PasteBy(TPasteRoute route, QWidget* field, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto send = [field](QEvent& event) { QApplication::sendEvent(field, &event); };
    switch (route) {
    case TPasteRoute::CtrlV:
    case TPasteRoute::ShiftInsert: {
        clipboard->setText(text);
        const bool ctrlV = route == TPasteRoute::CtrlV;
        QKeyEvent press(QEvent::KeyPress, ctrlV ? Qt::Key_V : Qt::Key_Insert,
                        ctrlV ? Qt::ControlModifier : Qt::ShiftModifier, ctrlV ? QStringLiteral("\x16") : QString());
        send(press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), press.modifiers(), press.text());
        send(release);
        break;
    }
    case TPasteRoute::Menu:
        clipboard->setText(text);
        if (!ChoosePasteFromMenu(field))
            ADD_FAILURE() << "the field's menu has no enabled Paste";
        break;
    case TPasteRoute::MiddleButton:
    {
        clipboard->setText(text, QClipboard::Selection);
        const QPointF at = field->rect().center();
        const QPointF global = field->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        send(press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        send(release);
        break;
    }
    case TPasteRoute::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        send(commit);
        break;
    }
    }
    QCoreApplication::processEvents();
}

} // namespace zel::test
