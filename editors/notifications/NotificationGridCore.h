#pragma once
// TNotificationGridCore: the rules of the event notification grid without a widget. It holds
// the notification lists shown (one per object, all of the same length and order), takes the
// columns from the first notification of the first list, gives each cell's text, the warning
// colour of a cell and the grid's size, and selecting a cell gathers the notifications of that
// row across every list as the target of an edit.

#include "core/Enumerations.h"
#include "core/PropNotification.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <vector>

namespace zel {

using TNotificationList = QList<TPropNotification*>;

// Pale yellow of a cell whose objects disagree.
inline const QColor kNotificationWarningColor{255, 255, 85};

// The warning flag of a grid column (1 printer, 2 telephone account, 3 IP account, 4 contact
// ID); noEventType for every other column.
TNotificationProp WarningOfColumn(int col);

class TNotificationGridCore {
public:
    // Forgets every list.
    void Clear();
    // Adds one object's list; the first list added also sets the columns (none when it is empty).
    void AddProps(const TNotificationList& notifications);

    // The first list, or an empty one when it holds no notification.
    TNotificationList GetNotificationsList() const;
    int ListCount() const { return int(fProps.size()); }
    // Header plus one row per notification of the first list (just the header when there is none).
    int RowCount() const;
    int ColCount() const { return int(fColumns.size()); }
    const QStringList& Columns() const { return fColumns; }
    // Header texts: the properties' captions, translated.
    const QStringList& Captions() const { return fCaptions; }

    // Grid and window height for a row height.
    int GridHeight(int rowHeight) const { return (rowHeight + 2) * RowCount(); }
    int ClientHeight(int rowHeight) const { return (rowHeight + 15) * RowCount(); }
    // Default column width for a grid width, and the width of the first column.
    int DefaultColWidth(int gridWidth) const;
    int FirstColWidth(int gridWidth) const;

    // Notification r-1 of the first list (none outside the rows).
    TPropNotification* NotificationOfRow(int row) const;
    // Name of visible property idx of the current notification (the last one when idx names none).
    QString GetPropName(int idx) const;
    // Text of the cell (col, row), row from 1.
    QString CellText(int col, int row) const;
    // Whether the cell carries its column's warning flag.
    bool IsFlagged(int col, int row) const;

    // Selecting a cell: the current notification becomes that of the row, the column's warning
    // flag is cleared and the row's notifications across every list become the edit target.
    void SelectCell(int col, int row);
    TPropNotification* Current() const { return fProp; }
    // Notification row-1 of every list: what an edit of the row writes.
    const QList<TPropBase*>& RowTargets() const { return fNotifications; }
    // The row's targets gathered without selecting.
    void GatherRow(int row);

    // Help topic of a selected cell: column 0 the event's page under the embedded help path,
    // any other column the property's own topic.
    QString HelpTopic(int col, int row, const QString& helpPrefix) const;

private:
    std::vector<TNotificationList> fProps;
    QStringList fColumns;
    QStringList fCaptions;
    TPropNotification* fProp = nullptr;
    QList<TPropBase*> fNotifications;
};

} // namespace zel
