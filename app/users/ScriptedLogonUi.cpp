/*
 * Plays queued answers to the log-on dialogs, taken from the front of a deque. A dialog first
 * records its caption, then draws through TakeAnswer: a log-on uses one answer per call, while the
 * new-user and password dialogs keep drawing until an answer passes their rules or none fits.
 * Refusals go through Show, which stores them and passes them on to OnMessage.
 */
#include "app/users/ScriptedLogonUi.h"

#include "app/users/LogonRules.h"
#include "core/CommonRoutines.h"

namespace zel {

void TScriptedLogonUi::AnswerLogon(const QString& userName, const QString& password)
{
    TAnswer answer;
    answer.Dialog = TDialog::Logon;
    answer.UserName = userName;
    answer.Password = password;
    fAnswers.push_back(answer);
}

void TScriptedLogonUi::AnswerNewUser(const TNewUserEntry& entry)
{
    TAnswer answer;
    answer.Dialog = TDialog::NewUser;
    answer.NewUser = entry;
    fAnswers.push_back(answer);
}

void TScriptedLogonUi::AnswerChangePassword(const QString& newPassword)
{
    TAnswer answer;
    answer.Dialog = TDialog::ChangePassword;
    answer.Password = newPassword;
    fAnswers.push_back(answer);
}

void TScriptedLogonUi::AnswerCancel()
{
    // A default TAnswer has the kind Cancel, which no dialog here asks for, so it can only end a
    // dialog.
    fAnswers.push_back(TAnswer{});
}

bool TScriptedLogonUi::TakeAnswer(TDialog dialog, TAnswer& answer)
{
    if (fAnswers.empty())
        return false;
    if (fAnswers.front().Dialog != dialog) {
        // A cancel is used up by the dialog it ends. An answer naming another dialog stays in
        // front and keeps cancelling until its own dialog is shown.
        if (fAnswers.front().Dialog == TDialog::Cancel)
            fAnswers.pop_front();
        return false;
    }
    answer = fAnswers.front();
    fAnswers.pop_front();
    return true;
}

void TScriptedLogonUi::Show(const QString& text)
{
    fMessages << text;
    if (OnMessage)
        OnMessage(text);
}

bool TScriptedLogonUi::Logon(const QString& caption, bool& validLogon)
{
    fShown << caption;
    validLogon = false;
    TAnswer answer;
    if (!TakeAnswer(TDialog::Logon, answer))
        return false;
    QString refusal;
    validLogon = SubmitLogon(fUsers, answer.UserName, answer.Password, refusal);
    if (!validLogon)
        Show(refusal);
    // True even after a refusal, since the dialog was answered; validLogon alone tells whether the
    // log-on succeeded.
    return true;
}

bool TScriptedLogonUi::ShowLogon(TChannel, bool& validLogon)
{
    return Logon(LocalizeText(QStringLiteral("Zelcor Logon")), validLogon);
}

bool TScriptedLogonUi::ShowADXLogon(TChannel, bool& validLogon)
{
    return Logon(LocalizeText(QStringLiteral("Zelcor Logon")), validLogon);
}

bool TScriptedLogonUi::ShowNewUser(TNewUserEntry& entry)
{
    fShown << LocalizeText(QStringLiteral("Add Administrator"));
    TAnswer answer;
    // A refused entry followed by a good one shows the refusals and returns the second; followed
    // by a log-on answer, it returns false and leaves that answer queued.
    while (TakeAnswer(TDialog::NewUser, answer)) {
        const QStringList refusals = NewUserRefusals(answer.NewUser);
        for (const QString& text : refusals)
            Show(text);
        if (refusals.isEmpty()) {
            entry = answer.NewUser;
            return true;
        }
    }
    return false;
}

bool TScriptedLogonUi::ShowChangePassword(QString& newPassword)
{
    fShown << LocalizeText(QStringLiteral("Change Password"));
    TAnswer answer;
    while (TakeAnswer(TDialog::ChangePassword, answer)) {
        const QString refusal = ChangePasswordRefusal(answer.Password);
        if (refusal.isEmpty()) {
            newPassword = answer.Password;
            return true;
        }
        Show(refusal);
    }
    return false;
}

} // namespace zel
