#pragma once
// Declaration helpers of the configuration classes (first written for the addressable ones):
// texts shown to the user are translated by their English wording, and a range message with
// "%d" placeholders is filled once, when the limits are declared, and stored filled.

#include "core/CommonRoutines.h"
#include "core/ConvPropRules.h"
#include "core/PropBase.h"

#include <QString>
#include <initializer_list>

namespace zel {

// The English text translated by the program-wide table.
inline QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

// Minimum and maximum value and, when a message is given, the same translated and filled
// message for both kinds (filled with the two limits unless other numbers are given).
inline void DeclareRange(TPropBase* prop, const QString& name, int minValue, int maxValue, const char* message,
                         std::initializer_list<int> messageNumbers = {})
{
    AddValueRange(prop, name, minValue, maxValue, message ? Tr(message) : QString(), QList<int>(messageNumbers));
}

// The four octets of an address (prefix 1 to 4) are edited in the row of the first (caption,
// editor kind); the other three are hidden. Each takes at most 3 digits and 255.
inline void DeclareOctets(TPropBase* prop, const QString& prefix, const QString& caption, TBaseType baseType)
{
    for (int i = 1; i <= 4; ++i) {
        const QString name = prefix + QString::number(i);
        if (i == 1) {
            prop->AddDescDisplayStr(name, caption);
            prop->AddBaseType(name, baseType);
        } else {
            prop->Hidden(name);
        }
        prop->AddMaxLength(name, 3);
        prop->AddMaxValue(name, 255);
    }
}

// Value texts of a run of values named prefix + number + valueSuffix (e.g. "sa2_hours") shown
// as the number followed by textSuffix (e.g. "2 hours").
inline void DeclareNumberedValueTexts(TPropBase* prop, const QString& name, const QString& valuePrefix, int first,
                                      int last, const char* textSuffix, const QString& valueSuffix = QString())
{
    for (int n = first; n <= last; ++n)
        prop->AddValueDisplayStr(name, valuePrefix + QString::number(n) + valueSuffix,
                                 LocalizeText(QString::number(n) + QString::fromUtf8(textSuffix)));
}

} // namespace zel
