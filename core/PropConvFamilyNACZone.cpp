/*
 * Gives a notification circuit its link to the panel model, with ZoneNum telling the callbacks
 * which circuit a property belongs to, and sets the metadata common to the derived circuit
 * classes.
 */
#include "core/PropConvFamilyNACZone.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropConvFamilyNACZone::TPropConvFamilyNACZone(QObject* owner, const QString& helpFolder) : TPropBase(owner)
{
    SetHelpFolder(helpFolder);
    SetHelpPrefix(QStringLiteral("NACs_"));
    AddMaxLength(QStringLiteral("Description"), 16);
    AddValueDisplayStr(QStringLiteral("Trbl_Reporting"), QStringLiteral("Both"), Tr("Account 1 & 2"));
}

void TPropConvFamilyNACZone::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetNACZone, ZoneNum, propName);
}

bool TPropConvFamilyNACZone::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetNACZone, ZoneNum, propName, value);
}

} // namespace zel
