// Every node a technician clicks in the project tree brings its object into the inspector, where
// what he types is kept: the project, a region and a site; every node of a dialer conventional
// panel, whichever model name it was added under; the loops a panel offers follow its model; a
// relation editor keeps the panel shown behind it; the help pane under the tree shrinks and grows.

#include "CaseName.h"
#include "tests/app/mainwindow/TechnicianFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "core/CommonRoutines.h"
#include "core/PropADXPanel.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxIDCZone.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/FormWebHelp.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/widgets/FormNumeric.h"
#include "editors/relations/FormRelationEditors.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "core/PropPanel.h"
#include "core/PropText.h"
#include "core/PropIDCEvent.h"
#include "core/PropNACEvent.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropVoxIDCEvent.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxSystemEvent.h"
#include "panels/PropProject.h"
#include "panels/PropRegion.h"
#include "panels/PropSite.h"
#include "panels/VoxPanel.h"

#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace zel::test {
namespace {

// Delivers a key as a press and a release through sendEvent, which returns after the widget has
// handled them, so a test can read the result on its next line. The tests work along the user's
// path: click a node, let the window's model take up its object, compare what the inspector shows
// with the model's own object by pointer, type into a row's editor and read the value back. They
// share the one window that the fixture starts, so the order of clicks matters: the current node
// decides where a new item goes and which panel the model holds.
void Type(QWidget* target, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Searches depth first and returns the first match. An action's own caption is compared before its
// submenu is entered, so the title of a submenu can be found too. Null means that no caption
// matched.
QAction* FindItem(QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions()) {
        // The whole text is compared, including the & of a mnemonic, so "Add Region" would not
        // find "Add &Region".
        if (action->text() == caption)
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = FindItem(*sub, caption))
                return found;
    }
    return nullptr;
}

// Adds the steps these tests repeat: start the program, choose a menu item, add a panel, and read
// or edit an inspector row. The helpers that use ASSERT macros return void, and such a macro
// leaves just the helper. A test that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
class TreeNodeObjects : public TechnicianFixture {
protected:
    // Returns once a manager run has been recorded and a project is open, which the first click on
    // the project node relies on.
    void Start(const char* executable = "zelcor")
    {
        // Set before StartProgram, because the program's name decides which dialer models it
        // offers.
        Executable = executable;
        StartProgram();
        ASSERT_TRUE(RunUntil([this] { return !ManagerRuns.isEmpty(); }));
        ASSERT_TRUE(Window->ProjectOpen());
    }

    // An item of a main menu, clicked as the technician clicks it.
    void Choose(const char* menu, const char* item)
    {
        // The menu is looked up by the caption as given, while the item's caption is localized
        // first, as FindItem compares it with the text on display.
        QMenu* m = Window->MenuByCaption(QString::fromUtf8(menu));
        ASSERT_NE(m, nullptr) << menu;
        // The menu is not really popped up, so the signal is sent by hand. Whatever is connected
        // to it can then bring the items up to date before they are searched and their state is
        // checked.
        Q_EMIT m->aboutToShow();
        QAction* action = FindItem(*m, LocalizeText(QString::fromUtf8(item)));
        ASSERT_NE(action, nullptr) << item;
        // trigger() on a disabled action does nothing and reports nothing, so without this check
        // the test would fail later, at a place that does not name the menu item.
        ASSERT_TRUE(action->isVisible() && action->isEnabled()) << item;
        action->trigger();
        // Lets posted events run before the caller looks at the tree or the model.
        QCoreApplication::processEvents();
    }

    // A panel added under the project node through "Add Panel"; its name.
    QString AddPanel(const char* caption)
    {
        // The current node decides the parent of what is added, and an earlier call leaves another
        // node current, so the project node is selected again.
        Click(Tree().ProjectNode());
        Choose("Add &Panel", caption);
        // The name is read from the panel the model holds after the command, so this relies on a
        // new panel becoming the current one. An empty name tells the caller that no panel is
        // there.
        return Window->Model().Panel() ? Window->Model().Panel()->GetPanelName() : QString();
    }

