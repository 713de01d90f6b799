#pragma once
// TPropIDCZone: one initiating (IDC) zone of a plain conventional panel, bound by zone number.

#include "core/PropConvFamilyIDCZone.h"

namespace zel {

class TPropIDCZone : public TPropConvFamilyIDCZone {
    Q_OBJECT
    ZPROP(QString, Description)
    ZPROP(zel::TZoneType, Zone_Type)
    ZPROP_DECLARE_(zel::TClassType, IDC_Class)
    ZPROP_GETTER_(zel::TClassType, IDC_Class)
    // Panel models may add a rule of their own to the zone class.
    virtual void SetIDC_Class(const zel::TClassType& value);
    ZPROP(zel::TAccountType, Act_Reporting)
    ZPROP(zel::TAccountType, Trbl_Reporting)
    ZPROP(zel::TNoYes, NAC_Zone_1)
    ZPROP(zel::TNoYes, NAC_Zone_2)
    ZPROP(zel::TNoYes, NAC_Zone_3)
    ZPROP(zel::TNoYes, NAC_Zone_4)
public:
    explicit TPropIDCZone(QObject* owner = nullptr);
};

} // namespace zel
