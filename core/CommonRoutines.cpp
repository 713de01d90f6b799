/*
 * Converts between the forms in which panels and configuration documents hold values and the text
 * a user reads, such as swapped words, day counts, packed dates, serial numbers and masks.
 * Translated texts depend on TResStrings::Current(), and short dates on the system clock. Failure
 * is reported in different ways: the day count routines return an error text, USDateToLocalDate
 * throws, and the digit decoders put a zero or a fixed date in place of unreadable input.
 */
#include "core/CommonRoutines.h"
#include "core/ProgramDate.h"

#include "core/NoYesToStr.h"
#include "core/PropText.h"
#include "core/ResStrings.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>
#include <cmath>

#ifndef ZELCOR_VERSION
#define ZELCOR_VERSION ""
#endif

namespace zel {

// ---- Bytes and bits ----

quint16 SwapWord(quint16 value)
{
    return static_cast<quint16>((value >> 8) | (value << 8));
}

quint32 SwapDWord(quint32 value)
{
    // Swaps inside each half, then exchanges the halves: 0x11223344 gives 0x4433 and 0x2211,
    // joined as 0x44332211.
    const quint32 low = SwapWord(static_cast<quint16>(value & 0xFFFF));
    const quint32 high = SwapWord(static_cast<quint16>(value >> 16));
    return (low << 16) | high;
}

namespace {
quint32 BitMask(int bitNumber)
{
    // Adding 32 after the first remainder makes negative numbers wrap too, so -1 selects bit 31
    // and 33 selects bit 1; a shift by 32 or more would be undefined.
    return 1u << (((bitNumber % 32) + 32) % 32);
}
} // namespace

bool IsBitSet(quint32 value, int bitNumber)
{
    return (value & BitMask(bitNumber)) != 0;
}

quint32 SetBitState(quint32 value, int bitNumber, bool state)
{
    return state ? (value | BitMask(bitNumber)) : (value & ~BitMask(bitNumber));
}

void SetBits(quint8& value, quint8 mask)
{
    value = static_cast<quint8>(value | mask);
}

// ---- Text ----

QString PadRight(const QString& text, int length, QChar fill)
{
    return text.size() >= length ? text : text + QString(length - text.size(), fill);
}

QString PadLeft(const QString& text, int length, QChar fill)
{
    return text.size() >= length ? text : QString(length - text.size(), fill) + text;
}

QString RemoveTrailing(const QString& pattern, const QString& text)
{
    // Every text ends with the empty pattern and chopping it removes nothing, so without this test
    // the loop would not end.
    if (pattern.isEmpty())
        return text;
    QString result = text;
    while (result.endsWith(pattern))
        result.chop(pattern.size());
    return result;
}

// ---- Numbers and dates ----

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

QString ConversionError()
{
    return ResString(QStringLiteral("SConversionError"));
}

// The number format the documents use: "." as decimal separator, no group separators.
const QLocale& USNumbers()
{
    static const QLocale locale = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

// Blanks around the number are allowed, but "1,234" fails because the locale rejects group
// separators, and infinities or NaN are refused even if the parser reads them.
bool ReadUSNumber(const QString& text, double& value)
{
    bool ok = false;
    value = USNumbers().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

} // namespace

namespace {

// Shared path of the two public wrappers; a failure comes back as the error text, not as an
// exception. A given format alone decides what is shown: dateOnly and the omission of a midnight
// time apply just to the default layout.
QString DayCountText(const QString& numberText, const QString& format, bool dateOnly)
{
    if (numberText == QLatin1String("N/A"))
        return numberText;
    double dayCount = 0;
    if (!ReadUSNumber(numberText, dayCount))
        return ConversionError();
    const QDateTime dateTime = DayCountToDateTime(dayCount);
    if (!dateTime.isValid())
        return ConversionError();
    if (!format.isEmpty())
        return dateTime.toString(format);
    QString text = ProgramDateText(dateTime.date());
    if (!dateOnly && dateTime.time() != QTime(0, 0))
        text += u' ' + ProgramTimeText(dateTime.time());
    return text;
}

} // namespace

double DateTimeToDayCount(const QDateTime& dateTime)
{
    // For 06:00 on the day before day zero, days is -1 and the fraction 0.25, giving -1.25;
    // DayCountToDateTime undoes this by taking the absolute value of the fraction.
    const double days = static_cast<double>(kDayZero.daysTo(dateTime.date()));
    const double fraction = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the day zero the fraction still counts forward from midnight.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DayCountToDateTime(double dayCount)
{
    if (!std::isfinite(dayCount) || std::fabs(dayCount) > 1e8)
        return {};
    double whole = std::trunc(dayCount);
    qint64 ms = std::llround(std::fabs(dayCount - whole) * kMsPerDay);
    // Rounding to milliseconds can reach a full day, which QTime cannot hold: 1.9999999999 gives
    // 86400000 ms and becomes midnight of day 2.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += dayCount >= 0 ? 1 : -1;
    }
    const QDate date = kDayZero.addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), QTimeZone::utc());
}

