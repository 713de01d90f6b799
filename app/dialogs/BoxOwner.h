#pragma once
// The window a message box or question opens over: the window in front of all others, so that
// the box opens in front of every window of the program and takes the input. A window that stays
// on top (the communication status window, the busy box) is in front of every other one; a box
// over another window would open behind it.

#include <QPointer>

class QWidget;

namespace zel {

// The owner of a box the preferred window asks for (null: the window the technician works in):
// the modal window being answered, else the preferred or the active window; a window that stays
// on top and is on screen takes their place unless they are in front of it already.
QWidget* BoxOwner(QWidget* preferred = nullptr);

// True when the window stays in front of the others: it stays on top, or it belongs to a window
// that does (a box over the status window).
bool StaysInFront(const QWidget* window);

// Held while a box is up: once the box has gone, the window the technician worked in is the
// active window again, with the keyboard where that window keeps it, before the code that showed
// the box goes on. The window system hands the activation back only later, so a click whose box
// was answered would otherwise go on with no control holding the keyboard (an editor the click
// opens would show open and take no key).
class TKeyboardReturn {
public:
    TKeyboardReturn();
    ~TKeyboardReturn();
    TKeyboardReturn(const TKeyboardReturn&) = delete;
    TKeyboardReturn& operator=(const TKeyboardReturn&) = delete;

private:
    QPointer<QWidget> fWindow;
};

} // namespace zel
