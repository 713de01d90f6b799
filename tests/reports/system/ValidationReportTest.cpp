// The validation report: the findings of a validation print one line each, in the order the
// checks made them, under the panel's header; an empty validation prints the header alone.

#include "reports/system/FormProjectValidationReport.h"
#include "reports/ReportFixture.h"

namespace zel::test {
namespace {

// Numbers the records by their place in the list, so three findings get the error types 0, 1 and
// 2. The descriptions are not escaped, so they must not contain quotes, ampersands or angle
// brackets. An empty list gives a root element without records.
QByteArray ValidationXml(const QStringList& descriptions)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<ProjectValidation>\r\n";
    int type = 0;
    for (const QString& d : descriptions)
        xml += "<Record ErrorType=\"" + QByteArray::number(type++) + "\" Description=\"" + d.toLatin1() + "\"/>\r\n";
    return xml + "</ProjectValidation>\r\n";
}

TEST_F(ReportTest, ValidationReportPrintsEachFindingInOrder)
{
    const QStringList findings = {
        QStringLiteral("Device at address 5 on loop 1 is not assigned to an alarm zone. (See zones)"),
        QStringLiteral("Alarm Zone 2 has devices, but does not activate any signaling output. (See correlations)"),
        QStringLiteral("NAC 1 is not activated by any alarm zone. (See correlations)"),
    };
    TFormProjectValidationReport form;
    form.SetHeader(QStringLiteral("Lobby"), QStringLiteral("Plant"), QStringLiteral("4.10"));
    form.SetValidationFileName(WriteData(QStringLiteral("Lobby.VAL"), ValidationXml(findings)));
    bool started = false;
    // The handler has to be set before Prepare, which is the call that makes it run.
    form.OnStartReport = [&started](TReportForm&) { started = true; };
    const TReportDocument document = form.Prepare();
    EXPECT_TRUE(started);
    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_TRUE(SnapshotPage(document, 0, QStringLiteral("ValidationReport")));

    const QString text = PlainPdfText(document);
    for (const char* caption : {"Project Validation Report", "Page: 1", "Panel Name: Lobby", "Project: Plant",
                                "Panel Version: 4.10", "Description"})
        EXPECT_TRUE(text.contains(QLatin1String(caption))) << caption << "\n" << text.toStdString();
    const qsizetype first = text.indexOf(findings[0]);
    const qsizetype second = text.indexOf(findings[1]);
    const qsizetype third = text.indexOf(findings[2]);
    // indexOf gives -1 for a text that is not found. With the first at 0 or later and each next
    // one greater, these three checks prove presence as well as order.
    EXPECT_GE(first, 0) << text.toStdString();
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
}

TEST_F(ReportTest, ValidationReportOfACleanPanelPrintsTheHeaderOnly)
{
    TFormProjectValidationReport form;
    form.SetHeader(QStringLiteral("Lobby"), QStringLiteral("Plant"), QStringLiteral("4.10"));
    form.SetValidationFileName(WriteData(QStringLiteral("Lobby.VAL"), ValidationXml({})));
    // The rows can be counted before Prepare, as soon as the file name is set.
    EXPECT_EQ(form.Rows().Count(), 0);
    const TReportDocument document = form.Prepare();
    ASSERT_EQ(document.PageCount(), 1);
    const QString text = PlainPdfText(document);
    EXPECT_TRUE(text.contains(QStringLiteral("Project Validation Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Description")));
    // A device finding like the one in the test above contains this word, so its absence shows
    // that no such line was printed.
    EXPECT_FALSE(text.contains(QStringLiteral("loop")));
}

} // namespace
} // namespace zel::test
