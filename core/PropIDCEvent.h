#pragma once
// TPropIDCEvent: the reporting codes (contact-ID code and 4/2 digits) of one initiating-zone
// event of a plain conventional panel, bound by event number. Base of the system and NAC
// events, which bind through event pairs of their own.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropIDCEvent : public TPropBase {
    Q_OBJECT
    ZPROP(QString, Event) // the event's name, written by the panel model
    ZPROP(QString, CID)
    ZPROP(QString, _42_Event_Digit_1)
    ZPROP(QString, _42_Event_Digit_2)
public:
    explicit TPropIDCEvent(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;
    QString HelpFileName(const QString& aPropName) override;

    int EventID = 0; // 1-based, set by the panel model
    TSetIDCEventProperty OnSetIDCEvent;
    TGetIDCEventProperty OnGetIDCEvent;
};

} // namespace zel
