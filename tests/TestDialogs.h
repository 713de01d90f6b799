#pragma once
// The user, as the tests play it: message boxes are recorded, questions get a set answer.

#include "core/UserDialogs.h"

#include <QStringList>

namespace zel::test {

class TTestDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString& text) override { Shown << text; }
    bool AskYesNo(TDialogKind, const QString& text) override
    {
        Asked << text;
        return Answer;
    }
    TAuthority CurrentAuthority() const override { return Authority; }

    bool Answer = true;
    TAuthority Authority = TAuthority::Administrator;
    QStringList Shown;
    QStringList Asked;
};

} // namespace zel::test
