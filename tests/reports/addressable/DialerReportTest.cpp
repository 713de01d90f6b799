// The dialer report of an addressable panel, exported to PDF and read back: which objects and
// events print under which telco and IP account, and their Contact ID codes.

#include "CaseName.h"
#include "tests/reports/RecordingReportUi.h"
#include "tests/reports/ReportFixture.h"
#include "reports/pipeline/PanelReportLauncher.h"
#include "tests/reports/system/ValidationFixture.h"
#include "reports/addressable/DialerReport.h"

namespace zel::test {
namespace {

// The parts of the panel file that tests vary; DialerXml turns them into XML and keeps everything
// else fixed. The defaults describe a two-loop panel with two telco and three IP accounts, all
// enabled.
struct DialerFile {
    // The position gives the account its number, so the first code belongs to account 1. "FFFF"
    // marks an account as disabled, here and in ipNumbers.
    std::vector<const char*> accountCodes = {"1111", "2222"};
    std::vector<const char*> ipNumbers = {"0001", "0002", "0003"};
    // Kept as text so that a test can write a version that is no number, such as "0.0.0".
    const char* databaseVersion = "14";
    const char* loops = "2";
    // Applies to telco account 2 only; the others are written as CID.
    const char* secondFormat = "CID";
    int moreDetectors = 0;   // on loop 1 after address 5, each with one event for telco account 1
};

QByteArray Event(const char* name, const char* cid, const char* account, const char* ipAccount)
{
    // The two selections are independent: account names the telco accounts in its text
    // ("Account_1_2" is both), while ipAccount is a decimal mask with 128 for account 1.
    return QByteArray("<Event Name=\"") + name + "\" CID=\"" + cid + "\" Account=\"" + account + "\" IPAccount=\""
           + ipAccount + "\"/>";
}

QByteArray SystemEvent(const char* id, const char* name, const char* account)
{
    // The IP mask is 0, so system events can appear under a telco account only.
    return QByteArray("<SystemEvent ID=\"") + id + "\" Name=\"" + name + "\" CorrelationIN1=\"0\" CorrelationOUT=\"0\">"
           + "<Events>" + Event("Trouble", "350", account, "0") + "</Events></SystemEvent>";
}

QByteArray MoreDetectors(int count)
{
    QByteArray xml;
    // Addresses start at 10 to stay clear of the detector at address 5; a count of 70 gives 10 to
    // 79.
    for (int address = 10; address < 10 + count; ++address)
        xml += "<Detector Address=\"" + QByteArray::number(address) + "\" MessageLine1=\"Room " + QByteArray::number(address)
               + "\" CorrelationIN1=\"0\" CorrelationOUT=\"0\"><Events>" + Event("Alarm", "110", "Account_1", "0")
               + "</Events></Detector>";
    return xml;
}

QByteArray DialerXml(const DialerFile& f)
{
    // The loops, NAC zones and system events below are written in full whatever the number of
    // loops says, so that the report has something to leave out. Spare_Group has events for both
    // telco accounts and all IP accounts, yet nothing refers to it. The detector's CorrelationIN1
    // of 4 is the only reference to a group in the file.
    QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ADXPanel PanelName=\"Dial1\" "
                                "NumberOfLoop=\"")
                     + f.loops + "\" DatabaseVersion=\"" + f.databaseVersion + "\"><Dialer><Accounts>";
    for (std::size_t i = 0; i < f.accountCodes.size(); ++i)
        xml += "<Account Number=\"" + QByteArray::number(int(i) + 1) + "\" Format=\"" + (i == 1 ? f.secondFormat : "CID")
               + "\" AccountCode=\"" + f.accountCodes[i] + "\"/>";
    xml += "</Accounts></Dialer><IPSettings>";
    // IP accounts carry no position of their own: the first IPSetting is IP Account 1, and its
    // Number is what prints as the account ID.
    for (const char* number : f.ipNumbers)
        xml += QByteArray("<IPSetting><IPDialer ReceiverType=\"SIA\"/><IPAccount Number=\"") + number + "\"/></IPSetting>";
    // Names are written with underscores and print with spaces, so East_Wing is looked for as
    // "East Wing".
    xml += "</IPSettings><Devices><Loops>"
           "<Loop Num=\"1\"><Detectors><Detector Address=\"5\" MessageLine1=\"Lobby\" MessageLine2=\"Smoke\" "
           "CorrelationIN1=\"4\" CorrelationOUT=\"0\"><Events>"
           + Event("Alarm", "110", "Account_1_2", "160") + "</Events></Detector>" + MoreDetectors(f.moreDetectors)
           + "</Detectors></Loop>"
           "<Loop Num=\"2\"><Modules><Module Address=\"7\" MessageLine1=\"Pump\" MessageLine2=\"Room\" "
           "CorrelationIN1=\"0\" CorrelationOUT=\"0\"><Events>"
           + Event("Monitor", "110", "Account_2", "64") + "</Events></Module></Modules></Loop>"
           "</Loops></Devices><Zones><Zone Number=\"3\" MessageLine1=\"East_Wing\" CorrelationIN1=\"0\" CorrelationOUT=\"0\">"
           "<Events>" + Event("Zone_Alarm", "111", "Account_1", "0") + "</Events></Zone></Zones>"
           "<NACZones><NACZone Number=\"1\" NACClass=\"B\"/><NACZone Number=\"2\" NACClass=\"A\"/>"
           "<NACZone Number=\"3\" NACClass=\"B\"/></NACZones><SystemEvents>"
           + SystemEvent("2001", "Loop_2_Open", "Account_1") + SystemEvent("12001", "Loop_3_Open", "Account_1")
           + SystemEvent("13005", "Loop_4_Open", "Account_1") + SystemEvent("3028", "Reset_Pressed", "Account_1")
           + SystemEvent("3029", "AC_Fail", "Account_1") + SystemEvent("7003", "NAC_3_Supervision", "Account_1")
           + SystemEvent("7004", "NAC_4_Supervision", "Account_1")
           + "</SystemEvents><Correlations>"
             "<Correlation Number=\"3\" Description=\"Pump_Group\"><Events>"
           + Event("Group_Active", "140", "Account_1", "128") + "</Events></Correlation>"
             "<Correlation Number=\"9\" Description=\"Spare_Group\"><Events>"
           + Event("Group_Active", "140", "Account_1_2", "255") + "</Events></Correlation>"
             "</Correlations></ADXPanel>\n";
    return xml;
}

class DialerReport : public ReportTest {
protected:
    QString Print(const DialerFile& file)
    {
        TFormReportADXDialer form;
        // Has to be set before Prepare(), which is what starts the report and so raises the count.
        form.OnStartReport = [this](TReportForm&) { ++fStarted; };
        form.SetProjectName(QStringLiteral("Harbour"));
        form.SetPanelFileName(WriteData(QStringLiteral("Dial1.XML"), DialerXml(file)));
        // The document is kept in the fixture because tests also take snapshots, page counts and
        // page texts from it after Print returns.
        fDocument = form.Prepare();
        return PlainPdfText(fDocument);
    }

