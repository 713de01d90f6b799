// The loop map window, the comparison window and the mismatch dialog rendered offscreen, the
// limits of Operators, the docking rule, and "Retrieve Data" against the panel simulator over a
// localhost TCP connection: the mapping read ends in the status log and in the saved ".AMP".

#include "CaseName.h"
#include "tests/app/WidgetSnapshot.h"
#include "app/map/FormActualExpected.h"
#include "app/map/FormDeviceMismatches.h"
#include "app/map/FormMap.h"
#include "comm/session/ADXSessionManager.h"
#include "tests/support/PanelEnd.h"
#include "comm/StoreAndReturnFixture.h"
#include "comm/transport/TcpLinkTransport.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ProgramFolderSandbox.h"
#include "core/PropADXLoop.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ActualDeviceRecord.h"
#include "devices/DeviceComparison.h"
#include "devices/PropDevice.h"
#include "editors/inspector/ComparisonEditorRules.h"
#include "editors/inspector/FormWebHelp.h"
#include "editors/inspector/InPlaceEditorSet.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "editors/inspector/PropLineEdit.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Holds two models of one panel side by side: Expected, which is what was configured, and Mapping,
// which is what was found on the loops. Tests fill one or both with devices, open the map over the
// pair, and check its counts, cell colours and comparison window, where an edit changes the
// expected device and recolours the map. The retrieval test leaves Mapping without devices and
// lets a session fill it from a simulated panel. SetUp needs the base fixture's files first, and
// the window is handed a plain pointer to Mapping, which the fixture owns.
class LoopMapWindow : public StoreAndReturnFixture {
protected:
    void SetUp() override
    {
        StoreAndReturnFixture::SetUp();
        // The mapping panel lives in the panel's ".AMP".
        const QString mapFile = Files().GetActualMapPanelFileName(QStringLiteral("S1"));
        // A copy of the panel's own file, so that the two models start out equal and differ just
        // by what a test adds. QFile::copy does not overwrite, so it fails if the mapping file is
        // already there.
        ASSERT_TRUE(QFile::copy(Files().GetPanelFileName(QStringLiteral("S1")), mapFile));
        Mapping = OpenInitialized(PanelModel(), mapFile);
        Window.ActualMapPanel = Mapping.get();
        // Both models get two loops, which gives the loop selection a second entry to switch to.
        for (auto* panel : {Expected.get(), Mapping.get()})
            panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
    }
    void TearDown() override
    {
        // Released before the base fixture takes down its own parts, because the retrieval test
        // ties the base fixture's simulator to this object.
        End.reset();
        StoreAndReturnFixture::TearDown();
    }

    // A found device of loop 1 as a mapping read leaves it.
    TPropDevice* Found(int address, TDeviceModel model = TDeviceModel::Sarna_PHOTO)
    {
        // The device goes into Mapping and not into Expected, on loop 1, with its short address
        // equal to its address.
        TPropDevice* d = AddDevice(*Mapping, 1, address, model);
        d->SetShort_Address(address);
        d->SetCommunicating(TNoYes::Yes);
        return d;
    }
    // No help callback is given here; the test that checks the help button sets ShowHelp on its
    // own copy.
    TFormMap::TServices Services() { return {&Dialogs, Session.get(), &Status, {}}; }

    // The map shown with the cell of the found device at address 1 clicked: the comparison
    // window of that device (null when it did not open).
    static TFormActualExpected* ShowFirstDevice(TFormMap& map)
    {
        map.resize(1000, 700);
        map.show();
        int col = 0, row = 0;
        // Fails when the map has no cell for address 1 or refuses the selection. The position is
        // filled in by the first call, so the order of the two conditions matters.
        if (!map.Model().Map()->FindDeviceOnMap(1, col, row) || !map.SelectCell(col, row))
            return nullptr;
        // A comparison without an expected device counts as not opened, so a caller that gets a
        // window can use Expected() without a further check.
        return map.Comparison()->Model().Expected() ? map.Comparison() : nullptr;
    }

