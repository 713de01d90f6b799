#pragma once
// The three plain conventional models: they fix the number of initiating zones and NAC
// circuits and what the editors show of them.
//   TPanelTorA: 3 IDC zones (class fixed, NAC 3 and 4 hidden), 2 NAC circuits of the fixed class
//   TPanelTorB: 5 IDC zones (NAC 3 and 4 hidden, zone 5's class read-only), 2 NAC circuits
//   TPanelTorC: 10 IDC zones, 4 NAC circuits

#include "panels/ConvPanel.h"

namespace zel {

class TPanelTorA : public TConvPanel {
public:
    using TConvPanel::TConvPanel;
    void CreateIDCZones() override;
    void CreateNACZones() override;
    void EnableUpdate(bool aEnable) override;
};

class TPanelTorB : public TConvPanel {
public:
    using TConvPanel::TConvPanel;
    void CreateIDCZones() override;
    void EnableUpdate(bool aEnable) override;
};

class TPanelTorC : public TConvPanel {
public:
    using TConvPanel::TConvPanel;
    void CreateIDCZones() override;
    void CreateNACZones() override;
    void EnableUpdate(bool aEnable) override;
    // As the conventional panel's, and the outcome is recorded as the dirty flag.
    bool SetIDCZone(int zoneNum, const QString& propName, const QString& propValue) override;
    QString GetIDCZone(int zoneNum, const QString& propName) override;
};

} // namespace zel
