#pragma once
// The configuration file of a plain conventional panel (TorA, TorB, TorC; root Panel). It holds
// the panel's identity and settings, the site contact and comment, both dialer modules the panel
// can carry (Dialer for TORDACT, VoxDialer for VOXDACT, each with its advanced settings and two
// accounts), the NAC circuits and initiating zones, the event codes of the panel's communicator
// and of the Vox-type module, and the presence of the remote modules. Every attribute is plain
// text; list items are addressed by position.
//
// The Vox panel file has the same root tag but its own element classes (VoxPanelDocument.h), so
// both live in namespaces of their own; the panel model chooses the binding, never the file.

#include "schemas/ConvFamilyElements.h"
#include "schemas/XmlNode.h"

namespace zel::convpanel {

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

// ---- The TORDACT dialer module ----

class TXMLDialerType : public convfamily::TXMLDialerNode {
    ZEL_XML_ELEMENT("Dialer")
    ZEL_XML_CHILD(TXMLAdvancedConfigurationType, AdvancedConfiguration)
    ZEL_XML_CHILD(TXMLAccountsType, Accounts)
};
using IXMLDialer = TXMLDialerType;

// ---- The VOXDACT dialer module ----

class TXMLVoxAdvancedConfigurationType : public convfamily::TXMLAdvancedConfigurationNode {
    ZEL_XML_ELEMENT("VoxAdvancedConfiguration")
};
using IXMLVoxAdvancedConfiguration = TXMLVoxAdvancedConfigurationType;

class TXMLVoxAccountType : public convfamily::TXMLAccountNode {
    ZEL_XML_ELEMENT("VoxAccount")
};
using IXMLVoxAccount = TXMLVoxAccountType;

class TXMLVoxAccountsType : public TXMLNodeCollection<TXMLVoxAccountType> {
    ZEL_XML_ELEMENT("VoxAccounts")
};
using IXMLVoxAccounts = TXMLVoxAccountsType;

class TXMLVoxDialerType : public convfamily::TXMLVoxDialerNode {
    ZEL_XML_ELEMENT("VoxDialer")
    ZEL_XML_CHILD(TXMLVoxAdvancedConfigurationType, VoxAdvancedConfiguration)
    ZEL_XML_CHILD(TXMLVoxAccountsType, VoxAccounts)
};
using IXMLVoxDialer = TXMLVoxDialerType;

// ---- Circuits and zones ----

class TXMLIDCZoneType : public convfamily::TXMLIDCZoneNode {
    ZEL_XML_ELEMENT("IDCZone")
};
using IXMLIDCZone = TXMLIDCZoneType;

class TXMLIDCZonesType : public TXMLNodeCollection<TXMLIDCZoneType> {
    ZEL_XML_ELEMENT("IDCZones")
};
using IXMLIDCZones = TXMLIDCZonesType;

// ---- Event codes of the panel's own communicator ----

class TXMLSystemEventType : public TXMLNode {
    ZEL_XML_ELEMENT("SystemEvent")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(CID)
    ZEL_XML_TEXT(Event_Digit_1)
    ZEL_XML_TEXT(Event_Digit_2)
    ZEL_XML_TEXT(Dialer)
};
using IXMLSystemEvent = TXMLSystemEventType;

class TXMLSystemType : public TXMLNodeCollection<TXMLSystemEventType> {
    ZEL_XML_ELEMENT("System")
};
using IXMLSystem = TXMLSystemType;

class TXMLIDCEventType : public TXMLNode {
    ZEL_XML_ELEMENT("IDCEvent")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(CID)
    ZEL_XML_TEXT(Event_Digit_1)
    ZEL_XML_TEXT(Event_Digit_2)
};
using IXMLIDCEvent = TXMLIDCEventType;

class TXMLIDCType : public TXMLNodeCollection<TXMLIDCEventType> {
    ZEL_XML_ELEMENT("IDC")
};
using IXMLIDC = TXMLIDCType;

class TXMLNACEventType : public TXMLNode {
    ZEL_XML_ELEMENT("NACEvent")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(CID)
    ZEL_XML_TEXT(Event_Digit_1)
    ZEL_XML_TEXT(Event_Digit_2)
};
using IXMLNACEvent = TXMLNACEventType;

// Not a list: one element holding the single NAC event.
class TXMLNACType : public TXMLNode {
    ZEL_XML_ELEMENT("NAC")
    ZEL_XML_CHILD(TXMLNACEventType, NACEvent)
};
using IXMLNAC = TXMLNACType;

class TXMLRestoreType : public TXMLNode {
    ZEL_XML_ELEMENT("Restore")
    ZEL_XML_TEXT(NAC_Restore_Code)
    ZEL_XML_TEXT(IDC_Restore_Code)
    ZEL_XML_TEXT(System_Restore_Code)
};
using IXMLRestore = TXMLRestoreType;

// ---- Event codes of the Vox-type dialer module (attributes in convfamily::TXMLVoxEventNode) ----

class TXMLVoxSystemEventType : public convfamily::TXMLVoxEventNode {
    ZEL_XML_ELEMENT("VoxSystemEvent")
    ZEL_XML_TEXT(Dialer)
};
using IXMLVoxSystemEvent = TXMLVoxSystemEventType;

class TXMLVoxSystemType : public TXMLNodeCollection<TXMLVoxSystemEventType> {
    ZEL_XML_ELEMENT("VoxSystem")
};
using IXMLVoxSystem = TXMLVoxSystemType;

class TXMLVoxIDCEventType : public convfamily::TXMLVoxEventNode {
    ZEL_XML_ELEMENT("VoxIDCEvent")
};
using IXMLVoxIDCEvent = TXMLVoxIDCEventType;

class TXMLVoxIDCType : public TXMLNodeCollection<TXMLVoxIDCEventType> {
    ZEL_XML_ELEMENT("VoxIDC")
};
using IXMLVoxIDC = TXMLVoxIDCType;

class TXMLVoxNACEventType : public convfamily::TXMLVoxEventNode {
    ZEL_XML_ELEMENT("VoxNACEvent")
};
using IXMLVoxNACEvent = TXMLVoxNACEventType;

class TXMLVoxNACType : public TXMLNodeCollection<TXMLVoxNACEventType> {
    ZEL_XML_ELEMENT("VoxNAC")
};
using IXMLVoxNAC = TXMLVoxNACType;

class TXMLEventsType : public TXMLNode {
    ZEL_XML_ELEMENT("Events")
    ZEL_XML_CHILD(TXMLSystemType, System)
    ZEL_XML_CHILD(TXMLIDCType, IDC)
    ZEL_XML_CHILD(TXMLNACType, NAC)
    ZEL_XML_CHILD(TXMLRestoreType, Restore)
    ZEL_XML_CHILD(TXMLVoxSystemType, VoxSystem)
    ZEL_XML_CHILD(TXMLVoxIDCType, VoxIDC)
    ZEL_XML_CHILD(TXMLVoxNACType, VoxNAC)
};
using IXMLEvents = TXMLEventsType;

// ---- Root ----

class TXMLPanelType : public convfamily::TXMLPanelNode {
    ZEL_XML_ELEMENT("Panel")
    ZEL_XML_TEXT(Dialer_Model)
    ZEL_XML_CHILD(TXMLDialerType, Dialer)
    ZEL_XML_CHILD(TXMLVoxDialerType, VoxDialer)
    ZEL_XML_CHILD(TXMLIDCZonesType, IDCZones)
    ZEL_XML_CHILD(TXMLEventsType, Events)
};

} // namespace zel::convpanel

namespace zel {

using IXMLConvPanel = convpanel::TXMLPanelType;

// Loads a conventional panel file. EXmlFileError when it cannot be read or parsed,
// EXmlInterfaceError when its root is not Panel (a Vox panel file loads: same root tag).
inline IXMLConvPanel LoadConvPanel(const QString& fileName)
{
    return LoadDocument<IXMLConvPanel>(fileName);
}

} // namespace zel