    // Found 1..4 against configured 1 (same), 2 (other model), 5 (not found); 3 and 4 unconfigured.
    void SomeDevices()
    {
        Found(1);
        Found(2);
        Found(3, TDeviceModel::Sarna_INPUT);
        Found(4);
        AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_PHOTO);
        AddDevice(*Expected, 1, 2, TDeviceModel::Sarna_ION);
        AddDevice(*Expected, 1, 5, TDeviceModel::Sarna_PHOTO);
    }

    // TCP connections get the real transport, so the retrieval test goes through an actual socket.
    // Other types stay with the port of the base fixture.
    std::unique_ptr<ILinkTransport> MakePort(TConnectionType type) override
    {
        if (type == TConnectionType::ctTcpIp)
            return std::make_unique<TTcpLinkTransport>();
        return StoreAndReturnFixture::MakePort(type);
    }

    // The copies of exchanged blocks go to a temporary program folder.
    ProgramFolderSandbox Program;
    // Used by the retrieval test alone, which listens on it and hands the accepted connection to
    // End.
    QTcpServer Server;
    std::unique_ptr<TPanelEnd> End;
};

TEST_F(LoopMapWindow, RendersMapComparisonAndMismatches)
{
    SomeDevices();
    TFormMap map(Expected.get(), Mapping.get(), Services());
    map.resize(1200, 760);
    map.show();
    ASSERT_NE(map.Model().Map(), nullptr);
    // Follows from SomeDevices: the found devices 1, 2 and 4 are detectors and 3 is a module,
    // which makes 4 = 3 + 1. The configured devices 1, 2 and 5 are detectors, so no expected
    // module is counted.
    EXPECT_EQ(map.StatusTexts(), (QStringList{"Actual: 4", "Actual Detector: 3", "Actual Module: 1", "Expected: 3",
                                              "Expected Detector: 3", "Expected Module: 0"}));
    EXPECT_FALSE(map.Grid()->Cell(1, 1).isEmpty()) << "the first device's cell";
    SnapshotWidget(map, "LoopMap");

    // Device 2 is configured as another model: the comparison shows the difference in red.
    int col = 0, row = 0;
    ASSERT_TRUE(map.Model().Map()->FindDeviceOnMap(2, col, row));
    ASSERT_TRUE(map.SelectCell(col, row));
    TFormActualExpected* compare = map.Comparison();
    QCoreApplication::processEvents();
    ASSERT_TRUE(compare->isVisible()) << "floating or docked at the map's left edge";
    EXPECT_EQ(compare->windowTitle(), QStringLiteral("Actual vs Expected Data"));
    EXPECT_GT(compare->Grid()->rowCount(), 5);
    EXPECT_TRUE(compare->AcceptButton()->isEnabled());
    SnapshotWidget(*compare, "ActualVsExpectedData");

    TFormDeviceMismatches mismatches(Mapping.get(), Expected.get(), 1);
    // Addresses 3 and 4 are found but not configured, which gives 002, and address 5 is configured
    // but not found, which gives 001. Address 2 exists on both sides with different models and
    // counts in neither total.
    EXPECT_EQ(mismatches.UnconfiguredTotal(), QStringLiteral("Total = 002"));
    EXPECT_EQ(mismatches.UninstalledTotal(), QStringLiteral("Total = 001"));
    EXPECT_EQ(mismatches.windowTitle(), QStringLiteral("Device Mismatches"));
    mismatches.show();
    SnapshotWidget(mismatches, "DeviceMismatches");
}

