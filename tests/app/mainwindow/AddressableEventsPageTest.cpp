// The addressable faceplate's Events page as a technician uses it, in the program as main()
// builds it: the Events node and tab list the panel's system events, a click on one shows it in
// the inspector and its notifications in the event notification window, "Multi-Select Event
// Notifications" opens over the same event, and Operators and Visitors find the grid locked.

#include "CaseName.h"
#include "tests/app/mainwindow/TechnicianFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/ADXEventList.h"
#include "app/faceplates/Faceplates.h"
#include "core/PropADXEvent.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/notifications/FormEvNotificationMultiSelect.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "panels/ADXPanel.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace zel::test {
namespace {

class AddressableEventsPage : public TechnicianFixture {
protected:
    // Null when the current panel is of another kind or there is none, so a node of PANEL1 has to
    // be clicked first.
    TADXPanel* Panel() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    QListWidget* List() const { return Window->Faceplates().ADXEventList(); }
    TFormEventNotification* Grid() const { return Window->EventNotificationWindow(); }
    TPropBase* Inspected() const { return Window->ObjectInspector()->Rows().Prop(); }
    // Each list item carries its event as a QObject pointer under Qt::UserRole. The row must
    // exist, because the item is dereferenced unchecked; that is why the tests assert the count
    // first.
    TPropADXEvent* EventOfRow(int row) const
    {
        return qobject_cast<TPropADXEvent*>(List()->item(row)->data(Qt::UserRole).value<QObject*>());
    }

    void ClickRow(int row) const
    {
        // A row outside the viewport has a rectangle the click can't reach, so it is scrolled into
        // view before its position is read.
        List()->scrollToItem(List()->item(row));
        LeftClick(List()->viewport(), List()->visualItemRect(List()->item(row)).center());
    }
    void ClickEventsTab() const
    {
        QTabWidget* adx = Window->Faceplates().ADX();
        // The tab is found by code 96, the same number as the tree's Events node, so the test
        // doesn't depend on tab order or caption.
        const int events = adx->indexOf(TFaceplates::PageByCode(adx, 96));
        LeftClick(adx->tabBar(), adx->tabBar()->tabRect(events).center());
    }

