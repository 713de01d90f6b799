/*
 * Merges the notifications of several objects into new ones for display and copies the result
 * back. Notifications are matched by their event, and only the values in kMergedValues are
 * compared or written. A raised warning flag means the objects disagree on that value, and
 * ApplyNotifications leaves such a value alone. Whoever shows the merged list lowers a flag to
 * have its value copied.
 */
#include "editors/notifications/NotificationMerge.h"

#include "core/CommonRoutines.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXZone.h"
#include "core/PropText.h"
#include "editors/EditorsLog.h"
#include "panels/ADXPanel.h"

#include <array>

namespace zel {

namespace {

struct TMergedValue {
    const char* name;
    TNotificationProp flag;
};

// The values the multi-select copies, each with its warning flag.
constexpr std::array<TMergedValue, 4> kMergedValues{{
    {"Printer", TNotificationProp::noPrinter},
    {"Telco_Account", TNotificationProp::noTelcoAccount},
    {"IP_Account", TNotificationProp::noIPAccount},
    {"CID", TNotificationProp::noCID},
}};

QString ValueOf(TPropNotification* prop, const char* name)
{
    return GetPropText(prop, QString::fromLatin1(name));
}

// Values are compared as text, so two of them are equal when GetPropText writes them alike.
bool Differs(TPropNotification* a, TPropNotification* b)
{
    for (const TMergedValue& value : kMergedValues)
        if (ValueOf(a, value.name) != ValueOf(b, value.name))
            return true;
    return false;
}

} // namespace

bool IsEventOffered(const QString& id, int loops, int nacZones)
{
    bool ok = false;
    int number = id.trimmed().toInt(&ok);
    // An id that is no number counts as 0, which lies in none of the ranges below, so the event is
    // offered.
    if (!ok)
        number = 0;
    // Both ends belong to the range. With two loops, 2005 is offered, while 12005 and 13005 are
    // not.
    const auto between = [number](int low, int high) { return number >= low && number <= high; };
    // The events of loops the panel does not have: loop 2, 3 and 4.
    if ((loops < 2 && between(2001, 2999)) || (loops < 3 && between(12001, 12012))
        || (loops < 4 && between(13001, 13012)))
        return false;
    if (nacZones == 2 && (number == 7003 || number == 7004))
        return false;
    return true;
}

std::vector<TRelationRow> RelationRows(TADXPanel& panel, TRelationListType kind)
{
    std::vector<TRelationRow> rows;
    switch (kind) {
    case TRelationListType::rltZone:
        for (int n = 1; n <= panel.NumZones(); ++n) {
            TPropADXZone* zone = panel.GetPropZone(n);
            rows.push_back({QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), zone->ZoneName(), zone});
        }
        break;
    case TRelationListType::rltCorrelation:
        for (int n = 1; n <= panel.NumCorrelation(); ++n) {
            // Groups are fetched from index 0 but numbered from 1. A missing group is skipped
            // without renumbering: with group 2 absent the rows read 001 and 003.
            TPropADXCorrelation* group = panel.GetCorrelation(n - 1);
            if (group)
                rows.push_back({QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), group->Correlation_Name(), group});
        }
        break;
    case TRelationListType::rltSystemEvent: {
        const int loops = panel.GetNumOfLoop();
        const int nacZones = panel.NumNACZones();
        for (TPropADXEvent* event : panel.PropEvents()) {
            const QString id = event->ID();
            if (!IsEventOffered(id, loops, nacZones))
                continue;
            bool ok = false;
            const int number = id.trimmed().toInt(&ok);
            // Shows the parsed number, so an id "0012" reads "12" and one that is no number reads
            // "0".
            rows.push_back({QString::number(ok ? number : 0), LocalizeText(event->Event()), event});
        }
        break;
    }
    }
    return rows;
}

// Values come from base, and a flag is raised where other differs or base was already flagged, so
// disagreement survives repeated merging. With printer "1" in base and "2" in other, the result
// holds "1", flagged. Passing the same notification twice simply copies its values and flags.
TPropNotification* MergeNotification(TPropNotification* base, TPropNotification* other, QObject* owner)
{
    auto* merged = CreateProp<TPropNotification>(owner);
    merged->SetEvent(other->Event());
    for (const TMergedValue& value : kMergedValues) {
        const QString name = QString::fromLatin1(value.name);
        SetPropText(merged, name, ValueOf(base, value.name));
        merged->SetWarning(value.flag,
                           ValueOf(other, value.name) != ValueOf(base, value.name) || base->GetWarning(value.flag));
    }
    return merged;
}

// Keeps only events found in both lists, in the order of base, each paired with its first match in
// other. Base A, B, C with other C, A gives A, C.
TNotificationList MergeByEvent(const TNotificationList& base, const TNotificationList& other, QObject* owner)
{
    TNotificationList result;
    if (base.isEmpty() || other.isEmpty())
        return result;
    for (TPropNotification* b : base)
        for (TPropNotification* o : other)
            if (o->Event() == b->Event()) {
                result << MergeNotification(b, o, owner);
                break;
            }
    return result;
}

// Events on which some selected list differs from base come first, then the remaining events of
// the selected lists. mergedNames lets each event in once. If A agrees and B differs, the result
// is B, A. An empty base returns before mergedNames is cleared, so the caller's names stay as they
// were.
TNotificationList MergeEvents(const TNotificationList& base, const std::vector<TNotificationList>& selected,
                              QObject* owner, QStringList& mergedNames)
{
    TNotificationList result;
    if (base.isEmpty())
        return result;
    mergedNames.clear();
    for (const TNotificationList& list : selected)
        for (TPropNotification* b : base)
            for (TPropNotification* o : list)
                if (o->Event() == b->Event() && Differs(o, b) && !mergedNames.contains(o->Event())) {
                    result << MergeNotification(b, o, owner);
                    mergedNames << o->Event();
                }
    for (const TNotificationList& list : selected)
        for (TPropNotification* o : list)
            if (!mergedNames.contains(o->Event())) {
                // Nothing differing was found for this event, or base lacks it, so the
                // notification is merged with itself and gains no new flag.
                result << MergeNotification(o, o, owner);
                mergedNames << o->Event();
            }
    return result;
}

void ApplyNotifications(const TNotificationList& source, const std::vector<TNotificationList>& targets)
{
    for (const TNotificationList& target : targets)
        for (TPropNotification* s : source)
            for (TPropNotification* t : target) {
                if (t->Event() != s->Event())
                    continue;
                // A flagged value is still undecided and must not overwrite the targets' own
                // values; an equal one needs no write.
                for (const TMergedValue& value : kMergedValues)
                    if (!s->GetWarning(value.flag) && ValueOf(t, value.name) != ValueOf(s, value.name)) {
                        // Caught for each value, so one refused value stops neither the remaining
                        // values nor the remaining targets.
                        try {
                            SetPropText(t, QString::fromLatin1(value.name), ValueOf(s, value.name));
                        } catch (const std::exception& error) {
                            qCWarning(lcEditors) << "notification" << t->Event() << value.name
                                                 << "kept its value:" << error.what();
                        }
                    }
            }
}

} // namespace zel
