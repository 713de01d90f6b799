// The releasing module check before a write: pre-release outputs outside every group, outside
// every group a reset restores, the reset event's options, and damaged masks.

#include "CaseName.h"
#include "core/CommonRoutines.h"
#include "core/PropADXEvent.h"
#include "devices/DeviceFixture.h"
#include "devices/RELConfigurationCheck.h"
#include "schemas/ADXPanelDocument.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

class ReleasingCheck : public DevicePanel {
protected:
    // A releasing module of six addresses from start; its pre-release output (start + 4) gets
    // the correlation mask.
    TPropDevice* Releasing(int loop, int start, const QString& outputMask)
    {
        // Set inside the loop when k is 4, so Releasing(2, 10, mask) returns the device at address
        // 14. The caller can then change the mask or the start address of just that device.
        TPropDevice* output = nullptr;
        for (int k = 0; k < 6; ++k) {
            TPropDevice* d = Store->AddDevice(loop, start + k, TDeviceModel::Sarna_REL, true, k + 1);
            EXPECT_NE(d, nullptr);
            // All six devices name the same start address. The check recognises the pre-release
            // output by its distance of 4 from this value, so without it no device of the module
            // would be found reliably.
            d->SetStart_Address(start);
            if (k == 4)
                output = d;
        }
        output->SetCorrelation_OUT(outputMask);
        return output;
    }
    // The reset event's two masks: Activate where IN1 is set, else Restore where IN2 is.
    void ResetOptions(const QString& activate, const QString& restore)
    {
        // The position counts from 1: the test that removes the reset event deletes from the end
        // while the count is at least this position, which leaves one event fewer than the
        // position.
        TPropADXEvent* reset = Panel->GetPropEvent(ResetEventPosition);
        reset->SetCorrelation_IN1(activate);
        reset->SetCorrelation_IN2(restore);
    }
};

// Input masks and expected result of one check. The masks are hexadecimal text in which bit n
// stands for group n, and the two counts are the expected sizes of the two finding lists.
struct CheckCase {
    const char* name;
    const char* outputMask;   // of the pre-release output at loop 2, address 14
    const char* activate;     // reset event Correlation_IN1
    const char* restore;      // reset event Correlation_IN2
    bool passes;
    int notInAny, notRestored;
};
// GoogleTest finds this overload through the namespace of the type and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ReleasingCheckCases : public ReleasingCheck, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ReleasingCheckCases, FindsWhatTheGroupsAndTheResetEventSay)
{
    const CheckCase& c = GetParam();
    Releasing(2, 10, QString::fromLatin1(c.outputMask));
    ResetOptions(QString::fromLatin1(c.activate), QString::fromLatin1(c.restore));
    TRELErrors findings;
    // The result and the lists are checked separately because a finding does not always mean
    // failure: an output in no group is listed, yet the check passes. Only an entry in the second
    // list goes with false.
    EXPECT_EQ(Check_REL_Configuration(*Panel, findings), c.passes);
    EXPECT_EQ(int(findings.m_listNoCoorelation.size()), c.notInAny);
    EXPECT_EQ(int(findings.m_listCoorelationWrong.size()), c.notRestored);
}

