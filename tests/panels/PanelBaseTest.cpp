// The panel object base: what it answers before a family fills it in, the shared objects it
// creates, the error callback, the status document and the name conversions.

#include "ConvPanelFixture.h"

#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropNACZone.h"
#include "core/PropPanelContact.h"
#include "panels/RELErrors.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/Status.h"
#include "schemas/StatusRecords.h"

using namespace zel;
using namespace zel::test;

namespace {

// The base with its file operations answered by nothing.
class TBarePanel : public TPanelBase {
public:
    using TPanelBase::TPanelBase;
    bool RenamePanel(const QString&, const QString&) override { return false; }
    bool OpenPanel(const QString&) override { return false; }
    bool SavePanel() override { return false; }
    bool SavePanelAs(const QString&) override { return false; }
    bool HasUnsavedChanges() const override { return false; }
};

// Walks an unopened panel through two stages: before Initialize the counts are 0 and the contact
// object is null; afterwards the objects exist, but the base setters still return false because
// storing values is left to a derived family.
TEST(PanelBase, AnswersNothingBeforeAFamilyFillsItIn)
{
    TBarePanel panel;
    EXPECT_EQ(panel.NumIDCZones(), 0);
    EXPECT_EQ(panel.NumNACZones(), 0);
    EXPECT_EQ(panel.PanelName(), "");
    EXPECT_EQ(panel.Panel_Type(), TPanelType::TorA);
    EXPECT_EQ(panel.PropPanelContact(), nullptr) << "nothing before Initialize";
    panel.Initialize();
    // Initialize has run by now, so these refusals come from the base having nowhere to store a
    // value, not from objects that have yet to be created.
    EXPECT_FALSE(panel.SetPanel(nullptr, QStringLiteral("Panel_Name"), QStringLiteral("x")));
    EXPECT_FALSE(panel.SetAccount(1, QStringLiteral("Account_ID"), QStringLiteral("1")));
    EXPECT_FALSE(panel.SetLCD(1, QStringLiteral("Line_1"), QStringLiteral("x")));
    EXPECT_EQ(panel.GetNACZone(1, QStringLiteral("Description")), "");
    panel.PropAccount(2)->SetAccount_ID(QStringLiteral("1234")); // refused by the store, kept by the object
    EXPECT_EQ(panel.PropAccount(2)->Account_ID(), "1234");
}

// Checks names and numbers as well as existence, then uses the panel's EnableUpdate switch to show
// that one call reaches the objects the panel created.
TEST(PanelBase, InitializeCreatesTheSharedObjectsNamedAndNumbered)
{
    TBarePanel panel;
    panel.Initialize();
    EXPECT_EQ(panel.PropPanelContact()->objectName(), "Panel_Contact");
    // The object names do not follow the accessor names: PropDialerConfig is the advanced
    // configuration and PropDialer the basic one.
    EXPECT_EQ(panel.PropDialerConfig()->objectName(), "Dialer_Advanced_Configuration");
    EXPECT_EQ(panel.PropDialer()->objectName(), "Dialer_Basic_Configuration");
    EXPECT_TRUE(panel.PropDialer()->IsHidden(QStringLiteral("Addr_AC_Fail_Delay")));
    EXPECT_TRUE(panel.PropDialer()->IsHidden(QStringLiteral("Addr_Transmission_Test_Frequency")));
    EXPECT_EQ(panel.PropBanner()->objectName(), "Banner");
    EXPECT_EQ(panel.PropAccount(2)->objectName(), "Account_2");
    EXPECT_EQ(panel.PropAccount(2)->AccountNum, 2);
    // The count was 0 before Initialize; the base creates two zones.
    EXPECT_EQ(panel.NumNACZones(), 2);
    EXPECT_EQ(panel.PropNACZoneAs<TPropNACZone>(2)->ZoneNum, 2);
    EXPECT_EQ(panel.PropNACZone(1)->objectName(), "NAC_Zone_1");
    // Accounts and zones are numbered from 1, so 0 is out of range, and with two zones 3 is the
    // first number past the end. Both raise instead of returning null.
    EXPECT_THROW(panel.PropAccount(0), std::out_of_range);
    EXPECT_THROW(panel.PropNACZone(3), std::out_of_range);

    panel.EnableUpdate(false);
    EXPECT_FALSE(panel.PropAccount(1)->EnableUpdate());
    EXPECT_FALSE(panel.PropNACZone(2)->EnableUpdate());
    EXPECT_FALSE(panel.PropPanelContact()->EnableUpdate());
    panel.EnableUpdate(true);
    EXPECT_TRUE(panel.PropBanner()->EnableUpdate());
}

TEST(PanelBase, ShowErrorGoesToTheCallbackOnly)
{
    TBarePanel panel;
    panel.ShowError(QStringLiteral("lost")); // no handler: nothing happens
    EXPECT_EQ(panel.GetLastError(), "");
    QObject* sender = nullptr;
    QString text;
    // The handler writes to locals captured by reference, so it is only valid while this test body
    // runs.
    panel.OnShowError = [&](QObject* s, const QString& t) {
        sender = s;
        text = t;
    };
    panel.ShowError(QStringLiteral("Panel name must be unique"));
    EXPECT_EQ(sender, &panel);
    EXPECT_EQ(text, "Panel name must be unique");
    EXPECT_EQ(panel.GetLastError(), "") << "not kept as the last error";
}

TEST(PanelBase, NameConversionsGiveTheDeclaredNames)
{
    EXPECT_EQ(PanelTypeName(TPanelType::SarnB), "SarnB");
    EXPECT_EQ(PanelTypeName(TPanelType::TornelA), "TornelA");
    EXPECT_EQ(BooleanName(true), "True");
    EXPECT_EQ(BooleanName(false), "False");
    TRELErrors errors;
    EXPECT_TRUE(errors.m_listNoCoorelation.empty());
    TRELError error;
    // A fresh error record starts at -1 for both loop and address, so 0 remains distinguishable
    // from unset.
    EXPECT_EQ(error.m_nloop, -1);
    EXPECT_EQ(error.m_nAddress, -1);
}

TEST_F(ConvPanelFiles, NewStatusCreatesLoadsAndBindsTheStatusDocument)
{
    TStatus status;
    // The status holder is set on the class, not on one panel, and must be in place before
    // NewStatus, which hands it the loaded document.
    TPanelBase::SetProgramStatus(&status);
    TBarePanel panel;
    const QString file = Folder + QStringLiteral("P.STA");

    ASSERT_TRUE(panel.NewStatus(file));
    EXPECT_EQ(ReadAll(file), GetPanelStatusTemplate().toLatin1()) << "written from the built-in text";
    // This panel is never initialized, so the 4 and 10 come from the template text just written,
    // not from the panel's own zone counts.
    EXPECT_EQ(panel.XMLStauts().Get_StatusNACs().Count(), 4);
    EXPECT_EQ(panel.XMLStauts().Get_StatusIDCs().Count(), 10);
    // Comparing nodes tests identity: the holder must refer to the same document as the panel, not
    // to an equal copy.
    EXPECT_EQ(status.XMLStatus().Node(), panel.XMLStauts().Node()) << "handed to the status holder";

    // An existing file is loaded as it is.
    panel.XMLStauts().Get_StatusPanel().Set_Jumper(QStringLiteral("Remote"));
    ASSERT_TRUE(panel.SaveStatus());
    TBarePanel second;
    // A second panel on the same path shows that NewStatus writes the template only when the file
    // is missing; otherwise the saved Jumper value would be lost.
    ASSERT_TRUE(second.NewStatus(file));
    EXPECT_EQ(second.XMLStauts().Get_StatusPanel().Get_Jumper(), "Remote");

    // A status file deleted after loading: nothing is written.
    ASSERT_TRUE(QFile::remove(file));
    // A missing file counts as success here, unlike a panel that never had a status document,
    // whose save returns false.
    EXPECT_TRUE(second.SaveStatus());
    EXPECT_FALSE(QFile::exists(file));
    // The holder is a local of this test while the pointer belongs to the class, so it is cleared
    // before the holder is destroyed.
    TPanelBase::SetProgramStatus(nullptr);
}

TEST_F(ConvPanelFiles, NewStatusOnADamagedFileFailsAndKeepsIt)
{
    TBarePanel panel;
    EXPECT_FALSE(panel.SaveStatus()) << "no status document yet";
    const QString file = Folder + QStringLiteral("D.STA");
    // Neither element is closed, so the parser has to reject the text.
    ASSERT_TRUE(WriteTextFile(file, QStringLiteral("<Status><StatusNACs>")));
    EXPECT_FALSE(panel.NewStatus(file));
    EXPECT_FALSE(panel.GetLastError().isEmpty());
    // The bytes must be unchanged: a file that fails to parse is not replaced by the template, as
    // a missing one would be.
    EXPECT_EQ(ReadAll(file), "<Status><StatusNACs>");
}

} // namespace
