#pragma once
// Values held as the text of a child element rather than in an attribute of the element:
//
//   class TXMLPointType : public TXMLNode {
//       ZEL_XML_ELEMENT("Point")
//       ZEL_XML_ELEMENT_INTEGER(CU_ID)     //   int Get_CU_ID / Set_CU_ID: <Point><CU_ID>12</CU_ID>
//   };
//
// The child element is added when it is first written, and, as an attribute would be, added
// empty when it is read while missing; its integer is read as ZEL_XML_INTEGER reads one (missing,
// empty or no number raises EXmlConversionError).

#include "schemas/XmlNode.h"

namespace zel {

// A signed 32-bit decimal text; EXmlConversionError when it is empty or no such number.
int XmlIntegerOfText(const char* text);

} // namespace zel

#define ZEL_XML_ELEMENT_INTEGER(Name)                                                              \
    int Get_##Name() const { return ::zel::XmlIntegerOfText(ChildElement(#Name).text().get()); }   \
    void Set_##Name(int value)                                                                     \
    {                                                                                              \
        ChildElement(#Name).text().set(value);                                                     \
        OwnerDocument().MarkModified();                                                            \
    }
