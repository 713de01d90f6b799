#pragma once
// TMap: the cells of one loop of an addressable panel for the loop map window, built from the
// mapping panel (the panel object filled by the last mapping read). Two layouts derive from it:
// TEnabledMap draws the wiring tree of a mapped loop, TDisabledMap a plain grid of the devices of
// a loop that is not mapped.
//
// The window creates a map, sets the loop number and the mapping panel, builds the cells once
// (CreateMapObjects) and then reads MaxRow and MaxCol (which it may raise to fit its grid), the
// cells and, for the enabled map, the wire cells; it writes each cell's fColor. For another loop
// or fresh data it makes a new map: a map describes the mapping panel as it was when built.

#include "devices/MapObj.h"

namespace zel {

class TADXPanel;

class TMap {
public:
    TMap() = default;
    virtual ~TMap() = default;
    TMap(const TMap&) = delete;
    TMap& operator=(const TMap&) = delete;

    virtual void CreateMapObjects() = 0;

    // The largest row and column used by a cell.
    int MaxRow() const { return FMaxRow; }
    int MaxCol() const { return FMaxCol; }
    void SetMaxRow(int value) { FMaxRow = value; }
    void SetMaxCol(int value) { FMaxCol = value; }

    // The first cell in list order at that position; false and null when none.
    bool FindColRow(int aCol, int aRow, TMapObj*& aMapObj) const { return FMapObjs.FindColRow(aCol, aRow, aMapObj); }
    // The position of the first cell in list order whose fAddr is aAddr; false when none.
    bool FindDeviceOnMap(int aAddr, int& aCol, int& aRow) const { return FMapObjs.FindDeviceOnMap(aAddr, aCol, aRow); }
    // The cell at a list position (from 0); null outside the list.
    TMapObj* GetMapObj(int MapNum) const { return FMapObjs.At(MapNum); }
    int MapObjCount() const { return FMapObjs.Count(); }

    int LoopNumber() const { return FLoopNumber; }
    void SetLoopNumber(int value) { FLoopNumber = value; }
    // The mapping panel (not owned).
    TADXPanel* ActualPanel() const { return FActualPanel; }
    void SetActualPanel(TADXPanel* panel) { FActualPanel = panel; }

protected:
    int FMaxRow = 0;
    int FMaxCol = 0;
    TMapCells FMapObjs;
    int FLoopNumber = 1;
    TADXPanel* FActualPanel = nullptr;
};

} // namespace zel
