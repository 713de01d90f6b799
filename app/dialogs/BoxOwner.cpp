#include "app/dialogs/BoxOwner.h"

#include <QApplication>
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

// The window in front that stays on top: the active one when it does, else a modal one, else a
// dialog (the status window before a window of its own).
QWidget* StayOnTopWindowShown()
{
    QWidget* found = nullptr;
    int foundRank = -1;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!HoldsBoxesInFront(window))
            continue;
        const int rank = window->isActiveWindow() ? 3 : window->isModal() ? 2 : window->windowType() == Qt::Dialog ? 1 : 0;
        if (rank > foundRank) {
            found = window;
            foundRank = rank;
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
    if (owner && StaysInFront(owner))
        return owner;
    if (QWidget* inFront = StayOnTopWindowShown())
        return inFront;
    return owner;
}

} // namespace zel
