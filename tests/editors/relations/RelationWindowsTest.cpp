// The three relation editor windows drawn over a panel with devices in every kind of row.

#include "CaseName.h"
#include "TestDialogs.h"
#include "app/WidgetSnapshot.h"
#include "core/ProgramValues.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXZone.h"
#include "core/PropUserKey.h"
#include "devices/DeviceFixture.h"
#include "editors/PasteRoutes.h"
#include "editors/relations/FormLayout.h"
#include "editors/relations/FormRelationEditors.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Shared fixture: the addresses, zone and correlation set up here are the numbers the tests below
// count on. Zone 1 has two members (addresses 1 and 2); correlation 1 has one input (address 4)
// and one output (address 3). Changing an assignment here changes the expected row counts in many
// tests.
class RelationWindows : public DevicePanel {
protected:
    void SetUp() override
    {
        // Runs first because the lines below already use Store and Panel.
        DevicePanel::SetUp();
        const TDeviceModel models[] = {TDeviceModel::Sarna_PHOTO, TDeviceModel::Sarna_HEAT, TDeviceModel::Sarna_INPUT,
                                       TDeviceModel::Sarna_RELAY, TDeviceModel::Sarna2_PHOTO_CO};
        // The model repeats every five addresses, starting from index 1: address 1 gets
        // Sarna_HEAT, 2 Sarna_INPUT, 3 Sarna_RELAY, 4 Sarna2_PHOTO_CO, 5 Sarna_PHOTO, and 6 is
        // Sarna_HEAT again. A failed ASSERT here leaves SetUp, and GoogleTest then skips the test
        // body.
        for (int a = 1; a <= 10; ++a)
            ASSERT_NE(Store->AddDevice(1, a, models[a % 5], true, 1), nullptr);
        Store->GetDeviceByAddr(1, 1)->SetZone(1);
        Store->GetDeviceByAddr(1, 2)->SetZone(1);
        // Address 4 becomes the only input of correlation 1, which is what fixes the group's
        // activation count at 1 in the paste tests further down.
        Store->GetDeviceByAddr(1, 4)->SetCorrelation_IN1(QStringLiteral("1"));
        Store->GetDeviceByAddr(1, 3)->SetCorrelation_OUT(QStringLiteral("1"));
        Panel->GetPropZone(1)->SetZoneName(QStringLiteral("LOBBY"));
    }
    // Stands in for the user: tests set its Authority before they build a window, and read back
    // from Shown the messages a window has told.
    TTestDialogs Dialogs;
};

TEST_F(RelationWindows, ZonesShowTheMembersOfTheRememberedZone)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    // The test selects no zone itself; the window comes up on zone 1, so both member rows are the
    // devices at addresses 1 and 2.
    EXPECT_EQ(form.ZoneCore().RelationNum(), 1);
    EXPECT_EQ(form.MemberInputs()->topLevelItemCount(), 2);
    EXPECT_GT(form.SourceInputs()->topLevelItemCount(), 0);
    form.show();
    SnapshotWidget(form, QStringLiteral("ZoneEditor"));
}

// Guards the link between a row and its device once the list is sorted. If removal went by the
// original order, taking the top row would clear the zone of address 1 instead of address 2.
TEST_F(RelationWindows, RemoveAfterSortingTakesTheRowShown)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    QTreeWidget* members = form.MemberInputs();
    ASSERT_EQ(members->topLevelItemCount(), 2);
    members->sortByColumn(3, Qt::DescendingOrder);   // address 2 first
    // Stops the test if the sort did not move address 2 to the top, as the checks after the click
    // would then prove nothing.
    ASSERT_EQ(members->topLevelItem(0)->text(3), QStringLiteral("2"));
    members->topLevelItem(0)->setSelected(true);
    // The button is found by its caption. If the caption changes, nothing is clicked and the check
    // on address 2 fails.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Remove Input"))
            button->click();
    EXPECT_EQ(Store->GetDeviceByAddr(1, 2)->Zone(), 0);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 1)->Zone(), 1);
    ASSERT_EQ(members->topLevelItemCount(), 1);
    // The list has to follow the store: with address 2 gone, the remaining row is address 1.
    EXPECT_EQ(members->topLevelItem(0)->text(3), QStringLiteral("1"));
}

