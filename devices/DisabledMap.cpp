/*
 * Builds the plain grid in two steps: cells are first added under their address keys, then placed
 * by list position, because the grid's size needs the final count.
 */
#include "devices/DisabledMap.h"

#include "devices/LoopDeviceWalk.h"
#include "devices/PropDevice.h"

#include <algorithm>

namespace zel {

void TDisabledMap::CreateMapObjects()
{
    FMapObjs.Clear();
    if (!FActualPanel)
        return;
    ForEachLoopDevice(FActualPanel, FLoopNumber, [&](int, TPropDevice* device) {
        auto cell = std::make_unique<TMapObj>();
        cell->fAddr = device->Short_Address();
        cell->SetIsDetector(device->IsDetector());
        cell->SetIsModule(device->IsModule());
        FMapObjs.Add(QString::asprintf("%.3d", device->Device_Address()), std::move(cell));
    });
    const int columns = std::max(FColsPerRow, 1);
    const int count = FMapObjs.Count();
    FMaxCol = 2 * columns;
    FMaxRow = 2 * ((count + columns - 1) / columns);
    // With 3 columns and 7 cells FMaxRow is 2 x 3 = 6, and position 4 lands on row 3, column 3.
    for (int i = 0; i < count; ++i) {
        TMapObj* cell = FMapObjs.At(i);
        cell->fRow = 2 * (i / columns) + 1;
        cell->fCol = 2 * (i % columns) + 1;
    }
}

} // namespace zel
