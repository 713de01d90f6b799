#pragma once
// The three Vox models: they fix the number of initiating zones and NAC circuits, what the
// editors show of them, and the cross-zone interlock (the partner of a zone whose type is the
// cross-zone alarm is read-only in the editors, as the file was opened).
//   TPanelVoxA: 3 IDC zones (class fixed, NAC 3 and 4 hidden, no cross-zone type on zone 3),
//               2 NAC circuits with a read-only class; zone 2 follows zone 1
//   TPanelVoxB: 5 IDC zones (NAC 3 and 4 hidden, zone 5's class read-only and no cross-zone
//               type), 2 NAC circuits; zones 2 and 4 follow zones 1 and 3
//   TPanelVoxC: 10 IDC zones, 4 NAC circuits; each even zone follows the odd one before it

#include "panels/VoxPanel.h"

namespace zel {

class TPanelVoxA : public TVoxPanel {
public:
    using TVoxPanel::TVoxPanel;
    void CreateIDCZones() override;
    void CreateNACZones() override;
    void Initialize() override;
    void EnableUpdate(bool aEnable) override;
};

class TPanelVoxB : public TPanelVoxA {
public:
    using TPanelVoxA::TPanelVoxA;
    void CreateIDCZones() override;
    void CreateNACZones() override;
    void Initialize() override;
    void EnableUpdate(bool aEnable) override;
};

class TPanelVoxC : public TVoxPanel {
public:
    using TVoxPanel::TVoxPanel;
    void CreateIDCZones() override;
    void CreateNACZones() override;
    void Initialize() override;
    void EnableUpdate(bool aEnable) override;
};

} // namespace zel
