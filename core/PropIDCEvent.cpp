#include "core/PropIDCEvent.h"

#include "core/ADXPropDecl.h"
#include "core/EventHelpFile.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropIDCEvent::TPropIDCEvent(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Event_IDC_"));

    fCID = QStringLiteral("110");
    f_42_Event_Digit_1 = QStringLiteral("1");
    f_42_Event_Digit_2 = QStringLiteral("2");

    Disable(QStringLiteral("Event"));
    AddBaseType(QStringLiteral("CID"), TBaseType::btCID);
    AddExactLength(this, QStringLiteral("CID"), 3, Tr("CID must have a length of 3 digits"));
    AddDescDisplayStr(QStringLiteral("_42_Event_Digit_1"), Tr("4/2 Event Digit 1"));
    AddBaseType(QStringLiteral("_42_Event_Digit_1"), TBaseType::btHex);
    AddExactLength(this, QStringLiteral("_42_Event_Digit_1"), 1,
                   Tr("4/2 event digit 1 must have a length of 1 digit"));
    AddDescDisplayStr(QStringLiteral("_42_Event_Digit_2"), Tr("4/2 Event Digit 2"));
    AddBaseType(QStringLiteral("_42_Event_Digit_2"), TBaseType::btZone);
    AddExactLength(this, QStringLiteral("_42_Event_Digit_2"), 1,
                   Tr("4/2 Event digit 2 must have a length of 1 digit"));
}

void TPropIDCEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetIDCEvent, EventID, propName);
}

bool TPropIDCEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetIDCEvent, EventID, propName, value);
}

QString TPropIDCEvent::HelpFileName(const QString& aPropName)
{
    return EventHelpFileName(fCommonTopics, HelpFolder(), HelpPrefix(), aPropName, [this] { return Event(); });
}

} // namespace zel
