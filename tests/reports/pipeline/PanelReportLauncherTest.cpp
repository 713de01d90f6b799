// The panel report launchers: which family opens which report, the filter dialogs and the
// messages, and the validation report reached through the panel object.

#include "TestDialogs.h"
#include "panels/ConvPanel.h"
#include "reports/system/FormProjectValidationReport.h"
#include "reports/pipeline/PanelReportLauncher.h"
#include "reports/RecordingReportUi.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/pipeline/ReportPainter.h"
#include "tests/reports/system/ValidationFixture.h"
#include "reports/system/ValidationGate.h"

#include <QProcess>
#include <QWidget>

namespace zel::test {
namespace {

// Calls the report methods of panel objects and judges them by what the recorder Ui noted: titles
// previewed, messages shown, the last document, and the Waiting and Closed counters. The panel,
// its folder and Ui come from the base fixture; a test writes the data files it needs there first,
// as the launcher reads them from disk. Most tests check that a refused report leaves no preview
// behind. The program launcher is tested apart, by its lifetime alone.
class LauncherPanel : public ReportLauncherPanel {
protected:
    // Folder is joined to the name as it is, so it must end in a separator. The file is closed
    // when f leaves scope, before the caller hands the path to a report.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = Folder + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    TTestDialogs Dialogs;
};

TEST_F(LauncherPanel, ValidationWithFindingsShowsTheReportThroughThePanel)
{
    WireNacsToZone1();
    // Loop 1, address 5, with no zone given: the finding expected in the report text below.
    AddSmoke(1, 5);
    Panel->PropPanel()->SetMarketplace(TCountry::Canada);
    EXPECT_FALSE(ConfirmWriteAfterValidation(Panel.get(), nullptr, Dialogs));
    ASSERT_EQ(Ui.Previewed, QStringList{QStringLiteral("Project Validation Report")});
    EXPECT_EQ(Ui.FitPage, QList<bool>{false}) << "maximized at page width, as every report but the status";
    EXPECT_EQ(Ui.Waiting, 1);
    EXPECT_GE(Ui.Closed, 1);
    EXPECT_TRUE(Ui.Document.Texts().contains(
        QStringLiteral("Device at address 5 on loop 1 is not assigned to an alarm zone. (See zones)")));
    EXPECT_TRUE(Ui.Document.Texts().contains(QStringLiteral("Lobby")));
}

TEST_F(LauncherPanel, MissingValidationFileIsNamed)
{
    Panel->ShowProjectValidationReport();
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    EXPECT_EQ(Ui.Shown, QStringList{QStringLiteral("Lobby Project Validation file not found!")});
}

TEST_F(LauncherPanel, DeviceStatusWithNoConditionOpensNothing)
{
    const QString file = WriteFile(QStringLiteral("Lobby.ADS"),
                                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Status>\n</Status>\n");
    // Taken by reference so that the flags themselves are cleared, not copies. The file above
    // exists, so the missing choice is what stops the report.
    for (bool& checked : Ui.StatusChoice.Checked)
        checked = false;
    Panel->ShowDeviceStatusReport(file);
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    EXPECT_EQ(Ui.Shown, QStringList{QStringLiteral("None of the option is selected")});
}

TEST_F(LauncherPanel, EachFamilyOpensOnlyItsReports)
{
    const QString file = WriteFile(QStringLiteral("Lobby.STA"), "<Status/>");
    // An addressable panel has no status report.
    Panel->ShowStatusReport(file);
    // A conventional panel has no addressable record reports.
    TConvPanel conv;
    conv.ShowWalkTestReport(file);
    conv.ShowDeviceStatusReport(file);
    conv.ShowDeviceSensitivityReport(file);
    conv.ShowDialerReport(file);
    conv.ShowRELReport(file);
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    EXPECT_TRUE(Ui.Shown.isEmpty());
    // No preview, no message, no wait: a report of the other family is passed over in silence.
    EXPECT_EQ(Ui.Waiting, 0);
    // Its validation report, like an addressable panel's, says so when the panel has no ".VAL".
    conv.ShowProjectValidationReport();
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    // This message reaching Ui also shows that conv uses the same recorder, so the empty lists
    // above mean something.
    EXPECT_EQ(Ui.Shown, QStringList{conv.GetPanelName() + QStringLiteral(" Project Validation file not found!")});
}

} // namespace
} // namespace zel::test

namespace zel::test {
namespace {

TEST(ProgramReportLauncher, IsInstalledWhileItLives)
{
    QWidget window;
    {
        // The inner block ends the launcher's life before the window's and before the last check.
        TProgramReportLauncher launcher(&window);
        EXPECT_NE(ReportLauncher(), nullptr);
    }
    EXPECT_EQ(ReportLauncher(), nullptr);
}

// ---- addressable difference report (adxdiff) ----

TEST_F(LauncherPanel, AddressableDifferenceReportComparesTheDataReadBack)
{
    ASSERT_TRUE(Panel->SavePanel());
    const QString act = Files().GetActualPanelFileName(QStringLiteral("Lobby"));
    // QFile::copy refuses an existing target, so the panel must be saved first and no read-back
    // file may be there yet.
    ASSERT_TRUE(QFile::copy(PanelFile, act));
    Panel->ShowPanelDiffReport(QStringLiteral("Lobby"));
    EXPECT_EQ(Ui.Previewed, QStringList{QStringLiteral("Panel Difference Report")});
    EXPECT_EQ(Ui.Waiting, 1);
    EXPECT_GE(Ui.Closed, 1);

    // A device list that cannot be saved ends the report: the error travels on, no preview.
    Ui.Previewed.clear();
    // Closed keeps counting over both runs, so the second run is measured against this value.
    const int closed = Ui.Closed;
    const QString edv = Files().GetExpectedDeviceFileName(QStringLiteral("Lobby"));
    // A folder under the file's name makes it impossible to open for writing. The file must go
    // first, or mkpath fails.
    ASSERT_TRUE(QFile::remove(edv) && QDir().mkpath(edv));
    EXPECT_THROW(Panel->ShowPanelDiffReport(QStringLiteral("Lobby")), EXmlFileError);
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    // The wait is closed even though the exception leaves the method.
    EXPECT_GT(Ui.Closed, closed);
}

} // namespace
} // namespace zel::test
