#include "panels/ConvPanelModels.h"

#include "core/PropIDCZone.h"
#include "core/PropNAC3Zone.h"
#include "core/PropNACZone.h"

namespace zel {

namespace {

void EnableZones(TConvPanel& panel, int idcCount, int nacCount, bool enable)
{
    for (int n = 1; n <= idcCount && n <= panel.NumIDCZones(); ++n)
        panel.GetPropIDCZone(n)->SetEnableUpdate(enable);
    for (int n = 1; n <= nacCount && n <= panel.NumNACZones(); ++n)
        panel.GetPropNACZone(n)->SetEnableUpdate(enable);
}

} // namespace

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

void TPanelTorA::CreateNACZones()
{
    fPropNACZones.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* zone = CreateProp<TPropNAC3Zone>(this);
        BindNACZone(zone, n);
        fPropNACZones.push_back(zone);
    }
}

void TPanelTorA::EnableUpdate(bool aEnable)
{
    TConvPanel::EnableUpdate(aEnable);
    EnableZones(*this, 3, 2, aEnable);
}

// ---- TorB ----

void TPanelTorB::CreateIDCZones()
{
    TConvPanel::CreateIDCZones();
    for (int n = 1; n <= 5; ++n) {
        TPropIDCZone* zone = AddIDCZone(n);
        zone->Hidden(QStringLiteral("NAC_Zone_3"));
        zone->Hidden(QStringLiteral("NAC_Zone_4"));
        if (n == 5)
            zone->Disable(QStringLiteral("IDC_Class"));
    }
}

void TPanelTorB::EnableUpdate(bool aEnable)
{
    TConvPanel::EnableUpdate(aEnable);
    EnableZones(*this, 5, 0, aEnable);
}

// ---- TorC ----

void TPanelTorC::CreateIDCZones()
{
    TConvPanel::CreateIDCZones();
    for (int n = 1; n <= 10; ++n)
        AddIDCZone(n);
}

void TPanelTorC::CreateNACZones()
{
    fPropNACZones.clear();
    for (int n = 1; n <= 4; ++n) {
        auto* zone = CreateProp<TPropNACZone>(this);
        BindNACZone(zone, n);
        fPropNACZones.push_back(zone);
    }
}

void TPanelTorC::EnableUpdate(bool aEnable)
{
    TConvPanel::EnableUpdate(aEnable);
    EnableZones(*this, 10, 4, aEnable);
}

bool TPanelTorC::SetIDCZone(int zoneNum, const QString& propName, const QString& propValue)
{
    fPanelDirty = TConvPanel::SetIDCZone(zoneNum, propName, propValue);
    return fPanelDirty;
}

QString TPanelTorC::GetIDCZone(int zoneNum, const QString& propName)
{
    return TConvPanel::GetIDCZone(zoneNum, propName);
}

} // namespace zel
