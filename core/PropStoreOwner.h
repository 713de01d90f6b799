#pragma once
// The owner of a configuration object's store (a panel object): told when the store refuses a
// value, so it can show the reason and keep the data that did not reach its file in mind.

#include <QString>

namespace zel {

class TPropBase;

class IPropStoreOwner {
public:
    virtual ~IPropStoreOwner() = default;
    // The store refused a value of the object's property: for a write (the value now lives on
    // the object only) or for a read (the object keeps the value it had). text is the object's
    // error text, naming the property and the reason.
    virtual void PropStoreRefused(TPropBase* object, const QString& propName, const QString& text, bool writing) = 0;
};

} // namespace zel
