#pragma once
// TPropConvVoxDialer: the Vox-type dialer module of a plain conventional panel, with the
// module's own AC fail delay.

#include "core/PropVoxDialer.h"

namespace zel {

class TPropConvVoxDialer : public TPropVoxDialer {
    Q_OBJECT
    ZPROP(int, Conv_Vox_AC_Fail_Delay)
public:
    explicit TPropConvVoxDialer(QObject* owner = nullptr);
};

} // namespace zel
