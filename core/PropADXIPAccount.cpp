/*
 * Declares the rows of an IP account and passes their values to and from handlers that identify
 * the account by IPAccountIndex. Both handlers are optional.
 */
#include "core/PropADXIPAccount.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXIPAccount::TPropADXIPAccount(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("IPAccount"));
    DeclareClassMetadata(staticMetaObject, [this] {
        Hidden(QStringLiteral("Account_Index"));
        AddMaxValue(QStringLiteral("Account_Index"), 8);
        AddBaseType(QStringLiteral("Account_ID"), TBaseType::btHex);
        // Minimum and maximum length are both 4, so an ID such as 12AB fits while 12A is too
        // short.
        AddMinLength(QStringLiteral("Account_ID"), 4);
        AddMaxLength(QStringLiteral("Account_ID"), 4);
        DeclareOctets(this, QStringLiteral("IP"), Tr("IP"), TBaseType::btIP);
        // Five characters are just enough for the highest port, 65535.
        AddMaxLength(QStringLiteral("TCP_IP_Port"), 5);
        DeclareRange(this, QStringLiteral("TCP_IP_Port"), 1025, 65535, "Port value must be between %d and %d");
        AddDescDisplayStr(QStringLiteral("Account_Restoration"), Tr("Account Restoration"));
    });
}

void TPropADXIPAccount::PushProperty(const QString& propName)
{
    // Without a handler the push does nothing.
    if (OnSetIPAccount)
        OnSetIPAccount(IPAccountIndex, this, propName, GetPropText(this, propName));
}

bool TPropADXIPAccount::PullProperty(const QString& propName, QString& value)
{
    // Without a handler the result is false and value keeps its content; with one the result is
    // true even when the returned text is empty.
    if (!OnGetIPAccount)
        return false;
    value = OnGetIPAccount(IPAccountIndex, this, propName);
    return true;
}

} // namespace zel
