// The notification multi-select: the events a panel offers, the merged notifications that flag
// disagreement, and what "&Apply" and "&Close" copy into the selected objects.

#include "CaseName.h"
#include "NotificationFixture.h"
#include "app/WidgetSnapshot.h"
#include "editors/notifications/FormEvNotificationMultiSelect.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "editors/inspector/PropPickers.h"

#include <QPushButton>
#include <QTreeWidget>
#include <ostream>

namespace zel::test {
namespace {

struct OfferCase {
    const char* name;
    const char* id;
    int loops;
    int nacZones;
    bool offered;
};

// gtest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the bytes of the struct.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class EventOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(EventOffer, FollowsTheLoopsAndNACZonesOfThePanel)
{
    const OfferCase& c = GetParam();
    EXPECT_EQ(IsEventOffered(QString::fromLatin1(c.id), c.loops, c.nacZones), c.offered);
}

// The cases sit on the edges of the ID ranges: 2001 and 2999 are refused with one loop while 1001
// and 3000 are not, 12001 is refused with one loop and offered with three, 13012 is refused with
// three and offered with four, and 7003 is refused with two NAC zones and offered with four.
// CaseName makes the test names, in which gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, EventOffer,
    ::testing::Values(OfferCase{"second loop event on one loop", "2001", 1, 4, false},
                      OfferCase{"last second loop event on one loop", "2999", 1, 4, false},
                      OfferCase{"second loop event on two loops", "2001", 2, 4, true},
                      OfferCase{"first loop event on one loop", "1001", 1, 4, true},
                      OfferCase{"event after the second loop on one loop", "3000", 1, 4, true},
                      OfferCase{"third loop event on one loop", "12001", 1, 4, false},
                      OfferCase{"third loop event on two loops", "12012", 2, 4, false},
                      OfferCase{"fourth loop event on two loops", "13001", 2, 4, false},
                      OfferCase{"fourth loop event on three loops", "13012", 3, 4, false},
                      OfferCase{"third loop event on three loops", "12001", 3, 4, true},
                      OfferCase{"fourth loop event on four loops", "13012", 4, 4, true},
                      OfferCase{"NAC 3 fault on two NACs", "7003", 2, 2, false},
                      OfferCase{"NAC 4 fault on two NACs", "7004", 2, 2, false},
                      OfferCase{"NAC 2 fault on two NACs", "7002", 2, 2, true},
                      OfferCase{"NAC 3 fault on four NACs", "7003", 2, 4, true},
                      OfferCase{"text ID counts as zero", "abc", 1, 2, true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return CaseName(info.param.name); });

class NotificationMerge : public NotificationPoints {};

TEST_F(NotificationMerge, FlagsEveryValueThatDiffersOrWasFlagged)
{
    TPropNotification* base = MakePoint(1, TNoYes::Yes)->GetEventNotification(1);
    TPropNotification* other = MakePoint(1, TNoYes::No)->GetEventNotification(1);
    other->SetEvent(QStringLiteral("Other name"));
    // Both codes are 110, so the flag on the merged code can come only from the warning already
    // set on base.
    base->SetWarning(TNotificationProp::noCID, true);

    // The merged notification takes the event name of the second argument and the printer of the
    // first: Yes against No stays Yes and is flagged. A flag already set on base is carried over
    // even though the values agree.
    TPropNotification* merged = MergeNotification(base, other, &fOwner);

    EXPECT_EQ(merged->Event(), QStringLiteral("Other name"));
    EXPECT_EQ(merged->Printer(), TNoYes::Yes);
    EXPECT_TRUE(merged->GetWarning(TNotificationProp::noPrinter));
    EXPECT_FALSE(merged->GetWarning(TNotificationProp::noTelcoAccount));
    EXPECT_FALSE(merged->GetWarning(TNotificationProp::noIPAccount));
    EXPECT_TRUE(merged->GetWarning(TNotificationProp::noCID));
}

TEST_F(NotificationMerge, EventsMergeGivesOneRowPerEventName)
{
    TPropADXNotifications* first = MakePoint(2, TNoYes::Yes);
    TPropADXNotifications* second = MakePoint(3, TNoYes::No);
    QStringList names;

    // The base list is also one of the lists merged. Alarm and Trouble are Yes in one point and No
    // in the other, so both are flagged. Supervisory is in the second point alone, has nothing to
    // disagree with and keeps its No.
    const TNotificationList merged =
        MergeEvents(ListOf(first), {ListOf(first), ListOf(second)}, &fOwner, names);

    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(names, QStringList({"Alarm", "Trouble", "Supervisory"}));
    EXPECT_TRUE(merged[0]->GetWarning(TNotificationProp::noPrinter));
    EXPECT_TRUE(merged[1]->GetWarning(TNotificationProp::noPrinter));
    EXPECT_FALSE(merged[2]->GetWarning(TNotificationProp::noPrinter));
    EXPECT_EQ(merged[2]->Printer(), TNoYes::No);
}

class MultiSelect : public NotificationPoints {
protected:
    // Zone 1 printed, zone 2 not; both with the same four events.
    std::vector<TRelationRow> TwoZones()
    {
        // The fields are set here, so TwoZones must run before a test reads fZone1 or fZone2; the
        // tests do this in the argument of the dialog's constructor.
        fZone1 = MakePoint(4, TNoYes::Yes);
        fZone2 = MakePoint(4, TNoYes::No);
        return {{"001", "Lobby", fZone1}, {"002", "Stairs", fZone2}};
    }

