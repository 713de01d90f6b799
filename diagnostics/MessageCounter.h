#pragma once
// TMessageCounter: the process-wide holder of the message counters of the panel the diagnostics
// window shows (upload kind 5). Each reply appends its four counters to the bound ".DMC"
// document; the window empties it before a diagnostic read (ClearXML) and saves it when the read
// ends. The message counter lookup ("MessageCounters_Lookup", keyed on Value) names each
// message type.

#include "diagnostics/LookupDataSet.h"
#include "diagnostics/UploadHolder.h"
#include "schemas/MessageCountersDocument.h"

namespace zel {

class TMessageCounter : public TUploadHolder<IXMLMessageCountersType>, public TProcessWide<TMessageCounter> {
    friend class TProcessWide<TMessageCounter>;

public:
    // Makes the instance when there is none and opens the lookup when it is not open yet (a
    // lookup that cannot be read raises and leaves the instance without it).
    static TMessageCounter& Create();
    // The instance; raises std::logic_error "Call Create() to instantiate TMessageCounter"
    // before Create.
    static TMessageCounter& Instance();

    // Removes every counter and saves.
    void ClearXML() { fDocument.Clear(); }

    // The lookup rows (Value, DisplayMsg, Msg); null when not open.
    const TLookupDataSet* Lookup() const { return fLookup.get(); }
    // The Msg of a message type; empty when the lookup has no row for it.
    QString MessageName(int messageType) const;

private:
    TMessageCounter();
    ~TMessageCounter() = default;

    std::shared_ptr<TLookupDataSet> fLookup;
};

} // namespace zel
