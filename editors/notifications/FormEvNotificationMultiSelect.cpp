/*
 * Shows a list of relations above an embedded notification grid, so that one set of notifications
 * can be edited for several relations at once. A selection change in the list reaches
 * SelectionChanged, which compares it with the rows handled so far in fSelected and passes each
 * difference to lvRelationsSelectItem; that refills the grid or merges into it. Applying writes
 * the grid's notifications to the lists of the rows selected at that moment.
 */
#include "editors/notifications/FormEvNotificationMultiSelect.h"

#include "core/ADXPropDecl.h"
#include "core/PropADXNotifications.h"
#include "editors/notifications/FormEventNotification.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zel {

namespace {

QString KindCaption(TRelationListType kind)
{
    switch (kind) {
    case TRelationListType::rltZone: return Tr("Zones");
    case TRelationListType::rltCorrelation: return Tr("Correlations");
    case TRelationListType::rltSystemEvent: return Tr("Events");
    }
    return {};
}

} // namespace

TFormEvNotificationMultiSelect::TFormEvNotificationMultiSelect(std::vector<TRelationRow> rows, TRelationListType kind,
                                                               TAuthority authority, QWidget* parent)
    : QDialog(parent), fRows(std::move(rows)), fKind(kind), fAuthority(authority)
{
    // Handed to both merge functions. As a child of the dialog it is destroyed by the QObject
    // base, after the destructor body has deleted the grid.
    fMerged = new QObject(this);
    setWindowTitle(Tr("Multi-select Event Notification: ") + KindCaption(kind));
    resize(789, 595);

    lvRelations = new QTreeWidget(this);
    lvRelations->setColumnCount(2);
    lvRelations->setHeaderLabels({Tr("ID"), Tr("Description")});
    lvRelations->setRootIsDecorated(false);
    lvRelations->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvRelations->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRelations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRelations->header()->setStretchLastSection(true);
    lvRelations->setColumnWidth(0, 80);
    // Item i of the list stands for fRows[i]; the other methods index fRows by list position, so
    // sorting the list would break that link.
    for (const TRelationRow& row : fRows)
        lvRelations->addTopLevelItem(new QTreeWidgetItem(QStringList{row.id, row.description}));

    pnlEventNotifications = new QWidget(this);
    pnlEventNotifications->setMinimumHeight(209);
    EventNotification = new TFormEventNotification;
    EventNotification->Embed(pnlEventNotifications);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(lvRelations);
    splitter->addWidget(pnlEventNotifications);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    btnSave = new QPushButton(Tr("&Apply"), this);
    btnSave->setDefault(true);
    btnClose = new QPushButton(Tr("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);

    // Disabling the button does not cover Close, which also runs btnSaveClick, so that method
    // tests ReadOnly again.
    if (ReadOnly()) {
        btnSave->setEnabled(false);
        pnlEventNotifications->setEnabled(false);
    }
    connect(btnSave, &QPushButton::clicked, this, &TFormEvNotificationMultiSelect::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &TFormEvNotificationMultiSelect::btnCloseClick);
    connect(lvRelations, &QTreeWidget::itemSelectionChanged, this, &TFormEvNotificationMultiSelect::SelectionChanged);
}

TFormEvNotificationMultiSelect::~TFormEvNotificationMultiSelect()
{
    // The grid goes first: its editors must not outlive the merged notifications they show.
    delete EventNotification;
}

int TFormEvNotificationMultiSelect::ShowForm(TADXPanel& aADXPanel, TRelationListType aRelationListType, int relationID,
                                             TAuthority authority, IUserDialogs* dialogs, QWidget* parent)
{
    TFormEvNotificationMultiSelect dialog(RelationRows(aADXPanel, aRelationListType), aRelationListType, authority,
                                          parent);
    dialog.EventNotification->SetDialogs(dialogs);
    // relationID is used as a position in the list, with -1 for no preselection; a position
    // without an item is ignored by SelectRow. The signal is already connected, so the selection
    // fills the grid before the dialog opens.
    if (relationID != -1)
        dialog.SelectRow(relationID, true);
    return dialog.exec();
}

bool TFormEvNotificationMultiSelect::ReadOnly() const
{
    return fAuthority == TAuthority::auOperator || fAuthority == TAuthority::Visitor;
}

void TFormEvNotificationMultiSelect::SelectRow(int index, bool selected)
{
    QTreeWidgetItem* item = lvRelations->topLevelItem(index);
    if (item)
        item->setSelected(selected);
}

std::vector<int> TFormEvNotificationMultiSelect::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < lvRelations->topLevelItemCount(); ++i)
        if (lvRelations->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

std::vector<TNotificationList> TFormEvNotificationMultiSelect::SelectedLists() const
{
    std::vector<TNotificationList> lists;
    for (int i : SelectedRows())
        lists.push_back(fRows[size_t(i)].object->Event_Notifications());
    return lists;
}

// The list reports a new selection as a whole: each row that changed is handled in list order,
// the deselected ones first.
void TFormEvNotificationMultiSelect::SelectionChanged()
{
    const std::vector<int> rows = SelectedRows();
    const QSet<int> now(rows.begin(), rows.end());
    // A sorted copy, because the set has no order of its own and is changed inside the loop.
    QList<int> removed(fSelected.begin(), fSelected.end());
    std::sort(removed.begin(), removed.end());
    // Removing first matters when the selection jumps from row 1 to row 5: fSelected becomes
    // empty, then holds just row 5, and the grid starts afresh from that row. In the other order
    // its size would be 2 and row 5 would be merged with row 1's notifications.
    for (int i : removed)
        if (!now.contains(i)) {
            fSelected.remove(i);
            lvRelationsSelectItem(i, false);
        }
    for (int i : rows)
        if (!fSelected.contains(i)) {
            fSelected.insert(i);
            lvRelationsSelectItem(i, true);
        }
}

void TFormEvNotificationMultiSelect::lvRelationsSelectItem(int index, bool selected)
{
    TFormEventNotification& grid = *EventNotification;
    // For zones and correlations a deselected row leaves the grid's notifications as they are; for
    // events the rows still selected are merged again.
    if (!selected) {
        if (fKind == TRelationListType::rltSystemEvent)
            EventsMerge();
        grid.Repaint();
        return;
    }
    const TNotificationList own = fRows[size_t(index)].object->Event_Notifications();
    // With rows 2, 4 and 7 selected together, row 2 fills the grid, and rows 4 and 7 are then each
    // merged into what it shows.
    if (fSelected.size() == 1) {
        grid.show();
        grid.Clear();
        grid.AddProps(own);
    } else if (fKind == TRelationListType::rltSystemEvent) {
        EventsMerge();
    } else {
        // The merge reads the grid's current list, so it must come before Clear. An empty result
        // leaves the grid empty.
        const TNotificationList merged = MergeByEvent(grid.GetNotificationsList(), own, fMerged);
        grid.Clear();
        if (!merged.isEmpty())
            grid.AddProps(merged);
    }
    grid.Repaint();
}

// Merges what the grid shows with the lists of all rows now selected in the list widget, which may
// be ahead of fSelected while several changes are being handled. When the grid is empty or the
// merge yields nothing, the grid keeps its present content.
void TFormEvNotificationMultiSelect::EventsMerge()
{
    const TNotificationList base = EventNotification->GetNotificationsList();
    if (base.isEmpty())
        return;
    const TNotificationList merged = MergeEvents(base, SelectedLists(), fMerged, fMergedNames);
    if (merged.isEmpty())
        return;
    EventNotification->Clear();
    EventNotification->AddProps(merged);
}

void TFormEvNotificationMultiSelect::btnSaveClick()
{
    // Without a selected row there is no list to write to, so nothing is applied.
    if (ReadOnly() || SelectedRows().empty())
        return;
    // The editor open over a cell writes first.
    EventNotification->HideEditors();
    ApplyNotifications(EventNotification->GetNotificationsList(), SelectedLists());
}

void TFormEvNotificationMultiSelect::btnCloseClick()
{
    // Close applies the edits as well; for a read-only user or an empty selection it just closes
    // the dialog.
    btnSaveClick();
    accept();
}

} // namespace zel