    // The event notification window shows exactly that event's notifications.
    void ExpectNotificationsOf(TPropADXEvent* event) const
    {
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_NE(event, nullptr);
        EXPECT_TRUE(Grid()->isVisible());
        EXPECT_EQ(Grid()->GetNotificationsList(), event->Event_Notifications());
        // The grid has one row more than the event has notifications: three notifications make
        // four rows, none make one.
        EXPECT_EQ(Grid()->Grid()->rowCount(), event->Event_Notification_Count() + 1);
        EXPECT_EQ(Grid()->HelpPrefix, QStringLiteral("System_Event"));
    }
};

struct EventsWayCase {
    const char* name;
    bool byTab; // the faceplate's Events tab, else the tree's Events node
};

// WithParamInterface adds only GetParam. TestWithParam would bring in ::testing::Test a second
// time, beside the one that comes through TechnicianFixture.
class EventsListed : public AddressableEventsPage, public ::testing::WithParamInterface<EventsWayCase> {};

TEST_P(EventsListed, TheSystemEventsAreListedAndTheFirstIsShown)
{
    StartWithPlant();
    // Selecting the panel's own node makes it the current panel without filling the list, so the
    // entries seen later must come from the tab or the Events node.
    Click(Node("PANEL1", 9));
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(List()->count(), 0) << "nothing listed before the page is asked for";
    if (GetParam().byTab)
        ClickEventsTab();
    else
        Click(Node("PANEL1", 96));
    // Both ways have to end on the same tree node: a click on the tab moves the tree's selection
    // along.
    EXPECT_EQ(Tree().currentItem(), Node("PANEL1", 96));
    // The expected entries are computed from the same panel, so the test needs no fixed event
    // names.
    const QList<TADXEventListItem> expected = ADXEventListItems(*Panel());
    // Guards against two empty lists agreeing with each other, and makes the calls of first()
    // below valid.
    ASSERT_GT(expected.size(), 10);
    ASSERT_EQ(List()->count(), expected.size());
    EXPECT_EQ(List()->item(0)->text(), expected.first().Text);
    EXPECT_EQ(EventOfRow(0), expected.first().Event);
    // No row has been clicked yet: opening the page is enough to load the first event into the
    // inspector.
    EXPECT_EQ(Inspected(), expected.first().Event);
    EXPECT_TRUE(Window->ObjectInspector()->isVisible());
    ExpectNotificationsOf(expected.first().Event);
}

INSTANTIATE_TEST_SUITE_P(Ways, EventsListed,
                         ::testing::Values(EventsWayCase{"tree node", false}, EventsWayCase{"faceplate tab", true}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A click on an event loads it into the inspector and its notifications into the event
// notification window; the next node hides the window again.
TEST_F(AddressableEventsPage, ClickingAnEventShowsItAndItsNotifications)
{
    StartWithPlant();
    Click(Node("PANEL1", 96));
    ASSERT_GT(List()->count(), 3);
    // The fourth row, because the first is already shown when the page opens and clicking it would
    // prove nothing.
    ClickRow(3);
    EXPECT_EQ(Inspected(), EventOfRow(3));
    ExpectNotificationsOf(EventOfRow(3));
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("MainWindowADXEventsPage")).isEmpty());
    EXPECT_FALSE(SnapshotWidget(*Grid(), QStringLiteral("EventNotificationOfASystemEvent")).isEmpty());

    Click(Node("PANEL1", 97));
    EXPECT_FALSE(Grid()->isVisible()) << "the printer has no notifications to show";
}

TEST_F(AddressableEventsPage, MultiSelectOpensOverTheSystemEventsOnTheCurrentEvent)
{
    StartWithPlant();
    Click(Node("PANEL1", 96));
    ASSERT_GT(List()->count(), 2);
    // Chosen before the dialog opens, as the dialog is expected to start on this event and not on
    // the first one.
    ClickRow(2);
    auto* button = Window->Faceplates().ADX()->findChild<QPushButton*>(QStringLiteral("btnMultiSelectEvents"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // The same relation list for system events gives the number of rows the dialog should show.
    const std::vector<TRelationRow> rows = RelationRows(*Panel(), TRelationListType::rltSystemEvent);
    QString title;
    int listed = -1;
    QStringList selected;
    QList<int> ids;
    // The second function receives the open dialog and copies what is needed into the locals
    // above. The checks that follow use only these copies, so they don't depend on the dialog
    // still existing.
    const bool opened = CatchWindow<TFormEvNotificationMultiSelect>([&] { button->click(); },
                                                                    [&](TFormEvNotificationMultiSelect& dialog) {
        title = dialog.windowTitle();
        listed = dialog.lvRelations->topLevelItemCount();
        // Column 0 holds the event's number and column 1 its text.
        for (int i = 0; i < listed; ++i)
            ids << dialog.lvRelations->topLevelItem(i)->text(0).toInt();
        for (QTreeWidgetItem* item : dialog.lvRelations->selectedItems())
            selected << item->text(1);
        SnapshotWidget(dialog, QStringLiteral("EventNotificationMultiSelectOfSystemEvents"));
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(title, QStringLiteral("Multi-select Event Notification: Events"));
    EXPECT_EQ(listed, int(rows.size()));
    // Exactly one entry is selected, and its text is that of the row clicked on the page.
    EXPECT_EQ(selected, QStringList{List()->item(2)->text()});
    // Only the loops the panel has: none of the third or fourth loop's events.
    ASSERT_LT(Panel()->GetNumOfLoop(), 3);
    // Both ends count as part of a range, so each covers twelve numbers: 12001 and 12012 would
    // fail, 12013 would not.
    for (const int id : ids)
        EXPECT_FALSE((id >= 12001 && id <= 12012) || (id >= 13001 && id <= 13012)) << id;
}

struct LockCase {
    const char* name;
    TAuthority authority;
    // Concerns only whether the grid accepts input; it is visible for every authority in the
    // table.
    bool gridEnabled;
};

class EventGridLock : public AddressableEventsPage, public ::testing::WithParamInterface<LockCase> {};

TEST_P(EventGridLock, OperatorsAndVisitorsFindTheGridLocked)
{
    const LockCase& c = GetParam();
    StartWithPlant();
    // The users are created in the first run of the program, so that the second start below can
    // log on as one of them.
    AddUser("operator", TAuthority::auOperator);
    AddUser("visitor", TAuthority::Visitor);
    // Any authority other than the two named falls back to "admin". The check of CurrentAuthority
    // after the logon catches a case whose user doesn't match.
    const char* user = c.authority == TAuthority::auOperator ? "operator"
        : c.authority == TAuthority::Visitor                ? "visitor"
                                                             : "admin";
    // Starts the program anew under the case's user. The project is then opened through the menu,
    // and the test goes on only if that worked.
    StartProgram(LogonAs(user, "Secret1"));
    ASSERT_EQ(Window->Model().CurrentAuthority(), c.authority);
    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    ASSERT_TRUE(Window->ProjectOpen());
    Click(Node("PANEL1", 96));
    ASSERT_GT(List()->count(), 0) << "every user sees the events";
    EXPECT_TRUE(Grid()->isVisible());
    // The window is shown to all three users; the lock consists of the whole window being
    // disabled, not hidden.
    EXPECT_EQ(Grid()->isEnabled(), c.gridEnabled);
}

INSTANTIATE_TEST_SUITE_P(Authorities, EventGridLock,
                         ::testing::Values(LockCase{"Administrator", TAuthority::Administrator, true},
                                           LockCase{"Operator", TAuthority::auOperator, false},
                                           LockCase{"Visitor", TAuthority::Visitor, false}),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
