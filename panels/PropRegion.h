#pragma once
// TPropRegion: the region selected in the project tree. The main window points it at a region
// by setting RegionNum; every read then pulls from that region's element and every write goes
// to it, through the project store PropProject (not owned).

#include "panels/PropStorageItem.h"

namespace zel {

class TPropProject;

class TPropRegion : public TPropStorageItem {
    Q_OBJECT
public:
    explicit TPropRegion(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TPropProject* PropProject = nullptr;
    int RegionNum = 0;
};

} // namespace zel
