#pragma once
// The log-on dialogs of ILogonUi as real windows, shown modally. The log-on window is created at
// its first showing and kept for the later ones of the same log-on (its password field cleared
// before each); it is released with this object.

#include "app/users/LogonFlow.h"

#include <memory>

class QWidget;

namespace zel {

class TFormLogonBase;

class TLogonUi : public ILogonUi {
public:
    explicit TLogonUi(TUsers& users, QWidget* parent = nullptr);
    ~TLogonUi() override;

    bool ShowLogon(TChannel channel, bool& validLogon) override;
    bool ShowADXLogon(TChannel channel, bool& validLogon) override;
    bool ShowNewUser(TNewUserEntry& entry) override;
    bool ShowChangePassword(QString& newPassword) override;

private:
    bool Show(TFormLogonBase& form, TChannel channel, bool& validLogon);

    TUsers& fUsers;
    QWidget* fParent;
    std::unique_ptr<TFormLogonBase> fLogon;
};

} // namespace zel
