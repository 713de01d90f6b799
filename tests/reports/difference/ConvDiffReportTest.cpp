// The difference reports of conventional and Vox panels: the panel file (".XML") against the
// copy taken before the read (".ORG"), exported to PDF and read back.

#include "CaseName.h"
#include "tests/reports/RecordingReportUi.h"
#include "tests/reports/ReportFixture.h"
#include "panels/ConvPanelModels.h"
#include "panels/VoxPanelModels.h"
#include "panels/PanelBase.h"
#include "reports/pipeline/PanelReportLauncher.h"
#include "schemas/XmlError.h"
#include "core/ProjectFolder.h"
#include "reports/difference/DiffReportForm.h"

namespace zel::test {
namespace {

// A plain conventional panel with both dialers' data; the dialer model decides which prints.
QByteArray ConvXml(const char* dialerModel, int idcZones)
{
    // The expectations below depend on how much data sits here: two NAC zones, two plain accounts,
    // one Vox account and one entry in each event group. Adding or removing an element shifts the
    // block sums of the identical-file cases and of the ten-against-five-zones test.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Panel PanelName=\"Conv1\" Model=\"TorB\" "
                     "Dialer_Model=\"";
    xml += dialerModel;
    xml += "\" LCDMessage1=\"Main Lobby\" LCDMessage2=\"Floor 1\" ResetInhibit=\"ri_1_Minute\" DST=\"Yes\" "
           "MarketCode=\"USA\" auxPowerReset=\"No\">"
           "<Dialer Mode=\"Dual_Line\" PhoneNumber=\"5551234\"><AdvancedConfiguration LineCut1Duration=\"5\"/>"
           "<Accounts><Account Number=\"1\" Format=\"42\" AccountCode=\"1234\"/>"
           "<Account Number=\"2\" Format=\"CID\" AccountCode=\"5678\"/></Accounts></Dialer>"
           "<VoxDialer Mode=\"Single_Line\" DSTStartDay=\"Sunday\" DSTEndDay=\"Sunday\">"
           "<VoxAccounts><VoxAccount Number=\"1\" Format=\"CID\" AccountCode=\"4321\"/></VoxAccounts></VoxDialer><IDCZones>";
    // Zones count from 1 and differ only in number and name, with NAC1 as the sole "Yes". The
    // closing quote after the name lets a rule case pick a single zone: IDCName="Zone1" does not
    // match Zone10.
    for (int i = 1; i <= idcZones; ++i)
        xml += "<IDCZone Number=\"" + QByteArray::number(i) + "\" IDCName=\"Zone" + QByteArray::number(i)
               + "\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\" NAC4=\"No\"/>";
    // The plain events carry Event_Digit_1 and Event_Digit_2, the Vox events Act_42 digits, so a
    // replacement text can be aimed at one dialer's events. Event_Digit_2="3" occurs in both the
    // system and the IDC event, which is why the rule cases put the CID in front of it.
    xml += "</IDCZones><NACZones><NACZone Number=\"1\" NACName=\"Bells\" NACType=\"Continuous\"/>"
           "<NACZone Number=\"2\" NACName=\"Horns\" NACType=\"Temporal\"/></NACZones><Events>"
           "<System><SystemEvent Name=\"AC_Fail\" CID=\"301\" Event_Digit_1=\"6\" Event_Digit_2=\"3\" Dialer=\"Account_1\"/></System>"
           "<IDC><IDCEvent Name=\"Fire_Alarm\" CID=\"110\" Event_Digit_1=\"1\" Event_Digit_2=\"3\"/></IDC>"
           "<NAC><NACEvent Name=\"NAC_Trouble\" CID=\"321\" Event_Digit_1=\"7\" Event_Digit_2=\"1\"/></NAC>"
           "<Restore NAC_Restore_Code=\"8\" IDC_Restore_Code=\"9\" System_Restore_Code=\"E\"/>"
           "<VoxSystem><VoxSystemEvent Name=\"Low_Battery\" CID=\"302\" Act_42_Digit_1=\"6\" Act_42_Digit_2=\"4\" "
           "Res_42_Digit_1=\"E\" Res_42_Digit_2=\"4\" Dialer=\"Account_1\"/></VoxSystem>"
           "<VoxIDC><VoxIDCEvent Name=\"Water_Flow\" CID=\"113\" Act_42_Digit_1=\"1\" Act_42_Digit_2=\"2\"/></VoxIDC>"
           "<VoxNAC><VoxNACEvent Name=\"Bell_Trouble\" CID=\"321\" Act_42_Digit_1=\"7\" Act_42_Digit_2=\"2\"/></VoxNAC>"
           "</Events></Panel>\n";
    return xml;
}

// A Vox panel with a single dialer, one account and one NAC zone. There is no VoxDialer and no
// Restore element, and the daylight saving attributes sit on the Dialer itself, so the expected
// headings and block sum differ from those of the conventional panel.
QByteArray VoxXml(int idcZones)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Panel PanelName=\"Vox1\" Model=\"VoxC\" "
                     "LCDMessage1=\"Main Lobby\" LCDMessage2=\"Floor 1\" PanelOperatingMode=\"Stand_Alone\" "
                     "MarketCode=\"USA\"><Dialer Mode=\"Single_Line\" PhoneNumber=\"5551234\" DSTStartDay=\"Sunday\" "
                     "DSTStartHour=\"2\"><Accounts><Account Number=\"1\" Format=\"42\" AccountCode=\"1234\"/></Accounts>"
                     "</Dialer><IDCZones>";
    // Each zone gets the coder digits 1-2-3-4, the base value that the coder rule case expects to
    // see in the copy's column after changing one digit of the panel file.
    for (int i = 1; i <= idcZones; ++i)
        xml += "<IDCZone Number=\"" + QByteArray::number(i) + "\" IDCName=\"Zone" + QByteArray::number(i)
               + "\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\" NAC4=\"No\" Coder1=\"1\" "
                 "Coder2=\"2\" Coder3=\"3\" Coder4=\"4\"/>";
    xml += "</IDCZones><NACZones><NACZone Number=\"1\" NACName=\"Bells\" NACType=\"Continuous\"/></NACZones><Events>"
           "<System><SystemEvent Name=\"AC_Fail\" CID=\"301\" Act_42_Digit_1=\"6\" Act_42_Digit_2=\"3\" "
           "Res_42_Digit_1=\"E\" Res_42_Digit_2=\"3\" Dialer=\"Account_1\"/></System>"
           "<IDC><IDCEvent Name=\"Fire_Alarm\" CID=\"110\" Act_42_Digit_1=\"1\" Act_42_Digit_2=\"3\"/></IDC>"
           "<NAC><NACEvent Name=\"NAC_Trouble\" CID=\"321\" Act_42_Digit_1=\"7\" Act_42_Digit_2=\"1\"/></NAC>"
           "</Events></Panel>\n";
    return xml;
}

// Lets a test choose the project folder by plain assignment, since Folder() returns whatever the
// field holds at the time of the call.
class TSandboxProject : public TProjectFolder {
public:
    QString folder;
    QString Folder() override { return folder; }
};

class DiffReportTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // The folder is stored with its closing slash, and it is filled in before the project is
        // handed to the shared instance on the next line.
        fProject.folder = fSandbox.Home() + QLatin1Char('/');
        // TADXFiles is one shared instance, so the launcher tests can ask it for the saved file's
        // name without passing a folder. It receives the address of a fixture member, not a
        // separate object.
        TADXFiles::Instance().SetPropProject(&fProject);
    }

    // Writes the panel file and its copy under the panel's name.
    void WritePair(const QString& name, const QByteArray& panel, const QByteArray& copy)
    {
        // The order of the arguments matters to callers: the second is the panel's current data,
        // the third the copy it is compared against. Two identical byte arrays give the
        // no-difference report.
        WriteData(name + QStringLiteral(".XML"), panel);
        WriteData(name + QStringLiteral(".ORG"), copy);
    }

    // The report of the pair, as one line of text.
    QString Print(bool vox, const QByteArray& panel, const QByteArray& copy, int* started = nullptr)
    {
        // The file name equals the PanelName written by the matching XML builder. It is the same
        // on every call, so a second Print in one test replaces the first pair; results of the
        // first must be kept as text.
        const QString name = vox ? QStringLiteral("Vox1") : QStringLiteral("Conv1");
        WritePair(name, panel, copy);
        // Held through the base class, so that the steps after the choice are the same for both
        // families.
        std::unique_ptr<TDiffReportForm> form;
        if (vox)
            form = std::make_unique<TFormDiffReportVoxPanel>();
        else
            form = std::make_unique<TFormDiffReportConvPanel>();
        // The handler captures the pointer itself, so counts land in the caller's variable; null
        // means the caller does not want them. It has to be attached before Prepare, which is the
        // step that runs the report.
        form->OnStartReport = [started](TReportForm&) {
            if (started)
                ++*started;
        };
        form->SetProjectName(QStringLiteral("Harbour"));
        form->SetPanelFileName(name);
        // Kept in the fixture as well as returned as text, because a test may go on to take a page
        // snapshot of the same document.
        fDocument = form->Prepare();
        // These two layout checks run for every report printed through this helper, whatever the
        // test is about. They are EXPECT checks because the fatal ASSERT form cannot be used in a
        // function that returns a value.
        EXPECT_EQ(OrphanedHeadings(fDocument), QStringList{});
        EXPECT_EQ(PagesWithout(fDocument, form->Title()), QList<int>{});
        return PlainPdfText(fDocument);
    }

    // A block without differences prints this sentence once, so the count measures how many blocks
    // agree. Tests compare it with a sum of blocks or with the count of a baseline report.
    static int NoDifferenceLines(const QString& text) { return int(text.count(QStringLiteral("There are no differences"))); }

    TSandboxProject fProject;
    TReportDocument fDocument;
};

