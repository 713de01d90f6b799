#pragma once
// TPropNotification: how one event of one addressable point is reported (panel display,
// printer, telephone accounts, IP reporting accounts, contact-ID code and coder digits).
// Push and pull are the plain ones, with the notification as sender; the store tells the
// notifications apart by the key fields LoopNum, ParentNum and NotificationNum.

#include "core/PropBase.h"

#include <array>

namespace zel {

class TPropNotification : public TPropBase {
    Q_OBJECT
    ZPROP(QString, Event)
    ZPROP(zel::TNoYes, LCD)
    ZPROP(zel::TNoYes, Printer)
    ZPROP(zel::TADXAccountType, Telco_Account)
    ZPROP(QString, IP_Account)
    ZPROP(QString, CID)
    ZPROP(int, Coder1)
    ZPROP(int, Coder2)
    ZPROP(int, Coder3)
    ZPROP(int, Coder4)
public:
    explicit TPropNotification(QObject* owner = nullptr);

    // Made and freed by the thousand with a large panel: their memory comes from a pool of
    // blocks of their size (a class derived with a size of its own takes the usual way).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // The published properties in their order.
    enum TProperty { npEvent, npLCD, npPrinter, npTelco_Account, npIP_Account, npCID,
                     npCoder1, npCoder2, npCoder3, npCoder4, npCount };
    // The texts of the properties, each by pointer (null for an empty text), so that a store
    // can give the texts it keeps without copying them.
    using TTexts = std::array<const QString*, npCount>;
    // Takes in one step the texts that reads of the properties would pull from the store (bit i
    // of taken for texts[i]; the others are left to pull on their next read), as TakePulledText
    // does one by one: an empty text changes nothing, and a text that is no value of the
    // property is not taken, so that its own read refuses it as before.
    void TakeStoredTexts(const TTexts& texts, unsigned taken);

    // The values of a new point's default notification: the event and contact-ID code, shown on
    // the display and printed, coders 0, telephone account 1 and, when allIPAccounts, all eight
    // IP accounts; as the setters leave them.
    void SetDefaultValues(const QString& event, const QString& cid, bool allIPAccounts);

    // Warning flags of the notification editors (not stored); noEventType has none.
    void SetWarning(TNotificationProp name, bool value);
    bool GetWarning(TNotificationProp name) const;

    // Keys set by the creator: the loop of the owning device (0 for other points), the number
    // of the owning point (or the device's address) and the 1-based position in its list.
    int LoopNum = 0;
    int ParentNum = 0;
    int NotificationNum = 0;

private:
    bool fWarnings[5] = {};
};

} // namespace zel
