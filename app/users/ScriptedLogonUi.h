#pragma once
// Log-on dialogs answered by a script instead of a person: for tests and for a run without a
// screen. Answers are taken in the order given; a dialog whose next answer is for another
// dialog, or that finds no answer left, is cancelled (the answer stays for the dialog it names).
// Each dialog applies the same rules as its window: a log-on answer goes through the users store
// and a refusal is shown; a first-run or password answer that the dialog refuses shows its
// messages and the dialog takes the next answer, as a person typing again would.

#include "app/users/LogonFlow.h"

#include <QStringList>
#include <deque>

namespace zel {

class TScriptedLogonUi : public ILogonUi {
public:
    enum class TDialog { Logon, NewUser, ChangePassword, Cancel };
    struct TAnswer {
        TDialog Dialog = TDialog::Cancel;
        QString UserName;  // log-on
        QString Password;  // log-on, or the new password
        TNewUserEntry NewUser;
    };

    explicit TScriptedLogonUi(TUsers& users) : fUsers(users) {}

    // A log-on window (either kind) answered with OK and these two texts.
    void AnswerLogon(const QString& userName, const QString& password);
    void AnswerNewUser(const TNewUserEntry& entry);
    void AnswerChangePassword(const QString& newPassword);
    // The next dialog, whichever it is, is cancelled.
    void AnswerCancel();
    void Answer(const TAnswer& answer) { fAnswers.push_back(answer); }
    int AnswersLeft() const { return static_cast<int>(fAnswers.size()); }

    bool ShowLogon(TChannel channel, bool& validLogon) override;
    bool ShowADXLogon(TChannel channel, bool& validLogon) override;
    bool ShowNewUser(TNewUserEntry& entry) override;
    bool ShowChangePassword(QString& newPassword) override;

    // The captions of the dialogs shown, in order.
    const QStringList& Shown() const { return fShown; }
    // The messages the dialogs showed, in order.
    const QStringList& Messages() const { return fMessages; }
    // Called with each message as it is shown (e.g. to print it); may be empty.
    std::function<void(const QString& text)> OnMessage;

private:
    bool TakeAnswer(TDialog dialog, TAnswer& answer);
    bool Logon(const QString& caption, bool& validLogon);
    void Show(const QString& text);

    TUsers& fUsers;
    std::deque<TAnswer> fAnswers;
    QStringList fShown;
    QStringList fMessages;
};

} // namespace zel
