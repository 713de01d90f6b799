#pragma once
// The default event notifications of loop devices and zones by device type or zone type: which
// telephone account and IP receivers report an event, whether it is printed and shown, and its
// Contact ID and 4/2 codes. Pure look-ups, apart from ApplyDeviceTypeNotificationDefaults,
// which also sets a notification object.

#include "core/Enumerations.h"

#include <QString>

namespace zel {

class TPropNotification;

struct TEventNotificationRec {
    QString Account;     // "Account_1" or "None": a TADXAccountType value name without "at"
    QString IPAccount;   // selection byte of the IP accounts as decimal text: "255" all, "0" none
    QString Printer;     // "Yes" / "No"
    QString LCD;         // "Yes" / "No"
    QString CID;         // Contact ID code as decimal text; empty when not set
    QString Act42;       // 4/2 activation code, two upper-case hexadecimal digits
    QString Res42;       // 4/2 restore code
    int Coder1 = 0;
    int Coder2 = 0;
    int Coder3 = 0;
    int Coder4 = 0;
};

// Kinds 0 to 9 (see the .cpp); a kind above 9 gives the base values with an empty CID.
void NotificationDefaultsByKind(quint8 kind, TEventNotificationRec& rec);
// The default of a device's Active notification for any device type value up to 255.
void DeviceTypeNotificationDefaults(quint8 deviceType, TEventNotificationRec& rec);
// The default of a zone's Active notification.
void ZoneTypeNotificationDefaults(quint8 zoneType, TEventNotificationRec& rec);
// Sets a device's Active3 notification for the device type and returns the record used in rec.
void ApplyDeviceTypeNotificationDefaults(quint8 deviceType, TPropNotification* notification,
                                         TEventNotificationRec& rec);

} // namespace zel
