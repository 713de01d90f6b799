#pragma once
// TPropConvFamilyNACZone: what a notification (NAC) circuit of a plain conventional panel and of
// a Vox panel share: the binding to the panel by circuit number and the metadata of the
// properties both have. The circuit classes declare their properties (output types and classes
// differ) and their own defaults, metadata and rules.

#include "core/IndexedEvents.h"
#include "core/PropBase.h"

namespace zel {

class TPropConvFamilyNACZone : public TPropBase {
public:
    // helpFolder: the family's help folder ("TOR_CONV\", "TOR_VOX\").
    TPropConvFamilyNACZone(QObject* owner, const QString& helpFolder);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int ZoneNum = 0; // 1-based, set by the panel model
    TSetNACZoneProperty OnSetNACZone;
    TGetNACZoneProperty OnGetNACZone;
};

} // namespace zel
