// The rules of the loop device window driven as the window drives them: the grids of each
// panel model, adding, deleting, moving and selecting devices, read-only users.

#include "CaseName.h"
#include "LoopDeviceFixture.h"
#include "core/EnumNames.h"
#include "editors/loopdevices/LoopDeviceGrids.h"
#include "panels/RemoteZoneModels.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// ---- Grids per model ----

struct GridCase {
    const char* name;
    TPanelType type;
    TNumLoop loops;
    QStringList pages;   // captions of the visible pages in order
    // First and last address of grid 1, then of grid 2.
    int detectorFirst, detectorLast, moduleFirst, moduleLast;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class LoopGrids : public LoopDevicePanel, public ::testing::WithParamInterface<GridCase> {};

TEST_P(LoopGrids, PagesCaptionsAndAddressColumns)
{
    const GridCase& c = GetParam();
    OpenPanel(c.type, c.loops);
    const TLoopGridLayout& layout = Config->Layout();
    QStringList pages;
    // Grids count from 1. Hidden pages are skipped, so the collected captions also prove which
    // pages are visible and in what order.
    for (int grid = 1; grid <= TLoopGridLayout::GridCount; ++grid)
        if (layout.PageVisible(grid))
            pages << layout.PageCaption(grid);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(layout.FirstGridAddress(1), c.detectorFirst);
    EXPECT_EQ(layout.LastGridAddress(1), c.detectorLast);
    EXPECT_EQ(layout.FirstGridAddress(2), c.moduleFirst);
    EXPECT_EQ(layout.LastGridAddress(2), c.moduleLast);
    // Rows count from 1: on QorC, address 205 is the fifth from 201 and sits in row 5.
    EXPECT_EQ(layout.RowOfAddress(2, c.moduleFirst + 4), 5);
    // An address outside the grid gives row 0, which is no device row. On KvrB, address 126 is
    // past the detectors' last address 125.
    EXPECT_EQ(layout.RowOfAddress(1, c.detectorLast + 1), 0);
    EXPECT_EQ(TLoopGridLayout::ColumnTitles(),
              QStringList({"Addr", "Model", "Device Type", "Message Line 1", "Message Line 2"}));
}

// Both split models have 125 addresses to a grid, but QorC starts its modules at 201 (201 + 124 =
// 325) and leaves 126 to 200 unused, while KvrB goes straight on from 126 to 250. QorB has 127 to
// a grid.
INSTANTIATE_TEST_SUITE_P(
    Models, LoopGrids,
    ::testing::Values(
        GridCase{"QorB one grid per loop", TPanelType::QorB, TNumLoop::nl2,
                 {"Loop 1 Devices", "Loop 2 Devices"}, 1, 127, 128, 254},
        GridCase{"QorC modules from 201", TPanelType::QorC, TNumLoop::nl4,
                 {"Loop 1 Detectors", "Loop 1 Modules", "Loop 2 Detectors", "Loop 2 Modules", "Loop 3 Detectors",
                  "Loop 3 Modules", "Loop 4 Detectors", "Loop 4 Modules"},
                 1, 125, 201, 325},
        GridCase{"KvrB two loops split", TPanelType::KvrB, TNumLoop::nl2,
                 {"Loop 1 Detectors", "Loop 1 Modules", "Loop 2 Detectors", "Loop 2 Modules"}, 1, 125, 126, 250}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return CaseName(info.param.name); });

TEST(LoopGridCursor, KeyboardMovesStopAtTheEnds)
{
    struct Case {
        const char* name;
        TGridCursor from;
        bool right;
        TGridCursor to;
    };
    // A cursor is column, row and last row. Tab moves through columns 1 to 4 and wraps to column
    // 1. From {4, 5} it reaches {1, 6}, but from {4, 10} of 10 rows only the column wraps. Shift
    // tab in column 1 goes up a row and stays in column 1 instead of jumping to column 4.
    const Case cases[] = {
        {"tab in the last column goes to the next row", {4, 5, 10}, true, {1, 6, 10}},
        {"tab in the last cell stays in its row", {4, 10, 10}, true, {1, 10, 10}},
        {"shift tab in column 1 goes a row up", {1, 5, 10}, false, {1, 4, 10}},
        {"shift tab in the first cell stays", {1, 1, 10}, false, {1, 1, 10}},
        {"tab within a row", {2, 3, 10}, true, {3, 3, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGridCursor cursor = c.from;
        if (c.right)
            cursor.MoveColumnRight();
        else
            cursor.MoveColumnLeft();
        EXPECT_EQ(cursor, c.to);
    }
    TGridCursor cursor{1, 10, 10};
    cursor.RowDown();
    EXPECT_EQ(cursor.row, 10);
    cursor = {1, 1, 10};
    cursor.RowUp();
    EXPECT_EQ(cursor.row, 1);
}

TEST_F(LoopDevicePanel, QuantityStaysWithinTheGrid)
{
    OpenPanel(TPanelType::KvrB);
    // Typed numbers are brought into 1 to 125 at once: 999 becomes 125 and 0 becomes 1.
    EXPECT_EQ(Config->TypeQuantity(QStringLiteral("999")), QStringLiteral("125"));
    EXPECT_EQ(Config->TypeQuantity(QStringLiteral("0")), QStringLiteral("1"));
    // An empty text is left alone while typing, so that the user can clear the field before
    // entering a new number. Only leaving the field turns it into 1.
    EXPECT_EQ(Config->TypeQuantity(QString()), QString());
    EXPECT_EQ(Config->LeaveQuantity(QString()), QStringLiteral("1"));
    EXPECT_EQ(Config->TypeQuantity(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(Config->Quantity(), 7);
}

// ---- Adding ----

TEST_F(LoopDevicePanel, QuantityThreeAtTenNamesEachAddress)
{
    OpenPanel(TPanelType::KvrB);
    Config->SetQuantity(3);
    TPropDevice* device = Config->AddModelAt(SingleAddressModel(), 10);
    ASSERT_NE(device, nullptr);
    // AddModelAt returns the device of the last unit it placed: three units from 10 end at 12. The
    // inspector and the selection checked below stay with the first address, 10.
    EXPECT_EQ(device->Device_Address(), 12);   // the start of the last unit
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(' ').toStdString();
    EXPECT_EQ(View.Inspector, QList<int>{10});
    EXPECT_TRUE(Config->IsAddressSelected(10));

    // The comma expression saves the panel first and then passes its file name on. The checks
    // below therefore read what was written to disk, not the objects in memory.
    std::unique_ptr<TADXPanel> saved = OpenInitialized(TPanelType::KvrB, (Panel->SavePanel(), PanelFile));
    auto* savedStore = TADXDeviceStorage::Of(saved.get());
    for (int address : {10, 11, 12}) {
        TPropDevice* d = savedStore->GetDeviceByAddr(1, address);
        ASSERT_NE(d, nullptr) << address;
        EXPECT_EQ(d->Message_Line_1(), QStringLiteral("Loop 1 Device %1").arg(address, 3, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(savedStore->GetNumDevices(1), 3);
}

TEST_F(LoopDevicePanel, PairAtTwentyLinksItsModule)
{
    OpenPanel(TPanelType::KvrB);
    // Address 130 belongs to the module grid, which runs from 126 to 250 on KvrB, so that grid is
    // made active first.
    Config->SetActiveGrid(2);
    Config->AddModelAt(PairModel(), 130);
    TPropDevice* parent = At(130);
    TPropDevice* linked = At(131);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(linked, nullptr);
    // Each half holds the address of the other, and 0 means no link in that direction. Both carry
    // the parent's address as their start address, which marks them as one unit.
    EXPECT_EQ(parent->Child_Address(), 131);
    EXPECT_EQ(parent->Parent_Address(), 0);
    EXPECT_EQ(linked->Parent_Address(), 130);
    EXPECT_EQ(linked->Child_Address(), 0);
    EXPECT_EQ(parent->Start_Address(), 130);
    EXPECT_EQ(linked->Start_Address(), 130);
    EXPECT_EQ(Panel->GetNumDevices(1), 2);
}

TEST_F(LoopDevicePanel, TenReleasingModulesAtMost)
{
    OpenPanel(TPanelType::KvrB);
    Config->SetActiveGrid(2);
    Config->SetQuantity(9);
    ASSERT_NE(Config->AddModelAt(LoopModel::Releasing, 126), nullptr) << Dialogs.Shown.join(' ').toStdString();
    // Remembered so that the refused second attempt can be shown to add nothing at all.
    const int devices = Panel->GetNumDevices(1);
    EXPECT_EQ(Config->CountReleasingModules(1, Catalog->GetDefaultDevice(TDeviceModel::Sarna_REL)), 9);

    // Nine are present, so two more would make 11. The request is refused as a whole, even though
    // one of the two would still fit under the limit of 10.
    Config->SetQuantity(2);
    EXPECT_EQ(Config->AddModelAt(LoopModel::Releasing, 200), nullptr);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Maximum of 10 REL modules can be added to Loop 1")});
    EXPECT_EQ(Panel->GetNumDevices(1), devices);
}

TEST_F(LoopDevicePanel, TwoRemoteZoneInterfacesNeedThirtySixAddresses)
{
    OpenPanel(TPanelType::KvrB);
    Config->SetActiveGrid(2);
    Config->SetQuantity(2);
    const int first = Config->FirstGridAddress();
    ASSERT_NE(Config->AddModelAt(78, first), nullptr) << Dialogs.Shown.join(' ').toStdString();
    for (int offset = 0; offset < 36; ++offset) {
        TPropDevice* d = At(first + offset);
        ASSERT_NE(d, nullptr) << offset;
        // One unit takes 18 addresses: 16 inputs followed by 2 that are not inputs. In two units
        // the inputs are at offsets 0 to 15 and 18 to 33, and the others at 16, 17, 34 and 35.
        const bool input = offset < 16 || (offset >= 18 && offset < 34);
        EXPECT_EQ(IsRemoteZoneInputModel(int(d->Model())), input) << offset;
    }
    EXPECT_EQ(At(first + 36), nullptr);
    // The start found is that of the device's own unit, not of the whole block. Offsets 35 and 20
    // both lie in the second unit, which begins at offset 18.
    EXPECT_EQ(Config->RemoteZoneStartAddress(At(first + 35)), first + 18);
    EXPECT_EQ(Config->RemoteZoneStartAddress(At(first + 20)), first + 18);

    // With one device in the way nothing is added and 36 slots are asked for.
    Store->DeleteLoopDevices(1);
    Config->SetQuantity(1);
    // Offset 29 lies in the second unit's range, 18 to 35. The first unit alone would fit, so this
    // shows that the room for both is checked before either is added.
    Config->AddDevices(1, first + 29, SingleAddressModel());
    Dialogs.Shown.clear();
    Config->SetQuantity(2);
    EXPECT_EQ(Config->AddModelAt(78, first), nullptr);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Need 36 empty slot for this operation")});
    EXPECT_EQ(Panel->GetNumDevices(1), 1);
}

TEST_F(LoopDevicePanel, NoModelOrNoRowIsRefused)
{
    OpenPanel(TPanelType::QorC);
    EXPECT_EQ(Config->AddModelAt(-1, 5), nullptr);
    EXPECT_EQ(Config->AddModelAt(SingleAddressModel(), 0), nullptr);
    // Shown collects the messages of both calls, so this also checks that each call tells exactly
    // one thing and that the missing model is reported for the first.
    EXPECT_EQ(Dialogs.Shown, QStringList({QStringLiteral("Please select a model first"),
                                          QStringLiteral("Please select the device address by click on a row")}));
    EXPECT_EQ(Panel->GetNumDevices(1), 0);
}

// ---- Deleting ----

TEST_F(LoopDevicePanel, DeletingOneAddressDeletesItsUnit)
{
    struct Case {
        const char* name;
        int model;       // 0: the pair model
        // Never the first address of the unit in these cases, so that the rules have to find the
        // rest of the unit from one of its parts.
        int selected;    // offset from the grid's first address
        bool answer;
        int left;
    };
    OpenPanel(TPanelType::KvrB);
    const Case cases[] = {
        {"remote zone interface goes whole", 78, 5, true, 0},
        {"child of a pair takes its parent", 0, 1, true, 0},
        {"No keeps the pair", 0, 1, false, 2},
    };
    Config->SetActiveGrid(2);
    const int first = Config->FirstGridAddress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one panel, so each starts by emptying the loop.
        Store->DeleteLoopDevices(1);
        Config->SetQuantity(1);
        ASSERT_NE(Config->AddModelAt(c.model ? c.model : PairModel(), first), nullptr);
        // Adding selects the new address. That selection is cleared so that only the chosen part
        // of the unit is marked for deletion.
        Config->ClearSelection();
        Config->Selection().SelectAddress(2, first + c.selected);
        Dialogs.Asked.clear();
        Dialogs.Answer = c.answer;
        EXPECT_EQ(Config->DeleteSelectedDevices(), c.answer);
        // One question for the unit, however many addresses it covers. The return value repeats
        // the answer, and after No both halves of the pair remain.
        ASSERT_EQ(Dialogs.Asked.size(), 1);
        EXPECT_TRUE(Dialogs.Asked[0].startsWith(QStringLiteral("Deletion of single address")));
        EXPECT_EQ(Panel->GetNumDevices(1), c.left);
    }
}

// A damaged element (an address attribute that is no number) makes the operation fail part way:
// the technician sees the operation and the reason, and the grid is read again from the panel.
TEST_F(LoopDevicePanel, FailedOperationIsShownAndTheGridRefilled)
{
    struct Case {
        const char* name;
        const char* attribute;
        bool deleting;
        const char* shown;
    };
    const Case cases[] = {
        {"deleting", "ParentAddress", true, "Delete Selected "},
        {"moving", "StartAddress", false, "Change Address "},
    };
    OpenPanel(TPanelType::KvrB);
    Config->SetActiveGrid(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store->DeleteLoopDevices(1);
        Dialogs.Shown.clear();
        ASSERT_NE(Config->AddModelAt(SingleAddressModule(), 130), nullptr);
        // Damaged only after the device was added, so the failure comes from the delete or the
        // move and not from the setup.
        DeviceElement(At(130)).SetAttribute(c.attribute, QStringLiteral("x"));
        // Adding may have called the view too. Clearing the record here makes the calls checked
        // below belong to the failed operation.
        View.Calls.clear();
        if (c.deleting) {
            Config->Selection().SelectAddress(2, 130);
            Config->DeleteSelectedDevices();
            // A failed delete leaves no selection behind.
            EXPECT_FALSE(Config->IsAddressSelected(130));
        } else {
            Config->RelocateDevice(130, 140);
        }
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        // Only the start is compared, since the reason follows the name of the operation in the
        // same message.
        EXPECT_TRUE(Dialogs.Shown[0].startsWith(QString::fromLatin1(c.shown))) << Dialogs.Shown[0].toStdString();
        EXPECT_TRUE(View.Calls.contains(QStringLiteral("RefreshGrid")));
        EXPECT_TRUE(View.Calls.contains(QStringLiteral("UpdateStatusBar")));
    }
}

// ---- Moving ----

TEST_F(LoopDevicePanel, PairMovesNeedOnlyTheAddressesItEnters)
{
    struct Case {
        const char* name;
        // The target, like the blocker, is an offset from the grid's first address.
        int to;
        int blocker;   // a device kept at this address (0: none)
        bool moved;
    };
    // The pair is at offsets 20 and 21, or addresses 146 and 147. Moving to 21 takes 21 and 22; 21
    // is its own, so only 22 must be free, and a device at 23 does no harm. Moving to 19 takes 19
    // and 20, so only 19 matters. Moving to 40 enters both 40 and 41, and the device at 41 stops
    // it.
    const Case cases[] = {
        {"forward by one needs only 22", 21, 23, true},
        {"forward by one blocked at 22", 21, 22, false},
        {"back by one needs only 19", 19, 18, true},
        {"far away needs both", 40, 41, false},
    };
    OpenPanel(TPanelType::KvrB);
    Config->SetActiveGrid(2);
    const int base = Config->FirstGridAddress();   // 126: the pair goes to base + 20
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store->DeleteLoopDevices(1);
        Dialogs.Shown.clear();
        ASSERT_NE(Config->AddModelAt(PairModel(), base + 20), nullptr);
        if (c.blocker) {
            ASSERT_NE(Config->AddDevices(1, base + c.blocker, SingleAddressModel()), nullptr);
        }
        Config->RelocateDevice(base + 20, base + c.to);
        // A refused move must leave the pair where it was, so the same link checks run on either
        // the new or the old address.
        const int at = c.moved ? base + c.to : base + 20;
        ASSERT_NE(At(at), nullptr);
        ASSERT_NE(At(at + 1), nullptr);
        // The links and the start address have to be rewritten with the move; left at the old
        // numbers they would point to empty addresses.
        EXPECT_EQ(At(at)->Child_Address(), at + 1);
        EXPECT_EQ(At(at + 1)->Parent_Address(), at);
        EXPECT_EQ(At(at + 1)->Start_Address(), at);
        EXPECT_EQ(Dialogs.Shown.isEmpty(), c.moved) << Dialogs.Shown.join(' ').toStdString();
        if (c.moved) {
            EXPECT_EQ(View.Current, at);
        }
    }
}

TEST_F(LoopDevicePanel, SingleDeviceMoves)
{
    OpenPanel(TPanelType::KvrB);
    const int model = SingleAddressModel();
    Config->AddDevices(1, 5, model);
    Config->AddDevices(1, 6, model);
    // Address 6 is taken, and this has a message of its own, different from the one for too little
    // room.
    Config->RelocateDevice(5, 6);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Cannot move device to an existing address")});
    Config->RelocateDevice(5, 9);
    ASSERT_NE(At(9), nullptr);
    EXPECT_EQ(At(5), nullptr);
    // The device's event notifications carry its address as well and must follow it.
    EXPECT_EQ(At(9)->Event_Notifications().first()->ParentNum, 9);
    Dialogs.Shown.clear();
    // Address 200 is free but lies on the module grid. The active grid ends at 125, so the move is
    // refused as a lack of room.
    Config->RelocateDevice(9, 200);   // past the detector grid
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Need 1 empty slot for this operation")});
}

TEST_F(LoopDevicePanel, RemoteZoneInterfaceMovesAsOneBlock)
{
    OpenPanel(TPanelType::KvrB);
    Config->SetActiveGrid(2);
    const int first = Config->FirstGridAddress();
    ASSERT_NE(Config->AddModelAt(78, first), nullptr);
    // The target becomes the start of the block, not the new place of the part that was dragged.
    // The unit goes from offsets 0 to 17 to offsets 2 to 19, so old and new ranges overlap and
    // only 18 and 19 are newly entered.
    Config->RelocateDevice(first + 17, first + 2);   // an output part: the block moves forward by 2
    EXPECT_EQ(At(first), nullptr);
    EXPECT_EQ(At(first + 1), nullptr);
    for (int offset = 0; offset < 18; ++offset) {
        TPropDevice* d = At(first + 2 + offset);
        ASSERT_NE(d, nullptr) << offset;
        EXPECT_EQ(IsRemoteZoneInputModel(int(d->Model())), offset < 16) << offset;
        EXPECT_EQ(d->Start_Address(), first + 2) << offset;
    }
}

// ---- Select All, read-only users, status bar ----

TEST_F(LoopDevicePanel, SelectAllShowsTheActiveGridsDevicesOnly)
{
    OpenPanel(TPanelType::KvrB);
    const int model = SingleAddressModel();
    // Added straight to the store, past the rules, so that nothing is selected or shown before
    // SelectAll. 3 and 60 are on the detector grid, 130 and 240 on the module grid.
    for (int address : {3, 60, 130, 240})
        ASSERT_NE(Store->AddDevice(1, address, TDeviceModel(model), true, 1), nullptr);
    Config->SelectAll();
    EXPECT_TRUE(Config->SelAllDevice());
    // The selection covers devices of both grids, while the inspector gets only those of the
    // active one.
    for (int address : {3, 60, 130, 240})
        EXPECT_TRUE(Config->IsAddressSelected(address)) << address;
    EXPECT_EQ(View.Inspector, QList<int>({3, 60}));
    EXPECT_EQ(View.NotificationShows, 2);

    // Delete Selected then deletes only what the active grid shows.
    EXPECT_TRUE(Config->DeleteSelectedDevices());
    // These devices are single units, so no question about deleting the rest of a unit comes up.
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(At(3), nullptr);
    EXPECT_NE(At(130), nullptr);
    EXPECT_NE(At(240), nullptr);
    EXPECT_FALSE(Config->SelAllDevice());
}

TEST_F(LoopDevicePanel, StatusBarCountsThePanelAndTheLoop)
{
    OpenPanel(TPanelType::KvrB);
    const int model = SingleAddressModel();
    Config->AddDevices(1, 1, model);
    Config->AddDevices(1, 2, model);
    // KvrB has two grids to a loop, so grid 3 is the first of loop 2 and LoopNum() gives 2 from
    // here on.
    Config->SetActiveGrid(3);
    Config->AddDevices(2, 7, model);
    EXPECT_EQ(TotalDevicesText(*Panel), QStringLiteral("Total Devices : 3"));
    EXPECT_EQ(LoopDevicesText(*Panel, 1), QStringLiteral("(loop 1) Number of Devices : 2"));
    EXPECT_EQ(LoopDevicesText(*Panel, Config->LoopNum()), QStringLiteral("(loop 2) Number of Devices : 1"));
}

TEST_F(LoopDevicePanel, OperatorChangesNothing)
{
    for (TAuthority authority : {TAuthority::auOperator, TAuthority::Visitor}) {
        SCOPED_TRACE(EnumToStr(authority).toStdString());
        // Config works on the panel, so it goes first. Both are dropped so that each authority
        // starts with a new panel.
        Config.reset();
        Panel.reset();
        // Set back in each round: the device at 5 has to be added by a user who may change the
        // panel.
        Dialogs.Authority = TAuthority::Administrator;
        OpenPanel(TPanelType::QorC);
        const int model = SingleAddressModel();
        ASSERT_NE(Config->AddDevices(1, 5, model), nullptr);
        Dialogs.Authority = authority;
        // A second rules object over the same panel, created after the authority was lowered, so
        // that it works for the restricted user from the start.
        TLoopDeviceConfig readOnly(*Panel, Dialogs);
        EXPECT_TRUE(readOnly.ReadOnly());
        EXPECT_FALSE(readOnly.CanDrop());
        EXPECT_EQ(readOnly.SelectCell(2, 5, false), TCellEditor::None);   // selected, but no editor
        EXPECT_TRUE(readOnly.IsAddressSelected(5));
        EXPECT_EQ(readOnly.AddModelAt(model, 9), nullptr);
        readOnly.RelocateDevice(5, 8);
        // Gives the delete below something to work on, so its refusal is due to the authority and
        // not to an empty selection.
        readOnly.SelectAll();
        EXPECT_FALSE(readOnly.DeleteSelectedDevices());
        EXPECT_NE(At(5), nullptr);
        EXPECT_EQ(Panel->GetNumDevices(1), 1);
        // The refused changes are silent: no message is shown for any of them.
        EXPECT_TRUE(Dialogs.Shown.isEmpty());
    }
}

TEST_F(LoopDevicePanel, CellSelectionOpensTheColumnsEditor)
{
    OpenPanel(TPanelType::QorC);
    Config->AddDevices(1, 5, SingleAddressModel());
    // The model cell opens its editor only where the catalog lets the model change.
    const TCellEditor model = At(5)->IsDisable(QStringLiteral("Model")) ? TCellEditor::None : TCellEditor::Model;
    // Indexed by column. Column 0 holds the address and has no editor.
    const TCellEditor expected[] = {TCellEditor::None, model, TCellEditor::DeviceType,
                                    TCellEditor::MessageLine1, TCellEditor::MessageLine2};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(Config->SelectCell(col, 5, false), expected[col]) << col;
    // Ctrl on the selected row unselects it but still adds the device to the inspector.
    View.Inspector.clear();
    // Row 5 is still selected from the last pass of the loop, which is what makes the Ctrl click
    // below an unselect.
    EXPECT_TRUE(Config->IsAddressSelected(5));
    Config->SelectCell(3, 5, true);
    EXPECT_FALSE(Config->IsAddressSelected(5));
    EXPECT_EQ(View.Inspector, QList<int>{5});
    // An empty row clears everything.
    Config->SelectCell(1, 6, false);
    // Row 6 has no device, so clicking it empties the inspector and the notifications instead of
    // keeping those of the device at 5.
    EXPECT_TRUE(View.Inspector.isEmpty());
    EXPECT_EQ(View.NotificationShows, 0);
}

} // namespace
} // namespace zel::test
