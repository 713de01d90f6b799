#include "core/ConvPropRules.h"
#include "core/CoreLog.h"

#include "core/PropBase.h"

#include <iterator>

namespace zel {

QString FillNumbers(const QString& text, const QList<int>& numbers)
{
    QString result;
    result.reserve(text.size() + numbers.size() * 10);
    auto next = numbers.begin();
    qsizetype copied = 0;
    for (qsizetype i = 0; next != numbers.end() && (i = text.indexOf(QLatin1String("%d"), i)) >= 0;) {
        result.append(QStringView(text).sliced(copied, i - copied));
        // Digits written in place, from the last one back.
        char16_t digits[12];
        char16_t* end = digits + std::size(digits);
        char16_t* first = end;
        const int value = *next++;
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
    result.append(QStringView(text).sliced(copied));
    return result;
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
