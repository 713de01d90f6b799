#pragma once
// TMappingError: the process-wide holder of the mapping errors of the panel the diagnostics
// window shows (upload kind 2). Each reply appends its eight entries to the bound ".DME"
// document; the window empties the document before a diagnostic read (ClearXML) and saves it
// when the read ends. The mapping error lookup ("MappingErrors_Lookup", keyed on Value) names
// each error code.

#include "diagnostics/LookupDataSet.h"
#include "diagnostics/UploadHolder.h"
#include "schemas/MappingErrorsDocument.h"

namespace zel {

class TMappingError : public TUploadHolder<IXMLMappingErrorsType>, public TProcessWide<TMappingError> {
    friend class TProcessWide<TMappingError>;

public:
    // Makes the instance when there is none and opens the lookup when it is not open yet; a
    // lookup that cannot be read raises (EXmlFileError, EXmlTransformError) and leaves the
    // instance without it.
    static TMappingError& Create();
    // The instance; raises std::logic_error "Call Create() to instantiate TMappingError"
    // before Create.
    static TMappingError& Instance();

    // Removes every entry and saves.
    void ClearXML() { fDocument.Clear(); }

    // The lookup rows (Value, MapError, Description, Data1, Data2, Sol); null when not open.
    const TLookupDataSet* Lookup() const { return fLookup.get(); }
    // The Description of the entry's error code; empty for a null entry, a code without a row
    // or no lookup. The caller translates it.
    QString GetMappingErrorDescription(const IXMLMappingErrorType& entry) const;

private:
    TMappingError();
    ~TMappingError() = default;

    std::shared_ptr<TLookupDataSet> fLookup;
};

} // namespace zel
