#pragma once
// TPropTCPIP: the network address and port through which the program reaches the panel
// ("TCPIP"), and the status poll interval while that link is used. Its TCP_IP_Port is also the
// panel's own port in its configuration block.

#include "core/PropBase.h"

namespace zel {

class TPropTCPIP : public TPropBase {
    Q_OBJECT
    ZPROP(int, IP1)
    ZPROP(int, IP2)
    ZPROP(int, IP3)
    ZPROP(int, IP4)
    ZPROP(int, TCP_IP_Port)
    ZPROP(int, Refresh_Rate)
public:
    explicit TPropTCPIP(QObject* owner = nullptr);

    // "IP1.IP2.IP3.IP4" in decimal.
    QString Address() { return QStringLiteral("%1.%2.%3.%4").arg(IP1()).arg(IP2()).arg(IP3()).arg(IP4()); }
};

} // namespace zel
