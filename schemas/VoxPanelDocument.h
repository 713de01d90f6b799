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


class TXMLDialerType : public TXMLNode {
    ZEL_XML_ELEMENT("Dialer")
    ZEL_XML_TEXT(PhoneNumber)
    ZEL_XML_TEXT(CallBackRequired)
    ZEL_XML_TEXT(CallBackPhone)
    ZEL_XML_TEXT(AnswerOnRingNumber)
    ZEL_XML_TEXT(GUID)
    ZEL_XML_TEXT(SelfCheckDelay)
    ZEL_XML_TEXT(SelfCheckTimeOfDay)
    ZEL_XML_TEXT(RingTypeToAnswer)
    ZEL_XML_TEXT(Version)
    ZEL_XML_TEXT(PulseDialing1)
    ZEL_XML_TEXT(PulseDialing2)
    ZEL_XML_TEXT(Mode)
    ZEL_XML_TEXT(SwingerShutdown)
    ZEL_XML_TEXT(AC_Fail_Delay)
    ZEL_XML_TEXT(Account1Restore)
    ZEL_XML_TEXT(Account2Restore)
    ZEL_XML_TEXT(GroundFault)
    ZEL_XML_TEXT(BlindCallDial)
    ZEL_XML_TEXT(TestMessageFrequency)
    ZEL_XML_TEXT(DSTAdjustment)
    ZEL_XML_TEXT(DSTStartMonth)
    ZEL_XML_TEXT(DSTEndMonth)
    ZEL_XML_TEXT(DSTStartWeek)
    ZEL_XML_TEXT(DSTEndWeek)
    ZEL_XML_TEXT(DSTStartDay)
    ZEL_XML_TEXT(DSTEndDay)
    ZEL_XML_TEXT(DSTStartHour)
    ZEL_XML_TEXT(DSTEndHour)
    ZEL_XML_CHILD(TXMLAdvancedConfigurationType, AdvancedConfiguration)
    ZEL_XML_CHILD(TXMLAccountsType, Accounts)
};
using IXMLDialer = TXMLDialerType;

class TXMLIDCZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("IDCZone")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(IDCName)
    ZEL_XML_TEXT(IDCClass)
    ZEL_XML_TEXT(NAC1)
    ZEL_XML_TEXT(NAC2)
    ZEL_XML_TEXT(NAC3)
    ZEL_XML_TEXT(NAC4)
    ZEL_XML_TEXT(ReportType)
    ZEL_XML_TEXT(Act_Reporting)
    ZEL_XML_TEXT(Trbl_Reporting)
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

// Activation and restore codes of the 4/2 reporting format, beside the Contact ID code.
#define ZEL_VOX_EVENT_ATTRIBUTES                                                                   \
    ZEL_XML_TEXT(Name)                                                                             \
    ZEL_XML_TEXT(CID)                                                                              \
    ZEL_XML_TEXT(Act_42_Digit_1)                                                                   \
    ZEL_XML_TEXT(Act_42_Digit_2)                                                                   \
    ZEL_XML_TEXT(Res_42_Digit_1)                                                                   \
    ZEL_XML_TEXT(Res_42_Digit_2)

class TXMLSystemEventType : public TXMLNode {
    ZEL_XML_ELEMENT("SystemEvent")
    ZEL_VOX_EVENT_ATTRIBUTES
    ZEL_XML_TEXT(Dialer)
};
using IXMLSystemEvent = TXMLSystemEventType;

class TXMLSystemType : public TXMLNodeCollection<TXMLSystemEventType> {
    ZEL_XML_ELEMENT("System")
};
using IXMLSystem = TXMLSystemType;

class TXMLIDCEventType : public TXMLNode {
    ZEL_XML_ELEMENT("IDCEvent")
    ZEL_VOX_EVENT_ATTRIBUTES
};
using IXMLIDCEvent = TXMLIDCEventType;

class TXMLIDCType : public TXMLNodeCollection<TXMLIDCEventType> {
    ZEL_XML_ELEMENT("IDC")
};
using IXMLIDC = TXMLIDCType;

class TXMLNACEventType : public TXMLNode {
    ZEL_XML_ELEMENT("NACEvent")
    ZEL_VOX_EVENT_ATTRIBUTES
};
using IXMLNACEvent = TXMLNACEventType;

class TXMLNACType : public TXMLNodeCollection<TXMLNACEventType> {
    ZEL_XML_ELEMENT("NAC")
};
using IXMLNAC = TXMLNACType;

#undef ZEL_VOX_EVENT_ATTRIBUTES

class TXMLEventsType : public TXMLNode {
    ZEL_XML_ELEMENT("Events")
    ZEL_XML_CHILD(TXMLSystemType, System)
    ZEL_XML_CHILD(TXMLIDCType, IDC)
    ZEL_XML_CHILD(TXMLNACType, NAC)
};
using IXMLEvents = TXMLEventsType;

class TXMLPanelType : public TXMLNode {
    ZEL_XML_ELEMENT("Panel")
    ZEL_XML_TEXT(PanelName)
    ZEL_XML_TEXT(Model)
    ZEL_XML_TEXT(StartDate)
    ZEL_XML_TEXT(LastModified)
    ZEL_XML_TEXT(Phone)
    ZEL_XML_TEXT(ResetInhibit)
    ZEL_XML_TEXT(autoSignalSilenceTimer)
    ZEL_XML_TEXT(auxPowerReset)
    ZEL_XML_TEXT(Version)
    ZEL_XML_TEXT(Dialer_Version)
    ZEL_XML_TEXT(Revision_Level)
    ZEL_XML_TEXT(LCDMessage1)
    ZEL_XML_TEXT(LCDMessage2)
    ZEL_XML_TEXT(MarketCode)
    ZEL_XML_TEXT(Validated)
    ZEL_XML_TEXT(DST)
    ZEL_XML_TEXT(AccessCode)
    ZEL_XML_TEXT(OldAccessCode)
    ZEL_XML_TEXT(ACFailDelay)
    ZEL_XML_TEXT(PanelOperatingMode)
    ZEL_XML_TEXT(EnablePasscode)
    ZEL_XML_TEXT(AutoNACSilence)
    ZEL_XML_TEXT(RRMCommonMode)
    ZEL_XML_TEXT(WaterFlowDelay)
    ZEL_XML_TEXT(DisableLockOut)
    ZEL_XML_CHILD(TXMLContactType, Contact)
    ZEL_XML_CHILD(TXMLCommentType, Comment)
    ZEL_XML_CHILD(TXMLDialerType, Dialer)
    ZEL_XML_CHILD(TXMLNACZonesType, NACZones)
    ZEL_XML_CHILD(TXMLIDCZonesType, IDCZones)
    ZEL_XML_CHILD(TXMLEventsType, Events)
    ZEL_XML_CHILD(TXMLPeripheralsType, Peripherals)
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
