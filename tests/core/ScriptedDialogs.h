#pragma once
// A stand-in for the user at the message boxes: records every message and question and answers
// the questions in the order given (No once the answers run out).

#include "core/UserDialogs.h"

#include <QStringList>
#include <deque>

namespace zel::test {

class ScriptedDialogs : public IUserDialogs {
public:
    explicit ScriptedDialogs(std::deque<bool> answers = {}) : fAnswers(std::move(answers)) {}

    void ShowMessage(TDialogKind, const QString& text) override { Shown << text; }
    bool AskYesNo(TDialogKind, const QString& text) override
    {
        Asked << text;
        if (fAnswers.empty())
            return false;
        const bool answer = fAnswers.front();
        fAnswers.pop_front();
        return answer;
    }
    TAuthority CurrentAuthority() const override { return TAuthority::Administrator; }

    QStringList Shown;
    QStringList Asked;

private:
    std::deque<bool> fAnswers;
};

} // namespace zel::test
