#pragma once
// The conventional and Vox event history document (".HST", root EventHistories): one
// EventHistory entry per uploaded panel event, the latest upload first.

#include "schemas/XmlNode.h"

namespace zel {

class TXMLEventHistoryType : public TXMLNode {
    ZEL_XML_ELEMENT("EventHistory")
    ZEL_XML_TEXT(Date)
    ZEL_XML_TEXT(Time)
    ZEL_XML_TEXT(State)
    ZEL_XML_TEXT(Code)
    ZEL_XML_INTEGER(ID)
    ZEL_XML_TEXT(Success)
    ZEL_XML_TEXT(Delivery)
};
using IXMLEventHistory = TXMLEventHistoryType;

class TXMLEventHistoriesType : public TXMLNodeCollection<TXMLEventHistoryType> {
    ZEL_XML_ELEMENT("EventHistories")
};
using IXMLEventHistories = TXMLEventHistoriesType;

inline IXMLEventHistories LoadEventHistories(const QString& fileName)
{
    return LoadDocument<TXMLEventHistoriesType>(fileName);
}

} // namespace zel
