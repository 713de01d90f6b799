// The "&Reports" menu of the main window with an addressable panel open: the upload offer, the
// messages of missing data files, the reports of the saved configuration with their exact
// activity texts, the difference report of a panel never read, the system reports, a Visitor,
// and the items shown by the family of the panel.

#include "CaseName.h"
#include "tests/app/commands/PanelCommandsFixture.h"

#include "app/commands/ReportCommands.h"
#include "reports/pipeline/ReportLaunchers.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Serves both as the expected question and as the key into Answer, so it must equal the dialog's
// text character for character.
const QString kUpload = QStringLiteral("Would you like to upload new data from panel?");

class ReportMenu : public PanelCommandsFixture {
protected:
    // A missing item ends only this helper, not the calling test, though the test is still marked
    // failed. Settle covers work that ends quickly; a test that talks to the panel must also wait
    // with RunUntil.
    void Trigger(const char* caption)
    {
        QAction* action = Window->MenuAction(QString::fromUtf8(caption));
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
        Settle();
    }
    // Keeps the entries that contain "Report", case included, which drops other entries such as
    // those made during set-up. It reads the whole activity list, not just what was added since
    // the last call.
    QStringList NewActivities() const
    {
        QStringList all = Activities();
        all.removeIf([](const QString& a) { return !a.contains(QLatin1String("Report")); });
        return all;
    }
};

// One row for each report whose data file can be uploaded from the panel.
struct UploadCase {
    const char* name;
    const char* caption;
    const char* extension;
    const char* missing;  // the message when the file is missing
    // Ends with the bar, so adding the file path gives the whole entry in Reports.Calls:
    // "History|" and then the path of PANEL1.HST.
    const char* launched; // the report operation
    const char* activity; // after "admin: "
};
// GoogleTest finds this by the argument's type and prints the case name in failures instead of the
// raw bytes of the struct.
void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }

// The value interface is added separately because the fixture already brings its own test base
// class.
class UploadReports : public ReportMenu, public ::testing::WithParamInterface<UploadCase> {};

// Answer is empty, so the offer is declined, and with no file on disk the command stops at its
// message. The empty request list shows that the panel was not contacted.
TEST_P(UploadReports, NoOnAPanelNeverReadNamesTheMissingFileAndRecordsNothing)
{
    const UploadCase& c = GetParam();
    Trigger(c.caption);
    EXPECT_EQ(Dialogs.Asked, QStringList{kUpload});
    EXPECT_EQ(Dialogs.Shown, QStringList{QString::fromUtf8(c.missing)});
    EXPECT_TRUE(Reports.Calls.isEmpty());
    EXPECT_TRUE(NewActivities().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File(c.extension))) << "declining makes no empty data file";
    EXPECT_TRUE(Received().empty());
}

// The offer is declined here too, but now the file is present, so the report opens on it. The
// content can be minimal because the recording launcher notes only the path.
TEST_P(UploadReports, AnExistingFileIsStillOfferedAnUploadThenReported)
{
    const UploadCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile(File(c.extension), QStringLiteral("<Records/>")));
    Trigger(c.caption);
    EXPECT_EQ(Dialogs.Asked, QStringList{kUpload});
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Reports.Calls, QStringList{QString::fromUtf8(c.launched) + File(c.extension)});
    EXPECT_EQ(NewActivities(), QStringList{QStringLiteral("admin: ") + QString::fromUtf8(c.activity)});
}

TEST_P(UploadReports, AVisitorGetsNoOfferAndTheFileOnDisk)
{
    const UploadCase& c = GetParam();
    ASSERT_TRUE(WriteTextFile(File(c.extension), QStringLiteral("<Records/>")));
    // Authority is a replaceable callable, so the role changes without a new logon.
    Window->ReportCommands().Authority = [] { return TAuthority::Visitor; };
    Trigger(c.caption);
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Reports.Calls, QStringList{QString::fromUtf8(c.launched) + File(c.extension)});
}

// Each row runs through all three tests above. The texts are compared whole, so a changed caption,
// message or activity in the program needs the same change here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UploadReports,
    ::testing::Values(UploadCase{"History", "&History", ".HST", "PANEL1 history file not found!", "History|",
                                 "History Report: Plant\\PANEL1"},
                      UploadCase{"WalkTest", "&Walk Test", ".WAT", "PANEL1 walk test file not found!", "WalkTest|",
                                 "Walk Test Report: Plant\\PANEL1"},
                      UploadCase{"Sensitivity", "Device S&ensitivity", ".SEN",
                                 "PANEL1 Device Sensitivity file not found!", "Sensitivity|",
                                 "Device Sensitivity Report: Plant\\PANEL1"},
                      UploadCase{"DeviceStatus", "&Device Status", ".ADS", "PANEL1 Device Status file not found!",
                                 "DeviceStatus|", "Device Status Report: Plant\\PANEL1"}),
    [](const auto& info) { return CaseName(info.param.name); });

