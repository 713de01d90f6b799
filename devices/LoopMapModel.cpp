/*
 * Sets the devices found on one loop by a mapping read against the configured ones and brings the
 * two together. Both panels are given first; BuildMap then lays out the cells and notes for each
 * where its found device is stored, and texts and colours look the device up from there. AcceptAll
 * takes found devices over into the expected panel, while devices passed to AttachExpected report
 * edits to OnDeviceUpdate, which adjusts the properties that depend on them. The handlers point
 * back at this model, so ReleasePanels has to run while both the model and the panels exist.
 */
#include "devices/LoopMapModel.h"

#include "core/ADXPropDecl.h"
#include "core/ProgramValues.h"
#include "core/PropADXLoop.h"
#include "core/PropADXPanel.h"
#include "core/PropText.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ActualDeviceRecord.h"
#include "devices/DefaultDevices.h"
#include "devices/DevicesLog.h"
#include "devices/DisabledMap.h"
#include "devices/EnabledMap.h"
#include "devices/EventNotificationDefaults.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"
#include "panels/RemoteZoneModels.h"

#include <QMetaEnum>
#include <algorithm>
#include <utility>

namespace zel {

namespace {

TADXDeviceStorage* StoreOf(TADXPanel* panel) { return panel ? TADXDeviceStorage::Of(panel) : nullptr; }

// Runs f with the device's OnUpdate detached, and attaches it again whatever happens.
template <typename F>
void WithoutUpdate(TPropDevice* device, F&& f)
{
    // While the handler is away, properties set by f do not call OnDeviceUpdate again. A handler
    // that f itself assigns is lost, as the saved one is put back.
    TSeldomHandler<TOnUpdateProperty> saved = std::move(device->OnUpdate);
    try {
        f();
    } catch (...) {
        device->OnUpdate = std::move(saved);
        throw;
    }
    device->OnUpdate = std::move(saved);
}

// Guards the cast of a catalogue number to TDeviceTypes; it relies on the enumeration being
// numbered from 0 without gaps.
bool IsDeviceTypeValue(int type) { return type >= 0 && type < QMetaEnum::fromType<TDeviceTypes>().keyCount(); }

bool IsHeatSupvSmoke(TDeviceTypes type)
{
    return type == TDeviceTypes::dtHeat_Supv_Smoke_Latching || type == TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching;
}

// The database version of a panel as a whole number; a text that is no number counts as 1.
int DatabaseVersionOf(TADXPanel* panel)
{
    bool ok = false;
    const int version = panel->PropPanel()->Database_Version().trimmed().toInt(&ok);
    return ok ? version : 1;
}

} // namespace

// Turns each serial into "serial-n=serial", with n running from 1 to the group size and then
// starting over. With groups of 6, the seventh serial 123 becomes "123-1=123".
void NumberGroupList(QStringList& serials, int groupSize)
{
    int n = 1;
    for (QString& serial : serials) {
        serial = QStringLiteral("%1-%2=%1").arg(serial).arg(n);
        n = n >= groupSize ? 1 : n + 1;
    }
}

// Finds the serial only where it opens a group. The "=" in the searched text keeps "-1" from
// matching "-10"; a serial that stands later in its group gives -1.
int GroupStart(const QStringList& list, const QString& serial)
{
    const QString name = serial + QStringLiteral("-1=");
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).startsWith(name))
            return i;
    return -1;
}

// The part after the first "=", which is the bare serial. An entry without "=" comes back whole,
// and a position outside the list gives an empty text.
QString GroupEntryValue(const QStringList& list, int i)
{
    if (i < 0 || i >= list.size())
        return QString();
    const QString& entry = list.at(i);
    return entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
}

// One set of checks shared by all models. AttachExpected copies them into the device, so a check
// set later reaches only devices attached after that.
TDeviceChangeChecks& TLoopMapModel::ChangeChecks()
{
    static TDeviceChangeChecks checks;
    return checks;
}

// The channel decides once, at construction, whether serial numbers are shown and used for
// matching; elsewhere devices are matched by address.
TLoopMapModel::TLoopMapModel()
{
    const TChannel channel = CurrentChannel();
    fSerialNumbersSupported = channel == TChannel::ADX_KVR || channel == TChannel::ADX_Wyd;
    fMatchMode = fSerialNumbersSupported ? TMatchMode::mmBySerial : TMatchMode::mmByAddress;
}

