// The report pipeline: banded layout into pages, PDF and XLSX export.

#include "tests/reports/ReportFixture.h"
#include "app/WidgetSnapshot.h"
#include "reports/pipeline/BandedLayout.h"
#include "reports/pipeline/XlsxExport.h"

#include <QImage>

namespace zel::test {
namespace {

// Lays out a list of numbered rows with a header and a footer that name their page, then checks
// where each text lands. The tests differ mainly in the row count, which decides the number of
// pages. The finished document is read back directly through Texts(), or exported to PDF or XLSX
// and read from the file. One test makes both exports fail and looks at the error text and the old
// file.
TReportDocument ThreePageList(int rows)
{
    TBandedLayout layout(QStringLiteral("Rows"), TPageOrientation::Portrait);
    const qreal width = layout.ContentWidth();
    // The layout calls this with the page number, counted from 1. The width is captured by value,
    // so the callback doesn't depend on this function's locals.
    layout.SetPageHeader([width](int page) {
        TReportBand band(20);
        band.Text(0, 0, width, 14, QStringLiteral("Header %1").arg(page));
        return band;
    });
    layout.SetPageFooter([width](int page) {
        TReportBand band(14);
        band.Text(0, 0, width, 12, QStringLiteral("Footer %1").arg(page));
        return band;
    });
    for (int i = 1; i <= rows; ++i) {
        TReportBand band(20);
        band.Text(0, 0, width, 14, QStringLiteral("Row %1").arg(i));
        layout.Add(band);
    }
    return layout.Finish();
}

TEST_F(ReportTest, BandsFlowOverPagesWithHeaderAndFooterOnEach)
{
    // 720 points of paper between the margins: 20 for the header, 14 for the footer, 34 rows.
    const TReportDocument document = ThreePageList(80);
    // 720 - 20 - 14 leaves 686 points, room for 34 rows of 20. 80 rows make pages of 34, 34 and
    // 12.
    ASSERT_EQ(document.PageCount(), 3);
    const QStringList texts = document.Texts();
    EXPECT_EQ(texts.first(), QStringLiteral("Header 1"));
    // Texts() runs page by page with the footer after the rows, so neighbours in the list show
    // where the page breaks.
    EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("Row 34")) + 1), QStringLiteral("Footer 1"));
    EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("Row 35")) - 1), QStringLiteral("Header 2"));
    EXPECT_EQ(texts.last(), QStringLiteral("Footer 3"));

    const QString pdf = PdfText(document);
    // A form feed ends each page in the extracted text, so their count is the page count.
    EXPECT_EQ(pdf.count(QLatin1Char('\f')), 3);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Row 80")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Footer 3")));
}

TEST_F(ReportTest, AnEmptyReportIsOnePageWithHeaderAndFooter)
{
    const TReportDocument document = ThreePageList(0);
    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_EQ(document.Texts(), QStringList({QStringLiteral("Header 1"), QStringLiteral("Footer 1")}));
}

TEST_F(ReportTest, AFailedExportSaysWhyAndLeavesTheOldFileWhole)
{
    // The folder of the target is a file: nothing can be written there.
    const QString old = WriteData(QStringLiteral("old.pdf"), "old contents");
    const QString target = old + QStringLiteral("/new.pdf");
    QString error;
    EXPECT_FALSE(ExportReportPdf(ThreePageList(3), target, &error));
    EXPECT_FALSE(error.isEmpty());
    // Cleared so that the message of the PDF export can't satisfy the check on the XLSX export.
    error.clear();
    EXPECT_FALSE(ExportReportXlsx(ThreePageList(3), target, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old contents"));
}

TEST_F(ReportTest, XlsxExportHoldsTheTextsLineByLine)
{
    const QString file = PathOf(QStringLiteral("rows.xlsx"));
    QString error;
    ASSERT_TRUE(ExportReportXlsx(ThreePageList(40), file, &error)) << error.toStdString();
    const QString all = XlsxText(file);
    // The "<" of the closing tag keeps "Row 1" from matching "Row 10" to "Row 19". 40 rows fill 34
    // and 6, hence a second footer.
    for (const char* text : {"Header 1", "Row 1<", "Row 40", "Footer 2"})
        EXPECT_TRUE(all.contains(QLatin1String(text))) << text;
}

} // namespace
} // namespace zel::test
