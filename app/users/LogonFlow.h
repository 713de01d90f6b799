#pragma once
// The log-on at start-up, free of widgets: the main window calls one of these with the users
// store, the product channel, the dialogs (ILogonUi: the real windows, or scripted answers) and
// its AfterLogon. Each returns true when a user is logged on; false tells the program to end
// (the flow shows no message of its own for it).
//
//   LogonConventional / LogonADX: up to three showings of the channel's log-on window, the
//     password field empty each time; Cancel fails at once; OK with no valid log-on counts as
//     one attempt. A user flagged Change_Password Yes must give a new password (Cancel fails and
//     the flag stays Yes); it is stored, the flag set No, and the users file saved.
//   CreateFirstAdministrator: with no users yet, "Add Administrator" asks for the first user;
//     he is added as Administrator, given the entered values and logged on.

#include "core/Enumerations.h"

#include <QString>
#include <functional>

namespace zel {

class TUsers;

// What the first-run dialog ("Add Administrator") returns.
struct TNewUserEntry {
    QString UserName;
    QString FirstName;
    QString LastName;
    QString Password;
    QString Phone;
    QString EMail;
};

// The four log-on dialogs as the flow needs them. Each shows its dialog modally and returns
// true for OK, false for Cancel.
class ILogonUi {
public:
    virtual ~ILogonUi() = default;
    // "Zelcor Logon" of the conventional channels (TFormLogon) and of the addressable channels
    // (TFormADXLogon), showing the channel's logo, with the password field empty. The window
    // checks the entry itself (TUsers::Logon) and shows a refusal; validLogon tells whether a
    // user is now logged on.
    virtual bool ShowLogon(TChannel channel, bool& validLogon) = 0;
    virtual bool ShowADXLogon(TChannel channel, bool& validLogon) = 0;
    // "Add Administrator" (TFormNewUser): OK only with a user name and a password.
    virtual bool ShowNewUser(TNewUserEntry& entry) = 0;
    // "Change Password" (TFormChangePassword): OK only with a new password.
    virtual bool ShowChangePassword(QString& newPassword) = 0;
};

// The main window's AfterLogon (activity entry, rights, conventional link).
using TAfterLogon = std::function<void()>;

// Number of showings of the log-on window before the log-on fails.
constexpr int MaxLogonAttempts = 3;

bool LogonConventional(TUsers& users, TChannel channel, ILogonUi& ui, const TAfterLogon& afterLogon);
bool LogonADX(TUsers& users, TChannel channel, ILogonUi& ui, const TAfterLogon& afterLogon);
// LogonADX for the addressable channels (ADX_Qor to ADX_Sarn), LogonConventional otherwise.
bool LogonForChannel(TUsers& users, TChannel channel, ILogonUi& ui, const TAfterLogon& afterLogon);
bool CreateFirstAdministrator(TUsers& users, ILogonUi& ui, const TAfterLogon& afterLogon);

} // namespace zel
