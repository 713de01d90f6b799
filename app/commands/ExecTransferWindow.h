#pragma once
// The windows that start transfers with a panel (the loop map, the diagnostics window) run
// modal to the main window only: the communication status window, which has no parent window,
// keeps taking input over them, so that its Cancel, Close and Save as work while they are open.

class QDialog;

namespace zel {

// Shows the window modal to its parent window and returns its result when it has closed.
int ExecTransferWindow(QDialog& window);

} // namespace zel
