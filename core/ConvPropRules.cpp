#include "core/ConvPropRules.h"
#include "core/CoreLog.h"

#include "core/PropBase.h"

namespace zel {

QString FillNumbers(const QString& text, const QList<int>& numbers)
{
    QString result;
    auto next = numbers.begin();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('d')
            && next != numbers.end()) {
            result += QString::number(*next++);
            ++i;
        } else {
            result += text[i];
        }
    }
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
