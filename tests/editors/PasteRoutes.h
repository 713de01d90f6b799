#pragma once
// The ways a technician pastes into a field, each as the window system delivers it: the paste keys
// (Ctrl+V, Shift+Insert), the Paste of the field's own right-click menu (found there by its words,
// as the technician finds it, and triggered), the middle button over the field (the selection
// pasted) and the text an input method commits.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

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
    case TPasteRoute::Menu: {
        clipboard->setText(text);
        bool triggered = false;
        QTimer::singleShot(0, [&triggered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) {
                    triggered = action->isEnabled();
                    menu->close();
                    action->trigger();
                    return;
                }
            menu->close();
        });
        const QPoint at = field->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        send(event);
        // A menu that pops up without waiting for its choice (Qt's own) is chosen from now.
        QCoreApplication::processEvents();
        if (!triggered)
            ADD_FAILURE() << "the field's menu has no enabled Paste";
        break;
    }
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
