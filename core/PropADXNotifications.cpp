#include "core/PropADXNotifications.h"

#include "core/ADXPropDecl.h"

#include <stdexcept>

namespace zel {

TPropADXNotifications::TPropADXNotifications(QObject* owner) : TPropRelation(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Notification_"));
}

TPropADXNotifications::~TPropADXNotifications() { ClearEventNotifications(); }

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
    n->SetEvent(Tr(eventName));
    n->SetCID(cid);
    n->SetLCD(TNoYes::Yes);
    n->SetPrinter(TNoYes::Yes);
    n->SetCoder1(0);
    n->SetCoder2(0);
    n->SetCoder3(0);
    n->SetCoder4(0);
    n->SetTelco_Account(TADXAccountType::atAccount_1);
    if (allIPAccounts)
        n->SetIP_Account(QStringLiteral("1,2,3,4,5,6,7,8"));
    AddEventNotification(n);
    return n;
}

} // namespace zel