TLoopMapModel::~TLoopMapModel() { ReleasePanels(); }

// Undoes what the model has done to both panels. It works on the panels themselves, so they must
// still exist here and when the destructor runs. The pointers are kept.
void TLoopMapModel::ReleasePanels()
{
    for (TADXPanel* panel : {fExpected, fActual}) {
        DetachDeviceUpdateHandlers(panel);
        ShowCoder1OnPanel(panel, true);
    }
}

// Takes no ownership and leaves the previous panel as it is, handlers included; release that one
// before setting another. The map is not rebuilt here.
void TLoopMapModel::SetExpectedPanel(TADXPanel* panel)
{
    fExpected = panel;
    ShowCoder1OnPanel(panel, false);
}

void TLoopMapModel::SetActualPanel(TADXPanel* panel)
{
    fActual = panel;
    ShowCoder1OnPanel(panel, false);
}

// Without an expected panel all four loops are offered; otherwise the panel's number is kept
// within 1 to 4.
int TLoopMapModel::LoopCount() const
{
    if (!fExpected)
        return 4;
    return std::clamp(fExpected->GetNumOfLoop(), 1, 4);
}

// ---------------------------------------------------------------- the map

void TLoopMapModel::BuildMap(int colsPerRow)
{
    // The cells and the table of found places go together: the table is keyed by cell pointers,
    // which mean nothing once the old map is gone. If either panel is missing, the model is left
    // without a map.
    fMap.reset();
    fFound.clear();
    if (!fExpected || !fActual)
        return;
    bool mapped = false;
    if (TPropADXLoop* loop = fActual->GetPropLoop(fLoop); loop && loop->Mapping() == TNoYes::Yes) {
        mapped = true;
        // The wiring tree is drawn only if every device of the loop is mapped too; a single
        // unmapped one switches to the plain grid. A loop without devices still counts as mapped.
        ForEachLoopDevice(fActual, fLoop, [&](int, TPropDevice* d) { mapped = mapped && d->Mapped() == TNoYes::Yes; });
        // Reported only when the loop itself says it is mapped but some device is not; a loop that
        // was never mapped gives no notice.
        if (!mapped && OnIncompleteMapping)
            OnIncompleteMapping();
    }
    fShowDevicesAsMapped = mapped;
    if (mapped) {
        auto map = std::make_unique<TEnabledMap>();
        map->SetLoopNumber(fLoop);
        map->SetActualPanel(fActual);
        map->CreateMapObjects();
        fMap = std::move(map);
    } else {
        auto map = std::make_unique<TDisabledMap>();
        map->SetLoopNumber(fLoop);
        map->SetActualPanel(fActual);
        // A width of 0 or less becomes one column.
        map->SetColsPerRow(std::max(1, colsPerRow));
        map->CreateMapObjects();
        fMap = std::move(map);
    }
    // The found device of each cell: by short address on the wiring tree (the panel's own cell
    // and placeholders show none); on the plain grid by position, the cells standing in the
    // loop's device order, so that devices the panel has given no short address yet stay apart.
    TADXDeviceStorage* store = StoreOf(fActual);
    for (int i = 0; store && i < fMap->MapObjCount(); ++i) {
        const TMapObj* cell = fMap->GetMapObj(i);
        // Starts as a position in the loop's device order; on the wiring tree the key is replaced
        // by the short address below.
        TFoundPlace place{fLoop, i, fShowDevicesAsMapped};
        if (fShowDevicesAsMapped) {
            if (cell->fAddr <= 0 || cell->fParent < 0)
                continue;
            place.Key = cell->fAddr;
        }
        fFound.insert(cell, place);
    }
    BuildReleasingList();
    BuildRemoteZoneList();
}

// The table holds a place, not a device pointer, so the device is looked up at each call. On the
// plain grid the key is a list position, which fits only while the found panel's device list stays
// as it was when the map was built.
TPropDevice* TLoopMapModel::FoundDeviceOf(const TMapObj* cell) const
{
    const auto it = fFound.constFind(cell);
    TADXDeviceStorage* store = it == fFound.constEnd() ? nullptr : StoreOf(fActual);
    if (!store)
        return nullptr;
    return it->ByShortAddress ? store->GetDeviceByShortAddr(it->Loop, it->Key) : store->GetDevice(it->Loop, it->Key);
}