TEST_F(RelationWindows, CorrelationsShowInputsAndOutputs)
{
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    EXPECT_EQ(form.MemberInputs()->topLevelItemCount(), 1);
    EXPECT_EQ(form.MemberOutputs()->topLevelItemCount(), 1);
    form.show();
    SnapshotWidget(form, QStringLiteral("CorrelationEditor"));
}

TEST_F(RelationWindows, UserKeysShowTheDisableOptions)
{
    // The key is set up before the window is built, so InitializeEditor finds both relations.
    // Number 5 in the devices list gives a row reading "Members"; number 1 in the groups list
    // gives "Members + Group". The rows come in order of number, so 1 is first.
    TPropUserKey* key = Panel->GetUserKey(0);
    key->SetUser_Key_Function(TUserKeyFunction::ufDisable);
    key->SetCorrelation_Devices(QStringLiteral("5"));
    key->SetCorrelation_Groups(QStringLiteral("1"));
    TFormUserKeys form(*Panel, Dialogs);
    form.InitializeEditor();
    ASSERT_EQ(form.MemberInputs()->topLevelItemCount(), 2);
    EXPECT_EQ(form.MemberInputs()->topLevelItem(0)->text(0), QStringLiteral("001"));
    EXPECT_EQ(form.MemberInputs()->topLevelItem(0)->text(2), QStringLiteral("Members + Group"));
    EXPECT_EQ(form.MemberInputs()->topLevelItem(1)->text(2), QStringLiteral("Members"));
    form.show();
    SnapshotWidget(form, QStringLiteral("UserKeyEditor"));
}

TEST_F(RelationWindows, OperatorGetsNoAddOrRemove)
{
    // Set before the window is constructed, so the rights are in force from the start.
    Dialogs.Authority = TAuthority::auOperator;
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        // Matching the start of the caption takes in the buttons for inputs and outputs alike,
        // such as "Remove Input".
        if (button->text().startsWith(QLatin1String("Add")) || button->text().startsWith(QLatin1String("Remove"))) {
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        }
    }
}

// ---- Actions of the window ----

// The row of the available list for the device at the address (selected).
void SelectSourceRow(QTreeWidget* list, const QString& address)
{
    // Drops act on the selected rows, so older selections are cleared to leave one row at most.
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(3) == address) {
            list->topLevelItem(i)->setSelected(true);
            return;
        }
    // Reports a failure without ending the calling test, which goes on with nothing selected.
    ADD_FAILURE() << "no available row at address " << address.toStdString();
}

TEST_F(RelationWindows, MemberListTakesDropsFromItsOwnListOnly)
{
    // A drop is judged by the pair of lists: inputs go to the member inputs only from the
    // available inputs. The two crossed drops come first and must leave the list at one row; the
    // matching drop then takes address 6 with the selection made at the start, giving two rows and
    // correlation "1" in the store.
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    SelectSourceRow(form.SourceInputs(), QStringLiteral("6"));
    EXPECT_FALSE(form.DropRows(form.MemberInputs(), form.SourceOutputs()));
    EXPECT_FALSE(form.DropRows(form.MemberOutputs(), form.SourceInputs()));
    EXPECT_EQ(form.MemberInputs()->topLevelItemCount(), 1);
    EXPECT_TRUE(form.DropRows(form.MemberInputs(), form.SourceInputs()));
    EXPECT_EQ(form.MemberInputs()->topLevelItemCount(), 2);
    EXPECT_EQ(Store->GetDeviceByAddr(1, 6)->Correlation_IN1(), QStringLiteral("1"));
}

