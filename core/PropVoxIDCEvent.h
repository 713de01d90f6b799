#pragma once
// TPropVoxIDCEvent: the reporting codes of one initiating-zone event of a Vox dialer (Vox panel
// or the Vox-type dialer module of a conventional panel): the contact-ID code and a 4/2 pair
// for the activation and another for the restoral. Bound by event number. Base of the Vox
// system and NAC events, which bind through event pairs of their own.

#include "core/PropConvFamilyIDCEvent.h"

namespace zel {

class TPropVoxIDCEvent : public TPropConvFamilyIDCEvent {
    Q_OBJECT
    ZPROP(QString, Event) // the event's name, written by the panel model
    ZPROP(QString, CID)
    ZPROP(QString, Act_42_Digit_1)
    ZPROP(QString, Act_42_Digit_2)
    ZPROP(QString, Res_42_Digit_1)
    ZPROP(QString, Res_42_Digit_2)
public:
    explicit TPropVoxIDCEvent(QObject* owner = nullptr);
};

} // namespace zel
