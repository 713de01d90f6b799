#pragma once
// TPropADXLoop: the settings of one device loop (1 to 4). Plain push and pull; the store
// tells loops apart by LoopNum.

#include "core/ADXPropDecl.h"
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
        // The ranges in words, as the faceplate names them.
        const QString range = QStringLiteral("Fast_Group_Range");
        AddValueDisplayStr(range, QStringLiteral("grNone"), Tr("None"));
        AddValueDisplayStr(range, QStringLiteral("gr1To25"), Tr("1 To 25"));
        AddValueDisplayStr(range, QStringLiteral("gr101To125"), Tr("101 To 125"));
        AddValueDisplayStr(range, QStringLiteral("gr126To150"), Tr("126 To 150"));
        AddValueDisplayStr(range, QStringLiteral("gr151To175"), Tr("151 To 175"));
    }

    int LoopNum = 0;
};

} // namespace zel
