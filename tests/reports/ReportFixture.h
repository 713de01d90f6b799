#pragma once
// Shared pieces of the report tests: a sandboxed program folder with the file-name object, data
// files written into it, and a report read back from its PDF with pdftotext.

#include "TestSandbox.h"
#include "core/ADXFiles.h"
#include "core/ResStrings.h"
#include "reports/pipeline/ReportPage.h"
#include "reports/pipeline/ReportPainter.h"
#include "reports/pipeline/ReportTextMetrics.h"
#include "schemas/ReportTransforms.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace zel::test {

// The document exported to the PDF file and read back with pdftotext (layout kept, pages split
// by \f).
inline QString ReportPdfText(const TReportDocument& document, const QString& pdf)
{
    QString error;
    EXPECT_TRUE(ExportReportPdf(document, pdf, &error)) << error.toStdString();
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A page of the document as a PNG under the build folder's screenshots, for a person to look at.
inline bool SnapshotReportPage(const TReportDocument& document, int page, const QString& name)
{
    const QString folder = QStringLiteral(ZELCOR_SNAPSHOT_DIR);
    return QDir().mkpath(folder) &&
           RenderReportPage(document, page).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The texts of the document that do not fit their cells, with their page, for a failure message.
inline QStringList UnfittedTexts(const TReportDocument& document)
{
    QStringList found;
    for (int p = 0; p < document.PageCount(); ++p)
        for (const TPageItem& item : document.Page(p).Items)
            if (const auto* text = std::get_if<TPageText>(&item); text && !ReportTextFits(*text))
                found << QStringLiteral("page %1: \"%2\" needs %3 x %4 pt in a cell of %5 x %6 pt")
                             .arg(p + 1)
                             .arg(text->Text)
                             .arg(ReportTextExtent(*text).width())
                             .arg(ReportTextExtent(*text).height())
                             .arg(text->Rect.width())
                             .arg(text->Rect.height());
    return found;
}

// Section headings (bold texts of 10 points or more, under the 14-point title) that stand on a
// page with nothing under them but the page footer: "page n: heading".
inline QStringList OrphanedHeadings(const TReportDocument& document)
{
    QStringList orphans;
    for (int p = 0; p < document.PageCount(); ++p) {
        std::vector<const TPageText*> texts;
        for (const TPageItem& item : document.Page(p).Items)
            if (const auto* text = std::get_if<TPageText>(&item);
                text && !text->Text.isEmpty() && !text->Text.startsWith(QLatin1String("Page:")))
                texts.push_back(text);
        for (const TPageText* heading : texts) {
            if (!heading->Style.Bold || heading->Style.Size < 10 || heading->Style.Size >= 14)
                continue;
            const bool followed = std::any_of(texts.begin(), texts.end(), [heading](const TPageText* other) {
                return other->Rect.top() >= heading->Rect.bottom() - 0.01;
            });
            if (!followed)
                orphans << QStringLiteral("page %1: %2").arg(p + 1).arg(heading->Text);
        }
    }
    return orphans;
}

// The numbers (from 1) of the pages that do not show the text, the page header's title.
inline QList<int> PagesWithout(const TReportDocument& document, const QString& title)
{
    QList<int> pages;
    for (int p = 0; p < document.PageCount(); ++p) {
        const auto& items = document.Page(p).Items;
        if (std::none_of(items.begin(), items.end(), [&](const TPageItem& item) {
                const auto* text = std::get_if<TPageText>(&item);
                return text && text->Text == title;
            }))
            pages << p + 1;
    }
    return pages;
}

// The pages of the document exported to PDF and drawn back by pdftoppm (as a reader of the
// exported file sees them) into PNGs under the build folder's screenshots: <name>-<page>.png.
inline bool SnapshotPdfPages(const TReportDocument& document, const QString& pdf, const QString& name, int pages = 1)
{
    const QString folder = QStringLiteral(ZELCOR_SNAPSHOT_DIR);
    if (!QDir().mkpath(folder) || !ExportReportPdf(document, pdf))
        return false;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                QString::number(pages), pdf, folder + QLatin1Char('/') + name});
    return pdftoppm.waitForFinished(60000) && pdftoppm.exitCode() == 0;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        TADXFiles::Free();
        TADXFiles& files =
            TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        // The transformations the program writes at start.
        for (const TBuiltinDocument& document : StartupTransformDocuments()) {
            QFile file(files.AppPath() + QString::fromLatin1(document.FileName));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << document.FileName;
            file.write(document.Text().toUtf8());
        }
    }
    void TearDown() override { TADXFiles::Free(); }

    // Writes a data file into the sandbox and returns its path.
    QString WriteData(const QString& name, const QByteArray& xml)
    {
        const QString path = fSandbox.Home() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        return path;
    }
    QString PathOf(const QString& name) const { return fSandbox.Home() + QLatin1Char('/') + name; }

    // The document exported to PDF and read back as text (layout kept, pages split by \f).
    QString PdfText(const TReportDocument& document)
    {
        return ReportPdfText(document, PathOf(QStringLiteral("report.pdf")));
    }

    // The sheet and the shared strings of an exported workbook, as unzip gives them.
    static QString XlsxText(const QString& file)
    {
        QString all;
        for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"}) {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(part)});
            EXPECT_TRUE(unzip.waitForFinished(30000));
            all += QString::fromUtf8(unzip.readAllStandardOutput());
        }
        return all;
    }

    // The PDF text of the document with every run of blanks made one blank.
    QString PlainPdfText(const TReportDocument& document)
    {
        return PdfText(document).simplified();
    }

    // A page of the document as a PNG under the build folder's screenshots, for a person to look at.
    static bool SnapshotPage(const TReportDocument& document, int page, const QString& name)
    {
        return SnapshotReportPage(document, page, name);
    }

    TestSandbox fSandbox;
};

// A history document (".HST", ".WAT") of records given as
// {date, time, message, status, state, loop, address}.
inline QByteArray HistoryXml(const std::vector<std::array<const char*, 7>>& records)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<History>\n";
    for (const auto& r : records)
        xml += QByteArray("  <Record Date=\"") + r[0] + "\" Time=\"" + r[1] + "\" Message=\"" + r[2] + "\" Status=\""
               + r[3] + "\" State=\"" + r[4] + "\" Loop=\"" + r[5] + "\" Address=\"" + r[6] + "\"/>\n";
    return xml + "</History>\n";
}

} // namespace zel::test
