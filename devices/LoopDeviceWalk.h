#pragma once
// Walks over the loop devices of an addressable panel, loops ascending (1 to the panel's number
// of loops), each loop's devices in the panel's order (ascending device address).

#include "devices/ADXDeviceStorage.h"
#include "panels/ADXPanel.h"

namespace zel {

class TPropDevice;

// f(loop, device) for every device of the loop; nothing for a panel without a device store.
template <typename F>
void ForEachLoopDevice(const TADXPanel* panel, int loop, F&& f)
{
    const TADXDeviceStorage* store = panel ? TADXDeviceStorage::Of(panel) : nullptr;
    if (!store)
        return;
    const int count = store->GetNumDevices(loop);
    for (int i = 0; i < count; ++i)
        if (TPropDevice* device = store->GetDevice(loop, i))
            f(loop, device);
}

// f(loop, device) for every device of every loop.
template <typename F>
void ForEachDevice(const TADXPanel* panel, F&& f)
{
    if (!panel)
        return;
    const int loops = panel->GetNumOfLoop();
    for (int loop = 1; loop <= loops; ++loop)
        ForEachLoopDevice(panel, loop, f);
}

} // namespace zel
