// Default event notifications by kind, device type and zone type.

#include "core/PropNotification.h"
#include "devices/EventNotificationDefaults.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// One row holds the text expected for a kind. Printer, LCD and the coder fields have no column
// because the loop expects the same values of them for each kind.
struct KindRow {
    int kind;
    const char* account;
    const char* ip;
    const char* cid;
    const char* act;
    const char* res;
};

TEST(NotificationDefaults, KindsZeroToTen)
{
    // An account of "None" goes with an IP account of "0", and "Account_1" with "255", so the two
    // columns change together. A new row has to keep that pairing or the defaults have changed.
    const KindRow rows[] = {
        {0, "Account_1", "255", "110", "10", "E0"}, {1, "None", "0", "118", "40", "E0"},
        {2, "Account_1", "255", "570", "80", "90"}, {3, "Account_1", "255", "393", "70", "70"},
        {4, "None", "0", "140", "50", "E0"},        {5, "None", "0", "118", "40", "E0"},
        {6, "Account_1", "255", "200", "30", "E0"}, {7, "Account_1", "255", "614", "00", "00"},
        {8, "Account_1", "255", "373", "70", "F0"}, {9, "None", "0", "200", "00", "00"},
        {10, "Account_1", "255", "", "00", "00"},
    };
    for (const KindRow& r : rows) {
        SCOPED_TRACE("kind " + std::to_string(r.kind));
        TEventNotificationRec rec;
        // The old text shows that the call really writes CID. For kind 10 the expected value is
        // empty, and a function that skipped the field would leave "stale" behind and fail here.
        rec.CID = QStringLiteral("stale");
        NotificationDefaultsByKind(quint8(r.kind), rec);
        EXPECT_EQ(rec.Account, QLatin1String(r.account));
        EXPECT_EQ(rec.IPAccount, QLatin1String(r.ip));
        EXPECT_EQ(rec.CID, QLatin1String(r.cid));
        EXPECT_EQ(rec.Act42, QLatin1String(r.act));
        EXPECT_EQ(rec.Res42, QLatin1String(r.res));
        EXPECT_EQ(rec.Printer, QLatin1String("Yes"));
        EXPECT_EQ(rec.LCD, QLatin1String("Yes"));
        EXPECT_EQ(rec.Coder1 + rec.Coder2 + rec.Coder3 + rec.Coder4, 0);
    }
}

// The parameter is a quint8, so 255 is the largest type that can be asked for. The rows are
// samples, not the whole range: types 147 and 255 both expect "373".
TEST(NotificationDefaults, DeviceTypesUpTo255)
{
    struct Row {
        int type;
        const char* cid;
        const char* account;
        const char* printer;
    };
    // Printer does not follow from the account: types 18, 19 and 20 have account "None" and no
    // printing, while type 21 has "None" as well but still prints.
    const Row rows[] = {
        {0, "110", "Account_1", "Yes"},   {1, "113", "Account_1", "Yes"},   {2, "200", "Account_1", "Yes"},
        {3, "140", "None", "Yes"},        {4, "111", "Account_1", "Yes"},   {7, "114", "Account_1", "Yes"},
        {9, "116", "Account_1", "Yes"},   {12, "115", "Account_1", "Yes"},  {18, "305", "None", "No"},
        {19, "601", "None", "No"},        {20, "328", "None", "No"},        {21, "301", "None", "Yes"},
        {36, "373", "Account_1", "Yes"},  {42, "140", "None", "Yes"},       {77, "110", "Account_1", "Yes"},
        {86, "140", "None", "Yes"},       {105, "162", "Account_1", "Yes"}, {106, "200", "Account_1", "Yes"},
        {131, "113", "Account_1", "Yes"}, {141, "200", "Account_1", "Yes"}, {146, "111", "Account_1", "Yes"},
        {147, "373", "Account_1", "Yes"}, {255, "373", "Account_1", "Yes"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("device type " + std::to_string(r.type));
        // A new record for each row keeps the values of the previous type from satisfying a check
        // by accident.
        TEventNotificationRec rec;
        DeviceTypeNotificationDefaults(quint8(r.type), rec);
        EXPECT_EQ(rec.CID, QLatin1String(r.cid));
        EXPECT_EQ(rec.Account, QLatin1String(r.account));
        EXPECT_EQ(rec.Printer, QLatin1String(r.printer));
        // LCD is compared with the printer column, since the two settings are expected to be equal
        // for these types.
        EXPECT_EQ(rec.LCD, QLatin1String(r.printer));
    }
}

TEST(NotificationDefaults, ZoneTypes)
{
    // One record serves all three calls, so each call has to overwrite CID: it goes from "200" to
    // "113" to "140".
    TEventNotificationRec rec;
    ZoneTypeNotificationDefaults(quint8(TADXZoneType::szSupervisory), rec);
    EXPECT_EQ(rec.CID, QLatin1String("200"));
    EXPECT_EQ(rec.Account, QLatin1String("Account_1"));
    ZoneTypeNotificationDefaults(quint8(TADXZoneType::szWaterFlow), rec);
    EXPECT_EQ(rec.CID, QLatin1String("113"));
    ZoneTypeNotificationDefaults(quint8(TADXZoneType::szMonitor), rec);
    EXPECT_EQ(rec.CID, QLatin1String("140"));
}

// These defaults are not those of DeviceTypeNotificationDefaults. Type 4 gives "000" here but
// "111" there, and type 255 gives "000" instead of "373", while type 105 gives "162" in both. A
// change to one set must not be copied blindly to the other.
TEST(NotificationDefaults, ApplyToActive3)
{
    struct Row {
        int type;
        const char* cid;
        TADXAccountType account;
        const char* ip;
        TNoYes printer;
        // The record and the property can spell the code differently: for types 4 and 255 the
        // record holds "0" while the property reads "000".
        const char* recCid;
    };
    const Row rows[] = {
        {4, "000", TADXAccountType::atNone, "None", TNoYes::No, "0"},
        {105, "162", TADXAccountType::atAccount_1, "1,2,3,4,5,6,7,8", TNoYes::Yes, "162"},
        {102, "111", TADXAccountType::atAccount_1, "1,2,3,4,5,6,7,8", TNoYes::Yes, "111"},
        {109, "140", TADXAccountType::atNone, "None", TNoYes::Yes, "140"},
        {121, "200", TADXAccountType::atAccount_1, "1,2,3,4,5,6,7,8", TNoYes::Yes, "200"},
        {255, "000", TADXAccountType::atNone, "None", TNoYes::No, "0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("device type " + std::to_string(r.type));
        auto* n = CreateProp<TPropNotification>(nullptr);
        n->SetLCD(TNoYes::No);
        TEventNotificationRec rec;
        ApplyDeviceTypeNotificationDefaults(quint8(r.type), n, rec);
        EXPECT_EQ(n->CID(), QLatin1String(r.cid));
        EXPECT_EQ(n->Telco_Account(), r.account);
        EXPECT_EQ(n->IP_Account(), QLatin1String(r.ip));
        EXPECT_EQ(n->Printer(), r.printer);
        EXPECT_EQ(rec.CID, QLatin1String(r.recCid));
        // The test deletes the property itself. The checks above are EXPECT and not ASSERT, so a
        // failing row still reaches this line and the remaining rows still run.
        delete n;
    }
}

} // namespace
} // namespace zel
