/*
 * Creates the status records once, numbers the zone and circuit records from 1, and hands every
 * newly bound document on to all of them, so the record pointers stay the same from one document
 * to the next.
 */
#include "schemas/Status.h"

#include <stdexcept>

namespace zel {

namespace {

template <typename T> T* Record(const std::vector<T*>& list, int zoneNum)
{
    // Zones count from 1 but the message gives the list index: zone 11 of ten is reported as index
    // 10, zone 0 as -1.
    if (zoneNum < 1 || zoneNum > int(list.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(zoneNum - 1) + ")");
    return list[size_t(zoneNum - 1)];
}

} // namespace

TStatus::TStatus(QObject* owner) : QObject(owner)
{
    fStatusPanel = CreateProp<TPropStatusPanel>(this);
    fStatusSystem = CreateProp<TPropStatusSystem>(this);
    for (int n = 1; n <= IDCCount; ++n) {
        auto* idc = CreateProp<TPropStatusIDC>(this);
        idc->ZoneNum = n;
        fStatusIDCs.push_back(idc);
    }
    for (int n = 1; n <= NACCount; ++n) {
        auto* nac = CreateProp<TPropStatusNAC>(this);
        nac->ZoneNum = n;
        fStatusNACs.push_back(nac);
    }
}

TPropStatusIDC* TStatus::GetStatusIDC(int zoneNum) const
{
    return Record(fStatusIDCs, zoneNum);
}

TPropStatusNAC* TStatus::GetStatusNAC(int zoneNum) const
{
    return Record(fStatusNACs, zoneNum);
}

void TStatus::SetXMLStatus(const IXMLStatus& value)
{
    // A record left out here would go on writing to the previous document.
    fXMLStatus = value;
    fStatusPanel->SetXMLStatus(value);
    fStatusSystem->SetXMLStatus(value);
    for (TPropStatusNAC* nac : fStatusNACs)
        nac->SetXMLStatus(value);
    for (TPropStatusIDC* idc : fStatusIDCs)
        idc->SetXMLStatus(value);
}

} // namespace zel
