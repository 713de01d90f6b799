#pragma once
// The addressable panel's device status document (".ADS", root Status): one Record per device
// and state it is in, in upload order. Loop and Address are integers (missing, empty or no
// number raises EXmlConversionError); State and Message are text. Apart from the conventional
// status document (StatusDocument.h), whose root has the same name.
//
// The element classes live in a namespace of their own; the root's interface and the load
// function are in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::devicestatusdoc {

class TXMLRecordType : public TXMLNode {
    ZEL_XML_ELEMENT("Record")
    ZEL_XML_INTEGER(Loop)
    ZEL_XML_INTEGER(Address)
    ZEL_XML_TEXT(State)
    ZEL_XML_TEXT(Message)
};
using IXMLRecordType = TXMLRecordType;

class TXMLStatusType : public TXMLItemList<TXMLRecordType> {
    ZEL_XML_ELEMENT("Status")
};

} // namespace zel::devicestatusdoc

namespace zel {

using IXMLDeviceStatusReportType = devicestatusdoc::TXMLStatusType;

// Loads a device status file. EXmlFileError when it cannot be read or parsed,
// EXmlInterfaceError when its root is not Status.
inline IXMLDeviceStatusReportType LoadReportStatus(const QString& fileName)
{
    return LoadDocument<IXMLDeviceStatusReportType>(fileName);
}

} // namespace zel