// ---- Identical files ----

struct IdenticalCase {
    const char* label;
    bool vox;
    // Read only for conventional panels; the Vox case leaves it empty because VoxXml takes no
    // dialer model.
    const char* dialerModel;
    std::vector<const char*> headings;
    // Matched as case-sensitive substrings of the whole text, so "Dialer Configuration" here also
    // rules out "Vox Dialer Configuration". A case that expects the longer heading therefore
    // cannot list the shorter one as absent.
    std::vector<const char*> absent;
    int blocks;   // sections of the panel row, plus one per zone, account and event
};

// GoogleTest finds this overload through the parameter's namespace and prints the label in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const IdenticalCase& c, std::ostream* os) { *os << c.label; }

class IdenticalFiles : public DiffReportTest, public ::testing::WithParamInterface<IdenticalCase> {};

TEST_P(IdenticalFiles, PrintEveryHeadingWithNoDifferencesAndNoRow)
{
    const IdenticalCase& c = GetParam();
    // The same array serves as panel file and copy, so any row in the report would be a false
    // difference.
    const QByteArray xml = c.vox ? VoxXml(5) : ConvXml(c.dialerModel, 5);
    int started = 0;
    const QString text = Print(c.vox, xml, xml, &started);
    // One report must raise the start event exactly once, however many sections it prints.
    EXPECT_EQ(started, 1);
    for (const char* heading : c.headings)
        EXPECT_TRUE(text.contains(QLatin1String(heading))) << heading << "\n" << text.toStdString();
    for (const char* heading : c.absent)
        EXPECT_FALSE(text.contains(QLatin1String(heading))) << heading;
    // An exact count catches both a block that was skipped and one printed twice, which the
    // heading checks alone would let through.
    EXPECT_EQ(NoDifferenceLines(text), c.blocks) << text.toStdString();
    // These captions belong to rows of the panel, zone, account and event sections. Identical
    // input must leave headings and sentences only.
    for (const char* row : {"Display Line 1", "Description", "Account Code", "CID"})
        EXPECT_FALSE(text.contains(QLatin1String(row))) << row;
    EXPECT_TRUE(text.contains(QLatin1String("Attribute Panel Data Zelcor Data")));
    EXPECT_TRUE(text.contains(QLatin1String("Project : Harbour")));
}

