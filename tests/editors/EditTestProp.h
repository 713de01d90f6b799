/*
 * Supplies the object the editor tests bind to, with limits, messages and display names registered
 * in its constructor so that rules and editors can look them up by property name. Values enter
 * through the setters. SetLevel is the one written by hand here, since it can be told to throw.
 * TEditTestSelection builds three such objects, owns them, and offers the same objects as a
 * property list for tests of multi-selection.
 */
#pragma once
// A configuration object with one property of every kind the editors edit, its metadata
// declared the way the configuration classes declare theirs; an object can be told to refuse
// every value of Level, the way an object refuses a value its rules do not allow.

#include "core/PropBase.h"
#include "editors/inspector/PropEditorCore.h"

#include <stdexcept>

namespace zel::test {

class TEditTestProp : public TPropBase {
    Q_OBJECT
    ZPROP_S(int, Level)
    ZPROP(QString, Label)
    ZPROP(QString, Hex_Code)
    ZPROP(QString, Notes)
    ZPROP(QString, CID_Code)
    ZPROP(QString, Serial_Number)
    ZPROP(QString, Phone)
    ZPROP(QString, Device_Name)
    ZPROP(QString, Panel_Passcode)
    ZPROP(zel::TNoYes, Daylight)
    ZPROP(zel::TConnectionType, Connection)
    ZPROP(int, Coder1)
    ZPROP(int, Coder2)
    ZPROP(int, Coder3)
    ZPROP(int, Coder4)
    ZPROP(int, IP1)
    ZPROP(int, IP2)
    ZPROP(int, IP3)
    ZPROP(int, IP4)
    ZPROP(QString, IP_Account)
    ZPROP(QString, Event_Time)
public:
    explicit TEditTestProp(QObject* owner = nullptr) : TPropBase(owner)
    {
        // Limits and messages are registered separately under the same name, so a new limit needs
        // its own AddErrors entry if a test expects particular wording.
        AddMinValue(QStringLiteral("Level"), 10);
        AddMaxValue(QStringLiteral("Level"), 99);
        AddErrors(QStringLiteral("Level"), TErrorType::MinVal, QStringLiteral("Level must be 10 or more"));
        AddErrors(QStringLiteral("Level"), TErrorType::MaxVal, QStringLiteral("Level must be 99 or less"));
        AddMaxLength(QStringLiteral("Hex_Code"), 4);
        AddErrors(QStringLiteral("Hex_Code"), TErrorType::Len, QStringLiteral("Four hexadecimal digits"));
        // Equal minimum and maximum lengths make ten the one accepted length.
        AddMaxLength(QStringLiteral("Serial_Number"), 10);
        AddMinLength(QStringLiteral("Serial_Number"), 10);
        AddErrors(QStringLiteral("Serial_Number"), TErrorType::Len, QStringLiteral("Ten digits"));
        AddErrors(QStringLiteral("Serial_Number"), TErrorType::NoValid, QStringLiteral("Not a serial number"));
        AddErrors(QStringLiteral("Serial_Number"), TErrorType::Dup, QStringLiteral("Serial number in use"));
        AddMaxLength(QStringLiteral("CID_Code"), 4);
        AddMinLength(QStringLiteral("CID_Code"), 3);
        AddMinValue(QStringLiteral("CID_Code"), 100);
        AddMaxValue(QStringLiteral("CID_Code"), 999);
        AddErrors(QStringLiteral("CID_Code"), TErrorType::MaxVal, QStringLiteral("CID out of range"));
        // One pass covers both groups of four: IP1 to IP4 take three characters and at most 255,
        // Coder1 to Coder4 at most 9. The frame tests rely on these numbers, for example when 256
        // or 12 must be refused.
        for (int i = 1; i <= 4; ++i) {
            AddMaxLength(QStringLiteral("IP%1").arg(i), 3);
            AddMaxValue(QStringLiteral("IP%1").arg(i), 255);
            AddMaxValue(QStringLiteral("Coder%1").arg(i), 9);
        }
        AddBaseType(QStringLiteral("Notes"), TBaseType::btMemo);
        AddValueDisplayStr(QStringLiteral("Connection"), QStringLiteral("ctTcpIp"), QStringLiteral("TCP/IP"));
        AddValueDisplayStr(QStringLiteral("Connection"), QStringLiteral("ctModem"), QStringLiteral("Modem"));
        AddValueDisplayStr(QStringLiteral("Connection"), QStringLiteral("ctComPort"), QStringLiteral("COM Port"));
        // Written straight to the field, so neither the refusal check nor AfterSetProperty runs
        // during construction; 50 lies inside 10 to 99.
        fLevel = 50;
        fIP_Account = QStringLiteral("None");
    }

    bool CheckDuplicate(const QString& name) override { return name == QLatin1String("CID_Code") || name == QLatin1String("Serial_Number"); }
    // The property name is ignored: one list serves both checked properties, and while it is empty
    // no value counts as a duplicate.
    bool IsDuplicate(const QString&, const QString& value) override { return UsedValues.contains(value); }

    bool Refuses = false;
    QStringList UsedValues;
};

inline void TEditTestProp::SetLevel(const int& value)
{
    // Throws before the assignment, so a refused object keeps its old Level and AfterSetProperty
    // is not called.
    if (Refuses)
        throw std::runtime_error("Level refused");
    fLevel = value;
    AfterSetProperty(QStringLiteral("Level"));
}

// Three objects of the class, bound as a multi-selection.
struct TEditTestSelection {
    TEditTestSelection()
    {
        for (int i = 0; i < 3; ++i) {
            auto* prop = CreateProp<TEditTestProp>(nullptr);
            prop->setObjectName(QStringLiteral("Object_%1").arg(i + 1));
            // The unique_ptr takes ownership here, while list only refers to the same object; the
            // list must not be used after the selection is gone.
            owned.emplace_back(prop);
            list << prop;
        }
    }
    TEditTestProp& operator[](int i) { return *owned[size_t(i)]; }
    std::vector<std::unique_ptr<TEditTestProp>> owned;
    TPropList list;
};

} // namespace zel::test