    TFormObjectInspector& Inspector() const { return *Window->ObjectInspector(); }
    TPropBase* Shown() const { return Inspector().Rows().Prop(); }
    bool InspectorShown() const { return Inspector().isVisible(); }

    // Looks through the rows of the object shown now, so an index must not be kept across a click
    // on another node. For a missing property it gives -1, which TypeInto reports as a failure and
    // Offered turns into an empty list.
    int RowOf(const char* propName) const
    {
        for (int r = 0; r < Inspector().Rows().RowCount(); ++r)
            if (Inspector().Rows().PropName(r) == QLatin1String(propName))
                return r;
        return -1;
    }

    // Types the text into the row's editor and leaves it with Enter, then clicks the tree.
    void TypeInto(const char* propName, const QString& text)
    {
        const int row = RowOf(propName);
        ASSERT_GE(row, 0) << propName;
        // Selecting the row comes first, since the active editor belongs to the selected row.
        Inspector().SelectRow(row);
        auto* editor = qobject_cast<QLineEdit*>(Inspector().ActiveEditor());
        ASSERT_NE(editor, nullptr) << propName;
        editor->setFocus();
        // With the old value selected, the first character typed replaces it. Without this the new
        // text would be added to what the row held before.
        editor->selectAll();
        // A line edit inserts the text that the key event carries, so the key code can stay
        // unknown and no table from characters to keys is needed.
        for (const QChar c : text)
            Type(editor, Qt::Key_unknown, QString(c));
        Type(editor, Qt::Key_Return, QStringLiteral("\r"));
        // Takes the focus out of the editor, so that a value stored on leaving the field is stored
        // as well before the caller reads it.
        Tree().setFocus();
        QCoreApplication::processEvents();
    }

    // The values the row's drop-down offers.
    QStringList Offered(const char* propName)
    {
        const int row = RowOf(propName);
        // An empty list has three possible causes: the property has no row, its editor is not a
        // drop-down, or the drop-down has no items. A test that expects an empty list must first
        // make sure that an object is shown.
        if (row < 0)
            return {};
        Inspector().SelectRow(row);
        // The cast gives null for another kind of editor, and the loop condition tests for that
        // before it asks for the count.
        auto* combo = qobject_cast<QComboBox*>(Inspector().ActiveEditor());
        QStringList items;
        for (int i = 0; combo && i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Looks at direct children and not deeper, and returns the first with the code. A null parent
    // gives null, so a failed lookup can be passed on.
    QTreeWidgetItem* ChildWithCode(QTreeWidgetItem* parent, int code) const
    {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (TProjectTree::NodeCode(parent->child(i)) == code)
                return parent->child(i);
        return nullptr;
    }
};

// ---- The project, a region and a site ----

TEST_F(TreeNodeObjects, TheProjectARegionAndASiteShowInTheInspectorAndKeepWhatIsTyped)
{
    // The region is added with the project node current and the site with the region current. The
    // child codes 1 and 2 then show that each landed under the right parent.
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(Tree().ProjectNode());
    ASSERT_NO_FATAL_FAILURE(Choose("Configur&e", "Add &Region"));
    QTreeWidgetItem* region = ChildWithCode(Tree().ProjectNode(), 1);
    ASSERT_NE(region, nullptr);
    Click(region);
    ASSERT_NO_FATAL_FAILURE(Choose("Configur&e", "Add &Site"));
    QTreeWidgetItem* site = ChildWithCode(region, 2);
    ASSERT_NE(site, nullptr);
    TMainWindowModel& model = Window->Model();

    // The objects are taken from the model after both additions, so the loops below compare
    // against the three that exist together.
    const struct {
        const char* name;
        QTreeWidgetItem* node;
        TPropBase* object;
    } containers[] = {
        {"project", Tree().ProjectNode(), model.Project()},
        {"region", region, model.Region()},
        {"site", site, model.Site()},
    };
    // The three names are typed before any is read again. If two containers shared one store, the
    // later text would win and the second loop would find "Jane site" where "Jane region" belongs.
    for (const auto& c : containers) {
        SCOPED_TRACE(c.name);
        Click(c.node);
        EXPECT_EQ(Shown(), c.object);
        EXPECT_TRUE(InspectorShown());
        ASSERT_NO_FATAL_FAILURE(TypeInto("Contact_Name", QStringLiteral("Jane ") + QLatin1String(c.name)));
    }
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("TreeNodeObjectsSite")).isEmpty());
    // Each keeps its own contact: read again from the project document.
    for (const auto& c : containers) {
        SCOPED_TRACE(c.name);
        Click(c.node);
        // Fatal, because the row index and value on the next line mean nothing when another object
        // is shown.
        ASSERT_EQ(Shown(), c.object);
        EXPECT_EQ(Inspector().Rows().ValueText(RowOf("Contact_Name")), QStringLiteral("Jane ") + QLatin1String(c.name));
    }
    // Read from the object itself, so a value that merely stayed in the grid would not pass.
    EXPECT_EQ(model.Project()->Contact_Name(), QStringLiteral("Jane project"));

