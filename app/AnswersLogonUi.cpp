/*
 * Answers the log-on, new-user and change-password dialogs from a store of scripted answers
 * instead of a person. Each call first gets the inner scripted dialog from Inner(), then loads it
 * with the answers taken for that form, or with a cancel when the deciding answer is missing. Only
 * then does it run the inner dialog, whose result is returned unchanged. The answer has to be set
 * before the inner Show call.
 */
#include "app/AnswersLogonUi.h"

#include "app/AppLog.h"
#include "app/ScriptedAnswers.h"
#include "app/ScriptedLogonUi.h"

namespace zel {

namespace {

const QString kLogon = QStringLiteral("Logon");
const QString kNewUser = QStringLiteral("NewUser");
const QString kChangePassword = QStringLiteral("ChangePassword");

} // namespace

TAnswersLogonUi::TAnswersLogonUi(TScriptedAnswers& answers, TUsersSource users, TWriter writer)
    : fAnswers(answers)
    , fUsers(std::move(users))
    , fWriter(std::move(writer))
{
}

// Defined here, where TScriptedLogonUi is a complete type, as unique_ptr needs when it deletes
// fInner.
TAnswersLogonUi::~TAnswersLogonUi() = default;

TScriptedLogonUi* TAnswersLogonUi::Inner()
{
    // The inner dialog is built on the first call that finds a users store and then kept, so the
    // source is not asked again. After a failure fInner stays empty, and the next call tries
    // again.
    if (!fInner) {
        TUsers* users = fUsers ? fUsers() : nullptr;
        if (!users) {
            qCWarning(lcApp) << "Log-on dialog asked for before the users store exists";
            return nullptr;
        }
        fInner = std::make_unique<TScriptedLogonUi>(*users);
        // The writer is tested at each message, so without one the messages are dropped.
        fInner->OnMessage = [this](const QString& text) {
            if (fWriter)
                fWriter(text);
        };
    }
    return fInner.get();
}

bool TAnswersLogonUi::ShowLogonWindow(TChannel channel, bool adx, bool& validLogon)
{
    // Cleared first, so the caller has a defined value even when there is no users store.
    validLogon = false;
    if (!Inner())
        return false;
    // Both fields are read before the choice. A missing user cancels the dialog, while a missing
    // password is passed on as an empty one.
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
    if (!Inner())
        return false;
    const auto take = [this](const char* field) {
        return fAnswers.Take(kNewUser, QString::fromLatin1(field));
    };
    const std::optional<QString> user = take("User");
    // Only the user name decides between answer and cancel. Without it the other fields are not
    // asked for; with it each missing field becomes an empty string.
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
    if (!Inner())
        return false;
    // The test is for presence, not content: an answer that exists but is empty is still entered,
    // and only a missing one cancels.
    if (const std::optional<QString> password = fAnswers.Take(kChangePassword, QStringLiteral("Password")))
        fInner->AnswerChangePassword(*password);
    else
        fInner->AnswerCancel();
    return fInner->ShowChangePassword(newPassword);
}

} // namespace zel
