#pragma once
// The rules of the log-on dialogs, free of widgets, shared by the windows and the scripted
// answers: what OK does in a log-on window, and what the first-run and password dialogs refuse.

#include "app/users/LogonFlow.h"

#include <QStringList>

namespace zel {

class TUsers;

// The user name a log-on or first-run window starts with: the last user logged on (setting
// LastUser), or else the log-on name of the process (at most 100 characters).
QString InitialLogonName(bool useLastUser = true);
// The log-on name of the process, at most 100 characters.
QString SystemLogonName();

// OK in a log-on window: true when the store logs the user on (LastUser := the name as typed);
// false with the store's refusal in refusal ("Invalid User Name!" or "Invalid Password",
// translated), or with the characters refused when the name or the password holds one that
// the users document cannot hold.
bool SubmitLogon(TUsers& users, const QString& userName, const QString& password, QString& refusal);

// The translated refusals of OK in the first-run dialog, in the order shown: "Please enter user
// name", then "Please enter password", then the characters of the six fields that the users
// document cannot hold; empty when the entry is accepted.
QStringList NewUserRefusals(const TNewUserEntry& entry);
// The translated refusal of OK in the password dialog ("Please enter new password", or the
// characters the users document cannot hold), or empty.
QString ChangePasswordRefusal(const QString& newPassword);

} // namespace zel

namespace zel {

// The logo bitmap of the addressable log-on window, in the program folder: "QOR_LOGON.bmp",
// "KVR_LOGON.bmp", "WYD_LOGON.bmp", "SARN_LOGON.bmp"; empty for the conventional channels.
QString ADXLogonLogoFile(TChannel channel);

} // namespace zel
