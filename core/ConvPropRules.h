#pragma once
// Shared declarations and rules of the configuration classes: limits declared together with
// their messages, and the extra update notification some settings raise.

#include <QString>

namespace zel {

class TPropBase;

// Registers the value range of a property, then formats the message once with the limits just
// registered (the two %d of format take the minimum and the maximum) and registers it for both
// MinVal and MaxVal.
void AddValueRange(TPropBase* object, const QString& propName, int minValue, int maxValue, const char* format);

// Registers equal minimum and maximum lengths and, when given, the Len message.
void AddExactLength(TPropBase* object, const QString& propName, int length, const QString& lenError = {});

// Raises the update notification of a property once more after its regular one, also while the
// object's updates are disabled (never while a pulled value is being stored); a failing handler
// is absorbed like any other.
void NotifyUpdateAgain(TPropBase* object, const QString& propName);

} // namespace zel
