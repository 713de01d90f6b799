/*
 * Parses hexadecimal text into a fixed set of group bits and answers membership by 1-based number.
 * The last digit holds groups 1 to 4, so "12" sets groups 2 and 5.
 */
#include "reports/GroupMask.h"

namespace zel {

namespace {
int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}
} // namespace

TGroupMask::TGroupMask(const QString& hexText)
{
    int bit = 0;
    for (qsizetype i = hexText.size(); i-- > 0 && bit < Groups;) {
        const int digit = HexDigitValue(hexText[i]);
        // Skipped characters use up no bits, so a separator does not shift the groups.
        if (digit < 0)
            continue;
        for (int b = 0; b < 4 && bit < Groups; ++b, ++bit) {
            if (digit & (1 << b))
                fWords[std::size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
        }
    }
}

bool TGroupMask::Has(int group) const
{
    // Group 0, negative and too large numbers give false.
    const int bit = group - 1;
    return bit >= 0 && bit < Groups && (fWords[std::size_t(bit / 64)] >> (bit % 64)) & 1;
}

} // namespace zel