TPropDevice* TLoopMapModel::FoundDeviceAt(int col, int row) const
{
    TMapObj* cell = nullptr;
    if (!fMap || !fMap->FindColRow(col, row, cell))
        return nullptr;
    return FoundDeviceOf(cell);
}

// Address, model and, where serial numbers are supported, the four characters of the serial from
// position 6: "ABCDEF123456" shows "1234". A shorter serial shows what is left of it, possibly
// nothing.
QString TLoopMapModel::CellText(const TMapObj* cell) const
{
    TPropDevice* device = FoundDeviceOf(cell);
    if (!device)
        return QString();
    const QString model = device->DisplayValue(QStringLiteral("Model"), device->PropValue(QStringLiteral("Model")));
    QString text = QString::number(device->Device_Address()) + QStringLiteral("\r\n") + model;
    if (fSerialNumbersSupported)
        text += QStringLiteral("\r\n") + device->Serial_Number().mid(6, 4);
    return text;
}

// Stores the colour in the cell as well as returning it, so the window can draw from fColor later.
// A null cell gives white and stores nothing.
TColor TLoopMapModel::ColorCell(TMapObj* cell) const
{
    if (!cell)
        return clWhite;
    cell->fColor = DeviceCellColor(FoundDeviceOf(cell), fExpected, fLoop, fMatchMode, fSerialNumbersSupported);
    return cell->fColor;
}

void TLoopMapModel::ColorAllCells() const
{
    for (int i = 0; fMap && i < fMap->MapObjCount(); ++i)
        ColorCell(fMap->GetMapObj(i));
}

// Goes from the address to a position and from there to the cell, the first in list order in both
// steps. Returns false when there is no map or no such address on it.
bool TLoopMapModel::ColorCellOfAddress(int shortAddress) const
{
    int col = 0, row = 0;
    TMapObj* cell = nullptr;
    if (!fMap || !fMap->FindDeviceOnMap(shortAddress, col, row) || !fMap->FindColRow(col, row, cell))
        return false;
    ColorCell(cell);
    return true;
}

// Both counts cover the current loop only and stay at their defaults when the panel has no device
// store.
TLoopMapModel::TCounts TLoopMapModel::ActualCounts() const
{
    TCounts counts;
    if (TADXDeviceStorage* store = StoreOf(fActual))
        counts = {store->GetNumDetectors(fLoop), store->GetNumModules(fLoop)};
    return counts;
}

TLoopMapModel::TCounts TLoopMapModel::ExpectedCounts() const
{
    TCounts counts;
    if (TADXDeviceStorage* store = StoreOf(fExpected))
        counts = {store->GetNumDetectors(fLoop), store->GetNumModules(fLoop)};
    return counts;
}

// Follows the channel's match mode, so the same found device may pair by serial in one channel and
// by address in another.
TPropDevice* TLoopMapModel::ExpectedOf(TPropDevice* found) const
{
    return FindMatchingDevice(fLoop, found, fExpected, fMatchMode);
}

// ---------------------------------------------------------------- group lists

void TLoopMapModel::BuildReleasingList()
{
    // No list is built for versions up to 14, nor for a version text that is no number, which
    // counts as 1.
    if (!fActual || DatabaseVersionOf(fActual) <= 14)
        return;
    fRelModules.clear();
    // Goes over all loops, not only the one on the map.
    ForEachDevice(fActual, [&](int, TPropDevice* d) {
        if (int(d->Model()) == ReleasingModel)
            fRelModules.append(d->Serial_Number());
    });
    // The sort must come before the numbering, since the group numbers follow the final order of
    // the serials.
    fRelModules.sort();
    NumberGroupList(fRelModules, 6);
}

void TLoopMapModel::BuildRemoteZoneList()
{
    if (!fActual || DatabaseVersionOf(fActual) <= 14)
        return;
    fRZIModules.clear();
    ForEachDevice(fActual, [&](int, TPropDevice* d) {
        if (IsRemoteZoneModel(int(d->Model())))
            fRZIModules.append(d->Serial_Number());
    });
    // Unlike the releasing list this one is not sorted: the serials keep the walk's order, by loop
    // and then by address, in groups of 18.
    NumberGroupList(fRZIModules, 18);
}

