/*
 * Carries one named property between an object and its owner's handlers, which know the object by
 * item number; an unset handler turns either direction into a no-op.
 */
#include "core/IndexedEvents.h"

#include "core/PropBase.h"

namespace zel {

void PushIndexedProperty(TPropBase* object, const TSetIndexedProperty& handler, int number,
                         const QString& propName)
{
    if (handler)
        handler(number, propName, GetPropText(object, propName));
}

bool PullIndexedProperty(const TGetIndexedProperty& handler, int number, const QString& propName,
                         QString& value)
{
    if (!handler)
        return false;
    value = handler(number, propName);
    return true;
}

} // namespace zel
