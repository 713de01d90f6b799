#pragma once
// The project validation document ("<panel>.VAL", root ProjectValidation): the findings of the
// last validation of an addressable panel, one Record per finding in the order validation
// found them. ErrorType is the finding's kind as an integer (missing, empty or no number raises
// EXmlConversionError); Description is the message as the report prints it.
//
// The element classes live in a namespace of their own (other report documents have a Record
// too); the root's interface and the load function are in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::validationdoc {

class TXMLRecordType : public TXMLNode {
    ZEL_XML_ELEMENT("Record")
    ZEL_XML_INTEGER(ErrorType)
    ZEL_XML_TEXT(Description)
};
using IXMLRecordType = TXMLRecordType;

class TXMLProjectValidationType : public TXMLItemList<TXMLRecordType> {
    ZEL_XML_ELEMENT("ProjectValidation")
};

} // namespace zel::validationdoc

namespace zel {

using IXMLProjectValidationType = validationdoc::TXMLProjectValidationType;

// Loads a validation file. EXmlFileError when it cannot be read or parsed, EXmlInterfaceError
// when its root is not ProjectValidation.
inline IXMLProjectValidationType LoadProjectValidation(const QString& fileName)
{
    return LoadDocument<IXMLProjectValidationType>(fileName);
}

} // namespace zel
