/*
 * Sorts a list's top-level rows on a header click and keeps one column as wide as the others leave
 * room for. UseListViewRoutines connects both: the header's click runs the sort, and an event
 * filter on the viewport runs the fit at each size change. Each column keeps its own sort
 * direction in the header item.
 */
#include "editors/widgets/ListViewRoutines.h"

#include <QCollator>
#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace zel {
namespace {

// The role of the header item that holds a column's toggle (0 as designed, 1 after an
// ascending sort).
constexpr int kSortToggleRole = Qt::UserRole + 1;

// Fits the column whenever the list's visible area changes size.
class TColumnFitter : public QObject {
public:
    TColumnFitter(QTreeWidget& list, int index, int minWidth) : QObject(&list), fList(list), fIndex(index), fMinWidth(minWidth)
    {
        // The viewport is watched because a scroll bar that appears narrows it without resizing
        // the list.
        list.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == fList.viewport())
            FitListViewColumn(fList, fIndex, fMinWidth);
        return false;
    }

private:
    QTreeWidget& fList;
    int fIndex;
    int fMinWidth;
};

} // namespace

bool SortListViewByColumn(QTreeWidget& list, int column)
{
    QTreeWidgetItem* header = list.headerItem();
    // Unset data reads as 0, so the first click gives 1 (ascending) and the second 0 (descending).
    const int toggle = 1 - header->data(column, kSortToggleRole).toInt();
    header->setData(column, kSortToggleRole, toggle);
    const bool ascending = toggle == 1;

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);

    // Taking the items out loses the current item and the selection, so both are noted first and
    // set again once the items are back.
    QTreeWidgetItem* current = list.currentItem();
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    QList<QTreeWidgetItem*> items;
    items.reserve(list.topLevelItemCount());
    while (list.topLevelItemCount() > 0)
        items.append(list.takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int order = collator.compare(a->text(column), b->text(column));
        return ascending ? order < 0 : order > 0;
    });
    list.addTopLevelItems(items);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    // NoUpdate leaves the restored selection as it is.
    if (current)
        list.setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);

    list.header()->setSortIndicatorShown(true);
    list.header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return ascending;
}

void FitListViewColumn(QTreeWidget& list, int index, int minWidth)
{
    QHeaderView* header = list.header();
    header->setStretchLastSection(false);
    int others = 0;
    for (int i = 0; i < list.columnCount(); ++i) {
        if (i != index && !header->isSectionHidden(i))
            others += list.columnWidth(i);
    }
    const int client = list.viewport()->width();
    // With a minimum of 80 and the others at 180, a client width of 300 gives 120, and a width of
    // 250 gives 80.
    list.setColumnWidth(index, client > others + minWidth ? client - others : minWidth);
}

// Call it once per list: a second call connects the click again, and one click would then sort
// twice and flip the direction back.
void UseListViewRoutines(QTreeWidget& list, int fitIndex, int minWidth)
{
    list.setSortingEnabled(false);
    list.header()->setSortIndicatorShown(false);
    list.header()->setSectionsClickable(true);
    QTreeWidget* target = &list;
    QObject::connect(list.header(), &QHeaderView::sectionClicked, &list,
                     [target](int column) { SortListViewByColumn(*target, column); });
    if (fitIndex >= 0)
        new TColumnFitter(list, fitIndex, minWidth);
}

} // namespace zel
