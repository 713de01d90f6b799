/*
 * Describes the status document as typed nodes: each class names its element and the attributes or
 * children reached through it, and LoadStatus opens a file as the root type. The path runs from
 * TXMLStatusType to the panel and system nodes and, through two collections, to the single
 * circuits and zones. The records in StatusRecords.h take the same path to find the element they
 * read and write.
 */
#pragma once
// The conventional and Vox status document (".STA", root Status): panel versions and modes,
// nineteen system flags, and four NAC circuits and ten initiating zones, each item n being
// circuit or zone n + 1. Every attribute is plain text.

#include "schemas/XmlNode.h"

namespace zel {

// The names are the attribute names themselves: DownLoadDate and DownLoadTime have a capital L,
// and the name table in StatusRecords.cpp must spell them the same way.
class TXMLStatusPanelType : public TXMLNode {
    ZEL_XML_ELEMENT("StatusPanel")
    ZEL_XML_TEXT(Version)
    ZEL_XML_TEXT(DialerVersion)
    ZEL_XML_TEXT(RevisionLevel)
    ZEL_XML_TEXT(Jumper)
    ZEL_XML_TEXT(UnattendedDownload)
    ZEL_XML_TEXT(DownLoadDate)
    ZEL_XML_TEXT(DownLoadTime)
};
using IXMLStatusPanel = TXMLStatusPanelType;

class TXMLStatusSystemType : public TXMLNode {
    ZEL_XML_ELEMENT("StatusSystem")
    ZEL_XML_TEXT(XFRMR2Trouble)
    ZEL_XML_TEXT(ACFailure)
    ZEL_XML_TEXT(AnnunciatorSupervisionTrouble)
    ZEL_XML_TEXT(InternalCommFailure)
    ZEL_XML_TEXT(Drill)
    ZEL_XML_TEXT(PanelSilenced)
    ZEL_XML_TEXT(GroundFault)
    ZEL_XML_TEXT(BatteryMissing)
    ZEL_XML_TEXT(AnnunciatorCommunicationTrouble)
    ZEL_XML_TEXT(AuxPowerTrouble)
    ZEL_XML_TEXT(Reset)
    ZEL_XML_TEXT(ChargerTrouble)
    ZEL_XML_TEXT(BatteryBad)
    ZEL_XML_TEXT(AnnunciatorDisabled)
    ZEL_XML_TEXT(WalkTest)
    ZEL_XML_TEXT(SignalSilenced)
    ZEL_XML_TEXT(TroubleSilenced)
    ZEL_XML_TEXT(LampTest)
    ZEL_XML_TEXT(RemoteDisconnect)
};
using IXMLStatusSystem = TXMLStatusSystemType;

// Number and NACName only describe the item. TPropStatusNAC finds its circuit by position, so
// reordering items would change which circuit a record shows.
class TXMLStatusNACType : public TXMLNode {
    ZEL_XML_ELEMENT("StatusNAC")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(NACName)
    ZEL_XML_TEXT(Disabled)
    ZEL_XML_TEXT(OverCurrent)
    ZEL_XML_TEXT(Shorted)
    ZEL_XML_TEXT(Trouble)
};
using IXMLStatusNAC = TXMLStatusNACType;

class TXMLStatusNACsType : public TXMLNodeCollection<TXMLStatusNACType> {
    ZEL_XML_ELEMENT("StatusNACs")
};
using IXMLStatusNACs = TXMLStatusNACsType;

class TXMLStatusIDCType : public TXMLNode {
    ZEL_XML_ELEMENT("StatusIDC")
    ZEL_XML_TEXT(Number)
    ZEL_XML_TEXT(IDCName)
    ZEL_XML_TEXT(Disabled)
    ZEL_XML_TEXT(Trouble)
    ZEL_XML_TEXT(WaterFlow)
    ZEL_XML_TEXT(Supervisory)
    ZEL_XML_TEXT(Monitor)
    ZEL_XML_TEXT(Alarm)
    ZEL_XML_TEXT(ServiceDetector)
};
using IXMLStatusIDC = TXMLStatusIDCType;

// Zone 1 is Items(0) and zone 10 is Items(9).
class TXMLStatusIDCsType : public TXMLNodeCollection<TXMLStatusIDCType> {
    ZEL_XML_ELEMENT("StatusIDCs")
};
using IXMLStatusIDCs = TXMLStatusIDCsType;

class TXMLStatusType : public TXMLNode {
    ZEL_XML_ELEMENT("Status")
    ZEL_XML_CHILD(TXMLStatusPanelType, StatusPanel)
    ZEL_XML_CHILD(TXMLStatusSystemType, StatusSystem)
    ZEL_XML_CHILD(TXMLStatusNACsType, StatusNACs)
    ZEL_XML_CHILD(TXMLStatusIDCsType, StatusIDCs)
};
using IXMLStatus = TXMLStatusType;

inline IXMLStatus LoadStatus(const QString& fileName)
{
    return LoadDocument<TXMLStatusType>(fileName);
}

} // namespace zel
