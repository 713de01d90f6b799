/*
 * Selects, adds, deletes and moves the devices of one loop by their grid address. SetActiveGrid
 * fixes the grid and with it the loop; the operations then look up addresses through DeviceAt,
 * change the devices in the panel's store and have the view draw the result. Adding, deleting and
 * relocating first pass Refused, after which the store is used without a further null check. The
 * view is used without one too, so it must be set before any operation that shows something. Units
 * of several addresses are held together by their start, parent and child addresses, which adding
 * writes and moving rewrites.
 */
#include "editors/loopdevices/LoopDeviceConfig.h"

#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/PropModule.h"
#include "editors/EditorsLog.h"
#include "panels/ADXPanel.h"
#include "panels/RemoteZoneModels.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

namespace zel {

namespace {

// Null gives -1, which is outside the model range AddDevices accepts, so callers can compare the
// result without testing the device first.
int ModelOf(TPropDevice* device) { return device ? int(device->Model()) : -1; }
bool IsRemoteZone(TPropDevice* device) { return device && IsRemoteZoneModel(ModelOf(device)); }

// The address is padded to three digits: loop 1, address 7 gives "Loop 1 Device 007".
QString DeviceLine(int loop, int address)
{
    return QStringLiteral("Loop %1 Device %2").arg(loop).arg(address, 3, 10, QLatin1Char('0'));
}

// The busy cursor for the length of an operation.
class TBusy {
public:
    // Bound to a scope so that the early returns of AddDevices, or an exception in it, also end
    // the busy state.
    explicit TBusy(ILoopGridView& view) : fView(view) { fView.SetBusy(true); }
    ~TBusy() { fView.SetBusy(false); }

private:
    ILoopGridView& fView;
};

} // namespace

// The authority is read here and kept in fReadOnly, which Refused and SelectCell test, instead of
// being asked for at each operation.
TLoopDeviceConfig::TLoopDeviceConfig(TADXPanel& panel, IUserDialogs& dialogs)
    : fPanel(panel), fDialogs(dialogs), fLayout(panel),
      fReadOnly(dialogs.CurrentAuthority() == TAuthority::auOperator || dialogs.CurrentAuthority() == TAuthority::Visitor)
{
}

// Looked up at each call. The result can be null, which Refused turns into a refusal and DeviceAt
// into "no device".
TADXDeviceStorage* TLoopDeviceConfig::Store() const { return TADXDeviceStorage::Of(&fPanel); }

// True means the caller must stop. False also tells it that Store() is not null, which DeleteRange
// and the move methods rely on.
bool TLoopDeviceConfig::Refused(const char* operation) const
{
    if (fReadOnly) {
        qCWarning(lcEditors) << "Loop devices are read-only for this user:" << operation << "refused";
        return true;
    }
    if (!Store()) {
        qCWarning(lcEditors) << "The panel has no device store:" << operation << "refused";
        return true;
    }
    return false;
}

// The operation name serves both the log and, translated, the message. The grid is filled again
// because an exception may have left the operation half done.
void TLoopDeviceConfig::Failed(const char* operation, const QString& text)
{
    qCWarning(lcEditors) << operation << "failed:" << text;
    fDialogs.ShowMessage(TDialogKind::Error, Tr(operation) + QLatin1Char(' ') + text);
    Refill();
}

// The editors go first, since the row under them may show another device once the grid is filled.
void TLoopDeviceConfig::Refill()
{
    fView->HideEditors();
    fView->RefreshGrid();
    fView->UpdateStatusBar();
}

void TLoopDeviceConfig::SetActiveGrid(int grid)
{
    // An unknown grid leaves grid and loop as they were. Keeping fGridNum at 1 or more is what
    // makes fGridNum - 1 a valid index into the quantities.
    if (grid < 1 || grid > TLoopGridLayout::GridCount)
        return;
    fGridNum = grid;
    fLoopNum = TLoopGridLayout::LoopOfGrid(grid);
}

// Looks in the active loop only. Address 0 stands for "no parent" or "no child" in the links, so
// it and anything below give null without asking the store.
TPropDevice* TLoopDeviceConfig::DeviceAt(int address) const
{
    TADXDeviceStorage* store = Store();
    return store && address > 0 ? store->GetDeviceByAddr(fLoopNum, address) : nullptr;
}

// ---------------------------------------------------------------- quantity

QString TLoopDeviceConfig::TypeQuantity(const QString& text)
{
    // An empty field is allowed while typing; the quantity stored before stays in force until
    // LeaveQuantity.
    if (text.isEmpty())
        return text;
    bool ok = false;
    int value = text.toInt(&ok);
    if (!ok)
        value = 1;
    // The inner qMax keeps the upper bound at 1 or more when the layout has no rows. With 99 rows,
    // "120" becomes 99 and "0" becomes 1.
    value = qBound(1, value, qMax(1, fLayout.AddressRows()));
    fQuantity[size_t(fGridNum - 1)] = value;
    return QString::number(value);
}

// A field left empty counts as 1, and that 1 is stored as well as shown.
QString TLoopDeviceConfig::LeaveQuantity(const QString& text)
{
    return TypeQuantity(text.isEmpty() ? QStringLiteral("1") : text);
}

// ---------------------------------------------------------------- cell selection

TCellEditor TLoopDeviceConfig::SelectCell(int col, int row, bool ctrl)
{
    // Any click ends the "all selected" state, so the next deletion asks its question about
    // multiple addresses again.
    ScrolledSinceSelect = false;
    fSelAllDevice = false;
    if (row < 1)
        return TCellEditor::None;
    const int address = fLayout.AddressOfRow(fGridNum, row);
    TPropDevice* device = DeviceAt(address);
    // A click on an empty address clears the whole selection, even with ctrl held.
    if (!device) {
        fView->HideEditors();
        ClearSelection();
        fView->ShowInInspector(nullptr);
        fView->ClearNotifications();
        fView->RepaintGrid();
        return TCellEditor::None;
    }
    // Done before the catalog writes to the device below, so that these writes do not raise the
    // questions meant for changes by the user.
    fView->DetachConfirmations(device);
    // With ctrl the address is toggled and the others stay selected; without it the address
    // becomes the only one selected.
    if (ctrl) {
        if (IsAddressSelected(address)) {
            fSelection.UnselectAddress(fGridNum, address);
            fView->ClearNotifications();
        } else {
            fSelection.SelectAddress(fGridNum, address);
        }
        fView->AddToInspector(device);
    } else {
        fView->ClearNotifications();
        ClearSelection();
        fSelection.SelectAddress(fGridNum, address);
        fView->ShowInInspector(device);
    }
    if (TDefaultDevices* catalog = TDefaultDevices::Instance()) {
        catalog->SetProperties(device, false);
        // A parent address above 0 marks the second half of a pair. Its properties also depend on
        // the parent, so they are set after the device's own.
        if (const int parentAddress = device->Parent_Address(); parentAddress > 0) {
            auto* parent = qobject_cast<TPropModule*>(DeviceAt(parentAddress));
            auto* linked = qobject_cast<TPropModule*>(device);
            if (parent && linked)
                catalog->SetLinkModuleProperties(parent, linked);
        }
    }
    // The result tells the caller which editor to open. A read-only user gets None but still sees
    // the device selected, with its notifications.
    TCellEditor editor = TCellEditor::None;
    if (!fReadOnly) {
        switch (col) {
        case 1:
            if (!device->IsDisable(QStringLiteral("Model")))
                editor = TCellEditor::Model;
            break;
        case 2: editor = TCellEditor::DeviceType; break;
        case 3: editor = TCellEditor::MessageLine1; break;
        case 4: editor = TCellEditor::MessageLine2; break;
        default: break;
        }
    }
    fView->DeviceSelected(device);
    fView->ShowNotifications(device);
    fView->RepaintGrid();
    return editor;
}

// ---------------------------------------------------------------- adding

bool TLoopDeviceConfig::IsRangeFree(int first, int count) const
{
    // Nothing to place always fits; the address is then not looked at.
    if (count < 1)
        return true;
    // With a last address of 99, first 98 and count 2 end at 99 and fit, while count 3 ends at 100
    // and does not. Only the upper end is checked, and DeviceAt reports addresses below 1 as
    // empty, so first must be at least 1.
    if (first + count - 1 > LastGridAddress())
        return false;
    for (int a = first; a < first + count; ++a)
        if (DeviceAt(a))
            return false;
    return true;
}

// The list holds one entry per address, so the entries are divided by the addresses of one module:
// 12 entries at 6 addresses each are 2 modules. Without a prototype each entry counts as a module.
int TLoopDeviceConfig::CountReleasingModules(int loop, TPropDevice* prototype) const
{
    const int perUnit = prototype ? qMax(1, prototype->NumberAddresses()) : 1;
    int count = 0;
    for (TPropBase* item : fPanel.DeviceList(loop))
        if (auto* d = qobject_cast<TPropDevice*>(item); d && ModelOf(d) == LoopModel::Releasing)
            ++count;
    return count / perUnit;
}

TPropDevice* TLoopDeviceConfig::AddModelAt(int model, int address)
{
    if (Refused("Add Device"))
        return nullptr;
    if (model < 0) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please select a model first"));
        return nullptr;
    }
    if (address < 1) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please select the device address by click on a row"));
        return nullptr;
    }
    // A copy, because AddRemoteZoneInterfaces moves its argument past the units it adds, while the
    // selection below needs the address the user chose.
    int at = address;
    TPropDevice* device = LoopModel::IsRemoteZoneOutput(model) ? AddRemoteZoneInterfaces(model, at)
                                                                : AddDevices(fLoopNum, address, model);
    if (!device)
        return nullptr;
    ClearSelection();
    fSelection.SelectAddress(fGridNum, address);
    fView->RefreshGrid();
    fView->UpdateStatusBar();
    fView->HideEditors();
    fView->ShowNotifications(device);
    return device;
}

