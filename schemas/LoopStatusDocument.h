#pragma once
// The loop status history of an addressable panel ("<panel>.DLS", root LoopStatus): the time
// of the last status block and one LoopStatusItem per change of the panel's loop status record,
// newest first. B1 to B21 hold record bytes 0 to 20 as decimal numbers; an item written for an
// older panel database carries only B1 to B8. The empty document (GetLoopStatusTemplate) holds
// one item of 21 zero bytes, the baseline the first real record is compared with.
//
// LastUpdate and DateTime are text ("N/A" or a day count); the root's other attributes and the
// B attributes are integers (missing, empty or no number raises EXmlConversionError), so a
// reader counts an item's attributes before it reads B9 to B21.

#include "schemas/XmlItemList.h"
#include "schemas/XmlNode.h"

namespace zel {

class TXMLLoopStatusItemType : public TXMLNode {
    ZEL_XML_ELEMENT("LoopStatusItem")
    static constexpr int kByteCount = 21;

    ZEL_XML_TEXT(DateTime)
    ZEL_XML_INTEGER(B1)
    ZEL_XML_INTEGER(B2)
    ZEL_XML_INTEGER(B3)
    ZEL_XML_INTEGER(B4)
    ZEL_XML_INTEGER(B5)
    ZEL_XML_INTEGER(B6)
    ZEL_XML_INTEGER(B7)
    ZEL_XML_INTEGER(B8)
    ZEL_XML_INTEGER(B9)
    ZEL_XML_INTEGER(B10)
    ZEL_XML_INTEGER(B11)
    ZEL_XML_INTEGER(B12)
    ZEL_XML_INTEGER(B13)
    ZEL_XML_INTEGER(B14)
    ZEL_XML_INTEGER(B15)
    ZEL_XML_INTEGER(B16)
    ZEL_XML_INTEGER(B17)
    ZEL_XML_INTEGER(B18)
    ZEL_XML_INTEGER(B19)
    ZEL_XML_INTEGER(B20)
    ZEL_XML_INTEGER(B21)

    // B<n> by its number n, 1 to kByteCount (EXmlIndexError outside).
    int Get_B(int n) const { return ReadInteger(ByteName(n)); }
    void Set_B(int n, int value) { WriteInteger(ByteName(n), value); }

    // How many attributes the item holds (DateTime and the B attributes it has).
    int AttributeCount() const;

private:
    static const char* ByteName(int n);
};
using IXMLLoopStatusItemType = TXMLLoopStatusItemType;

class TXMLLoopStatusType : public TXMLItemList<TXMLLoopStatusItemType> {
    ZEL_XML_ELEMENT("LoopStatus")
    ZEL_XML_TEXT(LastUpdate)
    ZEL_XML_INTEGER(PanelType)
    ZEL_XML_INTEGER(PanelDBRev)
    ZEL_XML_INTEGER(DACTDBRev)
    ZEL_XML_INTEGER(OHReceiverRev)
    ZEL_XML_INTEGER(OPNotifierRev)
    ZEL_XML_INTEGER(LoopDeviceRev)
    ZEL_XML_INTEGER(PseudoDeviceRev)
    ZEL_XML_INTEGER(Unattended)
    ZEL_XML_INTEGER(PanelBrand)
    ZEL_XML_INTEGER(PanelOptions)
};
using IXMLLoopStatusType = TXMLLoopStatusType;

// Loads an existing loop status document; it does not write the empty one for a missing file.
// EXmlFileError when the file cannot be read or parsed, EXmlInterfaceError when its root is
// not LoopStatus.
inline IXMLLoopStatusType LoadLoopStatus(const QString& fileName)
{
    return LoadDocument<IXMLLoopStatusType>(fileName);
}

} // namespace zel