TEST_F(RelationWindows, OperatorDropsNothing)
{
    Dialogs.Authority = TAuthority::auOperator;
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    SelectSourceRow(form.SourceInputs(), QStringLiteral("6"));
    // The answer given while dragging and the drop itself are checked apart, since a refusal in
    // AcceptsDrop alone would not prove that DropRows changes nothing. "0" means the device is
    // still in no correlation.
    EXPECT_FALSE(form.AcceptsDrop(form.MemberInputs(), form.SourceInputs()));
    EXPECT_FALSE(form.DropRows(form.MemberInputs(), form.SourceInputs()));
    EXPECT_EQ(Store->GetDeviceByAddr(1, 6)->Correlation_IN1(), QStringLiteral("0"));
}

// One window and the help context its button must open. The name both picks the window in NewForm
// and forms the name of the test.
struct HelpCase {
    const char* name;
    int context;
};
// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// struct is shown as raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class RelationHelp : public RelationWindows, public ::testing::WithParamInterface<HelpCase> {
protected:
    // Any name other than the first two gives the user key window, so a misspelt name in the table
    // would quietly test that one.
    std::unique_ptr<TFormBaseRelation> NewForm(const std::string& name)
    {
        if (name == "Zones")
            return std::make_unique<TFormZone>(*Panel, Dialogs);
        if (name == "Correlations")
            return std::make_unique<TFormCorrelation>(*Panel, Dialogs);
        return std::make_unique<TFormUserKeys>(*Panel, Dialogs);
    }
};

TEST_P(RelationHelp, HelpButtonOpensTheEditorsContext)
{
    std::unique_ptr<TFormBaseRelation> form = NewForm(GetParam().name);
    QList<int> opened;
    // Replaces the handler with one that records the context. Comparing the whole list afterwards
    // also proves that one click asks for help exactly once.
    form->OnHelp = [&opened](int context) { opened << context; };
    form->findChild<QPushButton*>(QStringLiteral("btnHelp"))->click();
    EXPECT_EQ(opened, QList<int>{GetParam().context});
}

// GoogleTest takes only letters, digits and underscores in a test name, and "User keys" has a
// space, so the names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Editors, RelationHelp,
                         ::testing::Values(HelpCase{"Zones", 1}, HelpCase{"Correlations", 2},
                                           HelpCase{"User keys", 3}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(RelationWindows, DescriptionColumnFillsTheList)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    form.resize(1200, 700);
    form.show();
    // Lets the pending show and resize events reach the lists, so that the widths read below are
    // those of the 1200 pixel window.
    QApplication::processEvents();
    for (QTreeWidget* list : {form.SourceInputs(), form.MemberInputs()}) {
        int total = 0;
        for (int c = 0; c < list->columnCount(); ++c)
            total += list->columnWidth(c);
        // Column 1, the description, takes the width the others leave but never less than 100.
        // With the others at 500 and a viewport of 640, it must be 140 and the total 640. With a
        // viewport of 580 only 80 is left, so the column stays at 100 or more and the list is
        // wider than its view.
        if (list->viewport()->width() > total - list->columnWidth(1) + 100) {
            EXPECT_EQ(total, list->viewport()->width()) << list->objectName().toStdString();
        }
        EXPECT_GE(list->columnWidth(1), 100) << list->objectName().toStdString();
    }
}

