#pragma once
// TPropConvVoxDialerConfig: the advanced timings of a conventional panel's Vox-type dialer
// module (the limits of the conventional dialer).

#include "core/PropDialerConfig.h"

namespace zel {

class TPropConvVoxDialerConfig : public TPropDialerConfig {
    Q_OBJECT
public:
    explicit TPropConvVoxDialerConfig(QObject* owner = nullptr) : TPropDialerConfig(owner)
    {
        SetHelpFolder(QStringLiteral("TOR_VOX\\"));
        SetHelpPrefix(QStringLiteral("Dialer_"));
    }
};

} // namespace zel
