/*
 * Declares the enumerations of the zel namespace and registers each one with Qt's meta-object
 * system, so that EnumToStr, StrToEnum and EnumCount can work on them at run time. No value is
 * given an explicit number, so ordinals run from 0 in the order written, and a value inserted in
 * the middle shifts those behind it. Several sets cover the same subject for different panels,
 * sometimes in a different order, so a value of one must be mapped to the other case by case and
 * not cast. Some ordinals equal the number in the name and others need an offset, as noted at each
 * set.
 */
#pragma once
// The value sets of the configuration model. Every enumeration property is stored in the
// documents by the NAME of its value, and binary blocks and tables use its ordinal, so the
// names, their spelling and their order below are part of every file format.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace zel {
// Gives the namespace a staticMetaObject, which moc fills in from this header and the Q_ENUM_NS
// lines below rely on. A second Q_NAMESPACE for zel in another header of the same binary would
// define that object twice.
Q_NAMESPACE

// ---- Configuration object base ----
enum class TBaseType {
    // The scale runs from btNormal = 0 to btIPAddress = 18. btIP (8) and btIPAddress (18) are
    // separate values, so code that switches on the type has to name both.
    btNormal, btMemo, btPhone, btModemPhone, btHex, btDate, btTime, btCoder, btIP,
    btSubnetMask, btCorrelationZone, btZone, btCID, btCenter, btDaylightSaving,
    btCheckBox, btName, btSerialNumber, btIPAddress
};
// The registration must follow the declaration. Without it QMetaEnum::fromType, and so every
// template of EnumNames.h, does not compile for the type.
Q_ENUM_NS(TBaseType)

enum class TErrorType { Len, MinVal, MaxVal, Dup, NoValid };
Q_ENUM_NS(TErrorType)

// ---- Program, project and connection ----
enum class TLanguage { EN_US, FR_CA, ES_CO, PT_BR };
Q_ENUM_NS(TLanguage)
enum class TCountry { US, Canada, International };
Q_ENUM_NS(TCountry)
enum class TAuthority { Administrator, Owner, Editor, auOperator, Visitor };
// The prefix in auOperator is part of its name: EnumToStr gives "auOperator", and StrToEnum finds
// nothing for "Operator".
Q_ENUM_NS(TAuthority)
enum class TChannel { Pelk, KVR, Qor, ADX_Qor, ADX_KVR, ADX_Wyd, ADX_Sarn };
Q_ENUM_NS(TChannel)
enum class TPanelType {
    // The families are not all contiguous: QorD to QorF are 3 to 5, while QorA to QorC are 12 to
    // 14. A range test from QorA to QorF would therefore be empty; test the two runs separately.
    TorA, TorB, TorC, QorD, QorE, QorF, VoxA, VoxB, VoxC, TornelA, TornelB, TornelC,
    QorA, QorB, QorC, KvrA, KvrB, KvrC, WydA, WydB, WydC, SarnA, SarnB
};
Q_ENUM_NS(TPanelType)
enum class TConnectionType { ctModem, ctComPort, ctTcpIp };
Q_ENUM_NS(TConnectionType)
enum class TComPort { COM1, COM2, COM3, COM4, COM5, COM6, COM7, COM8 };
// The port number is the ordinal plus one: COM1 is 0 and COM8 is 7.
Q_ENUM_NS(TComPort)
enum class TParity { prNone, prOdd, prEven };
// Odd is 1 and even is 2 here, whereas QSerialPort::Parity has even as 2 and odd as 3, so a cast
// to the Qt type would be wrong for prOdd.
Q_ENUM_NS(TParity)
enum class TNoYes { No, Yes };
// The order matches bool: No is 0 and Yes is 1.
Q_ENUM_NS(TNoYes)

