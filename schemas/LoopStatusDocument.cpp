/*
 * Maps byte numbers to attribute names and counts an item's attributes, so callers can tell short
 * items from full ones.
 */
#include "schemas/LoopStatusDocument.h"

namespace zel {

const char* TXMLLoopStatusItemType::ByteName(int n)
{
    static constexpr const char* kNames[kByteCount] = {
        "B1",  "B2",  "B3",  "B4",  "B5",  "B6",  "B7",  "B8",  "B9",  "B10", "B11",
        "B12", "B13", "B14", "B15", "B16", "B17", "B18", "B19", "B20", "B21",
    };
    if (n < 1 || n > kByteCount)
        throw EXmlIndexError(n);
    return kNames[n - 1];
}

int TXMLLoopStatusItemType::AttributeCount() const
{
    int count = 0;
    // DateTime with B1 to B8 gives 9; with B1 to B21 it gives 22.
    for (pugi::xml_attribute a = Node().first_attribute(); a; a = a.next_attribute())
        ++count;
    return count;
}

} // namespace zel
