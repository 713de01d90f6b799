#pragma once
// Text access to any published property by name: the one way values travel between the
// configuration objects and their storage. Enumerations read as their value name and are
// written by value name without regard to case; integers are decimal; booleans are
// "False"/"True"; text is itself.

#include <QMetaEnum>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QObject;

namespace zel {

class TEnumNames;

// Raised for an unknown property name or a text that does not convert to the property's type.
class EPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TPropKind { Integer, Int64, Enumeration, Boolean, Text, Other };

struct TPropInfo {
    QMetaProperty property;
    TPropKind kind = TPropKind::Other;
    QMetaEnum enumeration; // valid for Enumeration
    QString name;
    // How the text access reaches the value, worked out once with the class's table.
    int index = -1;                    // the property's index in its class's meta data
    bool writable = false;
    int valueSize = 0;                 // bytes of an enumeration's value
    bool unsignedValue = false;        // an enumeration over an unsigned type
    const TEnumNames* names = nullptr; // value names of an enumeration
};

// Published configuration properties of a class in table order (ancestors first), without
// QObject's own properties. Computed once per class.
const std::vector<TPropInfo>& PublishedProperties(const QMetaObject* meta);
// The property of that name, ignoring letter case; nullptr when the class has none.
const TPropInfo* FindProperty(const QMetaObject* meta, const QString& name);

QString GetPropText(QObject* object, const QString& name);
void SetPropText(QObject* object, const QString& name, const QString& text);
// The same, for a property of the object's class as FindProperty gives it.
void SetPropText(QObject* object, const TPropInfo& info, const QString& text);

} // namespace zel
