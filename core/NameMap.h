#pragma once
// Tables keyed by property and attribute names, looked up on every read and write of a bound
// property: a plain hash of the name's UTF-16 units, cheaper than the seeded hash of QHash for
// these short, fixed names. The units are read in place: utf16() would copy a literal's text
// (its data is not writable) on every look-up.

#include <QString>

#include <string_view>
#include <unordered_map>

namespace zel {

struct TNameHash {
    std::size_t operator()(const QString& name) const noexcept
    {
        return std::hash<std::u16string_view>{}(
            std::u16string_view(reinterpret_cast<const char16_t*>(name.constData()), std::size_t(name.size())));
    }
};

template <class T> using TNameMap = std::unordered_map<QString, T, TNameHash>;

} // namespace zel
