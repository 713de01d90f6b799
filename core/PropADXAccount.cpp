/*
 * Adapts the conventional account to addressable panels inside the constructor: the base
 * constructor runs first, so the help location, limits and captions set here come on top of what
 * it declared.
 */
#include "core/PropADXAccount.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXAccount::TPropADXAccount(QObject* owner) : TPropAccount(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Account_"));
    Disable(QStringLiteral("Event_Format"));
    AddDescDisplayStr(QStringLiteral("Send_Restoral"), Tr("Account Restorations"));
    DeclareRange(this, QStringLiteral("Retry_Time"), 1, 45, "Retry Time value must be between %d and %d");
    AddMaxLength(QStringLiteral("Primary_Phone"), 20);
    AddMaxLength(QStringLiteral("Secondary_Phone"), 20);
    AddDescDisplayStr(QStringLiteral("Account_Reporting"), Tr("Account Reporting"));
}

} // namespace zel
