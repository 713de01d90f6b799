#pragma once
// The user keys documents of the difference report ("<panel>.EUK" for the configured panel,
// "<panel>.AUK" for the one read back; root UserKeys): each user key with its function and the
// correlation groups it acts on. The correlations child and its items are spelled in lower
// case. A correlation's number is an integer (missing, empty or no number raises
// EXmlConversionError); every other attribute is plain text.
//
// The element classes live in a namespace of their own (the addressable panel document has a
// UserKey too); the root's interface and the load function are in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::userkeysdoc {

class TXMLCorrelationType : public TXMLNode {
    ZEL_XML_ELEMENT("correlation")
    ZEL_XML_INTEGER(number)
    ZEL_XML_TEXT(option)
    ZEL_XML_TEXT(exist)
};
using IXMLCorrelationType = TXMLCorrelationType;

class TXMLCorrelationsType : public TXMLItemList<TXMLCorrelationType> {
    ZEL_XML_ELEMENT("correlations")
};
using IXMLCorrelationsType = TXMLCorrelationsType;

class TXMLUserKeyType : public TXMLNode {
    ZEL_XML_ELEMENT("UserKey")
    ZEL_XML_TEXT(Id)
    ZEL_XML_TEXT(UserKeyFunction)
    ZEL_XML_CHILD(TXMLCorrelationsType, correlations)
};
using IXMLUserKeyType = TXMLUserKeyType;

class TXMLUserKeysType : public TXMLItemList<TXMLUserKeyType> {
    ZEL_XML_ELEMENT("UserKeys")
};

} // namespace zel::userkeysdoc

namespace zel {

using IXMLUserKeysType = userkeysdoc::TXMLUserKeysType;

// Loads a user keys document. EXmlFileError when it cannot be read or parsed,
// EXmlInterfaceError when its root is not UserKeys.
inline IXMLUserKeysType LoadUserKeys(const QString& fileName)
{
    return LoadDocument<IXMLUserKeysType>(fileName);
}

} // namespace zel
