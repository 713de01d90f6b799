/*
 * Routes pushes and pulls through the NAC event handlers, indexed by EventID; the codes and their
 * metadata come from the base constructor.
 */
#include "core/PropVoxNACEvent.h"

namespace zel {

TPropVoxNACEvent::TPropVoxNACEvent(QObject* owner) : TPropVoxIDCEvent(owner)
{
    SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    SetHelpPrefix(QStringLiteral("Event_NAC_"));
}

void TPropVoxNACEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetNACEvent, EventID, propName);
}

bool TPropVoxNACEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetNACEvent, EventID, propName, value);
}

} // namespace zel
