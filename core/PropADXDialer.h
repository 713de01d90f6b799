#pragma once
// TPropADXDialer: the telephone dialer of an addressable panel ("TELCO_DIALER"). Plain push
// and pull. The two DTMF level rows are shown exactly while Advance_Configuration is Yes
// (brought up to date by every write and read of Advance_Configuration).

#include "core/PropBase.h"

namespace zel {

class TPropADXDialer : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TADXDialerMode, Dialer_Mode)
    ZPROP(QString, Transmission_Test_Time)
    ZPROP(int, Transmission_Test_Frequency)
    ZPROP(zel::TRingType, Ring_Type)
    ZPROP(int, Rings_To_Answer)
    ZPROP(zel::TDialType, Line_1_Dialing)
    ZPROP(zel::TDialType, Line_2_Dialing)
    ZPROP_STORED_AS(zel::TNoYes, Ground_Fault, QStringLiteral("GROUND_FAULT"))
    ZPROP_STORED_AS(zel::TNoYes, Blind_Call_Dial, QStringLiteral("BLIND_CALL_DIAL"))
    ZPROP(int, Line_1_Cut_Duration)
    ZPROP(int, Line_2_Cut_Duration)
    ZPROP(int, Calling_Party_Disconnect)
    ZPROP(int, Dial_Tone_TimeOut)
    ZPROP_S(zel::TNoYes, Advance_Configuration)
    ZPROP(zel::TDTMLLevel, DTML_Level)
    ZPROP(zel::TDTMTLevel, DTMT_Level)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXDialer(QObject* owner = nullptr);
};

} // namespace zel
