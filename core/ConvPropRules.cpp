#include "core/ConvPropRules.h"

#include "core/PropBase.h"

namespace zel {

void AddValueRange(TPropBase* object, const QString& propName, int minValue, int maxValue, const char* format)
{
    object->AddMinValue(propName, minValue);
    object->AddMaxValue(propName, maxValue);
    const QString message = QString::asprintf(format, object->MinValue(propName), object->MaxValue(propName));
    object->AddErrors(propName, TErrorType::MinVal, message);
    object->AddErrors(propName, TErrorType::MaxVal, message);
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
    } catch (...) {
    }
}

} // namespace zel
