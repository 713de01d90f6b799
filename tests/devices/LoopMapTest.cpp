// The loop map model: the wiring tree of a mapped loop and the plain grid of one that is not,
// with the examples of a four-device loop, balanced end-of-line paths, dual-address modules and
// missing parents, and random mapping data that must end with every cell on the grid.

#include "CaseName.h"
#include "devices/DeviceFixture.h"
#include "devices/DisabledMap.h"
#include "devices/EnabledMap.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace zel::test {
namespace {

// Tests fill loop 1 through Mapped and then build the map. Places are compared as row and column,
// both counted from 1, with the panel at row 1, column 1.
class LoopMap : public DevicePanel {
protected:
    // A device of loop 1 as the panel mapped it.
    TPropDevice* Mapped(int address, int shortAddress, int next, int level,
                        TDeviceModel model = TDeviceModel::Sarna_PHOTO)
    {
        TPropDevice* d = Store->AddDevice(1, address, model, true, 1);
        EXPECT_NE(d, nullptr);
        d->SetShort_Address(shortAddress);
        // The upstream neighbour is named by its short address, not its device address, and 0
        // stands for the panel.
        d->SetNext_Address(next);
        // The level is the depth below the panel: 1 hangs on the panel itself, 2 on a device of
        // level 1.
        d->SetLevel(level);
        return d;
    }
    // A: 1 on the panel, B and C below it, D on the panel, in this device order.
    void FourDevices()
    {
        Mapped(1, 1, 0, 1);
        Mapped(2, 2, 1, 2);
        Mapped(3, 3, 1, 2);
        Mapped(4, 4, 0, 1);
    }
    // Devices must be in place before this call, because the cells are created from the panel's
    // state at that moment. The reference holds until the next call, which replaces the map.
    TEnabledMap& BuildEnabled()
    {
        fEnabled = std::make_unique<TEnabledMap>();
        fEnabled->SetLoopNumber(1);
        fEnabled->SetActualPanel(Panel.get());
        // Comes last, as it reads the loop number and the panel set above.
        fEnabled->CreateMapObjects();
        return *fEnabled;
    }
    static std::pair<int, int> PlaceOf(const TMap& map, int shortAddress)
    {
        // The map hands back the column first, while the tests write row first, so the pair is
        // turned round on return.
        int col = 0, row = 0;
        EXPECT_TRUE(map.FindDeviceOnMap(shortAddress, col, row)) << "short address " << shortAddress;
        return {row, col};
    }
    static int CodeAt(const TEnabledMap& map, int row, int col)
    {
        // Stays -1 where no wire crosses the position, which tests use to check for an empty
        // place.
        int code = -1;
        map.FindConnector(col, row, code);
        return code;
    }

