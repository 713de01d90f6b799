#pragma once
// TPropDialerConfig: the advanced dialer timings of a plain conventional panel's own dialer.

#include "core/PropBase.h"

namespace zel {

class TPropDialerConfig : public TPropBase {
    Q_OBJECT
    ZPROP(int, Line_1_Cut_Duration)
    ZPROP(int, Line_2_Cut_Duration)
    ZPROP(int, Calling_Party_Disconnect)
    ZPROP(int, Dial_Tone_TimeOut)
public:
    explicit TPropDialerConfig(QObject* owner = nullptr);
};

} // namespace zel
