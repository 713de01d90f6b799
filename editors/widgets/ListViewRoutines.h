#pragma once
// The column routines of the read-back lists (a QTreeWidget of top-level rows with columns).

class QTreeWidget;

namespace zel {

// Sorts the list by the clicked column: each column keeps its own direction, which every click
// turns round, the first one ascending. Texts are compared case-insensitively in the user's
// locale, every column as text ("10" before "9"); a row without text in the column counts as
// empty. The header marks the sorted column and its direction. The selected and current rows
// stay selected and current. True when the new order is ascending.
bool SortListViewByColumn(QTreeWidget& list, int column);

// Gives the column the width that makes all columns fill the list's visible width, but never
// less than minWidth. The header's last column then no longer stretches on its own.
void FitListViewColumn(QTreeWidget& list, int index, int minWidth);

// Wires a list to the two routines: a click on a column header sorts the list by that column
// (SortListViewByColumn; the rows keep the order they are added in until then), and each resize
// of the list fits column fitIndex to at least minWidth (FitListViewColumn; -1: no fitting).
void UseListViewRoutines(QTreeWidget& list, int fitIndex = -1, int minWidth = 0);

} // namespace zel
