#pragma once
// The loop device grids of the "Configuration" window without a widget: which of the eight
// pages a panel shows and how they are captioned, which address each row of a grid stands for,
// the selection set of each grid, moving the current cell with the keyboard and the texts of
// the status bar.
//
// Grid numbers run 1 to 8 in page order: odd grids are detector grids, even grids module grids,
// grid g belongs to loop (g + 1) / 2. A grid has R address rows below its title row: R is the
// panel's devices per loop on the single-grid panels (Qor and Sarn brands, KvrA, WydA) and on
// QorC, half of it on the others. Detector grids show addresses 1..R, module grids R+1..2R, and
// QorC's module grids 201..200+R.

#include "core/Enumerations.h"

#include <QString>
#include <QStringList>
#include <array>
#include <bitset>

namespace zel {

class TADXPanel;

class TLoopGridLayout {
public:
    static constexpr int GridCount = 8;
    static constexpr int ColumnCount = 5;

    TLoopGridLayout() = default;
    explicit TLoopGridLayout(TADXPanel& panel);
    TLoopGridLayout(TPanelType type, int devicesPerLoop, int loops);

    TPanelType PanelType() const { return fType; }
    // Address rows of every grid (R); the grid has one more row for its titles.
    int AddressRows() const { return fRows; }
    // Devices and modules share one grid per loop: the module pages are hidden.
    bool SingleGrid() const { return fSingleGrid; }

    static int LoopOfGrid(int grid) { return (grid + 1) / 2; }
    static bool IsDetectorGrid(int grid) { return grid % 2 == 1; }
    // The address of row 1..R; 0 for the title row or a row past the end.
    int AddressOfRow(int grid, int row) const;
    // The row of an address in the grid; 0 when the grid does not show it.
    int RowOfAddress(int grid, int address) const;
    int FirstGridAddress(int grid) const { return AddressOfRow(grid, 1); }
    int LastGridAddress(int grid) const { return AddressOfRow(grid, fRows); }
    // The address text of column 0: three digits ("007").
    static QString AddressText(int address);

    QString PageCaption(int grid) const;
    bool PageVisible(int grid) const;
    // The first visible grid (1 on every panel).
    static QStringList ColumnTitles();

private:
    TPanelType fType = TPanelType::KvrC;
    int fRows = 0;
    int fLoops = 1;
    bool fSingleGrid = false;
};

// The selected addresses of each grid (addresses 0-511).
class TGridSelection {
public:
    static constexpr int MaxAddress = 511;
    bool IsAddressSelected(int grid, int address) const;
    void SelectAddress(int grid, int address);
    void UnselectAddress(int grid, int address);
    void ClearSelection(int grid);
    bool Any(int grid) const;

private:
    static bool Valid(int grid, int address);
    std::array<std::bitset<MaxAddress + 1>, TLoopGridLayout::GridCount> fSelected;
};

// The current cell of a grid and the keyboard moves between cells. Columns 1-4 hold the
// device's texts; column 0 is the address.
struct TGridCursor {
    int col = 1;
    int row = 1;
    int lastRow = 1;   // R

    void RowDown() { row = qMin(row + 1, lastRow); }
    void RowUp() { row = qMax(row - 1, 1); }
    // From the last column to column 1 of the next row (the same row on the last row).
    void MoveColumnRight();
    // From column 1 one row up, the column staying 1 (row 1 stays).
    void MoveColumnLeft();
    bool operator==(const TGridCursor&) const = default;
};

// Column widths for a grid of width w (integer division, as the window lays them out).
std::array<int, TLoopGridLayout::ColumnCount> GridColumnWidths(int width);

// The two status bar panels: "Total Devices : n" and "(loop l) Number of Devices : n".
QString TotalDevicesText(TADXPanel& panel);
QString LoopDevicesText(TADXPanel& panel, int loop);

} // namespace zel
