#pragma once
// The loop devices of an addressable panel, as the panel object sees them. The devices and
// their storage are built one layer up (devices/); the panel object only owns the store, asks
// it to build the device lists when a file is opened, and tells it when the panel is
// initialized (the catalog follows the panel's marketplace).
//
// The program installs the store's maker once at start-up (TADXPanel::SetDeviceStoreFactory);
// without one a panel opens without device lists.

#include <QString>
#include <functional>
#include <memory>

namespace zel {

class TADXPanel;

class IADXDeviceStore {
public:
    virtual ~IADXDeviceStore() = default;
    // Builds the device lists from the panel document. False, with the reason in error, when an
    // element cannot be read; the lists are then empty.
    virtual bool LoadDevices(QString& error) = 0;
    // Frees every device object of the panel.
    virtual void FreeDevices() = 0;
    // Called by Initialize before the loops are created.
    virtual void PanelInitializing() = 0;
    // Removes the device listed at the address of loop 1 to 8 (its element and list entry);
    // nothing for an address without a device. Frees the object when freeDevice.
    virtual void DeleteDevice(int aLoop, int aAddr, bool freeDevice) = 0;
};

using TADXDeviceStoreFactory = std::function<std::unique_ptr<IADXDeviceStore>(TADXPanel& panel)>;

} // namespace zel
