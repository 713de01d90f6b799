#pragma once
// Tables keyed by property and attribute names, looked up on every read and write of a bound
// property. The hash reads the name's UTF-16 units in place, eight bytes at a step (utf16()
// would copy a literal's text, whose data is not writable, on every look-up), and is cheaper
// than a general-purpose byte hash for these short, fixed names. A table can be asked with a
// QStringView, so a name need not be made into a QString to be looked up.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace zel {

struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(QStringView name) const noexcept
    {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const char* bytes = reinterpret_cast<const char*>(name.utf16());
        std::size_t left = std::size_t(name.size()) * sizeof(char16_t);
        std::uint64_t hash = left * kMultiplier;
        for (; left >= 8; bytes += 8, left -= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            hash = ((hash << 5 | hash >> 59) ^ word) * kMultiplier;
        }
        if (left > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, left);
            hash = ((hash << 5 | hash >> 59) ^ word) * kMultiplier;
        }
        return std::size_t(hash ^ hash >> 29);
    }
};

struct TNameEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

template <class T> using TNameMap = std::unordered_map<QString, T, TNameHash, TNameEqual>;

} // namespace zel
