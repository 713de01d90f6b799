// The Device Faults and Device History pages on a KvrC panel: the rows they show, the history a
// loop box toggle records, the details of a selected device, and their snapshots.

#include "tests/app/WidgetSnapshot.h"
#include "diagnostics/DevicePagesFixture.h"
#include "editors/PasteRoutes.h"
#include "tests/ActiveWindow.h"
#include "tests/CaseName.h"
#include "tests/TestDialogs.h"

#include "app/diagnostics/DeviceFaultsPage.h"
#include "app/diagnostics/DeviceHistoryPage.h"
#include "editors/inspector/PastedText.h"

#include <QChartView>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace zel::test {
namespace {

// The fixture puts three devices on two loops and points both pages at one history file, so
// whatever the faults page records can be read back through the history page or straight from the
// file. Each Rebuild of the faults page adds a sample for the devices on the checked loops, and so
// does a loop box toggle, which is why the tests call Rebuild before they look at the history. The
// history page is then filled by ShowPage and shows one device's details after a row is selected.
// Message boxes and the user's authority come from a scripted dialogs object, so no test waits for
// an answer.
class DevicePagesWidget : public DevicePagesFixture {
protected:
    void SetUp() override
    {
        DevicePagesFixture::SetUp();
        Add(1, 1, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000015"), 5, 20);
        Add(1, 2, TDeviceModel::Sarna2_PHOTO_CO, QStringLiteral("1100000023"), 0, 38)->SetCoLifeTime(400);
        Add(2, 3, TDeviceModel::Sarna_PHOTO, QStringLiteral("1100000031"), 0, 19);
        FaultsPage.SetPanel(Panel.get(), HistoryFile);
        HistoryPage.SetHistoryFile(HistoryFile);
        FaultsPage.resize(1100, 300);
        HistoryPage.resize(1100, 900);
    }

    // Declared before HistoryPage, which takes it at construction: members are built in this order
    // and destroyed in reverse, so the page never outlives its dialogs.
    TTestDialogs Dialogs;
    TDeviceFaultsPage FaultsPage;
    TDeviceHistoryPage HistoryPage{Dialogs};
};

TEST_F(DevicePagesWidget, FaultsPageListsRowsAndALoopToggleRecordsASample)
{
    FaultsPage.Rebuild();
    // Three devices give four rows here, so a row number in this list is not a device number.
    EXPECT_EQ(FaultsPage.List()->topLevelItemCount(), 4);
    EXPECT_EQ(FaultsPage.Summary(), QStringLiteral("3/1/1"));
    EXPECT_EQ(FaultsPage.List()->topLevelItem(0)->text(8), QStringLiteral("053"));
    EXPECT_EQ(FaultsPage.List()->topLevelItem(3)->text(8), QStringLiteral("050"));
    FaultsPage.show();
    EXPECT_FALSE(SnapshotWidget(FaultsPage, QStringLiteral("DeviceFaultsPage")).isEmpty());

    // The toggle works at once, without another Rebuild. The first figure of the summary drops
    // from 3 to 2, because one device sits on loop 2.
    FaultsPage.LoopBox(2)->setChecked(false);
    EXPECT_EQ(FaultsPage.Summary(), QStringLiteral("2/1/1"));
    const IXMLDeviceStatusHistoryType saved = LoadDeviceStatusHistory(HistoryFile);
    ASSERT_EQ(saved.Count(), 3);
    // One sample comes from Rebuild and one from the toggle; the device on loop 2 keeps only the
    // first.
    EXPECT_EQ(saved.Items(0).Count(), 2);
    EXPECT_EQ(saved.Items(1).Count(), 2);
    EXPECT_EQ(saved.Items(2).Count(), 1) << "loop 2 no longer selected";
}

TEST_F(DevicePagesWidget, HistoryPageShowsASelectedDevice)
{
    FaultsPage.Rebuild();
    // This reaches the device added as (1, 2), whose life time was 400. The second Rebuild records
    // the new value, so the details below must come from the newer of two samples.
    Store->GetDevice(1, 1)->SetCoLifeTime(410);
    FaultsPage.Rebuild();
    HistoryPage.ShowPage();
    ASSERT_EQ(HistoryPage.Devices()->topLevelItemCount(), 3);
    // The page has not been shown yet, so isVisible would be false for every child; isVisibleTo
    // tells whether the chart would appear along with the page.
    EXPECT_FALSE(HistoryPage.Chart(0)->isVisibleTo(&HistoryPage));
    HistoryPage.SelectRow(1);
    EXPECT_EQ(HistoryPage.Detail(QStringLiteral("CO Running Days:")), QStringLiteral("410"));
    EXPECT_EQ(HistoryPage.Detail(QStringLiteral("Current Quality:")), QStringLiteral("100"));
    EXPECT_EQ(HistoryPage.Comments()->toPlainText(), QStringLiteral("Add comments here"));
    EXPECT_EQ(HistoryPage.Samples()->topLevelItemCount(), 2);
    EXPECT_TRUE(HistoryPage.Chart(2)->isVisibleTo(&HistoryPage));
    EXPECT_EQ(HistoryPage.Series(2)->count(), 2);
    // The time axis shows a sample's date and time as the history list does, the time on a
    // second line so that both show whole.
    const auto* timeAxis = qobject_cast<QDateTimeAxis*>(HistoryPage.Series(0)->attachedAxes().value(0));
    ASSERT_NE(timeAxis, nullptr);
    // The series runs from oldest to newest, so point 1 of 2 is the newest, while the sample list
    // has the newest at the top, as item 0.
    const QDateTime newest = QDateTime::fromMSecsSinceEpoch(qint64(HistoryPage.Series(0)->at(1).x()));
    EXPECT_EQ(QLocale().toString(newest, timeAxis->format()).replace(QStringLiteral("<br>"), QStringLiteral(" ")),
              HistoryPage.Samples()->topLevelItem(0)->text(2));
    // Selecting a sample fills the trouble list. This device was added with no troubles, and that
    // gives one row saying so, not an empty list.
    HistoryPage.Samples()->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(HistoryPage.TroubleBits()->topLevelItemCount(), 1);
    EXPECT_EQ(HistoryPage.TroubleBits()->topLevelItem(0)->text(0), QStringLiteral("No Internal device troubles found"));
    HistoryPage.show();
    EXPECT_FALSE(SnapshotWidget(HistoryPage, QStringLiteral("DeviceHistoryPage")).isEmpty());

    // Moving from the CO device to a photo detector must hide the chart that the earlier selection
    // brought up, not merely leave it hidden.
    HistoryPage.SelectRow(0);
    EXPECT_FALSE(HistoryPage.Chart(2)->isVisibleTo(&HistoryPage)) << "no CO chart for a photo detector";
    EXPECT_EQ(HistoryPage.Detail(QStringLiteral("CO Running Days:")), QStringLiteral("N/A"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

TEST_F(DevicePagesWidget, ADeviceWithoutSamplesHasNoData)
{
    // An entry with a loop but no samples is still listed, and the message appears only once its
    // row is selected.
    IXMLDeviceStatusType bare = History.Add();
    bare.Set_Loop(QStringLiteral("1"));
    HistoryPage.ShowPage();
    HistoryPage.SelectRow(0);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Could not find any data")});
}

TEST_F(DevicePagesWidget, AVisitorCannotClearAndOthersAreAsked)
{
    FaultsPage.Rebuild();
    Dialogs.Authority = TAuthority::Visitor;
    HistoryPage.ShowPage();
    EXPECT_FALSE(HistoryPage.ClearButton()->isEnabled());
    // Called directly, past the disabled button: the method itself must turn a visitor away before
    // it asks anything.
    HistoryPage.ClearHistory();
    EXPECT_TRUE(Dialogs.Asked.isEmpty());

    Dialogs.Authority = TAuthority::Administrator;
    Dialogs.Answer = false;
    // The page is shown again after the change of authority, as the button's state was last
    // checked for a visitor.
    HistoryPage.ShowPage();
    HistoryPage.ClearHistory();
    EXPECT_EQ(LoadDeviceStatusHistory(HistoryFile).Count(), 3) << "No keeps the history";
    Dialogs.Answer = true;
    HistoryPage.ClearHistory();
    EXPECT_EQ(LoadDeviceStatusHistory(HistoryFile).Count(), 0);
    EXPECT_EQ(HistoryPage.Devices()->topLevelItemCount(), 0);
}

TEST_F(DevicePagesWidget, DoubleClickAsksForTheDevicesHistory)
{
    FaultsPage.Rebuild();
    HistoryPage.ShowPage();
    QList<int> asked;
    // The lambda holds references to locals of this test, so the signal must not fire after the
    // test body ends.
    QObject::connect(&FaultsPage, &TDeviceFaultsPage::HistoryRequested, [&](int e) {
        asked << e;
        EXPECT_TRUE(HistoryPage.SelectElement(e));
    });
    // Row 3 of the faults list belongs to element 2, the third device; the signal has to carry the
    // element and not the row.
    QTreeWidgetItem* row = FaultsPage.List()->topLevelItem(3);
    FaultsPage.List()->setCurrentItem(row);
    // Emitting the list's own signal stands for the double click, so no mouse position or shown
    // window is needed.
    Q_EMIT FaultsPage.List()->itemDoubleClicked(row, 0);
    EXPECT_EQ(asked, QList<int>{2});
    EXPECT_EQ(HistoryPage.Devices()->selectedItems().value(0), HistoryPage.Devices()->topLevelItem(2));
}

// A comment pasted by every way a technician pastes goes into the box whole, and Update stores it
// in the history's file; one holding a character the file cannot hold or one that cannot be seen
// is told, the box keeps what it had and Update stores nothing new.
struct PastedCommentCase {
    const char* name;
    const char* pasted;
    const char* refused; // the characters named; empty: taken
};
// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const PastedCommentCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, since the fixture already brings the test base
// class; TestWithParam would add a second one.
class PastedComment : public DevicePagesWidget,
                      public ::testing::WithParamInterface<std::tuple<TPasteRoute, PastedCommentCase>> {};

TEST_P(PastedComment, IsTakenWholeOrToldAndStoredOnUpdate)
{
    const auto& [route, c] = GetParam();
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    FaultsPage.Rebuild();
    HistoryPage.ShowPage();
    HistoryPage.SelectRow(0);
    QPlainTextEdit* box = HistoryPage.Comments();
    HistoryPage.show();
    MakeActiveWindow(&HistoryPage);
    box->setFocus();
    // With everything selected the paste replaces the default text, so a taken paste leaves
    // exactly the pasted text in the box.
    box->selectAll();
    const QString pasted = QString::fromUtf8(c.pasted);
    // A text edit gets its mouse events through its viewport, so the two mouse routes aim there
    // and the others at the box itself.
    PasteBy(route, route == TPasteRoute::Menu || route == TPasteRoute::MiddleButton ? box->viewport() : box, pasted);
    // Update runs for refused pastes too, which shows that it then writes back the text the box
    // kept.
    HistoryPage.UpdateComments();
    const QString stored = LoadDeviceStatusHistory(HistoryFile).Items(0).Get_Comments();
    if (!*c.refused) {
        EXPECT_EQ(box->toPlainText(), pasted);
        EXPECT_EQ(stored, pasted);
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        // One route is enough for the picture; the others would write the same snapshot name
        // again.
        if (route == TPasteRoute::CtrlV)
            SnapshotWidget(HistoryPage, QStringLiteral("DeviceHistoryCommentPasted"));
        return;
    }
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Add comments here"));
    EXPECT_EQ(stored, QStringLiteral("Add comments here"));
    EXPECT_EQ(Dialogs.Shown, QStringList{PastedValueRefusal(QString(), QString::fromUtf8(c.refused))});
}

// The strings are UTF-8 bytes. A hex escape runs on through every following hex digit, so the
// character after one must not be 0-9 or a-f: the "t" and the spaces here end theirs.
const PastedCommentCase kCommentCases[] = {
    {"Lines", "Lobby ceiling,\nnorth side \xC3\xA9t\xC3\xA9", ""},
    {"Euro", "Lobby \xE2\x82\xAC ceiling", "\xE2\x82\xAC"},
    {"Escape", "Lobby\x1B ceiling", "\x1B"},
};

INSTANTIATE_TEST_SUITE_P(Routes, PastedComment,
                         ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kCommentCases)),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each combination, made only of
                             // letters, digits and underscores, hence the route and the case
                             // joined by an underscore.
                             return std::string(RouteName(std::get<0>(info.param))) + '_'
                                    + CaseName(std::get<1>(info.param).name);
                         });

} // namespace
} // namespace zel::test