QString FloatToUSText(double value)
{
    if (!std::isfinite(value))
        return ConversionError();
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits: d.dddddddddddddde±x
    const QString sci = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = sci.indexOf(u'e');
    QString digits = sci.left(e).remove(u'.');
    const int exponent = sci.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString text;
    // Places the point by the decimal exponent: 1234.5 has digits "12345" and exponent 3, so four
    // digits go before the point; 0.05 has "5" and -2, so one zero follows "0."; 1500 has "15" and
    // 3, so two zeros are appended.
    if (exponent >= 15 || exponent < -5) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return value < 0 ? u'-' + text : text;
}

QString FloatTextToDateTimeText(const QString& numberText, const QString& format)
{
    return DayCountText(numberText, format, false);
}

QString FloatTextToDateText(const QString& numberText, const QString& format)
{
    return DayCountText(numberText, format, true);
}

QString USDateToLocalDate(const QString& usDate)
{
    const QStringList parts = usDate.trimmed().split(u'/');
    bool ok = parts.size() == 2 || parts.size() == 3;
    int numbers[3] = {0, 0, QDate::currentDate().year()};
    for (qsizetype i = 0; ok && i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        numbers[i] = part.toInt(&ok);
        // toInt accepts a sign, so "+5" has to be refused here; once ok is false the loop stops.
        ok = ok && !part.isEmpty() && !part.startsWith(u'-') && !part.startsWith(u'+');
        if (ok && i == 2 && part.size() <= 2) {
            // Two-digit years fall in the hundred years around the current one.
            const int current = QDate::currentDate().year();
            int year = current - current % 100 + numbers[2];
            // With 2024 as the current year, 73 gives 2073 and stays, while 74 gives 2074, lies
            // past the limit and becomes 1974.
            if (year > current + 49)
                year -= 100;
            else if (year <= current - 50)
                year += 100;
            numbers[2] = year;
        }
    }
    const QDate date = ok ? QDate(numbers[2], numbers[0], numbers[1]) : QDate();
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(usDate).toStdString());
    return ProgramDateText(date);
}

// ---- Device records and panel blocks ----

QString SerialNumberText(quint32 receivedValue)
{
    // 0x39300005 swaps to 0x05003039: prefix 5 and number 12345, written "050012345". Digits at
    // even positions weigh 3 (27 in all), the others 1 (11), so the sum 38 needs the check digit 2
    // and the text is "0500123452".
    const quint32 v = SwapDWord(receivedValue);
    const quint32 prefix = (v >> 24) & 0x3F;
    const quint32 number = v & 0xFFFFFF;
    // Two digits of the prefix (at most 63) and at least seven of the number (at most 16777215),
    // zero-padded, then the check digit of the first nine.
    char16_t digits[12];
    digits[0] = char16_t(u'0' + prefix / 10);
    digits[1] = char16_t(u'0' + prefix % 10);
    const int numberDigits = number >= 10000000 ? 8 : 7;
    quint32 rest = number;
    for (int i = 1 + numberDigits; i >= 2; --i, rest /= 10)
        digits[i] = char16_t(u'0' + rest % 10);
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (i % 2 == 0) ? 3 * (digits[i] - u'0') : digits[i] - u'0';
    const int size = 2 + numberDigits;
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    digits[size] = char16_t(u'0' + (10 - sum % 10) % 10);
    return QString(reinterpret_cast<const QChar*>(digits), size + 1);
}

int SerialNumberCheckDigit(const QString& number)
{
    int sum = 0;
    for (int i = 0; i < 9 && i < number.size(); ++i) {
        const int digit = number[i].isDigit() ? number[i].digitValue() : 0;
        sum += (i % 2 == 0) ? 3 * digit : digit;
    }
    return (10 - sum % 10) % 10;
}

QDate PackedDateToDate(quint16 packed)
{
    const QDate fallback(1980, 1, 1);
    if (packed == 0)
        return fallback;
    // 0x3A2F gives day 15, month 3 and the year 1990 + 16 * 1 + 10 = 2016; the year's upper three
    // bits sit below its lower four in the word. Impossible values such as month 0 end in the
    // fallback date.
    const int day = packed & 0x1F;
    const int month = (packed >> 12) & 0x0F;
    const int year = 1990 + 16 * ((packed >> 5) & 0x07) + ((packed >> 8) & 0x0F);
    const QDate date(year, month, day);
    return date.isValid() ? date : fallback;
}

