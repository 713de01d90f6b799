#pragma once
// TPropConvFamilyIDCEvent: what the reporting codes of an initiating-zone event of a plain
// conventional panel and of a Vox dialer share: the binding by event number, the help topic
// named after the event, the event's name that only the panel model writes and the three-digit
// contact-ID code. The event classes declare their properties (one 4/2 pair, or one for the
// activation and one for the restoral) and their defaults.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropConvFamilyIDCEvent : public TPropBase {
public:
    // helpFolder: the family's help folder ("TOR_CONV\", "TOR_VOX\").
    TPropConvFamilyIDCEvent(QObject* owner, const QString& helpFolder);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;
    // The topic of the event, by its name (property Event).
    QString HelpFileName(const QString& aPropName) override;

    int EventID = 0; // 1-based, set by the panel model
    TSetIDCEventProperty OnSetIDCEvent;
    TGetIDCEventProperty OnGetIDCEvent;
};

} // namespace zel
