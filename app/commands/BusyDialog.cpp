/*
 * Shows a modal box over a running TBusyWait and closes it when either side ends. Cancel goes
 * through reject to the wait; the end of the wait arrives when the TBusyDialogBox from
 * ShowBusyDialog is destroyed, which calls WaitEnded. As one path can run inside the other, the
 * dialog drops its wait pointer before closing and closes only while visible.
 */
#include "app/commands/BusyDialog.h"

#include "comm/session/BusyWait.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zel {

TBusyDialog::TBusyDialog(TBusyWait& wait, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , fWait(&wait)
{
    setObjectName(QStringLiteral("BusyForm"));
    setWindowTitle(TBusyWait::Caption());
    setModal(true);
    auto* label = new QLabel(TBusyWait::Message(), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &TBusyDialog::reject);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->setSpacing(14);
    layout->addWidget(label);
    layout->addWidget(buttons);
}

void TBusyDialog::WaitEnded()
{
    // Read before the pointer is dropped; after a Cancel the pointer is already null and the
    // result counts as not OK.
    const bool ok = fWait && fWait->Result() == TBusyResult::Ok;
    fWait = nullptr;
    if (isVisible())
        QDialog::done(ok ? QDialog::Accepted : QDialog::Rejected);
}

void TBusyDialog::accept()
{
    if (!fWait || fWait->Result() == TBusyResult::Ok)
        QDialog::accept();
}

void TBusyDialog::reject()
{
    // Cancelling may end the wait's owner's hold on this box; the box closes either way.
    TBusyWait* wait = fWait;
    // Cleared before Cancel, so a WaitEnded called from within it does not use the wait again.
    fWait = nullptr;
    if (wait)
        wait->Cancel();
    if (isVisible())
        QDialog::reject();
}

namespace {

class TBusyDialogBox : public IBusyBox {
public:
    explicit TBusyDialogBox(TBusyDialog* dialog) : fDialog(dialog) {}
    ~TBusyDialogBox() override
    {
        if (!fDialog)
            return; // gone with its parent window
        fDialog->WaitEnded();
        // This may run inside the box's own Cancel: it is freed once that has returned.
        fDialog->deleteLater();
    }

private:
    QPointer<TBusyDialog> fDialog;
};

} // namespace

std::unique_ptr<IBusyBox> ShowBusyDialog(TBusyWait& wait, QWidget* parent)
{
    auto* dialog = new TBusyDialog(wait, parent);
    // Set before show, since Qt applies a changed modality only when the window is next shown.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return std::make_unique<TBusyDialogBox>(dialog);
}

} // namespace zel
