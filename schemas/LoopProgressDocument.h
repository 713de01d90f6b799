#pragma once
// The loop progress of an addressable panel ("<panel>.DLP", root LoopProgress): for each of
// loops 1 to 4, in that order, one LoopProgressItem with the latest counts the panel gave for
// bringing that loop up (devices communicating, serial numbers read, mapping and end-of-line
// progress against the expected totals). Items are never added or removed: the reply for loop
// n rewrites the item at position n - 1. LastUpdate and DateTime are text ("N/A" or a day
// count); the empty document (GetLoopProgressTemplate) has no DateTime on its items yet.

#include "schemas/XmlNode.h"

namespace zel {

class TXMLLoopProgressItemType : public TXMLNode {
    ZEL_XML_ELEMENT("LoopProgressItem")
    ZEL_XML_INTEGER(Loop)
    ZEL_XML_TEXT(DateTime)
    ZEL_XML_INTEGER(ActDevices)
    ZEL_XML_INTEGER(ActSerial)
    ZEL_XML_INTEGER(actMapping)
    ZEL_XML_INTEGER(ActEOL)
    ZEL_XML_INTEGER(expDevices)
    ZEL_XML_INTEGER(expMapping)
    ZEL_XML_INTEGER(expEOL)
};
using IXMLLoopProgressItemType = TXMLLoopProgressItemType;

class TXMLLoopProgressType : public TXMLNodeCollection<TXMLLoopProgressItemType> {
    ZEL_XML_ELEMENT("LoopProgress")
    ZEL_XML_TEXT(LastUpdate)
    IXMLLoopProgressItemType Get_LoopProgressItem(int index) const { return Items(index); }
};
using IXMLLoopProgressType = TXMLLoopProgressType;

// Loads an existing loop progress document (EXmlFileError, EXmlInterfaceError as LoadDocument).
inline IXMLLoopProgressType LoadLoopProgress(const QString& fileName)
{
    return LoadDocument<IXMLLoopProgressType>(fileName);
}

} // namespace zel
