/*
 * Runs a dialog window-modal; exec() alone would make it application-modal.
 */
#include "app/commands/ExecTransferWindow.h"

#include <QDialog>

namespace zel {

int ExecTransferWindow(QDialog& window)
{
    window.setWindowModality(Qt::WindowModal);
    return window.exec();
}

} // namespace zel
