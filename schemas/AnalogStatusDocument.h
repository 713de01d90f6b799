#pragma once
// The analog status history of an addressable panel ("<panel>.DAS", root AnalogStatus): one
// AnalogStatusItem per power supply reading, newest first. AC and BV are in hundredths of a
// volt, CC in hundredths of an ampere, GI a signed 32-bit value kept but not shown. LastUpdate
// and DateTime are text ("N/A" or a day count).

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel {

class TXMLAnalogStatusItemType : public TXMLNode {
    ZEL_XML_ELEMENT("AnalogStatusItem")
    ZEL_XML_TEXT(DateTime)
    ZEL_XML_INTEGER(AC)
    ZEL_XML_INTEGER(BV)
    ZEL_XML_INTEGER(CC)
    ZEL_XML_INTEGER(GI)
};
using IXMLAnalogStatusItemType = TXMLAnalogStatusItemType;

class TXMLAnalogStatusType : public TXMLItemList<TXMLAnalogStatusItemType> {
    ZEL_XML_ELEMENT("AnalogStatus")
    ZEL_XML_TEXT(LastUpdate)
    IXMLAnalogStatusItemType Get_AnalogStatusItem(int index) const { return Items(index); }
};
using IXMLAnalogStatusType = TXMLAnalogStatusType;

inline IXMLAnalogStatusType LoadAnalogStatus(const QString& fileName)
{
    return LoadDocument<IXMLAnalogStatusType>(fileName);
}

} // namespace zel
