#pragma once
// IUserDialogs as message boxes over the window in front (the parent when nothing is in front of it).

#include "core/UserDialogs.h"

class QWidget;

namespace zel {

class TUsers;

class TWidgetUserDialogs : public IUserDialogs {
public:
    // users: whose current user answers CurrentAuthority (Administrator when none).
    explicit TWidgetUserDialogs(QWidget* parent, const TUsers* users = nullptr) : fParent(parent), fUsers(users) {}

    void ShowMessage(TDialogKind kind, const QString& text) override;
    bool AskYesNo(TDialogKind kind, const QString& text) override;
    TAuthority CurrentAuthority() const override;

private:
    QWidget* fParent;
    const TUsers* fUsers;
};

} // namespace zel
