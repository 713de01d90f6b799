// Opening panels from the main window: the model a panel type opens as, the addressable
// companions, the disconnect question, the events listed on the addressable faceplate, and the
// faceplates' drag, modem light, tabs and page changes.
#include "tests/CaseName.h"
#include "tests/app/project/ProjectWindowFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/ADXEventList.h"
#include "app/faceplates/FaceplateRules.h"
#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/FormZelcor.h"
#include "comm/session/ADXSessionManager.h"
#include "core/PropADXPanel.h"
#include "panels/ADXPanel.h"
#include "panels/VoxPanelModels.h"
#include "panels/PropProject.h"
#include "core/PropADXEvent.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <ostream>

namespace zel::test {
namespace {

// ---- Which model and faceplate a panel type opens as ----

TEST(PanelFamilies, EveryTypeOpensAsItsModel)
{
    // The family is asked for the stored type, not for the opened one: QorD must count as Dialer
    // by itself although it opens as VoxA. Rows with equal first and second columns are types that
    // open as their own model.
    const struct {
        TPanelType Type;
        TPanelType Opened;
        TPanelFamily Family;
    } rows[] = {
        {TPanelType::TorA, TPanelType::TorA, TPanelFamily::Plain},
        {TPanelType::TorC, TPanelType::TorC, TPanelFamily::Plain},
        {TPanelType::VoxB, TPanelType::VoxB, TPanelFamily::Dialer},
        {TPanelType::QorD, TPanelType::VoxA, TPanelFamily::Dialer},
        {TPanelType::QorF, TPanelType::VoxC, TPanelFamily::Dialer},
        {TPanelType::TornelA, TPanelType::VoxA, TPanelFamily::Dialer},
        {TPanelType::TornelB, TPanelType::VoxB, TPanelFamily::Dialer},
        {TPanelType::QorB, TPanelType::QorB, TPanelFamily::Addressable},
        {TPanelType::SarnB, TPanelType::SarnB, TPanelFamily::Addressable},
    };
    for (const auto& row : rows) {
        // The expectations below do not stop the loop, so the trace tells which type a failure
        // belongs to.
        SCOPED_TRACE(PanelTypeName(row.Type).toStdString());
        EXPECT_EQ(OpenedPanelType(row.Type), row.Opened);
        EXPECT_EQ(PanelFamilyOf(row.Type), row.Family);
        // The stored type goes in here too, so QorF has to yield an object without the caller
        // mapping it to VoxC first. Just its existence is checked; the TornelB test below checks a
        // class.
        EXPECT_TRUE(NewPanelObject(row.Type));
    }
}

// ---- Events listed on the addressable faceplate ----

struct EventCase {
    // Becomes the test's name through CaseName, so two cases of this suite must not reduce to the
    // same name.
    const char* Name;
    TADXEventListPanel Panel;
    int Id;
    bool Listed;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EventCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The defaults, database 18 and no NAC of class A, let a case state just the facts it varies. The
// members are filled by position, so the order here must follow that of TADXEventListPanel.
TADXEventListPanel Facts(int loops, int nacs, int version = 18, bool nac1A = false, bool nac2A = false)
{
    return {loops, nacs, version, nac1A, nac2A};
}

class EventListed : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventListed, FollowsThePanel)
{
    EXPECT_EQ(ADXEventListed(GetParam().Id, GetParam().Panel), GetParam().Listed);
}

// The cases sit at the edges of the rules. With one loop both 2001 and 2999 go, while two loops
// bring 2001 back; 3029 and 3032 need a database above 17. A NAC of class A takes one event away:
// NAC 1 hides 7003 and NAC 2 hides 7004, even with four NACs. ID 0 is what a text without a number
// converts to, and it stays listed on the smallest panel used here.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventListed,
    ::testing::Values(EventCase{"one loop hides a loop 2 event", Facts(1, 4), 2001, false},
                      EventCase{"one loop hides the last loop 2 event", Facts(1, 4), 2999, false},
                      EventCase{"one loop hides a loop 3 event", Facts(1, 4), 12012, false},
                      EventCase{"one loop keeps a loop 1 event", Facts(1, 4), 1001, true},
                      EventCase{"two loops keep a loop 2 event", Facts(2, 4), 2001, true},
                      EventCase{"two loops hide a loop 4 event", Facts(2, 4), 13001, false},
                      EventCase{"three loops keep a loop 3 event", Facts(3, 4), 12001, true},
                      EventCase{"three loops hide a loop 4 event", Facts(3, 4), 13012, false},
                      EventCase{"four loops keep a loop 4 event", Facts(4, 4), 13012, true},
                      EventCase{"two NACs hide NAC 3", Facts(4, 2), 7003, false},
                      EventCase{"two NACs hide NAC 4", Facts(4, 2), 7004, false},
                      EventCase{"database 17 hides 3029", Facts(4, 4, 17), 3029, false},
                      EventCase{"database 17 hides 3032", Facts(4, 4, 17), 3032, false},
                      EventCase{"database 18 keeps 3030", Facts(4, 4, 18), 3030, true},
                      EventCase{"NAC 2 of class A hides 7004", Facts(4, 4, 18, false, true), 7004, false},
                      EventCase{"NAC 2 of class A keeps 7003", Facts(4, 4, 18, false, true), 7003, true},
                      EventCase{"NAC 1 of class A hides 7003", Facts(4, 4, 18, true, false), 7003, false},
                      EventCase{"an ID that is no number is listed", Facts(1, 2, 17), 0, true}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return CaseName(info.param.Name); });

// ---- Faceplate rules ----

struct ClampCase {
    const char* Name;
    // Where the faceplate would land if nothing held it back; the clamp may move it but must keep
    // its size.
    QRect Moved;
    QRect Expected;
    // True when the position had to be changed. Touching a limit exactly is not a change, which
    // the last case checks.
    bool Clamped;
};
// Kept beside ClampCase for the same lookup as the printer of EventCase.
void PrintTo(const ClampCase& c, std::ostream* os)
{
    *os << c.Name;
}

class FaceplateClamp : public ::testing::TestWithParam<ClampCase> {};

// A 1000 x 700 client area with a 200 pixel project pane: faceplates stay in 800 x 700.
TEST_P(FaceplateClamp, KeepsTheFaceplateInTheClientArea)
{
    const TFaceplateClamp clamp = ClampFaceplate(GetParam().Moved, QRect(0, 0, 1000, 700), 200);
    EXPECT_EQ(clamp.Geometry, GetParam().Expected);
    EXPECT_EQ(clamp.Clamped, GetParam().Clamped);
}

// A 300 x 200 faceplate can go right as far as 800 - 300 = 500 and down as far as 700 - 200 = 500.
// So x 600 is pulled back to 500 and y 600 to 500, while (500, 500) passes untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceplateClamp,
    ::testing::Values(ClampCase{"inside", QRect(10, 20, 300, 200), QRect(10, 20, 300, 200), false},
                      ClampCase{"past the left edge", QRect(-15, 20, 300, 200), QRect(0, 20, 300, 200), true},
                      ClampCase{"over the project pane", QRect(600, 20, 300, 200), QRect(500, 20, 300, 200), true},
                      ClampCase{"above the top", QRect(10, -3, 300, 200), QRect(10, 0, 300, 200), true},
                      ClampCase{"below the bottom", QRect(10, 600, 300, 200), QRect(10, 500, 300, 200), true},
                      ClampCase{"touching the right limit", QRect(500, 500, 300, 200), QRect(500, 500, 300, 200),
                                false}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return CaseName(info.param.Name); });

