#pragma once
// The message counters of an addressable panel ("<panel>.DMC", root MessageCounters): per loop
// and message type, how many device messages the loop controller counted (Count, a signed
// 32-bit number, so counts from 2^31 on read negative) and how many of them were in error, in
// the order received; items carry no date. LastUpdate is text ("N/A" or a day count).

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel {

class TXMLMessageCounterType : public TXMLNode {
    ZEL_XML_ELEMENT("MessageCounter")
    ZEL_XML_INTEGER(ID)
    ZEL_XML_INTEGER(Loop)
    ZEL_XML_INTEGER(Count)
    ZEL_XML_INTEGER(Error)
};
using IXMLMessageCounterType = TXMLMessageCounterType;

class TXMLMessageCountersType : public TXMLItemList<TXMLMessageCounterType> {
    ZEL_XML_ELEMENT("MessageCounters")
    ZEL_XML_TEXT(LastUpdate)
    IXMLMessageCounterType Get_MessageCounter(int index) const { return Items(index); }
};
using IXMLMessageCountersType = TXMLMessageCountersType;

inline IXMLMessageCountersType LoadMessageCounters(const QString& fileName)
{
    return LoadDocument<IXMLMessageCountersType>(fileName);
}

} // namespace zel
