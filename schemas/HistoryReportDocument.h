#pragma once
// The addressable panel's event history and walk test documents (".HST", ".WAT", root History):
// one Record per uploaded event and trouble, in upload order. Loop and Address are integers
// (missing, empty or no number raises EXmlConversionError); the other attributes are text.
//
// The element classes live in a namespace of their own (other report documents have a Record
// too); the root's interface and the load function are in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::historydoc {

class TXMLRecordType : public TXMLNode {
    ZEL_XML_ELEMENT("Record")
    ZEL_XML_TEXT(Date)
    ZEL_XML_TEXT(Time)
    ZEL_XML_TEXT(Message)
    ZEL_XML_TEXT(Status)
    ZEL_XML_TEXT(State)
    ZEL_XML_INTEGER(Loop)
    ZEL_XML_INTEGER(Address)
};
using IXMLRecordType = TXMLRecordType;

class TXMLHistoryType : public TXMLItemList<TXMLRecordType> {
    ZEL_XML_ELEMENT("History")
};

} // namespace zel::historydoc

namespace zel {

using IXMLHistoryType = historydoc::TXMLHistoryType;

// Loads a history or walk test file. EXmlFileError when it cannot be read or parsed,
// EXmlInterfaceError when its root is not History.
inline IXMLHistoryType LoadHistory(const QString& fileName)
{
    return LoadDocument<IXMLHistoryType>(fileName);
}

} // namespace zel
