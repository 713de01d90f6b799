#pragma once
// The internal points document ("InternatlPoints.XML" in the program folder, root InternalPoints):
// the translation between the program's numbers of the panel's internal points (loop 0) and the
// panel's own numbers. Each InternalPoint holds two child elements, in this order, whose text is
// a decimal integer (they are elements, not attributes):
//   CU_ID     the program's number: (category + 1) x 1000 + the point's place in its category,
//             counted from 1 (category 0 gives 1001, 1002, ...)
//   PANEL_ID  the panel's number of the same point
// A child element is added when it is first written; reading one that is missing adds it empty
// and raises EXmlConversionError, as reading any integer that is missing or no number does.
//
// The document is shared by all projects: the configuration exchanges with a panel rebuild it
// from the ranges the panel reports, the dialer report and the dialer event export read it.
// When the file is missing, the built-in document (GetInternalPointsTable) is written first.

#include "schemas/XmlElementText.h"
#include "schemas/XmlItemList.h"

namespace zel {

class TXMLInternalPointType : public TXMLNode {
    ZEL_XML_ELEMENT("InternalPoint")
    ZEL_XML_ELEMENT_INTEGER(CU_ID)
    ZEL_XML_ELEMENT_INTEGER(PANEL_ID)
};
using IXMLInternalPoint = TXMLInternalPointType;

// Count, Items, Add (append), Insert (at an index), Delete and Clear.
class TXMLInternalPointsType : public TXMLItemList<TXMLInternalPointType> {
    ZEL_XML_ELEMENT("InternalPoints")
};
using IXMLInternalPoints = TXMLInternalPointsType;

// Loads the file and binds its root. EXmlFileError when it is missing, unreadable or not
// well-formed, EXmlInterfaceError when its root is not InternalPoints.
IXMLInternalPoints LoadInternalPoints(const QString& fileName);

// The internal points document of the program folder (TADXFiles::InternalPointsFile): the
// built-in document is written first when the file is missing (an existing file is kept,
// whatever it holds), then the file is loaded as LoadInternalPoints does.
IXMLInternalPoints OpenInternalPointsFile();

} // namespace zel