// ---------------------------------------------------------------- Accept All

bool TLoopMapModel::AcceptAll(const std::function<void(int done)>& progress)
{
    // Becomes true only when a device had to be added; updating or moving expected devices does
    // not count.
    bool added = false;
    TADXDeviceStorage* expectedStore = StoreOf(fExpected);
    TADXDeviceStorage* actualStore = StoreOf(fActual);
    if (expectedStore && actualStore) {
        // The found devices first: accepting moves and adds expected devices, never found ones.
        QList<TPropDevice*> found;
        ForEachLoopDevice(fActual, fLoop, [&](int, TPropDevice* d) { found.append(d); });
        int done = 0;
        for (TPropDevice* device : found) {
            // Releasing modules are left out, and they do not count in the progress either.
            if (int(device->Model()) == ReleasingModel)
                continue;
            const int address = device->Device_Address();
            TPropDevice* expected = ExpectedOf(device);
            if (!expected) {
                // The found device has no counterpart, so whatever is configured at its address
                // has to make way, along with all addresses that device covers.
                if (TPropDevice* there = expectedStore->GetDeviceByAddr(fLoop, address)) {
                    // The range is taken before the first deletion frees the device.
                    const int start = there->Start_Address();
                    // A device starting at 10 with 3 addresses covers 10 to 12; for a remote zone
                    // model the two extra addresses extend this to 14. The lower bound of 1 makes
                    // sure that at least the start address is covered.
                    int span = std::max(1, there->NumberAddresses());
                    if (IsRemoteZoneModel(int(there->Model())))
                        span += 2;
                    // Each address is asked for again, because the range may hold gaps and earlier
                    // deletions change what is there.
                    for (int a = start; a < start + span; ++a)
                        if (expectedStore->FindDevice(fLoop, a))
                            expectedStore->DeleteDevice(fLoop, a, true);
                }
                expected = expectedStore->AddDevice(fLoop, address, device->Model(), true, 1);
                if (!expected) {
                    qCWarning(lcDevices) << "Accept All: no device of model" << int(device->Model()) << "could be added at"
                                         << fLoop << address;
                    // The found device is then neither marked as reconciled nor counted, and the
                    // remaining ones are still handled.
                    continue;
                }
                added = true;
            }
            // Matters when pairing by serial, where the expected device may sit at another
            // address. It moves only to a free address; otherwise it stays where it is.
            if (expected->Device_Address() != address && !expectedStore->FindDevice(fLoop, address))
                expectedStore->MoveDevice(expected, address);
            AcceptActual(device, expected);
            device->SetReconciled(true);
            // SetExpectedPanel and SetActualPanel did this for the devices present at that time;
            // an expected device added just now needs it as well.
            ShowCoder1(device, false);
            ShowCoder1(expected, false);
            if (progress)
                progress(++done);
        }
    }
    // Every cell is coloured again, not only those of accepted devices, since deletions and moves
    // can change how other cells match.
    ColorAllCells();
    return added;
}

// ---------------------------------------------------------------- linked modules

void TLoopMapModel::RefreshLinkedModules()
{
    // For each found device whose expected counterpart is a module with a child address, the
    // module at that address gets its linked properties again. Pairing is by address here,
    // whatever the match mode.
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TADXDeviceStorage* store = StoreOf(fExpected);
    if (!fMap || !catalog || !store)
        return;
    for (int i = 0; i < fMap->MapObjCount(); ++i) {
        TPropDevice* found = FoundDeviceOf(fMap->GetMapObj(i));
        auto* module = qobject_cast<TPropModule*>(FindMatchingDevice(fLoop, found, fExpected, TMatchMode::mmByAddress));
        int matchKey = 0;
        if (!module || module->Child_Address() <= 0 || !catalog->GetMatchKey(module, matchKey))
            continue;
        auto* linked = qobject_cast<TPropModule*>(store->GetDeviceByAddr(fLoop, module->Child_Address()));
        if (!linked)
            continue;
        // The linked module takes on the catalogue's default type for position 2 only while its
        // properties are set. Its own type is put back afterwards, on the error path as well.
        const TDeviceTypes kept = linked->Device_Type();
        try {
            int type = 0;
            if (catalog->GetDefaultDeviceTypeID(linked->ModelID(), 2, type) && IsDeviceTypeValue(type))
                linked->SetDevice_Type(TDeviceTypes(type));
            catalog->SetLinkModuleProperties(module, linked);
        } catch (...) {
            linked->SetDevice_Type(kept);
            throw;
        }
        linked->SetDevice_Type(kept);
    }
}

