#pragma once
// TPropADXPanel: the panel-level settings of one addressable panel (identity and versions,
// dates, passwords, timers, daylight-saving rule, network address, language and market,
// number of loops, front-panel user keys, mains voltage, operating flags). Plain push and
// pull; the panel object creates one, named "PANEL", and binds it to its document.
//
// Rules:
// - DST is visible exactly while Daylight_Saving_Time is Yes (brought up to date by every
//   write and read of Daylight_Saving_Time); DST itself is read-only and never pulled.
// - Number_of_Loops offers 3 and 4 loops only when the program-wide four-loop flag is set at
//   construction.
// - Setting In_Suite_Auto_Signal_Silence_Timer to isssOff (also by a read whose stored value is
//   isssOff) clears InSuite_Signal_Silence of every correlation group of the owning panel;
//   without a panel owner nothing else changes.

#include "core/PropBase.h"

namespace zel {

class TPropADXPanel : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TPanelType, Model)
    ZPROP(QString, Panel_Name)
    ZPROP(QString, Firmware_Version)
    ZPROP(QString, Database_Version)
    ZPROP(QString, Version)
    ZPROP(QString, CUDBVersion)
    ZPROP(QString, Start_Date)
    ZPROP(QString, Last_Modified)
    ZPROP(zel::TADXACFailDelay, AC_Fail_Delay)
    ZPROP(zel::TClassType, Annunciator_Class)
    ZPROP(zel::TADXAutoSignalSilence, Auto_Signal_Silence)
    ZPROP_S(zel::TADXInSuiteAutoSignalSilenceTimer, In_Suite_Auto_Signal_Silence_Timer)
    ZPROP(zel::TNoYes, Aux_Reset)
    ZPROP_GS(zel::TNoYes, Daylight_Saving_Time)
    // Read-only row that carries the daylight-saving editor.
    Q_PROPERTY(zel::TNoYes DST READ DST)
protected:
    TNoYes fDST{};
public:
    TNoYes DST() const { return fDST; }
    ZPROP(int, DST_ADjustment)
    ZPROP(zel::TMonth, DST_Start_Month)
    ZPROP(zel::TMonth, DST_End_Month)
    ZPROP(zel::TDSTWeek, DST_Start_Week)
    ZPROP(zel::TDSTWeek, DST_End_Week)
    ZPROP(zel::TWeekDay, DST_Start_Weekday)
    ZPROP(zel::TWeekDay, DST_End_Weekday)
    ZPROP(int, DST_Start_Hour)
    ZPROP(int, DST_End_Hour)
    ZPROP(QString, Day_Start)
    ZPROP(QString, Night_Start)
    ZPROP(zel::TEventNotification, Event_Notification)
    ZPROP(int, Gateway1)
    ZPROP(int, Gateway2)
    ZPROP(int, Gateway3)
    ZPROP(int, Gateway4)
    ZPROP(int, IP1)
    ZPROP(int, IP2)
    ZPROP(int, IP3)
    ZPROP(int, IP4)
    ZPROP(int, SubNetMask1)
    ZPROP(int, SubNetMask2)
    ZPROP(int, SubNetMask3)
    ZPROP(int, SubNetMask4)
    ZPROP(zel::TLanguage, Language)
    ZPROP_STORED_AS(zel::TCountry, Marketplace, QStringLiteral("MarketPlace"))
    ZPROP(zel::TNumLoop, Number_of_Loops)
    ZPROP(zel::TNoYes, Positive_Alarm)
    ZPROP(QString, Password)
    ZPROP(QString, Old_Password)
    ZPROP(QString, Level_1_Password)
    ZPROP(QString, Level_2_Password)
    ZPROP(QString, Annunciator_Password)
    ZPROP_STORED_AS(zel::TADXResetInhibit, Reset_Inhibit, QStringLiteral("Reset_inhibit"))
    ZPROP(zel::TConnectionType, Connection_Type)
    ZPROP(zel::TNoYes, Zone_Resound)
    ZPROP(zel::TUserKeyType, User_Key_1_Type)
    ZPROP(zel::TUserKeyType, User_Key_2_Type)
    ZPROP(zel::TNoYes, User_Key_1_Enabled)
    ZPROP(zel::TNoYes, User_Key_2_Enabled)
    ZPROP(QString, Byte_Pool)
    ZPROP_STORED_AS(zel::TNoYes, Panel_Lock_Remote_Read, QStringLiteral("PANEL_LOCK_REMOTE_READ"))
    ZPROP(zel::TADXVoltage, Voltage)
    ZPROP(zel::TNoYes, StandAlone)
public:
    explicit TPropADXPanel(QObject* owner = nullptr);

private:
    void ClearInSuiteSignalSilence();
};

} // namespace zel
