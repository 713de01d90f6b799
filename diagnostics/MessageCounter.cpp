#include "diagnostics/MessageCounter.h"

#include "schemas/SmallDocumentTemplates.h"

#include <stdexcept>

namespace zel {

namespace {
TMessageCounter* gMessageCounter = nullptr;
} // namespace

TMessageCounter& TMessageCounter::Create()
{
    if (!gMessageCounter)
        gMessageCounter = new TMessageCounter;
    if (!gMessageCounter->fLookup)
        gMessageCounter->fLookup =
            OpenLookupDataSet(QStringLiteral("MessageCounters_Lookup"), QStringLiteral("Value"));
    return *gMessageCounter;
}

TMessageCounter& TMessageCounter::Instance()
{
    if (!gMessageCounter)
        throw std::logic_error("Call Create() to instantiate TMessageCounter");
    return *gMessageCounter;
}

bool TMessageCounter::Exists() { return gMessageCounter != nullptr; }

void TMessageCounter::Free()
{
    delete gMessageCounter;
    gMessageCounter = nullptr;
}

TMessageCounter::TMessageCounter()
    : TUploadHolder({5, &GetMessageCountersTemplate, &DecodeMessageCounters,
                     "Message counters ignored: no message counters file is open",
                     "Message counters reply of %d bytes is too short: ignored"})
{
}

QString TMessageCounter::MessageName(int messageType) const
{
    const TXmlRow* row = fLookup ? fLookup->FindKey(messageType) : nullptr;
    return row ? row->Text(QStringLiteral("Msg")) : QString();
}

} // namespace zel
