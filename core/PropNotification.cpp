#include "core/PropNotification.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropNotification::TPropNotification(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Event_"));
    // Made by the thousand (several for every point): declared once, then shared.
    DeclareClassMetadata(staticMetaObject, [this] {
        Hidden(QStringLiteral("LCD"));
        AddBaseType(QStringLiteral("Coder1"), TBaseType::btCoder);
        AddBaseType(QStringLiteral("CID"), TBaseType::btCID);
        AddBaseType(QStringLiteral("IP_Account"), TBaseType::btIPAddress);
        const QString telco = QStringLiteral("Telco_Account");
        AddValueDisplayStr(telco, QStringLiteral("atNone"), Tr("None"));
        AddValueDisplayStr(telco, QStringLiteral("atAccount_1"), Tr("Account 1"));
        AddValueDisplayStr(telco, QStringLiteral("atAccount_2"), Tr("Account 2"));
        AddValueDisplayStr(telco, QStringLiteral("atAccount_1_2"), Tr("Account 1 & 2"));
        Disable(QStringLiteral("Event"));
        AddDescDisplayStr(QStringLiteral("Coder1"), Tr("Coder"));
        for (const char* coder : {"Coder1", "Coder2", "Coder3", "Coder4"})
            Hidden(QString::fromLatin1(coder));
        AddMinLength(QStringLiteral("CID"), 3);
        AddMaxLength(QStringLiteral("CID"), 3);
    });
}

void TPropNotification::SetWarning(TNotificationProp name, bool value)
{
    if (name != TNotificationProp::noEventType)
        fWarnings[static_cast<int>(name)] = value;
}

bool TPropNotification::GetWarning(TNotificationProp name) const
{
    return name != TNotificationProp::noEventType && fWarnings[static_cast<int>(name)];
}

} // namespace zel
