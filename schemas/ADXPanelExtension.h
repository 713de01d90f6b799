#pragma once
// The panel extension document ("<panel>.EXT", root ADXPanelExtension) beside an addressable
// panel's configuration document: the user's labels of the correlation groups and zones.
// Item i (from 0) belongs to group or zone i + 1; Number is written but never used to find
// an item. Every attribute is plain text and no getter supplies a default.

#include "schemas/XmlNode.h"

namespace zel {

class TXMLExtCorrelationType : public TXMLNode {
    ZEL_XML_ELEMENT("Correlation")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(Description)
};
using IXMLExtCorrelation = TXMLExtCorrelationType;

class TXMLExtCorrelationsType : public TXMLNodeCollection<TXMLExtCorrelationType> {
    ZEL_XML_ELEMENT("Correlations")
};
using IXMLExtCorrelations = TXMLExtCorrelationsType;

class TXMLExtZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("Zone")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(ZoneName)
};
using IXMLExtZone = TXMLExtZoneType;

class TXMLExtZonesType : public TXMLNodeCollection<TXMLExtZoneType> {
    ZEL_XML_ELEMENT("Zones")
};
using IXMLExtZones = TXMLExtZonesType;

class TXMLADXPanelExtensionType : public TXMLNode {
    ZEL_XML_ELEMENT("ADXPanelExtension")
    ZEL_XML_CHILD(TXMLExtCorrelationsType, Correlations)
    ZEL_XML_CHILD(TXMLExtZonesType, Zones)
};
using IXMLADXPanelExtensionType = TXMLADXPanelExtensionType;

// Loads an existing extension document; EXmlFileError for a missing or malformed file.
inline IXMLADXPanelExtensionType LoadADXPanelExtension(const QString& fileName)
{
    return LoadDocument<TXMLADXPanelExtensionType>(fileName);
}

} // namespace zel
