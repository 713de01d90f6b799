#pragma once
// TPropModule: an input, output or interface module on a loop. When its device type changes
// between an input and an output type its correlation links move with it.

#include "devices/PropDevice.h"
#include "schemas/ADXPanelDevices.h"

namespace zel {

class TPropModule : public TPropDevice {
    Q_OBJECT
    ZPROP(zel::TNoYes, Verification)
    ZPROP(zel::TNoYes, Alt_Verification)
public:
    explicit TPropModule(QObject* owner = nullptr);

    void DeviceTypeChanged(TDeviceTypes oldValue, TDeviceTypes newValue) override;
    void CopyFields(const TPropDevice& other) override;
    bool SameFields(const TPropDevice& other) const override;

    // The device's element in the panel document (kept there by the panel).
    IXMLModule XMLModule;
};

} // namespace zel
