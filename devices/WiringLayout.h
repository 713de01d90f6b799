#pragma once
// The wiring tree of a mapped loop laid out on the map grid, from the panel's own mapping
// results: the work records of the enabled loop map (one per device) in, the cells and the wire
// cells out. Plain data, no Qt objects, so the layout can be driven with any mapping data.
//
// Layout (the panel's cell, short address 0, at row 1, column 1):
//   - every device in the row of its mapping level (row 2 x level + 1, the level taken within
//     0 to 255, the range of the panel's level byte), a device with children above its first
//     child, the leaves one device column each from left to right in depth-first order;
//   - the wire row under a device (its row + 1) holds a wire cell above each child: code 0 for an
//     only child (9 when that child is the second address of this dual-address module), 5 for the
//     first, 2 for a middle and 8 for the last of several; code 1 fills the columns between two
//     children. A wire cell never replaces another at the same position;
//   - the wire path of a balanced end-of-line device, from the device up to the panel, turns
//     the branching cells it takes into 3 or 6 and those it passes into 4 or 7; the panel's own
//     wire cells on such paths are listed (Level1), and of them only those in the rightmost
//     listed column show code 3, the others code 2.
// Mapping data may be inconsistent; the layout still ends and keeps every cell on the grid:
//   - a device with short address 0, or whose next address is its own short address, stays off
//     the tree (the first contributes nothing, the second keeps a cell no path reaches);
//   - a next address that no device has gets a placeholder cell; it and whatever hangs below it
//     are reached by no path from the panel and keep row 1, column 1;
//   - every cell is laid out once, however often it is listed as a child (duplicate short
//     addresses) and whatever cycles the next addresses make; the balanced paths end likewise;
//   - MaxRow and MaxCol cover every device cell and every wire cell (with consistent data the
//     wire cells lie within the device cells anyway).

#include "devices/MapObj.h"

#include <vector>

namespace zel {

// Work records of the enabled loop map, one list of each per map.
struct TShortAddress {
    int ShortAddr = 0;
};
// A dual-address module: ShortAddr its first address, SubModule the short address of its second.
struct TDualModule : TShortAddress {
    int SubModule = 0;
};
// A device of the loop as the panel mapped it.
struct TMapNode : TShortAddress {
    int NextShortAddr = 0;
    int Level = 0;
    bool IsDetector = false;
    bool IsModule = false;
};

// Wire codes (WireStyle of a wire cell).
enum TWireCode : int {
    wcOnlyChild = 0,
    wcFiller = 1,
    wcMiddleChild = 2,
    wcMiddleChildOnEOLPath = 3,
    wcMiddleChildPassedByEOLPath = 4,
    wcFirstChild = 5,
    wcFirstChildOnEOLPath = 6,
    wcFirstChildPassedByEOLPath = 7,
    wcLastChild = 8,
    wcMultiLink = 9,
};

// One wire cell: Addr the upstream device whose wire it is (0 the panel), Child the downstream
// device it leads to (0 for a filler).
struct TWire {
    int Addr = 0;
    int Child = 0;
    int Row = 0;
    int Col = 0;
    int WireStyle = wcOnlyChild;
};

struct TWiringResult {
    std::vector<TWire> Wires;    // in creation order
    std::vector<int> Level1;     // positions in Wires of the panel's wire cells on balanced paths
    int MaxRow = 0;
    int MaxCol = 0;
};

// Builds the cells of the nodes into cells (which the caller has emptied; they are keyed by the
// decimal text of their short address) and lays them out.
TWiringResult LayOutWiring(const std::vector<TMapNode>& nodes, const std::vector<TShortAddress>& balancedEOLs,
                           const std::vector<TDualModule>& dualModules, TMapCells& cells);

} // namespace zel
