#pragma once
// The correlations document of the configuration report ("<panel>.COR", root Correlations):
// every correlation group with its settings, and under it any number of Members elements
// listing the detectors, modules, zones, NAC zones and system events of the group. Every
// attribute is plain text; the report rebuilds the document on every run.
//
// The element classes live in a namespace of their own (the addressable panel document has
// elements of the same names); LoadCorrelations is in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::correlationsdoc {

// Detectors and modules list the same six attributes.
#define ZEL_COR_DEVICE_ATTRIBUTES_                                                                 \
    ZEL_XML_TEXT(Loop)                                                                             \
    ZEL_XML_TEXT(Address)                                                                          \
    ZEL_XML_TEXT(DeviceType)                                                                       \
    ZEL_XML_TEXT(MessageLine1)                                                                     \
    ZEL_XML_TEXT(MessageLine2)                                                                     \
    ZEL_XML_TEXT(Model)

class TXMLDetectorType : public TXMLNode {
    ZEL_XML_ELEMENT("Detector")
    ZEL_COR_DEVICE_ATTRIBUTES_
};
using IXMLDetectorType = TXMLDetectorType;

class TXMLDetectorsType : public TXMLItemList<TXMLDetectorType> {
    ZEL_XML_ELEMENT("Detectors")
};
using IXMLDetectorsType = TXMLDetectorsType;

class TXMLModuleType : public TXMLNode {
    ZEL_XML_ELEMENT("Module")
    ZEL_COR_DEVICE_ATTRIBUTES_
};
using IXMLModuleType = TXMLModuleType;

class TXMLModulesType : public TXMLItemList<TXMLModuleType> {
    ZEL_XML_ELEMENT("Modules")
};
using IXMLModulesType = TXMLModulesType;

class TXMLZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("Zone")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(ZoneName)
    ZEL_XML_TEXT(ZoneType)
    ZEL_XML_TEXT(MessageLine1)
    ZEL_XML_TEXT(MessageLine2)
};
using IXMLZoneType = TXMLZoneType;

class TXMLZonesType : public TXMLItemList<TXMLZoneType> {
    ZEL_XML_ELEMENT("Zones")
};
using IXMLZonesType = TXMLZonesType;

// NacType is spelled so here, unlike NACType of the panel document.
class TXMLNACZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("NACZone")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(NacType)
    ZEL_XML_TEXT(MessageLine1)
    ZEL_XML_TEXT(MessageLine2)
};
using IXMLNACZoneType = TXMLNACZoneType;

class TXMLNACZonesType : public TXMLItemList<TXMLNACZoneType> {
    ZEL_XML_ELEMENT("NACZones")
};
using IXMLNACZonesType = TXMLNACZonesType;

class TXMLSystemEventType : public TXMLNode {
    ZEL_XML_ELEMENT("SystemEvent")
    ZEL_XML_TEXT(ID)
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(Description)
};
using IXMLSystemEventType = TXMLSystemEventType;

class TXMLSystemEventsType : public TXMLItemList<TXMLSystemEventType> {
    ZEL_XML_ELEMENT("SystemEvents")
};
using IXMLSystemEventsType = TXMLSystemEventsType;

class TXMLMembersType : public TXMLNode {
    ZEL_XML_ELEMENT("Members")
    ZEL_XML_TEXT(MemberType)
    ZEL_XML_CHILD(TXMLDetectorsType, Detectors)
    ZEL_XML_CHILD(TXMLModulesType, Modules)
    ZEL_XML_CHILD(TXMLZonesType, Zones)
    ZEL_XML_CHILD(TXMLNACZonesType, NACZones)
    ZEL_XML_CHILD(TXMLSystemEventsType, SystemEvents)
};
using IXMLMembersType = TXMLMembersType;

// A correlation group is itself the list of its Members elements.
class TXMLCorrelationType : public TXMLItemList<TXMLMembersType> {
    ZEL_XML_ELEMENT("Correlation")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(Description)
    ZEL_XML_TEXT(ActivationCount)
    ZEL_XML_TEXT(Delay)
    ZEL_XML_TEXT(InSuiteSignalSilence)
};
using IXMLCorrelationType = TXMLCorrelationType;

class TXMLCorrelationsType : public TXMLItemList<TXMLCorrelationType> {
    ZEL_XML_ELEMENT("Correlations")
};
using IXMLCorrelationsType = TXMLCorrelationsType;

#undef ZEL_COR_DEVICE_ATTRIBUTES_

} // namespace zel::correlationsdoc

namespace zel {

// Loads a correlations document. EXmlFileError when it cannot be read or parsed,
// EXmlInterfaceError when its root is not Correlations.
inline correlationsdoc::IXMLCorrelationsType LoadCorrelations(const QString& fileName)
{
    return LoadDocument<correlationsdoc::IXMLCorrelationsType>(fileName);
}

} // namespace zel