// The sums follow the order of the sections. For the plain dialer: 1 panel row, 5 IDC zones, 2 NAC
// zones, 1 dialer, 2 accounts, then 1 each for system, IDC, NAC and restore events, 15 in all.
// With the Vox dialer, daylight saving is a block of its own, there is one account and no restore
// block, giving 14. The unrelated dialer model stops after the zones at 8, and the Vox panel
// reaches 13. The lower-case "voxdact" shows that the model's letter case does not matter, as a
// rule case below uses capitals.
INSTANTIATE_TEST_SUITE_P(
    DiffReports, IdenticalFiles,
    ::testing::Values(
        IdenticalCase{"plain dialer",
                      false,
                      "TORDACT",
                      {"Conventional Panel Difference Report", "Panel Configuration", "IDC Zone Configuration",
                       "NAC Zone Configuration", "Dialer Configuration", "Dialer Account Configuration",
                       "System Events Configuration", "IDC Events Configuration", "NAC Events Configuration",
                       "Restore Events Configuration"},
                      {"Vox Dialer Configuration", "Daylight Saving Time"},
                      1 + 5 + 2 + 1 + 2 + 1 + 1 + 1 + 1},
        IdenticalCase{"vox dialer on a plain panel",
                      false,
                      "voxdact",
                      {"Panel Configuration", "IDC Zone Configuration", "NAC Zone Configuration",
                       "Vox Dialer Configuration", "Daylight Saving Time", "Dialer Account Configuration",
                       "System Events Configuration", "IDC Events Configuration", "NAC Events Configuration"},
                      {"Restore Events Configuration"},
                      1 + 5 + 2 + 1 + 1 + 1 + 1 + 1 + 1},
        IdenticalCase{"another dialer",
                      false,
                      "T-DACT",
                      {"Panel Configuration", "IDC Zone Configuration", "NAC Zone Configuration"},
                      {"Dialer Configuration", "Dialer Account Configuration", "Events Configuration",
                       "Daylight Saving Time"},
                      1 + 5 + 2},
        IdenticalCase{"vox panel",
                      true,
                      "",
                      {"Panel Difference Report", "Panel Configuration", "IDC Zone Configuration",
                       "NAC Zone Configuration", "Dialer Configuration", "Daylight Saving Time",
                       "Dialer Account Configuration", "System Events Configuration", "IDC Events Configuration",
                       "NAC Events Configuration"},
                      {"Conventional", "Vox Dialer Configuration", "Restore Events Configuration"},
                      1 + 5 + 1 + 1 + 1 + 1 + 1 + 1 + 1}),
    [](const ::testing::TestParamInfo<IdenticalCase>& info) { return CaseName(info.param.label); });