// The upload goes over the socket and outlasts Trigger, hence the wait for both the report call
// and the closed session. On a timeout the status window's lines are printed to show how far it
// got.
TEST_F(ReportMenu, YesUploadsTheHistoryFromThePanelBeforeTheReport)
{
    Answer[kUpload] = true;
    Trigger("&History");
    ASSERT_TRUE(RunUntil([&] { return !Reports.Calls.isEmpty() && Disconnected(); }))
        << Window->Model().StatusWindow().LineTexts().join('|').toStdString();
    EXPECT_TRUE(Contains(Received(), 0x82)) << "the history was asked for";
    EXPECT_EQ(Reports.Calls, QStringList{QStringLiteral("History|") + File(".HST")});
    // No file was written beforehand, so its presence shows that the upload made it.
    EXPECT_TRUE(QFileInfo::exists(File(".HST")));
}

// These reports read the saved configuration, so there is no extension or missing-file message to
// vary; the path is always that of the .XML file.
struct SavedCase {
    const char* name;
    const char* caption;
    const char* launched;
    const char* activity;
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

// Shares the menu helpers with UploadReports but takes its own kind of row.
class SavedReports : public ReportMenu, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedReports, SeeTheSavedPanelAndRecordTheirExactText)
{
    const SavedCase& c = GetParam();
    // Changed in memory only and deliberately not saved; the text can reach the file only if the
    // report command saves the panel first.
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Unsaved edit"));
    Trigger(c.caption);
    EXPECT_TRUE(FileBytes(File(".XML")).contains("Unsaved edit")) << "saved before the report";
    EXPECT_EQ(Reports.Calls, QStringList{QString::fromUtf8(c.launched) + File(".XML")});
    EXPECT_EQ(NewActivities(), QStringList{QStringLiteral("admin: ") + QString::fromUtf8(c.activity)});
}

// The spacing differs by report and is checked as it stands: two spaces after the colon in the
// first two activities, and neither colon nor double space in the dialer's.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SavedReports,
    ::testing::Values(SavedCase{"Configuration", "&Configuration", "Panel|", "Configuration Report:  Plant\\PANEL1"},
                      SavedCase{"Releasing", "Releasing Report", "REL|", "REL Report:  Plant\\PANEL1"},
                      SavedCase{"Dialer", "Diale&r Report", "Dialer|", "Dialer Report Plant\\PANEL1"}),
    [](const auto& info) { return CaseName(info.param.name); });

// Without an earlier read there is nothing to compare with, so declining ends the command with no
// message, report or activity.
TEST_F(ReportMenu, DifferenceWithNoOnAPanelNeverReadDoesNothing)
{
    Trigger("Difference Report");
    EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("Do you want to read data from panel?")});
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(Reports.Calls.isEmpty());
    EXPECT_TRUE(NewActivities().isEmpty());
    EXPECT_TRUE(Received().empty());
}

TEST_F(ReportMenu, DifferenceWithNoOnAPanelReadBeforeComparesTheFiles)
{
    TPropProject* project = Window->Model().Project();
    const TPanelPosition at = Window->SelectedPanelPosition();
    // Setting the status by hand stands in for an earlier read. No .ACT file is needed, as the
    // launcher only records the call.
    ASSERT_TRUE(project->SetPanelInfo(at.Region, at.Site, at.Panel, QStringLiteral("Status"), QStringLiteral("Read")));
    Trigger("Difference Report");
    // The argument is the panel's name, not a file path as in the other reports.
    EXPECT_EQ(Reports.Calls, QStringList{QStringLiteral("Diff|PANEL1")});
    EXPECT_EQ(NewActivities(), QStringList{QStringLiteral("admin: Difference Report Plant\\PANEL1")});
}

