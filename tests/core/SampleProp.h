#pragma once
// A small configuration class used by the base-class tests: one property of each kind, one
// with a rule in its setter, and a descendant that adds properties.

#include "core/PropBase.h"

namespace zel::test {

class TSampleProp : public TPropBase {
    Q_OBJECT
    ZPROP(QString, Panel_Name)
    ZPROP(int, Count)
    ZPROP(qint64, Big)
    ZPROP(zel::TNoYes, Flag)
    ZPROP(zel::TADXNACType, NAC_Type)
    ZPROP(bool, Active)
    ZPROP_S(zel::TNoYes, Show_Extra)
    ZPROP(QString, Extra)
public:
    explicit TSampleProp(QObject* owner = nullptr) : TPropBase(owner)
    {
        fCount = 5;
        SetHelpFolder(QStringLiteral("ADX\\"));
        SetHelpPrefix(QStringLiteral("Panel_"));
    }
    int ruleRuns = 0;
};

inline void TSampleProp::SetShow_Extra(const zel::TNoYes& value)
{
    fShow_Extra = value;
    ++ruleRuns;
    Show(QStringLiteral("Extra"), value == TNoYes::Yes);
    AfterSetProperty(QStringLiteral("Show_Extra"));
}

class TSampleChild : public TSampleProp {
    Q_OBJECT
    ZPROP(QString, Child_Text)
public:
    explicit TSampleChild(QObject* owner = nullptr) : TSampleProp(owner)
    {
        Hidden(QStringLiteral("Big"));
    }
};

} // namespace zel::test