// ---- Comparison rules ----

struct RuleCase {
    const char* label;
    bool vox;
    const char* dialerModel;
    // Part of the rule under test, not just volume: the NAC 3 row prints with ten zones but not
    // with five.
    int zones;
    bool inCopy;          // the change is made in the copy, else in the panel file
    // Every occurrence is replaced, so the text must be long enough to hit one place only;
    // otherwise more blocks change than the case expects.
    const char* from;
    const char* to;
    const char* row;      // the printed row (caption and values), or the caption that must not print
    bool printed;
    // Independent of the printed flag. A conventional NAC 3 change with five zones prints no row,
    // yet its zone still loses the sentence, so that case has printed false and a count of 1.
    int lostNoDifferenceLines;   // blocks that lose their "There are no differences" line
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.label; }

class ComparisonRules : public DiffReportTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ComparisonRules, DecideWhichRowsPrint)
{
    const RuleCase& c = GetParam();
    const QByteArray same = c.vox ? VoxXml(c.zones) : ConvXml(c.dialerModel, c.zones);
    QByteArray changed = same;
    // Without this stop, a text that is not found would leave both files identical, and the cases
    // expecting no row and no lost line would pass without testing anything.
    ASSERT_TRUE(changed.contains(c.from)) << c.from;
    changed.replace(c.from, c.to);
    // The unchanged pair is printed first to give the count for this panel and zone number, so
    // cases need no absolute sums. The next Print overwrites its files and document, but only the
    // text is used afterwards.
    const QString baseline = Print(c.vox, same, same);
    // The side matters because the comparison is not symmetrical: a digit Z in the copy agrees
    // with a 3 in the panel file, while a Z in the panel file is reported against a 3 in the copy.
    const QString text = c.inCopy ? Print(c.vox, same, changed) : Print(c.vox, changed, same);
    EXPECT_EQ(text.contains(QLatin1String(c.row)), c.printed) << c.row << "\n" << text.toStdString();
    EXPECT_EQ(NoDifferenceLines(baseline) - NoDifferenceLines(text), c.lostNoDifferenceLines) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    DiffReports, ComparisonRules,
    ::testing::Values(
        // Plain conventional panels: the panel row ignores letter case and outer blanks, lists do not.
        RuleCase{"conventional display line in other letter case", false, "TORDACT", 5, false,
                 "LCDMessage1=\"Main Lobby\"", "LCDMessage1=\"MAIN LOBBY\"", "Display Line 1", false, 0},
        RuleCase{"conventional display line with outer blanks", false, "TORDACT", 5, false,
                 "LCDMessage1=\"Main Lobby\"", "LCDMessage1=\"  Main Lobby \"", "Display Line 1", false, 0},
        RuleCase{"conventional display line changed", false, "TORDACT", 5, false, "LCDMessage1=\"Main Lobby\"",
                 "LCDMessage1=\"Back Door\"", "Display Line 1 Back Door Main Lobby", true, 1},
        RuleCase{"conventional zone description in other letter case", false, "TORDACT", 5, false,
                 "IDCName=\"Zone2\"", "IDCName=\"ZONE2\"", "2 Description ZONE2 Zone2", true, 1},
        RuleCase{"conventional copy digit Z agrees", false, "TORDACT", 5, true,
                 "CID=\"301\" Event_Digit_1=\"6\" Event_Digit_2=\"3\"", "CID=\"301\" Event_Digit_1=\"6\" Event_Digit_2=\"Z\"",
                 "4/2 Event Digit 2", false, 0},
        RuleCase{"conventional panel digit Z differs", false, "TORDACT", 5, false,
                 "CID=\"301\" Event_Digit_1=\"6\" Event_Digit_2=\"3\"", "CID=\"301\" Event_Digit_1=\"6\" Event_Digit_2=\"Z\"",
                 "AC Fail 4/2 Event Digit 2 Z 3", true, 1},
        RuleCase{"conventional account format prints four slash two", false, "TORDACT", 5, true,
                 "Format=\"42\" AccountCode=\"1234\"", "Format=\"CID\" AccountCode=\"1234\"", "1 Format 4/2 CID", true, 1},
        RuleCase{"conventional vox dialer start weekday", false, "VOXDACT", 5, false, "DSTStartDay=\"Sunday\"",
                 "DSTStartDay=\"Monday\"", "Start Weekday Monday Sunday", true, 1},
        RuleCase{"conventional NAC 3 of ten zones", false, "TORDACT", 10, false,
                 "IDCName=\"Zone4\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\"",
                 "IDCName=\"Zone4\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"Yes\"", "NAC 3 Yes No", true, 1},
        RuleCase{"conventional NAC 3 of five zones still counts", false, "TORDACT", 5, false,
                 "IDCName=\"Zone4\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\"",
                 "IDCName=\"Zone4\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"Yes\"", "NAC 3", false, 1},
        // Vox panels: the rules the other way round.
        RuleCase{"vox display line in other letter case", true, "", 5, false, "LCDMessage1=\"Main Lobby\"",
                 "LCDMessage1=\"MAIN LOBBY\"", "Display Line 1 MAIN LOBBY Main Lobby", true, 1},
        RuleCase{"vox zone description in other letter case", true, "", 5, false, "IDCName=\"Zone2\"",
                 "IDCName=\"ZONE2\"", "Description", false, 0},
        RuleCase{"vox copy restore digit Z agrees", true, "", 5, true, "Res_42_Digit_2=\"3\"", "Res_42_Digit_2=\"Z\"",
                 "Res 4/2 Digit 2", false, 0},
        RuleCase{"vox coder 3 prints all four coders", true, "", 5, false,
                 "IDCName=\"Zone3\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\" NAC4=\"No\" Coder1=\"1\" "
                 "Coder2=\"2\" Coder3=\"3\"",
                 "IDCName=\"Zone3\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\" NAC4=\"No\" Coder1=\"1\" "
                 "Coder2=\"2\" Coder3=\"9\"",
                 "3 Coder 1-2-9-4 1-2-3-4", true, 1},
        RuleCase{"vox NAC 3 of five zones does not count", true, "", 5, false,
                 "IDCName=\"Zone4\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\"",
                 "IDCName=\"Zone4\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"Yes\"", "NAC 3", false, 0},
        RuleCase{"vox NAC 4 of ten zones", true, "", 10, false,
                 "IDCName=\"Zone7\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\" NAC4=\"No\"",
                 "IDCName=\"Zone7\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"No\" NAC4=\"Yes\"",
                 "NAC 4 Yes No", true, 1}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return CaseName(info.param.label); });

