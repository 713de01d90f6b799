#pragma once
// TPropConvFamilyIDCZone: what an initiating (IDC) zone of a plain conventional panel and of a
// Vox panel share: the binding to the panel by zone number and the metadata of the properties
// both have. The zone classes declare their properties (the zone types differ) and their own
// defaults and metadata.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropConvFamilyIDCZone : public TPropBase {
public:
    // helpFolder: the family's help folder ("TOR_CONV\", "TOR_VOX\").
    TPropConvFamilyIDCZone(QObject* owner, const QString& helpFolder);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int ZoneNum = 0; // 1-based, set by the panel model
    TSetIDCZoneProperty OnSetIDCZone;
    TGetIDCZoneProperty OnGetIDCZone;
};

} // namespace zel
