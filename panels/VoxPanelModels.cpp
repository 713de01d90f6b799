#include "panels/VoxPanelModels.h"

#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACZone.h"

namespace zel {

namespace {

const QString kCrossZone = QStringLiteral("ppCross_Zone_Alarm");

void EnableZones(TVoxPanel& panel, int idcCount, int nacCount, bool enable)
{
    for (int n = 1; n <= idcCount && n <= panel.NumIDCZones(); ++n)
        panel.GetPropIDCZone(n)->SetEnableUpdate(enable);
    for (int n = 1; n <= nacCount && n <= panel.NumNACZones(); ++n)
        panel.GetPropNACZone(n)->SetEnableUpdate(enable);
}

} // namespace

// ---- VoxA ----

void TPanelVoxA::CreateIDCZones()
{
    TVoxPanel::CreateIDCZones();
    for (int n = 1; n <= 3; ++n) {
        TPropVoxIDCZone* zone = AddIDCZone(n);
        zone->PermanentDisable(QStringLiteral("IDC_Class"));
        zone->Hidden(QStringLiteral("NAC_Zone_3"));
        zone->Hidden(QStringLiteral("NAC_Zone_4"));
        if (n == 3)
            zone->HideEnum(QStringLiteral("Zone_Type"), kCrossZone);
    }
}

void TPanelVoxA::CreateNACZones()
{
    AddNACZones(2);
    for (TPropBase* zone : fPropNACZones)
        zone->Disable(QStringLiteral("NAC_Class"));
}

void TPanelVoxA::Initialize()
{
    TVoxPanel::Initialize();
    CrossZoneInterlock(1, 1);
}

void TPanelVoxA::EnableUpdate(bool aEnable)
{
    TVoxPanel::EnableUpdate(aEnable);
    EnableZones(*this, 3, 2, aEnable);
}

// ---- VoxB ----

void TPanelVoxB::CreateIDCZones()
{
    TVoxPanel::CreateIDCZones();
    for (int n = 1; n <= 5; ++n) {
        TPropVoxIDCZone* zone = AddIDCZone(n);
        zone->Hidden(QStringLiteral("NAC_Zone_3"));
        zone->Hidden(QStringLiteral("NAC_Zone_4"));
        if (n == 5) {
            zone->Disable(QStringLiteral("IDC_Class"));
            zone->HideEnum(QStringLiteral("Zone_Type"), kCrossZone);
        }
    }
}

void TPanelVoxB::CreateNACZones() { AddNACZones(2); }

void TPanelVoxB::Initialize()
{
    TPanelVoxA::Initialize();
    CrossZoneInterlock(1, 4);
}

void TPanelVoxB::EnableUpdate(bool aEnable)
{
    TPanelVoxA::EnableUpdate(aEnable);
    EnableZones(*this, 5, 2, aEnable);
}

// ---- VoxC ----

void TPanelVoxC::CreateIDCZones()
{
    TVoxPanel::CreateIDCZones();
    for (int n = 1; n <= 10; ++n)
        AddIDCZone(n);
}

void TPanelVoxC::CreateNACZones() { AddNACZones(4); }

void TPanelVoxC::Initialize()
{
    TVoxPanel::Initialize();
    CrossZoneInterlock(1, 9);
}

void TPanelVoxC::EnableUpdate(bool aEnable)
{
    TVoxPanel::EnableUpdate(aEnable);
    EnableZones(*this, 10, 4, aEnable);
}

} // namespace zel
