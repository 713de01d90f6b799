#pragma once
// Shared pieces of the report tests: a sandboxed program folder with the file-name object, data
// files written into it, and a report read back from its PDF with pdftotext.

#include "TestSandbox.h"
#include "core/ADXFiles.h"
#include "core/ResStrings.h"
#include "reports/pipeline/ReportPage.h"
#include "reports/pipeline/ReportPainter.h"
#include "schemas/ReportTransforms.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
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