quint16 TimeTextToBCDWord(const QString& timeText)
{
    auto digitAt = [&](int index) -> int {
        if (index >= timeText.size())
            return 0;
        const QChar c = timeText[index];
        return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    };
    // Position 2 is skipped as the separator, so hours need two digits: "12:34" packs to 0x1234
    // and is returned as 0x3412.
    const int word = digitAt(0) * 4096 + digitAt(1) * 256 + digitAt(3) * 16 + digitAt(4);
    return SwapWord(static_cast<quint16>(word));
}

quint16 DigitsToNibbleWord(const QString& digits)
{
    // Fills from the left, with 0 for a missing or unreadable character: "12A" packs to 0x12A0 and
    // is returned as 0xA012.
    int word = 0;
    for (int i = 0; i < 4; ++i) {
        int nibble = 0;
        if (i < digits.size()) {
            bool ok = false;
            nibble = QString(digits[i]).toInt(&ok, 16);
            if (!ok)
                nibble = 0;
        }
        word = word * 16 + nibble;
    }
    return SwapWord(static_cast<quint16>(word));
}

void DecodeUserKeyAssociation(quint8 association, quint64& userKey, quint64& userKeyFunction)
{
    userKey = 0;
    if (association & 0x80)
        userKey |= 1;
    if (association & 0x40)
        userKey |= 2;
    // Bits 0 and 4 start set. The first key owns function bits 4 and 5, the second bits 0 and 1,
    // and a key that is not associated keeps its starting bit: 0xA0 sets bit 5, clears bit 4 and
    // leaves bit 0, which gives 33.
    userKeyFunction = 17;
    if (userKey & 1) {
        userKeyFunction |= quint64(1) << 5;
        if (association & 0x20)
            userKeyFunction &= ~(quint64(1) << 4);
        else
            userKeyFunction |= quint64(1) << 4;
    }
    if (userKey & 2) {
        userKeyFunction |= quint64(1) << 1;
        if (association & 0x10)
            userKeyFunction &= ~quint64(1);
        else
            userKeyFunction |= quint64(1);
    }
}

// ---- Masks, translation, Yes/No ----

QString CombineHexMasks(const QString& hexA, const QString& hexB, TLogicOperation operation, int bitSize)
{
    // LogicizeBits needs equal sizes, which a non-zero bitSize ensures; with 0 each mask is sized
    // by its own text. With 16 bits, "F0" OR "0F" gives "00FF".
    TBitArrayHelper a(hexA, bitSize);
    const TBitArrayHelper b(hexB, bitSize);
    return a.LogicizeBits(b, operation);
}

QString FillS(QString text, std::initializer_list<QString> args)
{
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        // Searching on after the inserted text keeps a "%s" inside an argument from being filled
        // by the next one.
        from = at + arg.size();
    }
    return text;
}

QString LocalizeText(const QString& text)
{
    const TResStrings* table = TResStrings::Current();
    return table ? table->Translate(text) : text;
}

QString NoYesToText(TNoYes value)
{
    TNoYesToStr converter;
    converter.fNoYes = value;
    return GetPropText(&converter, QStringLiteral("NoYes"));
}

TNoYes TextToNoYes(const QString& text)
{
    TNoYesToStr converter;
    SetPropText(&converter, QStringLiteral("NoYes"), text);
    return converter.fNoYes;
}

// ---- Program ----

QString ReadFileVersion()
{
    return QStringLiteral(ZELCOR_VERSION).left(5);
}

TChannel ChannelFromFileName(const QString& fileName)
{
    QString name = fileName;
    // Both separators match, so "tools/kvr_cu.EXE" reduces to "kvr-cu" and gives ADX_KVR; without
    // a slash the index is -1 and the name is kept whole. A name missing from the table gives
    // Pelk.
    name.replace(u'_', u'-');
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    static const struct {
        const char* name;
        TChannel channel;
    } table[] = {
        {"ZELCOR", TChannel::ADX_KVR},  {"Tornel-CU", TChannel::ADX_Sarn},
        {"Qor-CU", TChannel::ADX_Qor},  {"Kvr-CU", TChannel::ADX_KVR},
        {"Wyd-CU", TChannel::ADX_Wyd},  {"Sarn-CU", TChannel::ADX_Sarn},
    };
    for (const auto& entry : table)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.channel;
    return TChannel::Pelk;
}

} // namespace zel
