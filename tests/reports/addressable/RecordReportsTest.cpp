// The addressable record reports exported to PDF: captions, header and the rows their filters
// keep.

#include "tests/reports/ReportFixture.h"
#include "app/WidgetSnapshot.h"
#include "reports/addressable/ADXRecordReports.h"
#include "reports/pipeline/ReportValues.h"

#include <QImage>

namespace zel::test {
namespace {

// The seven columns follow the printed captions: date, time, message, status, state, loop and
// address. Several tests lean on details of these rows: the one-digit time and the underscore in
// the first, the capitals of "ALARM" in the second, the four successive days, and the count of
// four. A changed value or an added row therefore has to be followed through the history, walk
// test and built-in transformation tests.
const std::vector<std::array<const char*, 7>> HistoryRecords = {
    {"03/14/2026", "9:5:7", "Smoke_Detector lobby", "Normal", "Alarm", "1", "5"},
    {"03/15/2026", "10:00:00", "Pull station", "Normal", "ALARM", "1", "6"},
    {"03/16/2026", "11:30:00", "Duct detector", "Dirty", "Trouble", "2", "7"},
    {"03/17/2026", "12:00:01", "Heat detector", "Normal", "Alarm", "2", "8"},
};

TEST_F(ReportTest, HistoryReportPrintsHeaderCaptionsAndRows)
{
    TFormReportADXHistory form;
    int started = 0;
    // The handler counts by reference, so one Prepare has to raise it exactly once; a second call
    // would make the count 2.
    form.OnStartReport = [&](TReportForm&) { ++started; };
    form.SetFilter(HistoryFilter({}));
    form.SetProjectName(QStringLiteral("Harbour"));
    form.SetHistoryFileName(WriteData(QStringLiteral("Panel1.HST"), HistoryXml(HistoryRecords)));
    form.SetPanelVersion(QStringLiteral("2.10"));
    const TReportDocument document = form.Prepare();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(document.Orientation(), TPageOrientation::Landscape);
    const QString text = PlainPdfText(document);
    // A whole row is matched as one string, with its cells one blank apart, so these checks hold
    // the column order as well as the values.
    for (const char* expected : {"Panel History Report", "Panel Name: Panel1.HST", "Project: Harbour",
                                 "Panel Version: 2.10", "Report Filter: All Events",
                                 "Date Time Message Status State Loop Address",
                                 // Underscores print as blanks; one-digit times get two digits.
                                 "03/14/2026 09:05:07 Smoke Detector lobby Normal Alarm 1 5",
                                 "03/16/2026 11:30:00 Duct detector Dirty Trouble 2 7", "Page: 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(SnapshotPage(document, 0, QStringLiteral("RecordReportPage1")));
}

TEST_F(ReportTest, AllAlarmsKeepsExactlyAlarm)
{
    TFormReportADXHistory form;
    THistoryFilterChoice choice;
    choice.Type = THistoryFilterType::AllAlarms;
    form.SetFilter(HistoryFilter(choice));
    // The caption text is set apart from the filter itself. The first test leaves this member
    // alone and prints "All Events"; here it gets the text of the chosen type, which is expected
    // after "Report Filter: ".
    form.fPrevFilter = HistoryStateFilterText(choice.Type);
    form.SetHistoryFileName(WriteData(QStringLiteral("P.HST"), HistoryXml(HistoryRecords)));
    const QString text = PlainPdfText(form.Prepare());
    EXPECT_TRUE(text.contains(QLatin1String("Report Filter: All Alarm Events")));
    EXPECT_TRUE(text.contains(QLatin1String("lobby")));
    EXPECT_TRUE(text.contains(QLatin1String("Heat detector")));
    // States are compared letter for letter. Of the four records the first and last have the state
    // "Alarm" and stay; "ALARM" and "Trouble" drop out.
    EXPECT_FALSE(text.contains(QLatin1String("Pull station"))) << "ALARM is not Alarm";
    EXPECT_FALSE(text.contains(QLatin1String("Duct detector")));
}

TEST_F(ReportTest, FromDateKeepsRecordsOfThatDayAndLater)
{
    THistoryFilterChoice choice;
    choice.FromDate = true;
    // The day is the date of the second record, so the test shows that the limit itself is
    // included: 15 March stays and 14 March goes.
    choice.Date = QDate(2026, 3, 15);
    TFormReportADXWalkTest form;
    form.SetFilter(HistoryFilter(choice, true));
    // The walk test report reads the same record layout as the history report, so the history
    // records serve for both.
    form.SetHistoryFileName(WriteData(QStringLiteral("P.WAT"), HistoryXml(HistoryRecords)));
    const QString text = PlainPdfText(form.Prepare());
    EXPECT_TRUE(text.contains(QLatin1String("Walk Test Report")));
    // The caption is matched up to the blank after "from", which leaves the printed form of the
    // date open.
    EXPECT_TRUE(text.contains(QLatin1String("All Events from ")));
    EXPECT_FALSE(text.contains(QLatin1String("lobby")));
    for (const char* kept : {"Pull station", "Duct detector", "Heat detector"})
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
}

TEST_F(ReportTest, AnEmptyHistoryPrintsHeaderAndFooterOnly)
{
    TFormReportADXHistory form;
    form.SetFilter(HistoryFilter({}));
    form.SetHistoryFileName(WriteData(QStringLiteral("Empty.HST"), HistoryXml({})));
    const TReportDocument document = form.Prepare();
    // No records must still give one page rather than none, because title and page number do not
    // depend on a row being printed.
    EXPECT_EQ(document.PageCount(), 1);
    const QString text = PlainPdfText(document);
    EXPECT_TRUE(text.contains(QLatin1String("Panel History Report")));
    EXPECT_TRUE(text.contains(QLatin1String("Page: 1")));
}

TEST_F(ReportTest, DeviceStatusReportKeepsTheCheckedConditions)
{
    TFormReportADXDeviceStatus form;
    TDeviceStatusChoice choice;
    // Every condition is cleared first, so the result rests on the two set below and not on what a
    // new choice starts with.
    for (bool& checked : choice.Checked)
        checked = false;
    choice.Checked[int(TDeviceStatusCondition::Monitor)] = true;
    choice.Checked[int(TDeviceStatusCondition::Alarm)] = true;
    form.SetFilter(DeviceStatusFilter(choice));
    // The second record tests more than an equal name: its state is "Alarm_Verify", and it has to
    // pass under the Alarm condition. "Trouble" belongs to neither checked condition and is
    // dropped.
    form.SetDataFileName(WriteData(
        QStringLiteral("P.ADS"),
        "<Status><Record Loop='1' Address='3' State='Monitor' Message='Lobby monitor'/>"
        "<Record Loop='1' Address='4' State='Alarm_Verify' Message='Hall smoke'/>"
        "<Record Loop='2' Address='9' State='Trouble' Message='Roof heat'/></Status>"));
    const QString text = PlainPdfText(form.Prepare());
    EXPECT_TRUE(text.contains(QLatin1String("Panel Device Status Report")));
    EXPECT_TRUE(text.contains(QLatin1String("Report Filter: Monitor, Alarm")));
    EXPECT_TRUE(text.contains(QLatin1String("Message State Loop Address")));
    EXPECT_TRUE(text.contains(QLatin1String("Lobby monitor Monitor 1 3")));
    EXPECT_TRUE(text.contains(QLatin1String("Hall smoke Alarm Verify 1 4")));
    EXPECT_FALSE(text.contains(QLatin1String("Roof heat")));
}

// Prints the same four sensitivity records for the channel a test asks for. Their CO life times
// run from 40 to 43, all different, so the printed number shows which record it came from.
class SensitivityReport : public ReportTest {
protected:
    QString Print(TChannel channel)
    {
        TFormReportADXSensitivity form;
        form.SetChannel(channel);
        form.SetFilter(SensitivityFilter(TSensitivityFilterType::AllDevices));
        // The lookup tells the report what stands at an address, which the record itself does not
        // say. Addresses 1 to 3 of loop 1 are known; the record at address 9 has no device behind
        // it.
        form.SetDeviceLookup([](int loop, int address) -> std::optional<TSensitivityDevice> {
            if (loop == 1 && address == 1)
                return TSensitivityDevice{true, 4};    // photo smoke detector
            if (loop == 1 && address == 2)
                return TSensitivityDevice{true, 83};   // CO detector
            if (loop == 1 && address == 3)
                return TSensitivityDevice{false, 9};   // module
            // An unknown device is a case of its own: its row is still printed, with the life time
            // 43 from the record.
            return std::nullopt;
        });
        form.SetDataFileName(WriteData(
            QStringLiteral("P.SEN"),
            "<Sensitivity><Record Loop='1' Address='1' Dirty='12' Sensitivity='Normal' Message='Smoke' COLifeTime='40'/>"
            "<Record Loop='1' Address='2' Dirty='85' Sensitivity='High' Message='CoHead' COLifeTime='41'/>"
            "<Record Loop='1' Address='3' Dirty='0' Sensitivity='Normal' Message='Module' COLifeTime='42'/>"
            "<Record Loop='1' Address='9' Dirty='5' Sensitivity='Normal' Message='Gone' COLifeTime='43'/></Sensitivity>"));
        return PlainPdfText(form.Prepare());
    }
};

TEST_F(SensitivityReport, SmokeDetectorPrintsNAAndCODetectorItsValue)
{
    const QString text = Print(TChannel::ADX_KVR);
    EXPECT_TRUE(text.contains(QLatin1String("Panel Device Maintenance/Sensitivity Report")));
    EXPECT_TRUE(text.contains(QLatin1String("Message % Dirty Loop Address Sensitivity CO Life Left Months")));
    // The record holds 40, yet "N/A" is printed, because the lookup names a smoke detector here.
    // The CO detector, the module and the unknown address keep the number from their records.
    EXPECT_TRUE(text.contains(QLatin1String("Smoke 12% 1 1 Normal N/A"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("CoHead 85% 1 2 High 41")));
    EXPECT_TRUE(text.contains(QLatin1String("Module 0% 1 3 Normal 42")));
    EXPECT_TRUE(text.contains(QLatin1String("Gone 5% 1 9 Normal 43")));
}

TEST_F(SensitivityReport, ChannelsWithoutCODetectorsHaveNoCOColumn)
{
    // Both channels get the same records and lookup as the test above, so the missing column comes
    // from the channel alone. The "N/A" of the smoke detector has to go with it.
    for (TChannel channel : {TChannel::ADX_Qor, TChannel::ADX_Sarn}) {
        const QString text = Print(channel);
        EXPECT_FALSE(text.contains(QLatin1String("CO Life Left Months")));
        EXPECT_FALSE(text.contains(QLatin1String("N/A")));
        EXPECT_TRUE(text.contains(QLatin1String("CoHead 85% 1 2 High")));
    }
}

TEST_F(ReportTest, RecordValuesAsPrinted)
{
    // Each part of a time is filled up to two digits. Text that is no time, as on the next line,
    // comes back unchanged instead of empty.
    EXPECT_EQ(RecordTimeText(QStringLiteral("9:5:7")), QStringLiteral("09:05:07"));
    EXPECT_EQ(RecordTimeText(QStringLiteral("n/a")), QStringLiteral("n/a"));
    EXPECT_EQ(ReadRecordDate(QStringLiteral("3/15/2026")), QDate(2026, 3, 15));
    // Digits that follow a four-digit year are ignored, so "20261999" is read as 2026. A part that
    // is no number, as below, gives no date at all.
    EXPECT_EQ(ReadRecordDate(QStringLiteral("03/15/20261999")), QDate(2026, 3, 15));
    EXPECT_EQ(ReadRecordDate(QStringLiteral("3/x/2026")), std::nullopt);
    EXPECT_EQ(TranslateValue(QStringLiteral("Account_1")), QStringLiteral("Account 1"));
}

TEST_F(ReportTest, AMissingTransformationFileIsTakenFromTheBuiltInCopy)
{
    // QFile::remove fails when there is no such file, so this also makes sure that the fixture had
    // put the transformation in place before it is taken away.
    ASSERT_TRUE(QFile::remove(TADXFiles::Instance().ADXHistoryTransformFile()));
    TFormReportADXHistory form;
    form.SetHistoryFileName(WriteData(QStringLiteral("P.HST"), HistoryXml(HistoryRecords)));
    // No filter is set, so all four records must arrive. Rows are read here without Prepare;
    // setting the file name is enough to have them.
    EXPECT_EQ(form.Rows().Count(), 4);
}

} // namespace
} // namespace zel::test
