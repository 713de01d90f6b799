/*
 * Lists, for one loop, the devices that only one of two panels has. ListDeviceMismatches walks
 * each panel in turn and asks HasCounterpart about the other one, so the same matching rule serves
 * both directions. Header and row cells are added under the same conditions and must stay in step.
 */
#include "devices/DeviceMismatches.h"

#include "core/ADXPropDecl.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/PropDevice.h"

namespace zel {

namespace {

// Pads to three digits, so 7 gives "007"; a longer number is not cut.
QString Address3(int address) { return QStringLiteral("%1").arg(address, 3, 10, QLatin1Char('0')); }

// The device of the other panel that is the same device, by the channel's rule.
bool HasCounterpart(TPropDevice* device, TADXPanel* other, int loop, TChannel channel)
{
    // With no other panel or no device store, every device counts as unmatched.
    const TADXDeviceStorage* store = other ? TADXDeviceStorage::Of(other) : nullptr;
    if (!store)
        return false;
    switch (channel) {
    case TChannel::ADX_Qor:
    case TChannel::ADX_Sarn: return store->GetDeviceByAddr(loop, device->Device_Address()) != nullptr;
    case TChannel::ADX_KVR:
    case TChannel::ADX_Wyd: return store->GetDeviceBySerialNum(loop, device->Serial_Number()) != nullptr;
    default: return false;
    }
}

} // namespace

TDeviceMismatches ListDeviceMismatches(TADXPanel* actualPanel, TADXPanel* expectedPanel, int loop, TChannel channel)
{
    // Governs the serial column alone. ADX_Sarn shows serial numbers although it matches by
    // address.
    const bool serials = channel != TChannel::ADX_Qor;
    TDeviceMismatches result;
    result.UnconfiguredHeader = {Tr("Address"), Tr("Model")};
    result.UninstalledHeader = {Tr("Address")};
    if (serials) {
        result.UnconfiguredHeader << Tr("Serial Number");
        result.UninstalledHeader << Tr("Serial Number");
    }
    result.UninstalledHeader << Tr("Line 1") << Tr("Line 2");
    // The headers are already filled here, so a missing panel gives an empty table that still has
    // its captions.
    if (!actualPanel || !expectedPanel)
        return result;
    ForEachLoopDevice(actualPanel, loop, [&](int, TPropDevice* d) {
        if (HasCounterpart(d, expectedPanel, loop, channel))
            return;
        QStringList row{Address3(d->Device_Address()), d->DisplayValue(QStringLiteral("Model"), d->PropValue(QStringLiteral("Model")))};
        if (serials)
            row << d->Serial_Number();
        result.Unconfigured.append(row);
    });
    // Same walk with the panels exchanged. The serial number has to go in before the message
    // lines, as in the header.
    ForEachLoopDevice(expectedPanel, loop, [&](int, TPropDevice* d) {
        if (HasCounterpart(d, actualPanel, loop, channel))
            return;
        QStringList row{Address3(d->Device_Address())};
        if (serials)
            row << d->Serial_Number();
        row << d->Message_Line_1() << d->Message_Line_2();
        result.Uninstalled.append(row);
    });
    return result;
}

QString MismatchTotalText(int count)
{
    return Tr("Total = ") + QStringLiteral("%1").arg(count, 3, 10, QLatin1Char('0'));
}

} // namespace zel
