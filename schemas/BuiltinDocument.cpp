/*
 * Looks a file name up by walking five lists of built-in documents in a fixed order and returning
 * the first entry whose name matches, so an earlier list wins over a later one.
 */
#include "schemas/BuiltinDocument.h"

#include "schemas/DeviceCatalogTables.h"
#include "schemas/LookupTables.h"
#include "schemas/ReportTransforms.h"

namespace zel {

const TBuiltinDocument* FindBuiltinDocument(const QString& fileName)
{
    static const TBuiltinDocuments* const lists[] = {
        &StartupTransformDocuments(), &DeviceCatalogTableDocuments(), &LookupTableDocuments(),
        &LookupTransformDocuments(), &OnDemandTransformDocuments()};
    for (const TBuiltinDocuments* list : lists)
        for (const TBuiltinDocument& d : *list)
            if (fileName.compare(QLatin1String(d.FileName), Qt::CaseInsensitive) == 0)
                return &d;
    return nullptr;
}

} // namespace zel
