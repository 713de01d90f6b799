/*
 * Asks for a new password and closes with success only when the password rules raise no objection.
 * OK leads to accept(), which asks ChangePasswordRefusal, shows any refusal through ShowRefusal
 * and keeps the dialog open. Cancel goes to reject() and skips the check.
 */
#include "app/FormChangePassword.h"

#include "app/LogonRules.h"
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
    edNewPassword = new QLineEdit(this);
    edNewPassword->setEchoMode(QLineEdit::Password);
    edNewPassword->setMaxLength(32);
    edNewPassword->setMinimumWidth(200);

    auto* fields = new QFormLayout;
    fields->addRow(LocalizeText(QStringLiteral("New Password:")), edNewPassword);
    auto* buttons = new QDialogButtonBox(this);
    BitBtnOk = buttons->addButton(LocalizeText(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    BitBtnCancel = buttons->addButton(LocalizeText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    BitBtnOk->setDefault(true);
    // accept is virtual, so this connection reaches the override below and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // A default that can be replaced after construction; accept() also copes with an empty one.
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

QString TFormChangePassword::NewPassword() const
{
    return edNewPassword->text();
}

void TFormChangePassword::accept()
{
    const QString refusal = ChangePasswordRefusal(NewPassword());
    // An empty refusal text means the password is acceptable. fCanClose keeps the outcome of the
    // latest attempt.
    fCanClose = refusal.isEmpty();
    if (!fCanClose) {
        if (ShowRefusal)
            ShowRefusal(refusal);
        edNewPassword->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace zel
