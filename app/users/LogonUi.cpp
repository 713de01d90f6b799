/*
 * Runs the log-on dialogs modally, turning each outcome into a bool and an output argument. The
 * two log-on kinds share one kept form and the Show helper; the other two dialogs are built afresh
 * per call and write their output only when accepted.
 */
#include "app/users/LogonUi.h"

#include "app/users/FormChangePassword.h"
#include "app/users/FormLogon.h"
#include "app/users/FormNewUser.h"

#include <QLineEdit>

namespace zel {

TLogonUi::TLogonUi(TUsers& users, QWidget* parent) : fUsers(users), fParent(parent) {}

// Defined here because the header only forward-declares TFormLogonBase, and unique_ptr needs the
// complete type to delete it.
TLogonUi::~TLogonUi() = default;

bool TLogonUi::Show(TFormLogonBase& form, TChannel channel, bool& validLogon)
{
    form.ShowChannelLogo(channel);
    form.mePassword->clear();
    form.ValidLogon = false;
    const bool ok = form.exec() == QDialog::Accepted;
    validLogon = ok && form.ValidLogon;
    return ok;
}

bool TLogonUi::ShowLogon(TChannel channel, bool& validLogon)
{
    // The cast gives null for an empty pointer and for the other kind of window, so both cases
    // build a new form.
    if (!dynamic_cast<TFormLogon*>(fLogon.get()))
        fLogon = std::make_unique<TFormLogon>(fUsers, fParent);
    return Show(*fLogon, channel, validLogon);
}

bool TLogonUi::ShowADXLogon(TChannel channel, bool& validLogon)
{
    if (!dynamic_cast<TFormADXLogon*>(fLogon.get()))
        fLogon = std::make_unique<TFormADXLogon>(fUsers, fParent);
    return Show(*fLogon, channel, validLogon);
}

bool TLogonUi::ShowNewUser(TNewUserEntry& entry)
{
    TFormNewUser form(fParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    entry = form.Entry();
    return true;
}

bool TLogonUi::ShowChangePassword(QString& newPassword)
{
    TFormChangePassword form(fParent);
    if (form.exec() != QDialog::Accepted)
        return false;
    newPassword = form.NewPassword();
    return true;
}

} // namespace zel
