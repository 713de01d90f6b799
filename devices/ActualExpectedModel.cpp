/*
 * Holds a found device and its expected counterpart as two pointers, compares them row by row, and
 * writes the found data into the configured panel's store. Accepting runs in one call: find or add
 * the expected device, move it, copy into it, then do the same for the second address. Selecting
 * takes three calls in order, SelectCandidates, TransferToChosen and FinishSelectExpected; the
 * last looks the expected device up again through the identity the second one wrote. Group members
 * and second addresses are looked up in the stores at each step.
 */
#include "devices/ActualExpectedModel.h"

#include "devices/ADXDeviceStorage.h"
#include "devices/ActualDeviceRecord.h"
#include "devices/DevicesLog.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/LoopMapModel.h"
#include "devices/PropDevice.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/ADXPanel.h"
#include "panels/RemoteZoneModels.h"

namespace zel {

namespace {
TADXDeviceStorage* StoreOf(TADXPanel* panel) { return panel ? TADXDeviceStorage::Of(panel) : nullptr; }
bool IsModuleDevice(TPropDevice* d) { return d && !d->IsDetector(); }
} // namespace

void TActualExpectedModel::SetActual(TPropDevice* device)
{
    // A device without properties is stored as null, so the null tests in the other methods cover
    // it too.
    fActual = device && device->PropCount() > 0 ? device : nullptr;
}

void TActualExpectedModel::SetExpected(TPropDevice* device)
{
    fExpected = device && device->PropCount() > 0 ? device : nullptr;
}

bool TActualExpectedModel::AcceptActualEnabled() const
{
    if (!fActual)
        return false;
    if (fActual->IsDetector())
        return true;
    return fActual->Parent_Address() == 0 && int(fActual->Model()) != ReleasingModel;
}

bool TActualExpectedModel::SelectExpectedEnabled() const
{
    if (!fActual)
        return false;
    if (fActual->IsDetector())
        return true;
    if (fActual->Parent_Address() != 0)
        return false;
    const int model = int(fActual->Model());
    if (model == ReleasingModel)
        return GroupStart(fMap.RelModules(), fActual->Serial_Number()) >= 0;
    if (IsRemoteZoneModel(model))
        return GroupStart(fMap.RZIModules(), fActual->Serial_Number()) >= 0;
    return true;
}

// ---------------------------------------------------------------- rows

int TActualExpectedModel::RowCount() const { return fActual ? fActual->PropCount() : 0; }

QString TActualExpectedModel::PropNameAt(int row) const { return fActual ? fActual->PropName(row) : QString(); }

QString TActualExpectedModel::Description(int row) const
{
    return fActual ? fActual->DisplayDesc(PropNameAt(row)) : QString();
}

QString TActualExpectedModel::ActualText(int row) const
{
    return fActual ? ComparedText(fActual, PropNameAt(row)) : QString();
}

QString TActualExpectedModel::ExpectedText(int row) const
{
    // Row numbers belong to the found device, so the expected value is looked up by property name;
    // the same row there may be another property.
    const QString name = PropNameAt(row);
    if (!fExpected || !fExpected->PropNames().contains(name))
        return QString();
    return ComparedText(fExpected, name);
}

TRowDifference TActualExpectedModel::RowDifference(int row) const
{
    // Without a comparable pair each row counts as the same, so a missing expected device or one
    // of another class marks no differences.
    if (!fActual || !fExpected || ClassesDiffer(fActual, fExpected))
        return TRowDifference::Same;
    return CompareProperty(fActual, fExpected, PropNameAt(row), true);
}

// ---------------------------------------------------------------- Accept Actual

void TActualExpectedModel::UpdateCellColor(int shortAddress) const
{
    if (OnUpdateCellColor)
        OnUpdateCellColor(shortAddress);
}

void TActualExpectedModel::AcceptActual()
{
    TADXDeviceStorage* store = StoreOf(fMap.ExpectedPanel());
    const int loop = fMap.LoopNumber();
    if (fActual && !fExpected && store) {
        // The map is asked for a partner first, so a device is added only when it knows none; one
        // already set through SetExpected skips this block.
        fExpected = fMap.ExpectedOf(fActual);
        if (!fExpected) {
            fActual->SetReconciled(true);
            fExpected = store->AddDevice(loop, fActual->Device_Address(), fActual->Model(), true, 1);
            if (!fExpected)
                qCWarning(lcDevices) << "Accept Actual: no device could be added at" << loop << fActual->Device_Address();
        }
    }
    if (!fActual || !fExpected)
        return;
    const int address = fActual->Device_Address();
    // Moves only to a vacant address: with the found device at 12 and the expected one at 15, the
    // latter moves to 12 unless another configured device sits there. Then it stays at 15 and the
    // copy below still goes ahead.
    if (store && fExpected->Device_Address() != address && !store->FindDevice(loop, address))
        store->MoveDevice(fExpected, address);
    // The qualification is needed: inside this member the bare name means the method itself, which
    // takes no arguments.
    zel::AcceptActual(fActual, fExpected);
    ShowCoder1(fActual, false);
    ShowCoder1(fExpected, false);
    fActual->SetReconciled(true);
    UpdateCellColor(0);
    CleanUpSecondAddress(TAEOperation::aeoAccept, fActual);
    fMap.AttachExpected(fExpected);
    if (fExpected->NumberAddresses() > 1 && fExpected->OnUpdate)
        fExpected->OnUpdate(fExpected, QStringLiteral("Device_Type"));
}

void TActualExpectedModel::CleanUpSecondAddress(TAEOperation operation, TPropDevice* found)
{
    if (!IsModuleDevice(found) || found->Child_Address() == 0)
        return;
    TADXDeviceStorage* actualStore = StoreOf(fMap.ActualPanel());
    TADXDeviceStorage* store = StoreOf(fMap.ExpectedPanel());
    const int loop = fMap.LoopNumber();
    TPropDevice* second = actualStore ? actualStore->GetDeviceByAddr(loop, found->Child_Address()) : nullptr;
    if (!second || !store)
        return;
    second->SetReconciled(true);
    // Three attempts in turn: the match mode's own key, the pairing the map knows, then a new
    // device at the second address. The order keeps an existing partner from being doubled.
    TPropDevice* expected = fMap.MatchMode() == TMatchMode::mmBySerial
        ? store->GetDeviceBySerialNum(loop, second->Serial_Number())
        : store->GetDeviceByAddr(loop, second->Device_Address());
    if (!expected)
        expected = fMap.ExpectedOf(second);
    if (!expected)
        expected = store->AddDevice(loop, second->Device_Address(), second->Model(), true, 1);
    if (!expected) {
        qCWarning(lcDevices) << "Second address: no device could be added at" << loop << second->Device_Address();
        return;
    }
    // Only accepting moves and copies. After a pick, TransferSecondIdentity has already carried
    // the identity over, and this call just finds or adds the partner and recolours the cell.
    if (operation == TAEOperation::aeoAccept) {
        if (expected->Device_Address() != second->Device_Address() && !store->FindDevice(loop, second->Device_Address()))
            store->MoveDevice(expected, second->Device_Address());
        zel::AcceptActual(second, expected);
    }
    ShowCoder1(second, false);
    ShowCoder1(expected, false);
    UpdateCellColor(second->Short_Address());
}

// ---------------------------------------------------------------- Select Expected

QList<TPropDevice*> TActualExpectedModel::SelectCandidates() const
{
    QList<TPropDevice*> list;
    if (!fActual)
        return list;
    const int foundModel = int(fActual->Model());
    ForEachLoopDevice(fMap.ExpectedPanel(), fMap.LoopNumber(), [&](int, TPropDevice* d) {
        const int model = int(d->Model());
        const bool atStart = d->Device_Address() == d->Start_Address();
        // A detector needs only the same model; a releasing module must also sit at its start
        // address, so a group starting at 20 is offered through 20 and not through 21. Remote zone
        // input models match one another even when their numbers differ. Other module models yield
        // no candidate.
        const bool sameModel = model == foundModel && (d->IsDetector() || (model == ReleasingModel && atStart));
        const bool remoteZone = IsRemoteZoneInputModel(foundModel) && IsRemoteZoneInputModel(model) && atStart;
        if (sameModel || remoteZone)
            list.append(d);
    });
    return list;
}

TPropDevice* TActualExpectedModel::FoundBySerial(const QString& serial) const
{
    TADXDeviceStorage* store = StoreOf(fMap.ActualPanel());
    return store && !serial.isEmpty() ? store->GetDeviceBySerialNum(fMap.LoopNumber(), serial) : nullptr;
}

TPropDevice* TActualExpectedModel::ExpectedAt(int address) const
{
    TADXDeviceStorage* store = StoreOf(fMap.ExpectedPanel());
    return store ? store->GetDeviceByAddr(fMap.LoopNumber(), address) : nullptr;
}

void TActualExpectedModel::TransferIdentity(TPropDevice* found, TPropDevice* expected) const
{
    if (!found || !expected)
        return;
    if (fMap.MatchMode() == TMatchMode::mmByAddress && !fMap.ExpectedPanel())
        return;
    expected->SetSerial_Number(found->Serial_Number());
    int shortAddress = found->Short_Address();
    // Matched by serial number at another address: the next write gives it a new short address.
    if (fMap.MatchMode() == TMatchMode::mmBySerial && found->Device_Address() != expected->Device_Address())
        shortAddress = int(quint32(shortAddress) | ShortAddressRenewalFlag);
    expected->SetShort_Address(shortAddress);
}

void TActualExpectedModel::TransferSecondIdentity(TPropDevice* found, TPropDevice* expected) const
{
    if (!found || !expected || found->Child_Address() == 0)
        return;
    TADXDeviceStorage* actualStore = StoreOf(fMap.ActualPanel());
    TPropDevice* second = actualStore ? actualStore->GetDeviceByAddr(fMap.LoopNumber(), found->Child_Address()) : nullptr;
    // The two second addresses are found separately, each through its own device's child address,
    // so they may differ; TransferIdentity drops the step when either device is null.
    TransferIdentity(second, ExpectedAt(expected->Child_Address()));
}

void TActualExpectedModel::TransferToChosen(TPropDevice* chosen)
{
    if (!fActual || !chosen)
        return;
    const int model = int(fActual->Model());
    const QString serial = fActual->Serial_Number();
    if (model == ReleasingModel) {
        const QStringList& list = fMap.RelModules();
        // Steps by two because each step also carries the second address of its module. With 4
        // addresses and a chosen device at 10, entries k and k + 2 go to 10 and 12.
        if (const int k = GroupStart(list, serial); k >= 0)
            for (int a = 0; a < fActual->NumberAddresses(); a += 2) {
                TPropDevice* found = FoundBySerial(GroupEntryValue(list, k + a));
                TPropDevice* expected = ExpectedAt(chosen->Device_Address() + a);
                TransferIdentity(found, expected);
                TransferSecondIdentity(found, expected);
            }
    }
    if (IsRemoteZoneModel(model) && GroupStart(fMap.RZIModules(), serial) >= 0) {
        const QStringList& list = fMap.RZIModules();
        const int k = GroupStart(list, serial);
        // Goes one address at a time and two past the device's own count: with 6 addresses, a runs
        // from 0 to 7. FinishSelectExpected uses the same bounds, and the two must stay alike or
        // transferred devices go unmarked.
        for (int a = 0; a < fActual->NumberAddresses() + 2; ++a) {
            TPropDevice* found = FoundBySerial(GroupEntryValue(list, k + a));
            TPropDevice* expected = ExpectedAt(chosen->Device_Address() + a);
            TransferIdentity(found, expected);
            TransferSecondIdentity(found, expected);
        }
        // The head was handled at a = 0, so the single-device transfer is left out. A releasing
        // module does run on into it, which covers one whose group has no head entry.
        return;
    }
    TransferIdentity(fActual, chosen);
    if (IsModuleDevice(fActual) && IsModuleDevice(chosen))
        TransferSecondIdentity(fActual, chosen);
}

void TActualExpectedModel::Mark(TPropDevice* found)
{
    if (!found)
        return;
    found->SetReconciled(true);
    UpdateCellColor(found->Short_Address());
    CleanUpSecondAddress(TAEOperation::aeoSelectExpected, found);
}

void TActualExpectedModel::FinishSelectExpected()
{
    if (!fActual)
        return;
    TADXDeviceStorage* store = StoreOf(fMap.ExpectedPanel());
    const int loop = fMap.LoopNumber();
    // Must follow TransferToChosen: in serial matching the picked device is found here because it
    // has just taken the found serial number. In address matching it is whatever device sits at
    // the found address. Without a configured store the expected device stays as it was.
    if (store)
        fExpected = fMap.MatchMode() == TMatchMode::mmBySerial ? store->GetDeviceBySerialNum(loop, fActual->Serial_Number())
                                                              : store->GetDeviceByAddr(loop, fActual->Device_Address());
    const int model = int(fActual->Model());
    const QString serial = fActual->Serial_Number();
    if (model == ReleasingModel) {
        const QStringList& list = fMap.RelModules();
        if (const int k = GroupStart(list, serial); k >= 0)
            for (int a = 0; a < fActual->NumberAddresses(); a += 2)
                Mark(FoundBySerial(GroupEntryValue(list, k + a)));
        Mark(fActual);
    } else if (IsRemoteZoneModel(model) && GroupStart(fMap.RZIModules(), serial) >= 0) {
        const QStringList& list = fMap.RZIModules();
        const int k = GroupStart(list, serial);
        for (int a = 0; a < fActual->NumberAddresses() + 2; ++a)
            Mark(FoundBySerial(GroupEntryValue(list, k + a)));
    } else {
        Mark(fActual);
    }
}

} // namespace zel
