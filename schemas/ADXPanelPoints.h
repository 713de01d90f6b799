#pragma once
// The points of the addressable panel document (below the root ADXPanel): zones, NAC zones,
// system events, annunciators, the printer and the correlation groups, and the event
// notification list (Events of Event) that hangs below most of them.
//
// Items are addressed by position: item 0 of a list is number 1. The number or ID attributes
// are stored but not used to find items.

#include "schemas/XmlNode.h"

namespace zel {

// One event notification of its parent (zone, NAC zone, system event, correlation group,
// off-premises defaults, loop device).
class TXMLEventType : public TXMLNode {
    ZEL_XML_ELEMENT("Event")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(LCD)
    ZEL_XML_TEXT(Printer)
    ZEL_XML_TEXT(IPAccount)        // decimal 8-bit selection of IP accounts ("255" all, "0" none)
    ZEL_XML_TEXT(Account)          // TADXAccountType without "at"
    ZEL_XML_VALUE_TEXT(CID)
};
using IXMLEvent = TXMLEventType;

class TXMLEventsType : public TXMLNodeCollection<TXMLEventType> {
    ZEL_XML_ELEMENT("Events")
};
using IXMLEvents = TXMLEventsType;

class TXMLZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("Zone")
    ZEL_XML_VALUE_TEXT(Number)
    ZEL_XML_TEXT(ZoneName)
    ZEL_XML_TEXT(ZoneType)         // TADXZoneType without "sz"
    ZEL_XML_EVEN_HEX(CorrelationIN1)
    ZEL_XML_EVEN_HEX(CorrelationIN2)
    ZEL_XML_EVEN_HEX(CorrelationOUT)
    ZEL_XML_VALUE_TEXT(TroubleCorrelation)
    ZEL_XML_VALUE_TEXT(PreAlarmCorrelation)
    ZEL_XML_VALUE_TEXT(UserKey)
    ZEL_XML_TEXT(UserKeyType)
    ZEL_XML_VALUE_TEXT(UserKeyFunction)
    ZEL_XML_TEXT(MessageLine1)
    ZEL_XML_TEXT(MessageLine2)
    ZEL_XML_VALUE_TEXT(Coder1)
    ZEL_XML_VALUE_TEXT(Coder2)
    ZEL_XML_VALUE_TEXT(Coder3)
    ZEL_XML_VALUE_TEXT(Coder4)
    ZEL_XML_OPTIONAL_TEXT(BytePool)
    ZEL_XML_CHILD(TXMLEventsType, Events)
};
using IXMLZone = TXMLZoneType;

class TXMLZonesType : public TXMLNodeCollection<TXMLZoneType> {
    ZEL_XML_ELEMENT("Zones")
};
using IXMLZones = TXMLZonesType;

// A NAC zone's correlation masks are plain value text (a zone's are even hex text).
class TXMLNACZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("NACZone")
    ZEL_XML_VALUE_TEXT(Number)
    ZEL_XML_VALUE_TEXT(CorrelationIN1)
    ZEL_XML_VALUE_TEXT(CorrelationIN2)
    ZEL_XML_VALUE_TEXT(CorrelationOUT)
    ZEL_XML_VALUE_TEXT(TroubleCorrelation)
    ZEL_XML_VALUE_TEXT(PreAlarmCorrelation)
    ZEL_XML_VALUE_TEXT(Zone)
    ZEL_XML_TEXT(NACName)
    ZEL_XML_TEXT(NACType)          // TADXNACType without "nt"
    ZEL_XML_TEXT(NACClass)
    ZEL_XML_TEXT(Silenceable)
    ZEL_XML_TEXT(CMS_Trouble_Reporting)
    ZEL_XML_VALUE_TEXT(UserKey)
    ZEL_XML_TEXT(UserKeyType)
    ZEL_XML_VALUE_TEXT(UserKeyFunction)
    ZEL_XML_TEXT(MessageLine1)
    ZEL_XML_TEXT(MessageLine2)
    ZEL_XML_TEXT(BytePool)
    ZEL_XML_CHILD(TXMLEventsType, Events)
};
using IXMLNACZone = TXMLNACZoneType;

class TXMLNACZonesType : public TXMLNodeCollection<TXMLNACZoneType> {
    ZEL_XML_ELEMENT("NACZones")
};
using IXMLNACZones = TXMLNACZonesType;

// UserKey and UserKeyFunction are never stored empty through the binding: an empty read or
// write gives "0" and "17".
class TXMLSystemEventType : public TXMLNode {
    ZEL_XML_ELEMENT("SystemEvent")
    ZEL_XML_VALUE_TEXT(ID)
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(Description)
    ZEL_XML_VALUE_TEXT(CorrelationIN1)
    ZEL_XML_VALUE_TEXT(CorrelationIN2)
    ZEL_XML_VALUE_TEXT(CorrelationOUT)
    ZEL_XML_VALUE_TEXT(TroubleCorrelation)
    ZEL_XML_VALUE_TEXT(PreAlarmCorrelation)
    ZEL_XML_VALUE_TEXT(Zone)
    ZEL_XML_OPTIONAL_TEXT(BytePool)
    ZEL_XML_DEFAULTED_NONEMPTY(UserKey, "0")
    ZEL_XML_DEFAULTED_NONEMPTY(UserKeyFunction, "17")
    ZEL_XML_CHILD(TXMLEventsType, Events)
};
using IXMLSystemEvent = TXMLSystemEventType;

class TXMLSystemEventsType : public TXMLNodeCollection<TXMLSystemEventType> {
    ZEL_XML_ELEMENT("SystemEvents")
};
using IXMLSystemEvents = TXMLSystemEventsType;

class TXMLAnnunciatorType : public TXMLNode {
    ZEL_XML_ELEMENT("Annunciator")
    ZEL_XML_VALUE_TEXT(Number)
    ZEL_XML_TEXT(LCRAClass)
    ZEL_XML_TEXT(AnnunciatorType)
    ZEL_XML_VALUE_TEXT(Expanders)  // TNumExpanders without "ne"
    ZEL_XML_TEXT(LabelLine1)
    ZEL_XML_TEXT(LabelLine2)
    ZEL_XML_TEXT(BytePool)
};
using IXMLAnnunciator = TXMLAnnunciatorType;

class TXMLAnnunciatorsType : public TXMLNodeCollection<TXMLAnnunciatorType> {
    ZEL_XML_ELEMENT("Annunciators")
};
using IXMLAnnunciators = TXMLAnnunciatorsType;

class TXMLPrinterType : public TXMLNode {
    ZEL_XML_ELEMENT("Printer")
    ZEL_XML_TEXT(PrinterType)      // TPrinterType without "pt"
    ZEL_XML_TEXT(BytePool)
};
using IXMLPrinter = TXMLPrinterType;

class TXMLCorrelationType : public TXMLNode {
    ZEL_XML_ELEMENT("Correlation")
    ZEL_XML_VALUE_TEXT(Number)
    ZEL_XML_TEXT(Description)
    ZEL_XML_VALUE_TEXT(ActivationCount)
    ZEL_XML_VALUE_TEXT(Delay)
    ZEL_XML_VALUE_TEXT(InSuiteSignalSilence)   // "True" or "False"
    ZEL_XML_CHILD(TXMLEventsType, Events)
    ZEL_XML_VALUE_TEXT(ResetOption)
};
using IXMLCorrelation = TXMLCorrelationType;

class TXMLCorrelationsType : public TXMLNodeCollection<TXMLCorrelationType> {
    ZEL_XML_ELEMENT("Correlations")
};
using IXMLCorrelations = TXMLCorrelationsType;

} // namespace zel