// Returns the device at the start of the last unit reached, or null when a check refused the whole
// request. The checks run before the first device is created, so such a refusal changes no device.
TPropDevice* TLoopDeviceConfig::AddDevices(int loop, int address, int model)
{
    if (Refused("Add Device"))
        return nullptr;
    TADXDeviceStorage* store = Store();
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    // The range is tested before the cast, since model comes in as a plain int and may be -1.
    TPropDevice* prototype = catalog && model >= 0 && model < EnumCount<TDeviceModel>()
        ? catalog->GetDefaultDevice(TDeviceModel(model))
        : nullptr;
    if (!prototype) {
        qCWarning(lcEditors) << "No catalog device for model" << model << ": nothing added";
        return nullptr;
    }
    TBusy busy(*fView);
    int quantity = Quantity();
    ClearSelection();
    // Counts what is there plus what is asked for. With the limit of 10 named in the message, 8
    // modules and a quantity of 2 pass, but a quantity of 3 is refused as a whole.
    if (model == LoopModel::Releasing && CountReleasingModules(loop, prototype) + quantity > MaxReleasingModules) {
        fDialogs.ShowMessage(TDialogKind::Information,
                             FormatTr("Maximum of 10 REL modules can be added to Loop %d", {loop}));
        return nullptr;
    }
    const int perUnit = qMax(1, prototype->NumberAddresses());
    int needed = quantity * perUnit;
    int reported = needed;
    const bool remoteZone = IsRemoteZoneModel(model);
    // AddRemoteZoneInterfaces calls once per part and unit, so the quantity drops to 1 here. The
    // input part of the first unit checks room for all units: for 3 units it needs 3 *
    // RemoteZoneAddresses. Later input parts check one unit, output parts just their 2 addresses.
    // The message names the total in each case.
    if (remoteZone) {
        if (IsRemoteZoneInputModel(model))
            needed = RemoteZoneUnitIndex == 1 ? RemoteZoneAddresses * quantity : RemoteZoneAddresses;
        else
            needed = 2;
        reported = RemoteZoneAddresses * quantity;
        quantity = 1;
    }
    if (!IsRangeFree(address, needed)) {
        fDialogs.ShowMessage(TDialogKind::Information,
                             FormatTr("Need %d empty slot for this operation", {reported}));
        return nullptr;
    }

    int j = address;
    int lastStart = address;
    bool first = true;
    // j is the address being filled and k the position within the unit. A unit of 6 addresses at
    // 11 becomes the pairs 11/12, 13/14 and 15/16, all with start address 11.
    for (int unit = 0; unit < quantity; ++unit) {
        const int start = j;
        lastStart = start;
        int count = perUnit;
        for (int k = 0; k < count;) {
            TPropDevice* device = store->AddDevice(loop, j, TDeviceModel(model), true, k + 1);
            if (!device) {
                // Devices added before the failure stay in the store.
                qCWarning(lcEditors) << "Device of model" << model << "not added at loop" << loop << "address" << j;
                return store->GetDeviceByAddr(loop, lastStart);
            }
            device->LoopNum = loop;
            device->SetCard_Address(loop);
            device->SetStart_Address(start);
            device->SetMessage_Line_1(DeviceLine(loop, j));
            fView->DeviceCreated(device);
            // The created device's own address count replaces the catalog's and decides when the
            // unit is complete.
            count = qMax(1, device->NumberAddresses());
            // Only the first device of the call is shown. For a remote zone it is left in
            // FirstRemoteZoneDevice, and the caller decides whether to show it.
            if (first) {
                if (remoteZone)
                    FirstRemoteZoneDevice = device;
                else
                    fView->ShowInInspector(device);
                first = false;
            }
            // Remote zone parts get one unlinked device per address. Other devices of several
            // addresses go on to receive a linked module at the next address.
            if (remoteZone || count == 1) {
                ++j;
                ++k;
                continue;
            }
            TPropModule* linked = nullptr;
            auto* parent = qobject_cast<TPropModule*>(device);
            // Without a linked module the device stays alone at its address and the unit goes on
            // with the next one.
            if (!parent || !catalog->AddLinkedModule(parent, linked, k + 2) || !linked) {
                ++j;
                ++k;
                continue;
            }
            for (const char* name : {"Model", "Device_Type", "Message_Line_1", "Message_Line_2"})
                linked->Show(QString::fromLatin1(name), true);
            if (CurrentChannel() != TChannel::ADX_Qor && CurrentChannel() != TChannel::ADX_Sarn)
                linked->Show(QStringLiteral("Serial_Number"), true);
            linked->LoopNum = loop;
            linked->SetCard_Address(loop);
            // The links point both ways and 0 marks the missing direction: for the pair 11/12, the
            // device at 11 has child 12 and parent 0, the one at 12 has parent 11 and child 0.
            // Deleting and moving find the other half through them.
            linked->SetParent_Address(j);
            linked->SetChild_Address(0);
            linked->SetStart_Address(start);
            linked->SetMessage_Line_1(DeviceLine(loop, j + 1));
            device->SetParent_Address(0);
            device->SetChild_Address(j + 1);
            if (!store->AddDevice(loop, j + 1, linked, true, start)) {
                // The store did not take the module, so it still belongs to this method.
                delete linked;
                qCWarning(lcEditors) << "Linked module not added at loop" << loop << "address" << j + 1;
                ++j;
                ++k;
                continue;
            }
            // The catalog made this module, so its lookups into the store are connected here. The
            // three lambdas hold the bare store pointer and must not be called once the store is
            // gone.
            linked->OnGetModule = [store](TPropDevice* s, int l, int a, const QString& n) {
                return store->GetModuleFromStorage(s, l, a, n);
            };
            linked->OnSetModule = [store](TPropDevice* s, int l, int a, const QString& n, const QString& v) {
                return store->SetModuleToStorage(s, l, a, n, v);
            };
            linked->OnDuplicateSerialNumber = [store](TPropDevice* s, const QString& serial) {
                return store->IsSerialNumberInUse(s, serial);
            };
            fView->DeviceCreated(linked);
            j += 2;
            k += 2;
        }
    }
    return store->GetDeviceByAddr(loop, lastStart);
}

