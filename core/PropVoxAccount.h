#pragma once
// TPropVoxAccount: reporting account 1 or 2 of a Vox panel's dialer.

#include "core/DialerPhone.h"
#include "core/PropAccount.h"

namespace zel {

class TPropVoxAccount : public TPropAccount {
    Q_OBJECT
public:
    explicit TPropVoxAccount(QObject* owner = nullptr) : TPropAccount(owner)
    {
        SetHelpFolder(QStringLiteral("TOR_VOX\\"));
        SetHelpPrefix(QStringLiteral("Account_"));
        DeclareDialerPhone(*this, QStringLiteral("Primary_Phone"));
        DeclareDialerPhone(*this, QStringLiteral("Secondary_Phone"));
    }
};

} // namespace zel
