/*
 * Copies the mapping results of the found devices into plain records, one list per loop, and later
 * writes the matching record's values into a configured device. InitializeLists has to run before
 * CopyMappingInfo, which changes nothing when it finds no record. The records hold values and no
 * device pointers, so they do not depend on the mapping panel's devices staying alive.
 */
#include "devices/MappingInfoList.h"

#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/ADXPanel.h"

namespace zel {

void TMappingInfoList::InitializeLists(TADXPanel* mappingPanel)
{
    if (!mappingPanel)
        return;
    const TADXDeviceStorage* store = TADXDeviceStorage::Of(mappingPanel);
    const int loops = std::min(mappingPanel->GetNumOfLoop(), ListCount);
    for (int loop = 1; loop <= loops; ++loop) {
        auto& list = fDeviceList[std::size_t(loop - 1)];
        list.clear();
        // Without a store the count is 0, so the list just cleared stays empty.
        const int count = store ? store->GetNumDevices(loop) : 0;
        for (int i = 0; i < count; ++i) {
            TPropDevice* device = store->GetDevice(loop, i);
            if (!device)
                continue;
            auto info = std::make_unique<TMappingInfo>();
            info->LoopNum = device->LoopNum;
            info->Mapped = device->Mapped();
            info->Verified = device->Verified();
            info->Node_Type = device->Node_Type();
            info->Balanced = device->Balanced();
            info->Eol_Anchor = device->Eol_Anchor();
            info->Next_Address = device->Next_Address();
            info->Level = device->Level();
            info->M_Link_Id = device->M_Link_Id();
            info->Short_Address = device->Short_Address();
            info->Device_Address = device->Device_Address();
            info->Serial_Number = device->Serial_Number();
            list.push_back(std::move(info));
        }
        // The next device named by its device address from here on.
        std::vector<int> next;
        // The next device may stand later in the list, so addresses are translated only once all
        // records of the loop are in. A record with Next_Address 3 gets 57 when the record with
        // Short_Address 3 has Device_Address 57, and 0 when no record has that short address.
        next.reserve(list.size());
        for (const auto& item : list)
            next.push_back(ShortToDeviceAddress(loop - 1, item->Next_Address));
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->Next_Address = next[i];
    }
}

void TMappingInfoList::CopyMappingInfo(TPropDevice* expectedDevice, TMatchMode matchMode) const
{
    if (!expectedDevice)
        return;
    // LoopNum counts from 1, the lists from 0. A loop outside 1 to 4 finds no record and leaves
    // the device as it is.
    const int index = expectedDevice->LoopNum - 1;
    const TMappingInfo* item = matchMode == TMatchMode::mmByAddress
                                   ? FindByDeviceAddress(index, expectedDevice->Device_Address())
                                   : FindBySerialNumber(index, expectedDevice->Serial_Number());
    if (!item)
        return;
    expectedDevice->SetMapped(item->Mapped);
    expectedDevice->SetVerified(item->Verified);
    expectedDevice->SetNode_Type(item->Node_Type);
    expectedDevice->SetBalanced(item->Balanced);
    expectedDevice->SetEol_Anchor(item->Eol_Anchor);
    // This is a device address by now, not the short address the found device itself holds.
    expectedDevice->SetNext_Address(item->Next_Address);
    expectedDevice->SetLevel(item->Level);
    expectedDevice->SetM_Link_Id(item->M_Link_Id);
    // The flag is read from the short address itself, so storing the found one over it would lose
    // the flag.
    if (!IsRenewalFlagged(expectedDevice->Short_Address()))
        expectedDevice->SetShort_Address(item->Short_Address);
}

const TMappingInfo* TMappingInfoList::FindByDeviceAddress(int index, int deviceAddress) const
{
    if (!Searchable(index))
        return nullptr;
    // With duplicate addresses the first record in the panel's device order wins.
    for (const auto& item : fDeviceList[std::size_t(index)])
        if (item->Device_Address == deviceAddress)
            return item.get();
    return nullptr;
}

const TMappingInfo* TMappingInfoList::FindBySerialNumber(int index, const QString& serialNumber) const
{
    if (!Searchable(index))
        return nullptr;
    for (const auto& item : fDeviceList[std::size_t(index)])
        if (item->Serial_Number == serialNumber)
            return item.get();
    return nullptr;
}

int TMappingInfoList::ShortToDeviceAddress(int index, int shortAddress) const
{
    if (!Searchable(index))
        return 0;
    for (const auto& item : fDeviceList[std::size_t(index)])
        if (item->Short_Address == shortAddress)
            return item->Device_Address;
    // The result 0 covers both an unknown short address and an index that cannot be searched;
    // callers cannot tell them apart.
    return 0;
}

} // namespace zel
