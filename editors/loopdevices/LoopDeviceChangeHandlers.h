#pragma once
// TLoopDeviceChangeHandlers: what follows a change of a loop device in the loop device window,
// without a widget. The window attaches these handlers to every device it shows or creates:
//
//   DeviceUpdated               OnUpdate: a new device type re-applies the catalog and the default
//                               notifications, a new serial number is checked and passed on to the
//                               device's other addresses, message lines refill the grid, the
//                               alternative operation of the heat / supervisory smoke types
//                               switches their alternative codes.
//   OnBeforeDeviceTypeChange    asks before a type change takes the device out of its zone, its
//   OnBeforeFollowOptionChange  secondary zone or correlation groups, or a base out of its
//   OnBeforeBaseTypeChange      correlation output; the user's No aborts the change.
//
// The handlers reach the window only through ILoopDeviceView (which may be absent). The panel
// may be absent too: the loop map uses the device type and base type confirmations without one.
// A user of authority Operator or Visitor changes no device: every change these handlers would
// make is refused (logged), and every change they are asked to confirm is aborted.
//
// The events attached hold this object: its owner detaches them (DetachDeviceUpdateHandlers and
// DetachConfirmations) before it goes.

#include "core/Enumerations.h"

#include <QString>
#include <optional>
#include <vector>

namespace zel {

class IUserDialogs;
class TADXPanel;
class TPropBase;
class TPropDetector;
class TPropDevice;

// The loop device window as the handlers see it.
class ILoopDeviceView {
public:
    virtual ~ILoopDeviceView() = default;
    // Fills the active grid again from the panel.
    virtual void RefreshGrid() = 0;
    // The property inspector reads its objects again.
    virtual void RefreshInspector() = 0;
    // Hides and shows the event notification window so that it shows the values just written.
    virtual void ReshowNotifications() = 0;
    // Gives the event notification grid its nine rows again.
    virtual void ResetNotificationRows() = 0;
    // Disables the inspector's value grid while a message about its value is up; enabling it
    // again selects its previous row anew.
    virtual void SetInspectorValuesEnabled(bool enabled) = 0;
};

class TLoopDeviceChangeHandlers {
public:
    TLoopDeviceChangeHandlers(TADXPanel* panel, IUserDialogs& dialogs, ILoopDeviceView* view = nullptr);

    TADXPanel* Panel() const { return fPanel; }
    void SetPanel(TADXPanel* panel) { fPanel = panel; }
    void SetView(ILoopDeviceView* view) { fView = view; }

    // The device type of the device last selected or last re-defaulted (none before the first);
    // choosing it again for a device changes nothing more.
    std::optional<TDeviceTypes> LastDeviceType() const { return fLastDeviceType; }
    void SetLastDeviceType(TDeviceTypes value) { fLastDeviceType = value; }

    // ---- Attaching ----
    // OnUpdate := DeviceUpdated.
    void AttachUpdate(TPropDevice* device);
    // OnBeforeDeviceTypeChange and, for a detector, OnBeforeFollowOptionChange and
    // OnBeforeBaseTypeChange := the confirmations below.
    void AttachConfirmations(TPropDevice* device);
    // Both of the above.
    void Attach(TPropDevice* device);
    // Clears the three confirmation events of the device (while a row is read or selected).
    static void DetachConfirmations(TPropDevice* device);

    // ---- Handlers ----
    // True for a device sender, false otherwise.
    bool DeviceUpdated(TPropBase* sender, const QString& propName);
    void OnBeforeDeviceTypeChange(TPropDevice* sender, TDeviceTypes newValue, bool& abortChange);
    void OnBeforeFollowOptionChange(TPropDetector* sender, TSarnaBaseFollowOption newValue, bool& abortChange);
    // Unless aborted, the follow option becomes foFollow_None.
    void OnBeforeBaseTypeChange(TPropDetector* sender, TSarnaBaseType newValue, bool& abortChange);

    // ---- Serial numbers ----
    // Whether the device's serial number is acceptable: "0000000000", or ten characters with the
    // device's family and the right check digit. A wrong check digit shows "Serial Number
    // contains bad check digit!" when show is set; other refusals are silent. A refused number
    // stays in the device.
    bool CheckSerialNumber(TPropDevice* device, bool show);
    // The device at the device's Child_Address gets the number after the device's.
    void CopySerialToChild(TPropDevice* device);
    // The device at the next address gets the number after the device's.
    void CopySerialToNextAddress(TPropDevice* device);
    // Passes the device's accepted number on by its NumberAddresses (2, 6 or 16 addresses).
    void CarrySerialNumber(TPropDevice* device);

    // ---- Defaults ----
    // The first event notification takes the defaults of the device type (printer, display,
    // telephone account, IP accounts, Contact ID); the notification window shows them.
    void ApplyFirstNotificationDefaults(TPropDevice* device);

private:
    bool MayChange(const char* operation) const;
    TPropDevice* DeviceAt(int loop, int address) const;
    // Detaches the device's OnUpdate until DeviceUpdated ends.
    void Hold(TPropDevice* device);
    // Writes one serial number into another device (its OnUpdate detached while written).
    bool GiveSerial(TPropDevice* target, const QString& serial);
    void AltOperationChanged(TPropDevice* device);
    void DeviceTypeChanged(TPropDevice* device);
    // The device's model text in the questions.
    static QString ModelText(TPropDevice* device);
    bool AskCorrelationOutput(TPropDetector* detector);

    TADXPanel* fPanel = nullptr;
    IUserDialogs& fDialogs;
    ILoopDeviceView* fView = nullptr;
    std::optional<TDeviceTypes> fLastDeviceType;
    // The devices whose OnUpdate is held while DeviceUpdated runs (null outside it).
    std::vector<TPropDevice*>* fHeld = nullptr;
};

} // namespace zel
