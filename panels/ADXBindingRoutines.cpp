#include "panels/ADXBindingRoutines.h"

#include "schemas/XmlError.h"

#include <algorithm>
#include <cstring>

namespace zel {

int IndexOfPropName(std::span<const char* const> table, const QString& name)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (name.compare(QLatin1String(table[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString StripEnumPrefix(const QString& valueName, const char* prefix)
{
    return valueName.mid(qsizetype(std::strlen(prefix)));
}

QString AddEnumPrefix(const QString& stored, const char* prefix)
{
    return QLatin1String(prefix) + stored;
}

QString BitsToNumberList(quint8 bits)
{
    // Every byte's list made once: each notification read and written asks for one.
    static const std::array<QString, 256> lists = [] {
        std::array<QString, 256> made;
        made[0] = QStringLiteral("None");
        for (int b = 1; b < 256; ++b) {
            QString list;
            for (int n = 1; n <= 8; ++n)
                if (b & (0x80 >> (n - 1))) {
                    if (!list.isEmpty())
                        list += u',';
                    list += QChar(u'0' + n);
                }
            made[size_t(b)] = list;
        }
        return made;
    }();
    return lists[bits];
}

quint8 NumberListToBits(const QString& list)
{
    if (list == QLatin1String("None"))
        return 0;
    // Read in place: each step looks at the text from pos on, as if what came before had been
    // removed.
    const QStringView all(list);
    quint8 bits = 0;
    for (qsizetype pos = 0; pos < all.size();) {
        const QStringView rest = all.sliced(pos);
        const qsizetype comma = rest.indexOf(u',');
        if (rest.size() == 1 || comma >= 0) {
            const QStringView part = rest.size() == 1 ? rest : rest.first(comma);
            int number = 0;
            if (part.size() == 1)
                number = part.at(0) >= u'0' && part.at(0) <= u'9' ? part.at(0).unicode() - u'0' : 0;
            else {
                bool ok = false;
                number = part.toInt(&ok);
                if (!ok)
                    number = 0;
            }
            if (number >= 1 && number <= 8)
                bits |= quint8(0x80 >> (number - 1));
        }
        pos += comma >= 0 ? comma + 1 : 1;
    }
    return bits;
}

std::array<int, 5> DotPositions(const QString& text)
{
    std::array<int, 5> positions{0, 0, 0, 0, int(text.size()) + 1};
    qsizetype from = 0;
    for (int i = 1; i <= 3; ++i) {
        const qsizetype dot = text.indexOf(u'.', from);
        if (dot < 0)
            break;
        positions[size_t(i)] = int(dot) + 1;
        from = dot + 1;
    }
    return positions;
}

QString IPOctet(const QString& text, int k)
{
    if (k < 1 || k > 4)
        return {};
    const std::array<int, 5> b = DotPositions(text);
    const int first = b[size_t(k - 1)];       // 1-based position of the boundary before
    const int length = b[size_t(k)] - first - 1;
    return length > 0 ? text.mid(first, length) : QString();
}

QString ReplaceIPOctet(const QString& text, int k, const QString& value)
{
    if (k < 1 || k > 4)
        return text;
    const std::array<int, 5> b = DotPositions(text);
    const int first = b[size_t(k - 1)];
    const int length = std::max(0, b[size_t(k)] - first - 1);
    QString result = text;
    result.replace(first, length, value);
    return result;
}

int DecimalOf(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EXmlConversionError("String", "Integer");
    return value;
}

quint32 JoinOctets(quint8 octet1, quint8 octet2, quint8 octet3, quint8 octet4)
{
    return quint32(octet1) | quint32(octet2) << 8 | quint32(octet3) << 16 | quint32(octet4) << 24;
}

std::array<quint8, 4> SplitOctets(quint32 value)
{
    return {quint8(value), quint8(value >> 8), quint8(value >> 16), quint8(value >> 24)};
}

} // namespace zel
