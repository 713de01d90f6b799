/*
 * Takes a user from the log-on window to a running session, or tells the caller to stop.
 * LogonForChannel() picks one of two entry points, and both pass their window to RunLogon() as a
 * member pointer and so share one attempt loop. CreateFirstAdministrator() skips that loop and
 * logs on the user it has just added.
 */
#include "app/users/LogonFlow.h"

#include "app/AppLog.h"
#include "schemas/Users.h"

namespace zel {

namespace {

using TShowLogon = bool (ILogonUi::*)(TChannel, bool&);

// A user flagged to change his password gives a new one now; false when he cancels (the flag
// stays Yes).
bool ForcedPasswordChange(TUsers& users, ILogonUi& ui)
{
    // Needs a current user, so RunLogon() calls this only after validLogon came back true.
    TPropUser& user = *users.CurUser();
    if (user.Change_Password() != TNoYes::Yes)
        return true;
    QString newPassword;
    if (!ui.ShowChangePassword(newPassword))
        return false;
    user.SetPassword(newPassword);
    user.SetChange_Password(TNoYes::No);
    // A failed save is only logged; the log-on goes on.
    if (!user.UnstoredValues().isEmpty() || !users.SaveUser())
        qCWarning(lcApp) << "The new password of the user logged on could not be saved";
    return true;
}

bool RunLogon(TUsers& users, TChannel channel, ILogonUi& ui, TShowLogon show, const TAfterLogon& afterLogon)
{
    for (int attempt = 0; attempt < MaxLogonAttempts; ++attempt) {
        bool validLogon = false;
        if (!(ui.*show)(channel, validLogon))
            return false;
        // An OK without a valid log-on uses up an attempt: three of them end the loop with false,
        // while Cancel leaves at once.
        if (!validLogon)
            continue;
        if (!ForcedPasswordChange(users, ui))
            return false;
        if (afterLogon)
            afterLogon();
        return true;
    }
    return false;
}

} // namespace

bool LogonConventional(TUsers& users, TChannel channel, ILogonUi& ui, const TAfterLogon& afterLogon)
{
    return RunLogon(users, channel, ui, &ILogonUi::ShowLogon, afterLogon);
}

bool LogonADX(TUsers& users, TChannel channel, ILogonUi& ui, const TAfterLogon& afterLogon)
{
    return RunLogon(users, channel, ui, &ILogonUi::ShowADXLogon, afterLogon);
}

bool LogonForChannel(TUsers& users, TChannel channel, ILogonUi& ui, const TAfterLogon& afterLogon)
{
    // Relies on the enum order, with the addressable channels from ADX_Qor upwards.
    return channel >= TChannel::ADX_Qor ? LogonADX(users, channel, ui, afterLogon)
                                        : LogonConventional(users, channel, ui, afterLogon);
}

bool CreateFirstAdministrator(TUsers& users, ILogonUi& ui, const TAfterLogon& afterLogon)
{
    TNewUserEntry entry;
    if (!ui.ShowNewUser(entry))
        return false;
    if (!users.AddUser(TAuthority::Administrator)) {
        qCWarning(lcApp) << "The first administrator could not be added:" << users.Error();
        return false;
    }
    users.LoadUsers();
    // The new user is taken as the last one after the reload: with one user in the store, that is
    // number 0.
    TPropUser* user = users.GetPropUser(users.NumUsers() - 1);
    if (!user)
        return false;
    user->SetUser_Name(entry.UserName);
    user->SetLast_Name(entry.LastName);
    user->SetFirst_Name(entry.FirstName);
    user->SetPassword(entry.Password);
    user->SetPhone(entry.Phone);
    user->SetE_Mail(entry.EMail);
    if (!user->UnstoredValues().isEmpty())
        qCWarning(lcApp) << "The first administrator could not be saved whole";
    // Logs on with the name and password read back from the user object, not with the entry.
    if (!users.Logon(user->User_Name(), user->Password())) {
        qCWarning(lcApp) << "The first administrator could not log on:" << users.Error();
        return false;
    }
    if (afterLogon)
        afterLogon();
    return true;
}

} // namespace zel
