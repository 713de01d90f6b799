/*
 * Supplies the built-in device catalog tables as XML text, singly or through a list that pairs
 * each file name with its getter. The getters fetch their text by resource path through
 * BuiltinResourceText. The list refers to the getters without calling them, so building it loads
 * no table.
 */
#include "schemas/DeviceCatalogTables.h"

#include "schemas/BuiltinResource.h"

namespace zel {

QString GetModelsTable() { return BuiltinResourceText(QStringLiteral("tables/tblModels.XML")); }
QString GetModelsFerrowTable() { return BuiltinResourceText(QStringLiteral("tables/tblModelsFerrow.XML")); }
QString GetDeviceTypesTable() { return BuiltinResourceText(QStringLiteral("tables/tblDeviceTypes.XML")); }
QString GetDeviceTypeListsTable() { return BuiltinResourceText(QStringLiteral("tables/tblDeviceTypeLists.XML")); }
QString GetModelAddressTable() { return BuiltinResourceText(QStringLiteral("tables/tblModelAddress.XML")); }
QString GetModelPropertiesTable() { return BuiltinResourceText(QStringLiteral("tables/tblModelProperties.XML")); }
QString GetPropertyListsTable() { return BuiltinResourceText(QStringLiteral("tables/tblPropertyLists.XML")); }
QString GetPropertyTypesTable() { return BuiltinResourceText(QStringLiteral("tables/tblPropertyTypes.XML")); }
QString GetPropertyValuesTable() { return BuiltinResourceText(QStringLiteral("tables/tblPropertyValues.XML")); }

// The names listed here lack the "tables/" prefix that the getters put in their resource paths. A
// new table needs both a getter and an entry here, or code that walks the list will not find it.
const TBuiltinDocuments& DeviceCatalogTableDocuments()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid between calls.
    static const TBuiltinDocuments documents = {
        {"tblModels.XML", &GetModelsTable},
        {"tblModelsFerrow.XML", &GetModelsFerrowTable},
        {"tblDeviceTypes.XML", &GetDeviceTypesTable},
        {"tblDeviceTypeLists.XML", &GetDeviceTypeListsTable},
        {"tblModelAddress.XML", &GetModelAddressTable},
        {"tblModelProperties.XML", &GetModelPropertiesTable},
        {"tblPropertyLists.XML", &GetPropertyListsTable},
        {"tblPropertyTypes.XML", &GetPropertyTypesTable},
        {"tblPropertyValues.XML", &GetPropertyValuesTable},
    };
    return documents;
}

} // namespace zel
