#pragma once
// TPropVoxDialer: the basic settings of a Vox dialer: those of the conventional dialer plus
// restorals, ground fault, forced dialing, the test message frequency and the daylight-saving
// rule. The settings this class adds travel to and from the store under their names in capitals
// (the stored form of the Vox dialer), so its store must match names without regard to case.
// Daylight_Saving_Time is the one visible row of the daylight-saving rule; it lives in the
// object only.

#include "core/PropDialer.h"

// A store-bound property whose name travels in capitals.
#define ZPROP_CAPS_(Type, Name) ZPROP_STORED_AS(Type, Name, QStringLiteral(#Name).toUpper())

namespace zel {

class TPropVoxDialer : public TPropDialer {
    Q_OBJECT
    ZPROP_CAPS_(zel::TNoYes, Account_1_Restore)
    ZPROP_CAPS_(zel::TNoYes, Account_2_Restore)
    ZPROP_CAPS_(zel::TNoYes, Ground_Fault)
    ZPROP_CAPS_(zel::TNoYes, Blind_Call_Dial)
    ZPROP_CAPS_(int, Test_Message_Frequency)
    ZPROP_CAPS_(int, DST_ADjustment)
    ZPROP_CAPS_(zel::TMonth, DST_Start_Month)
    ZPROP_CAPS_(zel::TMonth, DST_End_Month)
    ZPROP_CAPS_(zel::TDSTWeek, DST_Start_Week)
    ZPROP_CAPS_(zel::TDSTWeek, DST_End_Week)
    ZPROP_CAPS_(zel::TWeekDay, DST_Start_Weekday)
    ZPROP_CAPS_(zel::TWeekDay, DST_End_Weekday)
    ZPROP_CAPS_(int, DST_Start_Hour)
    ZPROP_CAPS_(int, DST_End_Hour)
    // Read and written in the object only: no pull, push or notification.
    ZPROP_DECLARE_(QString, Daylight_Saving_Time)
    QString Daylight_Saving_Time() const { return fDaylight_Saving_Time; }
    void SetDaylight_Saving_Time(const QString& value) { fDaylight_Saving_Time = value; }
public:
    explicit TPropVoxDialer(QObject* owner = nullptr);
};

} // namespace zel
