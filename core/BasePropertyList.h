#pragma once
// Process-wide cache of property-name lists: one list per configuration class (its published
// names) and one per class and enumeration property (the entries that hide all its values).
// Filled lazily, never emptied while the program runs.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace zel {

class TBasePropertyList {
public:
    static TBasePropertyList& Instance();

    // Stores a copy under the key; false when the key is stored already (never replaced).
    bool AddPropertyList(const QString& clsNameStr, const QStringList& propertyList);
    // The stored list, or nullptr.
    const QStringList* GetPropertyList(const QString& clsNameStr) const;
    bool IsPropertyListPresent(const QString& clsNameStr) const;

private:
    // Keys as given (the usual look-up, by a class name spelt as the class declares it) and
    // folded to lower case (any other spelling); both lead to the one stored list.
    QHash<QString, std::shared_ptr<const QStringList>> exact_;
    QHash<QString, std::shared_ptr<const QStringList>> folded_;
};

} // namespace zel