TEST_F(RelationWindows, EscapeLeavesTheDescriptionAndEnterStoresItWhole)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    form.show();
    auto* header = form.findChild<QTreeWidget*>(QStringLiteral("lvSelectedCorr"));
    auto* editor = form.findChild<QLineEdit*>(QStringLiteral("edEditor"));
    ASSERT_TRUE(header && editor && header->topLevelItem(0));

    // Emitting the signal opens the editor over the description cell without needing the mouse
    // position of the row.
    Q_EMIT header->itemDoubleClicked(header->topLevelItem(0), 1);
    ASSERT_TRUE(editor->isVisible());
    editor->setText(QStringLiteral("STAIRS"));
    // Escape has to hide the editor without storing. A line edit also reports editingFinished when
    // it loses the focus, so hiding it must not be taken for Enter: zone and row both keep LOBBY.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Panel->GetPropZone(1)->ZoneName(), QStringLiteral("LOBBY"));
    EXPECT_EQ(header->topLevelItem(0)->text(1), QStringLiteral("LOBBY"));

    Q_EMIT header->itemDoubleClicked(header->topLevelItem(0), 1);
    editor->setText(QStringLiteral("STAIRS"));
    // The signal alone is enough to store, and it has to reach both the zone and the row shown.
    Q_EMIT editor->editingFinished();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Panel->GetPropZone(1)->ZoneName(), QStringLiteral("STAIRS"));
    EXPECT_EQ(header->topLevelItem(0)->text(1), QStringLiteral("STAIRS"));

    // A description pasted longer than a relation takes is told and refused whole when Enter
    // stores it, never cut to fit.
    Q_EMIT header->itemDoubleClicked(header->topLevelItem(0), 1);
    editor->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("NORTH WING STAIRS AND LOBBY FLOOR 3 EAST SIDE")); // 45
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(editor, &paste);
    // The whole text must still be in the editor, 5 characters over the limit of 40; had it been
    // cut on pasting, Enter would have stored a shortened description.
    ASSERT_EQ(editor->text().size(), 45) << "nothing cut";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    // Comparing the full list also catches a message told twice for the one Enter.
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Value can be at most 40 characters long")});
    EXPECT_EQ(Panel->GetPropZone(1)->ZoneName(), QStringLiteral("STAIRS"));
    EXPECT_EQ(header->topLevelItem(0)->text(1), QStringLiteral("STAIRS"));
}

// A text to paste, the description expected in the zone after Enter, and the message expected with
// it.
struct DescriptionCase {
    const char* name;
    const char* pasted;
    const char* stored;
    const char* told; // empty: nothing
};
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

// A refused character is dropped, not replaced by a blank: "Stair-2 North" becomes "Stair2 North".
// Printable characters are named in quotes, others by code. In "Stairs\x1b B" the blank also ends
// the hex escape; a B right after it would be read as another hex digit.
const DescriptionCase kDescriptionCases[] = {
    {"CopiedCell", "Stair 2 North\n", "Stair 2 North", ""},
    {"Hyphen", "Stair-2 North", "Stair2 North", "These characters cannot be typed here; they were not taken: \"-\""},
    {"CapitalsAndHyphen", "NORTH-EAST STAIRS", "NORTHEAST STAIRS",
     "These characters cannot be typed here; they were not taken: \"-\""},
    {"FullStop", "Stairs B.2", "Stairs B2", "These characters cannot be typed here; they were not taken: \".\""},
    {"Escape", "Stairs\x1b B", "Stairs B", "These characters cannot be typed here; they were not taken: U+001B"},
};

// Runs each description case by each paste route.
class PastedDescription : public RelationWindows,
                          public ::testing::WithParamInterface<std::tuple<TPasteRoute, DescriptionCase>> {};

// A zone's description pasted into the zone editor by any way loses the line end a copied cell
// brings without a word; a character a description does not take is told by name when Enter
// stores the description, which keeps the rest.
TEST_P(PastedDescription, KeepsWhatADescriptionTakesAndNamesTheRest)
{
    const auto& [route, c] = GetParam();
    // A route this platform does not offer is skipped rather than failed.
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    form.show();
    form.activateWindow();
    auto* header = form.findChild<QTreeWidget*>(QStringLiteral("lvSelectedCorr"));
    auto* editor = form.findChild<QLineEdit*>(QStringLiteral("edEditor"));
    ASSERT_TRUE(header && editor && header->topLevelItem(0));
    Q_EMIT header->itemDoubleClicked(header->topLevelItem(0), 1);
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    PasteBy(route, editor, QString::fromUtf8(c.pasted));
    // The picture's name holds the case but not the route, so one route takes it and the others do
    // not write under the same name.
    if (route == TPasteRoute::CtrlV)
        SnapshotWidget(form, QStringLiteral("ZoneDescriptionPasted") + QString::fromUtf8(c.name));
    // Told when the description is stored (the offscreen window system takes the keyboard from the
    // window while the menu is open, which stores it at once).
    if (editor->isVisible()) {
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(QLatin1Char('\n')).toStdString();
    }
    // Sent even if the paste has already been stored and the editor is hidden. The message list
    // below must still hold a single entry, so this Enter may not tell the same thing again.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor, &enter);
    // An empty text stands for an empty list, not for a list holding one empty message.
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(Panel->GetPropZone(1)->ZoneName(), QString::fromUtf8(c.stored));
    EXPECT_EQ(header->topLevelItem(0)->text(1), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedDescription,
                         ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kDescriptionCases)),
                         [](const auto& info) {
                             // The route comes first, then the case, so each pair has its own
                             // name. The case names are plain letters and need no cleaning.
                             return std::string(RouteName(std::get<0>(info.param))) + std::get<1>(info.param).name;
                         });