TEST_F(DiffReportTest, ZonesPastTheEndOfTheCopyCompareAgainstEmptyValues)
{
    // The panel file has ten zones and the copy five, so zones 6 to 10 have no partner and each of
    // their values is set against nothing.
    const QString text = Print(false, ConvXml("TORDACT", 10), ConvXml("TORDACT", 5));
    // Both %1 markers take the same number, giving "6 Description Zone6" up to "10 Description
    // Zone10".
    for (int zone = 6; zone <= 10; ++zone)
        EXPECT_TRUE(text.contains(QStringLiteral("%1 Description Zone%1").arg(zone))) << zone << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Zone Type Fire Alarm")), 5);
    // Even a plain "No" counts as a difference from an empty value, so the five new zones print
    // this row too.
    EXPECT_EQ(text.count(QStringLiteral("NAC 4 No")), 5);
    // Zones 1 to 5 agree; the five new ones print rows instead of the no-difference line.
    EXPECT_EQ(NoDifferenceLines(text), 1 + 5 + 2 + 1 + 2 + 1 + 1 + 1 + 1);
    EXPECT_TRUE(SnapshotPage(fDocument, 0, QStringLiteral("ConventionalDifferenceReport")));
}

// ---- Launcher ----


TEST_F(DiffReportTest, LauncherSavesThePreparedPagesAsTheQrpAndPreviews)
{
    // The files are written directly instead of through Print, because the launcher builds and
    // prepares the report itself.
    WritePair(QStringLiteral("Conv1"), ConvXml("TORDACT", 5), ConvXml("TORDACT", 5));
    TRecordingReportUi ui;
    ASSERT_TRUE(ShowConvDiffReport(ui, QStringLiteral("Harbour"), QStringLiteral("Conv1"), false));
    EXPECT_EQ(ui.Previewed, QStringList{QStringLiteral("Conventional Panel Difference Report")});
    // The waiting window must open exactly once, while closing is checked only as at least once,
    // so a repeated close is allowed.
    EXPECT_EQ(ui.Waiting, 1);
    EXPECT_GE(ui.Closed, 1);
    QFile qrp(TADXFiles::Instance().GetQuickReportPanelFileName(QStringLiteral("Conv1")));
    ASSERT_TRUE(qrp.open(QIODevice::ReadOnly));
    // The saved file goes by the quick report name but holds PDF data, which is recognised by its
    // opening bytes.
    EXPECT_TRUE(qrp.readAll().startsWith("%PDF"));

    // The Vox report shows no waiting window.
    WritePair(QStringLiteral("Vox1"), VoxXml(5), VoxXml(5));
    // A fresh recorder, so that the previews and waiting windows of the conventional run are not
    // counted again.
    TRecordingReportUi voxUi;
    ASSERT_TRUE(ShowConvDiffReport(voxUi, QStringLiteral("Harbour"), QStringLiteral("Vox1"), true));
    EXPECT_EQ(voxUi.Previewed, QStringList{QStringLiteral("Panel Difference Report")});
    EXPECT_EQ(voxUi.Waiting, 0);
    EXPECT_TRUE(QFileInfo::exists(TADXFiles::Instance().GetQuickReportPanelFileName(QStringLiteral("Vox1"))));
}

