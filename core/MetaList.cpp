/*
 * Look-up, insertion and removal all find their place by binary search under CompareNames, so the
 * list must stay sorted by that same ordering.
 */
#include "core/MetaList.h"

#include <algorithm>

namespace zel {

namespace {

bool LessIgnoringCase(const QString& a, const QString& b) { return CompareNames(a, b) < 0; }

} // namespace

int TSortedNameList::IndexOf(const QString& key) const
{
    auto it = std::lower_bound(items_.cbegin(), items_.cend(), key, LessIgnoringCase);
    // The bound may be a larger name: "b" sought in {"A", "C"} stops at "C".
    if (it != items_.cend() && CompareNames(*it, key) == 0)
        return static_cast<int>(it - items_.cbegin());
    return -1;
}

bool TSortedNameList::Add(const QString& key)
{
    auto it = std::lower_bound(items_.cbegin(), items_.cend(), key, LessIgnoringCase);
    if (it != items_.cend() && CompareNames(*it, key) == 0)
        return false;
    // Inserting at the bound keeps the order without sorting: "b" gets index 1, before "C".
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