    // A region's new name shows in the tree at once.
    Click(region);
    // The name is checked in two places afterwards: the text of the tree item, and the project's
    // own record of region 0, the one region added here.
    ASSERT_NO_FATAL_FAILURE(TypeInto("ItemName", QStringLiteral("North")));
    EXPECT_EQ(region->text(0), QStringLiteral("North"));
    EXPECT_EQ(model.Project()->GetRegionInfo(0, QStringLiteral("ItemName")), QStringLiteral("North"));
}

// Unlike TypeInto, this neither selects the row through the inspector nor asks for its editor. One
// mouse click must be enough for the following keys to reach the value.
TEST_F(TreeNodeObjects, OneClickOnAValueAndTheKeysTypedNextGoIntoIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // QApplication::focusWidget() gives a widget just while a window of the program is active, so
    // the window is activated and the events are processed first.
    Window->activateWindow();
    QCoreApplication::processEvents();
    Click(Tree().ProjectNode());
    const int row = RowOf("Contact_Name");
    ASSERT_GE(row, 0);
    QTableView* grid = Inspector().Grid();
    // A click from the mouse gives the grid the keyboard before the grid sees the press (a sent
    // event does not, so it is given here as the click would).
    grid->setFocus(Qt::MouseFocusReason);
    // Column 1 holds the value. visualRect is given in viewport coordinates, which is why the
    // click goes to the viewport and not to the table itself.
    LeftClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    // The focus is asked for again at every key below, because an editor opened on the way may
    // take it over. The check here keeps a null target out of the first sendEvent.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keyboard sends to the widget with the focus.
    for (const QChar c : QStringLiteral("Jane"))
        Type(QApplication::focusWidget(), Qt::Key_unknown, QString(c));
    Type(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Window->Model().Project()->Contact_Name(), QStringLiteral("Jane"));
}

// ---- Dialer conventional panels, under every name they are added with ----

struct TVoxCase {
    // Names the test case and also its snapshot, so two rows need different names.
    const char* Name;
    const char* Executable; // chooses the channel, which names the dialer models
    const char* Caption;    // the "Add Panel" item
    // The expected number of IDC zones. The test also derives the code of the panel's node and the
    // number of zone nodes from it.
    int Zones;
};
// GoogleTest finds this by argument type and prints the name; without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const TVoxCase& c, std::ostream* os) { *os << c.Name; }

class VoxPanelNodes : public TreeNodeObjects, public ::testing::WithParamInterface<TVoxCase> {};

