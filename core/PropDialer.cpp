/*
 * Fills in the default dialer settings and describes the rows to be edited: value texts, base
 * types and limits. The constructor writes the fields directly, so SetCallBack_Enable does not run
 * while the object is being built. Later changes to CallBack_Enable go through that setter, which
 * also switches the CallBack_Number row on or off.
 */
#include "core/PropDialer.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"
#include "core/DialerPhone.h"

namespace zel {

TPropDialer::TPropDialer(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Dialer_"));

    fDialer_Mode = TDialerMode::Dual_Line_Dialer;
    fCallBack_Enable = TNoYes::No;
    fTransmission_Test_Frequency = TTransmissionTestFrequency::tfDaily;
    fTransmission_Test_Time = QStringLiteral("12:00");
    fRing_Type = TRingType::Any;
    fRings_To_Answer = 5;
    fAC_Fail_Delay = TACFailDelay::ac6_hours;
    fAddr_AC_Fail_Delay = TAddrACFailDelay::fd3_hours;
    fLine_1_Dialing = TDialType::Tone;
    fLine_2_Dialing = TDialType::Tone;
    fSwinger_Shutdown = 0;
    fAddr_Transmission_Test_Frequency = 0;

    AddValueDisplayStr(QStringLiteral("Dialer_Mode"), QStringLiteral("Modem_Only"), Tr("Modem/LCD"));
    AddBaseType(QStringLiteral("Phone_Number"), TBaseType::btModemPhone);
    AddMaxLength(QStringLiteral("Phone_Number"), 32);
    AddBaseType(QStringLiteral("CallBack_Number"), TBaseType::btModemPhone);
    DeclareDialerPhone(*this, QStringLiteral("CallBack_Number"));
    const QString frequency = QStringLiteral("Transmission_Test_Frequency");
    AddValueDisplayStr(frequency, QStringLiteral("tfNone"), Tr("None"));
    AddValueDisplayStr(frequency, QStringLiteral("tfDaily"), Tr("Daily"));
    AddValueDisplayStr(frequency, QStringLiteral("tfMonthly"), Tr("Monthly"));
    AddBaseType(QStringLiteral("Transmission_Test_Time"), TBaseType::btTime);
    // The two %d of the message stand for the limits, so it reads "must be between 0 and 15"; keep
    // their order, lower limit first.
    DeclareRange(this, QStringLiteral("Rings_To_Answer"), 0, 15, "Rings to answer must be between %d and %d");
    AddValueDisplayStr(QStringLiteral("AC_Fail_Delay"), QStringLiteral("ac6_hours"), Tr("6 hours"));
    AddValueDisplayStr(QStringLiteral("AC_Fail_Delay"), QStringLiteral("ac15_hours"), Tr("15 hours"));
    const QString addrDelay = QStringLiteral("Addr_AC_Fail_Delay");
    AddValueDisplayStr(addrDelay, QStringLiteral("fdOff"), Tr("Off"));
    AddValueDisplayStr(addrDelay, QStringLiteral("fd1_hour"), Tr("1 hour"));
    // Covers the plural names from 2 to 15: the default fd3_hours shows as "3 hours". Off and the
    // singular fd1_hour do not fit the pattern and are written out above.
    DeclareNumberedValueTexts(this, addrDelay, QStringLiteral("fd"), 2, 15, " hours", QStringLiteral("_hours"));
    DeclareRange(this, QStringLiteral("Swinger_Shutdown"), 0, 255, "Swinger Shutdown must be between %d and %d");
    DeclareRange(this, QStringLiteral("Addr_Transmission_Test_Frequency"), 0, 45,
                 "Test Frequency must be between %d and %d");
}

void TPropDialer::SetCallBack_Enable(const TNoYes& value)
{
    fCallBack_Enable = value;
    AfterSetProperty(QStringLiteral("CallBack_Enable"));
    // Tests the field, not the argument, after AfterSetProperty has run, so the row follows the
    // value the property holds at that point.
    if (fCallBack_Enable == TNoYes::Yes)
        Enable(QStringLiteral("CallBack_Number"));
    else
        Disable(QStringLiteral("CallBack_Number"));
}

} // namespace zel
