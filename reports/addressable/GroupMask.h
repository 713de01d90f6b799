#pragma once
// A correlation-group mask (199 groups) read once from its hexadecimal text, so that many
// masks can be compared quickly: group n is bit n - 1, the last hexadecimal digit holds
// groups 1 to 4. Characters that are not hexadecimal digits are skipped; bits above the
// mask's width are dropped.

#include <QString>
#include <array>
#include <cstdint>

namespace zel {

class TGroupMask {
public:
    static constexpr int Groups = 199;

    TGroupMask() = default;
    explicit TGroupMask(const QString& hexText);

    bool IsEmpty() const { return (fWords[0] | fWords[1] | fWords[2] | fWords[3]) == 0; }
    // True when the two masks share at least one group.
    bool Intersects(const TGroupMask& other) const
    {
        return ((fWords[0] & other.fWords[0]) | (fWords[1] & other.fWords[1]) | (fWords[2] & other.fWords[2]) |
                (fWords[3] & other.fWords[3])) != 0;
    }
    bool Has(int group) const;
    // Adds the groups of the other mask.
    TGroupMask& operator|=(const TGroupMask& other)
    {
        for (std::size_t i = 0; i < fWords.size(); ++i)
            fWords[i] |= other.fWords[i];
        return *this;
    }
    // The groups of both masks.
    TGroupMask United(const TGroupMask& other) const
    {
        TGroupMask result = *this;
        result |= other;
        return result;
    }

private:
    std::array<std::uint64_t, 4> fWords{};
};

} // namespace zel
