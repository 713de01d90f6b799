/*
 * Keeps the cells of a map in one vector sorted by text key, so a lookup by key is a binary
 * search, while lookups by position or address walk the list from its start.
 */
#include "devices/MapObj.h"

#include <algorithm>

namespace zel {

namespace {

using TItem = std::pair<QString, std::unique_ptr<TMapObj>>;

// lower_bound hands over the item first and upper_bound the key first, hence two comparisons.
bool KeyBefore(const TItem& item, const QString& key) { return item.first < key; }
bool KeyAfter(const QString& key, const TItem& item) { return key < item.first; }

} // namespace

TMapObj* TMapCells::At(int index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)].second.get() : nullptr;
}

TMapObj* TMapCells::Find(const QString& key) const
{
    const auto at = std::lower_bound(fItems.begin(), fItems.end(), key, KeyBefore);
    return at != fItems.end() && at->first == key ? at->second.get() : nullptr;
}

TMapObj* TMapCells::Add(const QString& key, std::unique_ptr<TMapObj> cell)
{
    // Taken before the move empties cell; it stays valid when the vector grows, as only the owning
    // pointers move.
    TMapObj* added = cell.get();
    // Landing after equal keys keeps Find returning the earliest one added. Keys compare as text:
    // "10" sorts before "9".
    const auto at = std::upper_bound(fItems.begin(), fItems.end(), key, KeyAfter);
    fItems.emplace(at, key, std::move(cell));
    return added;
}

bool TMapCells::FindColRow(int aCol, int aRow, TMapObj*& aMapObj) const
{
    for (const TItem& item : fItems)
        if (item.second->fCol == aCol && item.second->fRow == aRow) {
            aMapObj = item.second.get();
            return true;
        }
    aMapObj = nullptr;
    return false;
}

bool TMapCells::FindDeviceOnMap(int aAddr, int& aCol, int& aRow) const
{
    for (const TItem& item : fItems)
        if (item.second->fAddr == aAddr) {
            aCol = item.second->fCol;
            aRow = item.second->fRow;
            return true;
        }
    // aCol and aRow keep the caller's values here.
    return false;
}

} // namespace zel
