#pragma once
// TPropUserKey: one front-panel user key with the masks of the correlation groups and of the
// devices it operates (hexadecimal texts, member n = bit n - 1). Plain push and pull; the
// store tells the keys apart by UserKeyNumber.

#include "core/BitArrayHelper.h"
#include "core/PropBase.h"

namespace zel {

class TPropUserKey : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TUserKeyFunction, User_Key_Function)
    ZPROP(QString, Correlation_Groups)
    ZPROP(QString, Correlation_Devices)
public:
    explicit TPropUserKey(QObject* owner = nullptr) : TPropBase(owner) {}

    // The device mask combined with the group mask over bitLength bits, as hexadecimal text
    // of bitLength / 4 digits (rounded up), leading zeros included.
    QString Correlation(TLogicOperation operation, int bitLength);

    // Number of the key, 1 for the first; set by the panel model.
    quint8 UserKeyNumber = 0;
};

} // namespace zel
