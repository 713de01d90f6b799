/*
 * Holds the lookups and the history document that the diagnostics code shares, and fills single
 * samples from a device. The shared state lives in one function-local object reached through
 * State(). OpenDeviceStatusLookups has to run before the lookup accessors return anything but
 * null, while the document is set separately by its setter.
 */
#include "diagnostics/DeviceStatusHistory.h"

#include "core/ProgramValues.h"
#include "devices/PropDevice.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"

#include <cmath>

namespace zel {

namespace {

struct TDeviceStatusState {
    std::shared_ptr<TLookupDataSet> DeviceStateBits;
    std::shared_ptr<TLookupDataSet> SensorTroubleBits;
    std::shared_ptr<TLookupDataSet> ModuleTroubleBits;
    IXMLDeviceStatusHistoryType Document;
};

TDeviceStatusState& State()
{
    static TDeviceStatusState state;
    return state;
}

const QString kBitPosition = QStringLiteral("BitPosition");

} // namespace

QString DeviceStateBitsLookupName(TPanelType model)
{
    return IsFourLoopModel(model) ? QStringLiteral("DeviceStateBits_4Loop_Lookup") : QStringLiteral("DeviceStateBits_Lookup");
}

void OpenDeviceStatusLookups(TPanelType model, const QString& historyFile)
{
    TDeviceStatusState& state = State();
    // The assignment happens only after the open has succeeded, so an exception leaves the earlier
    // lookup in place and also skips the steps below.
    state.DeviceStateBits = OpenLookupDataSet(DeviceStateBitsLookupName(model), kBitPosition);
    // These two do not depend on the panel's model, so a later call reuses them.
    if (!state.SensorTroubleBits)
        state.SensorTroubleBits = OpenLookupDataSet(QStringLiteral("InternalSensorTroubleBits_Lookup"), kBitPosition);
    if (!state.ModuleTroubleBits)
        state.ModuleTroubleBits = OpenLookupDataSet(QStringLiteral("InternalModuleTroubleBits_Lookup"), kBitPosition);
    WriteDocumentIfMissing(historyFile, GetDeviceStatusHistoryTemplate());
}

// The state keeps ownership: this pointer is valid only until the next successful
// OpenDeviceStatusLookups or the closing call.
const TLookupDataSet* DeviceStateBitsLookup() { return State().DeviceStateBits.get(); }
const TLookupDataSet* SensorTroubleBitsLookup() { return State().SensorTroubleBits.get(); }
const TLookupDataSet* ModuleTroubleBitsLookup() { return State().ModuleTroubleBits.get(); }

IXMLDeviceStatusHistoryType DeviceHistoryDocument() { return State().Document; }
void SetDeviceHistoryDocument(const IXMLDeviceStatusHistoryType& document) { State().Document = document; }

void CloseDeviceStatusHistory() { State() = TDeviceStatusState(); }

// Dividing by 38.0 keeps the fraction for the rounding: 20 gives 52.6 and so 53. The result is not
// capped at 100.
int DeviceQuality(int responseCurrent) { return int(std::lround(responseCurrent * 100.0 / 38.0)); }

void WriteDeviceStatusSample(IXMLValueType sample, TPropDevice& device, const QString& dateTimeText)
{
    // Every value is read before the first is written.
    const int dirty = device.Dirty();
    const int coLife = device.CoLifeTime();
    const quint32 stateBits = device.State_Bits();
    const quint32 troubleBits = device.Internal_Trouble_Bits();
    const int quality = DeviceQuality(device.Response_Current());
    sample.Set_DT(dateTimeText);
    sample.Set_D(QString::number(dirty));
    sample.Set_L(QString::number(coLife));
    sample.Set_SB(QString::number(stateBits));
    sample.Set_TB(QString::number(troubleBits));
    sample.Set_Q(QString::number(quality));
}

} // namespace zel