// Adds Quantity() units, each an input part followed by its output part, and moves address past
// them. Returns the output part of the last unit, null if that one could not be added.
TPropDevice* TLoopDeviceConfig::AddRemoteZoneInterfaces(int outputModel, int& address)
{
    if (Refused("Add Device"))
        return nullptr;
    int inputModel = -1;
    if (outputModel == 78)
        inputModel = 85;
    else if (outputModel == 73)
        inputModel = 76;
    // An output model without a matching input model adds nothing.
    if (inputModel < 0)
        return nullptr;
    const int units = Quantity();
    TPropDevice* output = nullptr;
    for (int i = 1; i <= units; ++i) {
        // Tells AddDevices which unit is being placed; only at 1 does it check room for all of
        // them.
        RemoteZoneUnitIndex = i;
        if (!AddDevices(fLoopNum, address, inputModel))
            return nullptr;
        // Taken before the output part is added, because AddDevices overwrites
        // FirstRemoteZoneDevice for each remote zone part.
        if (i == 1 && FirstRemoteZoneDevice)
            fView->ShowInInspector(FirstRemoteZoneDevice);
        // The output part follows the 16 input addresses: a unit at 1 has its output part at 17.
        // If that part fails, the next unit starts right there.
        output = AddDevices(fLoopNum, address + 16, outputModel);
        address += output ? RemoteZoneAddresses : 16;
    }
    RemoteZoneUnitIndex = 1;
    return output;
}

