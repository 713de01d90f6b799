#pragma once
// TFormEvNotificationMultiSelect: sets the event notifications of many zones, correlation groups
// or system events at once. The selected objects' notifications are shown merged by event in an
// embedded notification grid, every value on which they disagree flagged; "&Apply" and "&Close"
// copy whatever the user looked at or set into every selected object. Operators and visitors
// see the notifications but change nothing.

#include "core/Enumerations.h"
#include "editors/notifications/NotificationMerge.h"

#include <QDialog>
#include <QSet>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace zel {

class TFormEventNotification;
class IUserDialogs;

class TFormEvNotificationMultiSelect : public QDialog {
    Q_OBJECT
public:
    TFormEvNotificationMultiSelect(std::vector<TRelationRow> rows, TRelationListType kind, TAuthority authority,
                                   QWidget* parent = nullptr);
    ~TFormEvNotificationMultiSelect() override;

    // Shows the dialog over the panel's objects of that kind with row relationID selected (none
    // for -1); its grid tells its refusals through dialogs. QDialog::Accepted after "&Close".
    static int ShowForm(TADXPanel& aADXPanel, TRelationListType aRelationListType, int relationID,
                        TAuthority authority, IUserDialogs* dialogs, QWidget* parent = nullptr);

    // Selects or deselects list row index (from 0), as a click does.
    void SelectRow(int index, bool selected);
    void btnSaveClick();
    void btnCloseClick();

    TFormEventNotification* EventNotification = nullptr;
    QTreeWidget* lvRelations = nullptr;
    QWidget* pnlEventNotifications = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void SelectionChanged();
    void lvRelationsSelectItem(int index, bool selected);
    void EventsMerge();
    std::vector<int> SelectedRows() const;
    std::vector<TNotificationList> SelectedLists() const;
    bool ReadOnly() const;

    std::vector<TRelationRow> fRows;
    TRelationListType fKind;
    TAuthority fAuthority;
    QObject* fMerged = nullptr;
    QStringList fMergedNames;
    QSet<int> fSelected;
};

} // namespace zel
