#pragma once
// What the last mapping read found on each loop: one list per loop of the mapping results of
// the devices found, used to copy wiring position and short address into the configured
// devices before a write.

#include "core/Enumerations.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace zel {

class TADXPanel;
class TPropDevice;

enum class TMatchMode { mmBySerial, mmByAddress };

struct TMappingInfo {
    int LoopNum = 0;
    TNoYes Mapped = TNoYes::No;
    TNoYes Verified = TNoYes::No;
    int Node_Type = 0;
    TNoYes Balanced = TNoYes::No;
    TNoYes Eol_Anchor = TNoYes::No;
    // The short address of the next device towards the panel as found; once the lists are
    // filled, that device's device address (0 when there is none).
    int Next_Address = 0;
    int Level = 0;
    int M_Link_Id = 0;
    int Short_Address = 0;
    int Device_Address = 0;
    QString Serial_Number;
};

class TMappingInfoList {
public:
    static constexpr int ListCount = 6;

    // Fills the lists from the devices of the mapping panel; a null panel leaves them as they are.
    void InitializeLists(TADXPanel* mappingPanel);
    // Copies the mapping result of the matching found device into the expected device; an
    // expected device with a renewal-flagged short address keeps it.
    void CopyMappingInfo(TPropDevice* expectedDevice, TMatchMode matchMode) const;

    // Lookups of one list (index = loop - 1); not found for an index outside 0 to 3.
    const TMappingInfo* FindByDeviceAddress(int index, int deviceAddress) const;
    const TMappingInfo* FindBySerialNumber(int index, const QString& serialNumber) const;
    int ShortToDeviceAddress(int index, int shortAddress) const;

    const std::vector<std::unique_ptr<TMappingInfo>>& DeviceList(int index) const
    {
        return fDeviceList[std::size_t(index)];
    }

private:
    static bool Searchable(int index) { return index >= 0 && index < 4; }
    std::array<std::vector<std::unique_ptr<TMappingInfo>>, ListCount> fDeviceList;
};

} // namespace zel
