#pragma once
// The addressable panel's sensitivity document (".SEN", root Sensitivity): one Record per
// uploaded device, in upload order. Loop, Address and Dirty are integers (missing, empty or no
// number raises EXmlConversionError); Sensitivity, Message and COLifeTime are text.
//
// The element classes live in a namespace of their own; the root's interface and the load
// function are in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::sensitivitydoc {

class TXMLRecordType : public TXMLNode {
    ZEL_XML_ELEMENT("Record")
    ZEL_XML_INTEGER(Loop)
    ZEL_XML_INTEGER(Address)
    ZEL_XML_INTEGER(Dirty)
    ZEL_XML_TEXT(Sensitivity)
    ZEL_XML_TEXT(Message)
    ZEL_XML_TEXT(COLifeTime)
};
using IXMLRecordType = TXMLRecordType;

class TXMLSensitivityType : public TXMLItemList<TXMLRecordType> {
    ZEL_XML_ELEMENT("Sensitivity")
};

} // namespace zel::sensitivitydoc

namespace zel {

using IXMLSensitivityType = sensitivitydoc::TXMLSensitivityType;

// Loads a sensitivity file. EXmlFileError when it cannot be read or parsed, EXmlInterfaceError
// when its root is not Sensitivity.
inline IXMLSensitivityType LoadSensitivity(const QString& fileName)
{
    return LoadDocument<IXMLSensitivityType>(fileName);
}

} // namespace zel
