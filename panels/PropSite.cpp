/*
 * Reads and writes one site's values in the project store, addressed by the region and site
 * numbers held at the time of each call.
 */
#include "panels/PropSite.h"

#include "core/ADXPropDecl.h"
#include "panels/PropProject.h"

namespace zel {

TPropSite::TPropSite(QObject* owner) : TPropStorageItem(owner)
{
    setObjectName(QStringLiteral("Site"));
    SetHelpPrefix(QStringLiteral("Site_"));
    AddDescDisplayStr(QStringLiteral("ItemName"), Tr("Site Name"));
}

void TPropSite::PushProperty(const QString& propName)
{
    if (PropProject && PropProject->HasProject())
        PropProject->SetSiteInfo(RegionNum, SiteNum, propName, GetPropText(this, propName));
}

bool TPropSite::PullProperty(const QString& propName, QString& value)
{
    // False leaves value untouched, so the caller's string changes only when a project is there.
    if (!PropProject || !PropProject->HasProject())
        return false;
    value = PropProject->GetSiteInfo(RegionNum, SiteNum, propName);
    if (value.isEmpty())
        ClearTextField(propName);
    return true;
}

} // namespace zel
