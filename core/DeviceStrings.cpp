/*
 * Keeps the loop-device texts in one constant table that pairs an identifier with its English
 * text, and hands the table out as a view without copying it.
 */
#include "core/DeviceStrings.h"

namespace zel {

namespace {

// Two placeholder styles occur, and each needs its own way of filling. "%d" marks are replaced
// strictly in order, as FillNumbers does: SDev_011 with 1 and 99 gives "Value must be between 1
// and 99". The "%1" marks are numbered for QString::arg, so a translation may reorder them.
const TStringEntry Entries[] = {
    {"SDev_001", "Disable"},
    {"SDev_002", "Maintenance Alert"},
    {"SDev_003", "Pre Alarm"},
    {"SDev_004", "Test"},
    {"SDev_005", "Trouble"},
    {"SDev_006", "Device Address"},
    {"SDev_007", "Serial number must be 10 digits"},
    {"SDev_008", "Duplicate Serial Number"},
    {"SDev_009", "Invalid Serial Number"},
    {"SDev_010", "Coder"},
    {"SDev_011", "Value must be between %d and %d"},
    {"SDev_012", "Sensitivity"},
    {"SDev_013", "Alt Sensitivity"},
    {"SDev_014", "Alt PreAlarm"},
    {"SDev_015", "Verification"},
    {"SDev_016", "Alt Verification"},
    {"SDev_017", "Base"},
    {"SDev_018", "Follow"},
    {"SDev_019", "Follow CO"},
    {"SDev_020", "Operation"},
    {"SDev_021", "Alt Operation"},
    {"SDev_022", "Most"},
    {"SDev_023", "More"},
    {"SDev_024", "Normal"},
    {"SDev_025", "Less"},
    {"SDev_026", "Least"},
    {"SDev_027", "Head"},
    {"SDev_028", "Alarm and Verify"},
    {"SDev_029", "Alarm and Pre Alarm"},
    {"SDev_030", "Riser"},
    {"SDev_031", "Duplicates not allowed"},
    {"SDev_032", "Loop %1: the address \"%2\" is no number"},
    {"SDev_033", "Loop %1, address %2: unknown device model \"%3\""},
    {"SDev_034", "Loop %1, address %2: a second device at this address is not listed"},
    {"SDev_035", "Loop %1, address %2: the device cannot be listed"},
    {"SDev_036", "The number of loops \"%1\" is no number"},
};

} // namespace

// The span points into the static array, so it stays valid after the call returns.
std::span<const TStringEntry> DeviceStrings() { return Entries; }

} // namespace zel
