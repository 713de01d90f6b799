#pragma once
// Writes a default notification record into an event notification: printer, display, telephone
// account ("at" + the record's account), IP accounts (the list of the record's IP account bits)
// and Contact ID code. The coders of the record are not written.

namespace zel {

class TPropNotification;
struct TEventNotificationRec;

void WriteNotificationRecord(TPropNotification* notification, const TEventNotificationRec& rec);

} // namespace zel
