/*
 * Finds the lowest unset flag in a fixed array and returns it as a short address, shifted by 128
 * for modules.
 */
#include "devices/AllocationTable.h"

namespace zel {

int TAllocationTable::FirstFreeSlot() const
{
    // Slot 0 is skipped, so addresses begin at 1, or at 129 for modules.
    for (int slot = 1; slot <= MaxCount && slot < TableSize; ++slot)
        if (!fTable[std::size_t(slot)])
            return slot;
    return -1;
}

int TAllocationTable::NextItem() const { return FirstFreeSlot(); }

bool TAllocationTable::IsAllocated(int index) const { return Flag(index); }

void TAllocationTable::Allocate(int index) { SetFlag(index, true); }

void TAllocationTable::Deallocate(int index) { SetFlag(index, false); }

int TModuleSAAllocationTable::NextItem() const
{
    const int slot = FirstFreeSlot();
    return slot < 0 ? -1 : slot + Offset;
}

} // namespace zel