    // The row counts the headings, so row 3 is the third event. The function returns void because
    // ASSERT_NE leaves it with a plain return; the calling test then goes on.
    static void SetPrinterYes(TFormEventNotification& grid, int row)
    {
        grid.Grid()->setCurrentCell(row, 1);
        auto* editor = qobject_cast<TPropEnumEditor*>(grid.ActiveEditor());
        ASSERT_NE(editor, nullptr);
        const QList<TEnumItem>& items = editor->Core().Items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].text == QStringLiteral("Yes"))
                editor->Core().Change(i);
    }

    TNoYes Printer(TPropADXNotifications* zone, int n) { return zone->GetEventNotification(n)->Printer(); }

    TPropADXNotifications* fZone1 = nullptr;
    TPropADXNotifications* fZone2 = nullptr;
};

TEST_F(MultiSelect, TwoZonesShowTheirDisagreementAndCloseUntouchedChangesNothing)
{
    TFormEvNotificationMultiSelect dialog(TwoZones(), TRelationListType::rltZone, TAuthority::Editor);
    dialog.show();
    dialog.SelectRow(0, true);
    dialog.SelectRow(1, true);

    TFormEventNotification& grid = *dialog.EventNotification;
    ASSERT_EQ(grid.Core().RowCount(), 5);
    for (int row = 1; row <= 4; ++row) {
        // Column 1, Printer, is Yes in one zone and No in the other; column 2, Telco_Account, is
        // the same in both.
        EXPECT_TRUE(grid.Core().IsFlagged(1, row)) << row;
        EXPECT_FALSE(grid.Core().IsFlagged(2, row)) << row;
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Multi-select Event Notification: Zones"));
    SnapshotWidget(dialog, QStringLiteral("NotificationMultiSelect"));

    // The grid holds one printer value per event for two zones, so copying it back would overwrite
    // one of them. Closing without an edit must copy nothing.
    dialog.btnCloseClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Printer(fZone1, n), TNoYes::Yes) << n;
        EXPECT_EQ(Printer(fZone2, n), TNoYes::No) << n;
    }
}

TEST_F(MultiSelect, YesAndApplySetsThePrinterOfThatEventInBothZones)
{
    TFormEvNotificationMultiSelect dialog(TwoZones(), TRelationListType::rltZone, TAuthority::Editor);
    // Set before the rows are selected, so the merge sees 113 against 999 for the fourth event.
    // Applying must leave that disagreement as it is, since the code was not edited in the grid.
    fZone2->GetEventNotification(4)->SetCID(QStringLiteral("999"));
    dialog.show();
    dialog.SelectRow(0, true);
    dialog.SelectRow(1, true);

    SetPrinterYes(*dialog.EventNotification, 3);
    dialog.btnSaveClick();

    EXPECT_EQ(Printer(fZone1, 3), TNoYes::Yes);
    EXPECT_EQ(Printer(fZone2, 3), TNoYes::Yes);
    // Values left alone keep each zone's own setting.
    EXPECT_EQ(Printer(fZone2, 2), TNoYes::No);
    EXPECT_EQ(fZone2->GetEventNotification(4)->CID(), QStringLiteral("999"));
}

// MultiSelect is already a test fixture, so just the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ReadOnlyMultiSelect : public MultiSelect, public ::testing::WithParamInterface<TAuthority> {};

TEST_P(ReadOnlyMultiSelect, SeesTheNotificationsButCloseAppliesNothing)
{
    TFormEvNotificationMultiSelect dialog(TwoZones(), TRelationListType::rltZone, GetParam());
    dialog.show();
    dialog.SelectRow(0, true);
    dialog.SelectRow(1, true);

    EXPECT_FALSE(dialog.btnSave->isEnabled());
    EXPECT_FALSE(dialog.pnlEventNotifications->isEnabled());
    EXPECT_EQ(dialog.EventNotification->Core().RowCount(), 5);
    // The selection goes straight to the core, past the disabled panel. The cell is one where the
    // zones disagree, and even touching it must not make Close write to them.
    dialog.EventNotification->Core().SelectCell(1, 2);
    dialog.btnCloseClick();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Printer(fZone2, 2), TNoYes::No);
}

INSTANTIATE_TEST_SUITE_P(Users, ReadOnlyMultiSelect, ::testing::Values(TAuthority::auOperator, TAuthority::Visitor),
                         [](const ::testing::TestParamInfo<TAuthority>& info) {
                             return info.param == TAuthority::auOperator ? std::string("Operator")
                                                                         : std::string("Visitor");
                         });

TEST_F(MultiSelect, OneSelectedZoneShowsItsOwnNotifications)
{
    TFormEvNotificationMultiSelect dialog(TwoZones(), TRelationListType::rltZone, TAuthority::Editor);
    dialog.SelectRow(1, true);

    const TNotificationList shown = dialog.EventNotification->GetNotificationsList();
    // A single zone needs no merging. The lists hold pointers, so equality means that the grid
    // shows the zone's own notifications and not copies of them.
    EXPECT_EQ(shown, fZone2->Event_Notifications());
}

} // namespace
} // namespace zel::test
