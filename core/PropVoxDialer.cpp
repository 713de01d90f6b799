/*
 * Sets up the Vox dialer's property object once, in its constructor: defaults first, then the
 * captions, limits and error texts that go with each setting. Defaults are assigned straight to
 * the fields, so no setter runs during construction. The metadata of the added settings is keyed
 * by capital names, while settings this class does not add keep their mixed-case names.
 */
#include "core/PropVoxDialer.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"
#include "core/DialerPhone.h"
#include "core/EnumNames.h"

namespace zel {

namespace {

// The texts of the month, week and weekday values read like their value names.
template <typename E>
void AddValueTextsAsNames(TPropBase* object, const QString& propName)
{
    // Each enum name serves both as the stored value and, localized, as its text: April is shown
    // as the translation of "April".
    for (const QString& value : EnumNames(MetaEnumOf<E>()))
        object->AddValueDisplayStr(propName, value, LocalizeText(value));
}

} // namespace

TPropVoxDialer::TPropVoxDialer(QObject* owner) : TPropDialer(owner)
{
    SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    SetHelpPrefix(QStringLiteral("Dialer_"));

    fAccount_1_Restore = TNoYes::Yes;
    fAccount_2_Restore = TNoYes::Yes;
    fGround_Fault = TNoYes::Yes;
    fBlind_Call_Dial = TNoYes::Yes;
    fTest_Message_Frequency = 1;
    // Together these defaults start daylight saving on the first Sunday of April at hour 2 and end
    // it on the last Sunday of October at hour 2.
    fDST_ADjustment = 60;
    fDST_Start_Month = TMonth::April;
    fDST_End_Month = TMonth::October;
    fDST_Start_Week = TDSTWeek::First;
    fDST_End_Week = TDSTWeek::Last;
    fDST_Start_Weekday = TWeekDay::Sunday;
    fDST_End_Weekday = TWeekDay::Sunday;
    fDST_Start_Hour = 2;
    fDST_End_Hour = 2;

    // The metadata of the added settings is declared under their stored (capital) names.
    AddDescDisplayStr(QStringLiteral("BLIND_CALL_DIAL"), Tr("Force Dial"));
    AddDescDisplayStr(QStringLiteral("TEST_MESSAGE_FREQUENCY"), Tr("Transmission Test Frequency"));
    AddValueTextsAsNames<TDSTWeek>(this, QStringLiteral("DST_START_WEEK"));
    AddValueTextsAsNames<TDSTWeek>(this, QStringLiteral("DST_END_WEEK"));
    AddValueTextsAsNames<TMonth>(this, QStringLiteral("DST_START_MONTH"));
    AddValueTextsAsNames<TMonth>(this, QStringLiteral("DST_END_MONTH"));
    AddValueTextsAsNames<TWeekDay>(this, QStringLiteral("DST_START_WEEKDAY"));
    AddValueTextsAsNames<TWeekDay>(this, QStringLiteral("DST_END_WEEKDAY"));
    for (const char* name : {"DST_ADJUSTMENT", "DST_START_MONTH", "DST_END_MONTH", "DST_START_WEEK", "DST_END_WEEK",
                             "DST_START_WEEKDAY", "DST_END_WEEKDAY", "DST_START_HOUR", "DST_END_HOUR"})
        Hidden(QLatin1String(name));
    AddBaseType(QStringLiteral("DAYLIGHT_SAVING_TIME"), TBaseType::btDaylightSaving);

    // Must come before the AddErrors call below, which reads this limit back to build its text:
    // "Adjustment value must be from 0 to 255".
    AddMaxValue(QStringLiteral("DST_ADJUSTMENT"), 255);
    DeclareRange(this, QStringLiteral("DST_START_HOUR"), 0, 23, "value must be between %d and %d");
    DeclareRange(this, QStringLiteral("DST_END_HOUR"), 0, 23, "value must be between %d and %d");
    DeclareRange(this, QStringLiteral("TEST_MESSAGE_FREQUENCY"), 0, 45,
                 "Test message frequency value must be between %d and %d");
    AddMaxLength(QStringLiteral("Phone_Number"), 32);
    DeclareDialerPhone(*this, QStringLiteral("CallBack_Number"));
    AddErrors(QStringLiteral("DST_ADJUSTMENT"), TErrorType::MaxVal,
              FormatTr("Adjustment value must be from 0 to %d", {MaxValue(QStringLiteral("DST_ADJUSTMENT"))}));

    // TEST_MESSAGE_FREQUENCY already carries the caption "Transmission Test Frequency", so this
    // setting stays hidden.
    Hidden(QStringLiteral("Transmission_Test_Frequency"));
}

} // namespace zel
