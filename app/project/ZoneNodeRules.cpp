/*
 * Works out which zone or NAC fields to lock for one selected number, pairing 1 with 2, 3 with 4
 * and so on. The rules only query the input's callbacks and fill a result; LockAllButDescription
 * is the step that changes an object. A model without rules gets the default result, whose unset
 * optionals give no verdict.
 */
#include "app/project/ZoneNodeRules.h"

#include "core/PropBase.h"

namespace zel {

namespace {

bool Is(TPanelType t, std::initializer_list<TPanelType> set)
{
    for (const TPanelType s : set)
        if (s == t)
            return true;
    return false;
}

} // namespace

TZoneRuleResult ZoneRules(const TZoneRuleInput& in)
{
    TZoneRuleResult r;
    const int i = in.Number;
    if (Is(in.Model, {TPanelType::TorB, TPanelType::TorC})) {
        const int odd = (i % 2 == 1) ? i : i - 1;
        // Either half of the pair locks the second: with zone 3 class A, selecting 3 or 4 gives 4.
        if (in.IdcClassA(odd) && in.ZoneExists(odd + 1))
            r.LockedButDescription << odd + 1;
        // The interlock rules as they run for any field name but the zone type.
        const bool pairLocked = i % 2 == 0 && in.IdcClassA(i);
        r.NacZone1Enabled = !pairLocked;
        r.NacZone2Enabled = !pairLocked && !in.NacClassA(2);
        if (in.Model == TPanelType::TorC) {
            r.NacZone3Enabled = !pairLocked;
            r.NacZone4Enabled = !pairLocked && !in.NacClassA(4);
        }
    } else if (Is(in.Model, {TPanelType::VoxA, TPanelType::VoxB, TPanelType::VoxC})) {
        r.DisableRrmRelay = in.RrmCommonAlarm;
        // Here only selecting the even zone locks it.
        if (in.Model != TPanelType::VoxA && i % 2 == 0 && in.IdcClassA(i - 1))
            r.LockedButDescription << i;
    }
    return r;
}

TZoneRuleResult NacRules(const TZoneRuleInput& in)
{
    TZoneRuleResult r;
    if (Is(in.Model, {TPanelType::TorB, TPanelType::TorC, TPanelType::VoxB, TPanelType::VoxC}) && in.Number % 2 == 0
        && in.NacClassA(in.Number))
        r.LockedButDescription << in.Number;
    return r;
}

void LockAllButDescription(TPropBase& object)
{
    // DisableAll must run first, or it would close Description again.
    object.DisableAll();
    object.Enable(QStringLiteral("Description"));
}

} // namespace zel
