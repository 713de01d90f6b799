#pragma once
// TDisabledMap: the loop map of a loop that is not mapped: the loop's devices of the mapping
// panel in a plain grid, ColsPerRow device columns a row, in ascending device address (the cells
// are keyed by the device address written with three digits, "007"). The cell at list position i
// stands at row 2 x (i div ColsPerRow) + 1, column 2 x (i mod ColsPerRow) + 1; MaxCol is
// 2 x ColsPerRow and MaxRow 2 x the number of grid rows (0 for a loop without devices).
// Without a mapping panel the map stays empty.

#include "devices/LoopMap.h"

namespace zel {

class TDisabledMap : public TMap {
public:
    void CreateMapObjects() override;

    int ColsPerRow() const { return FColsPerRow; }
    // Set by the window before the cells are built; below 1 counts as 1.
    void SetColsPerRow(int value) { FColsPerRow = value; }

private:
    int FColsPerRow = 1;
};

} // namespace zel