// A move is the mouse position less the press position, added to the faceplate's place and then
// clamped. A clamp ends the drag, so the mouse must be pressed again before the faceplate follows
// it.
TEST(FaceplateDrag, MovesByTheMouseAndEndsAtAClamp)
{
    TFaceplateDrag drag;
    const QRect client(0, 0, 1000, 700);
    // No press came first, so the mouse position is ignored and the rectangle comes back as it
    // was.
    EXPECT_EQ(drag.Move(QPoint(50, 50), QRect(10, 10, 100, 100), client, 0), QRect(10, 10, 100, 100));
    drag.Press(QPoint(100, 100));
    // The mouse went by (30, -20): x becomes 40, and y would become -10 but is clamped to 0.
    EXPECT_EQ(drag.Move(QPoint(130, 80), QRect(10, 10, 100, 100), client, 0), QRect(40, 0, 100, 100));
    EXPECT_FALSE(drag.Dragging()) << "pulled back at the top: the drag ends";
    drag.Press(QPoint(100, 100));
    // The mouse went by (20, 30), which gives (30, 40). That lies inside the client area, so the
    // drag goes on.
    EXPECT_EQ(drag.Move(QPoint(120, 130), QRect(10, 10, 100, 100), client, 0), QRect(30, 40, 100, 100));
    EXPECT_TRUE(drag.Dragging());
}

