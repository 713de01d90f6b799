/*
 * Prepares the short addresses of a panel's loop devices and holds helpers for matching devices,
 * switching displays and packing serial numbers. Allocation keeps one table per loop and device
 * class and walks the devices twice: the first walk claims the addresses already held, the second
 * hands out free ones. Mapping results should be copied in before allocation, so that it works on
 * the addresses they bring. The serial helpers build on each other, from text to parts to a
 * byte-swapped value.
 */
#include "devices/ShortAddressAllocation.h"

#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/AllocationTable.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXPanel.h"

namespace zel {

namespace {

quint32 DecimalPart(const QString& text, int from, int length)
{
    // Text that ends early gives a shorter part, which fails the length test just as a non-digit
    // fails the loop.
    const QString part = text.mid(from, length);
    bool ok = part.size() == length;
    for (QChar c : part)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part).toStdString());
    return part.toUInt();
}

} // namespace

TMatchMode ChannelMatchMode()
{
    const TChannel channel = CurrentChannel();
    return channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn ? TMatchMode::mmByAddress
                                                                         : TMatchMode::mmBySerial;
}

void CopyMappingInfoToExpected(TADXPanel* mappingPanel, TADXPanel* expectedPanel)
{
    TMappingInfoList list;
    // The list is filled from the mapping panel before the walk, which then looks up each expected
    // device in it by the channel's match mode.
    list.InitializeLists(mappingPanel);
    const TMatchMode mode = ChannelMatchMode();
    ForEachDevice(expectedPanel, [&](int, TPropDevice* device) { list.CopyMappingInfo(device, mode); });
}

void AllocateShortAddresses(TADXPanel* panel)
{
    constexpr int Loops = 6;
    std::array<TAllocationTable, Loops> detectors;
    std::array<TModuleSAAllocationTable, Loops> modules;
    for (int i = 0; i < Loops; ++i) {
        detectors[std::size_t(i)].MaxCount = 127;
        modules[std::size_t(i)].MaxCount = 127;
    }
    // Picks the table for a device. Null means a loop outside 1 to 6 or a device that is neither
    // detector nor module, and both passes leave such a device untouched.
    auto tableOf = [&](int loop, TPropDevice* device) -> TAllocationTable* {
        if (loop < 1 || loop > Loops)
            return nullptr;
        if (qobject_cast<TPropDetector*>(device))
            return &detectors[std::size_t(loop - 1)];
        if (qobject_cast<TPropModule*>(device))
            return &modules[std::size_t(loop - 1)];
        return nullptr;
    };
    // Pass 1: kept addresses are claimed in device order; a taken one, or one outside the
    // class's table, goes back to 0.
    ForEachDevice(panel, [&](int loop, TPropDevice* device) {
        TAllocationTable* table = tableOf(loop, device);
        const int s = table ? device->Short_Address() : 0;
        if (s == 0)
            return;
        // A flagged device claims its old address too, so pass 2 cannot hand that same address
        // straight back to it.
        const int a = WithoutRenewalFlag(s);
        // The first holder wins: detectors with 1, 1 and 0 become 1, 0 and 0 here, then 1, 2 and 3
        // in pass 2. A flagged device that loses its address also loses the flag and is treated as
        // one without an address.
        if (!table->InTable(a) || table->IsAllocated(a))
            device->SetShort_Address(0);
        else
            table->Allocate(a);
    });
    // Pass 2: devices without an address, and flagged ones, get the lowest free address.
    ForEachDevice(panel, [&](int loop, TPropDevice* device) {
        TAllocationTable* table = tableOf(loop, device);
        if (!table)
            return;
        const int s = device->Short_Address();
        const bool flagged = IsRenewalFlagged(s);
        if (s != 0 && !flagged)
            return;
        const int n = table->NextItem();
        // An unflagged device that finds the table full stays at 0.
        if (n == -1) {
            // Full table: a flagged device keeps its old address rather than releasing it.
            if (flagged)
                device->SetShort_Address(WithoutRenewalFlag(s));
            return;
        }
        device->SetShort_Address(n);
        table->Allocate(n);
        // The old address is released after the new one is taken. If 1 to 5 are in use and 5 is
        // flagged, its device moves to 6, and 5 becomes free for devices later in the walk.
        if (flagged)
            table->Deallocate(WithoutRenewalFlag(s));
    });
}

TPropDevice* FindMatchingDevice(int loop, TPropDevice* device, TADXPanel* panel, TMatchMode matchMode)
{
    const TADXDeviceStorage* store = panel ? TADXDeviceStorage::Of(panel) : nullptr;
    if (!store || !device)
        return nullptr;
    return matchMode == TMatchMode::mmByAddress ? store->GetDeviceByAddr(loop, device->Device_Address())
                                                : store->GetDeviceBySerialNum(loop, device->Serial_Number());
}

void ShowCoder1(TPropDevice* device, bool showIt)
{
    if (!device)
        return;
    // Hiding applies to any device, showing to inputs alone, so a device that has stopped being an
    // input can still be hidden.
    if (!showIt)
        device->Show(QStringLiteral("Coder1"), false);
    else if (device->IsInput())
        device->Show(QStringLiteral("Coder1"), true);
}

void ShowCoder1OnPanel(TADXPanel* panel, bool showIt)
{
    ForEachDevice(panel, [&](int, TPropDevice* device) { ShowCoder1(device, showIt); });
}

void DetachDeviceUpdateHandlers(TADXPanel* panel)
{
    ForEachDevice(panel, [](int, TPropDevice* device) {
        device->OnUpdate = nullptr;
        device->OnVisibleUpdate = nullptr;
    });
}

quint32 SerialTextToDWord(const QString& serialText)
{
    if (serialText.isEmpty())
        return 0;
    const quint32 family = DecimalPart(serialText, 0, 2);
    // Seven digits reach at most 9999999, which fits in 24 bits and cannot spill into the family.
    const quint32 number = DecimalPart(serialText, 2, 7);
    return SerialPartsToDWord(family, number);
}

// Family 1 and number 2 combine to 0x01000002 and are returned as 0x02000001. The number must stay
// below 2^24.
quint32 SerialPartsToDWord(quint32 family, quint32 number) { return SwapDWord((family << 24) | number); }

QString SiblingSerialNumber(const QString& serialText)
{
    // The swap back puts the number's lowest bit at bit 0, where the XOR can reach it: number 4
    // gives 5, and 5 gives 4.
    const quint32 value = SwapDWord(SerialTextToDWord(serialText)) ^ 1u;
    return SerialNumberText(SwapDWord(value));
}

} // namespace zel
