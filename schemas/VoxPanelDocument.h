#pragma once
// The configuration file of a dialer conventional panel (Vox family, and the models that take
// their files from the Vox templates; root Panel): panel settings, site contact and comment,
// the built-in dialer with its advanced settings and two accounts, the NAC circuits, the
// initiating zones, the system, IDC and NAC event codes (activation and restore codes) and the
// remote peripherals. Every attribute is plain text; list items are addressed by position.
//
// The plain conventional panel file has the same root tag but its own element classes
// (ConvPanelDocument.h); nothing in a file tells the two apart, the panel model chooses.

#include "schemas/ConvFamilyElements.h"
#include "schemas/XmlNode.h"

namespace zel::voxpanel {

// Elements both conventional panel files share.
using convfamily::TXMLContactType;
using convfamily::IXMLContact;
using convfamily::TXMLCommentType;
using convfamily::IXMLComment;
using convfamily::TXMLAdvancedConfigurationType;
using convfamily::IXMLAdvancedConfiguration;
using convfamily::TXMLAccountType;
using convfamily::IXMLAccount;
using convfamily::TXMLAccountsType;
using convfamily::IXMLAccounts;
using convfamily::TXMLNACZoneType;
using convfamily::IXMLNACZone;
using convfamily::TXMLNACZonesType;
using convfamily::IXMLNACZones;
using convfamily::TXMLPeripheralsType;
using convfamily::IXMLPeripherals;


class TXMLDialerType : public convfamily::TXMLVoxDialerNode {
    ZEL_XML_ELEMENT("Dialer")
    ZEL_XML_CHILD(TXMLAdvancedConfigurationType, AdvancedConfiguration)
    ZEL_XML_CHILD(TXMLAccountsType, Accounts)
};
using IXMLDialer = TXMLDialerType;

class TXMLIDCZoneType : public convfamily::TXMLIDCZoneNode {
    ZEL_XML_ELEMENT("IDCZone")
    ZEL_XML_TEXT(MatrixRRMRelay)
    ZEL_XML_TEXT(NonLatching)
    ZEL_XML_TEXT(ServiceDetectorEnable)
    ZEL_XML_TEXT(Coder1)
    ZEL_XML_TEXT(Coder2)
    ZEL_XML_TEXT(Coder3)
    ZEL_XML_TEXT(Coder4)
};
using IXMLIDCZone = TXMLIDCZoneType;

class TXMLIDCZonesType : public TXMLNodeCollection<TXMLIDCZoneType> {
    ZEL_XML_ELEMENT("IDCZones")
};
using IXMLIDCZones = TXMLIDCZonesType;

// Events: activation and restore codes of the 4/2 reporting format, beside the Contact ID code
// (convfamily::TXMLVoxEventNode).
class TXMLSystemEventType : public convfamily::TXMLVoxEventNode {
    ZEL_XML_ELEMENT("SystemEvent")
    ZEL_XML_TEXT(Dialer)
};
using IXMLSystemEvent = TXMLSystemEventType;

class TXMLSystemType : public TXMLNodeCollection<TXMLSystemEventType> {
    ZEL_XML_ELEMENT("System")
};
using IXMLSystem = TXMLSystemType;

class TXMLIDCEventType : public convfamily::TXMLVoxEventNode {
    ZEL_XML_ELEMENT("IDCEvent")
};
using IXMLIDCEvent = TXMLIDCEventType;

class TXMLIDCType : public TXMLNodeCollection<TXMLIDCEventType> {
    ZEL_XML_ELEMENT("IDC")
};
using IXMLIDC = TXMLIDCType;

class TXMLNACEventType : public convfamily::TXMLVoxEventNode {
    ZEL_XML_ELEMENT("NACEvent")
};
using IXMLNACEvent = TXMLNACEventType;

class TXMLNACType : public TXMLNodeCollection<TXMLNACEventType> {
    ZEL_XML_ELEMENT("NAC")
};
using IXMLNAC = TXMLNACType;

class TXMLEventsType : public TXMLNode {
    ZEL_XML_ELEMENT("Events")
    ZEL_XML_CHILD(TXMLSystemType, System)
    ZEL_XML_CHILD(TXMLIDCType, IDC)
    ZEL_XML_CHILD(TXMLNACType, NAC)
};
using IXMLEvents = TXMLEventsType;

class TXMLPanelType : public convfamily::TXMLPanelNode {
    ZEL_XML_ELEMENT("Panel")
    ZEL_XML_TEXT(ACFailDelay)
    ZEL_XML_TEXT(PanelOperatingMode)
    ZEL_XML_TEXT(EnablePasscode)
    ZEL_XML_TEXT(AutoNACSilence)
    ZEL_XML_TEXT(RRMCommonMode)
    ZEL_XML_TEXT(WaterFlowDelay)
    ZEL_XML_TEXT(DisableLockOut)
    ZEL_XML_CHILD(TXMLDialerType, Dialer)
    ZEL_XML_CHILD(TXMLIDCZonesType, IDCZones)
    ZEL_XML_CHILD(TXMLEventsType, Events)
};

} // namespace zel::voxpanel

namespace zel {

using IXMLVoxPanel = voxpanel::TXMLPanelType;

// Loads a Vox panel file. EXmlFileError when it cannot be read or parsed, EXmlInterfaceError
// when its root is not Panel (a plain conventional panel file loads: same root tag).
inline IXMLVoxPanel LoadVoxPanel(const QString& fileName)
{
    return LoadDocument<IXMLVoxPanel>(fileName);
}

} // namespace zel
