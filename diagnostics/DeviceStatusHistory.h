#pragma once
// The device status history of the diagnostics window: the bound ".DSH" document
// (DeviceHistoryDocument), the three lookups that name the bits of a sample (device state bits,
// chosen by the panel's model; internal sensor and module trouble bits), and the sample built
// from a device as the last diagnostics read left it. Recording the samples and showing them
// are the window's.

#include "core/Enumerations.h"
#include "diagnostics/LookupDataSet.h"
#include "schemas/DeviceStatusHistoryDocument.h"

#include <QString>

namespace zel {

class TPropDevice;

// "DeviceStateBits_4Loop_Lookup" for the 4-loop models (QorC, KvrC, WydC), else
// "DeviceStateBits_Lookup".
QString DeviceStateBitsLookupName(TPanelType model);

// Opens the device state bits lookup of the panel's model at every call (so it follows the panel
// shown), the sensor and module trouble bit lookups once, each keyed on BitPosition, and writes
// the empty history document at historyFile when no file is there. A lookup that cannot be read
// raises (EXmlFileError, EXmlTransformError) and keeps the one open before; a history file that
// cannot be written raises EXmlFileError.
void OpenDeviceStatusLookups(TPanelType model, const QString& historyFile);

// The lookups opened so far; null before the first OpenDeviceStatusLookups.
const TLookupDataSet* DeviceStateBitsLookup();
const TLookupDataSet* SensorTroubleBitsLookup();
const TLookupDataSet* ModuleTroubleBitsLookup();

// The history document the window works on (null binding until it sets one).
IXMLDeviceStatusHistoryType DeviceHistoryDocument();
void SetDeviceHistoryDocument(const IXMLDeviceStatusHistoryType& document);

// Frees the lookups and the document (program end).
void CloseDeviceStatusHistory();

// Quality of a device: its response current x 100 / 38, rounded to the nearest integer (57
// gives 150).
int DeviceQuality(int responseCurrent);

// Fills a sample: DT the date-time text, D Dirty, L CoLifeTime, SB State_Bits and TB
// Internal_Trouble_Bits (unsigned), Q the quality. Reading the device may raise EConvertError
// when its stored response current is no number; the sample is then left unwritten.
void WriteDeviceStatusSample(IXMLValueType sample, TPropDevice& device, const QString& dateTimeText);

} // namespace zel