// Fills the first notification from the defaults of the device's current type; notifications are
// numbered from 1. A device without notifications is left alone.
void TLoopMapModel::ApplyFirstNotificationDefaults(TPropDevice* device)
{
    if (device->Event_Notifications().isEmpty())
        return;
    TEventNotificationRec rec;
    DeviceTypeNotificationDefaults(quint8(device->Device_Type()), rec);
    TPropNotification* n = device->GetEventNotification(1);
    SetPropText(n, QStringLiteral("Printer"), rec.Printer);
    SetPropText(n, QStringLiteral("LCD"), rec.LCD);
    SetPropText(n, QStringLiteral("Telco_Account"), QStringLiteral("at") + rec.Account);
    SetPropText(n, QStringLiteral("CID"), rec.CID);
    // The account is a number used as a bit mask, of which the low eight bits are turned into a
    // list. A text that is no number counts as 0.
    SetPropText(n, QStringLiteral("IP_Account"), BitsToNumberList(quint8(rec.IPAccount.toInt())));
}

// Brings the module at the child address in line after its parent has changed. Unlike
// RefreshLinkedModules it keeps the new type, and it does so only when that module does not
// already carry the parent's catalogue key.
void TLoopMapModel::FitSecondAddress(TPropDevice* device)
{
    auto* module = qobject_cast<TPropModule*>(device);
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TADXDeviceStorage* store = StoreOf(fExpected);
    int matchKey = 0;
    if (!module || !catalog || !store || module->Child_Address() <= 0 || !catalog->GetMatchKey(module, matchKey))
        return;
    auto* linked = qobject_cast<TPropModule*>(store->GetDeviceByAddr(fLoop, module->Child_Address()));
    if (!linked || linked->DevTypeListID() == matchKey)
        return;
    // The linked module is not the device being edited, so its handler is still attached and would
    // answer each change made here.
    WithoutUpdate(linked, [&] {
        int type = 0;
        if (catalog->GetDefaultDeviceTypeID(linked->ModelID(), 2, type) && IsDeviceTypeValue(type))
            linked->SetDevice_Type(TDeviceTypes(type));
        catalog->SetLinkModuleProperties(module, linked);
        ApplyFirstNotificationDefaults(linked);
    });
}

// The handler captures this model, so it must be detached before the model goes away, which
// ReleasePanels does.
void TLoopMapModel::AttachExpected(TPropDevice* expected)
{
    if (!expected)
        return;
    expected->OnUpdate = [this](TPropBase* sender, const QString& name) { return OnDeviceUpdate(sender, name); };
    auto* detector = qobject_cast<TPropDetector*>(expected);
    const TDeviceChangeChecks& checks = ChangeChecks();
    if (int(expected->Model()) == 2) {
        expected->OnBeforeDeviceTypeChange = checks.BeforeDeviceTypeChange;
        if (detector)
            detector->OnBeforeBaseTypeChange = checks.BeforeBaseTypeChange;
    } else {
        // Clearing them matters for a device attached earlier under another model number, which
        // would otherwise keep its old checks.
        expected->OnBeforeDeviceTypeChange = nullptr;
        if (detector)
            detector->OnBeforeBaseTypeChange = nullptr;
    }
}

