/*
 * Decides what the log-on dialogs accept and which name they start with. The checks return
 * translated messages, or empty results when there is nothing to refuse, and leave showing them to
 * the caller. SubmitLogon() goes further: it logs the user on and remembers the name.
 */
#include "app/users/LogonRules.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/Latin1Text.h"
#include "core/RegIniObj.h"
#include "schemas/Users.h"

#include <pwd.h>
#include <unistd.h>

namespace zel {

QString SystemLogonName()
{
    QString name;
    // getpwuid() returns a pointer to static storage that a later call may overwrite, so the name
    // is copied at once. USER is only the fallback for a missing or empty entry.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return name.left(100);
}

QString InitialLogonName(bool useLastUser)
{
    if (useLastUser) {
        const QString lastUser = TRegIniObj().LastUser();
        if (!lastUser.isEmpty())
            return lastUser;
    }
    return SystemLogonName();
}

bool SubmitLogon(TUsers& users, const QString& userName, const QString& password, QString& refusal)
{
    refusal.clear();
    // Users.XML holds only what ISO-8859-1 can: such a name or password was never stored.
    const QString refused = CharactersBeyondLatin1(userName + password);
    if (!refused.isEmpty()) {
        refusal = RefusedCharactersMessage(refused);
        return false;
    }
    if (users.Logon(userName, password)) {
        // Saved only after a successful log-on, so a mistyped name is not offered next time by
        // InitialLogonName().
        TRegIniObj().SetLastUser(userName);
        return true;
    }
    refusal = LocalizeText(users.Error());
    return false;
}

QStringList NewUserRefusals(const TNewUserEntry& entry)
{
    QStringList refusals;
    if (entry.UserName.isEmpty())
        refusals << LocalizeText(QStringLiteral("Please enter user name"));
    if (entry.Password.isEmpty())
        refusals << LocalizeText(QStringLiteral("Please enter password"));
    // The six fields are joined for one check, so bad characters in several of them give a single
    // message.
    const QString refused = CharactersBeyondLatin1(entry.UserName + entry.FirstName + entry.LastName + entry.Password
                                                   + entry.Phone + entry.EMail);
    if (!refused.isEmpty())
        refusals << RefusedCharactersMessage(refused);
    return refusals;
}

QString ChangePasswordRefusal(const QString& newPassword)
{
    if (newPassword.isEmpty())
        return LocalizeText(QStringLiteral("Please enter new password"));
    const QString refused = CharactersBeyondLatin1(newPassword);
    return refused.isEmpty() ? QString() : RefusedCharactersMessage(refused);
}

} // namespace zel

namespace zel {

QString ADXLogonLogoFile(TChannel channel)
{
    const char* name = nullptr;
    // The conventional channels return before name is used. Without a default case, a compiler can
    // warn when a new channel is not handled here.
    switch (channel) {
    case TChannel::ADX_Qor: name = "QOR_LOGON.bmp"; break;
    case TChannel::ADX_KVR: name = "KVR_LOGON.bmp"; break;
    case TChannel::ADX_Wyd: name = "WYD_LOGON.bmp"; break;
    case TChannel::ADX_Sarn: name = "SARN_LOGON.bmp"; break;
    case TChannel::Pelk:
    case TChannel::KVR:
    case TChannel::Qor: return {};
    }
    return TADXFiles::Instance().AppPath() + QString::fromLatin1(name);
}

} // namespace zel
