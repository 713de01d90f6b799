// The Vox panel object: every model from its template, every mapped property through the panel
// object and the file and back, the prefixed enumerations, the cross-zone interlock, the file
// operations with their refusals and the status document.

#include "ConvPanelFixture.h"

#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropDialerConfig.h"
#include "core/PropPanelContact.h"
#include "core/PropRemoteModule.h"
#include "core/PropVoxDialer.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxSystemEvent.h"

using namespace zel;
using namespace zel::test;

namespace {

// An unchecked cast: it holds only for a panel that was opened as a TVoxPanel. The accessors of
// the round-trip table need it because they are handed the base class.
TVoxPanel& Vox(TPanelBase& p) { return static_cast<TVoxPanel&>(p); }

// ---- every Vox file model from its template ----

struct VoxModelCase {
    // Selects both the template the file is made from and the model it is opened as.
    TPanelType type;
    int idcZones;
    int nacZones;
    TAddrACFailDelay acFailDelay;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// VoxModelCase. Without it a failure would print the bytes of the structure.
void PrintTo(const VoxModelCase& c, std::ostream* os) { *os << EnumToStr(c.type).toStdString(); }

// Adds the parameter to a fixture that other tests here use without one, hence WithParamInterface
// and not TestWithParam.
class VoxModel : public ConvPanelFiles, public ::testing::WithParamInterface<VoxModelCase> {};

// Reads a fresh file of each model through the property objects. What differs between the models
// comes from the case; the numbers written out in the body hold for all nine.
TEST_P(VoxModel, OpensFromItsTemplateWithItsCountsAndDefaults)
{
    const VoxModelCase& c = GetParam();
    // The file is made from the template of the same model, so a failure points to the template or
    // to its reading and not to a mismatch of the two.
    auto panel = Open<TVoxPanel>(c.type, NewPanelFile(QStringLiteral("V1"), c.type));
    EXPECT_EQ(panel->NumIDCZones(), c.idcZones);
    EXPECT_EQ(panel->NumNACZones(), c.nacZones);
    EXPECT_EQ(panel->Panel_Type(), c.type) << "the model text of the template";
    // The event counts are the same for small and large models; they do not grow with the zones.
    EXPECT_EQ(panel->PropSystemEvents().size(), 22u);
    EXPECT_EQ(panel->PropIDCEvents().size(), 6u);
    EXPECT_EQ(panel->PropNACEvents().size(), 2u);
    // A Vox panel holds no restore events, and asking for one throws instead of giving a null
    // pointer. Code shared with other panels has to look at the list first.
    EXPECT_TRUE(panel->PropRestoreEvents().empty());
    EXPECT_THROW(panel->GetPropRestoreEvent(1), std::out_of_range);

    TPropVoxPanel* p = panel->PropPanel();
    EXPECT_EQ(p->Passcode(), QLatin1String(VoxAccessCodeDefault));
    EXPECT_EQ(p->Passcode().size(), 4);
    EXPECT_EQ(p->WaterFlow_Delay(), TppWaterFlowDelay::wd15);
    EXPECT_EQ(p->Disable_Lockout(), TDisableLockOut::loNone);
    EXPECT_EQ(p->AC_Fail_Delay(), 3);
    EXPECT_EQ(p->Enable_Passcode(), TNoYes::Yes);
    EXPECT_EQ(GetPropText(panel->PropBanner(), QStringLiteral("Line_1")), "T-Line");
    EXPECT_EQ(panel->PropDialer()->Addr_AC_Fail_Delay(), c.acFailDelay);
    EXPECT_EQ(panel->PropDialerConfig()->Calling_Party_Disconnect(), 1);
    EXPECT_EQ(panel->PropAccount(2)->Account_ID(), "FFFF");
    // Asks for the last zone, which shows that the whole range is filled: on a ten-zone model this
    // is zone 10 with the text "IDC 10".
    EXPECT_EQ(panel->GetPropIDCZone(c.idcZones)->Description(), QStringLiteral("IDC %1").arg(c.idcZones));
    EXPECT_EQ(panel->GetPropIDCZone(1)->Zone_Type(), TVoxZoneType::ppAlarm_unverified);
    // The last NAC zone, as its Vox class. The check for null has to stop the test, because the
    // next lines use the pointer.
    auto* nac = panel->PropNACZoneAs<TPropVoxNACZone>(c.nacZones);
    ASSERT_NE(nac, nullptr);
    EXPECT_EQ(nac->Output_Type(), TVoxOutputType::ppPallow_AV_Silence);
    EXPECT_EQ(nac->NAC_Class(), TVoxClassType::ppB);
    EXPECT_EQ(panel->GetPropSystemEvent(20)->Act_42_Digit_1(), "C");
    EXPECT_EQ(panel->PropRemoteModule()->RRM3_B(), TRemoteModule::Unknown);

    // The file's items count from 0 while the property objects count from 1, so
    // GetPropSystemEvent(20) belongs to Items(19). Comparing all 22 names fixes their order, on
    // which access by number relies.
    auto events = panel->XMLVoxPanel().Get_Events();
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(events.Get_System().Items(i).Get_Name(), VoxSystemEventNames.at(i));
    EXPECT_EQ(events.Get_IDC().Items(1).Get_Name(), "Disable");
    EXPECT_EQ(panel->PropAccount(1)->objectName(), "Vox_Account_1");
}

// Three families of three sizes: 3, 5 and 10 IDC zones with 2, 2 and 4 NAC zones. Within each
// family the five-zone model alone starts with a three-hour AC fail delay, the other two with six
// hours. The last argument turns the model into the test name, so it must give distinct names made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    VoxModels, VoxModel,
    ::testing::Values(VoxModelCase{TPanelType::VoxA, 3, 2, TAddrACFailDelay::fd6_hours},
                      VoxModelCase{TPanelType::VoxB, 5, 2, TAddrACFailDelay::fd3_hours},
                      VoxModelCase{TPanelType::VoxC, 10, 4, TAddrACFailDelay::fd6_hours},
                      VoxModelCase{TPanelType::QorD, 3, 2, TAddrACFailDelay::fd6_hours},
                      VoxModelCase{TPanelType::QorE, 5, 2, TAddrACFailDelay::fd3_hours},
                      VoxModelCase{TPanelType::QorF, 10, 4, TAddrACFailDelay::fd6_hours},
                      VoxModelCase{TPanelType::TornelA, 3, 2, TAddrACFailDelay::fd6_hours},
                      VoxModelCase{TPanelType::TornelB, 5, 2, TAddrACFailDelay::fd3_hours},
                      VoxModelCase{TPanelType::TornelC, 10, 4, TAddrACFailDelay::fd6_hours}),
    [](const auto& info) { return EnumToStr(info.param.type).toStdString(); });

// ---- every mapped property through the panel object and the file ----

QObject* PanelObj(TPanelBase& p) { return Vox(p).PropPanel(); }
// These accessors are plain functions so that a table row can name its object before there is a
// panel; the object is looked up once a panel is open.
QObject* Account1(TPanelBase& p) { return p.PropAccount(1); }
// NAC zone 3 exists on the ten-zone models alone; the smaller ones have two.
QObject* NACZone3(TPanelBase& p) { return p.PropNACZone(3); }
// IDC zone 9 likewise needs a ten-zone model. A high number also shows that the zone's position is
// used and not simply the first zone.
QObject* IDCZone9(TPanelBase& p) { return Vox(p).GetPropIDCZone(9); }
// An event from the middle of the 22, so that a mix-up of neighbouring positions would show.
QObject* SystemEvent7(TPanelBase& p) { return Vox(p).GetPropSystemEvent(7); }
QObject* IDCEvent4(TPanelBase& p) { return Vox(p).GetPropIDCEvent(4); }
// The last of the two NAC events.
QObject* NACEvent2(TPanelBase& p) { return Vox(p).GetPropNACEvent(2); }

// A row gives the test name, the object, the property, the text to set, the place in the file and
// the text expected there. Prefixed values lose their prefix in the file: "as20Minutes" is stored
// as "20Minutes", "wd30" as "30", "rf42" as "42". Positions in the paths count from 1, so
// NACZone[3] matches NACZone3 above. The two passcode rows give no file text. The Comment row
// alone fills the last column, where the mixed line ends of its text all appear as "\r\n".
const PanelRoundTrip kVoxRoundTrips[] = {
    {"PanelName", PanelObj, "Panel_Name", "East & <West>", "/Panel/@PanelName", "East & <West>", nullptr},
    {"Version", PanelObj, "Version", "2.0.1", "/Panel/@Version", "2.0.1", nullptr},
    {"Marketplace", PanelObj, "Marketplace", "International", "/Panel/@MarketCode", "International", nullptr},
    {"AutoSignalSilence", PanelObj, "Auto_Signal_Silence", "as20Minutes", "/Panel/@autoSignalSilenceTimer", "20Minutes", nullptr},
    {"ResetInhibit", PanelObj, "Reset_Inhibit", "ss1Minute", "/Panel/@ResetInhibit", "1Minute", nullptr},
    {"Passcode", PanelObj, "Passcode", "8642", "/Panel/@AccessCode", nullptr, nullptr},
    {"OldPasscode", PanelObj, "Old_Passcode", "1357", "/Panel/@OldAccessCode", nullptr, nullptr},
    {"ACFailDelay", PanelObj, "AC_Fail_Delay", "7", "/Panel/@ACFailDelay", "7", nullptr},
    {"OperatingMode", PanelObj, "Panel_Operating_Mode", "FACom", "/Panel/@PanelOperatingMode", "FACom", nullptr},
    {"EnablePasscode", PanelObj, "Enable_Passcode", "No", "/Panel/@EnablePasscode", "No", nullptr},
    {"AutoNACSilence", PanelObj, "Auto_NAC_Silence", "10", "/Panel/@AutoNACSilence", "10", nullptr},
    {"RRMMode", PanelObj, "RRM_Mode", "Matrix", "/Panel/@RRMCommonMode", "Matrix", nullptr},
    {"WaterFlowDelay", PanelObj, "WaterFlow_Delay", "wd30", "/Panel/@WaterFlowDelay", "30", nullptr},
    {"DisableLockout", PanelObj, "Disable_Lockout", "loIDC_NAC", "/Panel/@DisableLockOut", "IDC_NAC", nullptr},
    {"ContactCity", ContactObj, "City", "Lyon", "/Panel/Contact/@City", "Lyon", nullptr},
    {"ContactFax", ContactObj, "Fax", "555", "/Panel/Contact/@FAX", "555", nullptr},
    {"Comment", ContactObj, "Comment", "a\nb\r\nc", "/Panel/Comment/@Comment", "a\nb\r\nc", "a\r\nb\r\nc"},
    {"Banner", BannerObj, "Line_2", "Wing C", "/Panel/@LCDMessage2", "Wing C", nullptr},
    {"DialerMode", DialerObj, "Dialer_Mode", "Single_Line_Dialer", "/Panel/Dialer/@Mode", "Single_Line_Dialer", nullptr},
    {"AddrACFailDelay", DialerObj, "Addr_AC_Fail_Delay", "fd12_hours", "/Panel/Dialer/@AC_Fail_Delay", "12_hours", nullptr},
    {"TestFrequency", DialerObj, "Transmission_Test_Frequency", "tfMonthly", "/Panel/Dialer/@SelfCheckDelay", "Monthly", nullptr},
    {"RingsToAnswer", DialerObj, "Rings_To_Answer", "3", "/Panel/Dialer/@AnswerOnRingNumber", "3", nullptr},
    {"CallBack", DialerObj, "CallBack_Number", "5551234", "/Panel/Dialer/@CallBackPhone", "5551234", nullptr},
    {"Account2Restore", DialerObj, "Account_2_Restore", "No", "/Panel/Dialer/@Account2Restore", "No", nullptr},
    {"GroundFault", DialerObj, "Ground_Fault", "No", "/Panel/Dialer/@GroundFault", "No", nullptr},
    {"DSTEndMonth", DialerObj, "DST_End_Month", "December", "/Panel/Dialer/@DSTEndMonth", "December", nullptr},
    {"DSTStartWeek", DialerObj, "DST_Start_Week", "Fourth", "/Panel/Dialer/@DSTStartWeek", "Fourth", nullptr},
    {"DSTEndHour", DialerObj, "DST_End_Hour", "4", "/Panel/Dialer/@DSTEndHour", "4", nullptr},
    {"LineCut2", DialerConfigObj, "Line_2_Cut_Duration", "210", "/Panel/Dialer/AdvancedConfiguration/@LineCut2Duration", "210", nullptr},
    {"AccountFormat", Account1, "Event_Format", "rf42", "/Panel/Dialer/Accounts/Account[1]/@Format", "42", nullptr},
    {"AccountPhone", Account1, "Secondary_Phone", "5559876", "/Panel/Dialer/Accounts/Account[1]/@SecondaryPhone", "5559876", nullptr},
    {"NACClass", NACZone3, "NAC_Class", "ppParallel", "/Panel/NACZones/NACZone[3]/@NACClass", "Parallel", nullptr},
    {"NACOutput", NACZone3, "Output_Type", "ppTemporal", "/Panel/NACZones/NACZone[3]/@NACType", "Temporal", nullptr},
    {"NACName", NACZone3, "Description", "Strobes", "/Panel/NACZones/NACZone[3]/@NACName", "Strobes", nullptr},
    {"NACTrouble", NACZone3, "Trbl_Reporting", "Account_2", "/Panel/NACZones/NACZone[3]/@CMS_Trouble_Reporting", "Account_2", nullptr},
    {"IDCZoneType", IDCZone9, "Zone_Type", "ppWaterFlow_Retard", "/Panel/IDCZones/IDCZone[9]/@ReportType", "WaterFlow_Retard", nullptr},
    {"IDCClass", IDCZone9, "IDC_Class", "A", "/Panel/IDCZones/IDCZone[9]/@IDCClass", "A", nullptr},
    {"IDCNAC3", IDCZone9, "NAC_Zone_3", "No", "/Panel/IDCZones/IDCZone[9]/@NAC3", "No", nullptr},
    {"IDCRelay", IDCZone9, "Matrix_RRM_Relay", "3", "/Panel/IDCZones/IDCZone[9]/@MatrixRRMRelay", "3", nullptr},
    {"IDCService", IDCZone9, "Service_Detector_Enable", "Yes", "/Panel/IDCZones/IDCZone[9]/@ServiceDetectorEnable", "Yes", nullptr},
    {"IDCLatching", IDCZone9, "Non_Latching", "Yes", "/Panel/IDCZones/IDCZone[9]/@NonLatching", "Yes", nullptr},
    {"IDCCoder1", IDCZone9, "Coder1", "1", "/Panel/IDCZones/IDCZone[9]/@Coder1", "1", nullptr},
    {"IDCCoder4", IDCZone9, "Coder4", "6", "/Panel/IDCZones/IDCZone[9]/@Coder4", "6", nullptr},
    {"SystemCID", SystemEvent7, "CID", "609", "/Panel/Events/System/SystemEvent[7]/@CID", "609", nullptr},
    {"SystemAct2", SystemEvent7, "Act_42_Digit_2", "E", "/Panel/Events/System/SystemEvent[7]/@Act_42_Digit_2", "E", nullptr},
    {"SystemRes1", SystemEvent7, "Res_42_Digit_1", "7", "/Panel/Events/System/SystemEvent[7]/@Res_42_Digit_1", "7", nullptr},
    {"SystemAccount", SystemEvent7, "Account", "Both", "/Panel/Events/System/SystemEvent[7]/@Dialer", "Both", nullptr},
    {"IDCEventRes2", IDCEvent4, "Res_42_Digit_2", "1", "/Panel/Events/IDC/IDCEvent[4]/@Res_42_Digit_2", "1", nullptr},
    {"NACEventAct1", NACEvent2, "Act_42_Digit_1", "9", "/Panel/Events/NAC/NACEvent[2]/@Act_42_Digit_1", "9", nullptr},
    {"RemoteRRM3B", RemoteObj, "RRM3_B", "Present", "/Panel/Peripherals/@RRM3_B", "Present", nullptr},
    {"RemoteRZI1A", RemoteObj, "RZI1_A", "Not_Present", "/Panel/Peripherals/@RZI1_A", "Not_Present", nullptr},
};

// A class of its own, because a parameterised suite has one parameter type and VoxModel already
// uses another.
class VoxRoundTripTest : public ConvPanelFiles, public ::testing::WithParamInterface<PanelRoundTrip> {};

// All rows run on VoxC, since it has the IDC zone 9 and NAC zone 3 which some of them name.
TEST_P(VoxRoundTripTest, ThroughThePanelObjectAndTheFile) { ExpectRoundTrip(TPanelType::VoxC, GetParam()); }

// The label becomes part of the test name: keep labels distinct and free of blanks and punctuation
// other than the underscore.
INSTANTIATE_TEST_SUITE_P(EveryMappedProperty, VoxRoundTripTest, ::testing::ValuesIn(kVoxRoundTrips),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- what the Vox file does not map ----

TEST_F(ConvPanelFiles, VoxPanelMapsNoDialerModelAndNoDialerACFailDelay)
{
    // Feeds property names straight to the setters, as an update from a property object would
    // arrive, and tells by the result whether the file has a place for them.
    auto panel = Open<TVoxPanel>(TPanelType::VoxB, NewPanelFile(QStringLiteral("N"), TPanelType::VoxB));
    // Refers to the panel's own document and not to a copy: the values set below are read back
    // through it.
    auto root = panel->XMLVoxPanel();
    // False means that nothing was stored, which is why the panel must not count as changed
    // afterwards.
    EXPECT_FALSE(panel->SetPanel(nullptr, QStringLiteral("Dialer_Model"), QStringLiteral("VOXDACT")));
    EXPECT_FALSE(panel->PanelDirty());
    // The dialer has three AC fail delay properties under similar names. The two tried here belong
    // to other dialers; the Vox file takes Addr_AC_Fail_Delay alone, so the template's "3_hours"
    // has to survive both calls.
    EXPECT_FALSE(panel->SetDialer(nullptr, QStringLiteral("AC_Fail_Delay"), QStringLiteral("ac15_hours")));
    EXPECT_FALSE(panel->SetDialer(nullptr, QStringLiteral("Conv_Vox_AC_Fail_Delay"), QStringLiteral("9")));
    EXPECT_EQ(root.Get_Dialer().Get_AC_Fail_Delay(), "3_hours");
    // The mapped one is stored without its prefix: "fd6_hours" becomes "6_hours".
    EXPECT_TRUE(panel->SetDialer(nullptr, QStringLiteral("Addr_AC_Fail_Delay"), QStringLiteral("fd6_hours")));
    EXPECT_EQ(root.Get_Dialer().Get_AC_Fail_Delay(), "6_hours");
    // The panel has an AC fail delay of its own, a plain number in another attribute, which does
    // not touch the dialer's.
    EXPECT_TRUE(panel->SetPanel(nullptr, QStringLiteral("AC_Fail_Delay"), QStringLiteral("4")));
    EXPECT_EQ(root.Get_ACFailDelay(), "4");
    EXPECT_TRUE(panel->SetRemoteModule(nullptr, QStringLiteral("RRM3_A"), QStringLiteral("Present")));
    EXPECT_EQ(root.Get_Peripherals().Get_RRM3_A(), "Present");
}

// Such a file holds a bare "3" where the current format writes "3_hours". The bare number matches
// no value of the enumeration, so the property keeps what a new object starts with.
TEST_F(ConvPanelFiles, OldFiveZoneFileHoldingThreeReadsTheDefault)
{
    const QString file = NewPanelFile(QStringLiteral("Old5"), TPanelType::VoxB);
    {
        // The block ends the use of this document before the panel opens the same file.
        IXMLVoxPanel root = LoadVoxPanel(file);
        root.Get_Dialer().Set_AC_Fail_Delay(QStringLiteral("3"));
        root.OwnerDocument().Save();
    }
    auto panel = Open<TVoxPanel>(TPanelType::VoxB, file);
    // Taken from a new object instead of being written out, so the test follows the class if its
    // default changes.
    const TAddrACFailDelay fresh = TPropVoxDialer().Addr_AC_Fail_Delay();
    EXPECT_EQ(panel->PropDialer()->Addr_AC_Fail_Delay(), fresh);
    // The old text stays in the document after opening; it is replaced when somebody sets the
    // property, not by reading it.
    EXPECT_EQ(panel->XMLVoxPanel().Get_Dialer().Get_AC_Fail_Delay(), "3") << "reading changes nothing";
}

// ---- cross-zone interlock ----

struct InterlockCase {
    // The cases spell out one rule: a cross zone with an odd number locks the zone after it, and
    // one with an even number locks nothing. The label also serves as the test name.
    const char* label;
    TPanelType type;
    QList<int> crossZones;   // zones given the cross-zone type in the file
    QList<int> disabled;     // zones whose every property is then read-only
};

// Prints the label instead of the bytes of the structure when a case fails.
void PrintTo(const InterlockCase& c, std::ostream* os) { *os << c.label; }

class VoxInterlock : public ConvPanelFiles, public ::testing::WithParamInterface<InterlockCase> {};

// The cross zones are written into the file before the panel exists, so what is tested is the
// state after opening and not the reaction to an edit.
TEST_P(VoxInterlock, PartnerOfACrossZoneIsReadOnlyAsTheFileWasOpened)
{
    const InterlockCase& c = GetParam();
    const QString file = NewPanelFile(QStringLiteral("X"), c.type);
    {
        IXMLVoxPanel root = LoadVoxPanel(file);
        // Zone numbers count from 1 and items from 0: zone 5 is Items(4).
        for (int zone : c.crossZones)
            root.Get_IDCZones().Items(zone - 1).Set_ReportType(QStringLiteral("Cross_Zone_Alarm"));
        // Has to reach the disk before the panel opens the file, or the panel would see the plain
        // template.
        root.OwnerDocument().Save();
    }
    auto panel = Open<TVoxPanel>(c.type, file);
    // Collects all locked zones and compares the whole list, so a zone locked by mistake fails the
    // test just as a missing one does. The description is used as the probe because nothing but
    // the interlock should lock it. The loop runs upwards, so the expected lists must be in rising
    // order.
    QList<int> disabled;
    for (int n = 1; n <= panel->NumIDCZones(); ++n)
        if (panel->GetPropIDCZone(n)->IsDisable(QStringLiteral("Description")))
            disabled << n;
    EXPECT_EQ(disabled, c.disabled);
}

// Traced for VoxC: cross zones 1, 5 and 9 lock 2, 6 and 10, while 2 and 8 lock none. VoxA and VoxB
// are tried with both halves of one pair, 1 and 2 or 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Models, VoxInterlock,
    ::testing::Values(InterlockCase{"VoxA_Zone1", TPanelType::VoxA, {1}, {2}},
                      InterlockCase{"VoxA_Zone2", TPanelType::VoxA, {2}, {}},
                      InterlockCase{"VoxB_Zone3", TPanelType::VoxB, {3}, {4}},
                      InterlockCase{"VoxB_Zone4", TPanelType::VoxB, {4}, {}},
                      InterlockCase{"VoxC_OddZones", TPanelType::VoxC, {1, 5, 9}, {2, 6, 10}},
                      InterlockCase{"VoxC_EvenZones", TPanelType::VoxC, {2, 8}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Compares the smallest model with the five-zone one, because some restrictions depend on the
// model and some on the zone's place in it.
TEST_F(ConvPanelFiles, VoxModelsRestrictWhatTheEditorsShow)
{
    auto voxA = Open<TVoxPanel>(TPanelType::VoxA, NewPanelFile(QStringLiteral("A"), TPanelType::VoxA));
    // Zone 3 is the last of VoxA and has no zone after it to pair with, so the cross-zone type is
    // not offered there. Zone 1 has zone 2 as its partner and may be a cross zone.
    EXPECT_TRUE(voxA->GetPropIDCZone(3)->IsEnumHidden(QStringLiteral("Zone_Type"), QStringLiteral("ppCross_Zone_Alarm")));
    EXPECT_FALSE(voxA->GetPropIDCZone(1)->IsEnumHidden(QStringLiteral("Zone_Type"), QStringLiteral("ppCross_Zone_Alarm")));
    // This lock is a permanent one, tested through a call of its own, in contrast to IsDisable,
    // which also reports the lock of the interlock.
    EXPECT_TRUE(voxA->GetPropIDCZone(2)->IsPermanentDisable(QStringLiteral("IDC_Class")));
    // The NAC class is fixed on VoxA but can be edited on VoxB, as the matching check below shows.
    EXPECT_TRUE(voxA->PropNACZone(1)->IsDisable(QStringLiteral("NAC_Class")));
    auto voxB = Open<TVoxPanel>(TPanelType::VoxB, NewPanelFile(QStringLiteral("B"), TPanelType::VoxB));
    EXPECT_TRUE(voxB->GetPropIDCZone(5)->IsDisable(QStringLiteral("IDC_Class")));
    // The same rule on five zones: zone 5 has no partner, zone 3 pairs with zone 4.
    EXPECT_TRUE(voxB->GetPropIDCZone(5)->IsEnumHidden(QStringLiteral("Zone_Type"), QStringLiteral("ppCross_Zone_Alarm")));
    EXPECT_FALSE(voxB->GetPropIDCZone(3)->IsEnumHidden(QStringLiteral("Zone_Type"), QStringLiteral("ppCross_Zone_Alarm")));
    EXPECT_FALSE(voxB->PropNACZone(1)->IsDisable(QStringLiteral("NAC_Class")));
    // The dialer's other AC fail delay, for which the Vox file has no place, is kept out of sight.
    EXPECT_TRUE(voxB->PropDialer()->IsHidden(QStringLiteral("AC_Fail_Delay")));
}

// Counts the calls of the handlers, first with updates on and then with updates off.
TEST_F(ConvPanelFiles, VoxUpdateHandlersReachEveryZoneAndUpdatesCanBeSwitchedOff)
{
    auto panel = Open<TVoxPanel>(TPanelType::VoxA, NewPanelFile(QStringLiteral("U"), TPanelType::VoxA));
    // Each handler raises its counter and returns true, as the count is above 0 from the first
    // call on. They are set after opening, so nothing that happens while the file is read is
    // counted.
    int idc = 0;
    int nac = 0;
    int panelUpdates = 0;
    panel->SetOnUpdateIDC([&](TPropBase*, const QString&) { return ++idc > 0; });
    panel->SetOnUpdateNAC([&](TPropBase*, const QString&) { return ++nac > 0; });
    // The panel object has its own handler, set on the object itself and not through the panel.
    panel->PropPanel()->OnUpdate = [&](TPropBase*, const QString&) { return ++panelUpdates > 0; };
    // One change in each of the three IDC zones and one in a single NAC zone, hence the counts 3
    // and 1. A handler missing from any zone would leave the first count short.
    for (int n = 1; n <= 3; ++n)
        panel->GetPropIDCZone(n)->SetCoder1(n);
    panel->PropNACZoneAs<TPropVoxNACZone>(2)->SetDescription(QStringLiteral("N2"));
    EXPECT_EQ(idc, 3);
    EXPECT_EQ(nac, 1);
    // From here on the counters must stand still, although the properties still change.
    panel->EnableUpdate(false);
    panel->GetPropIDCZone(3)->SetCoder2(4);
    panel->PropPanel()->SetVersion(QStringLiteral("8"));
    EXPECT_EQ(idc, 3);
    EXPECT_EQ(panelUpdates, 0) << "the Vox panel object is switched off too";
    // Switching updates off silences the handlers but not the storing: the coder of zone 3, which
    // is Items(2), has reached the document.
    EXPECT_EQ(panel->XMLVoxPanel().Get_IDCZones().Items(2).Get_Coder2(), "4");
}

// ---- open, rename, status ----

TEST_F(ConvPanelFiles, VoxOpenFailuresAreShownAndKeepTheFile)
{
    // Made directly and not through the fixture's Open, because here opening is meant to fail. The
    // handler collects the shown messages in order.
    TPanelVoxC panel;
    panel.OnShowError = [this](QObject*, const QString& text) { Errors << text; };
    // Without an open file there is nothing to save. The refusal is silent: the list checked below
    // holds the message about the missing file and nothing else.
    EXPECT_FALSE(panel.SavePanel());
    EXPECT_FALSE(panel.OpenPanel(Folder + QStringLiteral("None.XML")));
    // The leading blank and the line break before the path are part of the text, so the comparison
    // is exact.
    const QString missing = " File does not exist!\n" + Folder + "None.XML";
    EXPECT_EQ(panel.GetLastError(), missing);
    EXPECT_EQ(Errors, QStringList({missing}));

    // Well-formed XML, but its root is not the Panel element of a Vox file: the parser accepts it
    // and the panel has to refuse it.
    const QString bad = Folder + QStringLiteral("Bad.XML");
    const QByteArray bytes = "<?xml version=\"1.0\"?><ADXPanel/>";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed so that the bytes are on disk before the panel reads them.
    f.close();
    EXPECT_FALSE(panel.OpenPanel(bad));
    // The first line is the fixed message, and the lines after it must name the file.
    EXPECT_EQ(panel.GetLastError().section(u'\n', 0, 0), "Cannot parse data");
    EXPECT_TRUE(panel.GetLastError().section(u'\n', 1).contains(bad)) << panel.GetLastError().toStdString();
    // Stops the test if there is no second message, since the next check reads it by position.
    ASSERT_EQ(Errors.size(), 2);
    EXPECT_FALSE(Errors.at(1).isEmpty()) << "the reason is shown";
    // A refused file must stay as it was, byte for byte, so that the user can still repair it.
    EXPECT_EQ(ReadAll(bad), bytes);
}

// Follows one panel through a rename that succeeds and two that are refused, looking at the folder
// as well as at the stored values.
TEST_F(ConvPanelFiles, VoxRenameSavesFirstMovesTheSetAndStoresTheNewName)
{
    const QString file = NewPanelFile(QStringLiteral("First"), TPanelType::VoxB);
    // The history and status files share the panel's base name and have to move along with the XML
    // file.
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("First.HST"), QStringLiteral("h")));
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("First.STA"), QStringLiteral("s")));
    auto panel = Open<TVoxPanel>(TPanelType::VoxB, file);
    panel->SetPanelName(QStringLiteral("First"));
    // Left unsaved on purpose: a rename that moved the file without saving would leave this change
    // out of it.
    panel->PropPanel()->SetVersion(QStringLiteral("6.1")); // not saved yet

    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("First"), QStringLiteral("Second")));
    // The complete list also proves that nothing stays behind under the old name.
    EXPECT_EQ(FolderFiles(), QStringList({"Second.HST", "Second.STA", "Second.XML"}));
    EXPECT_EQ(panel->PropPanel()->Version(), "6.1") << "saved before the move";
    EXPECT_EQ(panel->PanelName(), "Second");
    // The name inside the file is checked after another save, so the test asks for the new name in
    // the object and not for an immediate write by the rename.
    ASSERT_TRUE(panel->SavePanel());
    EXPECT_EQ(Stored(Folder + QStringLiteral("Second.XML"), "/Panel/@PanelName"), "Second");

    // Refusals change nothing (the panel is not saved either).
    NewPanelFile(QStringLiteral("Third"), TPanelType::VoxA);
    // Another unsaved change, this time as a trap: a rename that saved before checking the new
    // name would put "7.0" into the file.
    panel->PropPanel()->SetVersion(QStringLiteral("7.0"));
    // Third.XML exists, so this name is taken; the name of a single blank below counts as empty.
    EXPECT_FALSE(panel->RenamePanel(QStringLiteral("Second"), QStringLiteral("Third")));
    EXPECT_FALSE(panel->RenamePanel(QStringLiteral("Second"), QStringLiteral(" ")));
    EXPECT_EQ(Errors, QStringList({"Panel name must be unique", "Panel Name Cannot be Blank"}));
    // Still the version from the successful rename, so neither refusal saved the panel.
    EXPECT_EQ(Stored(Folder + QStringLiteral("Second.XML"), "/Panel/@Version"), "6.1");
    // The set is still called Second, and Third.XML is the file made above for the clash.
    EXPECT_EQ(FolderFiles(), QStringList({"Second.HST", "Second.STA", "Second.XML", "Third.XML"}));
}

// The status document is made from its own template, and the panel adds the names of its NAC zones
// to it.
TEST_F(ConvPanelFiles, VoxNewStatusTakesOnlyTheNACNames)
{
    auto panel = Open<TVoxPanel>(TPanelType::VoxC, NewPanelFile(QStringLiteral("S"), TPanelType::VoxC));
    // A name that differs from the template's, so that a copied IDC name would be noticed below.
    panel->GetPropIDCZone(1)->SetDescription(QStringLiteral("Lobby"));
    const QString status = Files().GetStatusFileName(QStringLiteral("S"));
    ASSERT_TRUE(panel->NewStatus(status));
    auto doc = panel->XMLStauts();
    // Items(3) is the fourth NAC zone, the last of a VoxC.
    EXPECT_EQ(doc.Get_StatusNACs().Items(3).Get_NACName(), "NAC 4");
    EXPECT_EQ(doc.Get_StatusIDCs().Items(0).Get_IDCName(), "IDC Zone 1") << "the template's name stays";
}

} // namespace