// Reacts to an edited property of an attached device. The device's own handler is off during the
// work, so the changes made here do not come back as new edits. The result is true for any sender,
// also one that is no device.
bool TLoopMapModel::OnDeviceUpdate(TPropBase* sender, const QString& propName)
{
    auto* device = qobject_cast<TPropDevice*>(sender);
    if (!device)
        return true;
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TADXDeviceStorage* store = StoreOf(fExpected);
    WithoutUpdate(device, [&] {
        ApplyFirstNotificationDefaults(device);
        if (propName == QLatin1String("Device_Type")) {
            // Runs after a type change whether the work below succeeds or throws, so the eighth
            // notification and the selection follow the new type either way.
            const auto finish = [&] {
                if (device->Event_Notifications().size() >= 8) {
                    TEventNotificationRec rec;
                    ApplyDeviceTypeNotificationDefaults(quint8(device->Device_Type()), device->GetEventNotification(8), rec);
                }
                if (OnReselect)
                    OnReselect();
            };
            try {
                const QStringList shown{QStringLiteral("Model"), QStringLiteral("Device_Type"), QStringLiteral("Serial_Number"),
                                        QStringLiteral("Message_Line_1"), QStringLiteral("Message_Line_2")};
                const TChannel channel = CurrentChannel();
                // The serial number is left out in the two channels tested here; the other
                // properties are shown in all channels. It runs after the catalogue call, so its
                // settings have the last word.
                const auto showAgain = [&] {
                    for (const QString& name : shown)
                        if (name != QLatin1String("Serial_Number")
                            || (channel != TChannel::ADX_Qor && channel != TChannel::ADX_Sarn))
                            device->Show(name, true);
                };
                switch (device->DependentAddress()) {
                case 0: {
                    // The base is remembered because setting the catalogue properties may replace
                    // it; it is put back afterwards.
                    auto* detector = qobject_cast<TPropDetector*>(device);
                    const TSarnaBaseType base = detector ? detector->Base() : TSarnaBaseType::Standard;
                    // The catalogue position is 2 for a device with a parent and 1 without. A
                    // releasing module counts from its start address instead: start 20 and address
                    // 23 give position 4.
                    int position = device->Parent_Address() != 0 ? 2 : 1;
                    if (int(device->Model()) == ReleasingModel)
                        position = std::abs(device->Device_Address() - device->Start_Address()) + 1;
                    if (catalog)
                        catalog->SetDeviceProperties(device, position);
                    if (detector)
                        detector->SetBase(base);
                    showAgain();
                    break;
                }
                // The device is the dependent one of a pair, so its properties come from the
                // module at its parent address. If either is no module, nothing is set and only
                // the display is refreshed.
                case 1:
                    if (catalog && store)
                        if (auto* parent = qobject_cast<TPropModule*>(store->GetDeviceByAddr(fLoop, device->Parent_Address())))
                            if (auto* self = qobject_cast<TPropModule*>(device))
                                catalog->SetLinkModuleProperties(parent, self);
                    showAgain();
                    break;
                case 2:
                    if (catalog)
                        catalog->SetProperties(device, true);
                    if (OnInspectorRefresh)
                        OnInspectorRefresh();
                    // The second module is fitted here, after this device has its new properties,
                    // which is why the call at the end leaves this case out.
                    FitSecondAddress(device);
                    break;
                default: break;
                }
            } catch (...) {
                // The exception goes on to the caller, but only after the closing steps have run.
                finish();
                throw;
            }
            finish();
        } else if (propName == QLatin1String("AltOperation") && IsHeatSupvSmoke(device->Device_Type())) {
            if (device->AltOperation() == TNoYes::Yes) {
                device->SetAlt_Input_Type(1);
                device->SetAlt_Input_3_Type(0);
                device->SetAlt_Personality(1);
            } else {
                // Only the two heat types reach this branch, so a type that is not the latching
                // one is the non-latching one.
                device->SetAlt_Personality(device->Device_Type() == TDeviceTypes::dtHeat_Supv_Smoke_Latching ? 50 : 51);
                device->SetAlt_Input_Type(3);
                device->SetAlt_Input_3_Type(79);
            }
        }
        // Done for every property name, as any edit may change how the device compares with the
        // found one. Without a cell for the address nothing happens.
        ColorCellOfAddress(device->Short_Address());
    });
    // Outside the block the device has its own handler back. Case 2 has already fitted its second
    // module; for the others FitSecondAddress returns at once unless the device is a module with a
    // child address.
    if (propName == QLatin1String("Device_Type") && device->DependentAddress() != 2)
        FitSecondAddress(device);
    return true;
}

} // namespace zel
