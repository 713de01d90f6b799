/*
 * Pins the names and ordinals of the enumerations whose values are stored as text, and the
 * conversions between the two. A table drives one parameterised test that takes each row from
 * ordinal to name and back, the way back in three letter cases. Two separate tests cover what a
 * table of valid names cannot: repeated look-ups across different enumerations, and texts or
 * ordinals that match nothing. Renaming, inserting or reordering a value changes what stored text
 * means, so a failing row points at a compatibility question as well as at a wrong number.
 */
#include "core/EnumNames.h"
#include "core/Enumerations.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

// One row checks a single value, plus the size of its whole enumeration. An enumeration may have
// several rows, which then repeat the same count.
struct EnumCase {
    QMetaEnum meta;
    // Number of names in the enumeration. It catches a value added or removed between the ones
    // that have rows: TPanelType has 23 names, but rows for ordinals 0, 9 and 22 alone.
    int count;
    int ordinal;
    // The exact spelling, prefix included. It also ends the test's name, so it must differ between
    // rows of one enumeration.
    const char* name;
};

// GoogleTest finds this by argument type and prints "TNoYes::Yes" in its reports instead of the
// raw bytes of the row.
void PrintTo(const EnumCase& c, std::ostream* os) { *os << c.meta.name() << "::" << c.name; }

class EnumerationTable : public ::testing::TestWithParam<EnumCase> {};

// Names come out in their declared spelling but are accepted in any letter case, so the reverse
// look-up is tried as written, in lower case and in capitals.
TEST_P(EnumerationTable, NameAndOrdinalAreTheStoredForm)
{
    const EnumCase& c = GetParam();
    EXPECT_EQ(c.meta.keyCount(), c.count) << c.meta.name();
    EXPECT_EQ(EnumNameOf(c.meta, c.ordinal), QString::fromLatin1(c.name)) << c.meta.name();
    // An unknown name yields an empty optional. The fallback -1 turns that into a failed
    // comparison, as no row has a negative ordinal.
    EXPECT_EQ(EnumValueOf(c.meta, QString::fromLatin1(c.name)).value_or(-1), c.ordinal);
    EXPECT_EQ(EnumValueOf(c.meta, QString::fromLatin1(c.name).toLower()).value_or(-1), c.ordinal);
    EXPECT_EQ(EnumValueOf(c.meta, QString::fromLatin1(c.name).toUpper()).value_or(-1), c.ordinal);
}

// Stored values are looked up again and again: a repeated look-up answers as the first did, and
// a spelling known to one enumeration gives nothing for another that lacks it.
TEST(EnumValueOf, RepeatedLookUpsKeepEachEnumerationApart)
{
    // The second round asks the same questions once the first has been answered, so an answer
    // remembered wrongly, a miss included, shows up there; the trace names the round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(EnumValueOf(MetaEnumOf<TNoYes>(), QStringLiteral("yes")).value_or(-1), 1);
        EXPECT_EQ(EnumValueOf(MetaEnumOf<TClassType>(), QStringLiteral("a")).value_or(-1), 1);
        // "yes" was found in TNoYes just before, and "a" in TClassType, both with ordinal 1.
        // Remembering a spelling without its enumeration would make these two crossed look-ups
        // succeed.
        EXPECT_FALSE(EnumValueOf(MetaEnumOf<TClassType>(), QStringLiteral("yes")));
        EXPECT_FALSE(EnumValueOf(MetaEnumOf<TNoYes>(), QStringLiteral("a")));
        EXPECT_FALSE(EnumValueOf(MetaEnumOf<TNoYes>(), QStringLiteral("Maybe")));
        EXPECT_FALSE(EnumValueOf(MetaEnumOf<TNoYes>(), QString()));
    }
}

