/*
 * Builds the initiating zones and NAC circuits of each Vox model and restricts what the editors
 * offer on them. Initialize lets the inherited version run first and applies the cross-zone
 * interlock last, because the interlock reads the zone types. TPanelVoxB derives from TPanelVoxA
 * but replaces its zone creation and widens its ranges.
 */
#include "panels/VoxPanelModels.h"

#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACZone.h"

namespace zel {

namespace {

const QString kCrossZone = QStringLiteral("ppCross_Zone_Alarm");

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
        // Zones pair as odd then even, so the last zone of an odd count has no partner to form a
        // cross-zone with.
        if (n == 3)
            zone->HideEnum(QStringLiteral("Zone_Type"), kCrossZone);
    }
}

void TPanelVoxA::CreateNACZones()
{
    CreateNACZoneList<TPropVoxNACZone>(2);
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
    EnableZoneUpdates(*this, 3, 2, aEnable);
}

// ---- VoxB ----

void TPanelVoxB::CreateIDCZones()
{
    // Calls TVoxPanel directly, since going through TPanelVoxA would add its three zones before
    // these five.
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

void TPanelVoxB::CreateNACZones() { CreateNACZoneList<TPropVoxNACZone>(2); }

void TPanelVoxB::Initialize()
{
    TPanelVoxA::Initialize();
    // Stepping by two from 1 to 4 visits zones 1 and 3, so zones 2 and 4 can be disabled; the
    // inherited call has covered only zone 1.
    CrossZoneInterlock(1, 4);
}

void TPanelVoxB::EnableUpdate(bool aEnable)
{
    TPanelVoxA::EnableUpdate(aEnable);
    EnableZoneUpdates(*this, 5, 2, aEnable);
}

// ---- VoxC ----

void TPanelVoxC::CreateIDCZones()
{
    TVoxPanel::CreateIDCZones();
    for (int n = 1; n <= 10; ++n)
        AddIDCZone(n);
}

void TPanelVoxC::CreateNACZones() { CreateNACZoneList<TPropVoxNACZone>(4); }

void TPanelVoxC::Initialize()
{
    TVoxPanel::Initialize();
    // Visits 1, 3, 5, 7 and 9; the last partner is zone 10, the highest zone created.
    CrossZoneInterlock(1, 9);
}

void TPanelVoxC::EnableUpdate(bool aEnable)
{
    TVoxPanel::EnableUpdate(aEnable);
    EnableZoneUpdates(*this, 10, 4, aEnable);
}

} // namespace zel
