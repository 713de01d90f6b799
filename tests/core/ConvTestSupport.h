#pragma once
// Test support for the conventional and Vox configuration objects: an in-memory store (a map
// from item number and property name to text, names compared without regard to case) that
// binds any of these objects through the events it uses, and table checks shared by their
// tests.

#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropIDCZone.h"
#include "core/PropNACEvent.h"
#include "core/PropNACZone.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxSystemEvent.h"

#include <gtest/gtest.h>
#include <QMap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zel::test {

inline std::string S(const QString& text) { return text.toStdString(); }

struct TextStore {
    QMap<QString, QString> values; // "<number>:<NAME IN CAPITALS>" -> text
    QStringList pushes;            // "<number>:<name as sent>=<text>", or "<name>=<text>" for the plain pair
    QStringList pulls;             // "<number>:<name as sent>", or "<name>" for the plain pair
    QStringList updates;           // names passed to OnUpdate

    static QString Key(int number, const QString& name) { return QString::number(number) + ':' + name.toUpper(); }
    void Put(int number, const QString& name, const QString& text) { values[Key(number, name)] = text; }
    QString Stored(int number, const QString& name) const { return values.value(Key(number, name)); }

    TSetIndexedProperty Setter()
    {
        return [this](int number, const QString& name, const QString& text) {
            pushes << QString::number(number) + ':' + name + '=' + text;
            values[Key(number, name)] = text;
            return true;
        };
    }
    TGetIndexedProperty Getter()
    {
        return [this](int number, const QString& name) {
            pulls << QString::number(number) + ':' + name;
            return values.value(Key(number, name));
        };
    }

    // Binds the object the way its owner does: the plain pair (stored under number 0), the
    // update event and, for an indexed object, its own pair with the given item number.
    void Bind(TPropBase* p, int number = 0)
    {
        p->OnSetProperty = [this](TPropBase*, const QString& name, const QString& text) {
            pushes << name + '=' + text;
            values[Key(0, name)] = text;
            return true;
        };
        p->OnGetProperty = [this](TPropBase*, const QString& name) {
            pulls << name;
            return values.value(Key(0, name));
        };
        p->OnUpdate = [this](TPropBase*, const QString& name) {
            updates << name;
            return true;
        };
        if (auto* o = dynamic_cast<TPropAccount*>(p)) {
            o->AccountNum = number;
            o->OnSetAccount = Setter();
            o->OnGetAccount = Getter();
        } else if (auto* o = dynamic_cast<TPropIDCZone*>(p)) {
            o->ZoneNum = number;
            o->OnSetIDCZone = Setter();
            o->OnGetIDCZone = Getter();
        } else if (auto* o = dynamic_cast<TPropVoxIDCZone*>(p)) {
            o->ZoneNum = number;
            o->OnSetIDCZone = Setter();
            o->OnGetIDCZone = Getter();
        } else if (auto* o = dynamic_cast<TPropNACZone*>(p)) {
            o->ZoneNum = number;
            o->OnSetNACZone = Setter();
            o->OnGetNACZone = Getter();
        } else if (auto* o = dynamic_cast<TPropVoxNACZone*>(p)) {
            o->ZoneNum = number;
            o->OnSetNACZone = Setter();
            o->OnGetNACZone = Getter();
        } else if (auto* o = dynamic_cast<TPropSystemEvent*>(p)) {
            o->EventID = number;
            o->OnSetSystemEvent = Setter();
            o->OnGetSystemEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropNACEvent*>(p)) {
            o->EventID = number;
            o->OnSetNACEvent = Setter();
            o->OnGetNACEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropIDCEvent*>(p)) {
            o->EventID = number;
            o->OnSetIDCEvent = Setter();
            o->OnGetIDCEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropVoxSystemEvent*>(p)) {
            o->EventID = number;
            o->OnSetSystemEvent = Setter();
            o->OnGetSystemEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropVoxNACEvent*>(p)) {
            o->EventID = number;
            o->OnSetNACEvent = Setter();
            o->OnGetNACEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropVoxIDCEvent*>(p)) {
            o->EventID = number;
            o->OnSetIDCEvent = Setter();
            o->OnGetIDCEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropRestoreEvent*>(p)) {
            o->EventID = number;
            o->OnSetRestoreEvent = Setter();
            o->OnGetRestoreEvent = Getter();
        } else if (auto* o = dynamic_cast<TPropBanner*>(p)) {
            o->OnSetLCD = Setter();
            o->OnGetLCD = Getter();
        }
    }
};

