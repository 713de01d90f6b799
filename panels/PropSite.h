#pragma once
// TPropSite: the site selected in the project tree. The main window points it at a site by
// setting RegionNum and SiteNum; every read then pulls from that site's element and every write
// goes to it, through the project store PropProject (not owned).

#include "panels/PropStorageItem.h"

namespace zel {

class TPropProject;

class TPropSite : public TPropStorageItem {
    Q_OBJECT
public:
    explicit TPropSite(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TPropProject* PropProject = nullptr;
    int RegionNum = 0;
    int SiteNum = 0;
};

} // namespace zel
