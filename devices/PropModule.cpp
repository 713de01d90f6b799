/*
 * Moves a module's correlation links between its input and output masks when the device type
 * changes, and carries its two verification settings through copying and comparing. The three
 * overrides run the base class step first and then add the module's part. Copy and comparison
 * cover the same two fields, so a new field belongs in both.
 */
#include "devices/PropModule.h"

#include "core/CommonRoutines.h"
#include "devices/DefaultDevices.h"

namespace zel {

TPropModule::TPropModule(QObject* owner) : TPropDevice(owner) {}

void TPropModule::DeviceTypeChanged(TDeviceTypes oldValue, TDeviceTypes newValue)
{
    TPropDevice::DeviceTypeChanged(oldValue, newValue);
    const TDefaultDevices* catalog = TDefaultDevices::Instance();
    if (!catalog)
        return;
    const int model = PanelModelID();
    // The old roles are looked up by the old type, while IsInput() and IsOutput() below describe
    // the module as it is now.
    const bool wasInput = catalog->IsDeviceAnInput(model, int(oldValue));
    const bool wasOutput = catalog->IsDeviceAnOutput(model, int(oldValue));
    const int bits = TPropRelation::CorrelationBits;
    const QString zero = QStringLiteral("0");
    if (wasInput != IsInput()) {
        if (IsOutput()) {
            // Input to output: IN1 "5" and OUT "2" merge into OUT "7". The merge must precede the
            // clearing of IN1, or those links would be lost.
            SetCorrelation_OUT(StripLeadingZeros(
                CombineHexMasks(Correlation_IN1(), Correlation_OUT(), TLogicOperation::logOR, bits)));
            SetZone(0);
        }
        if (!IsInput())
            SetCorrelation_IN1(zero);
    }
    if (wasOutput != IsOutput()) {
        if (IsInput())
            SetCorrelation_IN1(StripLeadingZeros(
                CombineHexMasks(Correlation_IN1(), Correlation_OUT(), TLogicOperation::logOR, bits)));
        if (!IsOutput())
            SetCorrelation_OUT(zero);
    }
}

void TPropModule::CopyFields(const TPropDevice& other)
{
    TPropDevice::CopyFields(other);
    // The cast is unchecked, so other must really be a TPropModule.
    const auto& o = static_cast<const TPropModule&>(other);
    fVerification = o.fVerification;
    fAlt_Verification = o.fAlt_Verification;
}

bool TPropModule::SameFields(const TPropDevice& other) const
{
    if (!TPropDevice::SameFields(other))
        return false;
    const auto& o = static_cast<const TPropModule&>(other);
    return fVerification == o.fVerification && fAlt_Verification == o.fAlt_Verification;
}

} // namespace zel
