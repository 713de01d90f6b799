#pragma once
// TPropRestoreEvent: the first 4/2 restore digits of the NAC, initiating-zone and system events
// of a conventional or Vox panel, bound by event number.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropRestoreEvent : public TPropBase {
    Q_OBJECT
    ZPROP(QString, Event) // the event's name, written by the panel model
    ZPROP(QString, NAC_42_Restore_First_Digit)
    ZPROP(QString, IDC_42_Restore_First_Digit)
    ZPROP(QString, System_42_Restore_First_Digit)
public:
    explicit TPropRestoreEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;
    QString HelpFileName(const QString& aPropName) override;

    int EventID = 0; // 1-based, set by the panel model
    TSetRestoreEventProperty OnSetRestoreEvent;
    TGetRestoreEventProperty OnGetRestoreEvent;
};

} // namespace zel
