#pragma once
// TLoopDeviceConfig: the rules of the loop device "Configuration" window without a widget. It
// knows the active grid (loop and grid number), the selection of every grid, the quantity of
// each page, and runs the operations that place devices on a loop: adding devices of a model
// (with quantity, multi-address units, linked pairs, releasing modules and remote zone
// interfaces of 18 addresses), deleting the selected devices, moving a device or its whole unit
// to another address and "Select All". What the window shows in answer (inspector, event
// notifications, grid, status bar, in-place editors) goes out through ILoopGridView.
//
// Users of authority Operator or Visitor get it read-only: nothing is added, deleted or moved
// and no in-place editor opens, whoever calls it.
//
// A device is identified only by its loop and address; every operation looks it up in the panel.

#include "core/Enumerations.h"
#include "editors/loopdevices/LoopDeviceGrids.h"

#include <QString>
#include <array>

namespace zel {

class IUserDialogs;
class TADXDeviceStorage;
class TADXPanel;
class TPropDevice;

// What the window does in answer to the operations; every hook does nothing by default.
class ILoopGridView {
public:
    virtual ~ILoopGridView() = default;
    // The inspector shows the device alone (none: no object).
    virtual void ShowInInspector(TPropDevice*) {}
    // The device joins the inspector's multi-selection.
    virtual void AddToInspector(TPropDevice*) {}
    // The device's event notifications join the notification grid.
    virtual void ShowNotifications(TPropDevice*) {}
    virtual void ClearNotifications() {}
    // Columns 1-4 of the active grid read again from the panel.
    virtual void RefreshGrid() {}
    // The selection colours drawn again.
    virtual void RepaintGrid() {}
    virtual void UpdateStatusBar() {}
    virtual void HideEditors() {}
    // The row of the address becomes the active grid's current row.
    virtual void MakeRowCurrent(int /*address*/) {}
    // A device the window created or selected (re-defaulted by the catalog): the window attaches
    // its change handlers and, for a selected one, remembers its device type.
    virtual void DeviceCreated(TPropDevice*) {}
    virtual void DeviceSelected(TPropDevice*) {}
    // The device is about to be read or selected: the window takes its confirmation handlers
    // aside until DeviceSelected.
    virtual void DetachConfirmations(TPropDevice*) {}
    // The hourglass cursor while devices are added.
    virtual void SetBusy(bool) {}
};

// The in-place editor a selected cell opens.
enum class TCellEditor { None, Model, DeviceType, MessageLine1, MessageLine2 };

class TLoopDeviceConfig {
public:
    static constexpr int MaxReleasingModules = 10;
    static constexpr int RemoteZoneAddresses = 18;

    TLoopDeviceConfig(TADXPanel& panel, IUserDialogs& dialogs);
    TLoopDeviceConfig(const TLoopDeviceConfig&) = delete;
    TLoopDeviceConfig& operator=(const TLoopDeviceConfig&) = delete;

    TADXPanel& Panel() const { return fPanel; }
    IUserDialogs& Dialogs() const { return fDialogs; }
    const TLoopGridLayout& Layout() const { return fLayout; }
    void SetView(ILoopGridView* view) { fView = view ? view : &fNoView; }
    // Operator and Visitor: nothing changes.
    bool ReadOnly() const { return fReadOnly; }

    // ---- The active grid ----
    int LoopNum() const { return fLoopNum; }
    int GridNum() const { return fGridNum; }
    void SetActiveGrid(int grid);
    int FirstGridAddress() const { return fLayout.FirstGridAddress(fGridNum); }
    int LastGridAddress() const { return fLayout.LastGridAddress(fGridNum); }
    // The device of the active loop at the address; none when there is none.
    TPropDevice* DeviceAt(int address) const;
    TPropDevice* DeviceOfRow(int row) const { return DeviceAt(fLayout.AddressOfRow(fGridNum, row)); }

    // ---- Quantity of each page (1 .. the grid's address rows) ----
    int Quantity() const { return fQuantity[size_t(fGridNum - 1)]; }
    // The typed text as the quantity edit keeps it while typing: above the maximum gives the
    // maximum, below 1 or unreadable gives 1. An empty text stays empty (it becomes "1" when the
    // edit is left: LeaveQuantity).
    QString TypeQuantity(const QString& text);
    QString LeaveQuantity(const QString& text);
    void SetQuantity(int quantity) { TypeQuantity(QString::number(quantity)); }

    // ---- Selection of the active grid ----
    TGridSelection& Selection() { return fSelection; }
    bool IsAddressSelected(int address) const { return fSelection.IsAddressSelected(fGridNum, address); }
    void ClearSelection() { fSelection.ClearSelection(fGridNum); }
    bool SelAllDevice() const { return fSelAllDevice; }
    // The grid was scrolled since the last cell selection: drops are refused.
    bool ScrolledSinceSelect = false;
    bool CanDrop() const { return !fReadOnly && !ScrolledSinceSelect; }

    // A cell of the active grid selected (ctrl: toggled in the multi-selection). Returns the
    // editor the cell opens (none for column 0, read-only users and rows without a device).
    TCellEditor SelectCell(int col, int row, bool ctrl);

    // ---- Placement ----
    // "Add Device" and a drop of a model on a row of the active grid (model < 0: none chosen,
    // address < 1: no row). The added unit's start becomes the selection.
    TPropDevice* AddModelAt(int model, int address);
    TPropDevice* AddDevices(int loop, int address, int model);
    TPropDevice* AddRemoteZoneInterfaces(int outputModel, int& address);
    // "Delete Selected": true when something was deleted.
    bool DeleteSelectedDevices();
    void DeleteDeviceAt(int loop, int address);
    // "Change Address" and a drop within the grid.
    void RelocateDevice(int from, int to);
    // "Select All": every device of the loop selected, those of the active grid's range in the
    // inspector.
    void SelectAll();

    bool IsRangeFree(int first, int count) const;
    int RemoteZoneStartAddress(TPropDevice* device) const;
    int CountReleasingModules(int loop, TPropDevice* prototype) const;
    bool IsMultiAddressDevice(int loop, int address) const;

    int RemoteZoneUnitIndex = 1;
    TPropDevice* FirstRemoteZoneDevice = nullptr;

private:
    TADXDeviceStorage* Store() const;
    bool Refused(const char* operation) const;
    void Failed(const char* operation, const QString& text);
    void DeleteRange(int loop, int first, int count);
    void Refill();
    bool IsMoveBlocked(TPropDevice* device, int to, int n);
    void MovePair(TPropDevice* device, int to);
    void MoveBlock(TPropDevice* device, int to, int n);
    void RelocateChecked(int from, int to);

    TADXPanel& fPanel;
    IUserDialogs& fDialogs;
    TLoopGridLayout fLayout;
    ILoopGridView fNoView;
    ILoopGridView* fView = &fNoView;
    bool fReadOnly = false;
    int fLoopNum = 1;
    int fGridNum = 1;
    std::array<int, TLoopGridLayout::GridCount> fQuantity{1, 1, 1, 1, 1, 1, 1, 1};
    TGridSelection fSelection;
    bool fSelAllDevice = false;
};

// Model values with their own placement rules.
namespace LoopModel {
constexpr int Releasing = 43;
// The output part of a remote zone interface (73, 74, 78, 79).
constexpr bool IsRemoteZoneOutput(int model) { return model == 73 || model == 74 || model == 78 || model == 79; }
} // namespace LoopModel

} // namespace zel
