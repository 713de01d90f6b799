/*
 * Fills default notification records in layers: a kind gives the base record, a device type picks
 * a kind and replaces its Contact ID code, and a zone type borrows the defaults of one device
 * type. The routine that also sets a notification object starts from the same record, then applies
 * a special row for some device types and switches the notification off for the rest. Each call
 * starts from a fresh record, so nothing the caller had put in rec survives.
 */
#include "devices/EventNotificationDefaults.h"

#include "core/EnumNames.h"
#include "core/PropNotification.h"
#include "panels/ADXBindingRoutines.h"

#include <initializer_list>

namespace zel {

namespace {

struct TKindRow {
    const char* cid;
    const char* act42;
    const char* res42;
};

// Kinds 0 to 9: Active of alarm types, Alarm Verify, Disable, Maintenance Alert, Active of
// monitor types, Pre Alarm, Active of supervisory types, Test, Trouble (and Active of output and
// other types), Active3.
const TKindRow kKinds[10] = {
    {"110", "10", "E0"}, {"118", "40", "E0"}, {"570", "80", "90"}, {"393", "70", "70"}, {"140", "50", "E0"},
    {"118", "40", "E0"}, {"200", "30", "E0"}, {"614", "00", "00"}, {"373", "70", "F0"}, {"200", "00", "00"},
};

// Both ends belong to the range.
bool In(int value, int first, int last) { return value >= first && value <= last; }

bool OneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// Kind and Contact ID code of a device type's Active notification.
struct TTypeDefault {
    quint8 kind;
    const char* cid;
    bool silent = false;   // neither printed nor shown
};

// The sets do not overlap, so the order of the tests does not affect the result; keep it so when
// adding a type. A type in none of them, such as 50, ends with kind 8 and code 373.
TTypeDefault TypeDefault(int t)
{
    if (OneOf(t, {0, 77}) || In(t, 22, 27))
        return {0, "110"};
    if (OneOf(t, {1, 13, 14, 31, 130, 131}))
        return {0, "113"};
    if (In(t, 4, 6) || t == 30 || In(t, 110, 119) || In(t, 142, 146))
        return {0, "111"};
    if (OneOf(t, {7, 8, 29}) || In(t, 102, 104) || In(t, 120, 129))
        return {0, "114"};
    if (t == 9)
        return {0, "116"};
    if (OneOf(t, {12, 28}))
        return {0, "115"};
    if (t == 105)
        return {0, "162"};
    if (OneOf(t, {3, 17, 34, 78, 86, 87, 108, 109}) || In(t, 40, 43))
        return {4, "140"};
    if (t == 18)
        return {4, "305", true};
    if (t == 19)
        return {4, "601", true};
    if (t == 20)
        return {4, "328", true};
    if (t == 21)
        return {4, "301"};
    if (OneOf(t, {2, 10, 11, 15, 16, 32, 33, 106, 107}) || In(t, 132, 141))
        return {6, "200"};
    return {8, "373"};
}

} // namespace

void NotificationDefaultsByKind(quint8 kind, TEventNotificationRec& rec)
{
    rec = TEventNotificationRec{};
    rec.Account = QStringLiteral("Account_1");
    rec.IPAccount = QStringLiteral("255");
    rec.Printer = QStringLiteral("Yes");
    rec.LCD = QStringLiteral("Yes");
    rec.Act42 = QStringLiteral("00");
    rec.Res42 = QStringLiteral("00");
    // These kinds are reported to no account, but they stay printed and shown, and their codes are
    // still filled in below.
    if (OneOf(kind, {1, 4, 5, 9})) {
        rec.Account = QStringLiteral("None");
        rec.IPAccount = QStringLiteral("0");
    }
    // The bound keeps the index inside the ten rows, as kind can be any byte value.
    if (kind <= 9) {
        rec.CID = QString::fromLatin1(kKinds[kind].cid);
        rec.Act42 = QString::fromLatin1(kKinds[kind].act42);
        rec.Res42 = QString::fromLatin1(kKinds[kind].res42);
    }
}

void DeviceTypeNotificationDefaults(quint8 deviceType, TEventNotificationRec& rec)
{
    const TTypeDefault d = TypeDefault(deviceType);
    NotificationDefaultsByKind(d.kind, rec);
    // The kind's own code gives way to the type's: type 1 is of kind 0, whose code is 110, and
    // ends with 113 but keeps that kind's 4/2 codes 10 and E0.
    rec.CID = QString::fromLatin1(d.cid);
    if (d.silent) {
        rec.Printer = QStringLiteral("No");
        rec.LCD = QStringLiteral("No");
    }
}

void ZoneTypeNotificationDefaults(quint8 zoneType, TEventNotificationRec& rec)
{
    // Through the borrowed device types an alarm zone gets code 110, a monitor zone 140, a water
    // flow zone 113 and the others 200.
    switch (TADXZoneType(zoneType)) {
    case TADXZoneType::szAlarm: DeviceTypeNotificationDefaults(0, rec); return;
    case TADXZoneType::szMonitor: DeviceTypeNotificationDefaults(3, rec); return;
    case TADXZoneType::szWaterFlow: DeviceTypeNotificationDefaults(1, rec); return;
    default: DeviceTypeNotificationDefaults(2, rec); return;
    }
}

void ApplyDeviceTypeNotificationDefaults(quint8 deviceType, TPropNotification* n, TEventNotificationRec& rec)
{
    DeviceTypeNotificationDefaults(deviceType, rec);
    // Without a notification object rec keeps the plain device type defaults, as the replacements
    // below are skipped: type 102 then has code 114, not 111.
    if (!n)
        return;
    const int t = deviceType;
    // This printer setting lasts only for types that get a row below; the account is set again on
    // either path.
    n->SetPrinter(StrToEnum<TNoYes>(rec.Printer).value_or(TNoYes::No));
    // The record leaves out the prefix of the value name, so "Account_1" is looked up as
    // "atAccount_1"; a name that does not convert counts as no account.
    n->SetTelco_Account(StrToEnum<TADXAccountType>(QStringLiteral("at") + rec.Account).value_or(TADXAccountType::atNone));

    struct TCoRow {
        const char* cid;
        TADXAccountType account;
        const char* ipAccount;
        bool lcdYes;
    };
    const TCoRow* row = nullptr;
    static const TCoRow heatSmoke{"111", TADXAccountType::atAccount_1, "255", true};
    static const TCoRow coAlarm{"162", TADXAccountType::atAccount_1, "255", false};
    static const TCoRow coMonitor{"140", TADXAccountType::atNone, "0", false};
    static const TCoRow coSupervisory{"200", TADXAccountType::atAccount_1, "255", true};
    // Types 102 to 146 except 130 and 131 each match one row; for other types row stays null. Type
    // 110, with code 111 from the type defaults, gets 162 here.
    if (t == 102)
        row = &heatSmoke;
    else if (OneOf(t, {105, 110, 115, 124, 125, 132, 137, 142}))
        row = &coAlarm;
    else if (OneOf(t, {108, 109, 111, 112, 116, 117, 135, 136, 140, 141, 145, 146}) || In(t, 126, 129))
        row = &coMonitor;
    else if (OneOf(t, {103, 104, 106, 107, 113, 114, 133, 134, 138, 139, 143, 144}) || In(t, 118, 123))
        row = &coSupervisory;

    if (row) {
        n->SetCID(QString::fromLatin1(row->cid));
        n->SetTelco_Account(row->account);
        rec.IPAccount = QString::fromLatin1(row->ipAccount);
        // A false lcdYes leaves the display flag as it was rather than clearing it.
        if (row->lcdYes)
            n->SetLCD(TNoYes::Yes);
        rec.CID = QString::fromLatin1(row->cid);
        // The record holds the selection byte as decimal text and the object takes a list, hence
        // the conversion: "255" has all eight bits set, "0" none.
        n->SetIP_Account(BitsToNumberList(quint8(rec.IPAccount.toInt())));
        return;
    }
    // Every other type: the notification is switched off (the display flag stays).
    n->SetPrinter(TNoYes::No);
    n->SetCID(QStringLiteral("000"));
    n->SetIP_Account(QStringLiteral("None"));
    n->SetTelco_Account(TADXAccountType::atNone);
    // In the record just the code changes on this path; the other fields keep the device type's
    // defaults.
    rec.CID = QStringLiteral("0");
}

} // namespace zel
