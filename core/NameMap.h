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
        const char* bytes = reinterpret_cast<const char*>(name.utf16());
        const std::size_t size = std::size_t(name.size()) * sizeof(char16_t);
        std::uint64_t hash = size * kMultiplier;
        if (size >= 8) {
            // Whole words, then the last eight bytes (overlapping the words before when the size
            // is not a multiple of eight).
            std::size_t at = 0;
            for (; at + 8 <= size; at += 8)
                hash = Mix(hash, Word(bytes + at));
            if (at < size)
                hash = Mix(hash, Word(bytes + size - 8));
        } else {
            std::uint64_t word = 0;
            for (std::size_t at = 0; at < size; ++at)
                word = word << 8 | std::uint8_t(bytes[at]);
            hash = Mix(hash, word);
        }
        return std::size_t(hash ^ hash >> 29);
    }

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    static std::uint64_t Word(const char* bytes) noexcept
    {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        return word;
    }
    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) noexcept
    {
        return ((hash << 5 | hash >> 59) ^ word) * kMultiplier;
    }
};

struct TNameEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

template <class T> using TNameMap = std::unordered_map<QString, T, TNameHash, TNameEqual>;

} // namespace zel