    std::unique_ptr<TEnabledMap> fEnabled;
};

using RowCol = std::pair<int, int>;

// Devices stand on odd rows and columns, with the wires in the rows between. A device of level n
// lands on row 2n + 1, so level 1 is on row 3 and level 2 on row 5.
TEST_F(LoopMap, FourDevicesLaidOutAsATree)
{
    FourDevices();
    const TEnabledMap& map = BuildEnabled();
    EXPECT_EQ(PlaceOf(map, 0), RowCol(1, 1));
    EXPECT_EQ(PlaceOf(map, 1), RowCol(3, 1));
    // Device 4 can't stand at column 3, because the branch of device 1 takes columns 1 and 3 for
    // its two children.
    EXPECT_EQ(PlaceOf(map, 4), RowCol(3, 5));
    EXPECT_EQ(PlaceOf(map, 2), RowCol(5, 1));
    EXPECT_EQ(PlaceOf(map, 3), RowCol(5, 3));
    EXPECT_EQ(map.MaxRow(), 5);
    EXPECT_EQ(map.MaxCol(), 5);

    // Code 5 stands above the first of several children, 1 on the straight stretches and 8 above
    // the last child. Row 2 runs from the panel over columns 1 to 5, row 4 from device 1 over
    // columns 1 to 3.
    const std::vector<std::pair<RowCol, int>> wires = {
        {{2, 1}, 5}, {{2, 2}, 1}, {{2, 3}, 1}, {{2, 4}, 1}, {{2, 5}, 8},
        {{4, 1}, 5}, {{4, 2}, 1}, {{4, 3}, 8},
    };
    for (const auto& [at, code] : wires)
        EXPECT_EQ(CodeAt(map, at.first, at.second), code) << "row " << at.first << " col " << at.second;
    // With the loop above this proves that there are no further wire cells.
    EXPECT_EQ(map.Connectors().size(), wires.size());
    EXPECT_EQ(CodeAt(map, 4, 4), -1);
    // Two cells have more than one child: the panel with 1 and 4, and device 1 with 2 and 3.
    EXPECT_EQ(map.NumTTap(), 2);

    TConnector* panelWire = nullptr;
    // This overload searches by the upstream address, here 0 for the panel, and yields the wire to
    // its first child.
    ASSERT_TRUE(map.FindConnector(0, panelWire));
    EXPECT_EQ(panelWire->Child(), 1);
    EXPECT_EQ(panelWire->WireColor(), clBlack);
    TMapObj* a = nullptr;
    // The arguments are column, then row, the reverse of the RowCol pairs: this is the cell at row
    // 3, column 1.
    ASSERT_TRUE(map.FindColRow(1, 3, a));
    EXPECT_EQ(a->fAddr, 1);
    EXPECT_EQ(a->fChildren, QStringList({"2", "3"}));
    EXPECT_TRUE(a->fIsDetector);
    EXPECT_EQ(a->fColor, clWhite);
}

TEST_F(LoopMap, ABalancedEndOfLineMarksItsPathToThePanel)
{
    FourDevices();
    TPropDevice* c = Store->GetDeviceByAddr(1, 3);
    // A path is drawn only for a device that is both balanced and an anchor. Device 3 gets both
    // marks, device 2 just the first.
    c->SetBalanced(TNoYes::Yes);
    c->SetEol_Anchor(TNoYes::Yes);
    Store->GetDeviceByAddr(1, 2)->SetBalanced(TNoYes::Yes);   // not an anchor: no path
    const TEnabledMap& map = BuildEnabled();
    ASSERT_EQ(map.BalancedEOLs().size(), 1u);
    // The path climbs from device 3 at row 5, column 3 to the wire above it, left to column 1 and
    // up to device 1. It passes the branch above device 2, whose code turns from 5 to 7.
    EXPECT_EQ(CodeAt(map, 4, 1), 7) << "the first-child T passed by the path";
    EXPECT_EQ(CodeAt(map, 4, 3), 8);
    EXPECT_EQ(CodeAt(map, 2, 1), 5) << "the panel's wire keeps its code";
    // On the panel's own wire the path is kept as a list of marked cells instead of a changed
    // code. With one path that is the cell at row 2, column 1.
    ASSERT_EQ(map.Level1MarkConnectors().size(), 1u);
    EXPECT_EQ(map.Level1MarkConnectors()[0]->Col(), 1);
    EXPECT_EQ(map.Level1MarkConnectors()[0]->Row(), 2);
}

TEST_F(LoopMap, PathsThroughMiddleChildrenAndThePanelsRightmostPath)
{
    // Panel: P1, P2, P3 (level 1); P1: X, Y, Z (level 2). Y and P2 are balanced anchors.
    Mapped(1, 1, 0, 1);
    // Device address and short address differ in this test: 2, 3 and 4 are X, Y and Z with the
    // short addresses 11, 12 and 13, while 5 and 6 are P2 and P3 with 2 and 3.
    Mapped(2, 11, 1, 2);
    Mapped(3, 12, 1, 2);
    Mapped(4, 13, 1, 2);
    Mapped(5, 2, 0, 1);
    Mapped(6, 3, 0, 1);
    // These are device addresses: 3 is Y and 5 is P2.
    for (int address : {3, 5}) {
        TPropDevice* d = Store->GetDeviceByAddr(1, address);
        d->SetBalanced(TNoYes::Yes);
        d->SetEol_Anchor(TNoYes::Yes);
    }
    const TEnabledMap& map = BuildEnabled();
    // Y (12) is the middle child of P1: its own T on its path (3); X's first-child T is passed (7).
    EXPECT_EQ(PlaceOf(map, 12), RowCol(5, 3));
    EXPECT_EQ(CodeAt(map, 4, 3), 3);
    EXPECT_EQ(CodeAt(map, 4, 1), 7);
    EXPECT_EQ(CodeAt(map, 4, 5), 8);
    // On the panel's wire both taken cells are listed: P2's (a middle child at column 7, the
    // rightmost listed) shows 3; P1's first-child T, taken by Y's path, is passed by P2's: 7.
    EXPECT_EQ(PlaceOf(map, 2), RowCol(3, 7));
    // P1 spreads over columns 1, 3 and 5 for its three children, so P2 follows at 7 and P3 at 9.
    EXPECT_EQ(CodeAt(map, 2, 7), 3);
    EXPECT_EQ(CodeAt(map, 2, 1), 7);
    EXPECT_EQ(CodeAt(map, 2, 9), 8);
    EXPECT_EQ(map.Level1MarkConnectors().size(), 2u);
}

TEST_F(LoopMap, ADeviceBelowAMissingParentTakesNoPlace)
{
    FourDevices();
    Mapped(5, 5, 50, 2);   // 50 is no device of the loop
    // Its parent exists, but that parent has no place on the tree, so the whole branch stays off
    // it.
    Mapped(6, 6, 5, 3);
    const TEnabledMap& map = BuildEnabled();
    // A cell is made for the missing parent as well. Cells without a place keep the panel's
    // position at row 1, column 1.
    EXPECT_EQ(PlaceOf(map, 50), RowCol(1, 1));
    EXPECT_EQ(PlaceOf(map, 5), RowCol(1, 1));
    EXPECT_EQ(PlaceOf(map, 6), RowCol(1, 1));
    TMapObj* first = nullptr;
    // Several cells share this position, and the search must yield the panel's, so the order of
    // the cells matters.
    ASSERT_TRUE(map.FindColRow(1, 1, first));
    EXPECT_EQ(first->fAddr, 0) << "the panel's cell comes first";
    EXPECT_EQ(map.GetMapObj(map.MapObjCount() - 1)->fAddr, 6) << "keys in text order: \"50\" before \"6\"";
    int col = 0, row = 0;
    ASSERT_TRUE(map.FindDeviceOnMap(50, col, row));
    TMapObj* missing = nullptr;
    // A search by position would find the panel, so the cell of 50 is picked out by its address.
    for (int i = 0; i < map.MapObjCount(); ++i)
        if (map.GetMapObj(i)->fAddr == 50)
            missing = map.GetMapObj(i);
    ASSERT_NE(missing, nullptr);
    // A parent of -1 means none is known, unlike 0, which is the panel.
    EXPECT_EQ(missing->fParent, -1);
    // The size is still that of the four placed devices.
    EXPECT_EQ(map.MaxRow(), 5);
    EXPECT_EQ(map.MaxCol(), 5);
}

TEST_F(LoopMap, TheSecondAddressOfADualModuleHangsOnAMultiLinkWire)
{
    TPropDevice* first = Mapped(5, 129, 0, 1, TDeviceModel::Sarna_DUAL_INPUT);
    Mapped(6, 130, 129, 2, TDeviceModel::Sarna_DUAL_INPUT);
    // The link names device address 6, while the record and the cells use short addresses: 130 for
    // the second half and 129 for the first.
    first->SetChild_Address(6);
    TPropDevice* lone = Mapped(7, 131, 0, 1, TDeviceModel::Sarna_DUAL_INPUT);
    lone->SetChild_Address(40);   // names no device: no dual record
    const TEnabledMap& map = BuildEnabled();
    ASSERT_EQ(map.MultiAddrDevices().size(), 1u);
    EXPECT_EQ(map.MultiAddrDevices()[0].SubModule, 130);
    // The second address is an only child, but its wire has the multi-link code 9 instead of an
    // ordinary one.
    EXPECT_EQ(CodeAt(map, 4, 1), 9);
    TMapObj* cell = nullptr;
    ASSERT_TRUE(map.FindColRow(1, 3, cell));
    EXPECT_TRUE(cell->IsMultiLinkModule());
    EXPECT_TRUE(cell->fIsModule);
    ASSERT_TRUE(map.FindColRow(1, 5, cell));
    EXPECT_TRUE(cell->IsSubModule());
    // The link goes both ways: the second cell points back to the short address of the first.
    EXPECT_EQ(cell->fSubModule, 129);
    // Column 3, row 3 is the module with short address 131. Its link leads to no device, so it is
    // drawn as an ordinary one.
    ASSERT_TRUE(map.FindColRow(3, 3, cell));
    EXPECT_EQ(cell->fSubModule, -1);
}

TEST_F(LoopMap, DevicesWithoutAPlaceOnTheTree)
{
    Mapped(1, 0, 0, 1);    // no short address
    Mapped(2, 7, 7, 1);    // its own upstream device
    Mapped(3, 8, 7, 2);
    Mapped(4, 9, 0, 1);
    const TEnabledMap& map = BuildEnabled();
    // The device without a short address is dropped before the layout, leaving 7, 8 and 9.
    EXPECT_EQ(map.Devices().size(), 3u);
    TMapObj* panel = map.GetMapObj(0);
    // The panel's cell uses address 0 itself, so a device with short address 0 must not take it
    // over or become its parent.
    EXPECT_EQ(panel->fAddr, 0);
    EXPECT_EQ(panel->fParent, -1);
    // Device 7 has level 1 but names itself as upstream, so it isn't a child of the panel, and 8
    // below it has no way up either.
    EXPECT_EQ(panel->fChildren, QStringList{"9"});
    EXPECT_EQ(PlaceOf(map, 7), RowCol(1, 1));
    EXPECT_EQ(PlaceOf(map, 8), RowCol(1, 1));
    EXPECT_EQ(PlaceOf(map, 9), RowCol(3, 1));
}

// The tree keeps the panel's cell even with no devices or no panel set. The plain grid has nothing
// to show then, but its width still follows from the columns: 4 give 8.
TEST_F(LoopMap, AnEmptyLoop)
{
    const TEnabledMap& enabled = BuildEnabled();
    EXPECT_EQ(enabled.MapObjCount(), 1);
    EXPECT_EQ(PlaceOf(enabled, 0), RowCol(1, 1));
    EXPECT_EQ(enabled.MaxRow(), 1);
    EXPECT_EQ(enabled.MaxCol(), 1);

    TDisabledMap disabled;
    disabled.SetActualPanel(Panel.get());
    disabled.SetColsPerRow(4);
    disabled.CreateMapObjects();
    EXPECT_EQ(disabled.MapObjCount(), 0);
    EXPECT_EQ(disabled.MaxRow(), 0);
    EXPECT_EQ(disabled.MaxCol(), 8);

    TEnabledMap noPanel;
    noPanel.CreateMapObjects();
    EXPECT_EQ(noPanel.MapObjCount(), 1);
}

struct GridCase {
    const char* name;
    int columns;
    int maxRow, maxCol;
    // Place of the last of the seven devices, which shows where the rows break.
    RowCol seventh;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class DisabledGrid : public LoopMap, public ::testing::WithParamInterface<GridCase> {};

TEST_P(DisabledGrid, DevicesInAddressOrderRowByRow)
{
    const GridCase& c = GetParam();
    // Added out of order on purpose. By address they are 3, 5, 7, 12, 40, 61 and 90. Odd addresses
    // become detectors, even ones modules.
    for (int address : {40, 3, 12, 7, 90, 5, 61})   // the seventh by address is 90
        Mapped(address, address + 100, 0, 1, address % 2 ? TDeviceModel::Sarna_PHOTO : TDeviceModel::Sarna_INPUT);
    TDisabledMap map;
    map.SetLoopNumber(1);
    map.SetActualPanel(Panel.get());
    map.SetColsPerRow(c.columns);
    map.CreateMapObjects();
    ASSERT_EQ(map.MapObjCount(), 7);
    EXPECT_EQ(map.MaxRow(), c.maxRow);
    EXPECT_EQ(map.MaxCol(), c.maxCol);
    // Short addresses are the device address plus 100, so 190 is the seventh device.
    EXPECT_EQ(PlaceOf(map, 190), c.seventh);
    EXPECT_EQ(PlaceOf(map, 103), RowCol(1, 1));
    EXPECT_EQ(map.GetMapObj(2)->fAddr, 107);
    EXPECT_TRUE(map.GetMapObj(0)->fIsDetector);
    EXPECT_TRUE(map.GetMapObj(6)->fIsModule);
}

// Each device takes two rows and two columns. Seven devices in three columns need three lines: 6
// rows, 6 columns, and the seventh begins the third line at row 5, column 1. A column count of 0
// is treated as 1.
const GridCase kGrids[] = {
    {"three columns", 3, 6, 6, {5, 1}},
    {"one column", 1, 14, 2, {13, 1}},
    {"no column counts as one", 0, 14, 2, {13, 1}},
    {"wider than the loop", 10, 2, 20, {1, 13}},
};

INSTANTIATE_TEST_SUITE_P(Columns, DisabledGrid, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- random mapping data ---------------------------------------------------------------------

struct RandomCase {
    const char* name;
    // A fixed seed repeats the same data from run to run, so a failing round can be looked at
    // again.
    unsigned seed;
    int devices;
    int shortRange;     // short addresses 0 .. shortRange - 1
    int nextRange;      // next addresses 0 .. nextRange - 1 (beyond shortRange: missing parents)
    // The range may reach below 1 and past 255, to cover levels that no sound loop has.
    int levelLow, levelHigh;
};
void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }

// The ranges force the trouble each name speaks of. Forty devices on six short addresses must
// repeat some, and next addresses up to 249 over short ones up to 39 mostly lead nowhere.
const RandomCase kRandom[] = {
    {"cycles among few devices", 11, 12, 13, 13, 1, 4},
    {"duplicate short addresses", 12, 40, 6, 6, 0, 6},
    {"zero short addresses", 13, 30, 3, 30, 1, 8},
    {"missing parents", 14, 30, 40, 250, 1, 10},
    {"levels beyond the byte", 15, 30, 30, 30, -5, 400},
    {"a full loop", 16, 250, 256, 256, 1, 40},
};

class RandomMapping : public LoopMap, public ::testing::WithParamInterface<RandomCase> {
protected:
    // Every cell and wire cell inside the grid, one wire cell a position.
    static void ExpectOnTheGrid(const TMapCells& cells, const TWiringResult& wiring)
    {
        // A failed ASSERT leaves only this function, so the caller has to look at HasFailure to
        // stop its own loop.
        ASSERT_GE(wiring.MaxRow, 1);
        ASSERT_GE(wiring.MaxCol, 1);
        for (int i = 0; i < cells.Count(); ++i) {
            const TMapObj* cell = cells.At(i);
            EXPECT_TRUE(cell->fRow >= 1 && cell->fRow <= wiring.MaxRow && cell->fCol >= 1 && cell->fCol <= wiring.MaxCol)
                << "cell " << cell->fAddr << " at " << cell->fRow << "," << cell->fCol;
            // Cells belong on odd rows and columns. This includes cells without a place, which
            // share the panel's position, so shared cell positions aren't checked, unlike those of
            // the wires.
            EXPECT_EQ(cell->fRow % 2, 1);
            EXPECT_EQ(cell->fCol % 2, 1);
        }
        std::set<std::pair<int, int>> taken;
        for (const TWire& wire : wiring.Wires) {
            EXPECT_TRUE(wire.Row >= 1 && wire.Row <= wiring.MaxRow && wire.Col >= 1 && wire.Col <= wiring.MaxCol)
                << "wire at " << wire.Row << "," << wire.Col;
            // The second value of emplace is false if the position is already in the set.
            EXPECT_TRUE(taken.emplace(wire.Row, wire.Col).second) << "two wires at " << wire.Row << "," << wire.Col;
            EXPECT_TRUE(wire.WireStyle >= wcOnlyChild && wire.WireStyle <= wcMultiLink);
        }
    }
};

TEST_P(RandomMapping, EndsWithEveryCellOnTheGrid)
{
    const RandomCase& c = GetParam();
    std::mt19937 random(c.seed);
    // Both ends of the range are included, hence the - 1 where a range is given as a count.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The generator runs on from round to round, so each round lays out other data. Cycles in that
    // data must not keep the layout from ending.
    for (int round = 0; round < 200; ++round) {
        std::vector<TMapNode> nodes;
        std::vector<TShortAddress> eols;
        std::vector<TDualModule> duals;
        for (int i = 0; i < c.devices; ++i) {
            TMapNode node;
            node.ShortAddr = pick(0, c.shortRange - 1);
            node.NextShortAddr = pick(0, c.nextRange - 1);
            node.Level = pick(c.levelLow, c.levelHigh);
            node.IsDetector = pick(0, 1) == 1;
            node.IsModule = !node.IsDetector;
            nodes.push_back(node);
            // About one device in four adds an end of line. Its address is drawn from the range of
            // next addresses, so it may name no device.
            if (pick(0, 3) == 0)
                eols.push_back(TShortAddress{pick(0, c.nextRange - 1)});
            if (pick(0, 5) == 0) {
                TDualModule dual;
                dual.ShortAddr = node.ShortAddr;
                dual.SubModule = pick(0, c.shortRange - 1);
                duals.push_back(dual);
            }
        }
        TMapCells cells;
        // Calls the layout directly, without a panel, so values that a device property might not
        // hold also reach it.
        const TWiringResult wiring = LayOutWiring(nodes, eols, duals, cells);
        ExpectOnTheGrid(cells, wiring);
        // Stops at the first bad round and names it, instead of repeating the failure up to 200
        // times.
        if (HasFailure())
            FAIL() << "round " << round;
    }
}

TEST_P(RandomMapping, ThroughTheMappingPanel)
{
    const RandomCase& c = GetParam();
    std::mt19937 random(c.seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // At most 40 devices, so the full loop case with 250 runs smaller here.
    const int devices = std::min(c.devices, 40);
    for (int address = 1; address <= devices; ++address) {
        TPropDevice* d = Mapped(address, pick(0, c.shortRange - 1), pick(0, c.nextRange - 1),
                                pick(c.levelLow, c.levelHigh), pick(0, 1) ? TDeviceModel::Sarna_PHOTO : TDeviceModel::Sarna_INPUT);
        d->SetBalanced(pick(0, 1) ? TNoYes::Yes : TNoYes::No);
        d->SetEol_Anchor(pick(0, 1) ? TNoYes::Yes : TNoYes::No);
        // One device in five gets a link to a second address. The upper five values lie past the
        // last device and so name none.
        d->SetChild_Address(pick(0, 4) == 0 ? pick(0, devices + 5) : 0);
    }
    const TEnabledMap& map = BuildEnabled();
    // The finished map is turned back into the result type of the layout, so the same grid check
    // serves both tests.
    TWiringResult wiring;
    wiring.MaxRow = map.MaxRow();
    wiring.MaxCol = map.MaxCol();
    for (const auto& connector : map.Connectors())
        wiring.Wires.push_back(TWire{connector->Addr(), connector->Child(), connector->Row(), connector->Col(),
                                     connector->WireStyle()});
    // The cells are copied under a running number, which gives each one a key of its own whatever
    // its address is.
    TMapCells copy;
    for (int i = 0; i < map.MapObjCount(); ++i)
        copy.Add(QString::number(i), std::make_unique<TMapObj>(*map.GetMapObj(i)));
    ExpectOnTheGrid(copy, wiring);
}

INSTANTIATE_TEST_SUITE_P(Data, RandomMapping, ::testing::ValuesIn(kRandom),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
