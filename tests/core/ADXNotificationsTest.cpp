// Event notifications, relation masks and user keys of the addressable points.

#include "ADXTestSupport.h"

#include "core/BlockPool.h"
#include "core/PropADXNotifications.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropRelation.h"
#include "core/PropUserKey.h"

#include <QPointer>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zel;
using namespace zel::test;

namespace {

// Masks are hexadecimal text in which group n is bit n-1, so "4" is group 3 and "5" is groups 1
// and 3. The last two fields are the texts expected from Correlation and CorrelationDuplicate for
// the same arguments.
struct MaskCase {
    const char* in1;
    const char* in2;
    const char* out;
    TLogicOperation op;
    int bits;
    bool includeIN2;
    const char* correlation;
    const char* duplicate;
};

// OUT joins the result in both modes, while IN2 joins only with includeIN2: 1|4 gives 5, and 1|2|4
// gives 7. The row F, 3, 5 with AND gives 5 because IN2 stays out; with it the result would be 1.
// In these rows the duplicate under OR is IN2 whatever includeIN2 says, and under AND it is 0 even
// where IN2 is 3.
TEST(RelationMasks, CorrelationAndDuplicateCombineTheStoredMasks)
{
    const auto OR = TLogicOperation::logOR;
    const auto AND = TLogicOperation::logAND;
    const MaskCase cases[] = {
        {"0", "0", "0", OR, 199, false, "0", "0"},
        {"1", "0", "4", OR, 199, false, "5", "0"},
        {"1", "2", "4", OR, 199, false, "5", "2"},
        {"1", "2", "4", OR, 199, true, "7", "2"},
        {"1", "2", "4", AND, 199, true, "0", "0"},
        {"F", "3", "5", AND, 199, false, "5", "0"},
        {"0001", "0", "0", OR, 199, false, "1", "0"},
        // group 199 is the top bit of the 199-bit mask
        {"40000000000000000000000000000000000000000000000000", "0", "0", OR, 199, false,
         "40000000000000000000000000000000000000000000000000", "0"},
    };
    for (const MaskCase& c : cases) {
        // A fresh relation for each row keeps one row's masks from leaking into the next.
        auto r = Make<TPropRelation>();
        r->SetCorrelation_IN1(c.in1);
        r->SetCorrelation_IN2(c.in2);
        r->SetCorrelation_OUT(c.out);
        EXPECT_EQ(r->Correlation(c.op, c.bits, c.includeIN2), c.correlation) << c.in1 << " " << c.in2 << " " << c.out;
        EXPECT_EQ(r->CorrelationDuplicate(c.op, c.bits, c.includeIN2), c.duplicate)
            << c.in1 << " " << c.in2 << " " << c.out;
    }
}

// Normal form drops leading zeros, so 0001 reads back as 1 and 00A0 as A0. CorrelationIN with OR
// leaves IN2 out, since otherwise it would give A1. The operator matters even here: the same
// stored masks give 0 with AND.
TEST(RelationMasks, InputMasksInNormalForm)
{
    auto r = Make<TPropRelation>();
    r->SetCorrelation_IN1("0001");
    r->SetCorrelation_IN2("00A0");
    EXPECT_EQ(r->CorrelationIN(TLogicOperation::logOR), "1");
    EXPECT_EQ(r->CorrelationIN2(TLogicOperation::logOR), "A0");
    EXPECT_EQ(r->CorrelationIN(TLogicOperation::logAND), "0");
}

// The type selects which masks are searched: 1 is IN1, 2 is OUT and 3 is either of them, while 0
// and 4 match nothing. Groups count from 1, so OUT "4" holds group 3. IN2 is not consulted, which
// is why group 2 is no member even with type 3. Groups 0, -1 and 200 give false instead of an
// error.
TEST(RelationMasks, IsCorrelationMember)
{
    auto r = Make<TPropRelation>();
    r->SetCorrelation_IN1("1");
    r->SetCorrelation_OUT("4");
    r->SetCorrelation_IN2("2");
    const struct {
        int group;
        quint8 type;
        bool member;
    } cases[] = {
        {1, 1, true},  {3, 2, true},  {2, 3, false}, {1, 4, false}, {1, 0, false}, {3, 1, false},
        {1, 2, false}, {3, 3, true},  {1, 3, true},  {0, 1, false}, {-1, 3, false}, {199, 3, false},
        {200, 1, false}, // beyond the mask
    };
    for (const auto& c : cases)
        EXPECT_EQ(r->IsCorrelationMember(c.group, c.type), c.member) << c.group << "/" << int(c.type);

    // Fifty hex digits: the leading 4 is bit 2 of its digit, above 49 digits of 4 bits, so it is
    // bit 198 counted from zero, which is group 199. The neighbour 198 guards against an index
    // that is off by one.
    r->SetCorrelation_IN1("40000000000000000000000000000000000000000000000000");
    EXPECT_TRUE(r->IsCorrelationMember(199, 1));
    EXPECT_FALSE(r->IsCorrelationMember(198, 1));
}

// No setter is called, so these results can only come from values pulled out of the store. 1|8
// gives 9, and 8 is group 4 of the OUT mask. An operation that used the object's own fields
// without pulling would still see the default "0".
TEST(RelationMasks, OperationsWorkOnTheStoredMasks)
{
    auto r = Make<TPropRelation>();
    ADXStore store;
    store.Attach(r.get());
    store.Put("Correlation_IN1", "0001");
    store.Put("Correlation_OUT", "8");
    EXPECT_EQ(r->Correlation(TLogicOperation::logOR, 199, false), "9");
    EXPECT_TRUE(r->IsCorrelationMember(4, 2));
    EXPECT_TRUE(r->IsCorrelationMember(1, 1));
    EXPECT_TRUE(store.pulls.contains("Correlation_IN1"));
}

// The three correlation masks can be read and start as "0", yet PropNames leaves them out. A new
// visible property has to be added to this list in its place, because the comparison includes
// order.
TEST(RelationMasks, NewRelationAndItsHiddenMasks)
{
    auto r = Make<TPropRelation>();
    EXPECT_EQ(r->Zone(), 0);
    EXPECT_EQ(r->SecZone(), 0);
    EXPECT_EQ(r->Correlation_IN1(), "0");
    EXPECT_EQ(r->Correlation_IN2(), "0");
    EXPECT_EQ(r->Correlation_OUT(), "0");
    EXPECT_EQ(r->PropNames(), (QStringList{"User_Key", "User_Key_Type", "User_Key_Function"}));
    // Zone masks are 64-bit: zone 32 and above survive the text round trip.
    SetPropText(r.get(), "Zone", "2147483648");
    // 2147483648 is 2 to the power 31, one more than a signed 32-bit integer can hold, so
    // narrowing the field to int would break this round trip.
    EXPECT_EQ(GetPropText(r.get(), "Zone"), "2147483648");
}

// The accessor spells PRE_ALARM in capitals, but the push and the pull both use
// Pre_Alarm_Correlation. The comparisons are case-sensitive, so passing the accessor's spelling to
// the store fails here.
TEST(RelationMasks, PreAlarmCorrelationTravelsUnderItsStoreName)
{
    auto r = Make<TPropRelation>();
    ADXStore store;
    store.Attach(r.get());
    r->SetPRE_ALARM_Correlation(6);
    EXPECT_EQ(store.pushes, QStringList{"Pre_Alarm_Correlation=6"});
    store.Put("Pre_Alarm_Correlation", "12");
    EXPECT_EQ(r->PRE_ALARM_Correlation(), 12);
    EXPECT_EQ(store.pulls.last(), "Pre_Alarm_Correlation");
}

// The bits argument sets the width of the text, one hex digit for each four bits rounded up: 8
// gives 2 digits, 12 gives 3 and 199 gives 50. So 80|1 at 12 bits is "081". This differs from the
// relation's masks, which drop their leading zeros.
TEST(UserKey, CorrelationCombinesDevicesAndGroupsWithLeadingZeros)
{
    const struct {
        const char* devices;
        const char* groups;
        TLogicOperation op;
        int bits;
        QString expected;
    } cases[] = {
        {"1", "2", TLogicOperation::logOR, 8, "03"},
        {"1", "3", TLogicOperation::logAND, 8, "01"},
        {"", "", TLogicOperation::logOR, 8, "00"},
        {"80", "1", TLogicOperation::logOR, 12, "081"},
        {"1", "2", TLogicOperation::logOR, 199, QString(49, QLatin1Char('0')) + "3"},
    };
    for (const auto& c : cases) {
        auto key = Make<TPropUserKey>();
        key->SetCorrelation_Devices(c.devices);
        key->SetCorrelation_Groups(c.groups);
        EXPECT_EQ(key->Correlation(c.op, c.bits), c.expected) << c.devices << " " << c.groups;
    }
}

// The key's number does not appear in the pushed name, even though it is set to 2 beforehand. The
// text is matched without regard to case and pushed in the enumeration's own spelling, ufDisable.
TEST(UserKey, PlainBindingAndNoMetadata)
{
    auto key = Make<TPropUserKey>();
    key->UserKeyNumber = 2;
    ADXStore store;
    store.Attach(key.get());
    SetPropText(key.get(), "User_Key_Function", "ufdisable");
    EXPECT_EQ(store.pushes, QStringList{"User_Key_Function=ufDisable"});
    EXPECT_EQ(key->PropNames(), (QStringList{"User_Key_Function", "Correlation_Groups", "Correlation_Devices"}));
    EXPECT_TRUE(key->HelpFolder().isEmpty());
}

// Coder1 is not among the visible names, yet the lookups of editor type and caption still answer
// for it. Equal minimum and maximum lengths mean a CID has exactly three characters.
TEST(Notification, MetadataAndWarnings)
{
    EnglishTexts english;
    auto n = Make<TPropNotification>();
    EXPECT_EQ(n->PropNames(), (QStringList{"Event", "Printer", "Telco_Account", "IP_Account", "CID"}));
    EXPECT_TRUE(n->IsDisable("Event"));
    EXPECT_EQ(n->BaseType("CID"), TBaseType::btCID);
    EXPECT_EQ(n->BaseType("IP_Account"), TBaseType::btIPAddress);
    EXPECT_EQ(n->BaseType("Coder1"), TBaseType::btCoder);
    EXPECT_EQ(n->MinLength("CID"), 3);
    EXPECT_EQ(n->MaxLength("CID", 0), 3);
    EXPECT_EQ(n->DisplayDesc("Coder1"), "Coder");
    EXPECT_EQ(n->DisplayValue("Telco_Account", "atAccount_1_2"), "Account 1 & 2");
    EXPECT_EQ(n->DisplayValue("Telco_Account", "atNone"), "None");

    const TNotificationProp kinds[] = {TNotificationProp::noPrinter, TNotificationProp::noTelcoAccount,
                                       TNotificationProp::noIPAccount, TNotificationProp::noCID};
    for (TNotificationProp k : kinds)
        EXPECT_FALSE(n->GetWarning(k));
    // Each warning is kept separately, so raising one must leave the other three down.
    n->SetWarning(TNotificationProp::noIPAccount, true);
    for (TNotificationProp k : kinds)
        EXPECT_EQ(n->GetWarning(k), k == TNotificationProp::noIPAccount);
    // noEventType has no warning to keep: setting it is accepted and reading it still gives false.
    n->SetWarning(TNotificationProp::noEventType, true);
    EXPECT_FALSE(n->GetWarning(TNotificationProp::noEventType));
}

// Index 1 is the first entry and the count itself is the last, so with 7 entries both 0 and 8
// throw. Callers get an exception, not a null pointer, and an empty list throws even for index 1.
TEST(PointNotifications, GetEventNotificationIsOneBasedAndRaisesOutsideTheList)
{
    auto zone = Make<TPropADXZone>();
    ASSERT_EQ(zone->Event_Notification_Count(), 7);
    EXPECT_EQ(zone->GetEventNotification(1), zone->Event_Notifications().first());
    EXPECT_EQ(zone->GetEventNotification(7), zone->Event_Notifications().last());
    for (int bad : {0, -1, 8, 100})
        EXPECT_THROW(zone->GetEventNotification(bad), std::out_of_range) << bad;

    auto plain = Make<TPropADXNotifications>();
    EXPECT_EQ(plain->Event_Notification_Count(), 0);
    EXPECT_THROW(plain->GetEventNotification(1), std::out_of_range);
}

TEST(PointNotifications, AddAndReaddressKeepOwnershipAndKeys)
{
    auto point = Make<TPropADXNotifications>();
    QObject elsewhere;
    for (int i = 1; i <= 3; ++i) {
        // Creating the notification under another parent shows that adding it moves ownership to
        // the point.
        auto* n = CreateProp<TPropNotification>(&elsewhere);
        n->LoopNum = 2;
        n->NotificationNum = i;
        n->ParentNum = 5;
        point->AddEventNotification(n);
        EXPECT_EQ(n->parent(), point.get());
    }
    // A null pointer is ignored, leaving the count at 3.
    point->AddEventNotification(nullptr);
    EXPECT_EQ(point->Event_Notification_Count(), 3);
    // Readdressing rewrites ParentNum alone, here from 5 to 17; the loop and the notification's
    // own number must survive.
    point->ChangeEventNotificationAddress(17);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(point->GetEventNotification(i)->ParentNum, 17);
        EXPECT_EQ(point->GetEventNotification(i)->NotificationNum, i);
        EXPECT_EQ(point->GetEventNotification(i)->LoopNum, 2);
    }
    EXPECT_TRUE(elsewhere.children().isEmpty());
}