// A message line pasted from a sheet's cell is stored without the line end the cell brings, and
// without the blanks around it; an invisible character in one is told by its code and costs only
// itself.
TEST_F(RelationWindows, AMessageLinePastedFromACellIsStoredWithoutItsLineEnd)
{
    TFormZone form(*Panel, Dialogs);
    form.InitializeEditor();
    form.show();
    form.activateWindow();
    auto* line = form.findChild<QLineEdit*>(QStringLiteral("edMessage1"));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    // No Enter follows: unlike the description, a message line is expected in the zone as soon as
    // it is pasted.
    PasteBy(TPasteRoute::CtrlV, line, QStringLiteral(" Stair 2 North\r\n"));
    EXPECT_EQ(Panel->GetPropZone(1)->Message_Line_1(), QStringLiteral("Stair 2 North"));
    line->selectAll();
    PasteBy(TPasteRoute::Menu, line, QStringLiteral("Stair\x1b 3"));
    EXPECT_EQ(Panel->GetPropZone(1)->Message_Line_1(), QStringLiteral("Stair 3"));
    // Covers both pastes: the line end and outer blanks of the first were dropped without a
    // message, so only the escape character of the second is told.
    EXPECT_EQ(Dialogs.Shown,
              QStringList{QStringLiteral("These characters cannot be typed here; they were not taken: U+001B")});
    SnapshotWidget(form, QStringLiteral("ZoneEditorPastedLine"));
}

// One paste into one of the two number boxes. The delay is checked in every case, also when the
// paste goes to the activation count, where it must stay at 300.
struct SpinPaste {
    const char* name;
    const char* box;
    const char* pasted;
    int repeat;          // the pasted text this many times over
    int delay;           // the group's delay afterwards
    const char* told;    // empty: nothing
};
void PrintTo(const SpinPaste& c, std::ostream* os) { *os << c.name; }

// Eleven nines do not fit a 32-bit integer, while 100000 does but lies above 300; both get the
// same range message. "4x5" is refused whole and does not become 45, unlike a description, which
// keeps the rest of its text.
const SpinPaste kSpinPastes[] = {
    {"DelayThatFits", "edtDelay", "45\n", 1, 45, ""},
    {"DelayOfAHundredKilobytes", "edtDelay", "7", 100000, 300, "Value must be between 0 and 300"},
    {"DelayOfElevenNines", "edtDelay", "99999999999", 1, 300, "Value must be between 0 and 300"},
    {"DelayAboveItsRange", "edtDelay", "100000", 1, 300, "Value must be between 0 and 300"},
    {"DelayWithALetter", "edtDelay", "4x5", 1, 300, "The value pasted was not taken; only digits can be typed here, not: \"x\""},
    {"FixedActivationCount", "edtActivationCount", "3", 1, 300, "Value must be between 1 and 1"},
};

class PastedCorrelationSetting : public RelationWindows,
                                 public ::testing::WithParamInterface<std::tuple<TPasteRoute, SpinPaste>> {};

