#pragma once
// TPropADXLoop: the settings of one device loop (1 to 4). Plain push and pull; the store
// tells loops apart by LoopNum.

#include "core/PropBase.h"

namespace zel {

class TPropADXLoop : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TNoYes, Mapping)
    ZPROP(zel::TClassType, Loop_Class)
    ZPROP(zel::TLoopFastGroupRange, Fast_Group_Range)
public:
    explicit TPropADXLoop(QObject* owner = nullptr) : TPropBase(owner)
    {
        SetHelpFolder(QStringLiteral("ADX\\"));
        SetHelpPrefix(QStringLiteral("Loop"));
    }

    int LoopNum = 0;
};

} // namespace zel
