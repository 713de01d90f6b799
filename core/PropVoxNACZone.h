#pragma once
// TPropVoxNACZone: one notification (NAC) circuit of a Vox panel, bound by circuit number.
// Coder and city-tie outputs cannot be silenced: every read of the output type applies that
// rule to Silenceable. A change of the output type or of the circuit class always reaches the
// update handler, even while updates are disabled.

#include "core/PropConvFamilyNACZone.h"

namespace zel {

class TPropVoxNACZone : public TPropConvFamilyNACZone {
    Q_OBJECT
    ZPROP(QString, Description)
    ZPROP_GS(zel::TVoxOutputType, Output_Type)
    ZPROP_S(zel::TVoxClassType, NAC_Class)
    ZPROP(zel::TAccountType, Trbl_Reporting)
    ZPROP(zel::TNoYes, Silenceable)
public:
    explicit TPropVoxNACZone(QObject* owner = nullptr);
};

} // namespace zel
