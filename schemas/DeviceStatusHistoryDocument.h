#pragma once
// The device status history of an addressable panel ("<panel>.DSH", root DeviceStatusHistory):
// one DeviceStatus per loop device ever seen, in the order first seen and keyed by Serial (its
// loop and address may change), each holding one Value per sample, oldest first. Every
// attribute is text.
//
//   DeviceStatus: Model, Serial, S (sensitivity, "_" for a non-detector), M1, Loop, Device,
//                 IsSensor and IsModule ("True"/"False"), PD (production date), Comments, M2
//   Value:        DT (day count), D (percent dirty), L (CO life), SB (state bits, unsigned),
//                 TB (internal trouble bits, unsigned), Q (quality)

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel {

class TXMLValueType : public TXMLNode {
    ZEL_XML_ELEMENT("Value")
    ZEL_XML_TEXT(DT)
    ZEL_XML_TEXT(D)
    ZEL_XML_TEXT(L)
    ZEL_XML_TEXT(SB)
    ZEL_XML_TEXT(TB)
    ZEL_XML_TEXT(Q)
};
using IXMLValueType = TXMLValueType;

class TXMLDeviceStatusType : public TXMLItemList<TXMLValueType> {
    ZEL_XML_ELEMENT("DeviceStatus")
    ZEL_XML_TEXT(Model)
    ZEL_XML_TEXT(Serial)
    ZEL_XML_TEXT(S)
    ZEL_XML_TEXT(M1)
    ZEL_XML_TEXT(Loop)
    ZEL_XML_TEXT(Device)
    ZEL_XML_TEXT(IsSensor)
    ZEL_XML_TEXT(IsModule)
    ZEL_XML_TEXT(PD)
    ZEL_XML_TEXT(Comments)
    ZEL_XML_TEXT(M2)
    IXMLValueType Get_Value(int index) const { return Items(index); }
};
using IXMLDeviceStatusType = TXMLDeviceStatusType;

class TXMLDeviceStatusHistoryType : public TXMLItemList<TXMLDeviceStatusType> {
    ZEL_XML_ELEMENT("DeviceStatusHistory")
};
using IXMLDeviceStatusHistoryType = TXMLDeviceStatusHistoryType;

inline IXMLDeviceStatusHistoryType LoadDeviceStatusHistory(const QString& fileName)
{
    return LoadDocument<IXMLDeviceStatusHistoryType>(fileName);
}

} // namespace zel
