#pragma once
// TPropADXNotifications: the base of every addressable point that reports events (zones, NAC
// zones, system events, annunciators, printer, correlation groups, off-premise defaults and
// the loop devices). It carries the relation masks and owns the point's numbered list of
// event notifications.
//
// The default notifications are made by CreateDefaultNotifications of the most derived class,
// which AfterConstruction runs once the object is complete (create points with CreateProp).
// The creator then keys each notification (ParentNum, NotificationNum, LoopNum) and binds it.

#include "core/PropNotification.h"
#include "core/PropRelation.h"

#include <QList>

namespace zel {

class TPropADXNotifications : public TPropRelation {
    Q_OBJECT
public:
    explicit TPropADXNotifications(QObject* owner = nullptr);
    ~TPropADXNotifications() override;

    void AfterConstruction() override;

    // Fills the list with the point's default notifications; none here. Overrides may clear
    // the list before filling it.
    virtual void CreateDefaultNotifications();

    // Appends the notification; the point owns it from now on.
    void AddEventNotification(TPropNotification* notification);
    // The notification at 1-based position eventID; std::out_of_range outside 1..count.
    TPropNotification* GetEventNotification(int eventID) const;
    // Points every notification at the device's new address (ParentNum).
    void ChangeEventNotificationAddress(int aDeviceAddr);

    const QList<TPropNotification*>& Event_Notifications() const { return fNotifications; }
    int Event_Notification_Count() const { return static_cast<int>(fNotifications.size()); }

protected:
    // Frees every notification of the point.
    void ClearEventNotifications();
    // Appends one default notification: the event name translated, the contact-ID code, shown
    // on the display and printed, coders 0, telephone account 1 and, unless told otherwise,
    // all eight IP accounts.
    TPropNotification* AddDefaultNotification(const char* eventName, const QString& cid, bool allIPAccounts = true);

private:
    QList<TPropNotification*> fNotifications;
};

} // namespace zel
