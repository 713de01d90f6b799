/*
 * Builds the zone lists of the three plain models: the base class's CreateIDCZones runs first,
 * then the numbered zones are added and restricted as the model needs. The IDC zone count given to
 * EnableZoneUpdates repeats the loop bound of the model's CreateIDCZones, so the two have to
 * change together.
 */
#include "panels/ConvPanelModels.h"

#include "core/PropIDCZone.h"
#include "core/PropNAC3Zone.h"
#include "core/PropNACZone.h"

namespace zel {

// ---- TorA ----

void TPanelTorA::CreateIDCZones()
{
    TConvPanel::CreateIDCZones();
    for (int n = 1; n <= 3; ++n) {
        TPropIDCZone* zone = AddIDCZone(n);
        zone->PermanentDisable(QStringLiteral("IDC_Class"));
        zone->Hidden(QStringLiteral("NAC_Zone_3"));
        zone->Hidden(QStringLiteral("NAC_Zone_4"));
    }
}

// The template argument picks the class of the circuits: TPropNAC3Zone here, TPropNACZone for
// TorC.
void TPanelTorA::CreateNACZones() { CreateNACZoneList<TPropNAC3Zone>(2); }

void TPanelTorA::EnableUpdate(bool aEnable)
{
    TConvPanel::EnableUpdate(aEnable);
    EnableZoneUpdates(*this, 3, 2, aEnable);
}

// ---- TorB ----

void TPanelTorB::CreateIDCZones()
{
    TConvPanel::CreateIDCZones();
    for (int n = 1; n <= 5; ++n) {
        TPropIDCZone* zone = AddIDCZone(n);
        zone->Hidden(QStringLiteral("NAC_Zone_3"));
        zone->Hidden(QStringLiteral("NAC_Zone_4"));
        // Zones 1 to 4 keep IDC_Class as AddIDCZone left it.
        if (n == 5)
            zone->Disable(QStringLiteral("IDC_Class"));
    }
}

void TPanelTorB::EnableUpdate(bool aEnable)
{
    TConvPanel::EnableUpdate(aEnable);
    EnableZoneUpdates(*this, 5, 0, aEnable);
}

// ---- TorC ----

void TPanelTorC::CreateIDCZones()
{
    TConvPanel::CreateIDCZones();
    for (int n = 1; n <= 10; ++n)
        AddIDCZone(n);
}

void TPanelTorC::CreateNACZones() { CreateNACZoneList<TPropNACZone>(4); }

void TPanelTorC::EnableUpdate(bool aEnable)
{
    TConvPanel::EnableUpdate(aEnable);
    EnableZoneUpdates(*this, 10, 4, aEnable);
}

bool TPanelTorC::SetIDCZone(int zoneNum, const QString& propName, const QString& propValue)
{
    // The base setter leaves the dirty flag alone, so the result is recorded here, false included.
    fPanelDirty = TConvPanel::SetIDCZone(zoneNum, propName, propValue);
    return fPanelDirty;
}

QString TPanelTorC::GetIDCZone(int zoneNum, const QString& propName)
{
    return TConvPanel::GetIDCZone(zoneNum, propName);
}

} // namespace zel
