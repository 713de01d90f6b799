#pragma once
// TPropADXEvent: one system event of an addressable panel (for example "Loop 1 Fault") as the
// panel document lists it. Push and pull carry the event's 1-based position (EventID) in
// place of the sender. It has no default notifications: the panel model adds one per
// notification node of the document.

#include "core/IndexedEvents.h"
#include "core/PropADXNotifications.h"

namespace zel {

class TPropADXEvent : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(QString, Event)
    ZPROP(QString, ID)
    ZPROP(QString, Description)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;
    // The row Event has a topic of its own per event ("Event_<event name>_Event.HTM").
    QString HelpFileName(const QString& aPropName) override;

    int EventID = 0;
    TSetSystemEventProperty OnSetEvent;
    TGetSystemEventProperty OnGetEvent;
};

} // namespace zel
