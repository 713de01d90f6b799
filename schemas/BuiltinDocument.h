#pragma once
// A built-in document that is written to the program folder under a fixed file name: the name
// and the operation that gives its text. The lookup tables (LookupTables.h), the device catalog
// tables (DeviceCatalogTables.h) and the transformations (ReportTransforms.h) each list theirs in
// the order the program writes them.

#include <QString>
#include <vector>

namespace zel {

struct TBuiltinDocument {
    const char* FileName;
    QString (*Text)();
};

using TBuiltinDocuments = std::vector<TBuiltinDocument>;

// The document of those lists written under a file name, the name compared without regard to
// letter case ("DeviceStatus_ToXml.XTR" finds "DeviceStatus_ToXML.XTR"); null when none is.
const TBuiltinDocument* FindBuiltinDocument(const QString& fileName);

} // namespace zel
