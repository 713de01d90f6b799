// The reports of conventional and Vox panels exported to PDF.

#include "tests/reports/ReportFixture.h"
#include "reports/conventional/ConvReports.h"
#include "reports/pipeline/ReportValues.h"

namespace zel::test {
namespace {

// Builds a panel file with the given dialer model, number of zones and comment. The texts go into
// the XML as they are, without escaping, so a caller must pass only what may stand inside a
// double-quoted attribute.
QByteArray ConvPanelXml(const char* dialerModel, int idcZones, const QByteArray& comment)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Panel PanelName=\"Conv1\" Model=\"TorB\" "
                     "Dialer_Model=\"";
    xml += dialerModel;
    // The two dates cover two cases: "N/A" is printed as it stands, while "x" cannot be read as a
    // date and comes out as "Conversion Error".
    xml += "\" MarketCode=\"USA\" Version=\"1.2\" ResetInhibit=\"ri_1_Minute\" StartDate=\"N/A\" LastModified=\"x\">"
           "<Contact Name=\"Pat Doe\" City=\"Springfield\"/><Comment Comment=\"" + comment + "\"/>"
           "<Dialer Mode=\"Dual_Line\" PhoneNumber=\"5551234\"><Accounts>"
           "<Account Number=\"1\" Format=\"42\" AccountCode=\"1234\"/><Account Number=\"2\" Format=\"CID\" AccountCode=\"9\"/>"
           "</Accounts></Dialer><IDCZones>";
    // Zones count from 1. Each has "Yes" for NAC3 and NAC4 whatever their number, so an "n/a" in
    // those columns is the report's decision and not the data's.
    for (int i = 1; i <= idcZones; ++i)
        xml += QByteArray("<IDCZone Number=\"") + QByteArray::number(i) + "\" IDCName=\"Zone" + QByteArray::number(i)
               + "\" ReportType=\"Fire_Alarm\" NAC1=\"Yes\" NAC2=\"No\" NAC3=\"Yes\" NAC4=\"Yes\"/>";
    xml += "</IDCZones><NACZones><NACZone Number=\"1\" NACName=\"Bells\" NACType=\"Continuous\"/></NACZones>"
           "<Events><System><SystemEvent Name=\"AC_Fail\" CID=\"301\" Event_Digit_1=\"6\" Event_Digit_2=\"Z\" "
           "Dialer=\"Account_1\"/></System><NAC><NACEvent Name=\"NAC_Trouble\" CID=\"321\"/></NAC>"
           "<Restore NAC_Restore_Code=\"8\"/></Events>"
           "<Peripherals RSI_A=\"Not_Present\" RRM4_B=\"Present\"/></Panel>\n";
    return xml;
}

class ConvReports : public ReportTest {
protected:
    // Prepares a panel report and returns its text with the line breaks kept. Tests that match
    // whole rows call simplified() on it; the test of the long comment needs the breaks.
    QString PrintConv(const char* dialerModel, int idcZones, const QByteArray& comment = "Short")
    {
        TFormReportConvPanel form;
        int started = 0;
        form.OnStartReport = [&](TReportForm&) { ++started; };
        form.SetProjectName(QStringLiteral("Harbour"));
        form.SetPanelFileName(WriteData(QStringLiteral("Conv1.XML"), ConvPanelXml(dialerModel, idcZones, comment)));
        const TReportDocument document = form.Prepare();
        EXPECT_EQ(started, 1);
        fLastDocument = document;
        return PdfText(document);
    }
    // Kept so that a test can still look at the pages, for instance for a snapshot, after
    // PrintConv has returned only the text.
    TReportDocument fLastDocument;
};

TEST_F(ConvReports, TordactPanelPrintsItsSectionsAndAccountFormat)
{
    // The model is given in small letters and still has to be recognised, with "TORDACT" printed
    // as the mode. The sections for accounts, system events and restore events depend on that
    // match.
    const QString text = PrintConv("tordact", 10).simplified();
    for (const char* expected :
         {"Panel Configuration Report", "Project : Harbour", "Panel : Conv1", "Market USA", "Reset Inhibit ri 1 Minute",
          "Contact Name Pat Doe", "Start Date N/A", "Last Modified Conversion Error", "Dialer Mode TORDACT",
          "IDC Zones", "NAC Zones", "Bells Continuous", "Accounts", "1 4/2 1234", "2 CID 9", "System Events",
          "AC Fail 301", "NAC Trouble 321", "Restore Events", "Peripherals", "RSI Not Present",
          "RRM Common Present"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // Ten zones: NAC 3 and NAC 4 come from the zones.
    EXPECT_TRUE(text.contains(QLatin1String("10 Zone10 Fire Alarm")));
    // With ten zones both columns show the "Yes" of the data, so "n/a" must not appear anywhere in
    // the report.
    EXPECT_FALSE(text.contains(QLatin1String("n/a")));
    EXPECT_TRUE(SnapshotPage(fLastDocument, 0, QStringLiteral("ConventionalReportPage1")));
}

TEST_F(ConvReports, OtherDialerPrintsNoDialerSectionsAndFiveZonesPrintNA)
{
    // A model the report does not know falls back to "T-DACT" and loses the accounts and events,
    // though the file contains them. The peripherals do not depend on the dialer.
    const QString text = PrintConv("Something", 5).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Dialer Mode T-DACT")));
    EXPECT_FALSE(text.contains(QLatin1String("Accounts")));
    EXPECT_FALSE(text.contains(QLatin1String("System Events")));
    // The file says "Yes" for NAC 3 and NAC 4 of this zone too; with five zones the report puts
    // "n/a" in their place.
    EXPECT_TRUE(text.contains(QLatin1String("Zone5 Fire Alarm Yes No n/a n/a"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Peripherals")));
}

TEST_F(ConvReports, VoxdactPanelPrintsTheVoxDialerOnly)
{
    // This model brings the daylight saving rows but not the restore events, and its mode line
    // still reads "T-DACT".
    const QString text = PrintConv("VOXDACT", 5).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Daylight Saving")));
    EXPECT_FALSE(text.contains(QLatin1String("Restore Events")));
    EXPECT_TRUE(text.contains(QLatin1String("Dialer Mode T-DACT")));
}

TEST_F(ConvReports, LongCommentBreaksAfterNinetyCharacters)
{
    // Ninety letters and five more without a blank between them: the break has to come from the
    // count, as there is no word end to break at. The pattern below allows for an indent on the
    // second line.
    const QByteArray comment = QByteArray(90, 'a') + "bbbbb";
    const QString text = PrintConv("", 5, comment);
    EXPECT_TRUE(text.contains(QString(90, QLatin1Char('a')) + QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*bbbbb"))));
    // An escaped carriage return and line feed together make one line break, not two.
    EXPECT_EQ(CommentText(QStringLiteral("one&#13;&#10;two")), QStringLiteral("one\ntwo"));
    // Only the two-digit format is split by a slash; "42" becomes "4/2", while the three digits of
    // "420" stay together.
    EXPECT_EQ(AccountFormatText(QStringLiteral("42")), QStringLiteral("4/2"));
    EXPECT_EQ(AccountFormatText(QStringLiteral("420")), QStringLiteral("420"));
}

TEST_F(ConvReports, HistoryReportPrintsShadedRowsUnderItsHeader)
{
    TFormReportConvHistory form;
    form.SetProjectName(QStringLiteral("Harbour"));
    // The attributes stand in another order than the columns. Delivery is printed under "Sent To"
    // and Success under "Received By", so this record ends in "Account 1 Yes".
    form.SetHistoryFileName(WriteData(
        QStringLiteral("Conv1.HST"),
        "<EventHistories><EventHistory Date=\"03/14/26\" Time=\"10:01\" State=\"Alarm\" Code=\"Fire_Alarm\" ID=\"3\" "
        "Success=\"Yes\" Delivery=\"Account_1\"/></EventHistories>"));
    form.SetPanelVersion(QStringLiteral("1.2"));
    const QString text = PlainPdfText(form.Prepare());
    for (const char* expected : {"Conventional Panel History Report", "Panel Name: Conv1.HST", "(Project : Harbour)",
                                 "Panel Version: 1.2", "Date Time Code State ID Sent To Received By",
                                 "03/14/26 10:01 Fire Alarm Alarm 3 Account 1 Yes", "Page: 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ConvReports, StatusReportPrintsOnlyTheCountedCircuits)
{
    TFormReportPanelStatus form;
    form.SetProjectName(QStringLiteral("Harbour"));
    // The counts limit what is printed, not the file: it holds three NACs and two IDCs, so
    // "Strobes" and "Roof" lie just past the limits and must be missing.
    form.NumNAC = 2;
    form.NumIDC = 1;
    form.SetStatusFileName(WriteData(
        QStringLiteral("Conv1.STA"),
        "<Status><StatusPanel Version=\"3.1\" Jumper=\"Not_Installed\"/><StatusSystem ACFailure=\"yes\" Drill=\"No\"/>"
        "<StatusNACs><StatusNAC Number=\"1\" NACName=\"Bells\" Shorted=\"Yes\"/><StatusNAC Number=\"2\" NACName=\"Horns\"/>"
        "<StatusNAC Number=\"3\" NACName=\"Strobes\"/></StatusNACs>"
        "<StatusIDCs><StatusIDC Number=\"1\" IDCName=\"Lobby\" Alarm=\"Yes\"/><StatusIDC Number=\"2\" IDCName=\"Roof\"/>"
        "</StatusIDCs></Status>"));
    const TReportDocument document = form.Prepare();
    const QString text = PlainPdfText(document);
    for (const char* expected : {"Conventional Panel Status Report", "(Project : Harbour)", "Panel Name: Conv1.STA",
                                 "Panel Firmware Version: 3.1", "Programming Jumper: Not Installed", "A/C Failure yes",
                                 "Notification Appliance Circuits", "Bells", "Horns", "Initiating Device Circuits",
                                 "Lobby"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Strobes")));
    EXPECT_FALSE(text.contains(QLatin1String("Roof")));
    // A flag that says yes, in any letter case, is printed on red.
    int red = 0;
    // Looks at the page items and not at the PDF text, since the text does not carry a background
    // colour. Items of other kinds give a null pointer and are passed over.
    for (const TPageItem& item : document.Page(0).Items)
        if (const auto* t = std::get_if<TPageText>(&item); t && t->Style.Background == QColor(Qt::red))
            ++red;
    EXPECT_EQ(red, 3);   // A/C failure "yes", NAC 1 shorted, IDC 1 alarm
    EXPECT_TRUE(SnapshotPage(document, 0, QStringLiteral("StatusReportPage1")));
}

TEST_F(ConvReports, VoxPanelReportPrintsItsSectionsWithTheProjectText)
{
    TFormReportVoxPanel form;
    form.SetProjectName(QStringLiteral("Harbour"));
    form.SetPanelFileName(WriteData(
        QStringLiteral("Vox1.XML"),
        "<Panel PanelName=\"Vox1\" Version=\"4.0\" PanelOperatingMode=\"Stand_Alone\" MarketCode=\"US_A\">"
        "<Contact Name=\"Lee\"/><Dialer Mode=\"Single_Line\" DSTStartMonth=\"March\" DSTStartHour=\"2\">"
        "<Accounts><Account Number=\"1\" Format=\"42\"/></Accounts></Dialer>"
        "<IDCZones><IDCZone Number=\"1\" IDCName=\"Hall_Way\" Coder1=\"1\" Coder2=\"2\" Coder3=\"3\" Coder4=\"4\"/></IDCZones>"
        "<Events><System><SystemEvent Name=\"AC_Fail\" CID=\"301\"/></System></Events>"
        "<Peripherals RRM3_A=\"Present\"/></Panel>"));
    const QString text = PlainPdfText(form.Prepare());
    // The market keeps its underscore, "US_A", while "Stand_Alone", "Hall_Way" and "Single_Line"
    // are printed with blanks. The replacement is thus made value by value and not over the whole
    // report.
    for (const char* expected : {"Panel Configuration Report", "Project : Project : Harbour", "Panel : Vox1",
                                 "Version 4.0", "Market US_A", "Operating Mode Stand Alone", "Contact Name Lee",
                                 "1 Hall Way", "Mode Single Line", "Start March", "1 4/2",
                                 "AC Fail 301", "RRM Matrix Present"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // The four coder digits print joined by dashes.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("1 ?- ?2 ?- ?3 ?- ?4"))));
}

TEST_F(ConvReports, RowShadingRestartsGreyWithEveryDataFile)
{
    // One form is used for both files on purpose; a new form would start its shading afresh anyway
    // and prove nothing.
    TFormReportConvHistory form;
    const QByteArray xml = "<EventHistories><EventHistory Date=\"1\"/><EventHistory Date=\"2\"/>"
                           "<EventHistory Date=\"3\"/></EventHistories>";
    // Prepares the form again at each call and collects the fill colours in the order of the page
    // items. Boxes without a valid fill are skipped, so what remains is one colour for each row.
    auto rowFills = [&]() {
        QList<QColor> fills;
        const TReportDocument document = form.Prepare();
        for (const TPageItem& item : document.Page(0).Items)
            if (const auto* box = std::get_if<TPageBox>(&item); box && box->Fill.isValid())
                fills << box->Fill;
        return fills;
    };
    form.SetHistoryFileName(WriteData(QStringLiteral("A.HST"), xml));
    const QList<QColor> first = rowFills();
    // Stops the test here if the number is wrong, as the lines below index the list.
    ASSERT_EQ(first.size(), 3);
    EXPECT_NE(first[0], QColor(Qt::white));
    EXPECT_EQ(first[1], QColor(Qt::white));
    EXPECT_EQ(first[2], first[0]);
    // The odd number of rows matters. Grey, white, grey ends on grey, so shading that simply ran
    // on would start the second file with white and the lists would differ.
    form.SetHistoryFileName(WriteData(QStringLiteral("B.HST"), xml));
    EXPECT_EQ(rowFills(), first);
}

} // namespace
} // namespace zel::test