// ---- Conventional and Vox panels ----
enum class TResetInhibit { ssOff, ss1Minute };
Q_ENUM_NS(TResetInhibit)
enum class TAutoSignalSilence { asOff, as20Minutes };
Q_ENUM_NS(TAutoSignalSilence)
enum class TDialerModel { TORDACT, VOXDACT };
Q_ENUM_NS(TDialerModel)
enum class TZoneType {
    // Compare TVoxZoneType before converting: WaterFlow_Retard is 5 here and ppWaterFlow_Retard is
    // 2 there, and ordinal 2 here is Monitor_nonLatching. The first two ordinals do agree, which
    // can hide a wrong cast.
    Alarm_unverified, Alarm_verified, Monitor_nonLatching, Supervisory_Latching,
    WaterFlow_No_Retard, WaterFlow_Retard, WaterFlow_Retard_Supervisory, WaterFlow_Supervisory
};
Q_ENUM_NS(TZoneType)
enum class TVoxZoneType {
    ppAlarm_unverified, ppAlarm_verified, ppWaterFlow_Retard, ppWaterFlow_No_Retard,
    ppWaterFlow_Retard_with_Supervisory, ppWaterFlow_with_Supervisory, ppSupervisory,
    ppMonitor, ppRemote_Silence_Drill, ppRemote_AC_Fail, ppCross_Zone_Alarm
};
Q_ENUM_NS(TVoxZoneType)
enum class TClassType { B, A };
// B comes first, so a zero value means B and not A. TVoxClassType keeps the same two ordinals and
// adds ppParallel as 2.
Q_ENUM_NS(TClassType)
enum class TVoxClassType { ppB, ppA, ppParallel };
Q_ENUM_NS(TVoxClassType)
enum class TOutputType { Continuous, Pallow_with_Horn_Silence, Temporal };
Q_ENUM_NS(TOutputType)
enum class TVoxOutputType { ppContinuous, ppTemporal, ppPallow, ppPallow_AV_Silence, ppCoder, ppCity_Tie };
// Only ordinal 0 agrees with TOutputType: 1 is ppTemporal here but Pallow_with_Horn_Silence there,
// and 2 is ppPallow here but Temporal there.
Q_ENUM_NS(TVoxOutputType)
enum class TRemoteModule { Unknown, Not_Present, Present };
// Zero is Unknown, so a value that was merely zero-initialised is distinct from Not_Present.
Q_ENUM_NS(TRemoteModule)
enum class TPanelOperatingMode { FACP, FACom, Sprinkler_Supervisory };
Q_ENUM_NS(TPanelOperatingMode)
enum class TRRMCommonMode { Common_Alarm, Matrix };
Q_ENUM_NS(TRRMCommonMode)
enum class TDisableLockOut { loNone, loIDC_NAC, loRemote_Disconnect, loAll };
Q_ENUM_NS(TDisableLockOut)
enum class TppWaterFlowDelay {
    // Steps of five: the number in the name is the ordinal times 5, so wd45 is ordinal 9 and
    // wd150, the last, is 30.
    wd0, wd5, wd10, wd15, wd20, wd25, wd30, wd35, wd40, wd45, wd50, wd55, wd60, wd65, wd70,
    wd75, wd80, wd85, wd90, wd95, wd100, wd105, wd110, wd115, wd120, wd125, wd130, wd135,
    wd140, wd145, wd150
};
Q_ENUM_NS(TppWaterFlowDelay)

