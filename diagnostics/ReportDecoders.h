#pragma once
// The decoders of the addressable panel's report uploads: event history and walk test pages,
// device status pages and sensitivity pages, each appended to its bound report document.
// Numbers of more than one byte are big-endian. Each decoder reads only whole records: a
// reply too short for its header changes nothing, and bytes that do not fill a record are
// left out. A record that fails midway gets the Message "Error Retrieving Record" (names'
// text), keeps what was already written, and decoding goes on with the next one.

#include "diagnostics/ReportNameTables.h"
#include "schemas/DeviceStatusReportDocument.h"
#include "schemas/HistoryReportDocument.h"
#include "schemas/SensitivityReportDocument.h"

#include <QByteArrayView>
#include <functional>
#include <optional>

namespace zel {

// History and walk test: records of 79 bytes from the first byte of the reply.
constexpr int kHistoryRecordSize = 79;
// Device status and sensitivity: a header of 3 bytes (device index and loop of the page), then
// records of 60 and 58 bytes.
constexpr int kReportPageHeaderSize = 3;
constexpr int kDeviceStatusRecordSize = 60;
constexpr int kSensitivityRecordSize = 58;
// Device status records of a loop above this are skipped.
constexpr int kDeviceStatusMaxLoop = 4;
// The loops whose configured devices a history record may name (the panel's device lists).
constexpr int kHistoryLookupMaxLoop = 8;

// The model number of the configured device at a loop (1 to 8) and address (from 1); none when
// no device is configured there. May throw when the device's stored model cannot be read.
using TDeviceModelLookup = std::function<std::optional<int>(int loop, int address)>;

// Appends one Record per record of the reply and set bit of its trouble mask (bit 0 first), or
// one Record when the mask is 0. A record on a loop from 1 to 8 consults lookup for the trouble
// text "General Fault" (an empty lookup finds no device). Returns the number of Records added.
int DecodeHistoryReply(IXMLHistoryType history, QByteArrayView reply, const TReportNameTables& names,
                       const TDeviceModelLookup& lookup);

// Appends one Record per device record and set bit 0 to 30 of its state mask (lowest first);
// records of loops above 4 are skipped. Returns the number of Records added.
int DecodeDeviceStatusReply(IXMLDeviceStatusReportType status, QByteArrayView reply,
                            const TReportNameTables& names);

// Appends one Record per device record. Returns the number of Records added.
int DecodeSensitivityReply(IXMLSensitivityType sensitivity, QByteArrayView reply,
                           const TReportNameTables& names);

// The label of a CO cell's life value: "N/A" for 0xFFFF, else the label of the first threshold
// (2190 "0", 2160 "<1", ... 182 ">60") not above the value, ">66" below all of them.
QString CoLifeTimeLabel(int value);

// The sensitivity class byte of a sensitivity record.
enum class TSensitivityType { NA, Most, More, Normal, Less, Least };

// The stored name of a sensitivity class byte: "N/A", "Most", "More", "Normal", "Less",
// "Least" for 0 to 5, "Invalid " and the number above.
QString SensitivityClassName(int value);

} // namespace zel
