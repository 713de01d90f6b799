// The CSV export of dialer events: the file a receiving system imports, built from a small
// panel file, and the export step of the dialog with its checks and failures.

#include "CaseName.h"
#include "TestDialogs.h"
#include "TestSandbox.h"
#include "core/FolderRoutines.h"
#include "reports/addressable/CSVExportRules.h"
#include "reports/addressable/DialerEventsExport.h"

#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <QTemporaryDir>

namespace zel::test {
namespace {

// A panel file holding only what the export reads. Accounts: 128 is IP account 1, 64 is 2,
// 32 is 3; "96" selects accounts 2 and 3.
QString PanelXml(int numberOfLoop)
{
    // The %1 in the root element is the only placeholder, so any new text here must not hold a
    // percent sign followed by a digit, or arg() would fill that too. Loop 2 and its event "Loop 2
    // Open" stay in the file whatever numberOfLoop says, which lets a one-loop panel prove that
    // they are left out.
    return QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<ADXPanel NumberOfLoop="%1">
<Zones>
 <Zone Number="3" ZoneName="Lobby"><Events><Event Name="Active" CID="110" IPAccount="128"/></Events></Zone>
 <Zone Number="4" ZoneName="Zone Roof"><Events><Event Name="Trouble" CID="373" IPAccount="0"/></Events></Zone>
</Zones>
<SystemEvents>
 <SystemEvent ID="1001" Name="AC Fail"><Events><Event Name="Trouble" CID="301" IPAccount="255"/></Events></SystemEvent>
 <SystemEvent ID="1002" Name="System Event Low Battery"><Events><Event Name="Trouble" CID="301" IPAccount="255"/></Events></SystemEvent>
 <SystemEvent ID="2003" Name="Loop 2 Open"><Events><Event Name="Trouble" CID="371" IPAccount="255"/></Events></SystemEvent>
</SystemEvents>
<Correlations>
 <Correlation Number="1" Description="Stairs"><Events><Event Name="Active" CID="140" IPAccount="32"/></Events></Correlation>
 <Correlation Number="2" Description="Correlation Roof"><Events><Event Name="Active" CID="140" IPAccount="32"/></Events></Correlation>
</Correlations>
<Devices><Loops>
 <Loop Num="1"><Detectors/><Modules>
  <Module Address="12" MessageLine1="Pump" MessageLine2="Room" DeviceType="Monitor"><Events>
   <Event Name="Active" CID="140" IPAccount="128"/></Events></Module>
 </Modules></Loop>
 <Loop Num="2"><Detectors>
  <Detector Address="7" MessageLine1="Hall, &quot;East&quot;" MessageLine2="" DeviceType="Smoke"><Events>
   <Event Name="Active" CID="110" IPAccount="96"/>
   <Event Name="Trouble" CID="373" IPAccount="255"/>
   <Event Name="Test" CID="614" IPAccount="0"/></Events></Detector>
 </Detectors><Modules/></Loop>
</Loops></Devices>
</ADXPanel>
)")
        .arg(numberOfLoop);
}

// Nine columns, without a line end; the test that compares bytes adds the "\r\n" itself.
const char* const kHeader = "Contact ID Event Code,Label,Description,Lumera State,Group/Partition ID,"
                            "Group/Partition Label,Zone/User ID,Zone/User Label,Language Code";

// GoogleTest builds a new fixture for each test, so each one gets its own empty folder, and
// QTemporaryDir deletes it with its contents when the fixture goes.
class DialerExport : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString WritePanel(int numberOfLoop)
    {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. The path comes back even when the write failed.
        const QString file = fDir.filePath(QStringLiteral("Panel2.XML"));
        EXPECT_TRUE(WriteTextFile(file, PanelXml(numberOfLoop)));
        return file;
    }
    QString Path(const QString& name) const { return fDir.filePath(name); }
    QString Folder() const { return fDir.path(); }
    static QByteArray ReadAll(const QString& path)
    {
        // Opened without the Text flag, so "\r\n" reaches the comparison unchanged. A missing file
        // and an empty one both give an empty array, so compare with non-empty content or check
        // QFile::exists.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir fDir;
};

TEST_F(DialerExport, WritesOneLinePerReportableEvent)
{
    TDialerEventsExport exporter;
    exporter.SetPanelFileName(WritePanel(2));
    const QString out = Path(QStringLiteral("Site1_Panel2_13.CSV"));
    QString error;
    // "1,3" meets the masks 128, 96 (64 + 32), 32 and 255. The detector's Test event and Zone Roof
    // have mask 0 and stay out.
    ASSERT_TRUE(exporter.ExportToCSV(out, QStringLiteral("1,3"), &error)) << error.toStdString();
    // The first column is 1, the event's CID, two digits of loop and three of address: 1 140 01
    // 012 for module 12 on loop 1. Zones use loop 00; system events and correlations end in 00000.
    // Devices come first, then system events, zones and correlations, unlike the order in the
    // panel file. Low Battery and Correlation Roof, whose codes would repeat 130100000 and
    // 114000000, are not among the lines.
    const QByteArray expected = QByteArray(kHeader) + "\r\n" +
                                "114001012,Module 012 PumpRoom Active, ,Monitor,01,Group,012, ,en-US\r\n"
                                "111002007,\"Detector 007 Hall, \"\"East\"\" Active\", ,Alarm,02,Group,007, ,en-US\r\n"
                                "137302007,\"Detector 007 Hall, \"\"East\"\" Trouble\", ,Trouble,02,Group,007, ,en-US\r\n"
                                "130100000,System Event AC Fail Trouble, ,Trouble,00,Group,000, ,en-US\r\n"
                                "137100000,System Event Loop 2 Open Trouble, ,Trouble,00,Group,000, ,en-US\r\n"
                                "111000003,Zone Lobby Active, ,Alarm,00,Group,003, ,en-US\r\n"
                                "114000000,Correlation Stairs Active, ,Monitor,00,Group,000, ,en-US\r\n";
    // Compares the whole file byte by byte, so order, quoting, blank columns and the last line end
    // all count.
    EXPECT_EQ(ReadAll(out), expected);
}

TEST_F(DialerExport, OneLoopPanelLeavesOutTheSecondLoopsSystemEvents)
{
    TDialerEventsExport exporter;
    exporter.SetPanelFileName(WritePanel(1));
    const QStringList lines = exporter.BuildLines(QStringLiteral("1"));
    // Joining the lines allows a search for part of a line; contains() on the list itself matches
    // whole entries only, as the next check needs.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Loop 2 Open")));
    EXPECT_TRUE(lines.contains(QStringLiteral("130100000,System Event AC Fail Trouble, ,Trouble,00,Group,000, ,en-US")));
    // Loop 2's devices are beyond the panel's loops too.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Detector 007")));
}

TEST_F(DialerExport, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    // The panel file and the earlier export are written before the size limit is set, since the
    // panel file alone is longer than the limit.
    const QString panel = WritePanel(2);
    const QString out = Path(QStringLiteral("Site1_Panel2_1.CSV"));
    ASSERT_TRUE(WriteTextFile(out, QStringLiteral("earlier export\r\n")));
    TTestDialogs dialogs;
    // A write that stops half way (the file size limit, as a full disk would).
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit small = old;
    small.rlim_cur = 200;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
    // this has to come before the limit is lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here; checking it at once could write test output while the limit
    // still holds.
    const bool written = RunDialerEventsExport(panel, Folder(), QStringLiteral("Site1_Panel2_1.CSV"),
                                               QStringLiteral("1"), dialogs);
    // The limit and the handler belong to the whole process, so both are put back before the first
    // check that could fail or leave the test.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(out), QByteArray("earlier export\r\n"));
    EXPECT_EQ(dialogs.Asked, QStringList{QStringLiteral("Overwrite existing export file Site1_Panel2_1.CSV?")});
    ASSERT_EQ(dialogs.Shown.size(), 1);
    EXPECT_FALSE(dialogs.Shown.first().contains(QStringLiteral("exported")));
    // The question names the file alone, while the failure message starts with its full path. The
    // reason after the colon comes from the system and is not compared.
    EXPECT_TRUE(dialogs.Shown.first().startsWith(out + QStringLiteral(" could not be written: ")))
        << dialogs.Shown.first().toStdString();
}

TEST_F(DialerExport, AnUnreadablePanelFileIsAnErrorNotASuccess)
{
    TTestDialogs dialogs;
    EXPECT_FALSE(RunDialerEventsExport(Path(QStringLiteral("Missing.XML")), Folder(),
                                       QStringLiteral("X.CSV"), QStringLiteral("1"), dialogs));
    ASSERT_EQ(dialogs.Shown.size(), 1);
    EXPECT_FALSE(dialogs.Shown.first().contains(QStringLiteral("exported")));
    // The failure must not leave an empty or header-only CSV behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("X.CSV"))));
}

TEST_F(DialerExport, NoToCreatingTheFolderStops)
{
    TTestDialogs dialogs;
    // The dialogs answer yes unless told otherwise, as the overwrite and success tests rely on;
    // here every question gets a no.
    dialogs.Answer = false;
    EXPECT_FALSE(RunDialerEventsExport(WritePanel(2), Path(QStringLiteral("new")), QStringLiteral("X.CSV"),
                                       QStringLiteral("1"), dialogs));
    EXPECT_EQ(dialogs.Asked, QStringList{QStringLiteral("Directory does not exists!  Create directory?")});
    // Refusing is the user's own choice, so no message follows the question.
    EXPECT_TRUE(dialogs.Shown.isEmpty());
}

TEST_F(DialerExport, SuccessIsReportedWithTheFileName)
{
    TTestDialogs dialogs;
    // The folder "new" does not exist yet; the default yes lets the export create it and go on.
    EXPECT_TRUE(RunDialerEventsExport(WritePanel(2), Path(QStringLiteral("new")), QStringLiteral("X.CSV"),
                                      QStringLiteral("1"), dialogs));
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("X.CSV Dialer events exported!")});
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("new/X.CSV"))));
}

