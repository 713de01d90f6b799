#include "core/ConvPropRules.h"
#include "core/CoreLog.h"

#include "core/CommonRoutines.h"
#include "core/PropBase.h"
#include "core/ResStrings.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zel {

namespace {

// Writes the value's decimal digits at out; returns the end.
char16_t* WriteNumber(char16_t* out, int value)
{
    char16_t digits[12];
    char16_t* end = digits + std::size(digits);
    char16_t* first = end;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    return std::copy(first, end, out);
}

// The text with each "%d" replaced, in order, by the next of count numbers, written in one
// piece.
QString FillNumbersIn(const char16_t* text, qsizetype size, const int* numbers, qsizetype count)
{
    QString result(size + count * 11, Qt::Uninitialized);
    char16_t* const first = reinterpret_cast<char16_t*>(result.data());
    char16_t* out = first;
    qsizetype n = 0;
    for (qsizetype i = 0; i < size;) {
        if (n < count && text[i] == u'%' && i + 1 < size && text[i + 1] == u'd') {
            out = WriteNumber(out, numbers[n++]);
            i += 2;
        } else {
            *out++ = char16_t(text[i++]);
        }
    }
    result.truncate(out - first);
    return result;
}

QString FillNumbersIn(const QString& text, const int* numbers, qsizetype count)
{
    return FillNumbersIn(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), numbers, count);
}

// Widens the ASCII bytes [from, to) to out; returns the end, or null when a byte is not ASCII.
char16_t* WidenAscii(const char* from, const char* to, char16_t* out)
{
    unsigned char all = 0;
    for (; from != to; ++from, ++out) {
        all |= static_cast<unsigned char>(*from);
        *out = char16_t(static_cast<unsigned char>(*from));
    }
    return all < 0x80 ? out : nullptr;
}

// The text, all of whose bytes must be ASCII, with each "%d" replaced in order by the next of
// count numbers; null when a byte is not ASCII. The runs between the places are widened whole.
QString FillAsciiNumbers(const char* text, const int* numbers, qsizetype count)
{
    const qsizetype size = qsizetype(std::strlen(text));
    const char* const end = text + size;
    QString result(size + count * 11, Qt::Uninitialized);
    char16_t* const first = reinterpret_cast<char16_t*>(result.data());
    char16_t* out = first;
    const char* at = text;
    for (qsizetype n = 0; n < count;) {
        const char* percent = static_cast<const char*>(std::memchr(at, '%', size_t(end - at)));
        if (!percent)
            break;
        if (!(out = WidenAscii(at, percent, out)))
            return QString();
        at = percent + 1;
        if (at != end && *at == 'd') {
            out = WriteNumber(out, numbers[n++]);
            ++at;
        } else {
            *out++ = u'%';
        }
    }
    if (!(out = WidenAscii(at, end, out)))
        return QString();
    result.truncate(out - first);
    return result;
}

} // namespace

QString FillNumbers(const QString& text, const QList<int>& numbers)
{
    return FillNumbersIn(text, numbers.constData(), numbers.size());
}

QString FillNumbers(const QString& text, std::initializer_list<int> numbers)
{
    return FillNumbersIn(text, numbers.begin(), qsizetype(numbers.size()));
}

QString FormatTr(const char* english, std::initializer_list<int> numbers)
{
    // Without a translation in force the English text is filled as it stands: an ASCII text
    // needs no conversion first.
    const TResStrings* table = TResStrings::Current();
    if (!table || table->TranslationMode() == 0) {
        if (QString filled = FillAsciiNumbers(english, numbers.begin(), qsizetype(numbers.size())); !filled.isNull())
            return filled;
    }
    return FillNumbers(LocalizeText(QString::fromUtf8(english)), numbers);
}

void AddValueRange(TPropBase* object, const QString& propName, int minValue, int maxValue, const QString& message,
                   const QList<int>& messageNumbers)
{
    object->AddMinValue(propName, minValue);
    object->AddMaxValue(propName, maxValue);
    if (message.isNull())
        return;
    const QString filled = FillNumbers(message, messageNumbers.isEmpty() ? QList<int>{minValue, maxValue} : messageNumbers);
    object->AddErrors(propName, TErrorType::MinVal, filled);
    object->AddErrors(propName, TErrorType::MaxVal, filled);
}

void AddExactLength(TPropBase* object, const QString& propName, int length, const QString& lenError)
{
    object->AddMinLength(propName, length);
    object->AddMaxLength(propName, length);
    if (!lenError.isEmpty())
        object->AddErrors(propName, TErrorType::Len, lenError);
}

void NotifyUpdateAgain(TPropBase* object, const QString& propName)
{
    try {
        object->NotifyUpdate(propName);
    } catch (const std::exception& e) {
        qCWarning(lcCore) << "Second update of" << object->objectName() << propName << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcCore) << "Second update of" << object->objectName() << propName << "failed";
    }
}

} // namespace zel
