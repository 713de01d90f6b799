#pragma once
// TPropUserKey: one front-panel user key with the masks of the correlation groups and of the
// devices it operates (hexadecimal texts, member n = bit n - 1). Plain push and pull; the
// store tells the keys apart by UserKeyNumber.

#include "core/ADXPropDecl.h"
#include "core/BitArrayHelper.h"
#include "core/PropBase.h"

namespace zel {

class TPropUserKey : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TUserKeyFunction, User_Key_Function)
    ZPROP(QString, Correlation_Groups)
    ZPROP(QString, Correlation_Devices)
public:
    explicit TPropUserKey(QObject* owner = nullptr) : TPropBase(owner)
    {
        const QString function = QStringLiteral("User_Key_Function");
        AddValueDisplayStr(function, QStringLiteral("ufNone"), Tr("None"));
        AddValueDisplayStr(function, QStringLiteral("ufActivate"), Tr("Activate"));
        AddValueDisplayStr(function, QStringLiteral("ufDisable"), Tr("Disable"));
        AddValueDisplayStr(function, QStringLiteral("ufUnlatch"), Tr("Unlatch"));
        AddValueDisplayStr(function, QStringLiteral("ufRestore"), Tr("Restore"));
    }

    // The device mask combined with the group mask over bitLength bits, as hexadecimal text
    // of bitLength / 4 digits (rounded up), leading zeros included.
    QString Correlation(TLogicOperation operation, int bitLength);

    // Number of the key, 1 for the first; set by the panel model.
    quint8 UserKeyNumber = 0;
};

} // namespace zel