TEST_F(LoopMapWindow, MappedLoopDrawsTheWiringTreeAndEditsRecolourTheCell)
{
    // Two branches from the panel: 1 -> 2 -> 3 and 4; device 2 is configured with another line.
    Mapping->GetPropLoop(1)->SetMapping(TNoYes::Yes);
    // Both arrays are indexed by address, so slot 0 is a filler. Device 3 has next address 2 and
    // level 3, and devices 1 and 4 have next address 0 and level 1, as they hang on the panel
    // itself.
    const int next[] = {0, 0, 1, 2, 0};
    const int level[] = {0, 1, 2, 3, 1};
    for (int a = 1; a <= 4; ++a) {
        TPropDevice* d = Found(a);
        d->SetNext_Address(next[a]);
        d->SetLevel(level[a]);
        d->SetMapped(TNoYes::Yes);
        TPropDevice* e = AddDevice(*Expected, 1, a, TDeviceModel::Sarna_PHOTO);
        // Makes the expected device match the found one. The line of device 2 is changed after
        // this loop; done earlier, the change would be overwritten here and no difference would be
        // left to colour.
        AcceptActual(d, e);
    }
    TADXDeviceStorage::Of(Expected.get())->GetDeviceByAddr(1, 2)->SetMessage_Line_1(QStringLiteral("Stair"));
    TFormMap map(Expected.get(), Mapping.get(), Services());
    map.resize(900, 600);
    map.show();
    ASSERT_TRUE(map.Model().ShowDevicesAsMapped());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "a fully mapped loop warns of nothing";
    int col = 0, row = 0;
    ASSERT_TRUE(map.Model().Map()->FindDeviceOnMap(2, col, row));
    EXPECT_EQ(row, 5);
    TMapObj* cell = nullptr;
    // Gives a pointer to the map's own cell object. The last check reads the colour through the
    // same pointer, so the edit has to recolour this cell in place.
    ASSERT_TRUE(map.Model().Map()->FindColRow(col, row, cell));
    EXPECT_EQ(cell->fColor, clYellow);
    SnapshotWidget(map, "LoopMapWired");

    // The technician types the found line into the expected device: the cell turns white.
    ASSERT_TRUE(map.SelectCell(col, row));
    TFormActualExpected* compare = map.Comparison();
    int lineRow = -1;
    // The row is found by property name, because its position depends on which properties the
    // comparison lists.
    for (int r = 0; r < compare->Model().RowCount(); ++r)
        if (compare->Model().PropNameAt(r) == QLatin1String("Message_Line_1"))
            lineRow = r;
    ASSERT_GE(lineRow, 0);
    // Storing the found text into the expected device removes the one difference between the two,
    // so the yellow cell turns white.
    ASSERT_TRUE(compare->StoreExpected(lineRow, compare->Model().ActualText(lineRow)));
    EXPECT_EQ(cell->fColor, clWhite);
}

TEST_F(LoopMapWindow, AcceptAllAskedYesAddsTheUnconfiguredDevices)
{
    SomeDevices();
    TFormMap map(Expected.get(), Mapping.get(), Services());
    map.show();
    // The same click is made twice. Answered with No, it must leave the three expected devices as
    // they are, which also gives the second click a known start.
    Dialogs.Answer = false;
    map.AcceptAllClick();
    EXPECT_EQ(TADXDeviceStorage::Of(Expected.get())->GetNumDevices(1), 3) << "No changes nothing";
    Dialogs.Answer = true;
    map.AcceptAllClick();
    // The three configured devices plus the unconfigured 3 and 4 make five. Device 5 stays,
    // although it was not found.
    EXPECT_EQ(TADXDeviceStorage::Of(Expected.get())->GetNumDevices(1), 5);
    EXPECT_EQ(map.StatusTexts().at(3), QStringLiteral("Expected: 5"));
    // Accepting also covers devices configured as something else: address 2 was an ION and takes
    // the found model.
    EXPECT_EQ(TADXDeviceStorage::Of(Expected.get())->GetDeviceByAddr(1, 2)->Model(), TDeviceModel::Sarna_PHOTO);
}

TEST_F(LoopMapWindow, WheelMovesTheSelectionTwoRowsWithoutOpeningADevice)
{
    SomeDevices();
    TFormMap map(Expected.get(), Mapping.get(), Services());
    map.show();
    // 120 is one notch of a usual wheel, and a negative value turns it towards the user. The event
    // goes to the viewport, where a scroll area receives its wheel input.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(map.Grid()->viewport(), &event);
    };
    // One notch moves two rows, from 1 to 3. The second notch goes back to 1, and the third has to
    // stop there.
    wheel(-120);
    EXPECT_EQ(map.Grid()->currentRow(), 3);
    wheel(120);
    EXPECT_EQ(map.Grid()->currentRow(), 1);
    wheel(120);
    EXPECT_EQ(map.Grid()->currentRow(), 1) << "not above the first device row";
    EXPECT_FALSE(map.Comparison()->isVisible());
}

TEST_F(LoopMapWindow, OperatorSwitchesLoopsButChangesNothing)
{
    SomeDevices();
    // Set before the map is built, so that the window already finds the operator's rights when it
    // sets up its controls.
    Dialogs.Authority = TAuthority::auOperator;
    TFormMap map(Expected.get(), Mapping.get(), Services());
    map.show();
    EXPECT_FALSE(map.LegendPanel()->isEnabled());
    EXPECT_TRUE(map.LoopSelection()->isEnabled());
    EXPECT_FALSE(map.SelectCell(1, 1));
    map.AcceptAllClick();
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << "the handler refuses before asking";
    EXPECT_EQ(TADXDeviceStorage::Of(Expected.get())->GetNumDevices(1), 3);
    // Index 1 stands for loop 2. The devices were added to loop 1, so the count falls to zero,
    // which shows that the map was rebuilt and not just renumbered.
    map.LoopSelection()->setCurrentIndex(1);
    EXPECT_EQ(map.Model().LoopNumber(), 2);
    EXPECT_EQ(map.StatusTexts().at(0), QStringLiteral("Actual: 0"));
}

