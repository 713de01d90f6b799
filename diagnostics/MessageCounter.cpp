/*
 * Ties the message counter holder to upload kind 5 and names message types through a lookup opened
 * by Create, which must come before Instance.
 */
#include "diagnostics/MessageCounter.h"

#include "schemas/SmallDocumentTemplates.h"

#include <stdexcept>

namespace zel {

TMessageCounter& TMessageCounter::Create()
{
    TMessageCounter& holder = Made();
    // An open lookup is kept on later calls; one that failed to open is tried again.
    if (!holder.fLookup)
        holder.fLookup =
            OpenLookupDataSet(QStringLiteral("MessageCounters_Lookup"), QStringLiteral("Value"));
    return holder;
}

TMessageCounter& TMessageCounter::Instance()
{
    if (!Exists())
        throw std::logic_error("Call Create() to instantiate TMessageCounter");
    return *Slot();
}

TMessageCounter::TMessageCounter()
    : TUploadHolder({5, &GetMessageCountersTemplate, &DecodeMessageCounters,
                     "Message counters ignored: no message counters file is open",
                     "Message counters reply of %d bytes is too short: ignored"})
{
}

QString TMessageCounter::MessageName(int messageType) const
{
    // Without an open lookup the name is empty, as for an unknown type.
    const TXmlRow* row = fLookup ? fLookup->FindKey(messageType) : nullptr;
    return row ? row->Text(QStringLiteral("Msg")) : QString();
}

} // namespace zel
