/*
 * Tries the list and check box helpers on plain Qt widgets, without the main window.
 * SortListViewByColumn sorts by the texts of a column, keeps a direction for each column and
 * returns true when the result is ascending; Column reads the rows back in their present order to
 * check it. FitListViewColumn gives one column the width the others leave, and SetCheckedSilently
 * changes a box without running its handlers.
 */
#include "app/mainwindow/CheckBoxRoutines.h"
#include "editors/widgets/ListViewRoutines.h"

#include "tests/app/WidgetSnapshot.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>

using namespace zel;

namespace {

// A loop status list: status, loop, description; one row lacks its sub-items.
class ListViewRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        fList.setColumnCount(3);
        fList.setHeaderLabels({"Status", "Loop", "Description"});
        fList.setRootIsDecorated(false);
        // The rows mix upper and lower case and start unsorted in every column. The third has one
        // text only, so its other columns read as empty strings. The list owns the items, as their
        // parent.
        for (const QStringList& row : {QStringList{"fault", "Loop10", "Lim Fault"},
                                       QStringList{"Normal", "Loop9", "aux reset"},
                                       QStringList{"Lookup item not found"},
                                       QStringList{"Trouble", "Card", "Dirty"}})
            new QTreeWidgetItem(&fList, row);
        fList.resize(420, 160);
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < fList.topLevelItemCount(); ++i)
            texts << fList.topLevelItem(i)->text(column);
        return texts;
    }

    QTreeWidget fList;
};

TEST_F(ListViewRoutines, EachColumnTogglesItsOwnDirection)
{
    EXPECT_TRUE(SortListViewByColumn(fList, 2));
    // Case ignored; the row without a description counts as empty.
    EXPECT_EQ(Column(2), QStringList({"", "aux reset", "Dirty", "Lim Fault"}));
    EXPECT_EQ(fList.header()->sortIndicatorSection(), 2);
    EXPECT_EQ(fList.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    EXPECT_FALSE(SortListViewByColumn(fList, 2));
    EXPECT_EQ(Column(2), QStringList({"Lim Fault", "Dirty", "aux reset", ""}));
    EXPECT_EQ(fList.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another column starts ascending whatever the first one's state; texts, so 10 before 9.
    EXPECT_TRUE(SortListViewByColumn(fList, 1));
    EXPECT_EQ(Column(1), QStringList({"", "Card", "Loop10", "Loop9"}));
    EXPECT_EQ(fList.header()->sortIndicatorSection(), 1);

    EXPECT_TRUE(SortListViewByColumn(fList, 2));   // third click on column 2: ascending again
    EXPECT_EQ(Column(2), QStringList({"", "aux reset", "Dirty", "Lim Fault"}));
    fList.show();
    fList.setColumnWidth(0, 150);
    fList.setColumnWidth(1, 80);
    FitListViewColumn(fList, 2, 80);
    zel::test::SnapshotWidget(fList, QStringLiteral("SortedLoopStatusList"));
    fList.hide();
}

TEST_F(ListViewRoutines, SortKeepsTheSelectedRow)
{
    fList.setSelectionMode(QAbstractItemView::SingleSelection);
    // The row is held by its item and not by its index, so the checks below follow the item itself
    // through the sort.
    QTreeWidgetItem* dirty = fList.topLevelItem(3);
    fList.setCurrentItem(dirty);
    SortListViewByColumn(fList, 0);
    EXPECT_EQ(fList.currentItem(), dirty);
    EXPECT_EQ(fList.selectedItems(), QList<QTreeWidgetItem*>({dirty}));
}

TEST_F(ListViewRoutines, FitColumnFillsTheWidthButNotBelowItsMinimum)
{
    fList.show();
    fList.setColumnWidth(0, 100);
    fList.setColumnWidth(1, 60);
    const int client = fList.viewport()->width();
    FitListViewColumn(fList, 2, 50);
    // The 160 is 100 + 60, the widths set for the other two columns. The viewport is measured and
    // not the widget, because the frame takes part of the 420.
    EXPECT_EQ(fList.columnWidth(2), client - 160);

    // Other columns already wider than the list: exactly the minimum.
    fList.setColumnWidth(0, client);
    // The first column now takes the whole viewport and the second another 60, so the width left
    // over is -60 and the minimum of 50 applies.
    FitListViewColumn(fList, 2, 50);
    EXPECT_EQ(fList.columnWidth(2), 50);
    fList.hide();
}

TEST(CheckBoxRoutines, SetCheckedSilentlyRunsNoHandler)
{
    QCheckBox box(QStringLiteral("Mapping"));
    int handled = 0;
    // Both signals are counted because toggled also follows a change made by code, while clicked
    // needs a click.
    QObject::connect(&box, &QCheckBox::toggled, [&handled] { ++handled; });
    QObject::connect(&box, &QCheckBox::clicked, [&handled] { ++handled; });
    SetCheckedSilently(box, true);
    EXPECT_TRUE(box.isChecked());
    SetCheckedSilently(box, false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(handled, 0);
    // The handlers are still there afterwards.
    box.setChecked(true);
    // The box was left unchecked, so this is a real change: toggled fires once and clicked does
    // not, which makes 1 and not 2.
    EXPECT_EQ(handled, 1);
}

} // namespace
