#pragma once
// Byte strings written as the lists of numbers the tests read them from.

#include <QByteArray>
#include <initializer_list>

namespace zel::test {

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += char(v);
    return out;
}

} // namespace zel::test
