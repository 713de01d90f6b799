// The loop map layout fed any mapping data: it must end, and every cell and wire cell must lie
// on the grid it reports, one wire cell a position.

#include "devices/WiringLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zel;
    // Five bytes a device: short address, next address, level (as a signed byte, so that levels
    // below 0 and, doubled, beyond the byte occur), flags, second address of a dual module.
    std::vector<TMapNode> nodes;
    std::vector<TShortAddress> eols;
    std::vector<TDualModule> duals;
    for (size_t at = 0; at + 5 <= size; at += 5) {
        const uint8_t flags = data[at + 3];
        TMapNode node;
        node.ShortAddr = data[at] % 64;   // a small range: duplicates and cycles come often
        node.NextShortAddr = (flags & 0x40) ? data[at + 1] : data[at + 1] % 64;
        node.Level = int(int8_t(data[at + 2])) * ((flags & 0x80) ? 3 : 1);
        node.IsDetector = flags & 1;
        node.IsModule = flags & 2;
        nodes.push_back(node);
        if (flags & 4)
            eols.push_back(TShortAddress{node.ShortAddr});
        if (flags & 8) {
            TDualModule dual;
            dual.ShortAddr = node.ShortAddr;
            dual.SubModule = data[at + 4] % 64;
            duals.push_back(dual);
        }
    }
    TMapCells cells;
    const TWiringResult wiring = LayOutWiring(nodes, eols, duals, cells);
    if (wiring.MaxRow < 1 || wiring.MaxCol < 1)
        std::abort();
    for (int i = 0; i < cells.Count(); ++i) {
        const TMapObj* cell = cells.At(i);
        if (cell->fRow < 1 || cell->fRow > wiring.MaxRow || cell->fCol < 1 || cell->fCol > wiring.MaxCol)
            std::abort();
    }
    std::set<std::pair<int, int>> taken;
    for (const TWire& wire : wiring.Wires)
        if (wire.Row < 1 || wire.Row > wiring.MaxRow || wire.Col < 1 || wire.Col > wiring.MaxCol
            || !taken.emplace(wire.Row, wire.Col).second)
            std::abort();
    return 0;
}
