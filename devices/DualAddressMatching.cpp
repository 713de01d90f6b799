/*
 * Sets the start addresses of a panel's devices and links dual-address halves, in one walk per
 * loop. The multi-address models are read from the catalog once, before the walks. Each walk
 * carries a running start address, a counter for releasing modules and a record of the partners
 * already paired, so that a partner met later keeps the address it was given. Nothing is changed
 * on a panel without a device storage.
 */
#include "devices/DualAddressMatching.h"

#include "core/CommonRoutines.h"
#include "devices/DefaultDevices.h"
#include "devices/DevicesLog.h"
#include "devices/LoopDeviceWalk.h"
#include "devices/PropDevice.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/RemoteZoneModels.h"

#include <QHash>
#include <QRegularExpression>

namespace zel {

namespace {

// The walk compares plain model numbers, so the assertion stops the build if the enumeration gives
// the releasing module another value.
constexpr int ReleasingModel = 43;
static_assert(int(TDeviceModel::Sarna_REL) == ReleasingModel, "the releasing module is device model 43");

// NumberAddresses of the multi-address models by ModelID, from the catalog's table in use (the
// first row of a ModelID counts).
QHash<int, int> MultiAddressModels()
{
    QHash<int, int> models;
    const TDefaultDevices* catalog = TDefaultDevices::Instance();
    if (!catalog || catalog->XMLModels().IsNull()) {
        qCWarning(lcDevices) << "Dual-address matching without a device catalog: no device is paired";
        return models;
    }
    const IModels::IXMLModels& table = catalog->XMLModels();
    for (int i = 0, n = table.Count(); i < n; ++i) {
        const IModels::IXMLModel row = table.Items(i);
        const int addresses = row.Get_NumberAddresses();
        if (addresses > 1 && !models.contains(row.Get_ModelID()))
            models.insert(row.Get_ModelID(), addresses);
    }
    return models;
}

bool IsTenDigitSerial(const QString& serial)
{
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    return tenDigits.match(serial).hasMatch();
}

// Parity is bit 0 of the number after the swap, not of the decimal text as read.
bool IsEvenSerial(const QString& serial) { return (SwapDWord(SerialTextToDWord(serial)) & 1u) == 0; }

} // namespace

void MatchDualAddressDevices(TADXPanel& panel)
{
    const QHash<int, int> multiAddress = MultiAddressModels();
    const TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
    if (!store)
        return;
    for (int loop = 1, loops = panel.GetNumOfLoop(); loop <= loops; ++loop) {
        int v = 0;   // the running start address
        int j = 0;   // addresses of the current releasing module met so far
        // Partners paired on this loop, with the start address they were given.
        QHash<const TPropDevice*, int> paired;
        ForEachLoopDevice(&panel, loop, [&](int, TPropDevice* device) {
            const int model = int(device->Model());
            if (IsRemoteZoneModel(model))
                return;
            const auto earlier = paired.constFind(device);
            const bool kept = earlier != paired.constEnd();
            if (model == ReleasingModel) {
                // For three modules in a row at addresses 21, 22 and 23 and a group size of 3, the
                // first sets v to 21, the other two leave it, and the reset at the end of the step
                // lets a fourth start a new group.
                if (++j == 1)
                    v = kept ? *earlier : device->Device_Address();
            } else {
                v = kept ? *earlier : device->Device_Address();
            }
            if (!kept)
                device->SetStart_Address(v);

            // The catalog table is keyed by ModelID, while the releasing and remote zone tests use
            // the model value; the two numbers are not interchangeable.
            const int modelId = device->ModelID();
            const auto found = multiAddress.constFind(modelId);
            if (found != multiAddress.constEnd()) {
                const QString serial = device->Serial_Number();
                if (!IsTenDigitSerial(serial)) {
                    qCWarning(lcDevices) << "Loop" << loop << "device" << device->Device_Address()
                                         << "left unpaired: serial number" << serial << "is not ten digits";
                } else if (IsEvenSerial(serial)) {
                    if (TPropDevice* partner = store->GetDeviceBySerialNum(loop, SiblingSerialNumber(serial))) {
                        partner->SetStart_Address(v);
                        // Without this note the partner's own address would replace v when the
                        // walk reaches it: an even half starting at 12 with its partner at 45
                        // leaves both with start address 12.
                        paired.insert(partner, v);
                        device->SetChild_Address(partner->Device_Address());
                        device->SetParent_Address(0);
                        partner->SetParent_Address(device->Device_Address());
                        partner->SetChild_Address(0);
                    }
                }
            }
            if (model == ReleasingModel) {
                // A ModelID without a multi-address row falls back on the device's own count; a
                // count of 1 or less makes each module a group of its own.
                const int groupSize = found != multiAddress.constEnd() ? *found : device->NumberAddresses();
                if (j >= groupSize)   // the next releasing module starts a new group
                    j = 0;
            }
        });
    }
}

} // namespace zel
