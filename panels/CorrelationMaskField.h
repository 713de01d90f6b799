#pragma once
// The 25-byte form of a correlation mask in panel blocks and device records: bit k of the
// hexadecimal mask text (group k + 1) is bit 7 - k mod 8 of byte k div 8, so the first byte
// holds groups 1 to 8 with group 1 in its top bit. Bits above group 200 are not stored.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zel {

constexpr int MaskFieldLength = 25;
constexpr int MaskFieldGroups = 200;

// Characters that are not hexadecimal digits are skipped.
QByteArray MaskToField(const QString& maskHex);
// Upper-case hexadecimal digits without leading zeros; "0" for an empty mask.
QString FieldToMask(QByteArrayView field);
// Whether group bit k (0-based) is set in the field.
inline bool FieldBit(const QByteArray& field, int k)
{
    return k >= 0 && k / 8 < field.size() && (quint8(field[k / 8]) & (0x80 >> (k % 8)));
}
inline void SetFieldBit(QByteArray& field, int k, bool on)
{
    if (k < 0 || k / 8 >= field.size())
        return;
    const quint8 m = quint8(0x80 >> (k % 8));
    field[k / 8] = char(on ? (quint8(field[k / 8]) | m) : (quint8(field[k / 8]) & ~m));
}

} // namespace zel
