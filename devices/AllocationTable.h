#pragma once
// The short addresses taken in one address class of one loop. Detectors use the short address
// itself as flag index; modules the short address minus 128, so the 501 flags cover detector
// addresses 0 to 500 and module addresses 128 to 628.

#include <array>

namespace zel {

class TAllocationTable {
public:
    static constexpr int TableSize = 501;

    virtual ~TAllocationTable() = default;

    // How many addresses NextItem may hand out (0 on creation).
    int MaxCount = 0;

    // The lowest free address from the first one of the class up to MaxCount; -1 when all are
    // taken or MaxCount is 0 or less.
    virtual int NextItem() const;
    // False for an address outside the table (InTable tells which).
    virtual bool IsAllocated(int index) const;
    // Ignored for an address outside the table.
    virtual void Allocate(int index);
    virtual void Deallocate(int index);
    // True when the address has a flag of its own.
    virtual bool InTable(int index) const { return index >= 0 && index < TableSize; }
    void Clear() { fTable.fill(false); }

protected:
    bool Flag(int slot) const { return slot >= 0 && slot < TableSize && fTable[std::size_t(slot)]; }
    void SetFlag(int slot, bool value)
    {
        if (slot >= 0 && slot < TableSize)
            fTable[std::size_t(slot)] = value;
    }
    int FirstFreeSlot() const;

private:
    std::array<bool, TableSize> fTable{};
};

class TModuleSAAllocationTable : public TAllocationTable {
public:
    static constexpr int Offset = 128;

    int NextItem() const override;
    bool IsAllocated(int index) const override { return Flag(index - Offset); }
    void Allocate(int index) override { SetFlag(index - Offset, true); }
    void Deallocate(int index) override { SetFlag(index - Offset, false); }
    bool InTable(int index) const override { return TAllocationTable::InTable(index - Offset); }
};

} // namespace zel
