/*
 * Converts between text and the nibble-packed bytes of the conventional panels, and words the
 * lines that report values which do not fit. Digit and phone packing share one layout, the first
 * character in the low nibble, so packing and unpacking must change together. The text builders
 * return their line and leave collecting it to the caller; ConvFieldValue appends its own. Nothing
 * here keeps state between calls.
 */
#include "comm/conventional/ConvCodecSupport.h"

#include "comm/CommLog.h"
#include "core/CommonRoutines.h"
#include "core/DialerPhone.h"
#include "core/PropBase.h"
#include "core/PropVoxPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"

namespace zel {

int ConvHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // The 0 given here cannot be told from a real "0", so a caller that must refuse other
    // characters has to check the text first.
    return 0;
}

int ConvHexDigit(const QString& text) { return text.isEmpty() ? 0 : ConvHexDigit(text.at(0)); }

// The mask keeps the result to one digit: 26 gives "A".
QString ConvHexText(int nibble) { return QString::number(nibble & 0x0F, 16).toUpper(); }

// Digits go in pairs: "123" in 2 bytes gives 0x21, 0x03, the missing fourth digit counting as 0.
QByteArray ConvPackDigits(const QString& digits, int byteCount)
{
    QByteArray packed(byteCount, '\0');
    for (int i = 0; i < byteCount; ++i) {
        const int low = 2 * i < digits.size() ? ConvHexDigit(digits.at(2 * i)) : 0;
        const int high = 2 * i + 1 < digits.size() ? ConvHexDigit(digits.at(2 * i + 1)) : 0;
        packed[i] = char(low | (high << 4));
    }
    return packed;
}

QByteArray ConvPackPhone(const QString& phone)
{
    constexpr int Digits = DialerPhoneCharacters;
    QList<int> nibbles;
    for (const QChar c : phone) {
        // Counts packed nibbles, not characters read, so dropped punctuation takes no room:
        // "9,555" and "9,5-55" both give 0xE9, 0x55, 0xF5, then 0xFF to the end.
        if (nibbles.size() == Digits)
            break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            nibbles << c.unicode() - '0';
        else if (c == QLatin1Char('*'))
            nibbles << 0xC;
        else if (c == QLatin1Char('#'))
            nibbles << 0xD;
        else if (c == QLatin1Char(','))
            nibbles << 0xE;
    }
    while (nibbles.size() < Digits)
        nibbles << 0xF;
    QByteArray packed(Digits / 2, '\0');
    for (int i = 0; i < Digits / 2; ++i)
        packed[i] = char(nibbles[2 * i] | (nibbles[2 * i + 1] << 4));
    return packed;
}

QString ConvUnpackPhone(QByteArrayView packed)
{
    static const char Symbols[] = "0123456789AB*#,";
    QString phone;
    for (const char c : packed) {
        const int low = quint8(c) & 0x0F;
        const int high = quint8(c) >> 4;
        if (low == 0xF)
            break;
        phone += QLatin1Char(Symbols[low]);
        // F must be tested before the lookup, since Symbols has characters only for 0 to 14. A
        // high F does not stop the loop; the next byte's low nibble decides.
        if (high != 0xF)
            phone += QLatin1Char(Symbols[high]);
    }
    return phone;
}

// On false, packed is left untouched. Padding makes "12" and "12000000" the same code.
bool ConvPackedAccessCode(const QString& passcode, QByteArray& packed)
{
    if (passcode.size() > 8)
        return false;
    packed = ConvPackDigits(passcode, 4);
    return true;
}

QString ConvObjectLabel(const TPropBase* object)
{
    if (!object)
        return QString();
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

QString ConvRangeError(const QString& label, const char* propName, int value, int minValue, int maxValue)
{
    // Each arg call fills the lowest markers still open, so the calls must follow the numbering.
    return LocalizeText(QStringLiteral("%1 %2: %3 does not fit the panel (%4 to %5)"))
        .arg(label, QLatin1String(propName))
        .arg(value)
        .arg(minValue)
        .arg(maxValue);
}

QString ConvLengthError(const QString& label, const char* propName, int maxLength)
{
    return LocalizeText(QStringLiteral("%1 %2 does not fit the panel: more than %3 characters"))
        .arg(label, QLatin1String(propName))
        .arg(maxLength);
}

QString ConvAccountIDError(const QString& label)
{
    return LocalizeText(QStringLiteral("%1 Account_ID must be 4 hexadecimal digits")).arg(label);
}

QString ConvCIDError(const QString& label)
{
    return LocalizeText(QStringLiteral("%1 CID must be 3 digits")).arg(label);
}

QString ConvUnknownCodeLine(const QString& label, const char* propName, int code)
{
    qCWarning(lcComm) << "Unknown code" << code << "for" << label << propName << "kept the value";
    return LocalizeText(QStringLiteral("%1 %2: unknown code %3 from the panel, value kept"))
        .arg(label, QLatin1String(propName))
        .arg(code);
}

QString ConvShortDataLine(const QString& what, qsizetype received, qsizetype expected)
{
    qCWarning(lcComm) << what << "reply too short:" << received << "of" << expected << "bytes";
    return LocalizeText(QStringLiteral("%1: %2 bytes received, %3 expected"))
        .arg(what)
        .arg(received)
        .arg(expected);
}

std::optional<quint8> ConvFieldValue(int value, int maxValue, const TPropBase* object, const char* propName,
                                     QStringList& lines)
{
    // maxValue must not exceed 255, or the cast would cut the value. As 0 is valid, callers test
    // whether the optional is set, not its value.
    if (value >= 0 && value <= maxValue)
        return quint8(value);
    lines << ConvRangeError(ConvObjectLabel(object), propName, value, 0, maxValue);
    return std::nullopt;
}

} // namespace zel
