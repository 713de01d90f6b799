#include "core/PropNACZone.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropNACZone::TPropNACZone(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("NACs_"));

    fDescription = QStringLiteral("Description");
    fOutput_Type = TOutputType::Pallow_with_Horn_Silence;
    fNAC_Class = TClassType::B;
    fTrbl_Reporting = TAccountType::Account_1;
    fSilenceable = TNoYes::Yes;

    AddMaxLength(QStringLiteral("Description"), 16);
    AddValueDisplayStr(QStringLiteral("Output_Type"), QStringLiteral("Temporal"), Tr("Temporal (3-3-3)"));
    AddValueDisplayStr(QStringLiteral("Trbl_Reporting"), QStringLiteral("Both"), Tr("Account 1 & 2"));
}

void TPropNACZone::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetNACZone, ZoneNum, propName);
}

bool TPropNACZone::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetNACZone, ZoneNum, propName, value);
}

} // namespace zel
