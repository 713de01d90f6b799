#pragma once
// TPropDetector: a sensor on a loop. Besides the device settings it has its sensitivities,
// pre-alarm levels, verification, and a base (standard, relay, isolator or sounder) whose output
// follows the head, the alarm or a correlation group; the models with a CO sensor can let the
// base follow the CO element too. Changing the base or the follow option changes which of these
// settings the editors offer.

#include "devices/PropDevice.h"
#include "schemas/ADXPanelDevices.h"

namespace zel {

class TPropDetector;
using TBeforeFollowOptionChange =
    std::function<void(TPropDetector* sender, TSarnaBaseFollowOption newValue, bool& abortChange)>;
using TBeforeBaseTypeChange = std::function<void(TPropDetector* sender, TSarnaBaseType newValue, bool& abortChange)>;

class TPropDetector : public TPropDevice {
    Q_OBJECT
    ZPROP(zel::TSarnaSensitivity, Sensitivity)
    ZPROP(zel::TSarnaSensitivity, Alt_Sensitivity)
    ZPROP(zel::TSarnaPreAlarm, Pre_Alarm)
    ZPROP(zel::TSarnaPreAlarm, Alt_Pre_Alarm)
    ZPROP(zel::TNoYes, Verification)
    ZPROP(zel::TNoYes, Alt_Verification)
    ZPROP_GS(zel::TSarnaBaseType, Base)
    ZPROP_GS(zel::TSarnaBaseFollowOption, Follow_Option)
    ZPROP(zel::TNoYes, Follow_CO)
    ZPROP(zel::TNoYes, Latched)
public:
    explicit TPropDetector(QObject* owner = nullptr);

    // True when the remembered CO capability holds (renewed from ModelID when it is above 0) and
    // the base follows the alarm (alone, with verification or with pre-alarm).
    bool FollowCOCmpatibility();
    bool GetIsOutput() override;
    bool IsRelaySounder() override;
    void CopyFields(const TPropDevice& other) override;
    bool SameFields(const TPropDevice& other) const override;

    TBeforeFollowOptionChange OnBeforeFollowOptionChange;
    TBeforeBaseTypeChange OnBeforeBaseTypeChange;
    // The device's element in the panel document (kept there by the panel).
    IXMLDetector XMLDetector;
};

} // namespace zel
