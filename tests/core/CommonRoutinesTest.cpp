/*
 * Checks the shared helpers for bits, text, dates, masks and names against fixed inputs and exact
 * results, mostly by running a small table of cases through one function. Several helpers depend
 * on process-wide state: the default QLocale, the current TResStrings table and the program
 * values. A test that installs a locale or a translation table saves the old one and puts it back,
 * so that the order in which tests run does not matter to the others. Received and Packed build
 * raw panel values, so that the decoders can be tested from readable numbers.
 */
#include "core/CommonRoutines.h"
#include "core/ProgramDate.h"
#include "core/ConvPropRules.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropText.h"
#include "core/ResStrings.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zel;

namespace {

// Makes the "user's locale" of the date routines a known one for the duration of a test.
class LocaleGuard {
public:
    // The default-constructed QLocale is a copy of the current default, so it has to be taken in
    // the initializer, before the body replaces that default.
    explicit LocaleGuard(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    // Guards may nest: an inner one puts back the locale the outer one installed, as in the locale
    // loop of DayCountTexts.
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// ---- Bytes and bits ----

TEST(CommonRoutines, ByteSwaps)
{
    EXPECT_EQ(SwapWord(0x1122), 0x2211);
    EXPECT_EQ(SwapWord(0x00FF), 0xFF00);
    EXPECT_EQ(SwapDWord(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapDWord(0x000000FFu), 0xFF000000u);
    EXPECT_EQ(SwapDWord(SwapDWord(0xDEADBEEFu)), 0xDEADBEEFu);
}

// Bit numbers wrap at 32 instead of being refused: 37 tests bit 5, which 0x20 has, and 68 tests
// bit 4, which it lacks.
TEST(CommonRoutines, BitTestsTakeTheBitNumberModulo32)
{
    EXPECT_TRUE(IsBitSet(1u, 0));
    EXPECT_FALSE(IsBitSet(1u, 1));
    EXPECT_TRUE(IsBitSet(0x80000000u, 31));
    EXPECT_TRUE(IsBitSet(0x20u, 5 + 32));
    EXPECT_FALSE(IsBitSet(0x20u, 4 + 64));

    quint8 value = 0x81;
    // SetBits changes its argument in place and only adds bits: 0x81 with 0x06 gives 0x87, and
    // adding 0x01, already set, changes nothing.
    SetBits(value, 0x06);
    EXPECT_EQ(value, 0x87);
    SetBits(value, 0x01);
    EXPECT_EQ(value, 0x87);
}

TEST(CommonRoutines, SetBitStateChangesOnlyThatBit)
{
    EXPECT_EQ(SetBitState(5u, 0, false), 4u);
    EXPECT_EQ(SetBitState(4u, 0, true), 5u);
    // Bit 33 wraps to bit 1, hence the value 2.
    EXPECT_EQ(SetBitState(0u, 33, true), 2u);
    EXPECT_EQ(SetBitState(0xFFFFFFFFu, 31, false), 0x7FFFFFFFu);
    EXPECT_EQ(SetBitState(0x10u, 4, true), 0x10u);
    EXPECT_EQ(SetBitState(0x10u, 3, false), 0x10u);
}

// ---- Text ----

// Each "%d" takes the next number in turn; placeholders beyond the numbers stay as they are. An
// untranslated text fills alike, whether its bytes are all ASCII or not.
TEST(CommonRoutines, FillNumbersReplacesEachPlaceholderInTurn)
{
    struct TCase {
        const char* text;
        // An initializer_list does not own its numbers. They live as long as the table here
        // because the rows are braced in place; rows built by a helper function would be left
        // pointing at dead arrays.
        std::initializer_list<int> numbers;
        const char* filled;
    };
    // There is no escape for a percent sign: "%%d" keeps its first "%" and has the following "%d"
    // replaced, giving "%5". The lowest int is written as a subtraction because the literal
    // 2147483648 does not fit an int.
    const TCase cases[] = {
        {"Loop %d, Index %d Received", {4, 250}, "Loop 4, Index 250 Received"},
        {"%d%d", {0, -2147483647 - 1}, "0-2147483648"},
        {"Range %d to %d", {7}, "Range 7 to %d"},
        {"100%% %d \xc3\xa9", {3}, "100%% 3 \xc3\xa9"},
        {"%%d and %", {5}, "%5 and %"},
        {"%", {5}, "%"},
        {"No number", {1}, "No number"},
        {"", {}, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FillNumbers(QString::fromUtf8(c.text), c.numbers), QString::fromUtf8(c.filled)) << c.text;
        EXPECT_EQ(FormatTr(c.text, c.numbers), QString::fromUtf8(c.filled)) << c.text;
    }
}

// The number is the total width wanted, not the count of characters to add, and a text already
// that long or longer comes back uncut.
TEST(CommonRoutines, Padding)
{
    EXPECT_EQ(PadLeft("7", 3, u'0'), "007");
    EXPECT_EQ(PadRight("7", 3, u' '), "7  ");
    EXPECT_EQ(PadRight("abcd", 2, u'x'), "abcd");
    EXPECT_EQ(PadLeft("abcd", 4, u'x'), "abcd");
    EXPECT_EQ(PadLeft("", 2, u'-'), "--");
}

// The first argument is what to strip and the second is the text. Stripping repeats, so "xabab"
// loses both "ab", while leading matches stay. An empty first argument must leave the text alone,
// although every text formally ends with it.
TEST(CommonRoutines, RemoveTrailing)
{
    EXPECT_EQ(RemoveTrailing(" ", "Zone 1   "), "Zone 1");
    EXPECT_EQ(RemoveTrailing(" ", "    "), "");
    EXPECT_EQ(RemoveTrailing(" ", " lead"), " lead");
    EXPECT_EQ(RemoveTrailing("ab", "xabab"), "x");
    EXPECT_EQ(RemoveTrailing("", "text  "), "text  ");
}

// ---- Serial numbers, packed dates, BCD times ----

quint32 Received(quint32 prefix, quint32 number)
{
    // The number has to fit 24 bits, or its upper part would be mixed into the prefix. Prefix 1
    // with 234567 is 0x01039447 before the swap.
    return SwapDWord((prefix << 24) | number); // the panel sends the value big-endian
}

// The text is a two-digit prefix, a seven-digit number and a check digit that brings the weighted
// sum up to a multiple of ten. Digits in odd places count three times: 010234567 gives 3 x 15 + 13
// = 58, so the check is 2. The overlong number agrees with a sum over its first nine digits alone,
// 3 x 16 + 15 = 63, check 7.
TEST(CommonRoutines, SerialNumberTextWithCheckDigit)
{
    struct Case {
        quint32 received;
        const char* text;
    } cases[] = {
        {Received(1, 234567), "0102345672"},   // sum 58, check 2
        {Received(12, 3456789), "1234567895"}, // sum 95, check 5
        {Received(0, 0), "0000000000"},
        {Received(63, 9999999), "6399999994"}, // sum 156
        {Received(0x40 | 1, 234567), "0102345672"}, // bits 30 and 31 are not part of the prefix
        {Received(0, 0xFFFFFF), "00167772157"}, // a number above 9999999 gives more digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(SerialNumberText(c.received), c.text);
}

// The month takes bits 12 to 15 and the day bits 0 to 4. The years since 1990 are split, low four
// bits in 8 to 11 and high three in 5 to 7. For 5 March 2024 the offset 34 is 2 x 16 + 2, giving
// 0x3245. Nothing is range-checked, which lets the test pack month 13 or day 0.
quint16 Packed(int year, int month, int day)
{
    const int offset = year - 1990;
    return static_cast<quint16>((month << 12) | ((offset % 16) << 8) | ((offset / 16) << 5) | day);
}

TEST(CommonRoutines, PackedDates)
{
    // Whatever is not a real calendar date decodes to this day. It lies before 1990, the first
    // year that can be packed, so it cannot be mistaken for a decoded date.
    const QDate fallback(1980, 1, 1);
    EXPECT_EQ(PackedDateToDate(0), fallback);
    EXPECT_EQ(PackedDateToDate(Packed(2005, 6, 15)), QDate(2005, 6, 15));
    EXPECT_EQ(PackedDateToDate(Packed(2024, 3, 5)), QDate(2024, 3, 5));
    EXPECT_EQ(PackedDateToDate(Packed(1990, 12, 31)), QDate(1990, 12, 31));
    EXPECT_EQ(PackedDateToDate(Packed(2117, 1, 1)), QDate(2117, 1, 1)); // the highest year
    EXPECT_EQ(PackedDateToDate(Packed(2020, 5, 0)), fallback);   // day 0
    EXPECT_EQ(PackedDateToDate(Packed(2020, 0, 10)), fallback);  // month 0
    EXPECT_EQ(PackedDateToDate(Packed(2020, 13, 10)), fallback); // month 13
    EXPECT_EQ(PackedDateToDate(Packed(2021, 2, 30)), fallback);  // 30 February
    EXPECT_EQ(PackedDateToDate(Packed(2020, 2, 29)), QDate(2020, 2, 29));
}

// Minutes land in the high byte and hours in the low one. Characters are taken by position, with
// the third skipped as the separator.
TEST(CommonRoutines, TimeTextToBCDWord)
{
    EXPECT_EQ(TimeTextToBCDWord("23:59"), 0x5923);
    EXPECT_EQ(TimeTextToBCDWord("07:30"), 0x3007);
    EXPECT_EQ(TimeTextToBCDWord("00:00"), 0x0000);
    // Missing and non-digit characters count 0.
    EXPECT_EQ(TimeTextToBCDWord("12:3"), 0x3012);
    // A lone "7" stands in the tens place of the hour, so it reads as 70 and not as 07.
    EXPECT_EQ(TimeTextToBCDWord("7"), 0x0070);
    EXPECT_EQ(TimeTextToBCDWord(""), 0x0000);
    EXPECT_EQ(TimeTextToBCDWord("ab:c9"), 0x0900);
}

// The first two characters form the low byte and the next two the high byte. Hex letters count as
// digits, and other or missing characters count 0.
TEST(CommonRoutines, DigitsToNibbleWord)
{
    EXPECT_EQ(DigitsToNibbleWord("1234"), 0x3412);
    EXPECT_EQ(DigitsToNibbleWord("abcd"), 0xCDAB);
    EXPECT_EQ(DigitsToNibbleWord("12"), 0x0012);
    EXPECT_EQ(DigitsToNibbleWord("1x3z"), 0x3010);
}

// Bits 6 and 7 of the association hold the key number. Each key has its own function mask, from
// which association bit 5 removes mask bit 4 and association bit 4 removes mask bit 0: key 3
// starts at 51, and 0xF0 leaves 51 - 16 - 1 = 34.
TEST(CommonRoutines, UserKeyAssociation)
{
    struct Case {
        quint8 association;
        quint64 key;
        quint64 function;
    } cases[] = {
        {0x00, 0, 17},
        {0x30, 0, 17},          // bits 4 and 5 mean nothing without a key
        {0x80, 1, 49},          // key 1: bits 0, 4, 5
        {0xA0, 1, 33},          // key 1 with bit 5: bit 4 cleared
        {0x40, 2, 19},          // key 2: bits 0, 1, 4
        {0x50, 2, 18},          // key 2 with bit 4: bit 0 cleared
        {0xC0, 3, 51},
        {0xF0, 3, 34},
    };
    for (const Case& c : cases) {
        // Neither value is 99 in the table, so an output the decoder fails to write shows up, even
        // where 0 is expected.
        quint64 key = 99, function = 99;
        DecodeUserKeyAssociation(c.association, key, function);
        EXPECT_EQ(key, c.key) << int(c.association);
        EXPECT_EQ(function, c.function) << int(c.association);
    }
}

// ---- Numbers and dates ----

TEST(CommonRoutines, FloatToUSText)
{
    const LocaleGuard locale(kGerman); // the user's locale must not matter
    // At most 15 significant digits are kept, which turns 0.1 + 0.2 into "0.3". Values needing
    // more integer digits, such as 1e15, and very small ones such as 0.000001 switch to the
    // exponent form.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {45123.5, "45123.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {-1.5e20, "-1.5E20"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1000000, "1000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToUSText(c.value), c.text) << c.text;
    // The error text goes through the translation table, so it is English here only while no
    // translating table is current.
    EXPECT_EQ(FloatToUSText(std::numeric_limits<double>::quiet_NaN()), "Conversion Error");
    EXPECT_EQ(FloatToUSText(std::numeric_limits<double>::infinity()), "Conversion Error");
}

TEST(CommonRoutines, DayCountRoundTrip)
{
    // UTC keeps daylight saving shifts out of the day fraction.
    const QDateTime noon(QDate(2023, 3, 15), QTime(12, 0), QTimeZone::utc());
    EXPECT_DOUBLE_EQ(DateTimeToDayCount(noon), 45000.5);
    EXPECT_EQ(DayCountToDateTime(45000.5), noon);
    // Before the day zero the fraction still counts forward from midnight.
    const QDateTime early(QDate(1899, 12, 29), QTime(6, 0), QTimeZone::utc());
    // Counting from 30 December 1899, this moment is only 0.75 day before zero. The whole part
    // names the day, -1, and the fraction 0.25 is then 6:00 on that day, hence -1.25.
    EXPECT_DOUBLE_EQ(DateTimeToDayCount(early), -1.25);
    EXPECT_EQ(DayCountToDateTime(-1.25), early);
    EXPECT_FALSE(DayCountToDateTime(std::nan("")).isValid());
}

TEST(CommonRoutines, DayCountTexts)
{
    const LocaleGuard locale(kUS);
    EXPECT_EQ(FloatTextToDateTimeText("N/A"), "N/A");
    EXPECT_EQ(FloatTextToDateText("N/A"), "N/A");
    // The number is read with a point and no grouping, even under the US locale, and a value too
    // large for a double is an error too.
    for (const char* bad : {"", "abc", "45000,5", "1,000.5", "1e999"})
        EXPECT_EQ(FloatTextToDateTimeText(bad), "Conversion Error") << bad;

    EXPECT_EQ(FloatTextToDateTimeText("45000.5", "yyyy-MM-dd hh:mm:ss"), "2023-03-15 12:00:00");
    EXPECT_EQ(FloatTextToDateTimeText(" 45000.75 ", "hh:mm:ss"), "18:00:00");
    // The program's one short date and time forms.
    EXPECT_EQ(FloatTextToDateTimeText("45000.5"), "03/15/2023 12:00:00 PM");
    EXPECT_EQ(FloatTextToDateTimeText("45000.25"), "03/15/2023 6:00:00 AM");
    EXPECT_EQ(FloatTextToDateTimeText("45000"), "03/15/2023"); // no time at midnight
    EXPECT_EQ(FloatTextToDateText("45000.5"), "03/15/2023");
    EXPECT_EQ(FloatTextToDateText("45000.5", "dd.MM.yyyy"), "15.03.2023");

    // Whatever the locale orders and separates its dates and times with, and whatever space its
    // release of the locale data puts before "PM".
    for (const QLocale& other : {kGerman, QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()}) {
        const LocaleGuard guard(other);
        EXPECT_EQ(FloatTextToDateText("45000.5"), "03/15/2023") << other.name().toStdString();
        EXPECT_EQ(FloatTextToDateTimeText("45000.75"), "03/15/2023 6:00:00 PM") << other.name().toStdString();
        EXPECT_EQ(ProgramDateText(QDate(2026, 12, 5)), "12/05/2026") << other.name().toStdString();
    }
}

// Month, day and year are read in US order, with single digits and two-digit years accepted. Bad
// input throws here, whereas the day count routines return an error text.
TEST(CommonRoutines, USDateToLocalDate)
{
    // Shown in the program's one short date form, not the German "31.12.99".
    const LocaleGuard locale(kGerman);
    EXPECT_EQ(USDateToLocalDate("12/31/1999"), "12/31/1999");
    EXPECT_EQ(USDateToLocalDate("3/5/2024"), "03/05/2024");
    EXPECT_EQ(USDateToLocalDate("03/05/24"), "03/05/2024");
    for (const char* bad : {"", "abc", "13/1/2020", "2/30/2021", "1/2/3/4", "1//2020", "-1/2/2020"})
        EXPECT_THROW(USDateToLocalDate(bad), EConvertError) << bad;
}

// ---- Masks, translation, Yes/No ----

TEST(CommonRoutines, CombineHexMasks)
{
    EXPECT_EQ(CombineHexMasks("F0", "0F", TLogicOperation::logOR, 8), "FF");
    EXPECT_EQ(CombineHexMasks("F0", "3C", TLogicOperation::logAND, 8), "30");
    // The width is given in bits and rounded up to whole hex digits: 199 bits need 50. The OR
    // gives 101, padded with 47 zeros.
    const QString wide = CombineHexMasks("1", "100", TLogicOperation::logOR, 199);
    EXPECT_EQ(wide.size(), 50);
    EXPECT_EQ(wide, QString(47, u'0') + "101");
    EXPECT_EQ(CombineHexMasks("1", "0", TLogicOperation::logAND, 199), QString(50, u'0'));
}

TEST(CommonRoutines, NoYesConversion)
{
    EXPECT_EQ(NoYesToText(TNoYes::No), "No");
    EXPECT_EQ(NoYesToText(TNoYes::Yes), "Yes");
    EXPECT_EQ(TextToNoYes("yes"), TNoYes::Yes);
    EXPECT_EQ(TextToNoYes("NO"), TNoYes::No);
    EXPECT_THROW(TextToNoYes("Maybe"), EPropertyError);
    EXPECT_THROW(TextToNoYes(""), EPropertyError);
}

TEST(CommonRoutines, LocalizeTextUsesTheProgramWideTable)
{
    // The table pointer is shared by the whole program, so it is kept for putting back at the end.
    TResStrings* const saved = TResStrings::Current();
    TResStrings::SetCurrent(nullptr);
    EXPECT_EQ(LocalizeText("Conversion Error"), "Conversion Error");

    QTemporaryDir dir;
    QFile file(dir.filePath("Zelcor.FRC"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SConversionError=Erreur de conversion\n");
    // Closing flushes the buffered line to disk, so it has to come before the table is read.
    file.close();
    TResStrings french(dir.path(), "Zelcor", [] { return QLocale(QLocale::French, QLocale::Canada); });
    TResStrings::SetCurrent(&french);
    // The lookup goes by the English text, ignoring case, although the file names the entry
    // SConversionError.
    EXPECT_EQ(LocalizeText("conversion error"), "Erreur de conversion");
    EXPECT_EQ(LocalizeText("Not in the table"), "Not in the table");
    EXPECT_EQ(FloatToUSText(std::nan("")), "Erreur de conversion");
    // The French table is a local object, so the shared pointer must leave it before the test
    // returns.
    TResStrings::SetCurrent(saved);
}

// ---- Program ----

TEST(CommonRoutines, ChannelFromFileName)
{
    struct Case {
        const char* name;
        TChannel channel;
    } cases[] = {
        {"/opt/zelcor/qor_cu", TChannel::ADX_Qor}, // small letters, "_" for "-"
        {"C:\\Program Files\\Wyd-CU.EXE", TChannel::ADX_Wyd},
        {"zelcor", TChannel::ADX_KVR},
        {"ZELCOR.exe", TChannel::ADX_KVR},
        {"./Tornel_CU", TChannel::ADX_Sarn},
        {"kvr-cu", TChannel::ADX_KVR},
        {"/usr/bin/SARN-CU.Exe", TChannel::ADX_Sarn},
        {"Qor-CU.EXE", TChannel::ADX_Qor},
        {"other", TChannel::Pelk},
        {"qor-cu.bin", TChannel::Pelk},
        {"/usr/bin/qor-cu2", TChannel::Pelk},
        {"qor-cu/", TChannel::Pelk},
        {"", TChannel::Pelk},
    };
    // Only the part after the last slash or backslash counts, with case ignored, "_" taken as "-"
    // and a final ".exe" optional. The rest must match in full; unknown or empty names give Pelk.
    for (const Case& c : cases)
        EXPECT_EQ(ChannelFromFileName(c.name), c.channel) << c.name;
}

TEST(CommonRoutines, FileVersionIsTheFirstFiveCharacters)
{
    const QString version = ReadFileVersion();
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(version, QStringLiteral(ZELCOR_VERSION).left(5));
}

TEST(CommonRoutines, PlaceRightOf)
{
    // Supplies the position, width and move calls that PlaceRightOf needs, so no real widget has
    // to be created.
    struct Box {
        int left, top, w;
        int x() const { return left; }
        int y() const { return top; }
        int width() const { return w; }
        void move(int nx, int ny) { left = nx; top = ny; }
    };
    const Box label{10, 5, 40};
    Box control{0, 7, 100};
    PlaceRightOf(label, control, 6);
    // Left edge 10 plus width 40 plus gap 6 gives 56. The control keeps its own top instead of
    // taking the label's 5.
    EXPECT_EQ(control.left, 56);
    EXPECT_EQ(control.top, 7);
}

// ---- Program-wide values ----

TEST(ProgramValues, FourLoopFlagFollowsTheLastPanelType)
{
    for (int i = 0; i < EnumCount<TPanelType>(); ++i) {
        const auto type = static_cast<TPanelType>(i);
        // Each call overwrites the flag, so a type without four loops must also clear what the
        // type before it set.
        UpdateFourLoopFlag(type);
        const bool fourLoops = type == TPanelType::QorC || type == TPanelType::KvrC || type == TPanelType::WydC;
        EXPECT_EQ(FourLoopFlag(), fourLoops) << i;
    }
}

TEST(ProgramValues, TextsAreClearedAtShutdown)
{
    SetProgramFolder("/tmp/zelcor/");
    SetCurrentProjectName("Site A");
    SetCurrentHelpFolder("TOR_CONV/");
    SetCurrentChannel(TChannel::ADX_Wyd);
    EXPECT_EQ(ProgramFolder(), "/tmp/zelcor/");
    EXPECT_EQ(CurrentProjectName(), "Site A");
    EXPECT_EQ(CurrentHelpFolder(), "TOR_CONV/");
    EXPECT_EQ(CurrentChannel(), TChannel::ADX_Wyd);
    ClearProgramTexts();
    EXPECT_TRUE(ProgramFolder().isEmpty());
    EXPECT_TRUE(CurrentProjectName().isEmpty());
    EXPECT_TRUE(CurrentHelpFolder().isEmpty());
    // Puts the channel back so that Wyd does not carry over into later tests.
    SetCurrentChannel(TChannel::Pelk);
}

} // namespace