// Tick returns the frame to show and moves the counter on, wrapping from 3 to 0. The idle frame 0
// therefore comes up fourth, not first.
TEST(ModemLight, StartsAtOneAndShowsTheFramesAfterTheIdlePicture)
{
    TModemLight light;
    EXPECT_EQ(light.ImageCnt(), 1);
    QList<int> frames;
    for (int i = 0; i < 6; ++i)
        frames << light.Tick();
    EXPECT_EQ(frames, (QList<int>{1, 2, 3, 0, 1, 2}));
    // The sixth tick returned 2, so the counter already stands at the frame that comes next.
    EXPECT_EQ(light.ImageCnt(), 3);
    light.Reset();
    EXPECT_EQ(light.ImageCnt(), 1);
    // Without the reset this tick would return 3.
    EXPECT_EQ(light.Tick(), 1);
}

TEST(OwnerDrawnTabs, ActiveIsRedWithAYellowCaption)
{
    // An arbitrary colour handed in by the caller; a tab that is not active must take it over
    // unchanged.
    const QColor face(212, 208, 200);
    const TTabLook active = TabLook(true, face);
    EXPECT_EQ(active.Fill, QColor(Qt::red));
    EXPECT_EQ(active.Text, QColor(Qt::yellow));
    EXPECT_EQ(active.TextOffset, QPoint(5, 5));
    const TTabLook other = TabLook(false, face);
    EXPECT_EQ(other.Fill, face);
    // An invalid QColor means that no colour was chosen, which a painter can tell apart from
    // black.
    EXPECT_FALSE(other.Text.isValid()) << "the canvas's own font colour";
    EXPECT_EQ(other.TextOffset, QPoint(1, 1));
}

// ---- The main window opening panels of a project ----

class OpeningPanels : public ProjectWindowFixture {
protected:
    // A panel of the type with its whole file set.
    void AddPanel(TPanelType type, const char* name)
    {
        // ASSERT_TRUE needs a function that returns void, and it leaves just this helper: the
        // calling test carries on after a failure here.
        ASSERT_TRUE(Window->Model().Project()->NewPanel(type, QString::fromUtf8(name))) << name;
    }
    // False is the answer when the user refuses to leave the current panel. A file that cannot be
    // read still gives true, with no panel set, as the test with the broken file shows. The panel
    // number tells panels apart by position, so a second one on show passes 2.
    bool Display(TPanelType type, const char* name, int panelNum = 1)
    {
        return Window->DisplayPanel(type, QString::fromUtf8(name), TPanelPosition{0, 0, panelNum});
    }
    TFaceplates& Faceplates() { return Window->Faceplates(); }
};

