// The addressable history report of a 10,000-record history (about 200 landscape pages) to
// PDF, next to a plain PDF writer drawing the same texts. Goal: at least 50 pages per second,
// within 3 times the plain run.

#include "core/ADXFiles.h"
#include "reports/addressable/ADXRecordReports.h"
#include "reports/pipeline/ReportPainter.h"
#include "reports/pipeline/ReportValues.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zel;

// Times turning a generated history file into a PDF through the report form, and drawing similar
// rows directly with QPdfWriter as the yardstick. Both use RecordCount rows and report pages per
// second. Each calls EnsureApplication first, since fonts and painting need an application object;
// one that exists is kept. The platform has to be chosen before QApplication is made, and argc and
// argv are static because it refers to them as long as it lives.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zelcor_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

constexpr int RecordCount = 10000;

QString HistoryFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Bench.HST"));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<History>\n";
    // Values follow from the index, so each run reads the same file. Record 13 is dated 2/14/2026
    // at 13:13:31, state "Alarm", loop 2, address 14; each third record, from 0 on, is "Trouble".
    // Days stop at 28, which suits every month.
    for (int i = 0; i < RecordCount; ++i) {
        xml += "<Record Date=\"" + QByteArray::number(1 + i % 12) + "/" + QByteArray::number(1 + i % 28)
               + "/2026\" Time=\"" + QByteArray::number(i % 24) + ":" + QByteArray::number(i % 60) + ":"
               + QByteArray::number((i * 7) % 60) + "\" Message=\"Smoke_Detector Loop Device " + QByteArray::number(i)
               + "\" Status=\"Normal\" State=\"" + (i % 3 ? "Alarm" : "Trouble") + "\" Loop=\""
               + QByteArray::number(1 + i % 4) + "\" Address=\"" + QByteArray::number(1 + i % 250) + "\"/>\n";
    }
    xml += "</History>\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(xml);
    return path;
}

void BM_HistoryReportToPdf(benchmark::State& state)
{
    EnsureApplication();
    QTemporaryDir dir;
    const QString file = HistoryFile(dir);
    int pages = 0;
    for (auto _ : state) {
        // Made anew in each pass, so reading the file, filtering, layout and PDF output are all
        // timed.
        TFormReportADXHistory form;
        form.SetFilter(HistoryFilter({}));
        form.SetProjectName(QStringLiteral("Bench"));
        form.SetHistoryFileName(file);
        form.SetPanelVersion(QStringLiteral("2.10"));
        const TReportDocument document = form.Prepare();
        const QByteArray pdf = ReportPdfData(document);
        benchmark::DoNotOptimize(pdf.size());
        pages = document.PageCount();
    }
    state.counters["pages"] = pages;
    // The library multiplies the page count of one pass by the passes and divides by the time: 200
    // pages, 3 passes and 6 seconds give 100 per second.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HistoryReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows and texts drawn straight onto a PDF writer: no rows from the document, no
// filter, no page model.
void BM_PlainPdfWriterSameTexts(benchmark::State& state)
{
    EnsureApplication();
    const int rowsPerPage = 49;
    // Each column starts where the one before ends (45 + 38 = 83). Widened by 1.36 and moved by
    // 36, the last ends at about 751 points, within the 792 of a landscape Letter page.
    const qreal xs[] = {0, 45, 83, 225, 413, 474, 496};
    const qreal ws[] = {45, 38, 142, 188, 61, 22, 30};
    int pages = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        ScaleToPoints(painter, 600);
        QFont font(QStringLiteral("DejaVu Sans"));
        // At 600 dpi this asks for 0.84 points, which is 7 device units; the painter's scaling
        // then makes them 7 points.
        font.setPointSizeF(7 * 72.0 / writer.logicalDpiY());
        font.setStyleStrategy(QFont::PreferNoShaping);
        painter.setFont(font);
        pages = 1;
        for (int i = 0; i < RecordCount; ++i) {
            // The first page is there from the start, hence the test for 0. With 49 rows a page,
            // 10,000 records take 205 pages, the last with 4 rows.
            if (i > 0 && i % rowsPerPage == 0) {
                writer.newPage();
                ++pages;
            }
            const qreal y = 120 + (i % rowsPerPage) * 9;
            const QString texts[] = {
                QStringLiteral("%1/%2/2026").arg(1 + i % 12).arg(1 + i % 28),
                QStringLiteral("%1:%2:%3").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).arg((i * 7) % 60, 2, 10, QLatin1Char('0')),
                QStringLiteral("Smoke Detector Loop Device %1").arg(i),
                QStringLiteral("Normal"),
                i % 3 ? QStringLiteral("Alarm") : QStringLiteral("Trouble"),
                QString::number(1 + i % 4),
                QString::number(1 + i % 250)};
            for (int k = 0; k < 7; ++k)
                painter.drawText(QRectF(36 + xs[k] * 1.36, y, ws[k] * 1.36, 9), Qt::AlignVCenter | Qt::TextSingleLine, texts[k]);
        }
        // Ending the painter completes the PDF, so the size is read only after it.
        painter.end();
        benchmark::DoNotOptimize(data.size());
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainPdfWriterSameTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
