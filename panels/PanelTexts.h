#pragma once
// Texts the panel objects of every family show or keep as last error (English; translated
// through the string table where they are used).

namespace zel {

// The refusals of a rename, as the user sees them.
inline constexpr const char* PanelNameBlankText = "Panel Name Cannot be Blank";
inline constexpr const char* PanelNameNotUniqueText = "Panel name must be unique";
inline constexpr const char* PanelNameNotValidText = "Panel name is not valid";
// Open failures.
inline constexpr const char* FileDoesNotExistText = " File does not exist!";
inline constexpr const char* CannotParseDataText = "Cannot parse data";

} // namespace zel
