#include "core/PropIDCZone.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropIDCZone::TPropIDCZone(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("IDCs_"));

    fDescription = QStringLiteral("Description");
    fZone_Type = TZoneType::Alarm_unverified;
    fIDC_Class = TClassType::B;
    fAct_Reporting = TAccountType::Account_1;
    fTrbl_Reporting = TAccountType::Account_1;

    AddMaxLength(QStringLiteral("Description"), 16);
    AddValueDisplayStr(QStringLiteral("Act_Reporting"), QStringLiteral("Both"), Tr("Account 1 & 2"));
    AddValueDisplayStr(QStringLiteral("Trbl_Reporting"), QStringLiteral("Both"), Tr("Account 1 & 2"));
}

void TPropIDCZone::SetIDC_Class(const TClassType& value)
{
    fIDC_Class = value;
    AfterSetProperty(QStringLiteral("IDC_Class"));
}

void TPropIDCZone::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetIDCZone, ZoneNum, propName);
}

bool TPropIDCZone::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetIDCZone, ZoneNum, propName, value);
}

} // namespace zel
