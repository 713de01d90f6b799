#pragma once
// Before a configuration is written to an addressable panel: the mapping results of the found
// devices are copied into the configured ones, then every loop's short addresses are made unique
// per class (detectors 1 to 127, modules 129 to 255) and devices without one get the lowest free
// address. Also the small helpers shared by the loop map, the comparison dialogs and the device
// records: matching a device against another panel, packing serial numbers, the Coder1 display.

#include "devices/MappingInfoList.h"

#include <QString>

namespace zel {

class TADXPanel;
class TPropDevice;

// Bit 31 of Short_Address asks the next allocation run for a new short address; the low 31 bits
// keep the previous one.
constexpr quint32 ShortAddressRenewalFlag = 0x80000000u;
inline bool IsRenewalFlagged(int shortAddress) { return (quint32(shortAddress) & ShortAddressRenewalFlag) != 0; }
inline int WithoutRenewalFlag(int shortAddress) { return int(quint32(shortAddress) & ~ShortAddressRenewalFlag); }

// By address for the ADX_Qor and ADX_Sarn channels, else by serial number.
TMatchMode ChannelMatchMode();

void CopyMappingInfoToExpected(TADXPanel* mappingPanel, TADXPanel* expectedPanel);
void AllocateShortAddresses(TADXPanel* panel);

// The device of the panel on that loop that is the same device; null when none (or no panel).
TPropDevice* FindMatchingDevice(int loop, TPropDevice* device, TADXPanel* panel, TMatchMode matchMode);

void ShowCoder1(TPropDevice* device, bool showIt);
void ShowCoder1OnPanel(TADXPanel* panel, bool showIt);
// Clears OnUpdate and OnVisibleUpdate of every loop device; nothing for a null panel.
void DetachDeviceUpdateHandlers(TADXPanel* panel);

// The 32-bit serial value of a device record (family in bits 24-29, number in bits 0-23) with
// its byte order reversed, as SerialNumberText takes it: 0 for an empty text; EConvertError when
// characters 1-2 or 3-9 are not a decimal number. The check digit is ignored.
quint32 SerialTextToDWord(const QString& serialText);
quint32 SerialPartsToDWord(quint32 family, quint32 number);
// The serial number of the partner address of a dual-address device (number XOR 1).
QString SiblingSerialNumber(const QString& serialText);

} // namespace zel
