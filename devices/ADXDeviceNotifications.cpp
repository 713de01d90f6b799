// The loop devices' event notifications in the panel document: each notification reads and
// writes the attributes of the Event element at its position under its device's element; the
// first read of one takes the values of the notifications after it as well.

#include "devices/ADXDeviceStorage.h"

#include "core/DocumentGeneration.h"
#include "core/PropNotification.h"
#include "devices/DeviceStorageNames.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"

#include <span>

namespace zel {

TXMLNode TADXDeviceStorage::NotificationElement(TPropBase* sender) const
{
    auto* n = qobject_cast<TPropNotification*>(sender);
    if (!n)
        return {};
    // A notification's values are read one after another: its element is kept for the next
    // read while no document changed and it still carries the same key.
    TLastNotification& last = fLastNotification;
    const quint64 generation = DocumentGeneration();
    if (last.generation == generation && last.loop == n->LoopNum && last.parent == n->ParentNum
        && !last.element.IsNull()) {
        if (last.notification == n && last.number == n->NotificationNum)
            return last.element;
        // The next notification of the same owner and key: its device is the one found last, and
        // its event the next one there.
        if (last.owner == n->parent() && n->NotificationNum == last.number + 1) {
            const pugi::xml_node next = last.element.Node().next_sibling("Event");
            last.notification = n;
            last.number = n->NotificationNum;
            last.element = next ? TXMLNode(last.element.DocumentPtr(), next) : TXMLNode();
            return last.element;
        }
    }
    TXMLNode found = FindNotificationElement(n);
    last = TLastNotification{n, n->parent(), generation, n->LoopNum, n->ParentNum, n->NotificationNum, found};
    return found;
}

TXMLNode TADXDeviceStorage::FindNotificationElement(TPropNotification* n) const
{
    // The device is found by its key (loop, address): the notification's owner when it carries
    // that key and still has its element (a deleted device has none), else the listed one.
    auto* device = qobject_cast<TPropDevice*>(n->parent());
    if (!device || device->LoopNum != n->LoopNum || device->HeldDeviceAddress() != n->ParentNum
        || DeviceElement(device).IsNull()) {
        if (!FindDevice(n->LoopNum, n->ParentNum, device) || !device)
            return {};
    }
    const TXMLNode element = DeviceElement(device);
    if (element.IsNull())
        return {};
    const pugi::xml_node events = element.Node().child("Events");
    int index = 0;
    for (pugi::xml_node e = events.child("Event"); e; e = e.next_sibling("Event"))
        if (++index == n->NotificationNum)
            return TXMLNode(element.DocumentPtr(), e);
    return {};
}

bool TADXDeviceStorage::SetDeviceNotification(TPropBase* sender, const QString& propName, const QString& value)
{
    const int index = StoredNotificationIndex(propName);
    if (index < 0)
        return fPanel.Stored(false);
    TXMLNode event = NotificationElement(sender);
    if (event.IsNull())
        return fPanel.Stored(true);
    // A write of an attribute leaves the element where it is: the element kept for the next
    // write or read of the same notification stays right.
    const bool kept = fLastNotification.generation == DocumentGeneration();
    WriteNotificationAttribute(event, index, value);
    if (kept)
        fLastNotification.generation = DocumentGeneration();
    return fPanel.Stored(true);
}

namespace {

// The properties of a notification the store does not hold: their pulls give empty texts.
constexpr unsigned kUnstoredNotificationTexts =
    ((1u << TPropNotification::npCount) - 1) & ~((1u << StoredNotificationCount) - 1);

// ReadNotificationAttributes into the first texts of a notification's.
unsigned ReadNotificationTexts(const TXMLNode& event, TPropNotification::TTexts& texts, TNotificationTextCache& cache)
{
    static_assert(StoredNotificationCount == TPropNotification::npCoder1);
    return ReadNotificationAttributes(event, std::span<const QString*, StoredNotificationCount>(texts.data(), StoredNotificationCount),
                                      cache);
}

// The notifications after n in its device's list, keyed as its followers, are read next: each
// takes now what its own first pull would take from the Event elements that follow n's.
void TakeFollowingNotifications(TPropNotification* n, const TXMLNode& event, TNotificationTextCache& cache)
{
    auto* owner = qobject_cast<TPropADXNotifications*>(n->parent());
    if (!owner)
        return;
    const QList<TPropNotification*>& list = owner->Event_Notifications();
    qsizetype next = n->NotificationNum;   // the follower's index in the list
    if (next < 1 || next > list.size() || list[next - 1] != n)
        return;
    TPropNotification::TTexts texts{};
    for (pugi::xml_node e = event.Node().next_sibling("Event"); e && next < list.size();
         e = e.next_sibling("Event"), ++next) {
        TPropNotification* follower = list[next];
        if (follower->parent() != owner || follower->LoopNum != n->LoopNum || follower->ParentNum != n->ParentNum
            || follower->NotificationNum != next + 1 || !follower->PullsFromDocuments())
            return;
        const unsigned found = ReadNotificationTexts(TXMLNode(event.DocumentPtr(), e), texts, cache);
        follower->TakeStoredTexts(texts, found | kUnstoredNotificationTexts);
    }
}

} // namespace

QString TADXDeviceStorage::GetDeviceNotification(TPropBase* sender, const QString& propName)
{
    const int asked = StoredNotificationIndex(propName);
    if (asked < 0)
        return {};
    const TXMLNode event = NotificationElement(sender);
    if (event.IsNull())
        return {};
    // A notification's values are read together: the first pull takes every one its element
    // holds in one pass, and the properties the store does not hold as the empty texts their
    // pulls give, so that the reads that follow find them pulled.
    auto* n = static_cast<TPropNotification*>(sender);
    if (!n->PullsFromDocuments())
        return ReadNotificationAttribute(event, propName);
    TPropNotification::TTexts texts{};
    const unsigned found = ReadNotificationTexts(event, texts, fNotificationTexts);
    if (!(found >> asked & 1u)) {
        // Its attribute is missing: its own read adds it.
        n->TakeStoredTexts(texts, found | kUnstoredNotificationTexts);
        return ReadNotificationAttribute(event, propName);
    }
    QString text = *texts[size_t(asked)];
    n->TakeStoredTexts(texts, (found | kUnstoredNotificationTexts) & ~(1u << asked));   // the one asked for is its pull's
    TakeFollowingNotifications(n, event, fNotificationTexts);
    return text;
}

} // namespace zel
