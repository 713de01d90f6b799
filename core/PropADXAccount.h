#pragma once
// TPropADXAccount: one of the two telephone accounts of an addressable panel's dialer. The
// conventional account with addressable limits, and how the account reports (per device, zone
// or event). Bound by AccountNum through OnSetAccount/OnGetAccount, as the conventional one.

#include "core/PropAccount.h"

namespace zel {

class TPropADXAccount : public TPropAccount {
    Q_OBJECT
    ZPROP(zel::TAccountNotification, Account_Reporting)
public:
    explicit TPropADXAccount(QObject* owner = nullptr);
};

} // namespace zel