// Builds a table of node codes and the objects they should show, clicks through it, and then
// follows one typed value through a switch to another panel. The codes come from the panel node's
// own code c. For VoxB, c is 7, b is 70 and d is 74, so the dialer is 7411, the accounts are 7421
// and 7422, and the system events are 7431.
TEST_P(VoxPanelNodes, EveryNodeWithAnObjectShowsItAndThePasscodeTypedIsKept)
{
    const TVoxCase& kind = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(kind.Executable));
    const QString name = AddPanel(kind.Caption);
    ASSERT_FALSE(name.isEmpty());
    auto* vox = dynamic_cast<TVoxPanel*>(Window->Model().Panel());
    ASSERT_NE(vox, nullptr);
    ASSERT_EQ(vox->GetNumIDCZones(), kind.Zones);

    const int c = TProjectTree::NodeCode(TProjectTree::PanelNodeOf(Tree().currentItem()));
    // Three zones give 6, five give 7 and ten give 8. Everything below is computed from c, so a
    // wrong code stops the test here.
    ASSERT_EQ(c, kind.Zones == 3 ? 6 : kind.Zones == 5 ? 7 : 8);
    const int b = 10 * c;
    const int d = b + 4;
    std::vector<std::pair<int, TPropBase*>> nodes = {
        {c, vox->PropPanel()},
        {b, vox->PropPanelContact()},
        {b + 1, vox->PropBanner()},
        {d * 100 + 11, vox->PropDialer()},
        {d * 100 + 12, vox->PropDialerConfig()},
        {d * 100 + 21, vox->PropAccount(1)},
        {d * 100 + 22, vox->PropAccount(2)},
    };
    // The events nodes: the first event of their list when none is selected.
    nodes.emplace_back(d * 100 + 31, vox->PropSystemEvents().front());
    nodes.emplace_back(d * 100 + 32, vox->PropIDCEvents().front());
    nodes.emplace_back(d * 100 + 33, vox->PropNACEvents().front());
    // IDC zones count from zero in the last digit, so zone 1 of VoxB is 720 and zone 5 is 724.
    // This keeps ten zones within one digit: on QorF they run from 820 to 829.
    for (int i = 1; i <= kind.Zones; ++i)
        nodes.emplace_back((b + 2) * 10 + i - 1, vox->GetPropIDCZone(i));
    // NAC zones count from one, unlike the IDC zones above: on VoxB the first is 731. Their number
    // is asked from the panel, as the case does not state it.
    for (int i = 1; i <= vox->NumNACZones(); ++i)
        nodes.emplace_back((b + 3) * 10 + i, vox->PropNACZone(i));
    for (const auto& [code, object] : nodes) {
        SCOPED_TRACE(code);
        QTreeWidgetItem* node = Node(name, code);
        ASSERT_NE(node, nullptr);
        Click(node);
        // Without this, a missing object would equal the null of an inspector that shows nothing,
        // and the comparison would pass.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Shown(), object);
        EXPECT_TRUE(InspectorShown());
    }
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("VoxPanelNodes") + QString::fromStdString(CaseName(kind.Name))).isEmpty());

    Click(Node(name, c));
    ASSERT_NO_FATAL_FAILURE(TypeInto("Passcode", QStringLiteral("4321")));
    EXPECT_EQ(vox->PropPanel()->Passcode(), QStringLiteral("4321"));
    // The passcode is masked; whether it is asked for is a plain Yes or No.
    EXPECT_EQ(Inspector().Rows().ValueText(RowOf("Passcode")), QStringLiteral("****"));
    // The expected text is read from the property and not written here, so the test assumes no
    // default. It must be one of the two words, and the row must show it unmasked.
    const QString enabled = GetPropText(vox->PropPanel(), QStringLiteral("Enable_Passcode"));
    ASSERT_TRUE(enabled == QLatin1String("Yes") || enabled == QLatin1String("No")) << enabled.toStdString();
    EXPECT_EQ(Inspector().Rows().ValueText(RowOf("Enable_Passcode")), enabled);
    // Another panel: this one is saved and its file holds the new passcode.
    AddPanel(kind.Caption);
    Click(Node(name, c));
    // The current panel has changed twice since the first lookup, so it is asked from the model
    // again and the earlier pointer is not followed.
    vox = dynamic_cast<TVoxPanel*>(Window->Model().Panel());
    ASSERT_NE(vox, nullptr);
    EXPECT_EQ(vox->PropPanel()->Passcode(), QStringLiteral("4321"));
}

