// Panel, zones, NAC circuits, events and banner of the Vox panels.

#include "ConvTestSupport.h"

#include "core/PropVoxBanner.h"
#include "core/PropPanel.h"
#include "core/PropVoxPanel.h"

using namespace zel;
using namespace zel::test;

namespace {

// The list gives 15 inherited properties and then the seven of the Vox panel, in declaration
// order. It is longer than the list of visible rows because hidden properties and one left out of
// the row order keep their defaults.
const std::vector<PropDefault> kPanelDefaults = {
    {"Model", "TorA"}, {"Panel_Name", ""}, {"Version", "1"}, {"Dialer_Version", "1"}, {"Revision_Level", "1"},
    {"Marketplace", "US"}, {"Daylight_Saving_Time", "Yes"}, {"Auto_Signal_Silence", "asOff"},
    {"Aux_Power_Reset", "No"}, {"Start_Date", ""}, {"Last_Modified", ""}, {"Reset_Inhibit", "ssOff"},
    {"Passcode", ""}, {"Old_Passcode", ""}, {"Dialer_Model", "TORDACT"},
    // the Vox panel's own
    {"AC_Fail_Delay", "3"}, {"Panel_Operating_Mode", "FACP"}, {"Enable_Passcode", "No"}, {"Auto_NAC_Silence", "0"},
    {"RRM_Mode", "Common_Alarm"}, {"WaterFlow_Delay", "wd0"}, {"Disable_Lockout", "loNone"}};

// The IDC and NAC events have exactly these properties; the system event adds Account at the end.
// A change here therefore alters the expectation for three classes.
const std::vector<PropDefault> kEventDefaults = {{"Event", ""},          {"CID", "110"},
                                                 {"Act_42_Digit_1", "1"}, {"Act_42_Digit_2", "1"},
                                                 {"Res_42_Digit_1", "1"}, {"Res_42_Digit_2", "1"}};

// Works on its own copy, so the shared event list is still intact for the classes that use it
// without an addition.
std::vector<PropDefault> With(std::vector<PropDefault> list, PropDefault extra)
{
    list.push_back(extra);
    return list;
}

class VoxDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(VoxDefaults, EmptyStoreReportsTheDefaultsInDeclarationOrder) { ExpectDefaults(GetParam()); }

// Two defaults are easy to mistake: an IDC zone describes itself with the word "Description" while
// a NAC circuit starts blank, and troubles are reported to Account_1 by the zone but to None by
// the circuit.
INSTANTIATE_TEST_SUITE_P(
    Classes, VoxDefaults,
    ::testing::Values(
        DefaultsCase{"TPropVoxPanel", New<TPropVoxPanel>, kPanelDefaults},
        DefaultsCase{"TPropVoxIDCZone", New<TPropVoxIDCZone>,
                     {{"Description", "Description"}, {"Zone_Type", "ppAlarm_unverified"}, {"IDC_Class", "B"},
                      {"Act_Reporting", "Account_1"}, {"Trbl_Reporting", "Account_1"}, {"NAC_Zone_1", "No"},
                      {"NAC_Zone_2", "No"}, {"NAC_Zone_3", "No"}, {"NAC_Zone_4", "No"}, {"Coder1", "0"},
                      {"Coder2", "0"}, {"Coder3", "0"}, {"Coder4", "0"}, {"Matrix_RRM_Relay", "0"},
                      {"Service_Detector_Enable", "No"}, {"Non_Latching", "No"}}},
        DefaultsCase{"TPropVoxNACZone", New<TPropVoxNACZone>,
                     {{"Description", ""}, {"Output_Type", "ppContinuous"}, {"NAC_Class", "ppB"},
                      {"Trbl_Reporting", "None"}, {"Silenceable", "No"}}},
        DefaultsCase{"TPropVoxIDCEvent", New<TPropVoxIDCEvent>, kEventDefaults},
        DefaultsCase{"TPropVoxSystemEvent", New<TPropVoxSystemEvent>, With(kEventDefaults, {"Account", "Account_1"})},
        DefaultsCase{"TPropVoxNACEvent", New<TPropVoxNACEvent>, kEventDefaults},
        DefaultsCase{"TPropVoxBanner", New<TPropVoxBanner>, {{"Line_1", ""}, {"Line_2", ""}}}),
    [](const auto& info) { return std::string(info.param.cls); });

class VoxRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(VoxRanges, LimitsAndTheirFormattedMessage) { ExpectRange(GetParam()); }

// The coder cases share a general message that does not name the row, while the other limits name
// theirs. Auto_NAC_Silence is reported as "Auto Signal Silence", the same wording as its caption.
INSTANTIATE_TEST_SUITE_P(
    Limits, VoxRanges,
    ::testing::Values(
        RangeCase{"Panel", New<TPropVoxPanel>, "AC_Fail_Delay", 0, 15, "AC Fail Delay value must be between 0 and 15"},
        RangeCase{"Panel", New<TPropVoxPanel>, "Auto_NAC_Silence", 0, 30,
                  "Auto Signal Silence value must be between 0 and 30"},
        RangeCase{"IDCZone", New<TPropVoxIDCZone>, "Coder1", 0, 15, "Value must be between 0 and 15"},
        RangeCase{"IDCZone", New<TPropVoxIDCZone>, "Coder3", 0, 15, "Value must be between 0 and 15"},
        RangeCase{"IDCZone", New<TPropVoxIDCZone>, "Coder4", 0, 15, "Value must be between 0 and 15"},
        RangeCase{"IDCZone", New<TPropVoxIDCZone>, "Matrix_RRM_Relay", 0, 5,
                  "Matrix RRM Relay value must be between 0 and 5"}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

class VoxLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(VoxLengths, LengthsAndTheirMessage) { ExpectLength(GetParam()); }

// Lengths count characters and work beside the value ranges: two characters are enough for a coder
// value up to 15, and one for a relay value up to 5. Where minimum and maximum are equal, as for
// Passcode and CID, the text must have exactly that length. The wording "less than 33 characters"
// is the limit of 32 put another way.
INSTANTIATE_TEST_SUITE_P(
    Limits, VoxLengths,
    ::testing::Values(
        LengthCase{"Panel", New<TPropVoxPanel>, "Passcode", 4, 4, "Access code must be 4 digits long"},
        LengthCase{"Panel", New<TPropVoxPanel>, "Panel_Name", NoMinLength, 32, "Panel name must be less than 33 characters"},
        LengthCase{"IDCZone", New<TPropVoxIDCZone>, "Description", NoMinLength, 16, ""},
        LengthCase{"IDCZone", New<TPropVoxIDCZone>, "Coder1", NoMinLength, 2, ""},
        LengthCase{"IDCZone", New<TPropVoxIDCZone>, "Coder2", NoMinLength, 2, ""},
        LengthCase{"IDCZone", New<TPropVoxIDCZone>, "Matrix_RRM_Relay", NoMinLength, 1, ""},
        LengthCase{"NACZone", New<TPropVoxNACZone>, "Description", NoMinLength, 16, ""},
        LengthCase{"IDCEvent", New<TPropVoxIDCEvent>, "CID", 3, 3, "CID must have a length of 3 digits"},
        LengthCase{"IDCEvent", New<TPropVoxIDCEvent>, "Act_42_Digit_1", 1, 1,
                   "4/2 event digit 1 must have a length of 1 digit"},
        LengthCase{"IDCEvent", New<TPropVoxIDCEvent>, "Act_42_Digit_2", 1, 1,
                   "4/2 Event digit 2 must have a length of 1 digit"},
        LengthCase{"IDCEvent", New<TPropVoxIDCEvent>, "Res_42_Digit_1", 1, 1,
                   "4/2 event digit 1 must have a length of 1 digit"},
        LengthCase{"SystemEvent", New<TPropVoxSystemEvent>, "Res_42_Digit_2", 1, 1,
                   "4/2 Event digit 2 must have a length of 1 digit"},
        LengthCase{"Banner", New<TPropVoxBanner>, "Line_2", NoMinLength, 16, ""}),
    [](const auto& info) { return std::string(info.param.cls) + "_" + info.param.prop; });

// The 22 declared properties come down to 17 rows: four are hidden and Aux_Power_Reset is not
// named in the row order. The display order also differs from the declaration order, since
// Panel_Name comes before Model here and after it in the defaults.
TEST(VoxPanel, SeventeenRowsInTheirOrder)
{
    std::unique_ptr<TPropBase> panel(New<TPropVoxPanel>());
    EXPECT_EQ(Rows(panel.get()), "Panel_Name Model Version Dialer_Version Revision_Level Panel_Operating_Mode "
                                 "Marketplace Start_Date Last_Modified Enable_Passcode Passcode Reset_Inhibit "
                                 "AC_Fail_Delay Auto_NAC_Silence RRM_Mode WaterFlow_Delay Disable_Lockout");
    EXPECT_EQ(panel->PropCount(), 17);
    for (const char* hidden : {"Daylight_Saving_Time", "Auto_Signal_Silence", "Dialer_Model", "Old_Passcode"})
        EXPECT_TRUE(panel->IsHidden(hidden)) << hidden;
    // A row can be missing in two ways. IsHidden reports only the explicit one, so code that needs
    // to know what is displayed cannot rely on it alone.
    EXPECT_FALSE(panel->IsHidden("Aux_Power_Reset")) << "left out by the order, not hidden";

    // A plain conventional panel object is not affected by its Vox descendant.
    std::unique_ptr<TPropBase> conv(New<TPropPanel>());
    // The Vox panel changes row order, hidden rows and the length of the access code. These checks
    // run after a Vox panel has been created, so settings leaking into data shared with the base
    // class would show here.
    EXPECT_EQ(conv->PropCount(), 13);
    EXPECT_EQ(conv->MinLength("Passcode"), 7);
    EXPECT_EQ(S(conv->ErrorStr("Passcode", TErrorType::Len)), "Access code must be 7 digits long");
    EXPECT_FALSE(conv->IsHidden("Dialer_Model"));
}

// An access code is the panel's when it is exactly the row's digits: 7 on a plain panel, 4 on a
// Vox panel; any other stored code is named with the row and what it must hold.
TEST(VoxPanel, AccessCodesThePanelTakes)
{
    // Both panels are held through the base type, so the number of digits must come from the
    // actual object and not from the pointer's type.
    std::unique_ptr<TPropPanel> conv(CreateProp<TPropPanel>(nullptr));
    std::unique_ptr<TPropPanel> vox(CreateProp<TPropVoxPanel>(nullptr));
    struct Case {
        TPropPanel* panel;
        const char* code;
        bool taken;
    };
    // The rejected codes fail one way at a time: "123456" is one digit short, "12345678" one too
    // long, and "12a4567" and "123 567" have the right length but a character that is no digit.
    // "1234567" appears for both panels and is taken only by the plain one.
    const Case cases[] = {
        {conv.get(), "1234567", true},  {conv.get(), "12a4567", false}, {conv.get(), "123456", false},
        {conv.get(), "12345678", false}, {conv.get(), "", false},       {conv.get(), "123 567", false},
        {vox.get(), "1234", true},       {vox.get(), "123456", false},  {vox.get(), "12b4", false},
        {vox.get(), "1234567", false},
    };
    for (const Case& c : cases) {
        // The code under test is added to failure messages, because the checks below would
        // otherwise not tell which entry failed.
        SCOPED_TRACE(c.code);
        const bool plain = c.panel == conv.get();
        // IsAccessCode judges the text passed in, whatever the panel currently stores.
        EXPECT_EQ(c.panel->IsAccessCode(QString::fromLatin1(c.code)), c.taken) << (plain ? "plain" : "Vox");
        // The setter does not refuse a wrong code; the fault is found later from the stored value.
        // Both panels are reused through the loop, so each pass overwrites the code left by the
        // one before.
        c.panel->SetPasscode(QString::fromLatin1(c.code));
        // The wording ends with the same message as the row's length error. For "123456" on the
        // Vox panel it closes with "Access code must be 4 digits long".
        const QString fault = QStringLiteral("The row \"Passcode\" holds no access code the panel takes: "
                                             "Access code must be %1 digits long")
                                  .arg(plain ? 7 : 4);
        // A code that is taken gives an empty text, so callers can use emptiness as the sign of
        // success.
        EXPECT_EQ(c.panel->AccessCodeFault(), c.taken ? QString() : fault);
    }
}

TEST(VoxPanel, CaptionsAndValueTexts)
{
    std::unique_ptr<TPropBase> panel(New<TPropVoxPanel>());
    EXPECT_EQ(S(panel->DisplayDesc("Auto_NAC_Silence")), "Auto Signal Silence");
    TopicsAt topics("");
    EXPECT_EQ(S(panel->HelpFileName("RRM_Mode")), "its:TOR_VOX/Panel_RRM_Mode.HTM");
    // Value texts are not built from the names by one rule: wd0 reads "0 Second" in the singular,
    // the longer delays are plural, and loIDC_NAC gets a slash where loRemote_Disconnect gets a
    // blank.
    struct Text { const char* prop; const char* value; const char* text; } texts[] = {
        {"WaterFlow_Delay", "wd0", "0 Second"},        {"WaterFlow_Delay", "wd5", "5 Seconds"},
        {"WaterFlow_Delay", "wd45", "45 Seconds"},     {"WaterFlow_Delay", "wd150", "150 Seconds"},
        {"Disable_Lockout", "loNone", "None"},         {"Disable_Lockout", "loAll", "All"},
        {"Disable_Lockout", "loIDC_NAC", "IDC/NAC"},   {"Disable_Lockout", "loRemote_Disconnect", "Remote Disconnect"},
        {"Panel_Operating_Mode", "Sprinkler_Supervisory", "Sprinkler Supervisory"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(S(panel->DisplayValue(t.prop, t.value)), std::string(t.text)) << t.value;
}

// The two mode properties notify by two routes: the ordinary one, which SetEnableUpdate can switch
// off, and one that ignores the switch. The counts of names in the log tell the routes apart.
TEST(VoxPanel, ModeChangesAlwaysReachTheUpdateHandler)
{
    std::unique_ptr<TPropVoxPanel> panel(CreateProp<TPropVoxPanel>(nullptr));
    TextStore store;
    store.Bind(panel.get());

    panel->SetRRM_Mode(TRRMCommonMode::Matrix);
    panel->SetPanel_Operating_Mode(TPanelOperatingMode::FACom);
    panel->SetEnable_Passcode(TNoYes::Yes);
    // With updates enabled both routes fire for the modes, so each name appears twice, while
    // Enable_Passcode has only the ordinary route and appears once. A handler must therefore
    // tolerate being called twice for one change.
    EXPECT_EQ(S(store.updates.join(' ')),
              "RRM_Mode RRM_Mode Panel_Operating_Mode Panel_Operating_Mode Enable_Passcode");

    store.updates.clear();
    panel->SetEnableUpdate(false);
    panel->SetRRM_Mode(TRRMCommonMode::Common_Alarm);
    panel->SetEnable_Passcode(TNoYes::No);
    // With updates disabled the ordinary notifications are gone and the single RRM_Mode entry is
    // the one that ignores the switch.
    EXPECT_EQ(S(store.updates.join(' ')), "RRM_Mode");
    // SetEnableUpdate governs notification only; storing goes on, so no change is lost while it is
    // off.
    EXPECT_EQ(S(store.Stored(0, "Enable_Passcode")), "No") << "still pushed";

    // Refreshing from the store notifies nothing.
    panel->SetEnableUpdate(true);
    store.updates.clear();
    // The stored text is changed behind the object's back, from Common_Alarm to Matrix, and the
    // getter has to pick it up. If such a read notified, a handler that reads properties could set
    // itself off again.
    store.Put(0, "RRM_Mode", "Matrix");
    EXPECT_EQ(panel->RRM_Mode(), TRRMCommonMode::Matrix);
    EXPECT_TRUE(store.updates.isEmpty());

    // A failing handler is absorbed and the value kept.
    panel->OnUpdate = [](TPropBase*, const QString&) -> bool { throw std::runtime_error("inspector gone"); };
    EXPECT_NO_THROW(panel->SetPanel_Operating_Mode(TPanelOperatingMode::Sprinkler_Supervisory));
    EXPECT_EQ(S(store.Stored(0, "Panel_Operating_Mode")), "Sprinkler_Supervisory");
}

TEST(VoxZones, ZoneMetadata)
{
    std::unique_ptr<TPropBase> zone(New<TPropVoxIDCZone>()), nac(New<TPropVoxNACZone>());
    // Coder2, Coder3 and Coder4 have defaults but no rows, which makes 13 rows out of 16
    // properties.
    EXPECT_EQ(Rows(zone.get()), "Description Zone_Type IDC_Class Act_Reporting Trbl_Reporting NAC_Zone_1 NAC_Zone_2 "
                                "NAC_Zone_3 NAC_Zone_4 Coder1 Matrix_RRM_Relay Service_Detector_Enable Non_Latching");
    EXPECT_EQ(S(zone->DisplayDesc("IDC_Class")), "Class");
    EXPECT_EQ(S(zone->DisplayDesc("Coder1")), "Coder");
    // Only the displayed coder row has the special base type; Coder2 is an ordinary one.
    EXPECT_EQ(zone->BaseType("Coder1"), TBaseType::btCoder);
    EXPECT_EQ(zone->BaseType("Coder2"), TBaseType::btNormal);
    // The texts drop the pp prefix, but some carry wording that the name does not give, such as
    // "w/ Supervisory", "Temporal (3-3-3)" and "Account 1 & 2" for Both. They have to be looked up
    // and not derived by replacing underscores.
    struct Text { TPropBase* p; const char* prop; const char* value; const char* text; } texts[] = {
        {zone.get(), "Zone_Type", "ppAlarm_unverified", "Alarm unverified"},
        {zone.get(), "Zone_Type", "ppAlarm_verified", "Alarm verified"},
        {zone.get(), "Zone_Type", "ppWaterFlow_Retard", "WaterFlow Retard"},
        {zone.get(), "Zone_Type", "ppWaterFlow_No_Retard", "WaterFlow No Retard"},
        {zone.get(), "Zone_Type", "ppWaterFlow_Retard_with_Supervisory", "WaterFlow Retard w/ Supervisory"},
        {zone.get(), "Zone_Type", "ppWaterFlow_with_Supervisory", "WaterFlow w/ Supervisory"},
        {zone.get(), "Zone_Type", "ppSupervisory", "Supervisory"},
        {zone.get(), "Zone_Type", "ppMonitor", "Monitor"},
        {zone.get(), "Zone_Type", "ppRemote_Silence_Drill", "Remote Silence Drill"},
        {zone.get(), "Zone_Type", "ppRemote_AC_Fail", "Remote AC Fail"},
        {zone.get(), "Zone_Type", "ppCross_Zone_Alarm", "Cross Zone Alarm"},
        {zone.get(), "Act_Reporting", "Both", "Account 1 & 2"},
        {nac.get(), "Output_Type", "ppContinuous", "Continuous"},
        {nac.get(), "Output_Type", "ppTemporal", "Temporal (3-3-3)"},
        {nac.get(), "Output_Type", "ppPallow", "Pallow"},
        {nac.get(), "Output_Type", "ppPallow_AV_Silence", "Pallow AV Silence"},
        {nac.get(), "Output_Type", "ppCoder", "Coder"},
        {nac.get(), "Output_Type", "ppCity_Tie", "City Tie"},
        {nac.get(), "NAC_Class", "ppA", "A"},
        {nac.get(), "NAC_Class", "ppB", "B"},
        {nac.get(), "NAC_Class", "ppParallel", "Parallel"},
        {nac.get(), "Trbl_Reporting", "Both", "Account 1 & 2"},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(S(t.p->DisplayValue(t.prop, t.value)), std::string(t.text)) << t.value;
        // The reverse lookup needs a distinct text for each value of a property; two values with
        // one text could not both be found again.
        EXPECT_EQ(S(t.p->Value(t.prop, t.text)), std::string(t.value));
    }
    // A panel model can take the cross-zone type away from one zone.
    zone->HideEnum("Zone_Type", "ppCross_Zone_Alarm");
    EXPECT_TRUE(zone->IsEnumHidden("Zone_Type", "ppCross_Zone_Alarm"));
}

// The silence rule of a Vox NAC circuit, applied on each read of the output type.
struct SilenceCase {
    const char* output;
    const char* nacClass;
    // Whether the Silenceable row is disabled before the read. It shows if the rule enables the
    // row, disables it or leaves it alone.
    bool disabledBefore;
    const char* silenceable; // what the circuit reports afterwards
    bool disabledAfter;
    // Whether the read itself writes Silenceable=No back to the store.
    bool pushesSilenceable;
};
void PrintTo(const SilenceCase& c, std::ostream* os)
{
    *os << c.output << "/" << c.nacClass << (c.disabledBefore ? ", row disabled before" : "");
}

class VoxSilenceRule : public ::testing::TestWithParam<SilenceCase> {};

// A read with side effects is tested: getting Output_Type adjusts another row and may write to the
// store. The store is filled before that read, since the rule works on the type and class found
// there.
TEST_P(VoxSilenceRule, ReadingTheOutputTypeSetsTheSilenceableRow)
{
    const SilenceCase& c = GetParam();
    std::unique_ptr<TPropVoxNACZone> nac(CreateProp<TPropVoxNACZone>(nullptr));
    TextStore store;
    store.Bind(nac.get(), 4);
    store.Put(4, "Output_Type", c.output);
    store.Put(4, "NAC_Class", c.nacClass);
    // Starting from Yes means that a No found afterwards can only have come from the rule.
    store.Put(4, "Silenceable", "Yes");
    if (c.disabledBefore)
        nac->Disable("Silenceable");

    // This read triggers the rule, so it must come before the checks on Silenceable.
    EXPECT_EQ(S(GetPropText(nac.get(), "Output_Type")), std::string(c.output));
    EXPECT_EQ(nac->IsDisable("Silenceable"), c.disabledAfter);
    EXPECT_EQ(S(GetPropText(nac.get(), "Silenceable")), std::string(c.silenceable));
    // The log is searched and not compared as a whole, so pushes other than this one do not matter
    // to the case.
    EXPECT_EQ(store.pushes.contains("4:Silenceable=No"), c.pushesSilenceable) << S(store.pushes.join(' '));
}

// Three outcomes are covered. City Tie and coder outputs force No and disable the row. Temporal or
// continuous output with class B enables the row and keeps the stored Yes. The class A and
// parallel cases leave the row as it was: ppPallow with ppParallel appears twice, and the row
// stays disabled in one and enabled in the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoxSilenceRule,
    ::testing::Values(SilenceCase{"ppCity_Tie", "ppB", false, "No", true, true},
                      SilenceCase{"ppCoder", "ppA", false, "No", true, true},
                      SilenceCase{"ppTemporal", "ppB", true, "Yes", false, false},
                      SilenceCase{"ppContinuous", "ppB", false, "Yes", false, false},
                      SilenceCase{"ppTemporal", "ppA", true, "Yes", true, false},
                      SilenceCase{"ppPallow", "ppParallel", true, "Yes", true, false},
                      SilenceCase{"ppPallow", "ppParallel", false, "Yes", false, false}),
    [](const auto& info) {
        // The earlier state of the row is part of the name because the two ppPallow cases would
        // otherwise share one, and test names must be unique.
        return std::string(info.param.output) + "_" + info.param.nacClass
            + (info.param.disabledBefore ? "_RowDisabledBefore" : "_RowEnabledBefore");
    });

// Output_Type and NAC_Class notify even while updates are switched off, as the panel's modes do;
// Description follows the switch and stays silent.
TEST(VoxZones, NACCircuitChangesAlwaysReachTheUpdateHandler)
{
    std::unique_ptr<TPropVoxNACZone> nac(CreateProp<TPropVoxNACZone>(nullptr));
    TextStore store;
    store.Bind(nac.get(), 2);
    nac->SetEnableUpdate(false);
    nac->SetOutput_Type(TVoxOutputType::ppTemporal);
    nac->SetNAC_Class(TVoxClassType::ppA);
    nac->SetDescription("Horns");
    EXPECT_EQ(S(store.updates.join(' ')), "Output_Type NAC_Class");
    nac->SetEnableUpdate(true);
    store.updates.clear();
    nac->SetNAC_Class(TVoxClassType::ppB);
    // With the switch on, one change is announced twice, once by each route.
    EXPECT_EQ(S(store.updates.join(' ')), "NAC_Class NAC_Class");
    // Only the update log was cleared, so all four pushes are still here, including those made
    // while notifications were off.
    EXPECT_EQ(S(store.pushes.join(' ')), "2:Output_Type=ppTemporal 2:NAC_Class=ppA 2:Description=Horns 2:NAC_Class=ppB");
}

TEST(VoxEvents, BaseTypesAndCaptions)
{
    std::unique_ptr<TPropBase> idc(New<TPropVoxIDCEvent>()), sys(New<TPropVoxSystemEvent>()), nac(New<TPropVoxNACEvent>());
    // The second digit depends on the kind of event: it is a zone digit for IDC and NAC events and
    // a hexadecimal one for system events. The first digit is hexadecimal for the IDC event
    // checked here.
    struct Case { TPropBase* p; const char* prop; TBaseType type; } cases[] = {
        {idc.get(), "CID", TBaseType::btNormal},           {idc.get(), "Act_42_Digit_1", TBaseType::btHex},
        {idc.get(), "Act_42_Digit_2", TBaseType::btZone},  {idc.get(), "Res_42_Digit_1", TBaseType::btHex},
        {idc.get(), "Res_42_Digit_2", TBaseType::btZone},  {sys.get(), "Act_42_Digit_2", TBaseType::btHex},
        {sys.get(), "Res_42_Digit_2", TBaseType::btHex},   {nac.get(), "Act_42_Digit_2", TBaseType::btZone},
    };
    // The help prefix in the message tells which of the three objects failed, since they share
    // property names.
    for (const Case& c : cases)
        EXPECT_EQ(c.p->BaseType(c.prop), c.type) << S(c.p->HelpPrefix()) << c.prop;
    EXPECT_EQ(S(idc->DisplayDesc("Act_42_Digit_1")), "Act 4/2 Digit 1");
    EXPECT_EQ(S(idc->DisplayDesc("Res_42_Digit_2")), "Res 4/2 Digit 2");
    EXPECT_EQ(S(sys->DisplayValue("Account", "Both")), "Account 1 & 2");
    // The Event row is disabled in each of the three classes. This does not stop code from setting
    // it, as the help topic test does with Ground_Fault.
    for (TPropBase* e : {idc.get(), sys.get(), nac.get()})
        EXPECT_TRUE(e->IsDisable("Event"));
}

class VoxIndexedEvents : public ::testing::TestWithParam<IndexedCase> {};

// The item number given at binding must go with both directions of traffic. For the first case the
// tag is "10:Matrix_RRM_Relay", and the push adds "=4".
TEST_P(VoxIndexedEvents, CarryTheItemNumber)
{
    const IndexedCase& c = GetParam();
    auto p = Make(c.make);
    TextStore store;
    store.Bind(p.get(), c.number);
    SetPropText(p.get(), c.prop, c.value);
    const QString tag = QString::number(c.number) + ':' + c.prop;
    EXPECT_EQ(S(store.pushes.join(' ')), S(tag + '=' + c.value));
    store.pulls.clear();
    // The stored text is emptied, so the value read back has to be the one the object still holds,
    // while the pull shows that the store was asked all the same.
    store.Put(c.number, c.prop, "");
    EXPECT_EQ(S(GetPropText(p.get(), c.prop)), std::string(c.value));
    // A read may pull other rows as well, so the log is searched for the tag and not compared as a
    // whole.
    EXPECT_TRUE(store.pulls.contains(tag)) << S(store.pulls.join(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, VoxIndexedEvents,
    ::testing::Values(IndexedCase{"TPropVoxIDCZone", New<TPropVoxIDCZone>, 10, "Matrix_RRM_Relay", "4"},
                      IndexedCase{"TPropVoxNACZone", New<TPropVoxNACZone>, 4, "NAC_Class", "ppParallel"},
                      IndexedCase{"TPropVoxIDCEvent", New<TPropVoxIDCEvent>, 6, "Res_42_Digit_1", "3"},
                      IndexedCase{"TPropVoxSystemEvent", New<TPropVoxSystemEvent>, 22, "Account", "Account_2"},
                      IndexedCase{"TPropVoxNACEvent", New<TPropVoxNACEvent>, 2, "CID", "321"},
                      IndexedCase{"TPropVoxBanner", New<TPropVoxBanner>, 2, "Line_2", "EAST"}),
    [](const auto& info) { return std::string(info.param.cls); });

// System and NAC events derive from the IDC event and so also carry its pair of handlers. Traffic
// through that pair would mix their values with those of IDC events of the same number.
TEST(VoxEvents, SystemAndNACEventsUseOnlyTheirOwnPair)
{
    std::unique_ptr<TPropVoxSystemEvent> sys(CreateProp<TPropVoxSystemEvent>(nullptr));
    std::unique_ptr<TPropVoxNACEvent> nac(CreateProp<TPropVoxNACEvent>(nullptr));
    TextStore own, inherited;
    own.Bind(sys.get(), 3);
    own.Bind(nac.get(), 1);
    // The casts give the list a single element type, without which the loop would not compile, and
    // they reach the pair declared in the base class. It is attached to a second store after
    // binding, so a call through it would leave a trace there.
    for (TPropVoxIDCEvent* e : {static_cast<TPropVoxIDCEvent*>(sys.get()), static_cast<TPropVoxIDCEvent*>(nac.get())}) {
        e->OnSetIDCEvent = inherited.Setter();
        e->OnGetIDCEvent = inherited.Getter();
    }
    sys->SetCID("350");
    nac->SetAct_42_Digit_1("A");
    // One store serves both objects, and the item numbers 3 and 1 keep their entries apart.
    EXPECT_EQ(S(own.pushes.join(' ')), "3:CID=350 1:Act_42_Digit_1=A");
    EXPECT_TRUE(inherited.pushes.isEmpty());
    EXPECT_TRUE(inherited.pulls.isEmpty());
}

TEST(VoxEvents, HelpTopicsUseTheVoxFolder)
{
    TopicsAt topics("");
    std::unique_ptr<TPropBase> sys(New<TPropVoxSystemEvent>()), idc(New<TPropVoxIDCEvent>()),
        nac(New<TPropVoxNACEvent>()), banner(New<TPropVoxBanner>());
    // For the Event row the topic depends on the value: Ground_Fault gives
    // Event_System_Ground_Fault_Event. The other rows checked here use their prefix and the
    // property name, so the value has to be set before this topic is asked for.
    SetPropText(sys.get(), "Event", "Ground_Fault");
    EXPECT_EQ(S(sys->HelpFileName("Event")), "its:TOR_VOX/Event_System_Ground_Fault_Event.HTM");
    EXPECT_EQ(S(idc->HelpFileName("Act_42_Digit_2")), "its:TOR_VOX/Event_IDC_Act_42_Digit_2.HTM");
    EXPECT_EQ(S(nac->HelpFileName("CID")), "its:TOR_VOX/Event_NAC_CID.HTM");
    EXPECT_EQ(S(banner->HelpFileName("Line_1")), "its:TOR_VOX/BANNER_Line_1.HTM");
}

} // namespace