// ---------------------------------------------------------------- deleting

bool TLoopDeviceConfig::IsMultiAddressDevice(int loop, int address) const
{
    TADXDeviceStorage* store = Store();
    TPropDevice* device = store ? store->GetDeviceByAddr(loop, address) : nullptr;
    return device && device->NumberAddresses() > 1;
}

// Walks back from the device while the address before it belongs to the same unit. With units at
// 1-18 and 19-36, address 36 passes its partner 35 and the inputs 34 to 19, then stops at output
// 18 and gives 19. Null gives 0; without a store the device's own address is returned.
int TLoopDeviceConfig::RemoteZoneStartAddress(TPropDevice* device) const
{
    if (!device)
        return 0;
    TADXDeviceStorage* store = Store();
    const int loop = device->LoopNum > 0 ? device->LoopNum : fLoopNum;
    int address = device->Device_Address();
    bool currentIsOutput = !IsRemoteZoneInputModel(ModelOf(device));
    int outputs = currentIsOutput ? 1 : 0;
    int inputs = currentIsOutput ? 0 : 1;
    while (store && address > 1) {
        TPropDevice* previous = store->GetDeviceByAddr(loop, address - 1);
        if (!IsRemoteZone(previous))
            break;
        const bool previousIsOutput = !IsRemoteZoneInputModel(ModelOf(previous));
        if (previousIsOutput) {
            // An input part never walks over the output part that ends the unit before it; an
            // output part passes over its one partner.
            if (!currentIsOutput || outputs >= 2)
                break;
            ++outputs;
        } else {
            // A unit has 16 input addresses: more belong to the unit before it.
            if (inputs >= 16)
                break;
            ++inputs;
        }
        currentIsOutput = previousIsOutput;
        --address;
    }
    return address;
}