// ---- Dialers, accounts and reporting ----
enum class TAccountType { None, Account_1, Account_2, Both };
// The ordinals also read as two bits, Account_1 being 1, Account_2 being 2 and Both being 3.
// TADXAccountType has the same positions under other names, so the stored texts of the two differ
// although the ordinals agree.
Q_ENUM_NS(TAccountType)
enum class TADXAccountType { atNone, atAccount_1, atAccount_2, atAccount_1_2 };
Q_ENUM_NS(TADXAccountType)
enum class TEventFormat { rfCID, rf42 };
Q_ENUM_NS(TEventFormat)
enum class TDialerMode { Single_Line_Dialer, Dual_Line_Dialer, Modem_Only, LCD_Only };
Q_ENUM_NS(TDialerMode)
enum class TADXDialerMode { sdSingle_Line, sdDual_Line, sdModem, sdNone };
// Positions 0 to 2 correspond to TDialerMode, but 3 is sdNone here and LCD_Only there.
Q_ENUM_NS(TADXDialerMode)
enum class TACFailDelay { ac6_hours, ac15_hours };
// The ordinal is not the hours: ac6_hours is 0 and ac15_hours is 1. There is no value for off,
// unlike in TAddrACFailDelay.
Q_ENUM_NS(TACFailDelay)
enum class TAddrACFailDelay {
    // The ordinal equals the hours, with fdOff as 0, so fd15_hours is 15. TADXACFailDelay runs the
    // same way, but its names begin with "sa", so the stored text of one is not found in the
    // other.
    fdOff, fd1_hour, fd2_hours, fd3_hours, fd4_hours, fd5_hours, fd6_hours, fd7_hours,
    fd8_hours, fd9_hours, fd10_hours, fd11_hours, fd12_hours, fd13_hours, fd14_hours, fd15_hours
};
Q_ENUM_NS(TAddrACFailDelay)
enum class TDialType { Pulse, Tone };
Q_ENUM_NS(TDialType)
enum class TRingType { Any, Normal };
Q_ENUM_NS(TRingType)
enum class TTransmissionTestFrequency { tfNone, tfDaily, tfMonthly };
Q_ENUM_NS(TTransmissionTestFrequency)
enum class TDTMLLevel { ml0, ml1, ml2, ml3, ml4, ml5, ml6, ml7, ml8, ml9, ml10 };
// The ordinal equals the number in the name, 0 to 10; TDTMTLevel below follows the same rule.
Q_ENUM_NS(TDTMLLevel)
enum class TDTMTLevel { mt0, mt1, mt2, mt3, mt4, mt5, mt6, mt7, mt8, mt9, mt10 };
Q_ENUM_NS(TDTMTLevel)
enum class TAccountNotification { Device, Zone, Event };
Q_ENUM_NS(TAccountNotification)
enum class TReceiverType { Active, Inactive };
Q_ENUM_NS(TReceiverType)
enum class TMonth {
    // January is 0, while QDate counts months from 1, so add one when going to QDate and subtract
    // one when coming back.
    January, February, March, April, May, June, July, August, September, October,
    November, December
};
Q_ENUM_NS(TMonth)
enum class TWeekDay { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
// Sunday is 0, whereas Qt::DayOfWeek has Monday as 1 and Sunday as 7. Monday to Saturday agree
// with Qt, so Sunday is the one day that needs converting.
Q_ENUM_NS(TWeekDay)
enum class TDSTWeek { First, Second, Third, Fourth, Last };
// Last is 4, directly after Fourth. It has to be handled as its own case, since a month does not
// always have a fifth such day.
Q_ENUM_NS(TDSTWeek)

// ---- Addressable panels ----
enum class TADXNACType {
    // The latched form of ntContinuous_Non_Silenceable stands at the end as 12, not beside its
    // plain form at 0, so related types are not neighbours and must be tested by name.
    ntContinuous_Non_Silenceable, ntContinuous_Silenceable, ntPallow_Non_Silenceable,
    ntPallow_Audible_Visible_Silence, ntPallow_Audible_Silence, ntTemporal_Non_Silenceable,
    ntTemporal_Silenceable, ntCoder_Basic, ntCoder_Continuous, ntCoder_120_SPM,
    ntCoder_Temporal, ntCity_Tie, ntContinuous_Non_Silenceable_Latched
};
Q_ENUM_NS(TADXNACType)
enum class TADXACFailDelay {
    saOff, sa1_hour, sa2_hours, sa3_hours, sa4_hours, sa5_hours, sa6_hours, sa7_hours,
    sa8_hours, sa9_hours, sa10_hours, sa11_hours, sa12_hours, sa13_hours, sa14_hours, sa15_hours
};
Q_ENUM_NS(TADXACFailDelay)
enum class TADXAutoSignalSilence {
    // The scale jumps from off to 5, so past siOff the number in the name is the ordinal plus 4:
    // si5 is 1, si20 is 16 and si30 is 26.
    siOff, si5, si6, si7, si8, si9, si10, si11, si12, si13, si14, si15, si16, si17, si18,
    si19, si20, si21, si22, si23, si24, si25, si26, si27, si28, si29, si30
};
Q_ENUM_NS(TADXAutoSignalSilence)
enum class TADXInSuiteAutoSignalSilenceTimer {
    // Here there is no jump: the ordinal equals the number in the name, isss10 being 10. The
    // offset of TADXAutoSignalSilence must not be applied.
    isssOff, isss1, isss2, isss3, isss4, isss5, isss6, isss7, isss8, isss9, isss10
};
Q_ENUM_NS(TADXInSuiteAutoSignalSilenceTimer)
enum class TADXVoltage { vo120, vo110, vo115, vo220, vo230, vo240 };
// The order is not by size: vo120 is 0, vo110 is 1 and vo115 is 2. Comparing ordinals does not
// compare voltages.
Q_ENUM_NS(TADXVoltage)
enum class TADXResetInhibit { riOff, ri1_Minute };
Q_ENUM_NS(TADXResetInhibit)
enum class TEventNotification { enZone, enZoneDevice, enDevice };
Q_ENUM_NS(TEventNotification)
enum class TNotificationProp { noEventType, noPrinter, noTelcoAccount, noIPAccount, noCID };
Q_ENUM_NS(TNotificationProp)
enum class TPrinterType { ptSupervised, ptUnsupervised, ptNone };
// The absent case comes last: ptNone is 2, and zero means ptSupervised.
Q_ENUM_NS(TPrinterType)
enum class TLCRAType { Off, LCD_C, LCD, LED, Graphic_Driver };
Q_ENUM_NS(TLCRAType)
enum class TNumExpanders { ne0, ne1, ne2 };
// The ordinal is the number in the name, from 0, in contrast to TNumLoop below, where nl1 is 0 and
// the number is the ordinal plus one.
Q_ENUM_NS(TNumExpanders)
enum class TNumLoop { nl1, nl2, nl3, nl4 };
Q_ENUM_NS(TNumLoop)
enum class TLoopFastGroupRange { grNone, gr1To25, gr101To125, gr126To150, gr151To175 };
// The ranges leave a gap between 25 and 101, so no single formula gives a range's start: ordinal 1
// starts at 1, 2 at 101, 3 at 126 and 4 at 151.
Q_ENUM_NS(TLoopFastGroupRange)
enum class TUserKeyType { NACs, Devices, Zones };
Q_ENUM_NS(TUserKeyType)
enum class TUserKeyFunction { ufNone, ufActivate, ufDisable, ufUnlatch, ufRestore };
Q_ENUM_NS(TUserKeyFunction)
enum class TADXZoneType { szAlarm, szMonitor, szSupervisory, szWaterFlow };
Q_ENUM_NS(TADXZoneType)

// ---- Addressable detectors ----
enum class TSarnaSensitivity { sgMost, sgMore, sgNormal, sgLess, sgLeast };
// The scale descends: sgMost is 0 and sgLeast is 4, so a greater ordinal means a lower
// sensitivity.
Q_ENUM_NS(TSarnaSensitivity)
enum class TSarnaBaseType { Standard, Relay, Isolator, Sounder };
Q_ENUM_NS(TSarnaBaseType)
enum class TSarnaBaseFollowOption {
    // foFollow_None is 5, not 0; a zero value means foFollow_Head.
    foFollow_Head, foFollow_Alarm, foFollow_Alarm_Verify, foFollow_Alarm_PreAlarm,
    foFollow_Riser, foFollow_None
};
Q_ENUM_NS(TSarnaBaseFollowOption)
enum class TSarnaPreAlarm { paNone, pa50, pa55, pa60, pa65, pa70, pa75, pa80, pa85, pa90 };
// Past paNone the number in the name is 45 plus five times the ordinal: pa50 is 1, pa70 is 5 and
// pa90 is 9.
Q_ENUM_NS(TSarnaPreAlarm)

// ---- Addressable loop devices ----
// Device models: the ordinal is the model code of the device catalog (PanelModelID); a name is
// the catalog's model identifier without "_MODEL". Ordinals without a catalog row are fillers.
enum class TDeviceModel {
    // A filler carries its own ordinal in its name, which gives a way to check the count after an
    // edit: Unused_21 must be 21, Unused_44 must be 44 and Unused_72 must be 72. The last value,
    // Sarna2_DUAL_CO, is 87.
    ILLEGAL, Sarna_ION, Sarna_PHOTO_HEAT, Sarna_LASER, Sarna_PHOTO, Sarna_DUCT, Sarna_HEAT,
    Sarna_HEAT_ROR, Sarna_MINI_INPUT, Sarna_INPUT, Sarna_PULL, Sarna_OUTPUT, Sarna_RELAY,
    Sarna_ISOLATOR, Sarna_ZONE, Sarna_INPUT_CLSA, Sarna_OUTPUT_CLSA, Sarna_ZONE_CLSA, Sarna_SOUNDER,
    Sarna_DUAL_INPUT, Sarna_DUAL_RELAY, Unused_21, Sarna_INPUT_RELAY, Sarna_INPUT_OUTPUT,
    Sarna_ZONE_OUTPUT, Qor_PHOTO, Qor_ION, Qor_HEAT, Qor_HEAT_ROR, Sarna_MONITOR_RELAY, Unused_30,
    Unused_31, Unused_32, Sarna_DUAL_INPUT_CLSA, Sarna_DUAL_INPUT_V1, Sarna_DUAL_RELAY_V1,
    Qor_INPUT, Qor_OUTPUT, Qor_RELAY, Qor_ISOLATOR, Qor_PULL, Sarna_MULTI_INPUT,
    Sarna_INPUT_OUTPUT_CLSA, Sarna_REL, Unused_44, Unused_45, Qor_ZONE, Qor_DUCT, Qor_LASER,
    Sarna2_INPUT, Sarna2_INPUT_CLSA, Sarna2_RELAY, Sarna2_ISOLATOR, Qor_MINI_INPUT, Sarna2_PHOTO,
    Sarna2_HEAT, Sarna2_HEAT_ROR, Unused_57, Unused_58, Sarna2_OUTPUT_RELAY, Sarna2_OUTPUT_SUPV,
    Sarna2_OUTPUT_SYNC, Sarna2_ZONE_2WIRE, Sarna2_ZONE_2WIRE_CLSA, Sarna2_ZONE_4WIRE,
    Sarna2_DUAL_INPUT, Sarna2_DUAL_INPUT_CLSA, Sarna2_DUAL_REMOTE, Sarna2_DUAL_IO,
    Sarna2_DUAL_IO_CLSA, Sarna2_PULL, Sarna2_SOUNDER, Unused_72, Sarna_RZI_RELAY, Sarna_RZI_SUPV,
    Sarna2_MINI_MONITOR, Sarna_RZI_ZONE, Sarna_RZI_ZONE_CLSA, Sarna2_RZI_RELAY, Sarna2_RZI_SUPV,
    Sarna2_CO, Sarna2_HEAT_ISO, Sarna2_PHOTO_HEAT_CO, Sarna2_PHOTO_CO, Sarna2_HEAT_CO,
    Sarna2_RZI_ZONE, Sarna2_RZI_ZONE_CLSA, Sarna2_DUAL_CO
};
Q_ENUM_NS(TDeviceModel)
// Device types: the ordinal is the catalog's DeviceTypeID; the files store the name without "dt".
enum class TDeviceTypes {
    // StrToEnum compares with the full name, so text read from a file needs "dt" put in front
    // first: "Smoke" finds nothing, "dtSmoke" gives 4. Zero is a real type, dtZone_Alarm, while
    // dtNone is 36. Names of class A forms cannot be built by adding a suffix, since
    // dtRemote_ACFail pairs with dtRemote_AC_Fail_Class_A.
    dtZone_Alarm, dtZone_Water_Flow, dtZone_Supervisory, dtZone_Monitor, dtSmoke, dtSmoke_Heat,
    dtSmoke_Verified, dtHeat, dtHeat_ROR, dtDuct_Alarm, dtDuct_Supervisory_Latching,
    dtDuct_Supervisory_Non_Latching, dtPull_Station, dtWater_Flow, dtWater_Flow_Retard,
    dtSupervisory_Latching, dtSupervisory_Non_Latching, dtMonitor, dtRemote_Reset, dtRemote_Drill,
    dtRemote_Signal_Silence, dtRemote_ACFail, dtAlarm, dt2Wire_Alarm, dt2Wire_Alarm_Verify,
    dt2Wire_Alarm_Class_A, dt2Wire_Alarm_Verify_Class_A, dtAlarm_Class_A, dtPull_Station_Class_A,
    dtHeat_Class_A, dtSmoke_Class_A, dtWater_Flow_Class_A, dtSupervisory_Latching_Class_A,
    dtSupervisory_Non_Latching_Class_A, dtMonitor_Class_A, dtRemote_AC_Fail_Class_A, dtNone,
    dtRemote_Test_Station, dtRelay_Non_Silenceable, dtRealy_Silence, dtRelay_Silence_NC,
    dtRelay_Silence_NO, dtRelay_Non_Silence_NC, dtRelay_Non_Silence_NO, dtSupervised_Output,
    dtSupervised_Output_Class_A, dtContinuous_Non_Silenceable_Class_A,
    dtContinuous_Silenceable_Class_A, dtContinuous_Non_Silenceable, dtContinuous_Silenceable,
    dtPallow_Non_Silenceable, dtPallow_Audible_Visible_Silence, dtPallow_Audible_Silence,
    dtTemporal_Non_Silenceable, dtTemporal_Silenceable, dtCoder_Basic, dtCoder_Continuous,
    dtCoder_120_SPM, dtCoder_Temporal, dtCity_Tie, dtPrinter_Supervised, dtPrinter_Unsupervised,
    dtPrinter_None_Zelcor, dtAnnunciator_OFF, dtAnnunciator_LCD_CC, dtAnnunciator_LCD_CC1_LED_24X,
    dtAnnunciator_LCD_CC2_LED_24X, dtAnnunciator_LCD, dtAnnunciator_LCD_1_LED_24X,
    dtAnnunciator_LCD_2_LED_24X, dtAnnunciator_LED_CC, dtAnnunciator_LED_CC_1_LED_24X,
    dtAnnunciator_LED_CC_2_LED_24X, dtAnnunciator_GCI, dtAnnunciator_GCI_1_LED_24X,
    dtAnnunciator_GCI_2_LED_24X, dtPanel_Event, dtPanel_Event_Alarm, dtPanel_Event_Monitor,
    dtPanel_Event_Supervisory, dtUnlatchOutputs, dtContinuous_Non_Silenceable_Latched,
    dtSupervised_Outputs_Latched, dtContinuous_Non_Silenceable_Latched_Class_A,
    dtSupervised_Outputs_Latched_Class_A, dtRelay_Non_Silenceable_Latched,
    dtRelay_Non_Silence_NO_Latched, dtRelay_Non_Silence_NC_Latched, dtAuto_Synch_Silenceable,
    // The dtOutput_Future_Use values hold places in the catalog's numbering; dropping one would
    // lower the ordinal of each type after it.
    dtAuto_Synch_Non_Silenceable, dtOutput_Future_Use3, dtOutput_Future_Use4, dtOutput_Future_Use5,
    dtOutput_Future_Use6, dtOutput_Future_Use7, dtOutput_Future_Use8, dtOutput_Future_Use9,
    dtOutput_Future_Use10, dtOutput_Future_Use11, dtOutput_Future_Use12, dtOutput_Future_Use13,
    dtOutput_Future_Use14, dtHeat_Smoke_Alarm, dtHeat_Supv_Smoke_Latching,
    dtHeat_Supv_Smoke_Non_Latching, dtCO_Alarm, dtCO_Supv_Latching, dtCO_Supv_Non_Latching,
    dtCO_Monitor_Latching, dtCO_Monitor_Non_Latching, dtSmokeHeat_CO_Alarm,
    dtSmokeHeat_CO_Monitor_Latching, dtSmokeHeat_CO_Monitor_Non_Latching,
    dtSmokeHeat_CO_Supv_Latching, dtSmokeHeat_CO_Supv_Non_Latching, dtSmoke_CO_Alarm,
    dtSmoke_CO_Monitor_Latching, dtSmoke_CO_Monitor_Non_Latching, dtSmoke_CO_Supv_Latching,
    dtSmoke_CO_Supv_Non_Latching, dtHeat_Fixed_CO_Supv_Latching, dtHeat_Fixed_CO_Supv_Non_Latching,
    dtHeat_ROR_CO_Supv_Latching, dtHeat_ROR_CO_Supv_Non_Latching, dtHeat_Fixed_CO_Alarm,
    dtHeat_ROR_CO_Alarm, dtHeat_Fixed_CO_Monitor_Latching, dtHeat_Fixed_CO_Monitor_Non_Latching,
    dtHeat_ROR_CO_Monitor_Latching, dtHeat_ROR_CO_Monitor_Non_Latching, dtWaterFlow_NoDelay,
    dtWaterFlow_NoDelay_ClsA, dtSmokeSupvLatch_COAlarm, dtSmokeSupvLatch_COSupvLatch,
    dtSmokeSupvLatch_COSupvNonLatch, dtSmokeSupvLatch_COMonitorLatch,
    dtSmokeSupvLatch_COMonitorNonLatch, dtSmokeSupvNonLatch_COAlarm,
    dtSmokeSupvNonLatch_COSupvLatch, dtSmokeSupvNonLatch_COSupvNonLatch,
    dtSmokeSupvNonLatch_COMonitorLatch, dtSmokeSupvNonLatch_COMonitorNonLatch,
    dtSmoke_Verified_COAlarm, dtSmoke_Verified_COSupvLatch, dtSmoke_Verified_COSupvNonLatch,
    dtSmoke_Verified_COMonitorLatch, dtSmoke_Verified_COMonitorNonLatch
};
Q_ENUM_NS(TDeviceTypes)

} // namespace zel