TEST_F(DiffReportTest, LauncherWithoutTheCopySaysWhichFileIsMissing)
{
    // Only the panel file is written, under a name the other tests do not use, so neither a copy
    // nor saved pages can be there already.
    WriteData(QStringLiteral("Conv2.XML"), ConvXml("TORDACT", 5));
    TRecordingReportUi ui;
    EXPECT_FALSE(ShowConvDiffReport(ui, QStringLiteral("Harbour"), QStringLiteral("Conv2"), false));
    // The size is asserted because the next line indexes the list. Only the end of the message is
    // compared, which keeps the sandbox path out of the expectation.
    ASSERT_EQ(ui.Shown.size(), 1);
    EXPECT_TRUE(ui.Shown[0].endsWith(QStringLiteral("Conv2.ORG File not found"))) << ui.Shown[0].toStdString();
    EXPECT_TRUE(ui.Previewed.isEmpty());
    // The file check comes before the waiting window, so a refused report never opens one.
    EXPECT_EQ(ui.Waiting, 0);
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().GetQuickReportPanelFileName(QStringLiteral("Conv2"))));
}

TEST_F(DiffReportTest, DamagedCopyRaisesWithoutPreviewOrSavedPages)
{
    // The copy breaks off inside IDCZones with its elements unclosed. It exists, so the file check
    // passes and the failure comes only when the XML is read.
    WritePair(QStringLiteral("Conv3"), ConvXml("TORDACT", 5), "<Panel PanelName=\"Conv3\"><IDCZones>");
    TRecordingReportUi ui;
    EXPECT_THROW(ShowConvDiffReport(ui, QStringLiteral("Harbour"), QStringLiteral("Conv3"), false), EXmlError);
    // By the time the copy is read the waiting window is open, and it has to be closed although
    // the exception leaves the launcher; otherwise it would stay on screen.
    EXPECT_EQ(ui.Waiting, 1);
    EXPECT_GE(ui.Closed, 1);
    EXPECT_TRUE(ui.Previewed.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().GetQuickReportPanelFileName(QStringLiteral("Conv3"))));
}

TEST_F(DiffReportTest, PanelObjectsOfBothFamiliesReachTheirReport)
{
    // Only the Vox pair is written. The conventional call further down is meant to end in the file
    // message.
    WritePair(QStringLiteral("Vox1"), VoxXml(5), VoxXml(5));
    TRecordingReportUi ui;
    TPanelReportLauncher launcher(ui);
    TPanelVoxB vox;
    launcher.ShowPanelDiffReport(vox, QStringLiteral("Vox1"));
    EXPECT_EQ(ui.Previewed, QStringList{QStringLiteral("Panel Difference Report")});
    TPanelTorB conv;
    launcher.ShowPanelDiffReport(conv, QStringLiteral("Conv9"));
    // The one message also shows that the Vox call before it reported nothing, since both calls
    // share the recorder. With neither Conv9 file present, the panel file is the one named, so it
    // is checked before the copy.
    ASSERT_EQ(ui.Shown.size(), 1);
    EXPECT_TRUE(ui.Shown[0].endsWith(QStringLiteral("Conv9.XML File not found"))) << ui.Shown[0].toStdString();
}

} // namespace
} // namespace zel::test
