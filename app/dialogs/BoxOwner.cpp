#include "app/dialogs/BoxOwner.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace zel {

namespace {

// A window of the program that stays in front of the others and can hold a box: on screen, not
// a tool window, popup or tip that the window system places by itself.
bool HoldsBoxesInFront(const QWidget* window)
{
    if (!window || !window->isWindow() || !window->isVisible() || window->isMinimized())
        return false;
    if (!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
        return true;
    default:
        return false;
    }
}

// The window in front that stays on top: the active one when it does, else a box being
// answered, else the largest (the status window rather than the small busy box shown with it,
// whichever of the two came up last).
QWidget* StayOnTopWindowShown()
{
    QWidget* found = nullptr;
    int foundRank = -1;
    qint64 foundArea = -1;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!HoldsBoxesInFront(window))
            continue;
        const int rank = window->isActiveWindow() ? 2 : qobject_cast<QMessageBox*>(window) ? 1 : 0;
        const qint64 area = qint64(window->width()) * window->height();
        if (rank > foundRank || (rank == foundRank && area > foundArea)) {
            found = window;
            foundRank = rank;
            foundArea = area;
        }
    }
    return found;
}

} // namespace

bool StaysInFront(const QWidget* window)
{
    for (const QWidget* w = window ? window->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w->isVisible())
            return true;
    return false;
}

QWidget* BoxOwner(QWidget* preferred)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && preferred)
        owner = preferred->window();
    if (!owner)
        owner = QApplication::activeWindow();
    // A box being answered keeps the one it raises in front of it.
    if (owner && StaysInFront(owner) && qobject_cast<QMessageBox*>(owner))
        return owner;
    if (QWidget* inFront = StayOnTopWindowShown())
        return inFront;
    return owner;
}

TKeyboardReturn::TKeyboardReturn() : fWindow(QApplication::activeWindow()) {}

TKeyboardReturn::~TKeyboardReturn()
{
    QWidget* window = fWindow.data();
    if (!window || !window->isVisible() || window->isMinimized() || QApplication::activeWindow() == window)
        return;
    // A window still blocked by another box or dialog waits for that one.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    window->activateWindow();
    // The window system makes it active only later, when it gets to it; the keyboard is needed
    // back at once, for the keys already on their way. Qt keeps the immediate form for this,
    // only marked as withdrawn in later releases.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

} // namespace zel