// The second Display passes the type, name and position of the first, so it has to recognise the
// panel on show and return true without going to the disk.
TEST_F(OpeningPanels, SubNodeOfThePanelOnShowDoesNotReopenIt)
{
    AddPanel(TPanelType::TorB, "Lobby");
    ASSERT_TRUE(Display(TPanelType::TorB, "Lobby"));
    TPanelBase* opened = Window->Model().Panel();
    ASSERT_NE(opened, nullptr);
    const QString file = TADXFiles::Instance().GetPanelFileName(QStringLiteral("Lobby"));
    ASSERT_TRUE(QFile::remove(file)); // a reopen or a save would need or write it
    ASSERT_TRUE(Display(TPanelType::TorB, "Lobby"));
    // The same address means that the object was kept, along with whatever had been changed in it.
    EXPECT_EQ(Window->Model().Panel(), opened);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Window->PanelName(), QStringLiteral("Lobby"));
}

// The page control is looked up under VoxB, the model that TornelB opens as, and the object's
// class must agree with it.
TEST_F(OpeningPanels, TornelBOpensAsTheFiveZoneDialerPanel)
{
    AddPanel(TPanelType::TornelB, "Annex");
    ASSERT_TRUE(Display(TPanelType::TornelB, "Annex"));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_NE(dynamic_cast<TPanelVoxB*>(Window->Model().Panel()), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetNumIDCZones(), 5);
    // isHidden reports a widget's own hidden flag, so the check works even while the main window
    // is not on the screen, when isVisible would be false.
    EXPECT_FALSE(Faceplates().PageControl(TPanelType::VoxB)->isHidden());
    EXPECT_TRUE(Faceplates().ADX()->isHidden());
    EXPECT_FALSE(Faceplates().Modem()->isHidden());
}

TEST_F(OpeningPanels, ConventionalPanelThatFailsToOpenLeavesNoPanel)
{
    AddPanel(TPanelType::TorA, "Broken");
    QFile file(TADXFiles::Instance().GetPanelFileName(QStringLiteral("Broken")));
    // WriteOnly truncates the file, so the valid panel that AddPanel wrote is gone and malformed
    // XML takes its place.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<not xml");
    // Closing flushes the bytes to the disk before Display reads them.
    file.close();
    // The failure goes to the user as one message and not to the caller as false.
    EXPECT_TRUE(Display(TPanelType::TorA, "Broken"));
    EXPECT_EQ(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Dialogs.Shown.size(), 1);
}

// The two companions are treated differently when absent: the actual map is made anew for the
// panel, while the diagnostics are left null and reported. Neither may keep the panel itself from
// opening.
TEST_F(OpeningPanels, AddressablePanelMakesAMissingMapAndReportsMissingDiagnostics)
{
    AddPanel(TPanelType::SarnA, "Hall");
    TADXFiles& files = TADXFiles::Instance();
    const QString map = files.GetActualMapPanelFileName(QStringLiteral("Hall"));
    // Asserting the removal also proves that NewPanel had written the file, so its later existence
    // must come from Display.
    ASSERT_TRUE(QFile::remove(map));
    ASSERT_TRUE(QFile::remove(files.GetDiagnosticPanelFileName(QStringLiteral("Hall"))));

    ASSERT_TRUE(Display(TPanelType::SarnA, "Hall"));
    TMainWindowModel& model = Window->Model();
    ASSERT_NE(model.Panel(), nullptr);
    EXPECT_NE(model.ActualPanel(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(map));
    ASSERT_NE(model.ActualMapPanel(), nullptr);
    // The new map must carry the name of the panel it was made for.
    EXPECT_EQ(model.ActualMapPanel()->GetPanelName(), QStringLiteral("Hall"));
    EXPECT_EQ(model.DiagnosticPanel(), nullptr);
    // One message: the missing file and what is not shown; the panel itself opened.
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QFileInfo(files.GetDiagnosticPanelFileName(QStringLiteral("Hall"))).fileName()))
        << Dialogs.Shown.first().toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("The diagnostics data last read from the panel is not shown")));
    EXPECT_FALSE(Dialogs.Shown.first().contains(QStringLiteral("Cannot open panel: ")));
    // The waiting state must end even though a companion could not be opened.
    EXPECT_FALSE(Window->IsWaiting());
    EXPECT_FALSE(Faceplates().ADX()->isHidden());
}

