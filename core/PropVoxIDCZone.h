#pragma once
// TPropVoxIDCZone: one initiating (IDC) zone of a Vox panel, bound by zone number.

#include "core/PropConvFamilyIDCZone.h"

namespace zel {

class TPropVoxIDCZone : public TPropConvFamilyIDCZone {
    Q_OBJECT
    ZPROP(QString, Description)
    ZPROP(zel::TVoxZoneType, Zone_Type)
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
    ZPROP(int, Coder1)
    ZPROP(int, Coder2)
    ZPROP(int, Coder3)
    ZPROP(int, Coder4)
    ZPROP(int, Matrix_RRM_Relay)
    ZPROP(zel::TNoYes, Service_Detector_Enable)
    ZPROP(zel::TNoYes, Non_Latching)
public:
    explicit TPropVoxIDCZone(QObject* owner = nullptr);
};

} // namespace zel
