// Project validation: the records of the validation document for the cases a technician
// meets, and the write gate's answers and texts by market.

#include "TestDialogs.h"
#include "tests/reports/system/ValidationFixture.h"
#include "reports/system/ValidationGate.h"
#include "CaseName.h"

#include <QFile>

namespace zel::test {
namespace {

// A record reads as a number, a bar and the text. Three tests expect this one, so they share the
// constant.
const QString kNotInZone = QStringLiteral("1|Device at address 5 on loop 1 is not assigned to an alarm zone. (See zones)");

TEST_F(ValidationPanel, ZoneModeReportsADeviceWithoutZoneOnce)
{
    // Without this wiring the NAC circuits would add records of their own, numbered 5, and the
    // comparison with the whole list below would fail.
    WireNacsToZone1();
    AddSmoke(1, 5);
    EXPECT_EQ(Validate(), QStringList{kNotInZone});
    EXPECT_EQ(LastErrorCount, 1);
}

TEST_F(ValidationPanel, ZoneModeReportsAnInvalidZoneOnceForAllItsDevices)
{
    WireNacsToZone1();
    // Zones are bits of a mask: 0b10 has bit 1 set, which is zone 2. Two devices on different
    // loops share the zone, yet one record is expected, because the finding belongs to the zone
    // and not to each device.
    AddSmoke(1, 5, 0b10);   // zone 2: no input group at all
    AddSmoke(2, 9, 0b10);
    EXPECT_EQ(Validate(), QStringList{QStringLiteral(
                              "3|Alarm Zone 2 has devices, but does not activate any signaling output. (See correlations)")});
}

TEST_F(ValidationPanel, ZoneModeReportsASupervisoryZoneOfAnAlarmDevice)
{
    WireNacsToZone1();
    // The zone gets group 1, the group of the NAC circuits, so its type is what keeps it from
    // counting as an alarm zone.
    Zone(3)->SetZone_Type(TADXZoneType::szSupervisory);
    Zone(3)->SetCorrelation_IN1(QStringLiteral("1"));
    AddSmoke(1, 5, 0b100);
    // A monitor module in the same zone alone would not bring the zone up.
    AddDevice(TPanelStore::Configured, 1, 6, TDeviceModel::Sarna_INPUT, TDeviceTypes::dtMonitor, 0b100);
    EXPECT_EQ(Validate(), QStringList{QStringLiteral(
                              "3|Alarm Zone 3 has devices, but does not activate any signaling output. (See correlations)")});
}

TEST_F(ValidationPanel, AZoneWhoseGroupsMeetNoOutputIsNoAlarmZone)
{
    // Correlation texts are bit masks as well: "2" has bit 1 set and means group 2, "1" means
    // group 1. 2 & 1 is 0, so the zone and the circuits have no group in common.
    Zone(1)->SetCorrelation_IN1(QStringLiteral("2"));   // group 2
    for (int n = 1; n <= Panel->NumNACZones(); ++n)
        Nac(n)->SetCorrelation_OUT(QStringLiteral("1"));   // group 1
    AddSmoke(1, 5, 0b1);
    const QStringList records = Validate();
    // Ends the test on an empty list, on which first() must not be called.
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.first(), QStringLiteral(
                                   "3|Alarm Zone 1 has devices, but does not activate any signaling output. (See correlations)"));
    EXPECT_TRUE(records.contains(QStringLiteral("5|NAC 1 is not activated by any alarm zone. (See correlations)")));
}

TEST_F(ValidationPanel, DeviceModeNeedsASharedGroupBetweenInputAndOutput)
{
    SetMode(TEventNotification::enDevice);
    for (int n = 1; n <= Panel->NumNACZones(); ++n)
        Nac(n)->SetCorrelation_OUT(QStringLiteral("4"));   // group 3
    // Mask 1 shares no bit with the circuits' mask 4 or the horn's mask 2, so this detector is
    // reported as reaching no output.
    AddSmoke(1, 5, 0, QStringLiteral("0001"));          // group 1, with leading zeros
    // Mask 2 meets neither detector mask, 1 nor 4, so the horn is reported from the output side.
    AddHorn(1, 130, QStringLiteral("2"));               // group 2
    AddSmoke(1, 6, 0, QStringLiteral("4"));             // group 3: reaches the NAC circuits
    EXPECT_EQ(Validate(), (QStringList{
                              QStringLiteral("0|Device at address 5 on loop 1 does not activate any signaling output. (See correlations)"),
                              QStringLiteral("4|Device at address 130 on loop 1 is not activated by any alarm device. (See correlations)"),
                          }));
    // The input mask was written back without its leading zeros.
    EXPECT_EQ(Store->GetDeviceByAddr(1, 5)->Correlation_IN1(), QStringLiteral("1"));
}

TEST_F(ValidationPanel, ZoneDeviceModeAcceptsEitherPath)
{
    SetMode(TEventNotification::enZoneDevice);
    WireNacsToZone1();
    AddSmoke(1, 5, 0b1);                                // through zone 1
    AddSmoke(1, 6, 0, QStringLiteral("1"));             // through group 1
    // With no zone and no group both paths fail, and one record covers the two.
    AddSmoke(1, 7);                                     // neither
    EXPECT_EQ(Validate(), QStringList{QStringLiteral(
                              "2|Device at address 7 on loop 1 does not activate a signaling output or is not assigned to an alarm zone.")});
}

TEST_F(ValidationPanel, AClassANacCircuitHidesItsPartner)
{
    // Wired by hand, not with the helper, so that NAC 3 and NAC 4 are left without a group.
    Zone(1)->SetCorrelation_IN1(QStringLiteral("1"));
    Nac(1)->SetCorrelation_OUT(QStringLiteral("1"));
    Nac(2)->SetCorrelation_OUT(QStringLiteral("1"));
    Nac(1)->SetNAC_Class(TClassType::A);
    // NAC 3 belongs to NAC 1 and is never reported; NAC 4 is on its own and is.
    EXPECT_EQ(Validate(), QStringList{QStringLiteral("5|NAC 4 is not activated by any alarm zone. (See correlations)")});
}

TEST_F(ValidationPanel, ADetectorFollowingItsSounderBaseIsPassedOver)
{
    WireNacsToZone1();
    // This detector is in no zone, which in the first test is enough for a record. Only the base
    // settings below differ.
    auto* detector = qobject_cast<TPropDetector*>(AddSmoke(1, 5));
    ASSERT_NE(detector, nullptr);
    detector->SetBase(TSarnaBaseType::Sounder);
    detector->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Head);
    ASSERT_TRUE(TValidateProject::IsDetectorFollowingBase(detector));
    // The actual panel does not hold the detector, as the next test shows with the same call. The
    // empty result therefore also proves that no record 7 is written for it.
    MakeActualPanel();
    EXPECT_EQ(Validate(Actual.get()), QStringList());
}

