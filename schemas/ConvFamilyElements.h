#pragma once
// The elements that the plain conventional and the Vox panel files write alike: site contact
// and comment, the dialer's advanced settings and its two accounts, the NAC circuits, the
// remote peripherals and the event codes of the Vox-type dialer. Both documents take these classes into their own namespaces.

#include "schemas/XmlNode.h"

namespace zel::convfamily {

class TXMLContactType : public TXMLNode {
    ZEL_XML_ELEMENT("Contact")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(Address1)
    ZEL_XML_TEXT(Address2)
    ZEL_XML_TEXT(City)
    ZEL_XML_TEXT(State)
    ZEL_XML_TEXT(PostalCode)
    ZEL_XML_TEXT(Country)
    ZEL_XML_TEXT(Phone)
    ZEL_XML_TEXT(FAX)
    ZEL_XML_TEXT(Email)
};
using IXMLContact = TXMLContactType;

class TXMLCommentType : public TXMLNode {
    ZEL_XML_ELEMENT("Comment")
    ZEL_XML_TEXT(Comment)
};
using IXMLComment = TXMLCommentType;

// The dialer's advanced settings (element AdvancedConfiguration; the plain panel file's Vox
// dialer module writes them as VoxAdvancedConfiguration).
class TXMLAdvancedConfigurationNode : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    using Inherited = TXMLAdvancedConfigurationNode;
    ZEL_XML_TEXT(CallingPartyDisconnect)
    ZEL_XML_TEXT(DialToneTimeOut)
    ZEL_XML_TEXT(LineCut1Duration)
    ZEL_XML_TEXT(LineCut2Duration)
};

class TXMLAdvancedConfigurationType : public TXMLAdvancedConfigurationNode {
    ZEL_XML_ELEMENT("AdvancedConfiguration")
};
using IXMLAdvancedConfiguration = TXMLAdvancedConfigurationType;

// A dialer account (element Account; VoxAccount in the plain panel file's Vox dialer module).
class TXMLAccountNode : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    using Inherited = TXMLAccountNode;
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(PrimaryPhone)
    ZEL_XML_TEXT(SecondaryPhone)
    ZEL_XML_TEXT(Format)
    ZEL_XML_TEXT(AccountCode)
    ZEL_XML_TEXT(RetryTime)
    ZEL_XML_TEXT(RetryCount)
    ZEL_XML_TEXT(EventRestore)
};

class TXMLAccountType : public TXMLAccountNode {
    ZEL_XML_ELEMENT("Account")
};
using IXMLAccount = TXMLAccountType;

class TXMLAccountsType : public TXMLNodeCollection<TXMLAccountType> {
    ZEL_XML_ELEMENT("Accounts")
};
using IXMLAccounts = TXMLAccountsType;

class TXMLNACZoneType : public TXMLNode {
    ZEL_XML_ELEMENT("NACZone")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(NACName)
    ZEL_XML_TEXT(NACType)
    ZEL_XML_TEXT(NACClass)
    ZEL_XML_TEXT(Silenceable)
    ZEL_XML_TEXT(CMS_Trouble_Reporting)
};
using IXMLNACZone = TXMLNACZoneType;

class TXMLNACZonesType : public TXMLNodeCollection<TXMLNACZoneType> {
    ZEL_XML_ELEMENT("NACZones")
};
using IXMLNACZones = TXMLNACZonesType;

class TXMLPeripheralsType : public TXMLNode {
    ZEL_XML_ELEMENT("Peripherals")
    ZEL_XML_TEXT(RSI_A)
    ZEL_XML_TEXT(RZI1_A)
    ZEL_XML_TEXT(RZI2_A)
    ZEL_XML_TEXT(RRM1_A)
    ZEL_XML_TEXT(RRM2_A)
    ZEL_XML_TEXT(RRM3_A)
    ZEL_XML_TEXT(RRM4_A)
    ZEL_XML_TEXT(RSI_B)
    ZEL_XML_TEXT(RZI1_B)
    ZEL_XML_TEXT(RZI2_B)
    ZEL_XML_TEXT(RRM1_B)
    ZEL_XML_TEXT(RRM2_B)
    ZEL_XML_TEXT(RRM3_B)
    ZEL_XML_TEXT(RRM4_B)
};
using IXMLPeripherals = TXMLPeripheralsType;

// The root element Panel: what both families store in it. Each file's panel class adds its own
// settings, its dialer, its zones and its events.
class TXMLPanelNode : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    using Inherited = TXMLPanelNode;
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
    ZEL_XML_CHILD(TXMLContactType, Contact)
    ZEL_XML_CHILD(TXMLCommentType, Comment)
    ZEL_XML_CHILD(TXMLNACZonesType, NACZones)
    ZEL_XML_CHILD(TXMLPeripheralsType, Peripherals)
};

// An initiating zone (element IDCZone): what both families store of it; the Vox panel file adds
// the zone's coder, matrix relay and detector settings.
class TXMLIDCZoneNode : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    using Inherited = TXMLIDCZoneNode;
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
};

// The settings every dialer element carries (the TORDACT module's Dialer, the Vox dialer).
class TXMLDialerNode : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    using Inherited = TXMLDialerNode;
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
};

// The Vox dialer's settings: those and its restore, fault and daylight saving settings (the Vox
// panel's Dialer, the plain panel file's VoxDialer).
class TXMLVoxDialerNode : public TXMLDialerNode {
public:
    using TXMLDialerNode::TXMLDialerNode;
    using Inherited = TXMLVoxDialerNode;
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
};

// An event of the Vox-type dialer, in the Vox panel file and in the plain panel file that carries
// the Vox dialer module alike: its name, Contact ID code and the activation and restore codes of
// the 4/2 reporting format. Each file's event classes add their element name (and the system
// events their account).
class TXMLVoxEventNode : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    using Inherited = TXMLVoxEventNode;
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(CID)
    ZEL_XML_TEXT(Act_42_Digit_1)
    ZEL_XML_TEXT(Act_42_Digit_2)
    ZEL_XML_TEXT(Res_42_Digit_1)
    ZEL_XML_TEXT(Res_42_Digit_2)
};

} // namespace zel::convfamily
