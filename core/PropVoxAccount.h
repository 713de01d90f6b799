#pragma once
// TPropVoxAccount: reporting account 1 or 2 of a Vox panel's dialer.

#include "core/PropAccount.h"

namespace zel {

class TPropVoxAccount : public TPropAccount {
    Q_OBJECT
public:
    explicit TPropVoxAccount(QObject* owner = nullptr) : TPropAccount(owner)
    {
        SetHelpFolder(QStringLiteral("TOR_VOX\\"));
        SetHelpPrefix(QStringLiteral("Account_"));
        AddMaxLength(QStringLiteral("Primary_Phone"), 32);
        AddMaxLength(QStringLiteral("Secondary_Phone"), 32);
    }
};

} // namespace zel
