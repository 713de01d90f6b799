#pragma once
// TPropSystemEvent: the reporting codes and the account of one system event of a plain
// conventional panel. Binds only through its own event pair.

#include "core/PropIDCEvent.h"

namespace zel {

class TPropSystemEvent : public TPropIDCEvent {
    Q_OBJECT
    ZPROP(zel::TAccountType, Account)
public:
    explicit TPropSystemEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TSetSystemEventProperty OnSetSystemEvent;
    TGetSystemEventProperty OnGetSystemEvent;
};

} // namespace zel
