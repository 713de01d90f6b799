#pragma once
// The lookup tables of the addressable diagnostics and the internal point map, written into the
// program folder at start-up in the addressable channels. Each text begins with the declaration
// <?xml version="1.0" encoding="ISO-8859-1"?>; every value is an attribute of an item element,
// except in the internal point map, whose items hold the child elements CU_ID and PANEL_ID.
//
//   file                                    root / item                                      rows
//   DeviceStateBits_Lookup.XML              DeviceStateBits_Lookup / ..._LookupItem            32
//   DeviceStateBits_4Loop_Lookup.XML        (the same names)                                  32
//   InternalSensorTroubleBits_Lookup.XML    InternalSensorTroubleBits_Lookup / ...Item         32
//   InternalModuleTroubleBits_Lookup.XML    InternalModuleTroubleBits_Lookup / ...Item         32
//   LoopStatus_Lookup.XML                   LoopStatus_Lookup / LoopStatus_LookupItem          64
//   LoopStatus_4Loop_Lookup.XML             (the same names)                                 168
//   MappingErrors_Lookup.XML                MappingError_Lookup / MappingError_LookupItem      24
//   MessageCounters_Lookup.XML              MessageCounters_lookup / ..._lookupItem            76
//   SystemStatus_Lookup.XML                 SystemStatus_Lookup / SystemStatus_LookupItem      24
//   InternatlPoints.XML                     InternalPoints / InternalPoint                    111
//
// The point map pairs each system event ID of the addressable panel document (CU_ID) with the
// panel's own point number (PANEL_ID, 0 to 110 in file order). Its file name is spelled
// "InternatlPoints.XML" by every writer and reader.

#include "schemas/BuiltinDocument.h"

#include <QString>

namespace zel {

QString GetDeviceStateBitsLookup();
QString GetDeviceStateBits4LoopLookup();
QString GetInternalSensorTroubleBitsLookup();
QString GetInternalModuleTroubleBitsLookup();
QString GetLoopStatusLookup();
QString GetLoopStatus4LoopLookup();
QString GetMappingErrorsLookup();
QString GetMessageCountersLookup();
QString GetSystemStatusLookup();
QString GetInternalPointsTable();

// The ten files above, in the order the program writes them.
const TBuiltinDocuments& LookupTableDocuments();

} // namespace zel
