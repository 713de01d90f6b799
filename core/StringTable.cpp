#include "core/StringTable.h"

#include "core/CommTexts.h"
#include "core/TextCatalogue.h"

#include <iterator>
#include <vector>

namespace zel {

namespace {

// Identifier, English text.
const TStringEntry Entries[] = {
    {"SConversionError", "Conversion Error"},
};

} // namespace

std::span<const TStringEntry> ProgramStrings()
{
    // The entries above, the translatable text catalogue (TextCatalogue.h), then the texts of the
    // panel communication (CommTexts.h).
    static const std::vector<TStringEntry> all = [] {
        std::vector<TStringEntry> v(std::begin(Entries), std::end(Entries));
        const std::span<const TStringEntry> catalogue = TextCatalogueStrings();
        v.insert(v.end(), catalogue.begin(), catalogue.end());
        const std::span<const TStringEntry> comm = CommTextStrings();
        v.insert(v.end(), comm.begin(), comm.end());
        return v;
    }();
    return all;
}

} // namespace zel