// Display asks before it gives up a connected panel. On a refusal it returns false, leaves the
// model alone and has the tree go back to the old node, since the click had already moved the
// selection.
TEST_F(OpeningPanels, NoToTheDisconnectQuestionKeepsThePanelAndSelection)
{
    AddPanel(TPanelType::SarnA, "North");
    AddPanel(TPanelType::SarnA, "South");
    ASSERT_TRUE(Display(TPanelType::SarnA, "North"));
    TPanelBase* north = Window->Model().Panel();
    ASSERT_NE(Window->Model().SessionManager(), nullptr);
    // The status is set directly, so the question can be provoked without a real link.
    Window->Model().SessionManager()->SetSMConnectionStatus(TConnectionStatusType::ctConnected);
    int restored = 0;
    Window->RestoreTreeSelection = [&restored] { ++restored; };

    EXPECT_FALSE(Display(TPanelType::SarnA, "South", 2));
    EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("Do you want to disconnect from communication?")});
    // Comparing the address rules out that North was closed and opened again.
    EXPECT_EQ(Window->Model().Panel(), north);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("North"));
    EXPECT_EQ(restored, 1);
    // Put back so that the fixture takes the window down in the disconnected state.
    Window->Model().SessionManager()->SetSMConnectionStatus(TConnectionStatusType::ctDisconnected);
}

TEST_F(OpeningPanels, EventListLeavesOutEventsOfLoopsThePanelLacks)
{
    AddPanel(TPanelType::SarnA, "Single");
    ASSERT_TRUE(Display(TPanelType::SarnA, "Single"));
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetNumOfLoop(), 1);
    Window->FillADXEventList();
    QListWidget* list = Faceplates().ADXEventList();
    ASSERT_GT(list->count(), 0);
    // Fewer rows than the panel has events shows that the filter took something out; the range
    // check alone would also pass for a panel without loop 2 events.
    EXPECT_LT(list->count(), int(panel->PropEvents().size()));
    for (int i = 0; i < list->count(); ++i) {
        // A row carries its event as a QObject pointer under Qt::UserRole, so the type has to be
        // cast back and checked.
        auto* event = qobject_cast<TPropADXEvent*>(list->item(i)->data(Qt::UserRole).value<QObject*>());
        ASSERT_NE(event, nullptr);
        // toInt gives 0 for a text that is no number, which lies outside the range tested next.
        const int id = event->ID().toInt();
        EXPECT_FALSE(id >= 2001 && id <= 2999) << id;
    }
    // Filling leaves the first row both selected and current.
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(OpeningPanels, AddressableTabChangeSelectsItsNodeAndShowsTheLoopGroups)
{
    AddPanel(TPanelType::SarnB, "Twin");
    ASSERT_TRUE(Display(TPanelType::SarnB, "Twin"));
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    // The loop count is raised after the panel was opened, so the groups must follow the panel's
    // present state and not what held at opening.
    panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
    ASSERT_EQ(panel->GetNumOfLoop(), 2);
    QList<QPair<int, bool>> selected;
    // Set after Display, so selections made while opening do not enter the list.
    Window->SelectNodeByCode = [&selected](int code, bool add) { selected.append({code, add}); };

    QTabWidget* pc = Faceplates().ADX();
    // The page is found by its code and not by its index, so the test does not depend on the order
    // of the tabs.
    pc->setCurrentWidget(TFaceplates::PageByCode(pc, 93));
    pc->setCurrentWidget(TFaceplates::PageByCode(pc, 99));
    // One call for one page change, in order; a repeated or echoed selection would make the list
    // longer.
    EXPECT_EQ(selected, (QList<QPair<int, bool>>{{93, false}, {99, false}}));
    EXPECT_FALSE(Faceplates().LoopGroup(1)->isHidden());
    EXPECT_FALSE(Faceplates().LoopGroup(2)->isHidden());
    EXPECT_TRUE(Faceplates().LoopGroup(3)->isHidden());
    EXPECT_TRUE(Faceplates().LoopGroup(4)->isHidden());
}

