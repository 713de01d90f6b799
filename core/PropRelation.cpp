/*
 * Combines a point's correlation masks and tests membership in them. The masks stay hexadecimal
 * text throughout: each combining method passes them through CombineHexMasks and strips leading
 * zeros at the end, and the membership test expands one mask to binary digits.
 */
#include "core/PropRelation.h"

#include "core/CommonRoutines.h"

#include <algorithm>

namespace zel {

TPropRelation::TPropRelation(QObject* owner) : TPropBase(owner)
{
    fCorrelation_IN1 = QStringLiteral("0");
    fCorrelation_IN2 = QStringLiteral("0");
    fCorrelation_OUT = QStringLiteral("0");
    DeclareClassMetadata(staticMetaObject, [this] {
        for (const char* name : {"Zone", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT",
                                 "Trouble_Correlation", "PRE_ALARM_Correlation", "SecZone"})
            Hidden(QString::fromLatin1(name));
    });
}

QString TPropRelation::Correlation(TLogicOperation operation, int bitLength, bool includeIN2)
{
    QString r = CombineHexMasks(Correlation_IN1(), Correlation_OUT(), operation, bitLength);
    // The second inputs are combined with the result so far, so the operation spans all three
    // masks.
    if (includeIN2)
        r = CombineHexMasks(r, Correlation_IN2(), operation, bitLength);
    return StripLeadingZeros(r);
}

QString TPropRelation::CorrelationDuplicate(TLogicOperation operation, int bitLength, bool includeIN2)
{
    QString r = CombineHexMasks(Correlation_IN2(), QStringLiteral("0"), operation, bitLength);
    if (includeIN2)
        r = CombineHexMasks(r, Correlation_IN2(), operation, bitLength);
    return StripLeadingZeros(r);
}

QString TPropRelation::CorrelationIN(TLogicOperation operation)
{
    // Combining with "0" under logOR keeps every group of the mask and only normalizes the text.
    return StripLeadingZeros(CombineHexMasks(Correlation_IN1(), QStringLiteral("0"), operation, CorrelationBits));
}

QString TPropRelation::CorrelationIN2(TLogicOperation operation)
{
    return StripLeadingZeros(CombineHexMasks(Correlation_IN2(), QStringLiteral("0"), operation, CorrelationBits));
}

bool TPropRelation::IsCorrelationMember(int correlationNum, quint8 memberType)
{
    QString mask;
    switch (memberType) {
    case 1: mask = Correlation_IN1(); break;
    case 2: mask = Correlation_OUT(); break;
    // Only the first inputs and the outputs count here; a group found solely in Correlation_IN2 is
    // not a member.
    case 3: mask = Correlation(TLogicOperation::logOR, CorrelationBits, false); break;
    default: return false;
    }
    const TBitArrayHelper bits(mask, CorrelationBits);
    QString binary = bits.ToBinary();
    // Reversing puts group n at index n - 1. Mask "4" ends in binary 100, which reversed starts
    // 001, so group 3 is found at index 2.
    std::reverse(binary.begin(), binary.end());
    // The range checks come first, so at() is not reached for a number below 1 or beyond the
    // digits; those give false.
    return correlationNum >= 1 && binary.size() >= correlationNum
           && binary.at(correlationNum - 1) == QLatin1Char('1');
}

} // namespace zel
