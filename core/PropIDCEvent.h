#pragma once
// TPropIDCEvent: the reporting codes (contact-ID code and 4/2 digits) of one initiating-zone
// event of a plain conventional panel, bound by event number. Base of the system and NAC
// events, which bind through event pairs of their own.

#include "core/PropConvFamilyIDCEvent.h"

namespace zel {

class TPropIDCEvent : public TPropConvFamilyIDCEvent {
    Q_OBJECT
    ZPROP(QString, Event) // the event's name, written by the panel model
    ZPROP(QString, CID)
    ZPROP(QString, _42_Event_Digit_1)
    ZPROP(QString, _42_Event_Digit_2)
public:
    explicit TPropIDCEvent(QObject* owner = nullptr);
};

} // namespace zel
