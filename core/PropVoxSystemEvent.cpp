/*
 * Binds a system event's codes and account through the system event handlers, indexed by EventID,
 * and adapts the metadata set up by the base constructor.
 */
#include "core/PropVoxSystemEvent.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropVoxSystemEvent::TPropVoxSystemEvent(QObject* owner) : TPropVoxIDCEvent(owner)
{
    SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    SetHelpPrefix(QStringLiteral("Event_System_"));

    fAccount = TAccountType::Account_1;

    // Replaces the zone type that the base constructor declared for the second digits, so it has
    // to run after it.
    AddBaseType(QStringLiteral("Act_42_Digit_2"), TBaseType::btHex);
    AddBaseType(QStringLiteral("Res_42_Digit_2"), TBaseType::btHex);
    AddValueDisplayStr(QStringLiteral("Account"), QStringLiteral("Both"), Tr("Account 1 & 2"));
}

void TPropVoxSystemEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetSystemEvent, EventID, propName);
}

bool TPropVoxSystemEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetSystemEvent, EventID, propName, value);
}

} // namespace zel
