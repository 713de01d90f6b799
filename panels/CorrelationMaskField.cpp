#include "panels/CorrelationMaskField.h"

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

} // namespace

QByteArray MaskToField(const QString& maskHex)
{
    QByteArray field(MaskFieldLength, '\0');
    int bit = 0;
    for (qsizetype i = maskHex.size() - 1; i >= 0 && bit < MaskFieldGroups; --i) {
        const int digit = HexDigit(maskHex[i]);
        if (digit < 0)
            continue;
        for (int b = 0; b < 4 && bit < MaskFieldGroups; ++b, ++bit)
            SetFieldBit(field, bit, digit & (1 << b));
    }
    return field;
}

QString FieldToMask(QByteArrayView view)
{
    const QByteArray field = view.first(std::min<qsizetype>(view.size(), MaskFieldLength)).toByteArray();
    const int bits = int(field.size()) * 8;
    QString hex;
    for (int nibble = (bits + 3) / 4 - 1; nibble >= 0; --nibble) {
        int digit = 0;
        for (int b = 0; b < 4; ++b)
            if (FieldBit(field, nibble * 4 + b))
                digit |= 1 << b;
        if (digit || !hex.isEmpty())
            hex.append(QLatin1Char("0123456789ABCDEF"[digit]));
    }
    return hex.isEmpty() ? QStringLiteral("0") : hex;
}

} // namespace zel
