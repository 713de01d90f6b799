/*
 * Specializes the zone event for system events: it replaces the starting codes and sends storage
 * through the system event pair, still keyed by EventID.
 */
#include "core/PropSystemEvent.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropSystemEvent::TPropSystemEvent(QObject* owner) : TPropIDCEvent(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Event_System_"));

    // Set after the base constructor has run, so these replace defaults it may have given.
    fCID = QStringLiteral("31");
    f_42_Event_Digit_1 = QStringLiteral("6");
    f_42_Event_Digit_2 = QStringLiteral("9");
    fAccount = TAccountType::Account_1;

    // Changes the shown caption only; the value's name remains Both.
    AddValueDisplayStr(QStringLiteral("Account"), QStringLiteral("Both"), Tr("Account 1 & 2"));
}

void TPropSystemEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetSystemEvent, EventID, propName);
}

bool TPropSystemEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetSystemEvent, EventID, propName, value);
}

} // namespace zel
