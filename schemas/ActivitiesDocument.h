#pragma once
// The activity log ("Activity.XML" in the program folder, root Activities): one Activity entry
// per user action, newest first. The project store adds the entries and saves the log; the
// activity report reads the four attributes of every entry. All attributes are plain text.

#include "schemas/XmlNode.h"

namespace zel {

class TXMLActivityType : public TXMLNode {
    ZEL_XML_ELEMENT("Activity")
    ZEL_XML_TEXT(Date)
    ZEL_XML_TEXT(Time)
    ZEL_XML_TEXT(UserName)
    ZEL_XML_TEXT(Action)
};
using IXMLActivity = TXMLActivityType;

class TXMLActivitiesType : public TXMLNodeCollection<TXMLActivityType> {
    ZEL_XML_ELEMENT("Activities")
};
using IXMLActivities = TXMLActivitiesType;

inline IXMLActivities LoadActivities(const QString& fileName)
{
    return LoadDocument<TXMLActivitiesType>(fileName);
}

} // namespace zel