void TLoopDeviceConfig::DeleteRange(int loop, int first, int count)
{
    TADXDeviceStorage* store = Store();
    for (int a = first; a < first + count; ++a) {
        // Taken out of the selection first, so that the loop in DeleteSelectedDevices skips
        // members already deleted along with an earlier one.
        fSelection.UnselectAddress(fGridNum, a);
        store->DeleteDevice(loop, a, true);
    }
}

void TLoopDeviceConfig::DeleteDeviceAt(int loop, int address)
{
    if (Refused("Delete Selected"))
        return;
    TADXDeviceStorage* store = Store();
    TPropDevice* device = store->GetDeviceByAddr(loop, address);
    if (!device)
        return;
    // Any address of a remote zone unit or releasing module takes the whole unit with it. The
    // first is found by walking back, the second by its stored start address.
    if (IsRemoteZone(device)) {
        const int start = RemoteZoneStartAddress(device);
        device->SetStart_Address(start);
        DeleteRange(loop, start, RemoteZoneAddresses);
    } else if (ModelOf(device) == LoopModel::Releasing) {
        DeleteRange(loop, device->Start_Address(), qMax(1, device->NumberAddresses()));
    } else {
        // Both addresses are copied before anything is deleted, as the device must not be read
        // afterwards. Deleting 12 with parent 11 removes 11, then 12.
        const int parent = device->Parent_Address();
        const int child = device->Child_Address();
        if (parent > 0)
            DeleteRange(loop, parent, 1);
        if (child > 0)
            DeleteRange(loop, child, 1);
        DeleteRange(loop, address, 1);
    }
}

