#pragma once
// The elements that the plain conventional and the Vox panel files write alike: site contact
// and comment, the dialer's advanced settings and its two accounts, the NAC circuits and the
// remote peripherals. Both documents take these classes into their own namespaces.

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

class TXMLAdvancedConfigurationType : public TXMLNode {
    ZEL_XML_ELEMENT("AdvancedConfiguration")
    ZEL_XML_TEXT(CallingPartyDisconnect)
    ZEL_XML_TEXT(DialToneTimeOut)
    ZEL_XML_TEXT(LineCut1Duration)
    ZEL_XML_TEXT(LineCut2Duration)
};
using IXMLAdvancedConfiguration = TXMLAdvancedConfigurationType;

class TXMLAccountType : public TXMLNode {
    ZEL_XML_ELEMENT("Account")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(PrimaryPhone)
    ZEL_XML_TEXT(SecondaryPhone)
    ZEL_XML_TEXT(Format)
    ZEL_XML_TEXT(AccountCode)
    ZEL_XML_TEXT(RetryTime)
    ZEL_XML_TEXT(RetryCount)
    ZEL_XML_TEXT(EventRestore)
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

} // namespace zel::convfamily
