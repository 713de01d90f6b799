#pragma once
// Value events of the objects that stand for one of several like items (accounts, zones,
// events, banner lines): the first argument is the item's number instead of the sender, so one
// pair of store handlers of the owner serves every item of a kind.

#include <QString>
#include <functional>

namespace zel {

class TPropBase;

using TSetIndexedProperty = std::function<bool(int number, const QString& propName, const QString& propValue)>;
using TGetIndexedProperty = std::function<QString(int number, const QString& propName)>;

using TSetAccountProperty = TSetIndexedProperty;
using TGetAccountProperty = TGetIndexedProperty;
using TSetIDCZoneProperty = TSetIndexedProperty;
using TGetIDCZoneProperty = TGetIndexedProperty;
using TSetNACZoneProperty = TSetIndexedProperty;
using TGetNACZoneProperty = TGetIndexedProperty;
using TSetIDCEventProperty = TSetIndexedProperty;
using TGetIDCEventProperty = TGetIndexedProperty;
using TSetSystemEventProperty = TSetIndexedProperty;
using TGetSystemEventProperty = TGetIndexedProperty;
using TSetNACEventProperty = TSetIndexedProperty;
using TGetNACEventProperty = TGetIndexedProperty;
using TSetRestoreEventProperty = TSetIndexedProperty;
using TGetRestoreEventProperty = TGetIndexedProperty;
using TSetLCDProperty = TSetIndexedProperty;
using TGetLCDProperty = TGetIndexedProperty;

// Hands the property's current value (as text) to the handler with the item's number; the
// handler's result is not used. Nothing happens without a handler.
void PushIndexedProperty(TPropBase* object, const TSetIndexedProperty& handler, int number,
                         const QString& propName);
// Asks the handler for the stored text of the item's property; false without a handler.
bool PullIndexedProperty(const TGetIndexedProperty& handler, int number, const QString& propName,
                         QString& value);

} // namespace zel
