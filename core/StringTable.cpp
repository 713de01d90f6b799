/*
 * Joins the panel link texts listed here with those of the text catalogue into one table, built at
 * the first call and kept for the whole run. Position in that table matters: TResStrings stores
 * translations by index, and a wording that occurs twice is translated through its first entry.
 * The blanks, line breaks and %1 marks are part of each text, because lookup by wording compares
 * everything but case.
 */
#include "core/StringTable.h"

#include "core/TextCatalogue.h"

#include <iterator>
#include <vector>

namespace zel {

namespace {

// Identifier, English text.
const TStringEntry Entries[] = {
    {"SConversionError", "Conversion Error"},
    // conventional panel link
    {"SConvLink01", "Please put in the program jumper or \r\nenable the unattended download mode"},
    {"SConvLink02", "Packet CRC Error"},
    {"SConvLink03", "Panel Write Error"},
    {"SConvLink04", "Error writing Dialer Account "},
    {"SConvLink05", "Error changing access code"},
    {"SConvLink06", "Error Reading event History"},
    {"SConvLink07", "Error Writing IDC"},
    {"SConvLink08", "Error Writing IDC Text "},
    {"SConvLink09", "Error Writing NAC "},
    {"SConvLink10", "Error reading Dialer Account "},
    {"SConvLink11", "Error Reading Dialer Settings"},
    {"SConvLink12", "Error Reading System Event 1"},
    {"SConvLink13", "Error Reading System Event 2"},
    {"SConvLink14", "Error Reading System Event 3"},
    {"SConvLink15", "Error reading IDC"},
    {"SConvLink16", "Error Reading Dialer NAC"},
    {"SConvLink17", "Error Writing to NAC/IDC Restore Code"},
    {"SConvLink18", "Error Reading restore code "},
    {"SConvLink19", "Error Writing LCD"},
    {"SConvLink20", "Error Reading LCD "},
    {"SConvLink21", "Error Reading LCD Text"},
    {"SConvLink22", "Panel Mismatched"},
    {"SConvLink23", "Project Panel is a "},
    {"SConvLink24", "Connected Panel is a "},
    {"SConvLink25", "Dialer Mismatchted"},
    {"SConvLink26", "Project dialer is a T-DACT"},
    {"SConvLink27", "Project dialer is a TORDACT"},
    {"SConvLink28", "Panel dialer is a TORDACT"},
    {"SConvLink29", "Panel dialer is a T-DACT"},
    {"SConvLink30", "%1 %2: %3 does not fit the panel (%4 to %5)"},
    {"SConvLink31", "%1 %2 does not fit the panel: more than %3 characters"},
    {"SConvLink32", "%1 Account_ID must be 4 hexadecimal digits"},
    {"SConvLink33", "%1 CID must be 3 digits"},
    {"SConvLink34", "%1 %2: unknown code %3 from the panel, value kept"},
    {"SConvLink35", "%1: %2 bytes received, %3 expected"},
    {"SConvLink36", "Panel image"},
    {"SConvLink37", "Remote modules"},
    {"SConvLink38", "Invalid Panel"},
    {"SConvLink39", "The status of the panel cannot be stored"},
    {"SConvLink40", "Enabled"},
    {"SConvLink41", "Disabled"},
    {"SConvLink42", "Panel status"},
    {"SConvLink43", "Event history"},
    {"SConvLink44", "The event history of the panel cannot be stored"},
    {"SConvLink45", "The third part of the system events is only read"},
    {"SConvLink46", "Dialer memory"},
};

} // namespace

// The span points into a static vector that is never changed after it is built, so callers may
// keep it until the program ends.
std::span<const TStringEntry> ProgramStrings()
{
    // The entries above, then the translatable text catalogue (TextCatalogue.h).
    static const std::vector<TStringEntry> all = [] {
        // Copies the pointer pairs, not the characters, so the catalogue's strings must stay alive
        // as long as this table.
        std::vector<TStringEntry> v(std::begin(Entries), std::end(Entries));
        const std::span<const TStringEntry> catalogue = TextCatalogueStrings();
        // Appended after the local entries, so a wording found in both is translated through the
        // local one.
        v.insert(v.end(), catalogue.begin(), catalogue.end());
        return v;
    }();
    return all;
}

} // namespace zel
