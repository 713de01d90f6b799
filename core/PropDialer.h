#pragma once
// TPropDialer: the basic settings of a plain conventional panel's own dialer. The call-back
// number is editable only while call-back is enabled.

#include "core/PropBase.h"

namespace zel {

class TPropDialer : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TDialerMode, Dialer_Mode)
    ZPROP(QString, Phone_Number)
    ZPROP_S(zel::TNoYes, CallBack_Enable)
    ZPROP(QString, CallBack_Number)
    ZPROP(zel::TTransmissionTestFrequency, Transmission_Test_Frequency)
    ZPROP(QString, Transmission_Test_Time)
    ZPROP(zel::TRingType, Ring_Type)
    ZPROP(int, Rings_To_Answer)
    ZPROP(zel::TACFailDelay, AC_Fail_Delay)
    ZPROP(zel::TAddrACFailDelay, Addr_AC_Fail_Delay)
    ZPROP(zel::TDialType, Line_1_Dialing)
    ZPROP(zel::TDialType, Line_2_Dialing)
    ZPROP(int, Swinger_Shutdown)
    ZPROP(int, Addr_Transmission_Test_Frequency)
public:
    explicit TPropDialer(QObject* owner = nullptr);
};

} // namespace zel
