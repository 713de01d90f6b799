#pragma once
// TPropADXNotifications: the base of every addressable point that reports events (zones, NAC
// zones, system events, annunciators, printer, correlation groups, off-premise defaults and
// the loop devices). It carries the relation masks and owns the point's numbered list of
// event notifications.
//
// The default notifications are made by CreateDefaultNotifications of the most derived class
// when they are first asked for (a point opened from a file may never be asked); the creator
// gives a binder that keys each notification (ParentNum, NotificationNum, LoopNum) and binds it,
// run on the notifications there are and on the defaults when they are made.

#include "core/PropNotification.h"
#include "core/PropRelation.h"

#include <QList>

#include <functional>

namespace zel {

class TPropADXNotifications : public TPropRelation {
    Q_OBJECT
public:
    explicit TPropADXNotifications(QObject* owner = nullptr);
    ~TPropADXNotifications() override;

    void AfterConstruction() override;

    // Fills the list with the point's default notifications; none here. Overrides may clear
    // the list before filling it. Run when the notifications are first asked for.
    virtual void CreateDefaultNotifications();

    // Keys and binds a notification at its position from 1.
    using TNotificationBinder = std::function<void(TPropNotification* notification, int number)>;
    // Runs the binder on the notifications made so far, and on the defaults when they are made.
    void SetNotificationBinder(TNotificationBinder binder);

    // Appends the notification; the point owns it from now on.
    void AddEventNotification(TPropNotification* notification);
    // The notification at 1-based position eventID; std::out_of_range outside 1..count.
    TPropNotification* GetEventNotification(int eventID) const;
    // Points every notification at the device's new address (ParentNum).
    void ChangeEventNotificationAddress(int aDeviceAddr);

    const QList<TPropNotification*>& Event_Notifications() const
    {
        MakeDefaultNotifications();
        return fNotifications;
    }
    int Event_Notification_Count() const { return static_cast<int>(Event_Notifications().size()); }
    // Whether the default notifications are still to be made (nothing has asked for them).
    bool DefaultNotificationsPending() const { return fDefaultsPending; }

protected:
    // Frees every notification of the point.
    void ClearEventNotifications();
    // Appends one default notification: the event name translated, the contact-ID code, shown
    // on the display and printed, coders 0, telephone account 1 and, unless told otherwise,
    // all eight IP accounts.
    TPropNotification* AddDefaultNotification(const char* eventName, const QString& cid, bool allIPAccounts = true);

private:
    // Makes the default notifications when they have not been made yet.
    void MakeDefaultNotifications() const;

    mutable QList<TPropNotification*> fNotifications;
    mutable bool fDefaultsPending = false;
    TNotificationBinder fBinder;
};

} // namespace zel
