#pragma once
// The windows that start transfers with a panel (the loop map, the diagnostics window) run
// modal to the main window only: the communication status window shown over them belongs to
// them and takes input, so that its Cancel, Close and Save as work while they are open.

class QDialog;

namespace zel {

// Shows the window modal to its parent window and returns its result when it has closed.
int ExecTransferWindow(QDialog& window);

} // namespace zel
