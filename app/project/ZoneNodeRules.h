#pragma once
// Enable rules that run before a zone or NAC of a conventional panel is put into the inspector:
// the second zone or NAC of a class A pair is driven by the first, so only its description stays
// open; the interlock fields follow the NAC classes; the RRM relay follows the panel's RRM mode.
// Widget-free: the rules read classes through callbacks and return what to lock.

#include "core/Enumerations.h"

#include <QList>
#include <functional>
#include <optional>

namespace zel {

class TPropBase;

struct TZoneRuleInput {
    TPanelType Model = TPanelType::TorA;
    int Number = 1;                                   // 1-based zone or NAC number
    std::function<bool(int zone)> IdcClassA;          // zone exists and is class A
    std::function<bool(int nac)> NacClassA;           // NAC exists and is class A
    std::function<bool(int zone)> ZoneExists;
    bool RrmCommonAlarm = false;
};

struct TZoneRuleResult {
    QList<int> LockedButDescription; // zones (or NACs) whose fields are all disabled but Description
    bool DisableRrmRelay = false;    // Matrix_RRM_Relay of the zone
    std::optional<bool> NacZone1Enabled;
    std::optional<bool> NacZone2Enabled;
    std::optional<bool> NacZone3Enabled; // TorC only
    std::optional<bool> NacZone4Enabled; // TorC only
};

TZoneRuleResult ZoneRules(const TZoneRuleInput& in);
TZoneRuleResult NacRules(const TZoneRuleInput& in);

// Disables every field of the object but Description.
void LockAllButDescription(TPropBase& object);

} // namespace zel
