#pragma once
// The texts of the loop devices and the device catalog (captions, value texts, messages), part
// of the program's string table (StringTable.h); identifiers "SDev_<n>".

#include "core/StringTable.h"

#include <span>

namespace zel {

std::span<const TStringEntry> DeviceStrings();

} // namespace zel
