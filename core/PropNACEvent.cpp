/*
 * Reuses the codes and defaults of the initiating-zone event, but overrides push and pull so that
 * values travel through the NAC callbacks, keyed by EventID.
 */
#include "core/PropNACEvent.h"

namespace zel {

TPropNACEvent::TPropNACEvent(QObject* owner) : TPropIDCEvent(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Event_NAC_"));
}

void TPropNACEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetNACEvent, EventID, propName);
}

bool TPropNACEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetNACEvent, EventID, propName, value);
}

} // namespace zel
