#pragma once
// TPropNACZone: one notification (NAC) circuit of a plain conventional panel, bound by circuit
// number.

#include "core/PropConvFamilyNACZone.h"

namespace zel {

class TPropNACZone : public TPropConvFamilyNACZone {
    Q_OBJECT
    ZPROP(QString, Description)
    ZPROP(zel::TOutputType, Output_Type)
    ZPROP(zel::TClassType, NAC_Class)
    ZPROP(zel::TAccountType, Trbl_Reporting)
    ZPROP(zel::TNoYes, Silenceable)
public:
    explicit TPropNACZone(QObject* owner = nullptr);
};

} // namespace zel