using Factory = std::function<TPropBase*()>;
template <typename T> TPropBase* New() { return CreateProp<T>(nullptr); }
inline std::unique_ptr<TPropBase> Make(const Factory& f) { return std::unique_ptr<TPropBase>(f()); }

// Every published property of a class in declaration order with the value it reports while
// its store gives no value.
struct PropDefault {
    const char* name;
    const char* value;
};
struct DefaultsCase {
    const char* cls;
    Factory make;
    std::vector<PropDefault> props;
};
inline void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.cls; }

inline void ExpectDefaults(const DefaultsCase& c)
{
    auto p = Make(c.make);
    TextStore store;
    store.Bind(p.get(), 1);
    QStringList expectedNames;
    for (const PropDefault& d : c.props)
        expectedNames << QLatin1String(d.name);
    QStringList names;
    p->GetAllPropNames(&names);
    EXPECT_EQ(S(names.join(' ')), S(expectedNames.join(' '))) << c.cls;
    for (const PropDefault& d : c.props)
        EXPECT_EQ(S(GetPropText(p.get(), QLatin1String(d.name))), std::string(d.value)) << c.cls << "." << d.name;
    EXPECT_TRUE(store.pushes.isEmpty()) << c.cls << ": " << S(store.pushes.join(' '));
    EXPECT_FALSE(store.pulls.isEmpty()) << c.cls << " never asked its store";
}

// A declared value range and the one message both range errors show.
struct RangeCase {
    const char* cls;
    Factory make;
    const char* prop;
    int min;
    int max;
    const char* message;
};
inline void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.cls << "." << c.prop; }

inline void ExpectRange(const RangeCase& c)
{
    auto p = Make(c.make);
    const QString prop = QLatin1String(c.prop);
    EXPECT_TRUE(p->CheckMinMax(prop));
    EXPECT_EQ(p->MinValue(prop), c.min);
    EXPECT_EQ(p->MaxValue(prop), c.max);
    EXPECT_EQ(S(p->ErrorStr(prop, TErrorType::MinVal)), std::string(c.message));
    EXPECT_EQ(S(p->ErrorStr(prop, TErrorType::MaxVal)), std::string(c.message));
}

// An indexed object (zone, circuit, event, banner) of a class, the item number it is bound
// under and a property with a value to write through it.
struct IndexedCase {
    const char* cls;
    Factory make;
    int number;
    const char* prop;
    const char* value;
};
inline void PrintTo(const IndexedCase& c, std::ostream* os) { *os << c.cls; }

// Declared lengths (NoMinLength when no minimum) and the Len message ("" when none).
struct LengthCase {
    const char* cls;
    Factory make;
    const char* prop;
    int minLen;
    int maxLen;
    const char* message;
};
inline void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.cls << "." << c.prop; }

inline void ExpectLength(const LengthCase& c)
{
    auto p = Make(c.make);
    const QString prop = QLatin1String(c.prop);
    EXPECT_TRUE(p->CheckLength(prop));
    EXPECT_EQ(p->MinLength(prop), c.minLen);
    EXPECT_EQ(p->MaxLength(prop, -1), c.maxLen);
    EXPECT_EQ(S(p->ErrorStr(prop, TErrorType::Len)), std::string(c.message));
}

// Puts the help topics at a known place for one test.
class TopicsAt {
public:
    explicit TopicsAt(const QString& location) : saved_(TPropBase::EmbeddedTopicsLocation())
    {
        TPropBase::EmbeddedTopicsLocation() = [location] { return location; };
    }
    ~TopicsAt() { TPropBase::EmbeddedTopicsLocation() = saved_; }
    TopicsAt(const TopicsAt&) = delete;
    TopicsAt& operator=(const TopicsAt&) = delete;

private:
    std::function<QString()> saved_;
};

// The rows the inspector lists, in order.
inline std::string Rows(TPropBase* p) { return S(p->PropNames().join(' ')); }

} // namespace zel::test
