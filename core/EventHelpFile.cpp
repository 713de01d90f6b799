#include "core/EventHelpFile.h"

#include "core/PropBase.h"

namespace zel {

QString JoinEventHelpFile(const TNameList& commonTopics, const QString& helpFolder, const QString& helpPrefix,
                          const QString& name, const QString& topic)
{
    const QString folder = commonTopics.Contains(name) ? QStringLiteral("COMMON\\") : helpFolder;
    return QStringLiteral("its:") + TPropBase::EmbeddedTopicsLocation()() + folder + helpPrefix + topic
           + QStringLiteral(".HTM");
}

QString EventHelpFileName(const TNameList& commonTopics, const QString& helpFolder, const QString& helpPrefix,
                          const QString& propName, const std::function<QString()>& eventName)
{
    QString name = propName;
    if (name.startsWith(QLatin1Char('_')))
        name.remove(0, 1);
    const QString topic =
        name.compare(QLatin1String("Event"), Qt::CaseInsensitive) == 0 ? eventName() + QStringLiteral("_Event") : name;
    return JoinEventHelpFile(commonTopics, helpFolder, helpPrefix, name, topic);
}

} // namespace zel