TEST(PointNotifications, ThePointFreesItsNotificationsWhereverTheyAreParented)
{
    QObject elsewhere;
    // A QPointer turns null when its object is destroyed, so the list can be checked after the
    // point has gone.
    QList<QPointer<TPropNotification>> made;
    {
        auto point = Make<TPropADXZone>();
        for (TPropNotification* n : point->Event_Notifications())
            made << n;
        ASSERT_EQ(made.size(), 7);
        // These moves cover another parent, no parent at all, and a trip away and back. QObject's
        // parent-child deletion alone would miss the first two, so the point has to free its list
        // itself without deleting a child twice.
        made[1]->setParent(&elsewhere);
        made[4]->setParent(nullptr);
        made[6]->setParent(&elsewhere);
        made[6]->setParent(point.get());   // back again
    }
    for (const auto& n : made)
        EXPECT_TRUE(n.isNull());
    EXPECT_TRUE(elsewhere.children().isEmpty());

    // Nothing freed twice when nothing left the point.
    auto point = Make<TPropADXZone>();
    const QPointer<TPropNotification> first = point->GetEventNotification(1);
    point.reset();
    EXPECT_TRUE(first.isNull());
}

// A device-like point that replaces the defaults of its base, as the loop devices do.
class TTestDevicePoint : public TPropADXZone {
public:
    using TPropADXZone::TPropADXZone;
    // Clearing first makes the result exactly eight entries, whatever the list held before.
    void CreateDefaultNotifications() override
    {
        ClearEventNotifications();
        for (int i = 0; i < 8; ++i)
            AddDefaultNotification("Test", QString::number(600 + i));
    }
};

