/*
 * Builds help topic paths for event properties by combining the folder and file helpers, with the
 * topic derived from the property name.
 */
#include "core/EventHelpFile.h"

#include "core/PropBase.h"

namespace zel {

QString JoinEventHelpFile(const TNameList& commonTopics, const QString& helpFolder, const QString& helpPrefix,
                          const QString& name, const QString& topic)
{
    return HelpTopicFile(HelpTopicFolder(commonTopics, helpFolder, name), helpPrefix, topic);
}

QString EventHelpFileName(const TNameList& commonTopics, const QString& helpFolder, const QString& helpPrefix,
                          const QString& propName, const std::function<QString()>& eventName)
{
    QString name = propName;
    if (name.startsWith(QLatin1Char('_')))
        name.remove(0, 1);
    // The callback runs just for the "Event" row, in any letter case, so "_event" with event name
    // "Zone_1" gives "Zone_1_Event".
    const QString topic =
        name.compare(QLatin1String("Event"), Qt::CaseInsensitive) == 0 ? eventName() + QStringLiteral("_Event") : name;
    return JoinEventHelpFile(commonTopics, helpFolder, helpPrefix, name, topic);
}

} // namespace zel
