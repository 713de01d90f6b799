/*
 * Maps grid cells to notifications and back. The first list alone decides rows, columns and texts,
 * with row r standing for its notification r - 1; the other lists count only when GatherRow
 * collects the edit targets. The notifications are held by plain pointer and not deleted here, so
 * Clear must come before their owner destroys them.
 */
#include "editors/notifications/NotificationGridCore.h"

#include "core/CommonRoutines.h"
#include "core/PropText.h"

namespace zel {

// Goes by position, not by property name, so it relies on the order in which the first
// notification lists its properties.
TNotificationProp WarningOfColumn(int col)
{
    switch (col) {
    case 1: return TNotificationProp::noPrinter;
    case 2: return TNotificationProp::noTelcoAccount;
    case 3: return TNotificationProp::noIPAccount;
    case 4: return TNotificationProp::noCID;
    default: return TNotificationProp::noEventType;
    }
}

void TNotificationGridCore::Clear()
{
    fProps.clear();
    fColumns.clear();
    fCaptions.clear();
    fProp = nullptr;
    fNotifications.clear();
}

void TNotificationGridCore::AddProps(const TNotificationList& notifications)
{
    fProps.push_back(notifications);
    // Only the first list sets columns. If it is empty, later lists add none either, and the grid
    // stays a bare header until Clear.
    if (fProps.size() != 1 || notifications.isEmpty())
        return;
    TPropNotification* first = notifications.first();
    for (int i = 0; i < first->PropCount(); ++i) {
        const QString name = first->PropName(i);
        fColumns << name;
        fCaptions << LocalizeText(first->DisplayDesc(name));
    }
}

TNotificationList TNotificationGridCore::GetNotificationsList() const
{
    if (fProps.empty())
        return {};
    return fProps.front();
}

int TNotificationGridCore::RowCount() const
{
    return 1 + (fProps.empty() || fColumns.isEmpty() ? 0 : int(fProps.front().size()));
}

int TNotificationGridCore::DefaultColWidth(int gridWidth) const
{
    // For a width of 668 and seven columns this is 95 - 3 = 92, and the first column gets 92 + 7 +
    // 2 = 101. Together they take 653, so the columns fit the grid.
    return ColCount() > 0 ? gridWidth / ColCount() - 3 : gridWidth;
}

int TNotificationGridCore::FirstColWidth(int gridWidth) const
{
    return DefaultColWidth(gridWidth) + ColCount() + 2;
}

TPropNotification* TNotificationGridCore::NotificationOfRow(int row) const
{
    if (fProps.empty() || row < 1 || row >= RowCount())
        return nullptr;
    return fProps.front().at(row - 1);
}

QString TNotificationGridCore::GetPropName(int idx) const
{
    if (fColumns.isEmpty())
        return {};
    return idx >= 0 && idx < fColumns.size() ? fColumns.at(idx) : fColumns.last();
}

QString TNotificationGridCore::CellText(int col, int row) const
{
    TPropNotification* prop = NotificationOfRow(row);
    if (!prop || col < 0 || col >= ColCount())
        return {};
    const QString name = fColumns.at(col);
    switch (prop->BaseType(name)) {
    case TBaseType::btCoder:
        // One cell shows all four values: 1, 0, 3 and 4 read "1-0-3-4".
        return QStringLiteral("%1-%2-%3-%4")
            .arg(prop->Coder1())
            .arg(prop->Coder2())
            .arg(prop->Coder3())
            .arg(prop->Coder4());
    case TBaseType::btIPAddress:
        return LocalizeText(GetPropText(prop, name));
    default:
        return LocalizeText(prop->DisplayValue(name, GetPropText(prop, name)));
    }
}

bool TNotificationGridCore::IsFlagged(int col, int row) const
{
    TPropNotification* prop = NotificationOfRow(row);
    const TNotificationProp flag = WarningOfColumn(col);
    return prop && flag != TNotificationProp::noEventType && prop->GetWarning(flag);
}

void TNotificationGridCore::GatherRow(int row)
{
    fNotifications.clear();
    if (row < 1 || row >= RowCount())
        return;
    for (const TNotificationList& list : fProps)
        if (row - 1 < list.size())
            fNotifications << list.at(row - 1);
}

void TNotificationGridCore::SelectCell(int col, int row)
{
    fProp = NotificationOfRow(row);
    const TNotificationProp flag = WarningOfColumn(col);
    if (fProp && flag != TNotificationProp::noEventType)
        fProp->SetWarning(flag, false);
    // Gathers by the row number even though fProp is already known, because an edit must reach the
    // other lists too.
    GatherRow(row);
}

QString TNotificationGridCore::HelpTopic(int col, int row, const QString& helpPrefix) const
{
    TPropNotification* prop = NotificationOfRow(row);
    if (!prop)
        return {};
    if (col == 0) {
        QString event = prop->Event();
        // Topic names carry underscores, so an event "A B" looks for "A_B".
        event.replace(QLatin1Char(' '), QLatin1Char('_'));
        return HelpTopicFile(QStringLiteral("ADX\\"), helpPrefix, event);
    }
    return prop->HelpFileName(GetPropName(col));
}

} // namespace zel
