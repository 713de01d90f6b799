#include "core/StringTable.h"

namespace zel {

namespace {

// Identifier, English text.
const TStringEntry Entries[] = {
    {"SConversionError", "Conversion Error"},
};

} // namespace

std::span<const TStringEntry> ProgramStrings() { return Entries; }

} // namespace zel
