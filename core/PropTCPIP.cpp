#include "core/PropTCPIP.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropTCPIP::TPropTCPIP(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("TCPIP_"));
    DeclareOctets(this, QStringLiteral("IP"), Tr("IP"), TBaseType::btIP);
    // The port is refused outside its range without a message of its own.
    DeclareRange(this, QStringLiteral("TCP_IP_Port"), 1025, 65535, nullptr);
    AddDescDisplayStr(QStringLiteral("Refresh_Rate"), Tr("Refresh Rate"));
    DeclareRange(this, QStringLiteral("Refresh_Rate"), 3, 30, "Refresh rate must be between %d and %d");
}

} // namespace zel
