#pragma once
// TPropVoxDialerConfig: the advanced dialer timings of a Vox panel, with the Vox limits.

#include "core/PropDialerConfig.h"

namespace zel {

class TPropVoxDialerConfig : public TPropDialerConfig {
    Q_OBJECT
public:
    explicit TPropVoxDialerConfig(QObject* owner = nullptr);
};

} // namespace zel
