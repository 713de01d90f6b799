/*
 * Serves ten lookup tables as text from built-in resources and lists them for the code that writes
 * them out. Each getter passes one fixed path to BuiltinResourceText, and LookupTableDocuments
 * pairs the getter with the bare file name its text goes under. A new table needs both a getter
 * and a row, since neither is derived from the other.
 */
#include "schemas/LookupTables.h"

#include "schemas/BuiltinResource.h"

namespace zel {

QString GetDeviceStateBitsLookup() { return BuiltinResourceText(QStringLiteral("lookups/DeviceStateBits_Lookup.XML")); }
QString GetDeviceStateBits4LoopLookup() { return BuiltinResourceText(QStringLiteral("lookups/DeviceStateBits_4Loop_Lookup.XML")); }
QString GetInternalSensorTroubleBitsLookup() { return BuiltinResourceText(QStringLiteral("lookups/InternalSensorTroubleBits_Lookup.XML")); }
QString GetInternalModuleTroubleBitsLookup() { return BuiltinResourceText(QStringLiteral("lookups/InternalModuleTroubleBits_Lookup.XML")); }
QString GetLoopStatusLookup() { return BuiltinResourceText(QStringLiteral("lookups/LoopStatus_Lookup.XML")); }
QString GetLoopStatus4LoopLookup() { return BuiltinResourceText(QStringLiteral("lookups/LoopStatus_4Loop_Lookup.XML")); }
QString GetMappingErrorsLookup() { return BuiltinResourceText(QStringLiteral("lookups/MappingErrors_Lookup.XML")); }
QString GetMessageCountersLookup() { return BuiltinResourceText(QStringLiteral("lookups/MessageCounters_Lookup.XML")); }
QString GetSystemStatusLookup() { return BuiltinResourceText(QStringLiteral("lookups/SystemStatus_Lookup.XML")); }
// The path and the last row of the list share one spelling, which the getter's own name does not
// follow.
QString GetInternalPointsTable() { return BuiltinResourceText(QStringLiteral("lookups/InternatlPoints.XML")); }

const TBuiltinDocuments& LookupTableDocuments()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rows hold function addresses, so building the list fetches no text.
    static const TBuiltinDocuments documents = {
        {"DeviceStateBits_Lookup.XML", &GetDeviceStateBitsLookup},
        {"DeviceStateBits_4Loop_Lookup.XML", &GetDeviceStateBits4LoopLookup},
        {"InternalSensorTroubleBits_Lookup.XML", &GetInternalSensorTroubleBitsLookup},
        {"InternalModuleTroubleBits_Lookup.XML", &GetInternalModuleTroubleBitsLookup},
        {"LoopStatus_Lookup.XML", &GetLoopStatusLookup},
        {"LoopStatus_4Loop_Lookup.XML", &GetLoopStatus4LoopLookup},
        {"MappingErrors_Lookup.XML", &GetMappingErrorsLookup},
        {"MessageCounters_Lookup.XML", &GetMessageCountersLookup},
        {"SystemStatus_Lookup.XML", &GetSystemStatusLookup},
        {"InternatlPoints.XML", &GetInternalPointsTable},
    };
    return documents;
}

} // namespace zel
