// The configuration interlocks of the conventional and Vox panels, on panels written from the
// templates: each case opens a panel of its model, attaches the rules, makes the technician's
// changes and checks the dependent settings.

#include "tests/CaseName.h"
#include "tests/panels/ConvPanelFixture.h"

#include "app/faceplates/ConvInterlocks.h"
#include "core/PropIDCZone.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropRemoteModule.h"
#include "core/PropText.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"

namespace zel::test {
namespace {

// The cases are rows of a table run by one parameterized test. A case writes a property as text or
// through a typed setter, the attached TConvInterlocks reacts by changing or disabling dependent
// properties, and the case reads the result back through Bench. What the rules ask of the window
// ends up in this host as counts and names, so a case can check how often it was asked. The last
// test stands apart: it attaches no rules and checks the remote module boxes directly.
struct RecordingHost : IInterlockHost {
    QStringList renames;
    int refills = 0;
    int refreshes = 0;
    void RenamePanelNode(const QString& name) override { renames << name; }
    void RefillEventLists() override { ++refills; }
    void PostInspectorRefresh() override { ++refreshes; }
};

// What a case works on: the open panel with its rules attached.
struct Bench {
    // Both members are references into locals of the test body, so a Bench must not be kept beyond
    // the run call. Its const methods can still change the panel.
    TPanelBase& panel;
    RecordingHost& host;
    // The two panel families keep their zones in different classes, so the result is the common
    // base. Whatever is not a TVoxPanel is cast to TConvPanel unchecked, which holds as long as
    // the table names just models of these two families.
    TPropBase* IDC(int n) const
    {
        if (auto* vox = dynamic_cast<TVoxPanel*>(&panel))
            return vox->GetPropIDCZone(n);
        return static_cast<TConvPanel&>(panel).GetPropIDCZone(n);
    }
    TPropBase* NAC(int n) const { return panel.PropNACZone(n); }
    QString Get(TPropBase* o, const char* p) const { return GetPropText(o, QString::fromLatin1(p)); }
    void Set(TPropBase* o, const char* p, const char* v) const
    {
        SetPropText(o, QString::fromLatin1(p), QString::fromLatin1(v));
    }
    bool ReadOnly(TPropBase* o, const char* p) const { return o->IsDisable(QString::fromLatin1(p)); }
    // Every property disabled but the description.
    bool ReadOnlyButDescription(TPropBase* o) const
    {
        // The comparison fails both ways: when Description is disabled, and when another property
        // is not. An enabled Zone_Type gives false != true, so the answer is false.
        for (const QString& name : o->PropNames())
            if (o->IsDisable(name) != (name != QLatin1String("Description")))
                return false;
        return true;
    }
    // This is not the opposite of ReadOnlyButDescription. With a single property disabled, both
    // can be false.
    bool FullyEditable(TPropBase* o) const { return o->DisableList().Count() == 0; }
};

struct InterlockCase {
    const char* label;
    TPanelType model;
    std::function<void(const Bench&)> run; // changes and checks
};
// GoogleTest finds this function by argument lookup and prints the label for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const InterlockCase& c, std::ostream* os) { *os << c.label; }

// ConvPanelFiles is a plain fixture that TEST_F also uses below, so the parameter comes in through
// WithParamInterface.
class ConvInterlocks : public ConvPanelFiles, public ::testing::WithParamInterface<InterlockCase> {};

TEST_P(ConvInterlocks, KeepsDependentSettings)
{
    const InterlockCase& c = GetParam();
    auto panel = Open(c.model, NewPanelFile(QStringLiteral("IL"), c.model));
    RecordingHost host;
    // The rules are declared after the panel and the host, so they are destroyed first, while both
    // still exist.
    TConvInterlocks rules(host);
    rules.Attach(panel.get());
    c.run(Bench{*panel, host});
    // An entry in the fixture's error list fails the case even if all its own checks passed.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

const InterlockCase kCases[] = {
    {"TorA has no zone rules", TPanelType::TorA,
     [](const Bench& b) {
         // The class is read before the change, so the check does not depend on what the template
         // holds.
         const QString nac1Class = b.Get(b.NAC(1), "NAC_Class");
         b.Set(b.NAC(2), "NAC_Class", "A");
         EXPECT_EQ(b.Get(b.NAC(1), "NAC_Class"), nac1Class);
         for (int n = 1; n <= 3; ++n)
             EXPECT_FALSE(b.ReadOnly(b.IDC(n), "NAC_Zone_2")) << n;
         EXPECT_FALSE(b.ReadOnlyButDescription(b.NAC(2)));
     }},
    {"TorB NAC 2 class A and back", TPanelType::TorB,
     [](const Bench& b) {
         // These values go on NAC 2 before the class changes, so finding them on NAC 1 proves that
         // the copy runs from the NAC that was edited to its partner.
         b.Set(b.NAC(2), "Output_Type", "Temporal");
         b.Set(b.NAC(2), "Silenceable", "No");
         b.Set(b.NAC(2), "Trbl_Reporting", "Account_2");
         b.Set(b.NAC(2), "NAC_Class", "A");
         EXPECT_EQ(b.Get(b.NAC(1), "NAC_Class"), "A");
         EXPECT_EQ(b.Get(b.NAC(1), "Output_Type"), "Temporal");
         EXPECT_EQ(b.Get(b.NAC(1), "Silenceable"), "No");
         EXPECT_EQ(b.Get(b.NAC(1), "Trbl_Reporting"), "Account_2");
         // Although the change began on NAC 2, it is NAC 2 that gets locked; NAC 1 stays the one
         // to edit. That is why the way back to class B below starts from NAC 1.
         EXPECT_TRUE(b.ReadOnlyButDescription(b.NAC(2)));
         for (int n = 1; n <= 5; ++n)
             EXPECT_TRUE(b.ReadOnly(b.IDC(n), "NAC_Zone_2")) << n;
         b.Set(b.NAC(1), "NAC_Class", "B");
         EXPECT_EQ(b.Get(b.NAC(2), "NAC_Class"), "B");
         EXPECT_TRUE(b.FullyEditable(b.NAC(1)));
         EXPECT_TRUE(b.FullyEditable(b.NAC(2)));
         for (int n = 1; n <= 5; ++n)
             EXPECT_FALSE(b.ReadOnly(b.IDC(n), "NAC_Zone_2")) << n;
     }},
    {"TorC zone 10 starts no pairing zone 9 pairs with 10", TPanelType::TorC,
     [](const Bench& b) {
         // Zone 10 is the second of its pair, so an edit there must leave zone 9 alone. The pair
         // is led from zone 9.
         b.Set(b.IDC(10), "Act_Reporting", "Account_2");
         EXPECT_NE(b.Get(b.IDC(9), "Act_Reporting"), "Account_2");
         EXPECT_TRUE(b.FullyEditable(b.IDC(9)));
         // Zone_Type is set before the pairing and has to arrive with it. Act_Reporting is set
         // afterwards and has to follow while the pair exists.
         b.Set(b.IDC(9), "Zone_Type", "Supervisory_Latching");
         b.Set(b.IDC(9), "IDC_Class", "A");
         EXPECT_EQ(b.Get(b.IDC(10), "IDC_Class"), "A");
         EXPECT_EQ(b.Get(b.IDC(10), "Zone_Type"), "Supervisory_Latching");
         EXPECT_TRUE(b.ReadOnlyButDescription(b.IDC(10)));
         b.Set(b.IDC(9), "Act_Reporting", "Both");
         EXPECT_EQ(b.Get(b.IDC(10), "Act_Reporting"), "Both");
         b.Set(b.IDC(9), "IDC_Class", "B");
         EXPECT_EQ(b.Get(b.IDC(10), "IDC_Class"), "B");
         EXPECT_FALSE(b.ReadOnly(b.IDC(10), "Zone_Type"));
     }},
    {"TorB Monitor nonLatching on zone 2 but not zone 5", TPanelType::TorB,
     [](const Bench& b) {
         // Both zones start from Yes, so that a cleared setting on zone 2 and an untouched one on
         // zone 5 can be told apart.
         b.Set(b.IDC(2), "NAC_Zone_1", "Yes");
         b.Set(b.IDC(5), "NAC_Zone_1", "Yes");
         b.Set(b.IDC(2), "Zone_Type", "Monitor_nonLatching");
         EXPECT_EQ(b.Get(b.IDC(2), "NAC_Zone_1"), "No");
         EXPECT_EQ(b.Get(b.IDC(2), "NAC_Zone_2"), "No");
         EXPECT_TRUE(b.ReadOnly(b.IDC(2), "NAC_Zone_1"));
         EXPECT_TRUE(b.ReadOnly(b.IDC(2), "NAC_Zone_2"));
         // One type change gives one refresh, although it affects two NAC settings, and the
         // earlier writes of NAC_Zone_1 gave none.
         EXPECT_EQ(b.host.refreshes, 1);
         // Back to another type: offered again at once, still No.
         b.Set(b.IDC(2), "Zone_Type", "Alarm_verified");
         EXPECT_FALSE(b.ReadOnly(b.IDC(2), "NAC_Zone_1"));
         EXPECT_FALSE(b.ReadOnly(b.IDC(2), "NAC_Zone_2"));
         EXPECT_EQ(b.Get(b.IDC(2), "NAC_Zone_1"), "No");
         EXPECT_EQ(b.host.refreshes, 2);
         // On this model zone 5 is outside the rule and keeps its Yes. The TorC case below expects
         // the opposite for the same zone number.
         b.Set(b.IDC(5), "Zone_Type", "Monitor_nonLatching");
         EXPECT_EQ(b.Get(b.IDC(5), "NAC_Zone_1"), "Yes");
         EXPECT_FALSE(b.ReadOnly(b.IDC(5), "NAC_Zone_1"));
     }},
    {"TorC Monitor nonLatching on zone 5 clears all four NACs", TPanelType::TorC,
     [](const Bench& b) {
         b.Set(b.IDC(5), "NAC_Zone_4", "Yes");
         b.Set(b.IDC(5), "Zone_Type", "Monitor_nonLatching");
         for (const char* p : {"NAC_Zone_1", "NAC_Zone_2", "NAC_Zone_3", "NAC_Zone_4"}) {
             EXPECT_EQ(b.Get(b.IDC(5), p), "No") << p;
             EXPECT_TRUE(b.ReadOnly(b.IDC(5), p)) << p;
         }
     }},
    {"VoxB cross zone on 3 with the Coder2 copy and back", TPanelType::VoxB,
     [](const Bench& b) {
         // Coder1 is set before the pairing and must be copied by it, while Coder2 is set later
         // and must be copied on its own change.
         b.Set(b.IDC(3), "Coder1", "12");
         b.Set(b.IDC(3), "Zone_Type", "ppCross_Zone_Alarm");
         EXPECT_EQ(b.Get(b.IDC(4), "Zone_Type"), "ppCross_Zone_Alarm");
         EXPECT_EQ(b.Get(b.IDC(4), "Coder1"), "12");
         EXPECT_TRUE(b.ReadOnlyButDescription(b.IDC(4)));
         b.Set(b.IDC(3), "Coder2", "34");
         EXPECT_EQ(b.Get(b.IDC(4), "Coder2"), "34");
         // Leaving the cross zone type still carries the new type over to zone 4, and then neither
         // zone has a disabled property.
         b.Set(b.IDC(3), "Zone_Type", "ppAlarm_verified");
         EXPECT_EQ(b.Get(b.IDC(4), "Zone_Type"), "ppAlarm_verified");
         EXPECT_TRUE(b.FullyEditable(b.IDC(3)));
         EXPECT_TRUE(b.FullyEditable(b.IDC(4)));
     }},
    {"VoxA cross zone pairs zones 1 and 2 only", TPanelType::VoxA,
     [](const Bench& b) {
         b.Set(b.IDC(1), "Zone_Type", "ppCross_Zone_Alarm");
         EXPECT_EQ(b.Get(b.IDC(2), "Zone_Type"), "ppCross_Zone_Alarm");
         EXPECT_TRUE(b.ReadOnlyButDescription(b.IDC(2)));
         b.Set(b.IDC(1), "Zone_Type", "ppSupervisory");
         EXPECT_EQ(b.Get(b.IDC(2), "Zone_Type"), "ppSupervisory");
         EXPECT_TRUE(b.FullyEditable(b.IDC(2)));
     }},
    {"VoxC NAC 2 ppParallel takes NAC 2 and 4 from every zone", TPanelType::VoxC,
     [](const Bench& b) {
         b.Set(b.NAC(2), "NAC_Class", "ppParallel");
         EXPECT_TRUE(b.ReadOnlyButDescription(b.NAC(2)));
         EXPECT_EQ(b.Get(b.NAC(1), "NAC_Class"), "ppParallel");
         // Writing Description makes an unrelated edit on the zone before the check, so the locks
         // have to survive it. NAC_Zone_1 must stay open, which shows that not all the NAC
         // settings are taken.
         for (int n = 1; n <= 9; ++n) {
             b.Set(b.IDC(n), "Description", "Hall");
             EXPECT_TRUE(b.ReadOnly(b.IDC(n), "NAC_Zone_2")) << n;
             EXPECT_TRUE(b.ReadOnly(b.IDC(n), "NAC_Zone_4")) << n;
             EXPECT_FALSE(b.ReadOnly(b.IDC(n), "NAC_Zone_1")) << n;
         }
     }},
    {"Vox ppCity_Tie cannot be silenced and ppContinuous can again", TPanelType::VoxB,
     [](const Bench& b) {
         b.Set(b.NAC(1), "Output_Type", "ppCity_Tie");
         EXPECT_EQ(b.Get(b.NAC(1), "Silenceable"), "No");
         EXPECT_TRUE(b.ReadOnly(b.NAC(1), "Silenceable"));
         EXPECT_GT(b.host.refreshes, 0);
         b.Set(b.NAC(1), "Output_Type", "ppContinuous");
         EXPECT_FALSE(b.ReadOnly(b.NAC(1), "Silenceable"));
         // Class A keeps Silenceable read-only whatever the output.
         b.Set(b.NAC(1), "NAC_Class", "ppA");
         b.Set(b.NAC(1), "Output_Type", "ppTemporal");
         // ppTemporal is not ppCity_Tie, so a rule that looked at the output type alone would free
         // Silenceable. The check is on NAC 2, the locked partner under class A.
         EXPECT_TRUE(b.ReadOnly(b.NAC(2), "Silenceable"));
     }},
    {"Vox ppCoder offers Coder1 on the zones mapped to the NAC", TPanelType::VoxB,
     [](const Bench& b) {
         b.IDC(1)->Disable(QStringLiteral("Coder1"));
         b.IDC(2)->Disable(QStringLiteral("Coder1"));
         b.Set(b.IDC(1), "NAC_Zone_1", "Yes");
         b.Set(b.IDC(2), "NAC_Zone_1", "No");
         // Zone 1 is locked once more after its mapping was written, so if Coder1 is open at the
         // end, the change of output type has opened it. Zone 2 is not mapped to NAC 1 and must
         // stay locked.
         b.IDC(1)->Disable(QStringLiteral("Coder1"));
         b.Set(b.NAC(1), "Output_Type", "ppCoder");
         EXPECT_FALSE(b.ReadOnly(b.IDC(1), "Coder1"));
         EXPECT_TRUE(b.ReadOnly(b.IDC(2), "Coder1"));
         EXPECT_TRUE(b.ReadOnly(b.NAC(1), "Silenceable"));
     }},
    {"FACom latches nothing and FACP only alarm waterflow and supervisory", TPanelType::VoxB,
     [](const Bench& b) {
         auto* panel = static_cast<TVoxPanel&>(b.panel).PropPanel();
         // The types are set before the mode, so the two mode changes alone decide the results.
         // FACom gives Yes on all five zones; FACP then returns the alarm zone 1 to No and leaves
         // the monitor zone 3 at Yes.
         b.Set(b.IDC(1), "Zone_Type", "ppAlarm_verified");
         b.Set(b.IDC(3), "Zone_Type", "ppMonitor");
         panel->SetPanel_Operating_Mode(TPanelOperatingMode::FACom);
         for (int n = 1; n <= 5; ++n)
             EXPECT_EQ(b.Get(b.IDC(n), "Non_Latching"), "Yes") << n;
         panel->SetPanel_Operating_Mode(TPanelOperatingMode::FACP);
         EXPECT_EQ(b.Get(b.IDC(1), "Non_Latching"), "No");
         EXPECT_EQ(b.Get(b.IDC(3), "Non_Latching"), "Yes");
     }},
    {"Canada unlatches every zone", TPanelType::VoxC,
     [](const Bench& b) {
         // All ten zones start from Yes, so a No afterwards comes from the marketplace change and
         // not from the template.
         for (int n = 1; n <= 10; ++n)
             b.Set(b.IDC(n), "Non_Latching", "Yes");
         static_cast<TVoxPanel&>(b.panel).PropPanel()->SetMarketplace(TCountry::Canada);
         for (int n = 1; n <= 10; ++n)
             EXPECT_EQ(b.Get(b.IDC(n), "Non_Latching"), "No") << n;
     }},
    {"Common alarm RRM mode locks the matrix relay", TPanelType::VoxA,
     [](const Bench& b) {
         auto* panel = static_cast<TVoxPanel&>(b.panel).PropPanel();
         panel->SetRRM_Mode(TRRMCommonMode::Common_Alarm);
         EXPECT_TRUE(b.ReadOnly(b.IDC(3), "Matrix_RRM_Relay"));
         panel->SetRRM_Mode(TRRMCommonMode::Matrix);
         EXPECT_FALSE(b.ReadOnly(b.IDC(3), "Matrix_RRM_Relay"));
     }},
    {"Panel name and dialer model reach the window", TPanelType::TorB,
     [](const Bench& b) {
         auto* panel = static_cast<TConvPanel&>(b.panel).PropPanel();
         panel->SetPanel_Name(QStringLiteral("Lobby"));
         panel->SetDialer_Model(TDialerModel::VOXDACT);
         // The exact list and count also show that the dialer change renames nothing and the name
         // change refills nothing.
         EXPECT_EQ(b.host.renames, QStringList{QStringLiteral("Lobby")});
         EXPECT_EQ(b.host.refills, 1);
     }},
    {"silent copies raise no notification", TPanelType::TorB,
     [](const Bench& b) {
         int partnerNotices = 0;
         // The rule's handler is taken off zone 2 and wrapped: the wrapper counts the notice, then
         // passes it on and returns the rule's answer, so zone 2 behaves as before.
         TOnUpdateProperty rule = b.IDC(2)->OnUpdate.Take();
         b.IDC(2)->OnUpdate = [&partnerNotices, rule](TPropBase* s, const QString& n) {
             ++partnerNotices;
             return rule(s, n);
         };
         b.Set(b.IDC(1), "IDC_Class", "A");
         b.Set(b.IDC(1), "Trbl_Reporting", "Account_1");
         EXPECT_EQ(b.Get(b.IDC(2), "Trbl_Reporting"), "Account_1");
         // The value has reached zone 2 without its handler being called. A handler lost during
         // the copy would give zero as well, so the next check makes sure that one is still set.
         EXPECT_EQ(partnerNotices, 0);
         EXPECT_TRUE(bool(b.IDC(2)->OnUpdate)) << "the handler is put back";
     }},
};

// GoogleTest needs unique test names made of letters, digits and underscores, so the labels must
// still differ after CaseName has converted them.
INSTANTIATE_TEST_SUITE_P(Rules, ConvInterlocks, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.label); });

// Each box of the Peripherals page shows exactly when its module is present.
TEST_F(ConvPanelFiles, RemoteModuleBoxesFollowTheirModules)
{
    for (TPanelType model : {TPanelType::TorA, TPanelType::TorC, TPanelType::VoxA, TPanelType::VoxC}) {
        // The model number goes into the file name, which gives each of the four panels its own
        // file.
        auto panel = Open(model, NewPanelFile(QStringLiteral("RM%1").arg(int(model)), model));
        TPropRemoteModule* modules = static_cast<TConvFamilyPanel&>(*panel).PropRemoteModule();
        const auto boxes = RemoteModuleBoxes(model);
        ASSERT_FALSE(boxes.empty());
        SetPropText(modules, boxes.front().Property, QStringLiteral("Present"));
        SetPropText(modules, boxes.back().Property, QStringLiteral("Not_Present"));
        // Unknown counts as not present: of the three states written here, Present alone shows its
        // box.
        SetPropText(modules, boxes[1].Property, QStringLiteral("Unknown"));
        const auto shown = ShowRemoteModules(*panel);
        // Both lists are compared by position, first with first and last with last, so their sizes
        // must agree before the entries are read.
        ASSERT_EQ(shown.size(), boxes.size());
        EXPECT_TRUE(shown.front().second) << int(model);
        EXPECT_FALSE(shown[1].second) << int(model);
        EXPECT_FALSE(shown.back().second) << int(model);
        EXPECT_EQ(shown.back().first.Group, 2);
    }
    // VoxA's group 2 RZI box follows RZI2_B.
    EXPECT_EQ(RemoteModuleBoxes(TPanelType::VoxA)[6].Property, QStringLiteral("RZI2_B"));
}

} // namespace
} // namespace zel::test
