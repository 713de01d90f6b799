/*
 * Ties an initiating zone to its panel model: pushes and pulls pass ZoneNum and the property name
 * through the two callbacks, so the number has to be right before any value moves.
 */
#include "core/PropConvFamilyIDCZone.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropConvFamilyIDCZone::TPropConvFamilyIDCZone(QObject* owner, const QString& helpFolder) : TPropBase(owner)
{
    SetHelpFolder(helpFolder);
    SetHelpPrefix(QStringLiteral("IDCs_"));
    // The derived classes declare these properties, so the names must match theirs.
    AddMaxLength(QStringLiteral("Description"), 16);
    AddValueDisplayStr(QStringLiteral("Act_Reporting"), QStringLiteral("Both"), Tr("Account 1 & 2"));
    AddValueDisplayStr(QStringLiteral("Trbl_Reporting"), QStringLiteral("Both"), Tr("Account 1 & 2"));
}

void TPropConvFamilyIDCZone::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetIDCZone, ZoneNum, propName);
}

bool TPropConvFamilyIDCZone::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetIDCZone, ZoneNum, propName, value);
}

} // namespace zel
