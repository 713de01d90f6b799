#pragma once
// Byte strings written as the lists of numbers the tests read them from.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <initializer_list>

namespace zel::test {

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += char(v);
    return out;
}

// count bytes of no meaning, the same for the same seed (a linear congruential sequence).
inline QByteArray RandomBytes(int count, quint32 seed = 0x2545F491)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        out += char(seed >> 24);
    }
    return out;
}

// A saved panel file without its save stamp (the LastModified attribute each save writes).
inline QByteArray WithoutSaveStamp(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).remove(QRegularExpression(QStringLiteral(" LastModified=\"[^\"]*\""))).toLatin1();
}

} // namespace zel::test
