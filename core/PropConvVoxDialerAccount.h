#pragma once
// TPropConvVoxDialerAccount: reporting account 1 or 2 of a conventional panel's Vox-type dialer
// module; it shows no Send_Restoral row.

#include "core/PropAccount.h"

namespace zel {

class TPropConvVoxDialerAccount : public TPropAccount {
    Q_OBJECT
public:
    explicit TPropConvVoxDialerAccount(QObject* owner = nullptr) : TPropAccount(owner)
    {
        SetHelpFolder(QStringLiteral("TOR_VOX\\"));
        SetHelpPrefix(QStringLiteral("Account_"));
        Hidden(QStringLiteral("Send_Restoral"));
    }
};

} // namespace zel
