#pragma once
// The device lists of the difference report (root Loops, in the same schema for the actual
// devices "<panel>.ADV" read back from the panel and the expected devices "<panel>.EDV" of the
// configuration): every loop of the panel, in it one Device per device address in address
// order (Kind "None" for an address without a device), and under each device its event
// notifications. The report writes the display texts of the settings.
//
// Every attribute is 8-bit text and reads as "" when missing, except Num, which raises
// EXmlConversionError when missing or empty. CorrelationIN1, CorrelationIN2 and CorrelationOUT
// read with one "0" put in front of a text of odd length (the stored text is not changed).
//
// The element classes live in a namespace of their own (the addressable panel document has
// Loops, Loop, Devices and Events too); LoadLoops is in zel.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel::devicelistdoc {

// A hexadecimal mask text read to an even length: "ABC" reads "0ABC", "" stays "".
#define ZEL_DEVLIST_EVEN_TEXT_(Name)                                                                  \
    QString Get_##Name() const                                                                        \
    {                                                                                                 \
        QString value = ReadString(#Name, ::zel::TXMLValueKind::Text);                                \
        if (value.size() % 2 != 0)                                                                    \
            value.prepend(u'0');                                                                      \
        return value;                                                                                 \
    }                                                                                                 \
    void Set_##Name(const QString& value) { WriteString(#Name, value, ::zel::TXMLValueKind::Text); }

class TXMLEventType : public TXMLNode {
    ZEL_XML_ELEMENT("Event")
    ZEL_XML_TEXT(Name)
    ZEL_XML_TEXT(LCD)
    ZEL_XML_TEXT(Printer)
    ZEL_XML_TEXT(Account)
    ZEL_XML_TEXT(IPAccount)
    ZEL_XML_TEXT(CID)
    ZEL_XML_TEXT(Act42)
    ZEL_XML_TEXT(Res42)
};
using IXMLEvent = TXMLEventType;

class TXMLEventsType : public TXMLItemList<TXMLEventType> {
    ZEL_XML_ELEMENT("Events")
};
using IXMLEvents = TXMLEventsType;

class TXMLDeviceType : public TXMLNode {
    ZEL_XML_ELEMENT("Device")
    ZEL_XML_TEXT(Kind)              // "Detector", "Module" or "None"
    ZEL_XML_TEXT(Address)
    ZEL_XML_TEXT(Model)
    ZEL_XML_TEXT(DeviceType)
    ZEL_XML_TEXT(SerialNumber)
    ZEL_XML_TEXT(MessageLine1)
    ZEL_XML_TEXT(MessageLine2)
    ZEL_XML_TEXT(Sensitivity)
    ZEL_XML_TEXT(AltSensitivity)
    ZEL_XML_TEXT(PreAlarm)
    ZEL_XML_TEXT(AltPreAlarm)
    ZEL_XML_TEXT(Verification)
    ZEL_XML_TEXT(AltVerification)
    ZEL_XML_TEXT(BaseType)
    ZEL_XML_TEXT(Operation)
    ZEL_XML_TEXT(AltOperation)
    ZEL_XML_TEXT(FollowOption)
    ZEL_XML_TEXT(Latched)
    ZEL_XML_TEXT(Coder1)
    ZEL_XML_TEXT(Coder2)
    ZEL_XML_TEXT(Coder3)
    ZEL_XML_TEXT(Coder4)
    ZEL_DEVLIST_EVEN_TEXT_(CorrelationIN1)
    ZEL_DEVLIST_EVEN_TEXT_(CorrelationIN2)
    ZEL_DEVLIST_EVEN_TEXT_(CorrelationOUT)
    ZEL_XML_TEXT(TroubleCorrelation)
    ZEL_XML_TEXT(PreAlarmCorrelation)
    ZEL_XML_TEXT(Zone)
    ZEL_XML_TEXT(SecZone)
    ZEL_XML_TEXT(UserKey)
    ZEL_XML_TEXT(UserKeyType)
    ZEL_XML_TEXT(UserKeyFunction)
    ZEL_XML_CHILD(TXMLEventsType, Events)
    ZEL_XML_TEXT(Follow_CO)
};
using IXMLDevice = TXMLDeviceType;

class TXMLDevicesType : public TXMLItemList<TXMLDeviceType> {
    ZEL_XML_ELEMENT("Devices")
};
using IXMLDevices = TXMLDevicesType;

class TXMLLoopType : public TXMLNode {
    ZEL_XML_ELEMENT("Loop")
    ZEL_XML_VALUE_TEXT(Num)
    ZEL_XML_TEXT(Mapping)
    ZEL_XML_TEXT(LoopClass)
    ZEL_XML_CHILD(TXMLDevicesType, Devices)
    ZEL_XML_TEXT(FastGroupRange)
};
using IXMLLoop = TXMLLoopType;

class TXMLLoopsType : public TXMLItemList<TXMLLoopType> {
    ZEL_XML_ELEMENT("Loops")
};
using IXMLLoops = TXMLLoopsType;

#undef ZEL_DEVLIST_EVEN_TEXT_

} // namespace zel::devicelistdoc

namespace zel {

// Loads a device list. EXmlFileError when it cannot be read or parsed, EXmlInterfaceError when
// its root is not Loops.
inline devicelistdoc::IXMLLoops LoadLoops(const QString& fileName)
{
    return LoadDocument<devicelistdoc::IXMLLoops>(fileName);
}

} // namespace zel
