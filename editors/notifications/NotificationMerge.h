#pragma once
// The rules of the notification multi-select without a widget: the objects a kind offers, the
// merged notifications that show where the selected objects disagree, and copying what the
// user set back into every selected object.

#include "editors/notifications/NotificationGridCore.h"

#include <QObject>
#include <QString>
#include <vector>

namespace zel {

class TADXPanel;
class TPropADXNotifications;

enum class TRelationListType { rltSystemEvent, rltCorrelation, rltZone };

// One row of the object list.
struct TRelationRow {
    QString id;
    QString description;
    TPropADXNotifications* object = nullptr;
};

// Whether the events list offers a system event of that ID (a text that is not a number counts
// as 0): none of the events of a loop the panel does not have (loop 2: 2001 to 2999, loop 3:
// 12001 to 12012, loop 4: 13001 to 13012), and on a panel with two NAC zones no fault of NAC
// zones 3 and 4 (7003, 7004).
bool IsEventOffered(const QString& id, int loops, int nacZones);

// The rows of a kind: zones and correlation groups by number ("000" pattern) and name, system
// events in list order by ID and translated event text.
std::vector<TRelationRow> RelationRows(TADXPanel& panel, TRelationListType kind);

// A notification of the event of other with the values of base, each warning flag set where
// other's value differs from base's or base carries it already. The owner frees it.
TPropNotification* MergeNotification(TPropNotification* base, TPropNotification* other, QObject* owner);

// For each notification of base, in order, merged with the first notification of other of the
// same event. Empty when either list is.
TNotificationList MergeByEvent(const TNotificationList& base, const TNotificationList& other, QObject* owner);

// The events merge: one row per event name, the disagreeing events of the selected lists first
// (merged with base), then every other event of them with its own values. mergedNames is
// emptied first and holds the names merged. Empty when base is.
TNotificationList MergeEvents(const TNotificationList& base, const std::vector<TNotificationList>& selected,
                              QObject* owner, QStringList& mergedNames);

// Copies every value of the source notifications that carries no warning flag into the
// notifications of the same event of every target list.
void ApplyNotifications(const TNotificationList& source, const std::vector<TNotificationList>& targets);

} // namespace zel
