/*
 * Turns hexadecimal text into a bit set of correlation groups and answers membership from it.
 */
#include "reports/addressable/GroupMask.h"

#include "core/BitArrayHelper.h"

namespace zel {


TGroupMask::TGroupMask(const QString& hexText)
{
    int bit = 0;
    for (qsizetype i = hexText.size(); i-- > 0 && bit < Groups;) {
        const QString bits = HexDigitBits(hexText[i]);
        if (bits.isEmpty())
            continue;
        const int digit = bits.toInt(nullptr, 2);
        // For "12" the digit 2 comes first and sets bit 1 (group 2), then the digit 1 sets bit 4
        // (group 5).
        for (int b = 0; b < 4 && bit < Groups; ++b, ++bit) {
            if (digit & (1 << b))
                fWords[std::size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
        }
    }
}

bool TGroupMask::Has(int group) const
{
    const int bit = group - 1;
    return bit >= 0 && bit < Groups && (fWords[std::size_t(bit / 64)] >> (bit % 64)) & 1;
}

} // namespace zel
