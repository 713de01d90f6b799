#include "core/MetaList.h"

#include <algorithm>

namespace zel {

namespace {

// QString::compare without regard to case. Qt folds each character on its own and orders by the
// first folded character that differs, then by length: a plain ASCII character is folded here
// (A to Z to lower case), a pair with any other character is left to Qt.
int CompareIgnoringCase(const QString& a, const QString& b)
{
    const auto* x = reinterpret_cast<const char16_t*>(a.constData());
    const auto* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = x[i], d = y[i];
        if (c == d)
            continue;
        if ((c | d) >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d + 32);
        if (c != d)
            return c < d ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool LessIgnoringCase(const QString& a, const QString& b) { return CompareIgnoringCase(a, b) < 0; }

} // namespace

int TSortedNameList::IndexOf(const QString& key) const
{
    auto it = std::lower_bound(items_.cbegin(), items_.cend(), key, LessIgnoringCase);
    if (it != items_.cend() && CompareIgnoringCase(*it, key) == 0)
        return static_cast<int>(it - items_.cbegin());
    return -1;
}

bool TSortedNameList::Add(const QString& key)
{
    auto it = std::lower_bound(items_.cbegin(), items_.cend(), key, LessIgnoringCase);
    if (it != items_.cend() && CompareIgnoringCase(*it, key) == 0)
        return false;
    items_.insert(it - items_.cbegin(), key);
    return true;
}

bool TSortedNameList::Remove(const QString& key)
{
    const int i = IndexOf(key);
    if (i < 0)
        return false;
    items_.removeAt(i);
    return true;
}

} // namespace zel
