#pragma once
// TPropVoxSystemEvent: the reporting codes and the account of one system event of a Vox
// dialer. System events carry no zone digit. Binds only through its own event pair.

#include "core/PropVoxIDCEvent.h"

namespace zel {

class TPropVoxSystemEvent : public TPropVoxIDCEvent {
    Q_OBJECT
    ZPROP(zel::TAccountType, Account)
public:
    explicit TPropVoxSystemEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TSetSystemEventProperty OnSetSystemEvent;
    TGetSystemEventProperty OnGetSystemEvent;
};

} // namespace zel