// A correlation's delay or activation count pasted by any way is stored when the box holds it and
// refused with a word otherwise: the group keeps its value, never 0 or another number than the
// one shown. The group's only input makes its activation count fixed at 1.
TEST_P(PastedCorrelationSetting, IsStoredWholeOrTold)
{
    const auto& [route, c] = GetParam();
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    // 300 is the top of the range and differs from 0, 45 and every refused number, so an unwanted
    // store shows. GetCorrelation counts from 0: index 0 is the correlation 1 the window shows,
    // whereas GetPropZone takes the zone's own number.
    Panel->GetCorrelation(0)->SetDelay(300);
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    form.show();
    form.activateWindow();
    auto* box = form.findChild<TKVRSpinEdit*>(QString::fromUtf8(c.box));
    ASSERT_NE(box, nullptr);
    // Kept for the activation count, whose box must show the same text after a refused paste.
    const QString before = box->text();
    box->setFocus();
    // Over the whole value; the middle button pastes at the pointer, so there the box is emptied
    // first, which stores nothing.
    if (route == TPasteRoute::MiddleButton)
        box->clear();
    else
        box->selectAll();
    // Selecting or emptying the box must not have stored anything yet; an empty box read as 0
    // would show here.
    EXPECT_EQ(Panel->GetCorrelation(0)->Delay(), 300);
    PasteBy(route, box, QString::fromUtf8(c.pasted).repeated(c.repeat));
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(Panel->GetCorrelation(0)->Delay(), c.delay);
    EXPECT_EQ(Panel->GetCorrelation(0)->Activation_Count(), 1);
    // The box shows the value the group holds.
    if (route != TPasteRoute::MiddleButton) {
        // After a refusal the delay box goes back to 300, and after "45" it shows 45. The middle
        // button is left out because its box was emptied before the paste.
        EXPECT_EQ(box->text(), std::string(c.box) == "edtDelay" ? QString::number(c.delay) : before);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedCorrelationSetting,
                         ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kSpinPastes)),
                         [](const auto& info) {
                             return std::string(RouteName(std::get<0>(info.param))) + CaseName(std::get<1>(info.param).name);
                         });

// The window remembers the last accepted split and returns to it when the left side is pushed to
// its minimum. With a total of 1000 and a minimum of 300, the split is first 540 to 460, then 300
// to 700, and must come back as 540 to 460.
TEST_F(RelationWindows, SplitterRefusesToLeaveTheLeftSideAtItsMinimum)
{
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    form.resize(1200, 700);
    form.show();
    QApplication::processEvents();
    auto* splitter = form.findChild<QSplitter*>(QStringLiteral("splMain"));
    ASSERT_NE(splitter, nullptr);
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total / 2 + 40, total / 2 - 40});
    // setSizes does not emit splitterMoved, so the signal is sent by hand for the window to see
    // the move as if dragged.
    Q_EMIT splitter->splitterMoved(total / 2 + 40, 1);
    const QList<int> accepted = splitter->sizes();

    QWidget* left = splitter->widget(0);
    const int minimum = std::max(left->minimumWidth(), left->minimumSizeHint().width());
    splitter->setSizes({minimum, total - minimum});
    // Makes sure the splitter really stands at the minimum; otherwise the window would have
    // nothing to refuse.
    ASSERT_EQ(splitter->sizes().value(0), minimum);
    Q_EMIT splitter->splitterMoved(minimum, 1);
    EXPECT_EQ(splitter->sizes(), accepted);
}

TEST_F(RelationWindows, CorrelationListPanesShareTheMainPaneHeight)
{
    // A main pane of 605 with the lists starting at 60 leaves 545 for two panes: 270 each uses 540
    // of it.
    EXPECT_EQ(ListPaneHeight(605, 60, 0), 270);
    EXPECT_EQ(ListPaneHeight(606, 60, 0), 271);   // 270.5 rounds up
    TFormCorrelation form(*Panel, Dialogs);
    form.InitializeEditor();
    form.resize(1200, 900);
    form.show();
    QApplication::processEvents();
    auto* inputs = form.SourceInputs()->parentWidget();
    auto* outputs = form.SourceOutputs()->parentWidget();
    auto* main = form.findChild<QWidget*>(QStringLiteral("pnlMain"));
    // The top of the input pane is mapped into pnlMain's coordinates, since the helper measures
    // from the top of that pane. The result is compared within one pixel to allow for rounding.
    const int expected = ListPaneHeight(main->height(), inputs->mapTo(main, QPoint(0, 0)).y(), 0);
    EXPECT_NEAR(inputs->height(), expected, 1);
    EXPECT_NEAR(outputs->height(), expected, 1);
    EXPECT_EQ(outputs->y() - (inputs->y() + inputs->height()), 6);
    EXPECT_LE(form.MemberInputs()->parentWidget()->height(), expected);
    SnapshotWidget(form, QStringLiteral("CorrelationEditorTall"));
}

