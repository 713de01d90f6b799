/*
 * Asks for a new password and closes with OK only when the password rules raise no objection. The
 * rules return a refusal text, and an empty text means the password is accepted.
 */
#include "app/users/FormChangePassword.h"

#include "app/dialogs/DialogParts.h"
#include "app/users/LogonRules.h"
#include "core/CommonRoutines.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

TFormChangePassword::TFormChangePassword(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(LocalizeText(QStringLiteral("Change Password")));
    edNewPassword = NewLimitedEdit(this, 32, &ShowRefusal);
    edNewPassword->setEchoMode(QLineEdit::Password);
    edNewPassword->setMinimumWidth(200);

    auto* fields = new QFormLayout;
    fields->addRow(LocalizeText(QStringLiteral("New Password:")), edNewPassword);
    QDialogButtonBox* buttons = NewOkCancelBox(*this, &BitBtnOk, &BitBtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // The edit received the address of this member above, before it held a function; replacing the
    // member later also changes what accept() calls.
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

QString TFormChangePassword::NewPassword() const
{
    return edNewPassword->text();
}

void TFormChangePassword::accept()
{
    const QString refusal = ChangePasswordRefusal(NewPassword());
    fCanClose = refusal.isEmpty();
    // On a refusal the base accept() is not called, so the dialog stays open with the entry kept
    // and the field focused for another try.
    if (!fCanClose) {
        if (ShowRefusal)
            ShowRefusal(refusal);
        edNewPassword->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace zel