TEST_F(LoopMapWindow, ComparisonEditsExpectedValuesInPlaceAndOffersItsHelp)
{
    SomeDevices();
    QList<int> helpContexts;
    TFormMap::TServices services = Services();
    // Collects the topics asked for, so the final check sees both the number and how often the
    // button reported it.
    services.ShowHelp = [&](int context) { helpContexts << context; };
    TFormMap map(Expected.get(), Mapping.get(), services);
    TFormActualExpected* compare = ShowFirstDevice(map);
    ASSERT_NE(compare, nullptr);
    TPropDevice* expected = compare->Model().Expected();

    // Every row gets the editor its property's kind asks for, and the help pane its topic.
    int lineRow = -1;
    for (int r = 0; r < compare->Model().RowCount(); ++r) {
        const QString name = compare->Model().PropNameAt(r);
        compare->SelectRow(r);
        // The expected editor is worked out with the shared rule and then compared with what the
        // window opened. A property of kind None must leave no editor behind from the row before.
        const TInspectorEditor kind = ComparisonEditorFor(expected, name);
        EXPECT_EQ(compare->ActiveEditor() != nullptr, kind != TInspectorEditor::None) << name.toStdString();
        EXPECT_EQ(int(compare->Editors().ActiveKind()), int(kind)) << name.toStdString();
        EXPECT_EQ(compare->HelpWindow()->LastHelpTopic(), compare->Model().Actual()->HelpFileName(name));
        if (name == QLatin1String("Message_Line_1"))
            lineRow = r;
    }
    ASSERT_GE(lineRow, 0);

    // A line typed into the expected device through the text editor: stored, drawn, and the
    // row marked as a difference.
    compare->SelectRow(lineRow);
    auto* line = qobject_cast<TPropLineEdit*>(compare->ActiveEditor());
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("Stair B"));
    // setText() from code does not count as typing in a line edit, so the editor's core is told
    // about the user's text by hand. The key release that ends a keystroke follows.
    line->Core().UserTextChanged(line->text());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
    QCoreApplication::sendEvent(line, &release);
    QCoreApplication::processEvents();
    EXPECT_EQ(expected->Message_Line_1(), QStringLiteral("Stair B"));
    // Column 2 shows the expected value, and column 0 carries the colour that marks a row as
    // different.
    EXPECT_EQ(compare->Grid()->item(lineRow, 2)->text(), QStringLiteral("Stair B"));
    EXPECT_EQ(compare->Grid()->item(lineRow, 0)->background().color(), MapColor(clYellow));
    SnapshotWidget(*compare, "ActualVsExpectedEditing");

    compare->HelpButton()->click();
    EXPECT_EQ(helpContexts, QList<int>{11});
}

// When the catalog re-defaults the expected device shown (the first address of a pair changed its
// type), the map has the comparison window draw the device's new values.
TEST_F(LoopMapWindow, ComparisonShowsValuesTheCatalogChangedUnderIt)
{
    SomeDevices();
    TFormMap map(Expected.get(), Mapping.get(), Services());
    TFormActualExpected* compare = ShowFirstDevice(map);
    ASSERT_NE(compare, nullptr);
    TPropDevice* expected = compare->Model().Expected();
    int lineRow = -1;
    for (int r = 0; r < compare->Model().RowCount(); ++r)
        if (compare->Model().PropNameAt(r) == QLatin1String("Message_Line_1"))
            lineRow = r;
    ASSERT_GE(lineRow, 0);
    // Changed as the catalog changes it: no notification of its own reaches the window.
    expected->SetEnableUpdate(false);
    expected->SetMessage_Line_1(QStringLiteral("Stair C"));
    expected->SetEnableUpdate(true);
    // Makes sure that the grid is out of date at this point; otherwise the last check would pass
    // without the refresh having done anything.
    ASSERT_NE(compare->Grid()->item(lineRow, 2)->text(), QStringLiteral("Stair C"));

    // The map window must have installed this callback on its model. An empty std::function would
    // throw when called, so it is tested first.
    ASSERT_TRUE(bool(map.Model().OnInspectorRefresh)) << "the map window redraws nothing";
    map.Model().OnInspectorRefresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(compare->Grid()->item(lineRow, 2)->text(), QStringLiteral("Stair C"));
}

