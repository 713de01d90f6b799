#pragma once
// Points with event notifications for the grid and multi-select tests: each notification is
// named after its event, printed or not as told, on telephone account 1, IP accounts "1,2" and
// a contact-ID code of its own.

#include "core/PropADXNotifications.h"
#include "editors/notifications/NotificationGridCore.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

namespace zel::test {

inline const QStringList kFixtureEvents{QStringLiteral("Alarm"),      QStringLiteral("Trouble"),
                                        QStringLiteral("Supervisory"), QStringLiteral("Disable"),
                                        QStringLiteral("Pre Alarm"),  QStringLiteral("Water Flow"),
                                        QStringLiteral("Restore"),    QStringLiteral("Test")};

class NotificationPoints : public ::testing::Test {
protected:
    // A point with the first count fixture events, every one printed as told.
    TPropADXNotifications* MakePoint(int count, TNoYes printer = TNoYes::No)
    {
        auto* point = CreateProp<TPropADXNotifications>(&fOwner);
        for (int i = 0; i < count; ++i) {
            auto* notification = CreateProp<TPropNotification>(nullptr);
            notification->SetEvent(kFixtureEvents.at(i));
            notification->SetPrinter(printer);
            notification->SetTelco_Account(TADXAccountType::atAccount_1);
            notification->SetIP_Account(QStringLiteral("1,2"));
            notification->SetCID(QString::number(110 + i));
            point->AddEventNotification(notification);
        }
        return point;
    }

    static TNotificationList ListOf(TPropADXNotifications* point) { return point->Event_Notifications(); }

    QObject fOwner;
};

} // namespace zel::test
