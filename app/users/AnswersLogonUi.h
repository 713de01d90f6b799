#pragma once
// The log-on dialogs of a run without anyone at the keyboard: each dialog takes its entries from
// the scripted answers (see ScriptedAnswers.h) when it is shown, and applies the same rules as
// its window. A dialog with no answer left is cancelled. The keys and fields:
//
//     Logon|User=<name>            Logon|Password=<password>     (either log-on window)
//     NewUser|User=<name>          NewUser|Password=<password>   ("Add Administrator"; also
//     NewUser|FirstName=...        NewUser|LastName=...           Phone and EMail)
//     ChangePassword|Password=<new password>
//
// What the dialogs tell the user goes to the writer.

#include "app/users/LogonFlow.h"

#include <QString>
#include <functional>
#include <memory>

namespace zel {

class TScriptedAnswers;
class TScriptedLogonUi;
class TUsers;

class TAnswersLogonUi : public ILogonUi {
public:
    using TWriter = std::function<void(const QString& line)>;

    TAnswersLogonUi(TScriptedAnswers& answers, TUsers& users, TWriter writer = {});
    ~TAnswersLogonUi() override;

    bool ShowLogon(TChannel channel, bool& validLogon) override;
    bool ShowADXLogon(TChannel channel, bool& validLogon) override;
    bool ShowNewUser(TNewUserEntry& entry) override;
    bool ShowChangePassword(QString& newPassword) override;

private:
    bool ShowLogonWindow(TChannel channel, bool adx, bool& validLogon);

    TScriptedAnswers& fAnswers;
    std::unique_ptr<TScriptedLogonUi> fInner;
};

} // namespace zel
