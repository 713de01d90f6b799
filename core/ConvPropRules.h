#pragma once
// Shared declarations and rules of the configuration classes: limits declared together with
// their messages, and the extra update notification some settings raise.

#include <QList>
#include <QString>
#include <initializer_list>

namespace zel {

class TPropBase;

// The text with each "%d" replaced, in order, by the next number. A "%d" without a number left
// stays as it is; numbers beyond the placeholders are ignored.
QString FillNumbers(const QString& text, const QList<int>& numbers);
QString FillNumbers(const QString& text, std::initializer_list<int> numbers);

// The English text translated by the program-wide table (LocalizeText), filled by FillNumbers.
QString FormatTr(const char* english, std::initializer_list<int> numbers);

// Registers the value range of a property and, unless the message is null, the message filled
// once (its "%d" placeholders take the minimum and the maximum, or messageNumbers when given)
// for both MinVal and MaxVal. The message is used as given: translating it is the caller's.
void AddValueRange(TPropBase* object, const QString& propName, int minValue, int maxValue, const QString& message,
                   const QList<int>& messageNumbers = {});

// Registers equal minimum and maximum lengths and, when given, the Len message.
void AddExactLength(TPropBase* object, const QString& propName, int length, const QString& lenError = {});

// Raises the update notification of a property once more after its regular one, also while the
// object's updates are disabled (never while a pulled value is being stored); a failing handler
// is absorbed like any other.
void NotifyUpdateAgain(TPropBase* object, const QString& propName);

} // namespace zel
