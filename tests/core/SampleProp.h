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

namespace zel::test {

// Enumerations of other shapes than 0, 1, 2...: a narrow unsigned type with values far apart,
// a signed one with a negative value, two names of one value; and a property without a setter.
class TSampleShapes : public QObject {
    Q_OBJECT
public:
    enum class TWidth : quint8 { Narrow = 1, Slim = 1, Wide = 200 };
    Q_ENUM(TWidth)
    enum class TLevel : qint16 { Off = -1, On = 1, Yes = 1 };
    Q_ENUM(TLevel)
    enum class TSparse { Low = -5, Zero = 0, High = 100000, Again = 100000 };
    Q_ENUM(TSparse)
    Q_PROPERTY(TWidth Width MEMBER fWidth)
    Q_PROPERTY(TLevel Level MEMBER fLevel)
    Q_PROPERTY(TSparse Sparse MEMBER fSparse)
    Q_PROPERTY(int Fixed READ Fixed)
public:
    using QObject::QObject;
    int Fixed() const { return 7; }
    TWidth fWidth = TWidth::Narrow;
    TLevel fLevel = TLevel::On;
    TSparse fSparse = TSparse::Zero;
};

} // namespace zel::test
