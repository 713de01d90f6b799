#pragma once
// The addressable panel document (root ADXPanel): the panel-wide settings in the root's 57
// attributes, the contact and comment, and every part below them. The same schema serves the
// panel's own ".XML" file, its ".ACT", ".AMP", ".DIA" and ".ORG" copies and the new-panel
// template. The panel models map property names to these attributes and convert the values;
// the binding knows attribute names only.
//
// Part of the tree:
//   ADXPanel
//     Contact, Comment
//     Zones/Zone, NACZones/NACZone                       (ADXPanelPoints.h)
//     Dialer/Accounts/Account, IPSettings/IPSetting,     (ADXPanelReporting.h)
//     OffPremisesDefault, Modem, TCPIP, ComPort, Receiver
//     Printer, SystemEvents/SystemEvent, Annunciators/Annunciator, Correlations/Correlation
//     UserKeys/UserKey, Devices/Loops/Loop               (ADXPanelDevices.h)

#include "schemas/ADXPanelDevices.h"
#include "schemas/ADXPanelPoints.h"
#include "schemas/ADXPanelReporting.h"

namespace zel {

class TXMLContactType : public TXMLNode {
    ZEL_XML_ELEMENT("Contact")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(CompanyName)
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

// Value text attributes (the passwords, NumberOfLoop, the DST numbers, RefreshRate,
// PanelLockRemoteRead, Voltage, InSuiteAutoSignalSilenceTimer) fail with the conversion error
// when missing or empty. CUDBVersion reads (and stores) "1" when missing or empty: such a file
// counts as schema version 1. ADXExtended is the one wide text attribute.
class TXMLADXPanelType : public TXMLNode {
    ZEL_XML_ELEMENT("ADXPanel")
    ZEL_XML_TEXT(PanelName)
    ZEL_XML_TEXT(Model)
    ZEL_XML_TEXT(Version)
    ZEL_XML_TEXT(StartDate)
    ZEL_XML_TEXT(LastModified)
    ZEL_XML_TEXT(Date)
    ZEL_XML_VALUE_TEXT(Password)
    ZEL_XML_TEXT(OldPassword)
    ZEL_XML_TEXT(MarketPlace)
    ZEL_XML_TEXT(Language)
    ZEL_XML_TEXT(ACFailDelay)
    ZEL_XML_TEXT(ZoneResound)
    ZEL_XML_TEXT(ResetInhibit)
    ZEL_XML_TEXT(AutoSignalSilence)
    ZEL_XML_TEXT(AuxPowerReset)
    ZEL_XML_TEXT(DayStart)
    ZEL_XML_TEXT(NightStart)
    ZEL_XML_TEXT(EventNotification)
    ZEL_XML_VALUE_TEXT(NumberOfLoop)
    ZEL_XML_TEXT(BannerLine1)
    ZEL_XML_TEXT(BannerLine2)
    ZEL_XML_TEXT(Connection)
    ZEL_XML_VALUE_TEXT(Level1Password)
    ZEL_XML_VALUE_TEXT(Level2Password)
    ZEL_XML_VALUE_TEXT(AnnunciatorPassword)
    ZEL_XML_TEXT(AnnunciatorClass)
    ZEL_XML_TEXT(PositiveAlarm)
    ZEL_XML_TEXT(DaylightSavings)
    ZEL_XML_TEXT(PanelFirmwareVersion)
    ZEL_XML_TEXT(DatabaseVersion)
    ZEL_XML_VALUE_TEXT(DSTAdjustment)
    ZEL_XML_TEXT(DSTStartMonth)
    ZEL_XML_TEXT(DSTEndMonth)
    ZEL_XML_TEXT(DSTStartWeek)
    ZEL_XML_TEXT(DSTEndWeek)
    ZEL_XML_TEXT(DSTStartDay)
    ZEL_XML_TEXT(DSTEndDay)
    ZEL_XML_VALUE_TEXT(DSTStartHour)
    ZEL_XML_VALUE_TEXT(DSTEndHour)
    ZEL_XML_VALUE_TEXT(RefreshRate)
    ZEL_XML_TEXT(IP)
    ZEL_XML_TEXT(Gateway)
    ZEL_XML_TEXT(SubNetMask)
    ZEL_XML_TEXT(UnattendedDownload)
    ZEL_XML_TEXT(DateFormat)
    ZEL_XML_TEXT(UserKey1Type)
    ZEL_XML_TEXT(UserKey2Type)
    ZEL_XML_TEXT(AuxReset)
    ZEL_XML_TEXT(UserKey1Enabled)
    ZEL_XML_TEXT(UserKey2Enabled)
    ZEL_XML_VALUE_TEXT(PanelLockRemoteRead)
    ZEL_XML_VALUE_TEXT(Voltage)
    ZEL_XML_OPTIONAL_TEXT(BytePool)
    ZEL_XML_DEFAULTED(CUDBVersion, "1")
    ZEL_XML_VALUE_TEXT(InSuiteAutoSignalSilenceTimer)
    ZEL_XML_WIDE_TEXT(ADXExtended)
    ZEL_XML_TEXT(StandAlone)

    ZEL_XML_CHILD(TXMLContactType, Contact)
    ZEL_XML_CHILD(TXMLCommentType, Comment)
    ZEL_XML_CHILD(TXMLZonesType, Zones)
    ZEL_XML_CHILD(TXMLNACZonesType, NACZones)
    ZEL_XML_CHILD(TXMLDialerType, Dialer)
    ZEL_XML_CHILD(TXMLIPSettingsType, IPSettings)
    ZEL_XML_CHILD(TXMLOffPremisesDefaultType, OffPremisesDefault)
    ZEL_XML_CHILD(TXMLModemType, Modem)
    ZEL_XML_CHILD(TXMLTCPIPType, TCPIP)
    ZEL_XML_CHILD(TXMLComPortType, ComPort)
    ZEL_XML_CHILD(TXMLReceiverType, Receiver)
    ZEL_XML_CHILD(TXMLPrinterType, Printer)
    ZEL_XML_CHILD(TXMLSystemEventsType, SystemEvents)
    ZEL_XML_CHILD(TXMLAnnunciatorsType, Annunciators)
    ZEL_XML_CHILD(TXMLCorrelationsType, Correlations)
    ZEL_XML_CHILD(TXMLUserKeysType, UserKeys)
    ZEL_XML_CHILD(TXMLDevicesType, Devices)
};
using IXMLADXPanel = TXMLADXPanelType;

// Loads an addressable panel document; EXmlFileError for a file that cannot be read or parsed,
// EXmlInterfaceError for a document of another root. The document keeps the file name.
inline IXMLADXPanel LoadADXPanel(const QString& fileName)
{
    return LoadDocument<TXMLADXPanelType>(fileName);
}

} // namespace zel
