#pragma once
// TPropADXNACZone: one notification-appliance circuit of an addressable panel. Push and pull
// carry the circuit's number (ZoneNum) in place of the sender.

#include "core/IndexedEvents.h"
#include "core/PropADXNotifications.h"

namespace zel {

class TPropADXNACZone : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(zel::TADXNACType, NAC_Type)
    ZPROP(zel::TClassType, NAC_Class)
    ZPROP(QString, Message_Line_1)
    ZPROP(QString, Message_Line_2)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXNACZone(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;
    // Disable (570), Test (604), Trouble (570, no IP accounts).
    void CreateDefaultNotifications() override;

    // 1-based circuit number.
    int ZoneNum = 0;
    TSetNACZoneProperty OnSetNACZone;
    TGetNACZoneProperty OnGetNACZone;
};

} // namespace zel