// ---------------------------------------------------------------- rules

struct AccountCase {
    const char* name;
    // The IPAccount attribute as text: a decimal mask in which account n is the bit 256 >> n, so
    // account 1 is 128 and account 8 is 1.
    const char* stored;
    // The chosen account numbers, separated by commas; one shared account is enough to pass.
    const char* chosen;
    bool exported;
};
// GoogleTest finds this by the argument's type and prints the case name instead of the bytes of
// the struct.
void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }
const AccountCase kAccountCases[] = {
    {"accounts 2 and 3 meet the chosen 3", "96", "1,3", true},
    {"no account never goes out", "0", "1,3", false},
    {"all accounts meet any choice", "255", "8", true},
    {"account 1 alone misses 2", "128", "2", false},
    {"a value that is no number selects nothing", "x", "1", false},
};
class AccountTest : public ::testing::TestWithParam<AccountCase> {};
TEST_P(AccountTest, ChosenAccounts)
{
    const AccountCase& c = GetParam();
    EXPECT_EQ(TDialerEventsExport::PassesAccounts(QString::fromLatin1(c.stored), QString::fromLatin1(c.chosen)),
              c.exported);
}
// GoogleTest wants unique test names without spaces, so the sentences go through CaseName first.
INSTANTIATE_TEST_SUITE_P(Accounts, AccountTest, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(DialerExportRules, LabelsAndStates)
{
    // A label with a comma or quotes is wrapped in quotes and its inner quotes are doubled; one
    // without either passes unchanged.
    EXPECT_EQ(TDialerEventsExport::QuoteLabel(QStringLiteral("a \"b\", c")), QStringLiteral("\"a \"\"b\"\", c\""));
    EXPECT_EQ(TDialerEventsExport::QuoteLabel(QStringLiteral("plain")), QStringLiteral("plain"));
    // The kind is not put in front again when the name already starts with it: "Zone 5 Active",
    // not "Zone Zone 5 Active".
    EXPECT_EQ(TDialerEventsExport::PointLabel(QStringLiteral("Zone"), QStringLiteral("Zone 5"), QStringLiteral("Active")),
              QStringLiteral("Zone 5 Active"));
    bool mark = false;
    // A supervised output's Active goes out as Trouble and hides the device's own Trouble.
    EXPECT_EQ(TDialerEventsExport::DeviceEventState(QStringLiteral("Active"), int(TDeviceTypes::dtSupervised_Output), mark),
              QStringLiteral("Trouble"));
    EXPECT_TRUE(mark);
    mark = false;
    EXPECT_EQ(TDialerEventsExport::DeviceEventState(QStringLiteral(" Pre Alarm "), 4, mark), QStringLiteral("Monitor"));
    // The CID decides here as well as the name: Active is Supervisory with 200, while the export
    // above gives Alarm for 110 and Monitor for 140.
    EXPECT_EQ(TDialerEventsExport::PointEventState(QStringLiteral("Active"), QStringLiteral("200")),
              QStringLiteral("Supervisory"));
}

TEST(CSVExportDialogRules, ButtonsMakeAccountsTextAndFileName)
{
    TCSVExportRules rules;
    rules.SetPanelName(QStringLiteral("Site1_Panel2"));
    // Pressed in the order 3, 1 to show that the text comes out sorted. The file name takes the
    // same digits without the commas, "13".
    rules.SetPressed(3, true);
    rules.SetPressed(1, true);
    EXPECT_EQ(rules.AccountsText(), QStringLiteral("1,3"));
    EXPECT_EQ(rules.FileName(), QStringLiteral("Site1_Panel2_13.CSV"));
    // Typing: a digit already there is dropped, a comma needs text before it.
    EXPECT_FALSE(rules.AcceptKey(u'3', false, QStringLiteral("1,3")));
    EXPECT_TRUE(rules.AcceptKey(u'5', false, QStringLiteral("1,3,")));
    // Accepting a typed digit also presses its button, so buttons and text stay in step without a
    // separate call.
    EXPECT_TRUE(rules.Pressed(5));
    EXPECT_FALSE(rules.AcceptKey(u',', false, QString()));
    EXPECT_FALSE(rules.AcceptKey(u'9', false, QStringLiteral("1")));
    // The text replaces the state of the buttons: 3 and 5 are released, and the trailing comma
    // adds nothing to the file name.
    rules.SyncWithText(QStringLiteral("1,"));
    EXPECT_EQ(rules.FileName(), QStringLiteral("Site1_Panel2_1.CSV"));
    // File name and folder are filled in, so only the missing account can cause the message.
    EXPECT_EQ(TCSVExportRules::CheckInput(QString(), QStringLiteral("a.CSV"), QStringLiteral("/x")),
              QStringLiteral("Select Lumera IP account!"));
}

} // namespace
} // namespace zel::test