// FORMS.INI lives in the program folder: a temporary one for these tests.

// ---- Designed sizes ----

// Each window fits its designed size: at its smallest and at the designed size every text is
// whole, and the lists keep their designed column widths and scroll sideways instead.
struct TDesignedWindow {
    const char* name;
    QSize design;
    // A plain function pointer, so the table can hold a maker for each window. The lambdas state
    // their return type because they must return the base pointer exactly to convert to it.
    std::unique_ptr<TFormBaseRelation> (*make)(TADXPanel& panel, IUserDialogs& dialogs);
    int keptColumn; // a column of the available list with its designed width
    int keptWidth;
};
void PrintTo(const TDesignedWindow& c, std::ostream* os) { *os << c.name; }

const TDesignedWindow kDesignedWindows[] = {
    {"Zone", {830, 634},
     [](TADXPanel& p, IUserDialogs& d) -> std::unique_ptr<TFormBaseRelation> { return std::make_unique<TFormZone>(p, d); },
     5, 150},
    {"CorrelationEditor", {940, 677},
     [](TADXPanel& p, IUserDialogs& d) -> std::unique_ptr<TFormBaseRelation> {
         return std::make_unique<TFormCorrelation>(p, d);
     },
     5, 150},
    {"UserKeys", {862, 564},
     [](TADXPanel& p, IUserDialogs& d) -> std::unique_ptr<TFormBaseRelation> {
         return std::make_unique<TFormUserKeys>(p, d);
     },
     0, 80},
};

class DesignedSizes : public RelationWindows, public ::testing::WithParamInterface<TDesignedWindow> {};

