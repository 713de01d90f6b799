#pragma once
// The cells of a loop map: TMapObj, one device (or the panel) at a grid position, and TMapCells,
// the sorted list that owns a map's cells. Devices stand in odd rows and columns (1, 3, 5, ...);
// rows and columns count from 1. Plain data, no Qt objects: the map layouts build them, the loop
// map window reads them and paints each cell in its fColor.

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace zel {

// A colour as the map window paints it: 0xBBGGRR.
using TColor = quint32;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

class TMapObj {
public:
    // Short address of the upstream device: 0 the panel, -1 for the panel's own cell and for a
    // placeholder of a short address that no device of the loop has.
    int fParent = 0;
    // The device's short address; 0 for the panel's own cell.
    int fAddr = 0;
    int fRow = 1;
    int fCol = 1;
    int fLevel = 0;
    // Short addresses of the devices directly downstream, in device order, as decimal texts.
    QStringList fChildren;
    // -1 no dual-address role; 0 the first address of a dual-address module (a multi-link
    // module); above 0 the second address, the value being the first address's short address.
    int fSubModule = -1;
    TColor fColor = clWhite;
    bool fIsModule = false;
    bool fIsDetector = false;

    void AddAChild(int aAddr) { fChildren.append(QString::number(aAddr)); }
    // The child at a position (from 0) as a number; 0 for a text that is no number.
    int GetChildAddr(int aIndex) const { return fChildren.at(aIndex).toInt(); }
    int ChildCount() const { return int(fChildren.size()); }
    bool IsSubModule() const { return fSubModule > 0; }
    bool IsMultiLinkModule() const { return fSubModule == 0; }
    void SetIsModule(bool value) { fIsModule = value; }
    void SetIsDetector(bool value) { fIsDetector = value; }
};

// The cells of one map, each under a text key, kept in ascending order of the keys (compared
// character by character); a key may be held more than once, a later one after the earlier.
class TMapCells {
public:
    int Count() const { return int(fItems.size()); }
    // The cell at a list position (from 0); null outside the list.
    TMapObj* At(int index) const;
    const QString& KeyAt(int index) const { return fItems.at(size_t(index)).first; }
    // The first cell under the key; null when none.
    TMapObj* Find(const QString& key) const;
    // Takes the cell into the list under the key; returns it.
    TMapObj* Add(const QString& key, std::unique_ptr<TMapObj> cell);
    void Clear() { fItems.clear(); }

    // The first cell in list order at that position; false and null when none.
    bool FindColRow(int aCol, int aRow, TMapObj*& aMapObj) const;
    // The position of the first cell in list order whose fAddr is aAddr; false when none.
    bool FindDeviceOnMap(int aAddr, int& aCol, int& aRow) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TMapObj>>> fItems;
};

} // namespace zel