TEST_F(OpeningPanels, LCDLabelsFollowTheBannerAndTheirClickShowsIt)
{
    AddPanel(TPanelType::TorA, "Front");
    ASSERT_TRUE(Display(TPanelType::TorA, "Front"));
    TPanelBase* panel = Window->Model().Panel();
    ASSERT_NE(panel, nullptr);
    // The banner announces the new text itself; nothing here tells the faceplate to refresh.
    panel->PropBanner()->OnUpdateLCD(1, QStringLiteral("HELLO"));
    EXPECT_EQ(Faceplates().LCD(Faceplates().PageControl(TPanelType::TorA), 1)->text(), QStringLiteral("HELLO"));
    TPropBase* shown = nullptr;
    Window->ShowObjectInInspector = [&shown](TPropBase* object) { shown = object; };
    Window->fcLabelDisplayClick(2);
    EXPECT_EQ(shown, panel->PropBanner());
}

TEST_F(OpeningPanels, HiddenModemPictureDoesNotAnimate)
{
    TFaceplates& faceplates = Faceplates();
    // Logged on: the counter is 1 and the idle picture (frame 0) shows.
    EXPECT_EQ(faceplates.ModemImageCnt(), 1);
    // A tick while the picture is hidden must change neither the frame nor the counter. The list
    // below proves the latter: it starts at 1, and would start at 2 had this tick counted.
    faceplates.TimerModemLightTimer();
    EXPECT_EQ(faceplates.ModemFrame(), 0);
    EXPECT_EQ(faceplates.ModemTimer()->interval(), 1000);
    // The timer stands still while the picture is hidden, so the ticks in this test come from
    // direct calls.
    EXPECT_FALSE(faceplates.ModemTimer()->isActive());
    Window->show();
    // The modem is placed again once the window is visible, before the ticks that are expected to
    // animate it.
    faceplates.PlaceModem();
    QList<int> frames;
    for (int i = 0; i < 5; ++i) {
        faceplates.TimerModemLightTimer();
        frames << faceplates.ModemFrame();
    }
    EXPECT_EQ(frames, (QList<int>{1, 2, 3, 0, 1}));
}

// One window opens the three panels in turn, so a faceplate left over from the previous round
// would be caught by the loop over the others.
TEST_F(OpeningPanels, FaceplateOfEachFamily)
{
    const struct {
        TPanelType Type;
        const char* Name;
        int PanelTabCode;
    } rows[] = {{TPanelType::TorC, "Plain", 5}, {TPanelType::VoxA, "Dialer", 6}, {TPanelType::SarnB, "Addressable", 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        AddPanel(row.Type, row.Name);
        ASSERT_TRUE(Display(row.Type, row.Name));
        QTabWidget* pc = Faceplates().PageControl(row.Type);
        EXPECT_FALSE(pc->isHidden());
        for (QTabWidget* other : Faceplates().All())
            EXPECT_TRUE(other == pc || other->isHidden()) << other->objectName().toStdString();
        // The first page must carry the code of the panel's own node, which differs between the
        // families.
        EXPECT_EQ(TFaceplates::CodeOf(pc->widget(0)), row.PanelTabCode);
        // Shown for the picture alone and hidden again, so the next round starts from the same
        // state.
        Window->show();
        SnapshotWidget(*pc, QStringLiteral("Faceplate") + QString::fromUtf8(row.Name));
        Window->hide();
    }
}

} // namespace
} // namespace zel::test