TEST_P(DesignedSizes, FitWithWholeTextsAndScrollingLists)
{
    const TDesignedWindow& c = GetParam();
    std::unique_ptr<TFormBaseRelation> form = c.make(*Panel, Dialogs);
    form->InitializeEditor();
    form->show();
    // Takes the larger of the layout's hint and the set minimum in each direction: 700 by 500 and
    // 800 by 400 would give 800 by 500.
    const QSize minimum = form->minimumSizeHint().expandedTo(form->minimumSize());
    EXPECT_LE(minimum.width(), c.design.width());
    EXPECT_LE(minimum.height(), c.design.height());
    const struct {
        const char* label;
        QSize size;
    } sizes[] = {{"Minimum", minimum}, {"Designed", c.design}};
    for (const auto& at : sizes) {
        SCOPED_TRACE(at.label);
        form->resize(at.size);
        // Lays the window out at once for the new size; the widths below would otherwise still be
        // the old ones.
        form->layout()->activate();
        QApplication::processEvents();
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // Hidden labels have no width worth checking, and wrapped ones may fold onto more
            // lines instead.
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
            }
        }
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            // A push button may be narrower than the style's usual width while its text fits.
            const int needed = qobject_cast<QPushButton*>(button)
                                   ? button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) + 8
                                   : button->minimumSizeHint().width();
            EXPECT_GE(button->width(), needed) << button->text().toStdString();
        }
        QTreeWidget* list = form->SourceInputs();
        EXPECT_EQ(list->columnWidth(c.keptColumn), c.keptWidth);
        SnapshotWidget(*form, QString::fromUtf8(CaseName(c.name).c_str()) + QLatin1String(at.label));
    }
    // At the designed size the seven columns of the available list do not all fit: it scrolls.
    if (form->SourceInputs()->columnCount() == 7) {
        EXPECT_GT(form->SourceInputs()->horizontalScrollBar()->maximum(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(RelationWindows, DesignedSizes, ::testing::ValuesIn(kDesignedWindows),
                         [](const ::testing::TestParamInfo<TDesignedWindow>& info) { return CaseName(info.param.name); });

// Points the program folder at a temporary one, so FORMS.INI is written and read there, and starts
// out absent in each test.
class RelationLayouts : public RelationWindows {
protected:
    void SetUp() override
    {
        RelationWindows::SetUp();
        ASSERT_TRUE(fFolder.isValid());
        fSavedFolder = ProgramFolder();
        // QTemporaryDir gives its path without a closing slash, which is added here.
        SetProgramFolder(fFolder.path() + u'/');
    }
    void TearDown() override
    {
        // The program folder is shared by the whole test program, so it is put back before the
        // temporary folder is deleted along with the fixture.
        SetProgramFolder(fSavedFolder);
        RelationWindows::TearDown();
    }
    QTemporaryDir fFolder;
    QString fSavedFolder;
};

TEST_F(RelationLayouts, ZoneWindowReopensWithItsSizePositionAndSplitters)
{
    QRect geometry;
    QList<int> sides, bottom;
    {
        TFormZone form(*Panel, Dialogs);
        // Called before InitializeEditor for both windows. This first time there is no FORMS.INI
        // yet, so the window starts from its designed layout.
        LoadFormLayout(form);
        form.InitializeEditor();
        form.show();
        form.setGeometry(60, 70, 1400, 820);
        QApplication::processEvents();
        auto* splMain = form.findChild<QSplitter*>(QStringLiteral("splMain"));
        auto* splBottom = form.findChild<QSplitter*>(QStringLiteral("splBottom"));
        ASSERT_TRUE(splMain && splBottom);
        const int width = splMain->sizes().value(0) + splMain->sizes().value(1);
        const QList<int> designed = splMain->sizes();
        // Moves 80 pixels from the right side to the left and keeps the total, so the splitter
        // need not scale the sizes to fit.
        splMain->setSizes({designed.value(0) + 80, width - designed.value(0) - 80});
        const int height = splBottom->sizes().value(0) + splBottom->sizes().value(1);
        splBottom->setSizes({height - 260, 260});
        QApplication::processEvents();
        // The sizes actually reached are recorded, not those asked for, because a splitter may
        // adjust a request to its panes' minimums.
        geometry = form.geometry();
        sides = splMain->sizes();
        bottom = splBottom->sizes();
        // Accepting the window is what writes the layout; the block then destroys it, so the
        // second window can get its sizes only from the file.
        form.accept();
    }
    ASSERT_TRUE(QFile::exists(fFolder.filePath(QStringLiteral("FORMS.INI"))));
    TFormZone form(*Panel, Dialogs);
    LoadFormLayout(form);
    form.InitializeEditor();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.size(), geometry.size());
    EXPECT_EQ(form.findChild<QSplitter*>(QStringLiteral("splMain"))->sizes(), sides);
    EXPECT_EQ(form.findChild<QSplitter*>(QStringLiteral("splBottom"))->sizes(), bottom);
    SnapshotWidget(form, QStringLiteral("ZoneEditorReopened"));
}

TEST_F(RelationLayouts, CorrelationWindowReopensWithItsColumnWidths)
{
    QSize saved;
    {
        TFormCorrelation form(*Panel, Dialogs);
        LoadFormLayout(form);
        form.InitializeEditor();
        form.show();
        form.resize(1000, 720);
        QApplication::processEvents();
        // A width set by hand, as if the header had been dragged. The second window must show 140
        // again after both loading the layout and filling its lists.
        form.SourceInputs()->header()->resizeSection(0, 140);
        saved = form.size();
        form.accept();
    }
    TFormCorrelation form(*Panel, Dialogs);
    LoadFormLayout(form);
    form.InitializeEditor();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.size(), saved);
    EXPECT_EQ(form.SourceInputs()->columnWidth(0), 140);
}

} // namespace
} // namespace zel::test