    // The text of one account's block: from its heading to the next account heading.
    static QString Block(const QString& text, const QString& heading)
    {
        // The added space keeps "Telco Account 1" from matching "Telco Account 10". A missing
        // heading gives an empty string, on which every check that something is absent would pass,
        // so pair such checks with one for text that must be there.
        const qsizetype start = text.indexOf(heading + QLatin1Char(' '));
        if (start < 0)
            return QString();
        // The digit matters: "This IP Account is disabled" does not end a block. A "(continued)"
        // heading does, so for an account that runs over a page the block holds only the part on
        // its first page.
        static const QRegularExpression next(QStringLiteral("(Telco Account|IP Account) \\d"));
        // The search starts behind the heading, otherwise the block would end at its own start.
        const QRegularExpressionMatch match = next.match(text, start + heading.size());
        const qsizetype end = match.hasMatch() ? match.capturedStart() : text.size();
        return text.mid(start, end - start);
    }

    int fStarted = 0;
    TReportDocument fDocument;
};

TEST_F(DialerReport, ListsEachAccountsObjectsWithTheirContactIdCodes)
{
    const QString text = Print(DialerFile());
    EXPECT_EQ(fStarted, 1);
    EXPECT_TRUE(text.contains(QLatin1String("ADX Dialer Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Project : Harbour")));
    EXPECT_TRUE(text.contains(QLatin1String("Panel : Dial1")));
    EXPECT_TRUE(SnapshotPage(fDocument, 0, QStringLiteral("DialerReportPage1")));

    const QString telco1 = Block(text, QStringLiteral("Telco Account 1"));
    const QString telco2 = Block(text, QStringLiteral("Telco Account 2"));
    // "Account_1_2" is listed under both telco accounts; a detector's code is 1, CID, loop, address.
    for (const QString* block : {&telco1, &telco2})
        EXPECT_TRUE(block->contains(QLatin1String("Detector Lobby 1 005 Alarm 111001005"))) << block->toStdString();
    EXPECT_TRUE(telco1.contains(QLatin1String("Account ID: 1111 Group Messages Loop Address Event CID")));
    // A zone has no loop, so the code has 00 in its place: 1 111 00 003.
    EXPECT_TRUE(telco1.contains(QLatin1String("Zone East Wing 003 Zone Alarm 111100003"))) << telco1.toStdString();
    // The group's number shows in the address column as 003, but its code ends in 00000.
    EXPECT_TRUE(telco1.contains(QLatin1String("Correlation Pump Group 003 Group Active 114000000")));
    // The 094 is the event's point number and not part of the code, which is 1, CID 350 and 00000.
    EXPECT_TRUE(telco1.contains(QLatin1String("Events AC Fail 094 Trouble 135000000"))) << telco1.toStdString();
    EXPECT_TRUE(telco2.contains(QLatin1String("Module Pump 2 007 Monitor 111002007"))) << telco2.toStdString();
    // The module's event names Account_2 alone, and no other event in the file is called Monitor.
    EXPECT_FALSE(telco1.contains(QLatin1String("Monitor")));
    // Pump_Group reports to Account_1 only.
    EXPECT_FALSE(telco2.contains(QLatin1String("Correlation")));
    // A group nothing refers to is never listed, whatever its events.
    EXPECT_FALSE(text.contains(QLatin1String("Spare Group")));

    // IPAccount 160 is accounts 1 and 3; 64 is account 2; 128 (the group) account 1.
    const QString ip1 = Block(text, QStringLiteral("IP Account 1"));
    const QString ip2 = Block(text, QStringLiteral("IP Account 2"));
    const QString ip3 = Block(text, QStringLiteral("IP Account 3"));
    EXPECT_TRUE(ip1.contains(QLatin1String("Detector Lobby 1 005 Alarm 111001005"))) << ip1.toStdString();
    EXPECT_TRUE(ip1.contains(QLatin1String("Correlation Pump Group 003 Group Active")));
    EXPECT_TRUE(ip3.contains(QLatin1String("Detector Lobby 1 005 Alarm 111001005"))) << ip3.toStdString();
    EXPECT_FALSE(ip2.contains(QLatin1String("Detector"))) << ip2.toStdString();
    EXPECT_TRUE(ip2.contains(QLatin1String("Module Pump 2 007 Monitor 111002007")));
}

struct SystemEventCase {
    const char* label;
    const char* loops;
    const char* databaseVersion;
    // Names as they print, with spaces, although the panel file has underscores.
    std::vector<const char*> printed;
    std::vector<const char*> absent;
};

void PrintTo(const SystemEventCase& c, std::ostream* os) { *os << c.label; }

// TestWithParam would bring in a second ::testing::Test base beside the one from DialerReport;
// WithParamInterface adds the parameter alone.
class DialerSystemEvents : public DialerReport, public ::testing::WithParamInterface<SystemEventCase> {};

TEST_P(DialerSystemEvents, FollowTheLoopsTheDatabaseAndTheNacCircuits)
{
    const SystemEventCase& c = GetParam();
    DialerFile file;
    file.loops = c.loops;
    file.databaseVersion = c.databaseVersion;
    // All system events in the file name Account_1, so the first telco block is the one to search.
    const QString telco1 = Block(Print(file), QStringLiteral("Telco Account 1"));
    for (const char* name : c.printed)
        EXPECT_TRUE(telco1.contains(QLatin1String(name))) << name << "\n" << telco1.toStdString();
    for (const char* name : c.absent)
        EXPECT_FALSE(telco1.contains(QLatin1String(name))) << name << "\n" << telco1.toStdString();
}

// Each loop event needs its loop: one loop prints none of the three, two print "Loop 2 Open", four
// print all. Database 13 drops the correlations and Reset Pressed but keeps AC Fail, while a
// version that is no number behaves like 14.
INSTANTIATE_TEST_SUITE_P(
    DialerReports, DialerSystemEvents,
    ::testing::Values(
        // NAC circuit 1 is class B (7003 applies), circuit 2 class A (7004 does not).
        SystemEventCase{"two loops", "2", "14",
                        {"Loop 2 Open", "Reset Pressed", "Correlation", "NAC 3 Supervision"},
                        {"Loop 3 Open", "Loop 4 Open", "NAC 4 Supervision"}},
        SystemEventCase{"one loop", "1", "14", {"Reset Pressed"}, {"Loop 2 Open", "Loop 3 Open", "Loop 4 Open"}},
        SystemEventCase{"four loops", "4", "14", {"Loop 2 Open", "Loop 3 Open", "Loop 4 Open"}, {}},
        SystemEventCase{"database 13", "2", "13", {"Loop 2 Open", "AC Fail"}, {"Correlation", "Reset Pressed"}},
        SystemEventCase{"database not a number", "2", "0.0.0", {"Correlation", "Reset Pressed"}, {}}),
    [](const ::testing::TestParamInfo<SystemEventCase>& info) { return CaseName(info.param.label); });

TEST_F(DialerReport, TelcoAccountOfAnotherFormatPrintsNoContactIdColumn)
{
    DialerFile file;
    file.secondFormat = "SIA";
    const QString telco2 = Block(Print(file), QStringLiteral("Telco Account 2"));
    // Without the CID column the first detector follows directly after "Event". Smoke, its second
    // message line, prints behind the event name, where the code would otherwise stand.
    EXPECT_TRUE(telco2.contains(QLatin1String("Group Messages Loop Address Event Detector Lobby 1 005 Alarm Smoke")))
        << telco2.toStdString();
    EXPECT_FALSE(telco2.contains(QLatin1String("CID")));
    // Both codes this block would show, 111001005 and 111002007, begin with 111, and the account's
    // own ID is 2222, so the search cannot hit anything else.
    EXPECT_FALSE(telco2.contains(QLatin1String("111")));
}

TEST_F(DialerReport, ALongAccountRepeatsItsHeadingAsContinuedOnTheNextPage)
{
    DialerFile file;
    // Enough rows under telco account 1 to run over the first page; their IP mask is 0, so the IP
    // blocks do not grow.
    file.moreDetectors = 70;
    const QString text = Print(file);
    // Fatal, like the check on the split text below, because pages[1] is read next and must exist.
    ASSERT_GE(fDocument.PageCount(), 2);
    // A form feed separates the pages in this text, so each page can be checked alone.
    const QStringList pages = PdfText(fDocument).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    const QString second = pages[1].simplified();
    EXPECT_TRUE(second.contains(QLatin1String("ADX Dialer Report"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String("Telco Account 1 (continued) Account ID: 1111 Group Messages")))
        << second.toStdString();
    // The heading prints once as the account's own and never as continued on its first page.
    EXPECT_FALSE(pages[0].simplified().contains(QLatin1String("(continued)")));
    // The last added detector, address 10 + 69 = 79, must not get lost at the page break; its code
    // is 1 110 01 079.
    EXPECT_TRUE(text.contains(QLatin1String("Detector Room 79 1 079 Alarm 111001079")));
    EXPECT_TRUE(SnapshotPage(fDocument, 1, QStringLiteral("DialerReportContinued")));
}

TEST_F(DialerReport, DisabledAccountsPrintTheirMessages)
{
    DialerFile file;
    // With all telco accounts disabled, one message stands for the lot, whereas IP accounts are
    // reported one by one.
    file.accountCodes = {"FFFF", "FFFF"};
    file.ipNumbers = {"FFFF", "0002"};
    const QString text = Print(file);
    EXPECT_EQ(text.count(QStringLiteral("All Telco Accounts are disabled.")), 1) << text.toStdString();
    // The word boundary keeps the plural in the message above out of the count. Exactly one
    // singular "Telco Account" remains, where two enabled accounts would each print a heading.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Telco Account\\b"))), 1);
    const QString ip1 = Block(text, QStringLiteral("IP Account 1"));
    EXPECT_TRUE(ip1.contains(QLatin1String("This IP Account is disabled"))) << ip1.toStdString();
    EXPECT_FALSE(ip1.contains(QLatin1String("Account ID:")));
    // The enabled account after it still shows its account ID.
    EXPECT_TRUE(Block(text, QStringLiteral("IP Account 2")).contains(QLatin1String("Account ID: 0002")));
}

TEST(DialerReportRules, IPAccountStringsCodesAndPointNumbers)
{
    struct Bits {
        const char* value;
        const char* text;
    };
    // The highest bit is account 1: 160 is 128 + 32 and gives "1,3,", while 1 is account 8. Each
    // number is followed by a comma, the last one too. Zero gives "None", but an empty value stays
    // empty.
    for (const Bits& b : {Bits{"160", "1,3,"}, Bits{"255", "1,2,3,4,5,6,7,8,"}, Bits{"1", "8,"}, Bits{"0", "None"},
                          Bits{"", ""}})
        EXPECT_EQ(TFormReportADXDialer::IPAccountString(QString::fromLatin1(b.value)), QString::fromLatin1(b.text))
            << b.value;
    EXPECT_TRUE(TFormReportADXDialer::SelectsIPAccount(QStringLiteral("160"), 3));
    EXPECT_FALSE(TFormReportADXDialer::SelectsIPAccount(QStringLiteral("160"), 2));
    // The mask has eight bits, so account 9 is not selected even when all of them are set.
    EXPECT_FALSE(TFormReportADXDialer::SelectsIPAccount(QStringLiteral("255"), 9));
    // Built from a leading 1, the CID, the two-digit loop and the three-digit address: 1 110 02
    // 007.
    EXPECT_EQ(TFormReportADXDialer::CIDCode(QStringLiteral("110"), QStringLiteral("02"), QStringLiteral("007")),
              QStringLiteral("111002007"));
    // The scan goes on with the value it reached; a number without an entry prints as itself.
    const std::vector<std::pair<int, int>> points = {{3029, 5000}, {1001, 0}, {5000, 7}};
    // 3029 becomes 5000 at the first pair, passes 1001 and becomes 7 at the last, padded to three
    // digits. Stopping at the first match would give 5000, and the order of the pairs matters.
    EXPECT_EQ(TFormReportADXDialer::PanelPointNumber(3029, points), QStringLiteral("007"));
    EXPECT_EQ(TFormReportADXDialer::PanelPointNumber(4242, points), QStringLiteral("4242"));
}

// The launcher with the panel object: its database version and NAC circuits decide.
class DialerLauncher : public ValidationPanel {};

TEST_F(DialerLauncher, TakesThePanelObjectsFactsAndPreviewsAfterTheWaiting)
{
    // Version and NAC class are changed on the object and then saved, so that the panel file the
    // report reads agrees with the facts taken from the object.
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("13"));
    Nac(1)->SetNAC_Class(TClassType::A);
    ASSERT_TRUE(Panel->SavePanel());

    TFormReportADXDialer form;
    form.SetADXPanel(Panel.get());
    form.SetPanelFileName(PanelFile);
    // The version text "13" arrives as a number.
    EXPECT_EQ(form.Facts().DatabaseVersion, 13);
    EXPECT_EQ(form.Facts().NACZones, Panel->NumNACZones());
    EXPECT_TRUE(form.Facts().NAC1ClassA);
    // Only circuit 1 was changed, so this shows that the two classes are read separately.
    EXPECT_FALSE(form.Facts().NAC2ClassA);

    // Records what the launcher asks of the user interface, so the preview can be checked without
    // a window.
    TRecordingReportUi ui;
    TPanelReportLauncher launcher(ui);
    launcher.ShowDialerReport(*Panel, PanelFile);
    EXPECT_EQ(ui.Previewed, QStringList{QStringLiteral("Dialer Report")});
    EXPECT_EQ(ui.Waiting, 1);
    // At least once, since closing the waiting message more often does no harm; showing it must
    // happen exactly once.
    EXPECT_GE(ui.Closed, 1);
    EXPECT_TRUE(ui.Document.Texts().contains(QStringLiteral("ADX Dialer Report")));
}

} // namespace
} // namespace zel::test
