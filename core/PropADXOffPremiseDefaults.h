#pragma once
// TPropADXOffPremiseDefaults: how each kind of event is reported by default off the premises
// ("Off_Premises_Defaults"). An addressable point with nine default notifications; its only
// visible row is Swinger_Shut_Down.

#include "core/PropADXNotifications.h"

namespace zel {

class TPropADXOffPremiseDefaults : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(int, Swinger_Shut_Down)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXOffPremiseDefaults(QObject* owner = nullptr);

    // Alarm, Alarm Verify (604), Disable, Maintenance, Monitor, Pre Alarm, Supervisory, Test,
    // Trouble (570).
    void CreateDefaultNotifications() override;
};

} // namespace zel
