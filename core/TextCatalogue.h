#pragma once
// The translatable text catalogue: English texts that the program does not fetch by an
// identifier but shows from data (lookup documents, the device catalog, panel files), declares
// with the configuration objects or derives from their names (captions, value texts, messages)
// or composes at run time (" for ", " to "), so that translation by wording finds them. Every
// literal text the code hands to the translation must be here: the generator
// (scripts/builtin/gen_text_catalogue.py) refuses to write the catalogue otherwise. Part of the
// program's string table (StringTable.h); each text letter for letter, leading and trailing
// blanks included, identifiers "SCat<block>_<n>".

#include "core/StringTable.h"

#include <span>

namespace zel {

std::span<const TStringEntry> TextCatalogueStrings();

} // namespace zel
