/*
 * Ties the mapping error holder to upload kind 2 and turns error codes into descriptions through a
 * lookup that Create opens. Create must run before Instance.
 */
#include "diagnostics/MappingError.h"

#include "schemas/SmallDocumentTemplates.h"

#include <stdexcept>

namespace zel {

TMappingError& TMappingError::Create()
{
    TMappingError& holder = Made();
    // fLookup stays null when opening raises, so the next Create tries again though the instance
    // already exists.
    if (!holder.fLookup)
        holder.fLookup = OpenLookupDataSet(QStringLiteral("MappingErrors_Lookup"), QStringLiteral("Value"));
    return holder;
}

TMappingError& TMappingError::Instance()
{
    // Tested first, because the slot holds nothing to dereference before Create.
    if (!Exists())
        throw std::logic_error("Call Create() to instantiate TMappingError");
    return *Slot();
}

TMappingError::TMappingError()
    : TUploadHolder({2, &GetMappingErrorsTemplate, &DecodeMappingErrors,
                     "Mapping errors ignored: no mapping errors file is open",
                     "Mapping errors reply of %d bytes is too short: ignored"})
{
}

QString TMappingError::GetMappingErrorDescription(const IXMLMappingErrorType& entry) const
{
    if (entry.IsNull() || !fLookup)
        return {};
    // The code is compared as the text the document holds.
    const TXmlRow* row = fLookup->FindKey(entry.GetAttribute("Error"));
    return row ? row->Text(QStringLiteral("Description")) : QString();
}

} // namespace zel
