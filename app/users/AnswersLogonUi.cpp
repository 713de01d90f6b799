/*
 * Answers the log-on dialogs from scripted entries by driving an inner scripted dialog. Each call
 * first takes its answers, then primes the inner object with either an entry or a cancel, and only
 * then shows the matching inner dialog, whose result it returns. Priming must come before showing.
 */
#include "app/users/AnswersLogonUi.h"

#include "app/dialogs/ScriptedAnswers.h"
#include "app/users/ScriptedLogonUi.h"

namespace zel {

namespace {

const QString kLogon = QStringLiteral("Logon");
const QString kNewUser = QStringLiteral("NewUser");
const QString kChangePassword = QStringLiteral("ChangePassword");

} // namespace

TAnswersLogonUi::TAnswersLogonUi(TScriptedAnswers& answers, TUsers& users, TWriter writer)
    : fAnswers(answers)
    , fInner(std::make_unique<TScriptedLogonUi>(users))
{
    // The inner dialogs' messages go straight to the caller's writer, which may be an empty
    // function.
    fInner->OnMessage = std::move(writer);
}

// Defined here, where TScriptedLogonUi is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TAnswersLogonUi::~TAnswersLogonUi() = default;

bool TAnswersLogonUi::ShowLogonWindow(TChannel channel, bool adx, bool& validLogon)
{
    validLogon = false;
    // Both windows share the same "Logon" answers. The name alone decides between answering and
    // cancelling; a missing password is submitted as an empty one.
    const std::optional<QString> user = fAnswers.Take(kLogon, QStringLiteral("User"));
    const std::optional<QString> password = fAnswers.Take(kLogon, QStringLiteral("Password"));
    if (user)
        fInner->AnswerLogon(*user, password.value_or(QString()));
    else
        fInner->AnswerCancel();
    return adx ? fInner->ShowADXLogon(channel, validLogon) : fInner->ShowLogon(channel, validLogon);
}

bool TAnswersLogonUi::ShowLogon(TChannel channel, bool& validLogon) { return ShowLogonWindow(channel, false, validLogon); }

bool TAnswersLogonUi::ShowADXLogon(TChannel channel, bool& validLogon)
{
    return ShowLogonWindow(channel, true, validLogon);
}

bool TAnswersLogonUi::ShowNewUser(TNewUserEntry& entry)
{
    const auto take = [this](const char* field) {
        return fAnswers.Take(kNewUser, QString::fromLatin1(field));
    };
    // Without a user name the dialog is cancelled and the other fields are not asked for. With
    // one, each missing field becomes an empty string.
    const std::optional<QString> user = take("User");
    if (!user) {
        fInner->AnswerCancel();
    } else {
        TNewUserEntry answer;
        answer.UserName = *user;
        answer.Password = take("Password").value_or(QString());
        answer.FirstName = take("FirstName").value_or(QString());
        answer.LastName = take("LastName").value_or(QString());
        answer.Phone = take("Phone").value_or(QString());
        answer.EMail = take("EMail").value_or(QString());
        fInner->AnswerNewUser(answer);
    }
    return fInner->ShowNewUser(entry);
}

bool TAnswersLogonUi::ShowChangePassword(QString& newPassword)
{
    if (const std::optional<QString> password = fAnswers.Take(kChangePassword, QStringLiteral("Password")))
        fInner->AnswerChangePassword(*password);
    else
        fInner->AnswerCancel();
    return fInner->ShowChangePassword(newPassword);
}

} // namespace zel
