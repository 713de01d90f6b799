#pragma once
// TPropNACZone: one notification (NAC) circuit of a plain conventional panel, bound by circuit
// number.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropNACZone : public TPropBase {
    Q_OBJECT
    ZPROP(QString, Description)
    ZPROP(zel::TOutputType, Output_Type)
    ZPROP(zel::TClassType, NAC_Class)
    ZPROP(zel::TAccountType, Trbl_Reporting)
    ZPROP(zel::TNoYes, Silenceable)
public:
    explicit TPropNACZone(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int ZoneNum = 0; // 1-based, set by the panel model
    TSetNACZoneProperty OnSetNACZone;
    TGetNACZoneProperty OnGetNACZone;
};

} // namespace zel