// Three steps make the two sides differ: the simulator is given "From panel", the project panel is
// changed to "Edited here", and that is saved. After the read, the panel's text must be in the
// .ACT file while the .XML file keeps the edit.
TEST_F(ReportMenu, DifferenceWithYesReadsThePanelThenComparesWithoutMerging)
{
    PanelHoldsItsOwnConfiguration();
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Edited here"));
    ASSERT_TRUE(Panel()->SavePanel());
    const QByteArray xml = FileBytes(File(".XML"));
    Answer[QStringLiteral("Do you want to read data from panel?")] = true;
    Trigger("Difference Report");
    // Waits for the comparison and for the session to close, since the read runs over the socket
    // after the menu call returns.
    ASSERT_TRUE(RunUntil([&] { return !Reports.Calls.isEmpty() && Disconnected(); }))
        << Window->Model().StatusWindow().LineTexts().join('|').toStdString() << " asked " << Dialogs.Asked.join('|').toStdString()
        << " shown " << Dialogs.Shown.join('|').toStdString() << " requests " << Received().size() << " error "
        << Session()->SessionError();
    Settle();
    EXPECT_TRUE(Contains(Received(), 0x84)) << "the configuration was read";
    EXPECT_EQ(Reports.Calls, QStringList{QStringLiteral("Diff|PANEL1")});
    EXPECT_EQ(PanelStatus(), QStringLiteral("Read"));
    EXPECT_TRUE(FileBytes(File(".ACT")).contains("From panel"));
    EXPECT_FALSE(Dialogs.Asked.contains(QStringLiteral("Overwrite CU data with panel data?")));
    EXPECT_TRUE(FileBytes(File(".XML")).contains("Edited here")) << "the data read is not merged";
}

// A second panel, of the conventional family, is added and becomes the open one, so the message
// names PANEL2. No question is asked although the file is missing, and the visible items switch
// with the family.
TEST_F(ReportMenu, AConventionalPanelsHistoryIsNeverOfferedAnUpload)
{
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(3), QStringLiteral("PANEL2"));
    ASSERT_EQ(Window->Model().OpenPanelFamily(), TOpenPanel::Conventional);
    Trigger("&History");
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("PANEL2 history file not found!")});
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Panel &Status"))->isVisible());
    EXPECT_FALSE(Window->MenuAction(QStringLiteral("&Walk Test"))->isVisible());
}

// Report windows that fail at the preview.
class FailingPreview : public IReportUi {
public:
    // Every filter question is answered as cancelled; the project report still reaches Preview.
    bool AskHistoryFilter(THistoryFilterChoice&) override { return false; }
    bool AskWalkTestFilter(THistoryFilterChoice&) override { return false; }
    bool AskSensitivityFilter(TSensitivityFilterType&) override { return false; }
    bool AskDeviceStatusFilter(TDeviceStatusChoice&) override { return false; }
    void ShowWaiting() override { Waiting++; }
    // Resets instead of counting down, so a final zero means that no waiting window was opened
    // after the last close.
    void CloseWaiting() override { Waiting = 0; }
    // The thrown text must come back in the dialog after the report's name: "Project Report: No
    // printer".
    void Preview(const TReportForm&, const TReportDocument&, bool) override { throw std::runtime_error("No printer"); }
    void ShowInformation(const QString&) override {}
    int Waiting = 0;
};

// Calls the command directly instead of through the menu. The activity is expected even though the
// preview fails, so the record does not depend on the report being shown.
TEST_F(ReportMenu, TheProjectReportShowsItsFailureAndIsRecorded)
{
    FailingPreview ui;
    Window->ReportCommands().SetReportUi(&ui);
    Window->ReportCommands().mnuReportSystemProjectClick();
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Project Report: No printer")});
    EXPECT_EQ(ui.Waiting, 0) << "the waiting window is closed";
    EXPECT_EQ(NewActivities(), QStringList{QStringLiteral("admin: Project Report: Plant")});
}

// The first checks use the state left by opening the fixture's addressable panel. The later ones
// call ApplyReportMenus directly, which tests the other families without opening such a panel.
TEST_F(ReportMenu, PanelItemsFollowTheFamilyOfTheCurrentPanel)
{
    const auto shown = [this](const char* caption) { return Window->MenuAction(QString::fromUtf8(caption))->isVisible(); };
    const QStringList adxOnly = {"&Walk Test", "Device S&ensitivity", "&Device Status", "Diale&r Report"};
    for (const QString& item : adxOnly)
        EXPECT_TRUE(shown(item.toUtf8().constData())) << item.toStdString();
    EXPECT_FALSE(shown("Panel &Status"));
    EXPECT_TRUE(Window->MenuByCaption(QStringLiteral("&Panel"))->menuAction()->isEnabled());

    Window->ApplyReportMenus(TOpenPanel::Conventional);
    for (const QString& item : adxOnly)
        EXPECT_FALSE(shown(item.toUtf8().constData())) << item.toStdString();
    EXPECT_TRUE(shown("Panel &Status"));

    // With no panel open the whole submenu is disabled, so the check is on the menu's own action
    // and not on its items.
    Window->ApplyReportMenus(TOpenPanel::None);
    EXPECT_FALSE(Window->MenuByCaption(QStringLiteral("&Panel"))->menuAction()->isEnabled());
}

} // namespace
} // namespace zel::test
