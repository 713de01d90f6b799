/*
 * Configures one event's properties, whose pushes and pulls go through OnSetIDCEvent and
 * OnGetIDCEvent along with EventID. EventID is read at each call, so it must already identify the
 * right event when a property is read or set.
 */
#include "core/PropConvFamilyIDCEvent.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"
#include "core/EventHelpFile.h"
#include "core/PropText.h"

namespace zel {

TPropConvFamilyIDCEvent::TPropConvFamilyIDCEvent(QObject* owner, const QString& helpFolder) : TPropBase(owner)
{
    SetHelpFolder(helpFolder);
    SetHelpPrefix(QStringLiteral("Event_IDC_"));
    Disable(QStringLiteral("Event"));
    AddExactLength(this, QStringLiteral("CID"), 3, Tr("CID must have a length of 3 digits"));
}

void TPropConvFamilyIDCEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetIDCEvent, EventID, propName);
}

bool TPropConvFamilyIDCEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetIDCEvent, EventID, propName, value);
}

QString TPropConvFamilyIDCEvent::HelpFileName(const QString& aPropName)
{
    // Passed as a callable, so the Event text is fetched only if the helper asks for it.
    return EventHelpFileName(Meta().fCommonTopics, HelpFolder(), HelpPrefix(), aPropName,
                             [this] { return GetPropText(this, QStringLiteral("Event")); });
}

} // namespace zel
