/*
 * Turns the text fields of a default record into the typed values of a notification; text that
 * names no known value becomes No or atNone.
 */
#include "editors/notifications/NotificationRecord.h"

#include "core/EnumNames.h"
#include "core/PropNotification.h"
#include "devices/EventNotificationDefaults.h"
#include "panels/ADXBindingRoutines.h"

namespace zel {

void WriteNotificationRecord(TPropNotification* notification, const TEventNotificationRec& rec)
{
    if (!notification)
        return;
    notification->SetPrinter(StrToEnum<TNoYes>(rec.Printer).value_or(TNoYes::No));
    notification->SetLCD(StrToEnum<TNoYes>(rec.LCD).value_or(TNoYes::No));
    notification->SetTelco_Account(
        StrToEnum<TADXAccountType>(QStringLiteral("at") + rec.Account).value_or(TADXAccountType::atNone));
    // Only the low eight bits count, and text that is no number reads as 0.
    notification->SetIP_Account(BitsToNumberList(quint8(rec.IPAccount.toUInt())));
    notification->SetCID(rec.CID);
}

} // namespace zel