TEST_F(ValidationPanel, EveryConfiguredDeviceMissingOnTheLoopsIsReported)
{
    WireNacsToZone1();
    AddSmoke(1, 5);
    // This device is in zone 1, so its configuration gives no record and it appears only as
    // missing. Address 5 appears twice, and the configuration finding comes before the
    // installation ones.
    AddSmoke(2, 8, 0b1);
    MakeActualPanel();
    EXPECT_EQ(Validate(Actual.get()), (QStringList{
                                          kNotInZone,
                                          QStringLiteral("7|Device at address 5 on loop 1 is configured but not installed."),
                                          QStringLiteral("7|Device at address 8 on loop 2 is configured but not installed."),
                                      }));
}

TEST_F(ValidationPanel, ACleanPanelLeavesOnlyTheRoot)
{
    WireNacsToZone1();
    AddSmoke(1, 5, 0b1);
    // A previous run's findings are gone.
    AddSmoke(1, 6);
    // Makes sure the first run left a record behind; otherwise the second run would have nothing
    // to clear.
    ASSERT_EQ(Validate().size(), 1);
    Store->GetDeviceByAddr(1, 6)->SetZone(0b1);
    EXPECT_EQ(Validate(), QStringList());
    EXPECT_EQ(LastErrorCount, 0);
    QFile file(Files().GetADXProjectValidationFileName(QStringLiteral("Lobby")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The tag is left open in the search text, so attributes on the root do not matter.
    EXPECT_TRUE(text.contains("<ProjectValidation"));
    EXPECT_FALSE(text.contains("<Record"));
}

TEST_F(ValidationPanel, ADamagedValidationFileIsWrittenAnew)
{
    // Both elements are unclosed, so the old content cannot be parsed and the run has to replace
    // it.
    ASSERT_TRUE(WriteTextFile(Files().GetADXProjectValidationFileName(QStringLiteral("Lobby")),
                              QStringLiteral("<ProjectValidation><Record")));
    WireNacsToZone1();
    AddSmoke(1, 5);
    EXPECT_EQ(Validate(), QStringList{kNotInZone});
}

// ---------------------------------------------------------------- the write gate

struct GateCase {
    const char* name;
    TCountry market;
    bool findings;
    // The canned reply, used only if the gate asks.
    bool answerYes;
    bool expectWrite;
    // Must not be nullptr, since the test reads its first character.
    const char* expectedText;   // message or question; empty for none
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GateCase.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

// The replies are chosen to tell the paths apart: a clean panel writes although the reply is No,
// and Canada refuses although it is Yes.
const GateCase kGateCases[] = {
    {"clean panel writes without a word", TCountry::Canada, false, false, true, ""},
    {"US findings and Yes goes on", TCountry::US, true, true, true,
     "Input/Output Correlation Warnings found in project.\r\rWould you like to continue writing to panel?"},
    {"US findings and No stops", TCountry::US, true, false, false,
     "Input/Output Correlation Warnings found in project.\r\rWould you like to continue writing to panel?"},
    {"Canada findings refuse", TCountry::Canada, true, true, false,
     "Input/Output Correlation Errors found in project!\r\rWriting to the Panel is not allowed until these errors are "
     "addressed."},
};

// ValidationPanel is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WriteGate : public ValidationPanel, public ::testing::WithParamInterface<GateCase> {};

TEST_P(WriteGate, AnswersByMarket)
{
    const GateCase& c = GetParam();
    Panel->PropPanel()->SetMarketplace(c.market);
    WireNacsToZone1();
    // Zone mask 0 leaves the device without a zone, which is the finding; mask 0b1 puts it in zone
    // 1.
    AddSmoke(1, 5, c.findings ? 0 : 0b1);
    TTestDialogs dialogs;
    dialogs.Answer = c.answerYes;
    EXPECT_EQ(ConfirmWriteAfterValidation(Panel.get(), nullptr, dialogs), c.expectWrite);
    // Messages and questions are joined, so a case also fails if the gate shows a second text of
    // either kind.
    const QStringList shown = dialogs.Shown + dialogs.Asked;
    if (*c.expectedText == 0)
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    else
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.expectedText)});
}

INSTANTIATE_TEST_SUITE_P(Markets, WriteGate, ::testing::ValuesIn(kGateCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(ValidationTexts, CleanPanelTextFollowsTheMarket)
{
    EXPECT_EQ(NoFindingsText(TCountry::Canada), QStringLiteral("No errors found in project"));
    EXPECT_EQ(NoFindingsText(TCountry::US), QStringLiteral("No warnings found in project"));
    // Without a panel the validation returns false.
    EXPECT_FALSE(ValidateADXPanel(nullptr, nullptr));
}

} // namespace
} // namespace zel::test
