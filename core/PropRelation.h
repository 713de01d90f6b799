#pragma once
// TPropRelation: the relation masks of an addressable point and the operations on them.
//
// Member n of a set is bit n - 1 of its mask. Zone masks (32 zones) and the user-key
// association are 64-bit integers; the correlation masks (199 groups) are hexadecimal texts,
// most significant digit first, "0" for none.

#include "core/BitArrayHelper.h"
#include "core/PropBase.h"

namespace zel {

class TPropRelation : public TPropBase {
    Q_OBJECT
    ZPROP(qint64, Zone)
    ZPROP(qint64, SecZone)
    ZPROP(QString, Correlation_IN1)
    ZPROP(QString, Correlation_IN2)
    ZPROP(QString, Correlation_OUT)
    ZPROP(qint64, Trouble_Correlation)
    ZPROP_STORED_AS(qint64, PRE_ALARM_Correlation, QStringLiteral("Pre_Alarm_Correlation"))
    ZPROP(qint64, User_Key)
    ZPROP(zel::TUserKeyType, User_Key_Type)
    ZPROP(qint64, User_Key_Function)
public:
    // Number of correlation groups a correlation mask covers.
    static constexpr int CorrelationBits = 199;

    explicit TPropRelation(QObject* owner = nullptr);

    // Every group the point takes part in (inputs and outputs, and with includeIN2 the second
    // inputs), combined by the operation over bitLength bits, without leading zeros.
    QString Correlation(TLogicOperation operation, int bitLength, bool includeIN2);
    QString CorrelationDuplicate(TLogicOperation operation, int bitLength, bool includeIN2);
    // The input masks in normal form (199 bits, no leading zeros).
    QString CorrelationIN(TLogicOperation operation);
    QString CorrelationIN2(TLogicOperation operation);
    // Whether group correlationNum (1-based) is in the input mask (memberType 1), the output
    // mask (2) or either (3); false for any other member type.
    bool IsCorrelationMember(int correlationNum, quint8 memberType);
};

} // namespace zel
