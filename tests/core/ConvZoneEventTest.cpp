// Zones, NAC circuits, events, restore digits and banner of the plain conventional panels.

#include "ConvTestSupport.h"

#include "core/PropNAC3Zone.h"

using namespace zel;
using namespace zel::test;

namespace {

// The fixture is empty because a row carries all a test needs; it exists as its own type so that
// the rows below attach to this suite and not to another one using DefaultsCase.
class ConvZoneDefaults : public ::testing::TestWithParam<DefaultsCase> {};

// The object is bound to an empty store under number 1. The property names are compared as one
// joined string, so a swapped order fails just as a missing name does. Reading the defaults must
// ask the store at least once and push nothing into it.
TEST_P(ConvZoneDefaults, EmptyStoreReportsTheDefaultsInDeclarationOrder) { ExpectDefaults(GetParam()); }

// A row lists the complete set of published names, so adding, removing or moving a property in a
// class means editing its row here. The class name becomes the test name, which GoogleTest
// requires to be unique within the suite; a second row for a class would need a longer name.
INSTANTIATE_TEST_SUITE_P(
    Classes, ConvZoneDefaults,
    ::testing::Values(
        DefaultsCase{"TPropIDCZone", New<TPropIDCZone>,
                     {{"Description", "Description"}, {"Zone_Type", "Alarm_unverified"}, {"IDC_Class", "B"},
                      {"Act_Reporting", "Account_1"}, {"Trbl_Reporting", "Account_1"}, {"NAC_Zone_1", "No"},
                      {"NAC_Zone_2", "No"}, {"NAC_Zone_3", "No"}, {"NAC_Zone_4", "No"}}},
        DefaultsCase{"TPropNACZone", New<TPropNACZone>,
                     {{"Description", "Description"}, {"Output_Type", "Pallow_with_Horn_Silence"}, {"NAC_Class", "B"},
                      {"Trbl_Reporting", "Account_1"}, {"Silenceable", "Yes"}}},
        DefaultsCase{"TPropNAC3Zone", New<TPropNAC3Zone>,
                     {{"Description", "Description"}, {"Output_Type", "Pallow_with_Horn_Silence"}, {"NAC_Class", "B"},
                      {"Trbl_Reporting", "Account_1"}, {"Silenceable", "Yes"}}},
        DefaultsCase{"TPropIDCEvent", New<TPropIDCEvent>,
                     {{"Event", ""}, {"CID", "110"}, {"_42_Event_Digit_1", "1"}, {"_42_Event_Digit_2", "2"}}},
        DefaultsCase{"TPropSystemEvent", New<TPropSystemEvent>,
                     {{"Event", ""}, {"CID", "31"}, {"_42_Event_Digit_1", "6"}, {"_42_Event_Digit_2", "9"},
                      {"Account", "Account_1"}}},
        DefaultsCase{"TPropNACEvent", New<TPropNACEvent>,
                     {{"Event", ""}, {"CID", "110"}, {"_42_Event_Digit_1", "1"}, {"_42_Event_Digit_2", "2"}}},
        DefaultsCase{"TPropRestoreEvent", New<TPropRestoreEvent>,
                     {{"Event", ""}, {"NAC_42_Restore_First_Digit", "D"}, {"IDC_42_Restore_First_Digit", "E"},
                      {"System_42_Restore_First_Digit", "D"}}},
        DefaultsCase{"TPropBanner", New<TPropBanner>, {{"Line_1", ""}, {"Line_2", ""}}}),
    [](const auto& info) { return std::string(info.param.cls); });

class ConvZoneLengths : public ::testing::TestWithParam<LengthCase> {};

// The message is compared even where the row gives "", so a length without a message of its own
// has to answer with an empty text.
TEST_P(ConvZoneLengths, LengthsAndTheirMessage) { ExpectLength(GetParam()); }

// Messages are matched exactly, letter case included: digit 1 says "event" and digit 2 says
// "Event". Several classes have more than one row, so the test name joins class and property, as
// in IDCEvent_CID.
INSTANTIATE_TEST_SUITE_P(
    Limits, ConvZoneLengths,
    ::testing::Values(
        LengthCase{"IDCZone", New<TPropIDCZone>, "Description", NoMinLength, 16, ""},
        LengthCase{"NACZone", New<TPropNACZone>, "Description", NoMinLength, 16, ""},
        LengthCase{"IDCEvent", New<TPropIDCEvent>, "CID", 3, 3, "CID must have a length of 3 digits"},
        LengthCase{"IDCEvent", New<TPropIDCEvent>, "_42_Event_Digit_1", 1, 1,
                   "4/2 event digit 1 must have a length of 1 digit"},
        LengthCase{"IDCEvent", New<TPropIDCEvent>, "_42_Event_Digit_2", 1, 1,
                   "4/2 Event digit 2 must have a length of 1 digit"},
        LengthCase{"SystemEvent", New<TPropSystemEvent>, "CID", 3, 3, "CID must have a length of 3 digits"},
        LengthCase{"NACEvent", New<TPropNACEvent>, "_42_Event_Digit_2", 1, 1,
                   "4/2 Event digit 2 must have a length of 1 digit"},
        LengthCase{"RestoreEvent", New<TPropRestoreEvent>, "NAC_42_Restore_First_Digit", 1, 1, ""},
        LengthCase{"RestoreEvent", New<TPropRestoreEvent>, "IDC_42_Restore_First_Digit", 1, 1, ""},
        LengthCase{"RestoreEvent", New<TPropRestoreEvent>, "System_42_Restore_First_Digit", 1, 1, ""},
        LengthCase{"Banner", New<TPropBanner>, "Line_1", NoMinLength, 16, ""},
        LengthCase{"Banner", New<TPropBanner>, "Line_2", NoMinLength, 16, ""}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

TEST(ConvZones, CaptionsValueTextsBaseTypesAndReadOnlyRows)
{
    // No store is bound in this test: captions, value texts, base types and row lists are asked of
    // bare objects. The tables below hold plain pointers into these owners, which therefore have
    // to live until the end of the test.
    std::unique_ptr<TPropBase> idc(New<TPropIDCZone>()), nac(New<TPropNACZone>()), nac3(New<TPropNAC3Zone>()),
        idcEvent(New<TPropIDCEvent>()), sysEvent(New<TPropSystemEvent>()), nacEvent(New<TPropNACEvent>()),
        restore(New<TPropRestoreEvent>());

    // The third column is the stored spelling and the fourth the text shown for it. "Both" is
    // shown as "Account 1 & 2", for instance, while the store keeps "Both".
    struct ValueText { TPropBase* p; const char* prop; const char* value; const char* text; } texts[] = {
        {idc.get(), "Act_Reporting", "Both", "Account 1 & 2"},  {idc.get(), "Trbl_Reporting", "Both", "Account 1 & 2"},
        {idc.get(), "Zone_Type", "WaterFlow_No_Retard", "WaterFlow No Retard"},
        {nac.get(), "Trbl_Reporting", "Both", "Account 1 & 2"}, {nac.get(), "Output_Type", "Temporal", "Temporal (3-3-3)"},
        {sysEvent.get(), "Account", "Both", "Account 1 & 2"},
    };
    for (const ValueText& t : texts)
        EXPECT_EQ(S(t.p->DisplayValue(t.prop, t.value)), std::string(t.text)) << t.prop << "-" << t.value;

    // A C++ identifier can hold no slash and cannot start with a digit, hence _42_Event_Digit_1
    // for the caption "4/2 Event Digit 1". The two digits differ in base type: the first is btHex,
    // the second btZone.
    struct Caption { TPropBase* p; const char* prop; const char* caption; TBaseType type; } captions[] = {
        {idcEvent.get(), "CID", "CID", TBaseType::btCID},
        {idcEvent.get(), "_42_Event_Digit_1", "4/2 Event Digit 1", TBaseType::btHex},
        {idcEvent.get(), "_42_Event_Digit_2", "4/2 Event Digit 2", TBaseType::btZone},
        {sysEvent.get(), "_42_Event_Digit_2", "4/2 Event Digit 2", TBaseType::btZone},
        {nacEvent.get(), "_42_Event_Digit_1", "4/2 Event Digit 1", TBaseType::btHex},
        {restore.get(), "NAC_42_Restore_First_Digit", "NAC 4/2 Restore Digit 1", TBaseType::btHex},
        {restore.get(), "IDC_42_Restore_First_Digit", "IDC 4/2 Restore Digit 1", TBaseType::btHex},
        {restore.get(), "System_42_Restore_First_Digit", "System 4/2 Restore Digit 1", TBaseType::btHex},
    };
    for (const Caption& c : captions) {
        EXPECT_EQ(S(c.p->DisplayDesc(c.prop)), std::string(c.caption)) << c.prop;
        EXPECT_EQ(c.p->BaseType(c.prop), c.type) << c.prop;
    }

    // The event's name is a read-only row in these four classes; the help prefix in the failure
    // text tells which of them broke the rule.
    for (TPropBase* event : {idcEvent.get(), sysEvent.get(), nacEvent.get(), restore.get()})
        EXPECT_TRUE(event->IsDisable("Event")) << S(event->HelpPrefix());
    EXPECT_FALSE(nac->IsDisable("NAC_Class")) << "the circuits of the larger models choose their class";
    EXPECT_TRUE(nac3->IsDisable("NAC_Class")) << "the three-zone model's circuits have a fixed class";
    // Read-only does not mean hidden: NAC_Class keeps its place among the rows although it cannot
    // be edited here.
    EXPECT_EQ(Rows(nac3.get()), "Description Output_Type NAC_Class Trbl_Reporting Silenceable");
}

// Each indexed object reads and writes under its own item number through its own pair.
class ConvIndexedEvents : public ::testing::TestWithParam<IndexedCase> {};

// Follows one property through a write and a read. For TPropIDCZone with number 7, the write must
// push "7:Zone_Type=Supervisory_Latching" and the read must pull "7:Zone_Type".
TEST_P(ConvIndexedEvents, CarryTheItemNumber)
{
    const IndexedCase& c = GetParam();
    auto p = Make(c.make);
    TextStore store;
    // For a banner Bind ignores the number, since the object takes it from the line written.
    // Banner rows must therefore give 1 for Line_1 and 2 for Line_2.
    store.Bind(p.get(), c.number);
    SetPropText(p.get(), c.prop, c.value);
    const QString tag = QString::number(c.number) + ':' + c.prop;
    // The plain pair records its pushes without a number, so this comparison also fails if the
    // write goes there, or to both pairs.
    EXPECT_EQ(S(store.pushes.join(' ')), S(tag + '=' + c.value));
    EXPECT_EQ(S(store.updates.join(' ')), std::string(c.prop));

    // Put replaces the text just written under the same key, so the object's own field is the one
    // place left that still holds the value.
    store.Put(c.number, c.prop, "");
    // Forgets any pulls made so far, so that the check below counts those of this single read.
    store.pulls.clear();
    EXPECT_EQ(S(GetPropText(p.get(), c.prop)), std::string(c.value)) << "an empty stored text keeps the field";
    EXPECT_EQ(S(store.pulls.join(' ')), S(tag));
}

// Each value differs from the class's default in the table above. With an equal value, the read
// after the stored text is emptied could not tell a kept field from one that fell back to its
// default. The property is part of the test name because TPropBanner has two rows.
INSTANTIATE_TEST_SUITE_P(
    Classes, ConvIndexedEvents,
    ::testing::Values(IndexedCase{"TPropIDCZone", New<TPropIDCZone>, 7, "Zone_Type", "Supervisory_Latching"},
                      IndexedCase{"TPropNACZone", New<TPropNACZone>, 3, "Silenceable", "No"},
                      IndexedCase{"TPropNAC3Zone", New<TPropNAC3Zone>, 2, "Description", "Bells"},
                      IndexedCase{"TPropIDCEvent", New<TPropIDCEvent>, 4, "CID", "111"},
                      IndexedCase{"TPropSystemEvent", New<TPropSystemEvent>, 12, "Account", "Both"},
                      IndexedCase{"TPropNACEvent", New<TPropNACEvent>, 2, "_42_Event_Digit_2", "5"},
                      IndexedCase{"TPropRestoreEvent", New<TPropRestoreEvent>, 3, "IDC_42_Restore_First_Digit", "F"},
                      IndexedCase{"TPropBanner", New<TPropBanner>, 2, "Line_2", "Main Lobby"},
                      IndexedCase{"TPropBanner", New<TPropBanner>, 1, "Line_1", "Acme Fire"}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

// Both classes derive from TPropIDCEvent and so carry its pair of events besides their own.
// Traffic on the inherited pair would file their settings as those of an IDC event.
TEST(ConvEvents, SystemAndNACEventsUseOnlyTheirOwnPair)
{
    std::unique_ptr<TPropSystemEvent> sys(CreateProp<TPropSystemEvent>(nullptr));
    std::unique_ptr<TPropNACEvent> nac(CreateProp<TPropNACEvent>(nullptr));
    TextStore own, inherited;
    // Bind tries the two derived classes before TPropIDCEvent, so these calls fill the derived
    // pairs and leave the inherited one unset. One store can serve both objects because its keys
    // start with the numbers 5 and 6.
    own.Bind(sys.get(), 5);
    own.Bind(nac.get(), 6);
    // The casts to the base class reach the inherited pair, which is given a store of its own so
    // that any use of it shows up.
    for (TPropIDCEvent* e : {static_cast<TPropIDCEvent*>(sys.get()), static_cast<TPropIDCEvent*>(nac.get())}) {
        e->OnSetIDCEvent = inherited.Setter();
        e->OnGetIDCEvent = inherited.Getter();
    }
    own.Put(5, "CID", "302");
    sys->SetAccount(TAccountType::Account_2);
    nac->Set_42_Event_Digit_1("8");
    EXPECT_EQ(S(sys->CID()), "302");
    // The pushes stand in call order, and the enumeration value is sent by its name.
    EXPECT_EQ(S(own.pushes.join(' ')), "5:Account=Account_2 6:_42_Event_Digit_1=8");
    EXPECT_TRUE(inherited.pushes.isEmpty());
    EXPECT_TRUE(inherited.pulls.isEmpty());
}

TEST(ConvBanner, EachLineUsesItsNumberAndReportsItsNewText)
{
    std::unique_ptr<TPropBanner> banner(CreateProp<TPropBanner>(nullptr));
    TextStore store;
    // The number stays 0 here and has no effect on a banner. Binding has to come first, because it
    // sets OnSetLCD and OnUpdate, which are replaced below; its getter stays in use.
    store.Bind(banner.get());
    QStringList events;
    banner->OnSetLCD = [&](int n, const QString& name, const QString& text) {
        // Name and text are filled in by one call, so a percent sign in the text would not be
        // taken for another placeholder.
        events << QStringLiteral("set %1 %2 %3").arg(n).arg(name, text);
        return true;
    };
    banner->OnUpdate = [&](TPropBase*, const QString& name) {
        events << "update " + name;
        return true;
    };
    banner->OnUpdateLCD = [&](int n, const QString& text) { events << QStringLiteral("lcd %1 %2").arg(n).arg(text); };

    banner->SetLine_1("ACME FIRE");
    // One shared list records all three events, which fixes their order: the text is stored, then
    // the update is announced, then the faceplate gets it.
    EXPECT_EQ(S(events.join('|')), "set 1 Line_1 ACME FIRE|update Line_1|lcd 1 ACME FIRE");

    // The text goes straight into the store, past the banner, so the banner can learn of it only
    // by reading.
    store.Put(2, "Line_2", "WEST WING");
    store.pulls.clear();
    events.clear();
    EXPECT_EQ(S(banner->Line_2()), "WEST WING");
    // Reading a line also leaves its number in LCDNum.
    EXPECT_EQ(banner->LCDNum, 2);
    EXPECT_EQ(S(store.pulls.join(' ')), "2:Line_2");
    // The refresh from the store runs the setter: the faceplate follows, nothing is pushed back.
    EXPECT_EQ(S(events.join('|')), "lcd 2 WEST WING");
}

TEST(ConvEvents, HelpTopicsOfEvents)
{
    // The location is shared by all objects; this guard puts the previous one back when the test
    // ends, so other tests do not see it.
    TopicsAt topics("/h/EMBED.chm::\\Embedded_Topics\\");
    std::unique_ptr<TPropBase> sys(New<TPropSystemEvent>()), idc(New<TPropIDCEvent>()), nac(New<TPropNACEvent>()),
        restore(New<TPropRestoreEvent>());
    TextStore store;
    // The system event alone needs a store, because the topic for its Event row contains the
    // stored event name, AC_Failure.
    store.Bind(sys.get(), 1);
    store.Put(1, "Event", "AC_Failure");
    const std::string base = "its:/h/EMBED.chm::\\Embedded_Topics\\TOR_CONV/";
    // An underscore joins prefix and property, but a name that begins with one gets no second:
    // Event_System with _42_Event_Digit_2 gives Event_System_42_Event_Digit_2. The last row shows
    // that a space is kept as it is.
    struct Case { TPropBase* p; const char* prop; std::string file; } cases[] = {
        {sys.get(), "Event", base + "Event_System_AC_Failure_Event.HTM"},
        {sys.get(), "_42_Event_Digit_2", base + "Event_System_42_Event_Digit_2.HTM"},
        {sys.get(), "Account", base + "Event_System_Account.HTM"},
        {idc.get(), "CID", base + "Event_IDC_CID.HTM"},
        {nac.get(), "_42_Event_Digit_1", base + "Event_NAC_42_Event_Digit_1.HTM"},
        {restore.get(), "NAC_42_Restore_First_Digit", base + "Event_Restore_NAC_42_Restore_First_Digit.HTM"},
        {restore.get(), "Event", base + "Event_Restore_Event.HTM"},
        {restore.get(), "Two Words", base + "Event_Restore_Two Words.HTM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(c.p->HelpFileName(c.prop)), c.file) << c.prop;
}

// A panel model may put a rule of its own on the zone class; it runs on writes and refreshes.
class ClassRuleZone : public TPropIDCZone {
public:
    using TPropIDCZone::TPropIDCZone;
    // Property writes by name and refreshes from the store both arrive here through the virtual
    // call. An override has to pass the value on to the base setter, which does the actual
    // setting.
    void SetIDC_Class(const TClassType& value) override
    {
        ++runs;
        TPropIDCZone::SetIDC_Class(value);
    }
    int runs = 0;
};

TEST(ConvZones, ZoneClassSetterCanBeExtended)
{
    std::unique_ptr<ClassRuleZone> zone(CreateProp<ClassRuleZone>(nullptr));
    TextStore store;
    store.Bind(zone.get(), 1);
    SetPropText(zone.get(), "IDC_Class", "A");
    store.Put(1, "IDC_Class", "B");
    // This one read pulls "B" over the "A" written before and hands it to the setter, which is the
    // second run. A further read in this test could raise the count.
    EXPECT_EQ(zone->IDC_Class(), TClassType::B);
    EXPECT_EQ(zone->runs, 2);
}

} // namespace