// First value, last value and the values other parts single out, for every enumeration.
INSTANTIATE_TEST_SUITE_P(AllTypes, EnumerationTable, ::testing::Values(
    EnumCase{MetaEnumOf<TBaseType>(), 19, 18, "btIPAddress"},
    EnumCase{MetaEnumOf<TErrorType>(), 5, 4, "NoValid"},
    EnumCase{MetaEnumOf<TLanguage>(), 4, 3, "PT_BR"},
    EnumCase{MetaEnumOf<TCountry>(), 3, 2, "International"},
    EnumCase{MetaEnumOf<TAuthority>(), 5, 3, "auOperator"},
    EnumCase{MetaEnumOf<TChannel>(), 7, 5, "ADX_Wyd"},
    EnumCase{MetaEnumOf<TPanelType>(), 23, 0, "TorA"},
    EnumCase{MetaEnumOf<TPanelType>(), 23, 22, "SarnB"},
    EnumCase{MetaEnumOf<TPanelType>(), 23, 9, "TornelA"},
    EnumCase{MetaEnumOf<TConnectionType>(), 3, 2, "ctTcpIp"},
    EnumCase{MetaEnumOf<TComPort>(), 8, 7, "COM8"},
    EnumCase{MetaEnumOf<TParity>(), 3, 2, "prEven"},
    EnumCase{MetaEnumOf<TNoYes>(), 2, 1, "Yes"},
    EnumCase{MetaEnumOf<TResetInhibit>(), 2, 1, "ss1Minute"},
    EnumCase{MetaEnumOf<TAutoSignalSilence>(), 2, 1, "as20Minutes"},
    EnumCase{MetaEnumOf<TDialerModel>(), 2, 1, "VOXDACT"},
    EnumCase{MetaEnumOf<TZoneType>(), 8, 4, "WaterFlow_No_Retard"},
    EnumCase{MetaEnumOf<TVoxZoneType>(), 11, 2, "ppWaterFlow_Retard"},
    EnumCase{MetaEnumOf<TVoxZoneType>(), 11, 10, "ppCross_Zone_Alarm"},
    EnumCase{MetaEnumOf<TClassType>(), 2, 0, "B"},
    EnumCase{MetaEnumOf<TVoxClassType>(), 3, 2, "ppParallel"},
    EnumCase{MetaEnumOf<TOutputType>(), 3, 2, "Temporal"},
    EnumCase{MetaEnumOf<TVoxOutputType>(), 6, 5, "ppCity_Tie"},
    EnumCase{MetaEnumOf<TRemoteModule>(), 3, 2, "Present"},
    EnumCase{MetaEnumOf<TPanelOperatingMode>(), 3, 2, "Sprinkler_Supervisory"},
    EnumCase{MetaEnumOf<TRRMCommonMode>(), 2, 1, "Matrix"},
    EnumCase{MetaEnumOf<TDisableLockOut>(), 4, 3, "loAll"},
    EnumCase{MetaEnumOf<TppWaterFlowDelay>(), 31, 30, "wd150"},
    EnumCase{MetaEnumOf<TAccountType>(), 4, 3, "Both"},
    EnumCase{MetaEnumOf<TADXAccountType>(), 4, 3, "atAccount_1_2"},
    EnumCase{MetaEnumOf<TEventFormat>(), 2, 1, "rf42"},
    EnumCase{MetaEnumOf<TDialerMode>(), 4, 2, "Modem_Only"},
    EnumCase{MetaEnumOf<TADXDialerMode>(), 4, 3, "sdNone"},
    EnumCase{MetaEnumOf<TACFailDelay>(), 2, 1, "ac15_hours"},
    EnumCase{MetaEnumOf<TAddrACFailDelay>(), 16, 15, "fd15_hours"},
    EnumCase{MetaEnumOf<TDialType>(), 2, 1, "Tone"},
    EnumCase{MetaEnumOf<TRingType>(), 2, 1, "Normal"},
    EnumCase{MetaEnumOf<TTransmissionTestFrequency>(), 3, 2, "tfMonthly"},
    EnumCase{MetaEnumOf<TDTMLLevel>(), 11, 10, "ml10"},
    EnumCase{MetaEnumOf<TDTMTLevel>(), 11, 10, "mt10"},
    EnumCase{MetaEnumOf<TAccountNotification>(), 3, 2, "Event"},
    EnumCase{MetaEnumOf<TReceiverType>(), 2, 1, "Inactive"},
    EnumCase{MetaEnumOf<TMonth>(), 12, 11, "December"},
    EnumCase{MetaEnumOf<TWeekDay>(), 7, 6, "Saturday"},
    EnumCase{MetaEnumOf<TDSTWeek>(), 5, 4, "Last"},
    EnumCase{MetaEnumOf<TADXNACType>(), 13, 12, "ntContinuous_Non_Silenceable_Latched"},
    EnumCase{MetaEnumOf<TADXACFailDelay>(), 16, 15, "sa15_hours"},
    EnumCase{MetaEnumOf<TADXAutoSignalSilence>(), 27, 1, "si5"},
    EnumCase{MetaEnumOf<TADXAutoSignalSilence>(), 27, 26, "si30"},
    EnumCase{MetaEnumOf<TADXInSuiteAutoSignalSilenceTimer>(), 11, 10, "isss10"},
    EnumCase{MetaEnumOf<TADXVoltage>(), 6, 5, "vo240"},
    EnumCase{MetaEnumOf<TADXResetInhibit>(), 2, 1, "ri1_Minute"},
    EnumCase{MetaEnumOf<TEventNotification>(), 3, 2, "enDevice"},
    EnumCase{MetaEnumOf<TNotificationProp>(), 5, 4, "noCID"},
    EnumCase{MetaEnumOf<TPrinterType>(), 3, 2, "ptNone"},
    EnumCase{MetaEnumOf<TLCRAType>(), 5, 4, "Graphic_Driver"},
    EnumCase{MetaEnumOf<TNumExpanders>(), 3, 2, "ne2"},
    EnumCase{MetaEnumOf<TNumLoop>(), 4, 3, "nl4"},
    EnumCase{MetaEnumOf<TLoopFastGroupRange>(), 5, 4, "gr151To175"},
    EnumCase{MetaEnumOf<TUserKeyType>(), 3, 2, "Zones"},
    EnumCase{MetaEnumOf<TUserKeyFunction>(), 5, 4, "ufRestore"},
    EnumCase{MetaEnumOf<TADXZoneType>(), 4, 3, "szWaterFlow"},
    EnumCase{MetaEnumOf<TSarnaSensitivity>(), 5, 4, "sgLeast"},
    EnumCase{MetaEnumOf<TSarnaBaseType>(), 4, 3, "Sounder"},
    EnumCase{MetaEnumOf<TSarnaBaseFollowOption>(), 6, 5, "foFollow_None"},
    EnumCase{MetaEnumOf<TSarnaPreAlarm>(), 10, 9, "pa90"}),
    [](const ::testing::TestParamInfo<EnumCase>& info) {
        // Joins enumeration and value, as in TPanelType_SarnB, because the enumeration alone would
        // repeat where it has several rows.
        return std::string(info.param.meta.name()) + "_" + info.param.name;
    });

TEST(EnumNames, UnknownTextsAreNoValue)
{
    // The prefix belongs to the stored name: "auOperator" is known, "Operator" is not.
    EXPECT_FALSE(StrToEnum<TAuthority>(QStringLiteral("Operator")));
    EXPECT_FALSE(StrToEnum<TNoYes>(QString()));
    // Letter case is ignored but blanks are not: the trailing space makes this an unknown text.
    EXPECT_FALSE(StrToEnum<TNoYes>(QStringLiteral("Yes ")));
    EXPECT_EQ(StrToEnum<TNoYes>(QStringLiteral("yEs")), TNoYes::Yes);
    EXPECT_EQ(EnumToStr(TAuthority::auOperator), QStringLiteral("auOperator"));
    // TNoYes has the ordinals 0 and 1; one outside them gives an empty name, not a neighbouring
    // value.
    EXPECT_TRUE(EnumNameOf(MetaEnumOf<TNoYes>(), 7).isEmpty());
}

} // namespace
