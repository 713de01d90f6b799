#pragma once
// The window a message box or question opens over: the window in front of all others, so that
// the box opens in front of every window of the program and takes the input. A window that stays
// on top (the communication status window, the busy box) is in front of every other one; a box
// over another window would open behind it.

class QWidget;

namespace zel {

// The owner of a box the preferred window asks for (null: the window the technician works in):
// the modal window being answered, else the preferred or the active window; a window that stays
// on top and is on screen takes their place unless they are in front of it already.
QWidget* BoxOwner(QWidget* preferred = nullptr);

// True when the window stays in front of the others: it stays on top, or it belongs to a window
// that does (a box over the status window).
bool StaysInFront(const QWidget* window);

} // namespace zel
