#include "schemas/InternalPointsDocument.h"

#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "schemas/DocumentWriters.h"
#include "schemas/LookupTables.h"

namespace zel {

IXMLInternalPoints LoadInternalPoints(const QString& fileName)
{
    // Read through lookups that load the file again, never through bound objects.
    return LoadDocument<TXMLInternalPointsType>(fileName, TDocumentUse::Standalone);
}

IXMLInternalPoints OpenInternalPointsFile()
{
    const QString path = TADXFiles::Instance().InternalPointsFile();
    const QString onDisk = FindFileNoCase(path);
    const QString fileName = onDisk.isEmpty() ? path : onDisk;
    WriteDocumentIfMissing(fileName, GetInternalPointsTable());
    return LoadInternalPoints(fileName);
}

} // namespace zel