// One row of the docking rule: whether the dock already holds a window, the distance from the left
// edge in pixels, whether the window is docked now, and the action expected.
struct DockRow {
    const char* Name;
    bool Holds;
    int Left;
    bool Docked;
    TDockAction Action;
};
// Lets GoogleTest name the row in a failure instead of printing the bytes of the struct.
void PrintTo(const DockRow& row, std::ostream* os) { *os << row.Name; }
class DockRule : public ::testing::TestWithParam<DockRow> {};

TEST_P(DockRule, FollowsTheWindowsLeftEdge)
{
    EXPECT_EQ(DockDecision(GetParam().Holds, GetParam().Left, GetParam().Docked), GetParam().Action);
}

// The limit lies between 9 and 10 pixels: at 9 a floating window docks, at 10 a docked one comes
// loose. A dock that is already taken prevents docking even at distance 0.
INSTANTIATE_TEST_SUITE_P(Map, DockRule,
                         ::testing::Values(DockRow{"AtTheEdgeDocks", false, 0, false, TDockAction::Dock},
                                           DockRow{"NinePixelsAwayStillDocks", false, 9, false, TDockAction::Dock},
                                           DockRow{"MovedAwayUndocks", false, 10, true, TDockAction::Undock},
                                           DockRow{"FloatingAwayStays", false, 200, false, TDockAction::None},
                                           DockRow{"DockAlreadyHoldingStays", true, 0, false, TDockAction::None}),
                         [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(LoopMapWindow, RetrieveDataOverLocalhostLogsSuccessAndSavesTheMappingPanel)
{
    // The panel: loop 1 with devices at indexes 2 and 9 present.
    End = std::make_unique<TPanelEnd>(false);
    Script(End->Panel.Script);
    Panel.Attach(End->Panel);
    // The simulator answers the read of the panel's configuration with the expected panel's own
    // data, so the session meets the panel it was set up for.
    Panel.Blocks[{0, 0, 0}] = TADXPanelBlocks(*Expected).SavePanelConfig();
    // Index 2 is both configured and present, while index 9 is present without being configured.
    // The mapping has to report the two of them.
    Panel.MarkConfigured(1, 2);
    Panel.MarkPresent(1, 2);
    Panel.MarkPresent(1, 9);
    // The replies carry an address one above the index: index 2 answers as address 3 and index 9
    // as address 10. These are the addresses looked for in the saved file.
    Panel.ActualReplies[{1, 2}] = TStoreAndReturnPanel::ActualDeviceReply(3, int(TDeviceModel::Sarna_ION));
    Panel.ActualReplies[{1, 9}] = TStoreAndReturnPanel::ActualDeviceReply(10, int(TDeviceModel::Sarna_PHOTO));
    Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
    // No port is given, so the system picks a free one. That is why the panel is pointed at the
    // server after this call, when serverPort() is known.
    ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
    QObject::connect(&Server, &QTcpServer::newConnection, [this] { End->Attach(Server.nextPendingConnection()); });
    PointAtLocalhost(*Expected, Server.serverPort());

    TFormMap map(Expected.get(), Mapping.get(), Services());
    map.show();
    EXPECT_EQ(map.StatusTexts().at(0), QStringLiteral("Actual: 0"));
    Window.btnConnectClick();
    // Window.Run() is called while waiting, alongside the event loop, so that the session can
    // advance. The retrieval starts once the connection is reported, not right after the click.
    ASSERT_TRUE(RunEventsUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; },
                               [this] { Window.Run(); }));
    map.RetrieveDataClick();
    ASSERT_TRUE(RunEventsUntil([&] { return Status.LineTexts().contains(QStringLiteral("Mapping upload successful")); },
                               [this] { Window.Run(); }))
        << Status.LineTexts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(map.StatusTexts().at(0), QStringLiteral("Actual: 2")) << "the map was built again";
    // Read from disk under the name that SetUp copied the panel to, so this shows that the mapping
    // was saved and not just held in memory.
    const QByteArray saved = ReadAll(Files().GetActualMapPanelFileName(QStringLiteral("S1")));
    EXPECT_TRUE(saved.contains("Address=\"3\"")) << "the found devices are in the saved .AMP";
    EXPECT_TRUE(saved.contains("Address=\"10\""));
}

} // namespace
} // namespace zel::test
