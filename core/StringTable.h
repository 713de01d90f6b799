#pragma once
// The program's own table of English texts. Every text the program may show translated has
// one entry: an identifier (the key under which a language file gives its translation) and
// the English text, letter for letter, leading and trailing blanks included. To add a text,
// add one line to the table in StringTable.cpp; identifiers must stay unique.

#include <span>

namespace zel {

struct TStringEntry {
    const char* Key;  // identifier, ASCII
    const char* Text; // English text, UTF-8
};

// The table in declaration order. A text may occur more than once; translation by wording
// takes the first occurrence.
std::span<const TStringEntry> ProgramStrings();

} // namespace zel
