// Speed of the transform engine: a 5,000-row document turned into rows through its built-in
// transformation, as a report opens its dataset.

#include "schemas/ReportTransforms.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlTransform.h"

#include <benchmark/benchmark.h>

namespace zel::bench {
namespace {

constexpr int kRows = 5000;

// An activity log of 5,000 entries (the activity report's document).
QByteArray ActivityLog()
{
    QByteArray t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Activities>\r\n";
    for (int i = 0; i < kRows; ++i)
        t += "<Activity Date=\"03/" + QByteArray::number(10 + i % 20) + "/2024\" Time=\"10:" +
             QByteArray::number(10 + i % 50) + ":00 AM\" UserName=\"operator" + QByteArray::number(i % 7) +
             "\" Action=\"Open Panel Report PANEL" + QByteArray::number(i) + "\"/>\r\n";
    return t + "</Activities>";
}

// A device list of 5,000 devices over four loops, each device with its eight event rows (the
// difference report's document: nested rows two levels deep).
QByteArray DeviceList()
{
    QByteArray t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Loops>\r\n";
    for (int loop = 1; loop <= 4; ++loop) {
        t += "<Loop Num=\"" + QByteArray::number(loop) + "\" Mapping=\"Yes\" LoopClass=\"B\"><Devices>\r\n";
        for (int d = 0; d < kRows / 4; ++d) {
            t += "<Device Kind=\"Detector\" Address=\"" + QByteArray::number(d + 1) +
                 "\" Model=\"Sarna_PHOTO\" DeviceType=\"Smoke\" SerialNumber=\"2112345673\" "
                 "MessageLine1=\"Loop Device\" Sensitivity=\"Normal\" Zone=\"1\"><Events>";
            for (const char* e : {"Active", "Active3", "Alarm Verify", "Disable", "Maintenance Alert",
                                  "Pre Alarm", "Test", "Trouble"})
                t += QByteArray("<Event Name=\"") + e + "\" LCD=\"Yes\" Printer=\"Yes\" CID=\"110\"/>";
            t += "</Events></Device>\r\n";
        }
        t += "</Devices></Loop>\r\n";
    }
    return t + "</Loops>";
}

void ToRows(benchmark::State& state, QString (*transform)(), const QByteArray& data, int rowsPerRun)
{
    const TXmlTransform t = TXmlTransform::FromText(transform());
    const auto document = TXMLDocument::LoadFromData(data);
    for (auto _ : state) {
        TXmlRowSet rows = t.ToRows(*document);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(double(rowsPerRun) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The document already parsed: the transformation alone.
void BM_ActivityLogToRows(benchmark::State& state)
{
    ToRows(state, &GetActivityTransform, ActivityLog(), kRows);
}
BENCHMARK(BM_ActivityLogToRows)->Unit(benchmark::kMillisecond);

// Parsing the file's bytes included, as a report opens a file.
void BM_ActivityLogFileToRows(benchmark::State& state)
{
    const TXmlTransform t = TXmlTransform::FromText(GetActivityTransform());
    const QByteArray data = ActivityLog();
    for (auto _ : state) {
        TXmlRowSet rows = t.ToRows(*TXMLDocument::LoadFromData(data));
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ActivityLogFileToRows)->Unit(benchmark::kMillisecond);

// 5,000 device rows, each with eight nested event rows (counted as device rows).
void BM_DeviceListToNestedRows(benchmark::State& state)
{
    ToRows(state, &GetDeviceTransform, DeviceList(), kRows);
}
BENCHMARK(BM_DeviceListToNestedRows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