bool TLoopDeviceConfig::DeleteSelectedDevices()
{
    if (Refused("Delete Selected"))
        return false;
    const int first = FirstGridAddress();
    const int last = LastGridAddress();
    // After SelectAll no question is asked. Otherwise only the first selected address decides
    // whether it appears, and No leaves devices and selection untouched.
    if (!fSelAllDevice) {
        int firstSelected = 0;
        for (int a = first; a <= last && firstSelected == 0; ++a)
            if (IsAddressSelected(a))
                firstSelected = a;
        if (firstSelected == 0)
            return false;
        if (IsMultiAddressDevice(fLoopNum, firstSelected)
            && !fDialogs.AskYesNo(TDialogKind::Warning,
                                  Tr("Deletion of single address will lead to deletion of all addresses associated "
                                     "with the module. Do you wish to proceed?")))
            return false;
    }
    // The inspector lets go of its devices before they are deleted.
    fView->ShowInInspector(nullptr);
    // Success is judged by the device count, so a run that removed nothing returns false and
    // leaves the grid as it is.
    const int before = fPanel.GetNumDevices(fLoopNum);
    bool deleted = false;
    try {
        for (int a = first; a <= last; ++a)
            if (IsAddressSelected(a))
                DeleteDeviceAt(fLoopNum, a);
        deleted = fPanel.GetNumDevices(fLoopNum) != before;
    } catch (const std::exception& e) {
        // The same clearing as after a normal run. The result still reports whether some devices
        // went before the exception.
        ClearSelection();
        fView->ClearNotifications();
        fSelAllDevice = false;
        Failed("Delete Selected", QString::fromLocal8Bit(e.what()));
        return fPanel.GetNumDevices(fLoopNum) != before;
    }
    ClearSelection();
    fView->ClearNotifications();
    fSelAllDevice = false;
    if (deleted) {
        Refill();
        fView->ShowInInspector(nullptr);
    }
    return deleted;
}

// ---------------------------------------------------------------- moving