INSTANTIATE_TEST_SUITE_P(Models, VoxPanelNodes,
                         ::testing::Values(TVoxCase{"VoxB", "zelcor", "VoxB", 5},
                                           TVoxCase{"TornelA", "Sarn-CU", "TornelA", 3},
                                           TVoxCase{"QorF", "Qor-CU", "QorF", 10}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A plain conventional panel's own dialer: each events node shows the first event of its list.
TEST_F(TreeNodeObjects, ThePlainDialersEventsNodesShowTheirFirstEvent)
{
    // The plant brings PANEL1, whose panel node has code 9, and PANEL2, whose panel node has code
    // 4.
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL2"), 4));
    auto* tor = dynamic_cast<TConvPanel*>(Window->Model().Panel());
    ASSERT_NE(tor, nullptr);
    // The restore node depends on this model, as the next test shows, so the model is made certain
    // before node 4434 is clicked.
    ASSERT_EQ(tor->PropPanel()->Dialer_Model(), TDialerModel::TORDACT);
    // The same numbering as for the other dialers: panel code 4 gives 40 for its children and 44
    // for the dialer, so the events nodes are 4431 to 4434.
    const int d = 44;
    const std::pair<int, TPropBase*> nodes[] = {
        {d * 100 + 31, tor->PropSystemEvents().front()},
        {d * 100 + 32, tor->PropIDCEvents().front()},
        {d * 100 + 33, tor->PropNACEvents().front()},
        {d * 100 + 34, tor->PropRestoreEvents().front()},
    };
    for (const auto& [code, object] : nodes) {
        SCOPED_TRACE(code);
        Click(Node(QStringLiteral("PANEL2"), code));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Shown(), object);
        EXPECT_TRUE(InspectorShown());
    }
    QCoreApplication::processEvents(); // the window lays out the inspector shown again
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("TorBDialerEventsNode")).isEmpty());
}

// Changes the dialer model on the panel's property and watches one tree item through it: shown for
// TORDACT, hidden for VOXDACT, still hidden after a visit to another panel, and shown again.
TEST_F(TreeNodeObjects, TheRestoreNodeFollowsThePlainPanelsDialerModel)
{
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL2"), 4));
    auto* tor = dynamic_cast<TConvPanel*>(Window->Model().Panel());
    ASSERT_NE(tor, nullptr);
    QTreeWidgetItem* restore = Node(QStringLiteral("PANEL2"), 44 * 100 + 34);
    ASSERT_NE(restore, nullptr);
    EXPECT_FALSE(restore->isHidden());

    // Set on the object directly, without the inspector, so the tree has to follow the property
    // and not the editor.
    SetPropText(tor->PropPanel(), QStringLiteral("Dialer_Model"), QStringLiteral("VOXDACT"));
    EXPECT_TRUE(restore->isHidden());
    // Another panel and back: the node stays away while the dialer is a VOXDACT.
    Click(Node(QStringLiteral("PANEL1"), 9));
    Click(Node(QStringLiteral("PANEL2"), 4));
    EXPECT_TRUE(restore->isHidden());

    // PANEL1 was current in between, so the panel is fetched again before its property is set.
    tor = dynamic_cast<TConvPanel*>(Window->Model().Panel());
    ASSERT_NE(tor, nullptr);
    SetPropText(tor->PropPanel(), QStringLiteral("Dialer_Model"), QStringLiteral("TORDACT"));
    EXPECT_FALSE(restore->isHidden());
    // Being visible is not enough: the node that came back must also bring its event into the
    // inspector.
    Click(restore);
    EXPECT_EQ(Shown(), tor->PropRestoreEvents().front());
}

