/*
 * Converts between a grid's rows and device addresses, keeps the selected addresses of each grid,
 * steps the cell cursor and builds the captions and status bar texts. A layout takes its row
 * count, loop count and single-grid flag at construction, and the lookups work from those fields
 * alone, answering 0 where a row or address has no counterpart. The selection does not consult the
 * layout: it is keyed by grid and address, so callers convert a row to its address first.
 */
#include "editors/loopdevices/LoopDeviceGrids.h"

#include "core/ADXPropDecl.h"
#include "panels/ADXPanel.h"

namespace zel {

namespace {

bool IsSingleGridModel(TPanelType type)
{
    switch (type) {
    case TPanelType::QorA:
    case TPanelType::QorB:
    case TPanelType::SarnA:
    case TPanelType::SarnB:
    case TPanelType::KvrA:
    case TPanelType::WydA: return true;
    default: return false;
    }
}

// Panels whose grids hold every address of a loop (one grid, or QorC's two grids of 125).
bool HasFullRows(TPanelType type) { return IsSingleGridModel(type) || type == TPanelType::QorC; }

} // namespace

TLoopGridLayout::TLoopGridLayout(TADXPanel& panel)
    : TLoopGridLayout(panel.Panel_Type(), panel.MaxDevicePerLoop(), panel.GetNumOfLoop())
{
}

// With 198 devices per loop a split panel gets 99 rows in each grid, while a single-grid panel
// gets all 198. The halving is an integer division.
TLoopGridLayout::TLoopGridLayout(TPanelType type, int devicesPerLoop, int loops)
    : fType(type), fRows(HasFullRows(type) ? devicesPerLoop : devicesPerLoop / 2), fLoops(loops),
      fSingleGrid(IsSingleGridModel(type))
{
}

int TLoopGridLayout::AddressOfRow(int grid, int row) const
{
    // A default-constructed layout has no rows, so every row is refused here.
    if (row < 1 || row > fRows || grid < 1 || grid > GridCount)
        return 0;
    if (IsDetectorGrid(grid))
        return row;
    // With 99 rows, row 1 of a module grid is address 100; on QorC it is 201 whatever the row
    // count.
    return (fType == TPanelType::QorC ? 200 : fRows) + row;
}

int TLoopGridLayout::RowOfAddress(int grid, int address) const
{
    const int first = FirstGridAddress(grid);
    // The test for 0 has to stay: for an unknown grid both bounds are 0, and address 0 would
    // otherwise pass the range test and come back as row 1.
    if (first == 0 || address < first || address > LastGridAddress(grid))
        return 0;
    return address - first + 1;
}

QString TLoopGridLayout::AddressText(int address) { return QStringLiteral("%1").arg(address, 3, 10, QLatin1Char('0')); }

QString TLoopGridLayout::PageCaption(int grid) const
{
    static const char* const kCaptions[GridCount] = {"Loop 1 Detectors", "Loop 1 Modules", "Loop 2 Detectors",
                                                     "Loop 2 Modules",   "Loop 3 Detectors", "Loop 3 Modules",
                                                     "Loop 4 Detectors", "Loop 4 Modules"};
    static const char* const kSingle[4] = {"Loop 1 Devices", "Loop 2 Devices", "Loop 3 Devices", "Loop 4 Devices"};
    if (grid < 1 || grid > GridCount)
        return {};
    // Grids 1, 3, 5 and 7 map to entries 0 to 3 of the shorter table. Module grids of a
    // single-grid panel still get their ordinary caption, although PageVisible hides them.
    if (fSingleGrid && IsDetectorGrid(grid))
        return Tr(kSingle[LoopOfGrid(grid) - 1]);
    return Tr(kCaptions[grid - 1]);
}

bool TLoopGridLayout::PageVisible(int grid) const
{
    if (grid < 1 || grid > GridCount || LoopOfGrid(grid) > fLoops)
        return false;
    return IsDetectorGrid(grid) || !fSingleGrid;
}

QStringList TLoopGridLayout::ColumnTitles()
{
    return {Tr("Addr"), Tr("Model"), Tr("Device Type"), Tr("Message Line 1"), Tr("Message Line 2")};
}

bool TGridSelection::Valid(int grid, int address)
{
    // Keeps the array and bitset indexes in range, since the bitset calls throw on a position past
    // the end. Address 0 is accepted although no row stands for it.
    return grid >= 1 && grid <= TLoopGridLayout::GridCount && address >= 0 && address <= MaxAddress;
}

bool TGridSelection::IsAddressSelected(int grid, int address) const
{
    return Valid(grid, address) && fSelected[size_t(grid - 1)].test(size_t(address));
}

void TGridSelection::SelectAddress(int grid, int address)
{
    if (Valid(grid, address))
        fSelected[size_t(grid - 1)].set(size_t(address));
}

void TGridSelection::UnselectAddress(int grid, int address)
{
    if (Valid(grid, address))
        fSelected[size_t(grid - 1)].reset(size_t(address));
}

void TGridSelection::ClearSelection(int grid)
{
    if (grid >= 1 && grid <= TLoopGridLayout::GridCount)
        fSelected[size_t(grid - 1)].reset();
}

bool TGridSelection::Any(int grid) const
{
    return grid >= 1 && grid <= TLoopGridLayout::GridCount && fSelected[size_t(grid - 1)].any();
}

void TGridCursor::MoveColumnRight()
{
    // From column 4 of row 3 the cursor goes to column 1 of row 4.
    if (col >= TLoopGridLayout::ColumnCount - 1) {
        col = 1;
        RowDown();
    } else {
        ++col;
    }
}

void TGridCursor::MoveColumnLeft()
{
    if (col <= 1) {
        col = 1;
        RowUp();
    } else {
        --col;
    }
}

std::array<int, TLoopGridLayout::ColumnCount> GridColumnWidths(int w)
{
    // Column 2 takes what the others leave, so the widths add up to w - 25. For w = 600 they are
    // 35, 50, 250, 120 and 120.
    return {w / 15 - 5, w / 10 - 10, w - w / 15 - w / 10 - w / 5 - w / 5 - 10, w / 5, w / 5};
}

QString TotalDevicesText(TADXPanel& panel)
{
    int total = 0;
    for (int loop = 1; loop <= panel.GetNumOfLoop(); ++loop)
        total += panel.GetNumDevices(loop);
    return Tr("Total Devices : ") + QString::number(total);
}

QString LoopDevicesText(TADXPanel& panel, int loop)
{
    return FormatTr("(loop %d) Number of Devices : ", {loop}) + QString::number(panel.GetNumDevices(loop));
}

} // namespace zel
