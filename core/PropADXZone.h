#pragma once
// TPropADXZone: one software zone of an addressable panel (name, type, display lines, coder
// digits). Plain push and pull; the store tells zones apart by ZoneNum.

#include "core/PropADXNotifications.h"

namespace zel {

class TPropADXZone : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(QString, ZoneName)
    ZPROP(zel::TADXZoneType, Zone_Type)
    ZPROP(QString, Message_Line_1)
    ZPROP(QString, Message_Line_2)
    ZPROP(int, Coder1)
    ZPROP(int, Coder2)
    ZPROP(int, Coder3)
    ZPROP(int, Coder4)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXZone(QObject* owner = nullptr);

    // Active, Trouble, Disable, Pre Alarm, Alarm Verify, Maintenance Alert (570) and Test (604).
    void CreateDefaultNotifications() override;

    // 1-based zone number.
    int ZoneNum = 0;
};

} // namespace zel
