// Zones, NAC zones, system events, annunciators, printer, correlation groups, loops and the
// off-premise defaults of an addressable panel.

#include "ADXTestSupport.h"

#include "core/PropADXAnnunciator.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropADXPrinter.h"
#include "core/PropADXZone.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace zel;
using namespace zel::test;

namespace {

// One expected entry of a point's default notification list. allIPAccounts defaults to true so
// that a table row only has to give event and code. The NAC zone's {"Trouble", "570", false} is
// the one row that turns it off and so expects an empty IP account text.
struct ExpectedNotification {
    const char* event;
    const char* cid;
    bool allIPAccounts = true;
};

// Binds one kind of point to the notifications a new object of it must hold. The order of the
// vector matters, because entries are compared by position and not looked up by event name. kind
// serves only to label failures, and make returns a raw pointer that the caller has to delete.
struct DefaultsCase {
    const char* kind;
    std::function<TPropADXNotifications*()> make;
    std::vector<ExpectedNotification> notifications;
};

// Checks new points that have no callbacks bound, so each value read here is a built-in default.
// The table covers kinds with notifications and kinds that must have none.
TEST(DefaultNotifications, EachKindOfPointWithEventsAndCodes)
{
    EnglishTexts english;
    // The codes do not follow from the event name alone. "Test" carries 604 for zones and NAC
    // zones but 570 in the off-premise defaults, where "Alarm Verify" is the entry with 604. Keep
    // the rows separate per kind instead of sharing one list.
    const DefaultsCase cases[] = {
        {"zone",
         [] { return CreateProp<TPropADXZone>(nullptr); },
         {{"Active", "570"}, {"Trouble", "570"}, {"Disable", "570"}, {"Pre Alarm", "570"}, {"Alarm Verify", "570"},
          {"Maintenance Alert", "570"}, {"Test", "604"}}},
        {"NAC zone",
         [] { return CreateProp<TPropADXNACZone>(nullptr); },
         {{"Disable", "570"}, {"Test", "604"}, {"Trouble", "570", false}}},
        {"correlation group", [] { return CreateProp<TPropADXCorrelation>(nullptr); }, {{"Disable", "570"}}},
        {"off-premise defaults",
         [] { return CreateProp<TPropADXOffPremiseDefaults>(nullptr); },
         {{"Alarm", "570"}, {"Alarm Verify", "604"}, {"Disable", "570"}, {"Maintenance", "570"}, {"Monitor", "570"},
          {"Pre Alarm", "570"}, {"Supervisory", "570"}, {"Test", "570"}, {"Trouble", "570"}}},
        {"system event", [] { return CreateProp<TPropADXEvent>(nullptr); }, {}},
        {"annunciator", [] { return CreateProp<TPropADXAnnunciator>(nullptr); }, {}},
        {"printer", [] { return CreateProp<TPropADXPrinter>(nullptr); }, {}},
    };
    for (const DefaultsCase& c : cases) {
        // The factory passes no parent, so the unique_ptr is the owner and each point is gone
        // before the next one is made.
        std::unique_ptr<TPropADXNotifications> point(c.make());
        // This has to be an ASSERT: the loop below runs to the object's count but indexes the
        // expected vector, so a surplus notification would read past its end. For the kinds with
        // an empty list the loop body never runs and this comparison is the whole check.
        ASSERT_EQ(point->Event_Notification_Count(), static_cast<int>(c.notifications.size())) << c.kind;
        for (int i = 0; i < point->Event_Notification_Count(); ++i) {
            const ExpectedNotification& e = c.notifications[static_cast<size_t>(i)];
            // GetEventNotification counts from 1 while the vector counts from 0, so i = 0 compares
            // notification 1 with element 0. The point keeps ownership of the returned object; it
            // must not be deleted here.
            TPropNotification* n = point->GetEventNotification(i + 1);
            SCOPED_TRACE(std::string(c.kind) + " #" + std::to_string(i + 1));
            EXPECT_EQ(n->Event(), e.event);
            EXPECT_EQ(n->CID(), e.cid);
            EXPECT_EQ(n->LCD(), TNoYes::Yes);
            EXPECT_EQ(n->Printer(), TNoYes::Yes);
            EXPECT_EQ(n->Telco_Account(), TADXAccountType::atAccount_1);
            // The accounts are held as one comma-separated text. The comparison is exact, so a
            // different order or added spaces would fail.
            EXPECT_EQ(n->IP_Account(), e.allIPAccounts ? "1,2,3,4,5,6,7,8" : "");
            // The four coders are checked in one go: with each of them at 0 the sum is 0.
            EXPECT_EQ(n->Coder1() + n->Coder2() + n->Coder3() + n->Coder4(), 0);
            // The notification must be a Qt child of its point, which ties its lifetime to the
            // point's: deleting the point deletes it too.
            EXPECT_EQ(n->parent(), point.get());
        }
    }
}

// The numbers and the callback are set from outside, as the creator of a point has to do. After
// that a stored value replaces the default, and a notification without a stored value keeps its
// default.
TEST(DefaultNotifications, StoredValuesWinOnceTheCreatorBindsThem)
{
    auto zone = Make<TPropADXZone>();
    zone->ZoneNum = 4;
    ADXStore store;
    for (int i = 1; i <= zone->Event_Notification_Count(); ++i) {
        TPropNotification* n = zone->GetEventNotification(i);
        // Both numbers must be set before the first read, since the callback builds its store key
        // from them.
        n->ParentNum = zone->ZoneNum;
        n->NotificationNum = i;
        n->OnGetProperty = [&store](TPropBase* sender, const QString& name) {
            // The notification is taken from sender, not captured from the loop, so the same
            // lambda body serves each notification. This n hides the outer one on purpose of scope
            // only; both refer to the object being read.
            auto* n = static_cast<TPropNotification*>(sender);
            // Zone and notification number are folded into one index: zone 4, notification 7 gives
            // 4 * 100 + 7 = 407. Keys stay distinct as long as notification numbers are below 100.
            return store.Stored(name, n->ParentNum * 100 + n->NotificationNum);
        };
    }
    // Only index 407 gets a value. Notification 7 therefore reads "110" in place of its default
    // "604", while notification 6 asks for 406, finds nothing and stays at "570".
    store.Put("CID", "110", 407);
    EXPECT_EQ(zone->GetEventNotification(7)->CID(), "110");
    EXPECT_EQ(zone->GetEventNotification(6)->CID(), "570");
}

// Compares the complete list for each kind, so a missing row, an extra row and a changed order all
// fail. Adding a visible property to one of these classes means extending its row here.
TEST(PointRows, VisibleRowsOfEachKind)
{
    const struct {
        const char* kind;
        std::function<TPropBase*()> make;
        QStringList visible;
    } cases[] = {
        {"zone",
         [] { return CreateProp<TPropADXZone>(nullptr); },
         {"User_Key", "User_Key_Type", "User_Key_Function", "ZoneName", "Zone_Type", "Message_Line_1",
          "Message_Line_2", "Coder1", "Coder2", "Coder3", "Coder4", "Byte_Pool"}},
        {"NAC zone",
         [] { return CreateProp<TPropADXNACZone>(nullptr); },
         {"NAC_Type", "NAC_Class", "Message_Line_1", "Message_Line_2"}},
        {"system event", [] { return CreateProp<TPropADXEvent>(nullptr); }, {"Event"}},
        {"annunciator",
         [] { return CreateProp<TPropADXAnnunciator>(nullptr); },
         {"Annunciator_Type", "Expanders", "Message_Line_1", "Message_Line_2"}},
        {"printer", [] { return CreateProp<TPropADXPrinter>(nullptr); }, {"Printer_Type"}},
        {"correlation group",
         [] { return CreateProp<TPropADXCorrelation>(nullptr); },
         {"User_Key", "User_Key_Type", "User_Key_Function", "Correlation_Name", "Activation_Count", "Delay",
          "InSuite_Signal_Silence"}},
        {"off-premise defaults", [] { return CreateProp<TPropADXOffPremiseDefaults>(nullptr); }, {"Swinger_Shut_Down"}},
        {"loop", [] { return CreateProp<TPropADXLoop>(nullptr); }, {"Mapping", "Loop_Class", "Fast_Group_Range"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TPropBase> p(c.make());
        EXPECT_EQ(p->PropNames(), c.visible) << c.kind;
    }
}

// GetAllPropNames also reports the rows that PropNames leaves out. For the NAC zone that makes 15
// names, of which only the type, the class and the two message lines are visible in the test
// above.
TEST(PointRows, TableOrderStartsWithTheRelationMasks)
{
    auto nac = Make<TPropADXNACZone>();
    QStringList all;
    nac->GetAllPropNames(&all);
    EXPECT_EQ(all, (QStringList{"Zone", "SecZone", "Correlation_IN1", "Correlation_IN2", "Correlation_OUT",
                                "Trouble_Correlation", "PRE_ALARM_Correlation", "User_Key", "User_Key_Type",
                                "User_Key_Function", "NAC_Type", "NAC_Class", "Message_Line_1", "Message_Line_2",
                                "Byte_Pool"}));
}

// Probes both limits and the first value beyond each: 0 and 99 pass, -1 and 100 are refused. The
// length limit of 2 fits the range, as 99 is the longest accepted number.
TEST(PointRows, ZoneCodersAndMessageLines)
{
    auto zone = Make<TPropADXZone>();
    for (const char* coder : {"Coder1", "Coder2", "Coder3", "Coder4"}) {
        EXPECT_EQ(zone->MaxLength(coder, 0), 2) << coder;
        // RangeRefusal gives nullopt when the value is accepted and the message text when it is
        // refused.
        EXPECT_EQ(RangeRefusal(zone.get(), coder, 0), std::nullopt) << coder;
        EXPECT_EQ(RangeRefusal(zone.get(), coder, 99), std::nullopt) << coder;
        EXPECT_EQ(RangeRefusal(zone.get(), coder, 100), "Value must be between 0 and 99") << coder;
        EXPECT_EQ(RangeRefusal(zone.get(), coder, -1), "Value must be between 0 and 99") << coder;
    }
    for (const char* line : {"Message_Line_1", "Message_Line_2"}) {
        EXPECT_EQ(zone->MaxLength(line, 0), 20);
        EXPECT_EQ(Make<TPropADXNACZone>()->MaxLength(line, 0), 20);
        EXPECT_EQ(Make<TPropADXAnnunciator>()->MaxLength(line, 0), 20);
    }
}

TEST(PointTexts, CaptionsAndValueTexts)
{
    EnglishTexts english;
    auto nac = Make<TPropADXNACZone>();
    auto zone = Make<TPropADXZone>();
    auto annunciator = Make<TPropADXAnnunciator>();
    auto printer = Make<TPropADXPrinter>();
    const struct {
        // Borrowed from the unique objects above, which must stay alive until the loop has
        // finished.
        TPropBase* p;
        const char* prop;
        const char* value; // nullptr: the caption
        const char* text;
    } cases[] = {
        {nac.get(), "NAC_Type", nullptr, "NAC Type"},
        {nac.get(), "NAC_Type", "ntPallow_Audible_Silence", "Pallow - Silenceable"},
        {nac.get(), "NAC_Type", "ntContinuous_Non_Silenceable_Latched", "Continuous Non-Silenceable (Latched)"},
        {nac.get(), "NAC_Type", "ntTemporal_Non_Silenceable", "Temporal - Nonsilenceable"},
        {nac.get(), "NAC_Type", "ntCoder_120_SPM", "Coder - 120 SPM"},
        {nac.get(), "NAC_Type", "ntCity_Tie", "City Tie"},
        {zone.get(), "Zone_Type", "szWaterFlow", "WaterFlow"},
        {zone.get(), "Zone_Type", "szSupervisory", "Supervisory"},
        {annunciator.get(), "Annunciator_Type", nullptr, "Annunciator Type"},
        {annunciator.get(), "Expanders", "ne2", "2"},
        {printer.get(), "Printer_Type", nullptr, "Printer Type"},
        {printer.get(), "Printer_Type", "ptNone", "None / Zelcor"},
        {printer.get(), "Printer_Type", "ptUnsupervised", "Unsupervised"},
    };
    // A row with a value is checked in both directions. "ntCity_Tie" must show as "City Tie", and
    // "City Tie" must lead back to "ntCity_Tie". That only works while no two values of a property
    // share a text. Caption rows have no way back and stop after the first check.
    for (const auto& c : cases) {
        const QString shown = c.value ? c.p->DisplayValue(c.prop, c.value) : c.p->DisplayDesc(c.prop);
        EXPECT_EQ(shown, c.text) << c.prop << " " << (c.value ? c.value : "");
        if (c.value) {
            EXPECT_EQ(c.p->Value(c.prop, shown), c.value);
        }
    }
    EXPECT_TRUE(nac->IsSorted("NAC_Type"));
    EXPECT_EQ(printer->objectName(), "Printer");
}

// Each point hands its own number to the callbacks, so one store can serve several points. The
// store writes that number in front of the name, which makes a wrong or missing number visible in
// the recorded text.
TEST(PointBinding, IndexedPointsCarryTheirNumber)
{
    ADXStore store;
    auto nac = Make<TPropADXNACZone>();
    nac->ZoneNum = 3;
    nac->OnSetNACZone = store.SetIndexed();
    nac->OnGetNACZone = store.GetIndexed();
    auto event = Make<TPropADXEvent>();
    event->EventID = 12;
    event->OnSetEvent = store.SetIndexed();
    event->OnGetEvent = store.GetIndexed();
    auto annunciator = Make<TPropADXAnnunciator>();
    annunciator->AnnunciatorNum = 8;
    annunciator->OnSetAnnunciator = store.SetIndexed();
    annunciator->OnGetAnnunciator = store.GetIndexed();

    // Name and value are given in lower case on purpose. The push expected below has the declared
    // spelling, "NAC_Type=ntCity_Tie", so both are normalised before the callback is reached.
    SetPropText(nac.get(), "nac_type", "ntcity_tie");
    SetPropText(event.get(), "Description", "Loop 1 Fault");
    SetPropText(annunciator.get(), "Expanders", "ne1");
    // The order of the entries is the order of the three calls above, and each prefix is the
    // point's own number: 3, 12 and 8.
    EXPECT_EQ(store.pushes, (QStringList{"3:NAC_Type=ntCity_Tie", "12:Description=Loop 1 Fault", "8:Expanders=ne1"}));

    // The last argument is the number the value is stored under. It must equal the number set on
    // the point, or the getter would not find the value.
    store.Put("NAC_Class", "A", 3);
    store.Put("Event", "System Startup", 12);
    store.Put("Annunciator_Type", "LED", 8);
    EXPECT_EQ(nac->NAC_Class(), TClassType::A);
    EXPECT_EQ(event->Event(), "System Startup");
    EXPECT_EQ(annunciator->Annunciator_Type(), TLCRAType::LED);
    EXPECT_TRUE(store.pulls.contains("3:NAC_Class"));

    // The plain events are not used by the indexed points.
    bool plainCalled = false;
    // The assignment both records the call and yields true, the success result the callback has to
    // return.
    nac->OnSetProperty = [&](TPropBase*, const QString&, const QString&) { return plainCalled = true; };
    nac->SetMessage_Line_1("x");
    EXPECT_FALSE(plainCalled);
}

// With no callback bound, a setter must keep the value in the object and the getter must return it
// from there.
TEST(PointBinding, UnboundIndexedPointReportsItsFields)
{
    auto nac = Make<TPropADXNACZone>();
    nac->SetNAC_Type(TADXNACType::ntCoder_Basic);
    EXPECT_EQ(nac->NAC_Type(), TADXNACType::ntCoder_Basic);
    auto event = Make<TPropADXEvent>();
    // A byte pool that was never set reads as 96 '0' characters, not as an empty text.
    EXPECT_EQ(event->Byte_Pool(), QString(96, QLatin1Char('0')));
}

// InputCount is working state of the object and not one of its listed properties. Setting and
// reading it must reach none of the store's three logs, even with a store attached.
TEST(PointBinding, InputCountStaysInMemory)
{
    auto group = Make<TPropADXCorrelation>();
    ADXStore store;
    store.Attach(group.get());
    group->SetInputCount(7);
    EXPECT_EQ(group->InputCount(), 7);
    // The logs have to be checked before the flag is set further down, because that call does add
    // a push.
    EXPECT_TRUE(store.pushes.isEmpty());
    EXPECT_TRUE(store.pulls.isEmpty());
    EXPECT_TRUE(store.updates.isEmpty());
    QStringList names;
    group->GetAllPropNames(&names);
    EXPECT_FALSE(names.contains("InputCount"));
    // The in-suite flag is a boolean stored as False/True.
    group->SetInSuite_Signal_Silence(true);
    // Comparing with a one-element list also proves again that SetInputCount left no entry.
    EXPECT_EQ(store.pushes, QStringList{"InSuite_Signal_Silence=True"});
}

// LoopNum is 2, yet the push carries no "2:" prefix: loops and zones report through the events
// without a number. The value is normalised here as well, from "gr1to25" to "gr1To25".
TEST(PointBinding, LoopsAndZonesUsePlainEvents)
{
    ADXStore store;
    auto loop = Make<TPropADXLoop>();
    loop->LoopNum = 2;
    store.Attach(loop.get());
    SetPropText(loop.get(), "Fast_Group_Range", "gr1to25");
    EXPECT_EQ(store.pushes, QStringList{"Fast_Group_Range=gr1To25"});
    auto zone = Make<TPropADXZone>();
    store.Attach(zone.get());
    store.Put("ZoneName", "Lobby");
    EXPECT_EQ(zone->ZoneName(), "Lobby");
}

// Replaces the help location, which is shared by all property objects, for the length of one test.
// SetUp keeps a copy of the previous function and TearDown puts it back. GoogleTest runs TearDown
// even after a failed assertion, so the changed location does not leak into other tests.
class PointHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = TPropBase::EmbeddedTopicsLocation();
        TPropBase::EmbeddedTopicsLocation() = [] { return QString("H::\\Embedded_Topics\\"); };
    }
    void TearDown() override { TPropBase::EmbeddedTopicsLocation() = saved; }
    std::function<QString()> saved;
};

// Topic names are compared as exact text because the prefixes follow no common pattern. "NACs_"
// ends in an underscore, "Zone" does not and gives "ZoneZoneName", and a correlation group's topic
// starts with "Notification_".
TEST_F(PointHelp, TopicNames)
{
    auto event = Make<TPropADXEvent>();
    event->SetEvent("Loop 1 Fault");
    const struct {
        std::function<TPropBase*()> make;
        const char* prop;
        const char* topic;
    } cases[] = {
        {[] { return CreateProp<TPropADXZone>(nullptr); }, "ZoneName", "ADX/ZoneZoneName.HTM"},
        {[] { return CreateProp<TPropADXNACZone>(nullptr); }, "NAC_Type", "ADX/NACs_NAC_Type.HTM"},
        {[] { return CreateProp<TPropADXAnnunciator>(nullptr); }, "Expanders", "ADX/Annunciator_Expanders.HTM"},
        {[] { return CreateProp<TPropADXPrinter>(nullptr); }, "Printer_Type", "ADX/Printer_Printer_Type.HTM"},
        {[] { return CreateProp<TPropADXCorrelation>(nullptr); }, "Delay", "ADX/Notification_Delay.HTM"},
        {[] { return CreateProp<TPropADXLoop>(nullptr); }, "Mapping", "ADX/LoopMapping.HTM"},
        {[] { return CreateProp<TPropNotification>(nullptr); }, "CID", "ADX/Event_CID.HTM"},
        {[] { return CreateProp<TPropADXOffPremiseDefaults>(nullptr); }, "Swinger_Shut_Down",
         "ADX/OffPremiseDefaultsSwinger_Shut_Down.HTM"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TPropBase> p(c.make());
        EXPECT_EQ(p->HelpFileName(c.prop), QString("its:H::\\Embedded_Topics\\") + c.topic);
    }
    // Only the "Event" row has the event's name worked into its topic, with spaces turned into
    // underscores: "Loop 1 Fault" becomes "Event_Loop_1_Fault_Event". "ID" and "Byte Pool" keep
    // the plain prefix, and the space in the property name is replaced too.
    EXPECT_EQ(event->HelpFileName("Event"), "its:H::\\Embedded_Topics\\ADX/Event_Loop_1_Fault_Event.HTM");
    EXPECT_EQ(event->HelpFileName("ID"), "its:H::\\Embedded_Topics\\ADX/Event_ID.HTM");
    EXPECT_EQ(event->HelpFileName("Byte Pool"), "its:H::\\Embedded_Topics\\ADX/Event_Byte_Pool.HTM");
}

// Here the name is never set on the object and exists only in the store under number 3. The topic
// must therefore be built from the value the getter pulls, not from what the object held before.
TEST_F(PointHelp, EventTopicFollowsTheStoredEventName)
{
    auto event = Make<TPropADXEvent>();
    event->EventID = 3;
    ADXStore store;
    event->OnGetEvent = store.GetIndexed();
    store.Put("Event", "Annunciator 8 Fault", 3);
    EXPECT_EQ(event->HelpFileName("Event"), "its:H::\\Embedded_Topics\\ADX/Event_Annunciator_8_Fault_Event.HTM");
}

} // namespace