// No menu is opened here, so the item has to follow the panel as soon as its node is clicked, and
// not when the menu is about to show.
TEST_F(TreeNodeObjects, ReleasingReportIsOfferedForAddressablePanelsOnly)
{
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL2"), 4));
    EXPECT_FALSE(Window->MenuAction(QStringLiteral("Releasing Report"))->isVisible()) << "TorB";
    Click(Node(QStringLiteral("PANEL1"), 9));
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Releasing Report"))->isVisible()) << "KvrC";
}

// ---- The loops a panel offers ----

TEST_F(TreeNodeObjects, LoopsThreeAndFourAreOfferedExactlyOnTheFourLoopModel)
{
    // The three panels exist before the first comparison, so every step is a switch between panels
    // and not the state left by adding one.
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString two = AddPanel("KvrB");
    const QString four = AddPanel("KvrC");
    const QString one = AddPanel("KvrA");
    ASSERT_FALSE(two.isEmpty() || four.isEmpty() || one.isEmpty());
    const QStringList upToTwo = {QStringLiteral("1"), QStringLiteral("2")};
    const QStringList upToFour = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // The order makes leftovers visible. The two-loop model is visited again right after the
    // four-loop one, where a list that was not rebuilt would still offer 3 and 4. The model
    // without a choice then stands between that and the second visit to four.
    const struct {
        const QString& panel;
        QStringList offered;
    } steps[] = {{two, upToTwo}, {four, upToFour}, {two, upToTwo}, {one, {}}, {four, upToFour}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.panel.toStdString());
        Click(Node(step.panel, 9));
        // KvrA is expected to offer nothing, which an empty inspector would also give, so an
        // object must be shown first.
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Offered("Number_of_Loops"), step.offered);
    }
}

// ---- A relation editor open over the panel ----

TEST_F(TreeNodeObjects, WhileARelationEditorIsOpenThePanelNodeIsSelectedAndThePanelShown)
{
    StartWithPlant();
    for (const int code : {93, 910, 911}) {
        SCOPED_TRACE(code);
        // Each round starts from the other panel. Otherwise PANEL1 could still be selected and
        // shown from the round before, and the checks would pass without the click having done
        // anything.
        Click(Node(QStringLiteral("PANEL2"), 4));
        // Filled while the dialog is open and compared after it has closed, because the state in
        // question is the one behind the open editor.
        QTreeWidgetItem* selected = nullptr;
        TPropBase* shown = nullptr;
        bool visible = false;
        ASSERT_TRUE(CatchWindow<QDialog>([&] { Click(Node(QStringLiteral("PANEL1"), code)); },
                                         [&](QDialog&) {
                                             selected = Tree().currentItem();
                                             shown = Shown();
                                             visible = InspectorShown();
                                         }));
        auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(selected, Node(QStringLiteral("PANEL1"), 9));
        // Both sides are compared as TPropBase pointers, the type that Shown() returns.
        EXPECT_EQ(shown, static_cast<TPropBase*>(panel->PropPanel()));
        EXPECT_TRUE(visible);
    }
}

// ---- "Change Address" in the loop device window ----

