#pragma once
// The texts of the panel communication (addressable link, trace, firmware server) that a
// technician reads: part of the program's string table (StringTable.h), identifiers
// "SComm_<n>".

#include "core/StringTable.h"

#include <span>

namespace zel {

std::span<const TStringEntry> CommTextStrings();

} // namespace zel