// A virtual call made inside a base constructor would not reach the override, so the eight entries
// show that the defaults are made once the whole object exists. Entry 8 comes from i = 7, hence
// 600 + 7 = "607".
TEST(PointNotifications, TheMostDerivedClassMakesTheDefaults)
{
    auto device = std::unique_ptr<TTestDevicePoint>(CreateProp<TTestDevicePoint>(nullptr));
    ASSERT_EQ(device->Event_Notification_Count(), 8);
    EXPECT_EQ(device->GetEventNotification(8)->CID(), "607");
    // Each default notification is a complete object (its own visible names).
    EXPECT_EQ(device->GetEventNotification(1)->PropCount(), 5);
}

} // namespace

// Notifications come from a pool of blocks of their size; an object of a class derived with
// fields of its own takes its memory the usual way. Were it given a pool block, the block would
// go back to the pool when it is deleted and be the next notification's.
TEST(NotificationMemory, ADerivedClassWithFieldsOfItsOwnIsNotPutInAPoolBlock)
{
    struct TWider : TPropNotification {
        char extra[256] = {};
    };
    // A derived class inherits any operator new of its base, which is then called with the derived
    // size. That size is what must keep this object out of a notification's block.
    auto* wider = new TWider;
    // If the notification made next overlapped this object, constructing it would disturb the
    // pattern.
    std::memset(wider->extra, 0x5A, sizeof wider->extra);
    TPropNotification* n = CreateProp<TPropNotification>(nullptr);
    for (char c : wider->extra)
        ASSERT_EQ(c, 0x5A);
    // The address is saved before the delete, for comparison with the next notification's.
    const void* widerAt = wider;
    delete wider;
    TPropNotification* next = CreateProp<TPropNotification>(nullptr);
    EXPECT_NE(static_cast<const void*>(next), widerAt);
    // A notification freed is the next one made (not under AddressSanitizer, where every block
    // is an allocation of its own).
    const void* nAt = n;
    // Nothing else is freed between this delete and the next creation, so the pool should hand
    // back this very block.
    delete n;
    TPropNotification* again = CreateProp<TPropNotification>(nullptr);
#ifndef ZELCOR_BLOCK_POOL_BYPASS
    EXPECT_EQ(static_cast<const void*>(again), nAt);
#else
    (void)nAt;
#endif
    delete again;
    delete next;
}