TEST_F(TreeNodeObjects, AfterChangeAddressTheSelectorOfTheLoopDeviceWindowNamesTheNewAddress)
{
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL1"), 9));
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    // Put on loop 1 at address 5. The handler below looks for the same address in the grid.
    TPropDevice* device = TADXDeviceStorage::Of(panel)->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1);
    ASSERT_NE(device, nullptr);

    // The window, the address box it opens, the window again.
    int step = 0;
    QString before;
    QString after;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // While the address box is open it is the active modal widget, and the device window is
        // not. The type of this widget therefore tells which stage can go on.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* form = dynamic_cast<TFormConfig*>(modal)) {
            if (step == 0) {
                // The row is computed from address 5 for the grid on display, so the test does not
                // depend on how the layout places addresses.
                form->ClickCell(1, form->Core().Layout().RowOfAddress(form->Core().GridNum(), 5));
                before = form->Inspector()->Selector()->currentText();
                QPushButton* change = nullptr;
                for (QPushButton* button : form->findChildren<QPushButton*>())
                    if (button->text() == LocalizeText(QStringLiteral("C&hange Address")))
                        change = button;
                // The click is posted with a zero timer and not made here. It opens a modal box
                // with an event loop of its own, and this handler has to return first so that the
                // poll can fire again for that box.
                step = change ? 1 : 3;
                if (change)
                    QTimer::singleShot(0, change, &QPushButton::click);
            } else if (step == 2) {
                after = form->Inspector()->Selector()->currentText();
                EXPECT_FALSE(SnapshotWidget(*form, QStringLiteral("LoopDevicesAfterChangeAddress")).isEmpty());
                step = 3;
                form->reject();
            }
        } else if (auto* box = dynamic_cast<TFormNumeric*>(modal); box && step == 1) {
            box->edNumeric->setText(QStringLiteral("9"));
            // Advanced before accept(), so that the next tick that finds the device window on top
            // reads the new selector text.
            step = 2;
            box->accept();
        }
    });
    poll.start();
    Click(Node(QStringLiteral("PANEL1"), 991));
    poll.stop();
    ASSERT_EQ(step, 3);
    EXPECT_EQ(device->Device_Address(), 9);
    // Guards the next check: a selector that was not redrawn would still hold the earlier text.
    EXPECT_NE(after, before);
    // The selector shows the device's object name with spaces in place of underscores. The name is
    // read after the change, so it belongs to address 9.
    EXPECT_EQ(after, LocalizeText(device->objectName().replace(u'_', u' ')));
}

// ---- The help pane under the tree ----

TEST_F(TreeNodeObjects, TheHelpPaneUnderTheTreeShrinksToItsCaptionAndGrowsToHalfThePane)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(Tree().ProjectNode());
    TFormWebHelp* help = Inspector().HelpWindow();
    // Clicking the header takes the help out of the inspector, and it must float before it can be
    // dropped elsewhere.
    Inspector().HelpHeader()->click();
    ASSERT_FALSE(help->Docked());
    // Dropped over the tree.
    help->setGeometry(QRect(Tree().mapToGlobal(QPoint(10, 40)), QSize(220, 180)));
    bool docked = false;
    // The drop is reported by calling the handler with the window already in place, so no drag has
    // to be simulated. The flag starts as false, and the handler sets it when it accepts the
    // position.
    help->OnDock(help, docked);
    ASSERT_TRUE(docked);
    QCoreApplication::processEvents();
    QDockWidget* pane = Window->HelpDock();
    QWidget* viewer = Window->findChild<QWidget*>(QStringLiteral("pnlProjViewer"));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isAncestorOf(pane));
    // The pane and the tree can have different parents, so both positions are mapped to the viewer
    // before they are compared.
    EXPECT_GT(pane->mapTo(viewer, QPoint(0, 0)).y(), Tree().mapTo(viewer, QPoint(0, 0)).y()) << "under the tree";

    auto* minimize = pane->findChild<QToolButton*>(QStringLiteral("sbMinimize"));
    auto* maximize = pane->findChild<QToolButton*>(QStringLiteral("sbMaxRestore"));
    ASSERT_NE(minimize, nullptr);
    ASSERT_NE(maximize, nullptr);
    EXPECT_EQ(minimize->text(), LocalizeText(QStringLiteral("Minimize")));
    EXPECT_EQ(maximize->text(), LocalizeText(QStringLiteral("Maximize")));
    const int caption = Window->HelpCaptionBar()->height();

    minimize->click();
    QCoreApplication::processEvents();
    // Four pixels are allowed beyond the caption bar, whose height was taken before the pane
    // shrank.
    EXPECT_LE(pane->height(), caption + 4);
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("TreeHelpPaneMinimized")).isEmpty());

    maximize->click();
    QCoreApplication::processEvents();
    // Integer division, so a viewer 501 pixels high expects a pane of 250. The events must be
    // processed before this, as the dock layout settles there.
    EXPECT_EQ(pane->height(), viewer->height() / 2);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("TreeHelpPaneMaximized")).isEmpty());
}

} // namespace
} // namespace zel::test
