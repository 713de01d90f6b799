#pragma once
// TPropVoxPanel: the panel-level settings of a Vox panel: those of a conventional panel with a
// 4-digit access code and the Vox panel's own options, shown in a fixed order. A change of the
// operating mode or of the RRM mode always reaches the update handler, even while updates are
// disabled.

#include "core/PropPanel.h"

namespace zel {

class TPropVoxPanel : public TPropPanel {
    Q_OBJECT
    ZPROP(int, AC_Fail_Delay)
    ZPROP_S(zel::TPanelOperatingMode, Panel_Operating_Mode)
    ZPROP(zel::TNoYes, Enable_Passcode)
    ZPROP(int, Auto_NAC_Silence)
    ZPROP_S(zel::TRRMCommonMode, RRM_Mode)
    ZPROP(zel::TppWaterFlowDelay, WaterFlow_Delay)
    ZPROP(zel::TDisableLockOut, Disable_Lockout)
public:
    explicit TPropVoxPanel(QObject* owner = nullptr);
};

} // namespace zel
