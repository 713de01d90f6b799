/*
 * Sets up a system event with a blank byte pool, hides the rows not meant for display and keeps
 * the event's name read-only. Values travel through the indexed handlers by EventID, and help
 * topics are derived from the event's name.
 */
#include "core/PropADXEvent.h"

namespace zel {

TPropADXEvent::TPropADXEvent(QObject* owner) : TPropADXNotifications(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Event_"));
    static const QString emptyPool(96, QLatin1Char('0'));   // shared until changed
    fByte_Pool = emptyPool;
    DeclareClassMetadata(staticMetaObject, [this] {
        for (const char* name : {"User_Key", "User_Key_Type", "User_Key_Function", "ID", "Description", "Byte_Pool"})
            Hidden(QString::fromLatin1(name));
        Disable(QStringLiteral("Event"));
    });
}

void TPropADXEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetEvent, EventID, propName);
}

bool TPropADXEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetEvent, EventID, propName, value);
}

// For the Event row, an event named "Loop 1 Fault" gives the topic "Loop 1 Fault_Event", which
// becomes "Loop_1_Fault_Event" once spaces are replaced. The folder is still looked up by the
// property name, not by this topic.
QString TPropADXEvent::HelpFileName(const QString& aPropName)
{
    QString topic = aPropName;
    if (aPropName.compare(QLatin1String("Event"), Qt::CaseInsensitive) == 0)
        topic = Event() + QStringLiteral("_Event");
    topic.replace(QLatin1Char(' '), QLatin1Char('_'));
    return HelpTopicFile(HelpTopicFolder(Meta().fCommonTopics, HelpFolder(), aPropName), QStringLiteral("Event_"), topic);
}

} // namespace zel
