#pragma once
// TPropVoxNACEvent: the reporting codes of one NAC event of a Vox dialer. Binds only through
// its own event pair.

#include "core/PropVoxIDCEvent.h"

namespace zel {

class TPropVoxNACEvent : public TPropVoxIDCEvent {
    Q_OBJECT
public:
    explicit TPropVoxNACEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TSetNACEventProperty OnSetNACEvent;
    TGetNACEventProperty OnGetNACEvent;
};

} // namespace zel
