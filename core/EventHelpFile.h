#pragma once
// Help topic files of the event objects' properties. Unlike the common rule, blanks in the
// topic are kept.

#include "core/MetaList.h"

#include <QString>
#include <functional>

namespace zel {

// "its:" + embedded topics location + folder + prefix + topic + ".HTM"; the folder is
// "COMMON\" for a name among the object's common topics, else the object's help folder.
QString JoinEventHelpFile(const TNameList& commonTopics, const QString& helpFolder, const QString& helpPrefix,
                          const QString& name, const QString& topic);

// The rule of the zone, system and NAC events: a leading underscore of the property name is
// dropped, and the row "Event" is described by the topic <event name>_Event.
QString EventHelpFileName(const TNameList& commonTopics, const QString& helpFolder, const QString& helpPrefix,
                          const QString& propName, const std::function<QString()>& eventName);

} // namespace zel
