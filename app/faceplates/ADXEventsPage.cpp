#include "app/faceplates/ADXEventsPage.h"

#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/mainwindow/PostedMessages.h"
#include "app/project/ProjectTree.h"
#include "core/PropADXEvent.h"
#include "core/UserRights.h"
#include "editors/notifications/FormEvNotificationMultiSelect.h"
#include "editors/notifications/FormEventNotification.h"
#include "panels/ADXPanel.h"

#include <QListWidget>

namespace zel {

namespace {

const QString kSystemEventHelp = QStringLiteral("System_Event");

TPropBase* ObjectOf(const QListWidgetItem* item)
{
    return item ? qobject_cast<TPropBase*>(item->data(Qt::UserRole).value<QObject*>()) : nullptr;
}

void ShowCurrentEventNotifications(TFormZelcor& w, QListWidget* list)
{
    if (auto* event = qobject_cast<TPropADXEvent*>(ObjectOf(list->currentItem())))
        w.ShowEventNotifications(event->Event_Notifications(), kSystemEventHelp);
    list->setFocus();
}

} // namespace

void ShowListSelection(TFormZelcor& w, QListWidget* list)
{
    if (!list)
        return;
    IObjectInspector& inspector = w.InspectorInterface();
    QList<TPropBase*> objects;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            if (TPropBase* object = ObjectOf(list->item(row)))
                objects << object;
    if (objects.isEmpty())
        if (TPropBase* current = ObjectOf(list->currentItem()))
            objects << current;
    for (qsizetype i = 0; i < objects.size(); ++i)
        inspector.Show(objects[i], i > 0);
    TProjectTree* tree = w.ProjectTree();
    if (!HasRight(w.Model().CurrentAuthority(), TUserRight::EditObjects))
        inspector.SetReadOnly();
    // The events of a panel that may not be changed here show as read only, as its nodes do.
    else if (const QString why = tree && tree->Hooks().ReadOnlyReason ? tree->Hooks().ReadOnlyReason() : QString();
             !why.isEmpty())
        inspector.SetReadOnly(why);
    inspector.Hide();
    inspector.Reveal();
}

void lbADXEventsClick(TFormZelcor& w)
{
    QListWidget* list = w.Faceplates().ADXEventList();
    ShowListSelection(w, list);
    ShowCurrentEventNotifications(w, list);
}

TPropBase* ShowADXEventList(TFormZelcor& w)
{
    w.FillADXEventList();
    w.tsADXEventsShow();
    QListWidget* list = w.Faceplates().ADXEventList();
    ShowCurrentEventNotifications(w, list);
    return ObjectOf(list->currentItem());
}

void btnMultiSelectEventsClick(TFormZelcor& w)
{
    auto* panel = dynamic_cast<TADXPanel*>(w.Model().Panel());
    if (!panel)
        return;
    // The dialog's list leaves out fewer events than the page's: it opens on the same event,
    // not on the same row number.
    const TPropBase* current = ObjectOf(w.Faceplates().ADXEventList()->currentItem());
    int relationID = -1;
    const std::vector<TRelationRow> rows = RelationRows(*panel, TRelationListType::rltSystemEvent);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (current && rows[i].object == current)
            relationID = int(i);
    // The dialog holds objects of the panel until it has gone: a read's overwrite waits.
    const TPostedMessages::TWindowOpen open(w.Messages());
    // The dialog's grid tells its refusals where the main window's grid does.
    TFormEventNotification* mainGrid = w.EventNotificationWindow();
    if (TFormEvNotificationMultiSelect::ShowForm(*panel, TRelationListType::rltSystemEvent, relationID,
                                                 w.Model().CurrentAuthority(), mainGrid ? mainGrid->Dialogs() : nullptr, &w)
        == QDialog::Accepted)
        if (TFormEventNotification* grid = w.EventNotificationWindow())
            grid->Repaint();
}

} // namespace zel
