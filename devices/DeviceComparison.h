#pragma once
// How a device found on a loop (the mapping panel's, "actual") compares with its configured
// counterpart ("expected"): property by property on their display texts, and as the one colour
// of its loop map cell. Shared by the loop map and the actual-versus-expected window.

#include "devices/MapObj.h"
#include "devices/MappingInfoList.h"

#include <QString>
#include <array>

namespace zel {

class TADXPanel;
class TPropDevice;

// The colours of the loop map cells, each with its legend caption.
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clReconciled = 16744448; // blue 255, green 128, red 0
inline constexpr TColor clReleasing = 33023;     // red 255, green 128, blue 0

struct TLegendEntry {
    const char* Caption;
    TColor Color;
};
// "Matched", "Error", "Warning", "Reconciled", "Unconfigured", "Comm Fault", "Releasing".
const std::array<TLegendEntry, 7>& MapLegend();

// Device model 43: the releasing module (six addresses).
inline constexpr int ReleasingModel = 43;

// How one property of the two devices differs.
enum class TRowDifference { Same, Error, Warning, BaseRelaySounder };

// The display text a comparison uses: translated, with "N/A" read as "No" for the verification
// settings of a verified smoke detector and the alternative operation of the heat detectors
// with supervisory smoke.
QString ComparedText(TPropDevice* device, const QString& propName);

// Property propName of the found device against the expected device's property of that name.
// Device_Address, Model, Device_Type and (when serialIsError) Serial_Number are errors, any
// other difference a warning; a Base of "Relay" found against "Sounder" expected is reported
// apart. Serial_Number with serialIsError false counts as the same.
TRowDifference CompareProperty(TPropDevice* actual, TPropDevice* expected, const QString& propName,
                               bool serialIsError);

// The colour of a found device's map cell: grey when not communicating, the reconciled colour
// once accepted, else by its expected device found in matchMode on the loop of the configured
// panel (fuchsia or, for a releasing module, the releasing colour when there is none; red for a
// detector against a module; else red, yellow or white by its properties).
TColor DeviceCellColor(TPropDevice* found, TADXPanel* expectedPanel, int loop, TMatchMode matchMode,
                       bool serialNumbersSupported);
// Red, yellow or white for a pair of one class, property by property of the found device.
TColor ComparedColor(TPropDevice* found, TPropDevice* expected, bool serialNumbersSupported);

// True when a device of one class (detector, module) faces one of the other.
bool ClassesDiffer(TPropDevice* a, TPropDevice* b);

} // namespace zel
