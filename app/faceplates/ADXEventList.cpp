/*
 * Builds the list of a panel's events that may be offered, with translated names and in the
 * panel's order. The facts the filter needs are read once from the panel, and each event's number
 * is then tested against them.
 */
#include "app/faceplates/ADXEventList.h"

#include "core/ADXFiles.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/ResStrings.h"
#include "editors/notifications/NotificationMerge.h"
#include "panels/ADXPanel.h"

#include <stdexcept>

namespace zel {

namespace {

bool Between(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool IsClassA(TADXPanel& panel, int zone)
{
    // A circuit the panel lacks, whether reported by null or by exception, counts as not class A,
    // so its event is not held back on that ground.
    try {
        TPropADXNACZone* nac = panel.GetPropADXNACZone(zone);
        return nac && nac->NAC_Class() == TClassType::A;
    } catch (const std::out_of_range&) {
        return false; // a panel without that NAC circuit
    }
}

} // namespace

TADXEventListPanel TADXEventListPanel::Of(TADXPanel& panel)
{
    TADXEventListPanel result;
    result.Loops = panel.GetNumOfLoop();
    result.NACZones = panel.GetNumNACZones();
    bool ok = false;
    // A missing or unreadable version counts as 18, the lowest that keeps events 3029 to 3032;
    // "17" drops them.
    const int version = panel.PropPanel() ? panel.PropPanel()->Database_Version().trimmed().toInt(&ok) : 0;
    result.DatabaseVersion = ok ? version : 18;
    result.NAC1ClassA = IsClassA(panel, 1);
    result.NAC2ClassA = IsClassA(panel, 2);
    return result;
}

bool ADXEventListed(int id, const TADXEventListPanel& panel)
{
    if (!IsEventOffered(QString::number(id), panel.Loops, panel.NACZones))
        return false;
    if (panel.DatabaseVersion < 18 && Between(id, 3029, 3032))
        return false;
    if ((panel.NAC1ClassA && id == 7003) || (panel.NAC2ClassA && id == 7004))
        return false;
    return true;
}

QList<TADXEventListItem> ADXEventListItems(TADXPanel& panel)
{
    const TADXEventListPanel facts = TADXEventListPanel::Of(panel);
    TResStrings& strings = TADXFiles::Instance().ResStrings();
    QList<TADXEventListItem> items;
    for (TPropADXEvent* event : panel.PropEvents()) {
        if (!event)
            continue;
        bool ok = false;
        // An ID that is not a number is tested as 0, which leaves the decision to IsEventOffered.
        int id = event->ID().trimmed().toInt(&ok);
        if (!ok)
            id = 0;
        if (ADXEventListed(id, facts))
            items.append({strings.Translate(event->Event()), event});
    }
    return items;
}

} // namespace zel