// "88" sets bits 3 and 7. Activate "8" takes group 3 and restore "80" gives group 7, and one
// restored group is enough to pass. With "28" the groups are 3 and 5: group 3 is activated, group
// 5 has no option, so the output is reported. Fifty hexadecimal digits make 200 bits, of which bit
// 198 is the last that counts.
const CheckCase kCases[] = {
    {"output in no group passes with a note", "0", "0", "FF", true, 1, 0},
    {"empty mask is no group", "", "0", "FF", true, 1, 0},
    {"groups 3 and 7 with 7 restored", "88", "8", "80", true, 0, 0},
    {"groups only activated or without option", "28", "8", "0", false, 0, 1},
    {"activate wins over restore in one group", "8", "8", "8", false, 0, 1},
    {"bit 199 is beyond the masks", "80000000000000000000000000000000000000000000000000", "0", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", true, 1, 0},
    {"bit 198 restored", "40000000000000000000000000000000000000000000000000", "0", "40000000000000000000000000000000000000000000000000", true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Outputs, ReleasingCheckCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ReleasingCheck, ThePanelWithoutReleasingModulesPasses)
{
    // Address 14 is where the output of a module starting at 10 would be, but the model is a
    // detector, so neither list may get an entry.
    Store->AddDevice(1, 14, TDeviceModel::Sarna_PHOTO, true, 1);
    TRELErrors findings;
    EXPECT_TRUE(Check_REL_Configuration(*Panel, findings));
    EXPECT_TRUE(findings.m_listNoCoorelation.empty());
    EXPECT_TRUE(findings.m_listCoorelationWrong.empty());
    // Ties the position constant to the event with ID 3003. If the default event list were
    // reordered, the masks set by ResetOptions would land on another event.
    EXPECT_EQ(Panel->GetPropEvent(ResetEventPosition)->ID(), QStringLiteral("3003"));
}

TEST_F(ReleasingCheck, EveryOutputIsExaminedWithItsLoopAndAddressInTheMessage)
{
    ResetOptions(QStringLiteral("0"), QStringLiteral("2"));   // group 1 restores
    Releasing(1, 20, QStringLiteral("1"));                     // group 0: fails
    Releasing(3, 40, QStringLiteral("0"));                     // no group
    Releasing(4, 60, QStringLiteral("3"));                     // groups 0 and 1: passes
    Releasing(4, 70, QStringLiteral("4"));                     // group 2: fails
    TRELErrors findings;
    // Fails because of the outputs at 1/24 and 4/74, whose groups 0 and 2 are not restored. The
    // output at 4/64 passes through group 1 although its group 0 is not restored.
    EXPECT_FALSE(Check_REL_Configuration(*Panel, findings));
    ASSERT_EQ(findings.m_listNoCoorelation.size(), 1u);
    EXPECT_EQ(findings.m_listNoCoorelation[0].m_nloop, 3);
    EXPECT_EQ(findings.m_listNoCoorelation[0].m_nAddress, 44);
    EXPECT_EQ(findings.m_listNoCoorelation[0].m_strErrorMsg,
              QStringLiteral("REL pre-release with Loop Number: 3, and Address: 44 is NOT in any correlations.\r\n"));
    ASSERT_EQ(findings.m_listCoorelationWrong.size(), 2u);
    EXPECT_EQ(findings.m_listCoorelationWrong[0].m_strErrorMsg,
              QStringLiteral("REL pre-release with Loop Number: 1, and Address: 24 is not \r\n"
                             "in any Correlation Group with Reset-Restore setting.\r\n"));
    // The second finding is from loop 4, so the check went on after the failure in loop 1, and the
    // findings stand in loop order.
    EXPECT_EQ(findings.m_listCoorelationWrong[1].m_nloop, 4);
    EXPECT_EQ(findings.m_listCoorelationWrong[1].m_nAddress, 74);
}

TEST_F(ReleasingCheck, OnlyTheFifthAddressOfItsModuleIsThePreReleaseOutput)
{
    TPropDevice* output = Releasing(1, 10, QStringLiteral("0"));
    // Address 14 is now start + 3 and no longer counts. The devices still starting at 10 would
    // need address 14 for their output, so 15 is the only one left to report.
    output->SetStart_Address(11);   // now the sixth address (15) is start + 4, and it has no group
    Store->GetDeviceByAddr(1, 15)->SetStart_Address(11);
    TRELErrors findings;
    EXPECT_TRUE(Check_REL_Configuration(*Panel, findings));
    ASSERT_EQ(findings.m_listNoCoorelation.size(), 1u);
    EXPECT_EQ(findings.m_listNoCoorelation[0].m_nAddress, 15);
}

TEST_F(ReleasingCheck, APanelWithoutTheResetEventRestoresNoGroup)
{
    IXMLADXPanel document = Panel->XMLADXPanel();
    IXMLSystemEvents events = document.Get_SystemEvents();
    // Deleting from the end keeps the positions of the remaining events unchanged and stops once
    // the reset event itself is gone.
    while (events.Count() >= ResetEventPosition)
        events.Delete(events.Count() - 1);
    ASSERT_TRUE(Panel->SavePanel());
    // The events were removed from the document, so the panel is saved and opened again to build
    // its event list from the shortened file. Store belonged to the replaced panel and has to be
    // fetched anew before devices are added.
    Panel = OpenInitialized(TPanelType::KvrC, PanelFile);
    Store = TADXDeviceStorage::Of(Panel.get());
    ASSERT_LT(int(Panel->PropEvents().size()), ResetEventPosition);

    Releasing(1, 10, QStringLiteral("FF"));
    TRELErrors findings;
    EXPECT_FALSE(Check_REL_Configuration(*Panel, findings));
    EXPECT_EQ(findings.m_listCoorelationWrong.size(), 1u);
    // Asking for the option of a single group also works without the event and gives None instead
    // of throwing.
    EXPECT_EQ(CorrelationResetOption(*Panel, 0), TCorrelationResetOption::None);
}

TEST_F(ReleasingCheck, AMaskThatIsNotHexadecimalStopsTheCheck)
{
    Releasing(1, 10, QStringLiteral("1G"));
    TRELErrors findings;
    EXPECT_THROW(Check_REL_Configuration(*Panel, findings), EConvertError);

    TPropDevice* output = Store->GetDeviceByAddr(1, 14);
    // The output mask is made valid first, so the second exception can only come from the reset
    // event's mask "x1".
    output->SetCorrelation_OUT(QStringLiteral("1"));
    ResetOptions(QStringLiteral("0"), QStringLiteral("x1"));
    EXPECT_THROW(Check_REL_Configuration(*Panel, findings), EConvertError);
}

} // namespace
} // namespace zel::test
