#include "core/PropADXNotifications.h"

#include "core/ADXPropDecl.h"

#include <stdexcept>

namespace zel {

TPropADXNotifications::TPropADXNotifications(QObject* owner) : TPropRelation(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Notification_"));
}

TPropADXNotifications::~TPropADXNotifications()
{
    // The notifications still parented here go with the point's other children, which QObject
    // frees without taking each out of the list of children first; any other is freed here.
    for (TPropNotification* n : std::as_const(fNotifications))
        if (n->parent() != this)
            delete n;
}

void TPropADXNotifications::AfterConstruction()
{
    TPropRelation::AfterConstruction();
    fDefaultsPending = true;
}

void TPropADXNotifications::CreateDefaultNotifications() {}

void TPropADXNotifications::MakeDefaultNotifications() const
{
    if (!fDefaultsPending)
        return;
    fDefaultsPending = false;
    auto* self = const_cast<TPropADXNotifications*>(this);
    self->CreateDefaultNotifications();
    if (fBinder) {
        int number = 0;
        for (TPropNotification* n : std::as_const(fNotifications))
            fBinder(n, ++number);
    }
}

void TPropADXNotifications::SetNotificationBinder(TNotificationBinder binder)
{
    fBinder = std::move(binder);
    if (fDefaultsPending || !fBinder)
        return;
    int number = 0;
    for (TPropNotification* n : std::as_const(fNotifications))
        fBinder(n, ++number);
}

void TPropADXNotifications::AddEventNotification(TPropNotification* notification)
{
    if (!notification)
        return;
    MakeDefaultNotifications();
    notification->setParent(this);
    if (fNotifications.isEmpty())
        fNotifications.reserve(8);   // a point's default notifications, without regrowing
    fNotifications.append(notification);
}

TPropNotification* TPropADXNotifications::GetEventNotification(int eventID) const
{
    MakeDefaultNotifications();
    if (eventID < 1 || eventID > fNotifications.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(eventID - 1) + ")");
    return fNotifications.at(eventID - 1);
}

void TPropADXNotifications::ChangeEventNotificationAddress(int aDeviceAddr)
{
    MakeDefaultNotifications();
    for (TPropNotification* n : fNotifications)
        n->ParentNum = aDeviceAddr;
}

void TPropADXNotifications::ClearEventNotifications()
{
    fDefaultsPending = false;
    const QList<TPropNotification*> notifications = std::exchange(fNotifications, {});
    qDeleteAll(notifications);
}

TPropNotification* TPropADXNotifications::AddDefaultNotification(const char* eventName, const QString& cid,
                                                                 bool allIPAccounts)
{
    auto* n = CreateProp<TPropNotification>(this);
    n->SetDefaultValues(Tr(eventName), cid, allIPAccounts);
    AddEventNotification(n);
    return n;
}

} // namespace zel
