#include "diagnostics/MappingError.h"

#include "schemas/SmallDocumentTemplates.h"

#include <stdexcept>

namespace zel {

namespace {
TMappingError* gMappingError = nullptr;
} // namespace

TMappingError& TMappingError::Create()
{
    if (!gMappingError)
        gMappingError = new TMappingError;
    if (!gMappingError->fLookup)
        gMappingError->fLookup = OpenLookupDataSet(QStringLiteral("MappingErrors_Lookup"), QStringLiteral("Value"));
    return *gMappingError;
}

TMappingError& TMappingError::Instance()
{
    if (!gMappingError)
        throw std::logic_error("Call Create() to instantiate TMappingError");
    return *gMappingError;
}

bool TMappingError::Exists() { return gMappingError != nullptr; }

void TMappingError::Free()
{
    delete gMappingError;
    gMappingError = nullptr;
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
