#pragma once
// Renders the message box the program shows for a text (the program's own box, not shown) to a
// PNG beside the window snapshots, so that a person can look at how a message reads.

#include "tests/app/WidgetSnapshot.h"

#include "app/dialogs/MessageBoxDialogs.h"

#include <QMessageBox>
#include <memory>

namespace zel::test {

inline QString SnapshotMessage(TDialogKind kind, const QString& text, const QString& name)
{
    TMessageBoxDialogs boxes(nullptr, QStringLiteral("Zelcor"));
    std::unique_ptr<QMessageBox> box(boxes.CreateBox(kind, text, false));
    // Shown, the box takes the size it has on the screen (it sizes itself as it shows).
    box->setModal(false);
    box->show();
    QCoreApplication::processEvents();
    const QString file = SnapshotWidget(*box, name);
    box->hide();
    return file;
}

} // namespace zel::test
