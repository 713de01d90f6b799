#include "core/ConvPropRules.h"
#include "core/CoreLog.h"

#include "core/CommonRoutines.h"
#include "core/PropBase.h"
#include "core/ResStrings.h"

#include <iterator>

namespace zel {

namespace {

// The text (a QStringView or a QLatin1StringView) with each "%d" replaced, in order, by the
// next of count numbers, built in one piece.
template <typename Text>
QString FillNumbersIn(Text text, const int* numbers, qsizetype count)
{
    QString result;
    result.reserve(text.size() + count * 11);
    qsizetype copied = 0;
    qsizetype i = 0;
    for (qsizetype n = 0; n < count && (i = text.indexOf(QLatin1StringView("%d"), i)) >= 0; ++n) {
        result.append(text.sliced(copied, i - copied));
        // Digits written in place, from the last one back.
        char16_t digits[12];
        char16_t* end = digits + std::size(digits);
        char16_t* first = end;
        const int value = numbers[n];
        unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            *--first = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            *--first = u'-';
        result.append(reinterpret_cast<const QChar*>(first), end - first);
        i += 2;
        copied = i;
    }
    result.append(text.sliced(copied));
    return result;
}

bool IsAscii(QLatin1StringView text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

QString FillNumbers(const QString& text, const QList<int>& numbers)
{
    return FillNumbersIn(QStringView(text), numbers.constData(), numbers.size());
}

QString FillNumbers(const QString& text, std::initializer_list<int> numbers)
{
    return FillNumbersIn(QStringView(text), numbers.begin(), qsizetype(numbers.size()));
}

QString FormatTr(const char* english, std::initializer_list<int> numbers)
{
    // Without a translation in force the English text is filled as it stands: an ASCII text
    // needs no conversion first.
    const TResStrings* table = TResStrings::Current();
    if (!table || table->TranslationMode() == 0) {
        const QLatin1StringView ascii(english);
        if (IsAscii(ascii))
            return FillNumbersIn(ascii, numbers.begin(), qsizetype(numbers.size()));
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
