/*
 * Passes the values of one region between its property object and the project store; with no
 * project a push is dropped and a pull returns false.
 */
#include "panels/PropRegion.h"

#include "core/ADXPropDecl.h"
#include "panels/PropProject.h"

namespace zel {

TPropRegion::TPropRegion(QObject* owner) : TPropStorageItem(owner)
{
    setObjectName(QStringLiteral("Region"));
    SetHelpPrefix(QStringLiteral("Region_"));
    AddDescDisplayStr(QStringLiteral("ItemName"), Tr("Region Name"));
}

void TPropRegion::PushProperty(const QString& propName)
{
    if (PropProject && PropProject->HasProject())
        PropProject->SetRegionInfo(RegionNum, propName, GetPropText(this, propName));
}

bool TPropRegion::PullProperty(const QString& propName, QString& value)
{
    if (!PropProject || !PropProject->HasProject())
        return false;
    value = PropProject->GetRegionInfo(RegionNum, propName);
    if (value.isEmpty())
        ClearTextField(propName);
    // Empty text also counts as a successful read; false is kept for a missing project.
    return true;
}

} // namespace zel