bool TLoopDeviceConfig::IsMoveBlocked(TPropDevice* device, int to, int n)
{
    // The second half of a pair takes its parent's address as start, so the distances below are
    // measured from the first address of the pair.
    if (const int parent = device->Parent_Address(); parent > 0)
        device->SetStart_Address(parent);
    const int start = device->Start_Address();
    int last = start + n - 1;
    int size = n;
    if (IsRemoteZone(device)) {
        last = RemoteZoneStartAddress(device) + RemoteZoneAddresses - 1;
        size = RemoteZoneAddresses;
    }
    const int d = std::abs(to - start);
    // Moving forward onto itself, a block needs only the addresses behind it: 11-16 moved to 13
    // has d = 2 and checks 17 and 18.
    if (start < to && to <= last)
        return !IsRangeFree(last + 1, d);
    // Moving back a short way, it needs the addresses before it: 11-16 moved to 8 has d = 3 and
    // checks 8 to 10. A longer move checks the whole target range.
    if (to < start && d <= n + 1)
        return !IsRangeFree(to, d);
    return !IsRangeFree(to, size);
}

void TLoopDeviceConfig::MovePair(TPropDevice* device, int to)
{
    TADXDeviceStorage* store = Store();
    // Either half may be passed in; the work starts from the parent.
    TPropDevice* parent = device->Parent_Address() > 0 ? DeviceAt(device->Parent_Address()) : device;
    if (!parent)
        return;
    const int a = parent->Device_Address();
    const int b = parent->Child_Address();
    TPropDevice* child = b > 0 ? DeviceAt(b) : nullptr;
    parent->SetStart_Address(to);
    if (!child) {
        parent->ChangeEventNotificationAddress(to);
        store->MoveDevice(parent, to);
        fView->MakeRowCurrent(to);
        return;
    }
    parent->SetChild_Address(to + 1);
    parent->SetParent_Address(0);
    child->SetParent_Address(to);
    child->SetChild_Address(0);
    parent->ChangeEventNotificationAddress(to);
    child->ChangeEventNotificationAddress(to + 1);
    parent->setObjectName(QString());
    child->setObjectName(QString());
    // The half that leads in the direction of the move goes first, so that neither lands on the
    // other. Pair 11/12 to 10: the parent goes to 10, then the child to the freed 11. To 12: the
    // child goes to 13, then the parent to 12.
    if (to < a) {
        store->MoveDevice(parent, to);
        store->MoveDevice(child, to + 1);
    } else {
        store->MoveDevice(child, to + 1);
        store->MoveDevice(parent, to);
    }
    // The store gives a moved device its own address as start: the pair starts at its parent.
    parent->SetStart_Address(to);
    child->SetStart_Address(to);
    fView->MakeRowCurrent(to);
}

void TLoopDeviceConfig::MoveBlock(TPropDevice* device, int to, int n)
{
    TADXDeviceStorage* store = Store();
    const bool remoteZone = IsRemoteZone(device);
    const int start = remoteZone ? RemoteZoneStartAddress(device) : device->Start_Address();
    const int size = remoteZone ? RemoteZoneAddresses : n;
    // Collected with their offsets before any move, because lookups by address would find other
    // members once some have moved. Empty addresses in the block are skipped.
    std::vector<std::pair<int, TPropDevice*>> members;
    for (int m = 0; m < size; ++m)
        if (TPropDevice* member = DeviceAt(start + m)) {
            member->setObjectName(QString());
            members.emplace_back(m, member);
        }
    // Moving forward the last member goes first, so that no member lands on one not yet moved.
    if (to > start)
        std::reverse(members.begin(), members.end());
    for (auto& [m, member] : members) {
        const int a = to + m;
        // Links are rebuilt from the offset, an even one pairing with the odd one after it: in a
        // block moved to 21, offset 0 gets child 22 and offset 1 gets parent 21. The old links
        // only decide which of the two is the parent. Remote zone members have none to rebuild.
        if (!IsRemoteZoneModel(ModelOf(member))) {
            const bool hasParent = member->Parent_Address() > 0;
            const bool hasChild = member->Child_Address() > 0;
            if (m % 2 == 0) {
                if (!hasParent) {
                    member->SetChild_Address(a + 1);
                    member->SetParent_Address(0);
                } else {
                    member->SetParent_Address(a + 1);
                    member->SetChild_Address(0);
                }
            } else if (!hasChild) {
                member->SetParent_Address(a - 1);
                member->SetChild_Address(0);
            } else {
                member->SetChild_Address(a - 1);
                member->SetParent_Address(0);
            }
        }
        member->ChangeEventNotificationAddress(a);
        if (!store->MoveDevice(member, a))
            qCWarning(lcEditors) << "Block member not moved to address" << a;
        // Set after the move, for the reason given in MovePair; the members share the first
        // address of the block.
        member->SetStart_Address(to);
    }
    fView->MakeRowCurrent(to);
}

