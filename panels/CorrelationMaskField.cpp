#include "panels/CorrelationMaskField.h"

#include <algorithm>
#include <cstring>

namespace zel {

namespace {

int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The four bits of a hexadecimal digit in the opposite order: the digit's bit 0 is the group
// with the highest bit of its half byte.
constexpr quint8 ReversedNibble[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE, 0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};

} // namespace

QByteArray MaskToField(const QString& maskHex)
{
    static_assert(MaskFieldGroups % 4 == 0 && MaskFieldGroups <= 8 * MaskFieldLength);
    QByteArray field(MaskFieldLength, '\0');
    char* bytes = field.data();
    // Digit n from the right holds groups 4n + 1 to 4n + 4: the high half of byte n / 2 for an
    // even n, the low half for an odd one.
    int nibble = 0;
    for (qsizetype i = maskHex.size() - 1; i >= 0 && nibble < MaskFieldGroups / 4; --i) {
        const int digit = HexDigit(maskHex[i]);
        if (digit < 0)
            continue;
        const quint8 half = ReversedNibble[digit];
        bytes[nibble / 2] = char(quint8(bytes[nibble / 2]) | (nibble % 2 == 0 ? quint8(half << 4) : half));
        ++nibble;
    }
    return field;
}

QString FieldToMask(QByteArrayView view)
{
    qsizetype size = std::min<qsizetype>(view.size(), MaskFieldLength);
    // The digits run from the last byte down without leading zeros: zero bytes at the end give
    // none, and are passed over eight at a time.
    for (quint64 word = 0; size >= 8; size -= 8) {
        std::memcpy(&word, view.data() + size - 8, sizeof word);
        if (word != 0)
            break;
    }
    while (size > 0 && view[size - 1] == 0)
        --size;
    char16_t digits[2 * MaskFieldLength];
    qsizetype count = 0;
    for (qsizetype nibble = 2 * size - 1; nibble >= 0; --nibble) {
        const quint8 byte = quint8(view[nibble / 2]);
        const int digit = ReversedNibble[nibble % 2 == 0 ? byte >> 4 : byte & 0x0F];
        if (digit || count > 0)
            digits[count++] = char16_t(u"0123456789ABCDEF"[digit]);
    }
    return count == 0 ? QStringLiteral("0") : QString(reinterpret_cast<const QChar*>(digits), count);
}

} // namespace zel
