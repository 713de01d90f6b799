/*
 * Gives a conventional panel's initiating zone its starting values; the binding by zone number
 * comes from the base class.
 */
#include "core/PropIDCZone.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropIDCZone::TPropIDCZone(QObject* owner) : TPropConvFamilyIDCZone(owner, QStringLiteral("TOR_CONV\\"))
{
    fDescription = QStringLiteral("Description");
    fZone_Type = TZoneType::Alarm_unverified;
    fIDC_Class = TClassType::B;
    fAct_Reporting = TAccountType::Account_1;
    fTrbl_Reporting = TAccountType::Account_1;
}

void TPropIDCZone::SetIDC_Class(const TClassType& value)
{
    // Stored before the notification, so that code run by AfterSetProperty reads the new class.
    fIDC_Class = value;
    AfterSetProperty(QStringLiteral("IDC_Class"));
}

} // namespace zel