void TLoopDeviceConfig::RelocateDevice(int from, int to)
{
    if (Refused("Change Address") || from == to)
        return;
    // Exceptions from the move end here as a message, and Failed fills the grid again with what
    // the store now holds.
    try {
        RelocateChecked(from, to);
    } catch (const std::exception& e) {
        Failed("Change Address", QString::fromLocal8Bit(e.what()));
    }
}

void TLoopDeviceConfig::RelocateChecked(int from, int to)
{
    TPropDevice* device = DeviceAt(from);
    if (!device)
        return;
    // from becomes the first address of the unit, so giving any member a new address moves the
    // whole unit, with to as its new start.
    if (IsRemoteZone(device)) {
        from = RemoteZoneStartAddress(device);
        if (LastGridAddress() < to + RemoteZoneAddresses - 1) {
            fDialogs.ShowMessage(TDialogKind::Information,
                                 FormatTr("Need %d empty slot for this operation", {RemoteZoneAddresses}));
            return;
        }
    } else {
        from = device->Start_Address();
    }
    device = DeviceAt(from);
    if (!device)
        return;
    const int n = qMax(1, device->NumberAddresses());
    // A single device needs an empty target. Larger units may overlap their own old place, which
    // IsMoveBlocked sorts out.
    if (n == 1 && DeviceAt(to)) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Cannot move device to an existing address"));
        return;
    }
    if (LastGridAddress() < to + n - 1) {
        fDialogs.ShowMessage(TDialogKind::Information, FormatTr("Need %d empty slot for this operation", {n}));
        return;
    }
    if (n == 1) {
        device->ChangeEventNotificationAddress(to);
        device->SetStart_Address(to);
        Store()->MoveDevice(fLoopNum, from, to);
        // The moved device's row is made current before the grid is filled again below.
        fView->MakeRowCurrent(to);
    } else if (IsMoveBlocked(device, to, n)) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Cannot move device to an existing address"));
    } else if (n == 2) {
        MovePair(device, to);
    } else {
        MoveBlock(device, to, n);
    }
    // Reached after a blocked move too, so the grid shows the stored addresses again.
    Refill();
}

// ---------------------------------------------------------------- select all

void TLoopDeviceConfig::SelectAll()
{
    ClearSelection();
    fView->ClearNotifications();
    fView->ShowInInspector(nullptr);
    const int first = FirstGridAddress();
    const int last = LastGridAddress();
    bool any = false;
    // Goes through the device list, so empty addresses are not selected.
    for (TPropBase* item : fPanel.DeviceList(fLoopNum)) {
        auto* device = qobject_cast<TPropDevice*>(item);
        if (!device)
            continue;
        any = true;
        const int address = device->Device_Address();
        fSelection.SelectAddress(fGridNum, address);
        // Devices outside the address range of this grid are marked as selected but not shown.
        if (address >= first && address <= last) {
            fView->AddToInspector(device);
            fView->ShowNotifications(device);
        }
    }
    // Set only when the loop holds a device; DeleteSelectedDevices then skips its question.
    fSelAllDevice = any;
    fView->RepaintGrid();
}

} // namespace zel
