#pragma once
// TPropNACEvent: the reporting codes of one NAC event of a plain conventional panel. Binds only
// through its own event pair.

#include "core/PropIDCEvent.h"

namespace zel {

class TPropNACEvent : public TPropIDCEvent {
    Q_OBJECT
public:
    explicit TPropNACEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TSetNACEventProperty OnSetNACEvent;
    TGetNACEventProperty OnGetNACEvent;
};

} // namespace zel
