#include "core/PropADXNotifications.h"

#include "core/ADXPropDecl.h"
#include "core/ResStrings.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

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
    // Mostly they all are, in the order they were added: the list of children shows it without
    // touching each notification.
    const auto allChildrenHere = [this] {
        const QObjectList& children = this->children();
        qsizetype at = 0;
        for (TPropNotification* n : std::as_const(fNotifications)) {
            while (at < children.size() && children[at] != n)
                ++at;
            if (at == children.size())
                return false;
            ++at;
        }
        return true;
    };
    if (allChildrenHere())
        return;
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

namespace {

// Tr of an event name of a default notification. Defaults are made by the thousand with the same
// few names: each is translated once while the translation stays the same (the same table,
// translating the same way; a table that gives texts back unchanged depends on neither).
QString TranslatedEventName(const char* eventName)
{
    const TResStrings* table = TResStrings::Current();
    const int mode = table ? table->TranslationMode() : 0;
    const quint64 serial = mode == 0 ? 0 : TResStrings::CurrentSerial();
    struct Kept {
        std::string name;
        int mode;
        quint64 serial;
        QString text;
    };
    static thread_local std::vector<Kept> kept;
    // A point's defaults come in the same order each time: the search starts after the last found.
    static thread_local size_t next = 0;
    for (size_t i = 0, at = next; i < kept.size(); ++i, ++at) {
        if (at >= kept.size())
            at = 0;
        const Kept& k = kept[at];
        if (k.mode == mode && k.serial == serial && std::strcmp(k.name.c_str(), eventName) == 0) {
            next = at + 1;
            return k.text;
        }
    }
    QString text = Tr(eventName);
    if (kept.size() >= 64)
        kept.clear();
    kept.push_back(Kept{eventName, mode, serial, text});
    next = kept.size();
    return text;
}

} // namespace

TPropNotification* TPropADXNotifications::AddDefaultNotification(const char* eventName, const QString& cid,
                                                                 bool allIPAccounts)
{
    auto* n = CreateProp<TPropNotification>(this);
    n->SetDefaultValues(TranslatedEventName(eventName), cid, allIPAccounts);
    AddEventNotification(n);
    return n;
}

} // namespace zel
