#pragma once
// The mapping errors of an addressable panel ("<panel>.DME", root MappingErrors): the entries
// of the latest diagnostic read, eight per loop, in the order received. Error is the code the
// mapping error lookup names; Data1 and Data2 are the entry's two data bytes. LastUpdate and
// DateTime are text ("N/A" or a day count); the empty document (GetMappingErrorsTemplate) has
// no entries.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel {

class TXMLMappingErrorType : public TXMLNode {
    ZEL_XML_ELEMENT("MappingError")
    ZEL_XML_TEXT(DateTime)
    ZEL_XML_INTEGER(Loop)
    ZEL_XML_INTEGER(Error)
    ZEL_XML_INTEGER(Data1)
    ZEL_XML_INTEGER(Data2)
};
using IXMLMappingErrorType = TXMLMappingErrorType;

class TXMLMappingErrorsType : public TXMLItemList<TXMLMappingErrorType> {
    ZEL_XML_ELEMENT("MappingErrors")
    ZEL_XML_TEXT(LastUpdate)
    IXMLMappingErrorType Get_MappingError(int index) const { return Items(index); }
};
using IXMLMappingErrorsType = TXMLMappingErrorsType;

inline IXMLMappingErrorsType LoadMappingErrors(const QString& fileName)
{
    return LoadDocument<IXMLMappingErrorsType>(fileName);
}

} // namespace zel
