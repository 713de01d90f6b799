// The report page decoders against a plain pugixml append of the same elements: 10,000 history
// records (pages of three, each with one trouble and a state) and 10,000 sensitivity records
// (pages of four), each run into a fresh document in memory.
//   Report_History_Decode / Report_Sensitivity_Decode   the decoders through the bindings
//   Report_History_PlainPugixml / ..._PlainPugixml       the same bytes read by hand and the
//                                                       same Records appended with pugixml
// Items per second are records per second; the ratio of the two is the bindings' cost.

#include "diagnostics/ReportDecoders.h"
#include "schemas/XmlDocument.h"
#include "tests/diagnostics/ReportRecordBytes.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>

using namespace zel;
using namespace zel::test;

namespace {

// Both the pages and SetItemsProcessed use this count, so the reported rate stays in records per
// second if it is changed. The last page may then be short: 10,000 history records make 3,333
// pages of three and one page holding a single record.
constexpr int kRecords = 10000;

QList<QByteArray> HistoryPages()
{
    QList<QByteArray> pages;
    QByteArray page;
    for (int i = 0; i < kRecords; ++i) {
        // The fields cycle with different periods, so neighbouring records differ. The trouble
        // mask has exactly one bit set, which matters because the plain reader appends one Record
        // per set bit: one source record then gives one element. State bit 15 is set when i % 16
        // is 15, and the plain reader writes no State for those records.
        THistoryRecordBytes r;
        r.event = quint16(i);
        r.active = i % 2 == 0;
        r.state = quint16(1u << (i % 16));
        r.loop = quint8(i % 5);
        r.address = quint16(i % 250);
        r.troubles = 1u << (i % 32);
        r.message = QByteArray("Device ") + QByteArray::number(i) + " east wing";
        page += r.Bytes();
        // A page is cut by its size in bytes, and the second test flushes what is left at the end.
        // std::exchange hands the page over and leaves an empty one for the next record.
        if (page.size() == 3 * kHistoryRecordSize || i == kRecords - 1)
            pages << std::exchange(page, QByteArray());
    }
    return pages;
}

QList<QByteArray> SensitivityPages()
{
    QList<QByteArray> pages;
    QList<QByteArray> records;
    for (int i = 0; i < kRecords; ++i) {
        TSensitivityRecordBytes r;
        r.address = quint16(i % 250);
        r.loop = quint8(1 + i % 4);
        r.dirty = quint8(i % 100);
        r.sensitivityClass = quint8(i % 7);
        r.coLife = quint16(i % 2300);
        r.message = QByteArray("Detector ") + QByteArray::number(i);
        records << r.Bytes();
        // 10,000 divides evenly by four, so the last full page and the last record fall together
        // and 2,500 full pages result. The second test only matters for a count that does not
        // divide by four.
        if (records.size() == 4 || i == kRecords - 1)
            pages << ReportPage(std::exchange(records, {}));
    }
    return pages;
}

template <class Root> Root FreshDocument() { return EmptyReportDocument<Root>(); }

void Report_History_Decode(benchmark::State& state)
{
    // The pages are built before the timed loop, so making the test bytes is not measured.
    const QList<QByteArray> pages = HistoryPages();
    for (auto _ : state) {
        // A new document for each pass keeps the Records of earlier passes from piling up, and its
        // creation counts in the time, as the pugi::xml_document does in the plain version.
        IXMLHistoryType history = FreshDocument<IXMLHistoryType>();
        int added = 0;
        for (const QByteArray& page : pages)
            added += DecodeHistoryReply(history, page, EnglishReportNames(), {});
        benchmark::DoNotOptimize(added);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// High byte first: 0x01 0xF4 gives 500. The uchar casts are needed where char is signed, since
// 0xF4 would otherwise become negative and its sign bits would overwrite the high byte.
quint16 Word(const char* p) { return quint16((uchar(p[0]) << 8) | uchar(p[1])); }
// The upper half is widened to 32 bits before the shift; a quint16 would be promoted to int, and
// its top bit would be shifted into the sign.
quint32 Long(const char* p) { return (quint32(Word(p)) << 16) | Word(p + 2); }

// The message bytes as UTF-8 (what pugixml holds), control bytes as blanks.
void MessageUtf8(const char* p, char* out)
{
    // Bytes from 0x80 up are taken as Latin-1 and become two UTF-8 bytes: 0xE9 gives 0xC3 0xA9. A
    // zero byte becomes a blank too, so it does not end the text early and the result has 41
    // characters. The output needs up to 2 * 41 + 1 = 83 bytes, which the callers' 128-byte
    // buffers hold.
    for (int i = 0; i < 41; ++i) {
        const uchar c = uchar(p[i]);
        if (c < 0x20) {
            *out++ = ' ';
        } else if (c < 0x80) {
            *out++ = char(c);
        } else {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    *out = '\0';
}

void Report_History_PlainPugixml(benchmark::State& state)
{
    const QList<QByteArray> pages = HistoryPages();
    const TReportNameTables& names = EnglishReportNames();
    // Names are converted to UTF-8 once, outside the timed loop, so the plain version pays only
    // for a lookup by bit number.
    std::vector<std::string> states, troubles;
    for (int bit = 0; bit < 16; ++bit)
        states.push_back(names.HistoryStateName(bit).toStdString());
    for (int bit = 0; bit < 32; ++bit)
        troubles.push_back(names.TroubleName(bit).toStdString());
    char text[128];
    for (auto _ : state) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("History");
        for (const QByteArray& page : pages) {
            // History pages have no header, so reading starts at 0. A remainder shorter than one
            // record is left unread.
            for (qsizetype at = 0; page.size() - at >= kHistoryRecordSize; at += kHistoryRecordSize) {
                const char* r = page.constData() + at;
                const quint32 mask = Long(r + 22);
                // One Record is appended per set bit: a mask of 0x00000005 gives two, for bits 0
                // and 2. A zero mask passes the test at bit 0, gives one Record without a trouble
                // name, and the break at the end of the body stops the loop.
                for (int bit = 0; bit < 32; ++bit) {
                    if (mask != 0 && !((mask >> bit) & 1))
                        continue;
                    pugi::xml_node e = root.append_child("Record");
                    std::snprintf(text, sizeof text, "%s%s%s", (uchar(r[2]) & 0x80) ? "Active" : "Restore",
                                  mask != 0 ? " " : "", mask != 0 ? troubles[size_t(bit)].c_str() : "");
                    // pugixml copies the assigned string, so the same text buffer can be reused
                    // for the message, date and time below.
                    e.append_attribute("Status") = text;
                    const quint16 word = Word(r + 3);
                    // The highest set bit from 14 down names the state. Bit 15 is not looked at,
                    // so a word of 0x8000 gives no State attribute, as a word of 0 does.
                    for (int k = 14; k >= 0; --k) {
                        if ((word >> k) & 1) {
                            e.append_attribute("State") = states[size_t(k)].c_str();
                            break;
                        }
                    }
                    const int loop = uchar(r[9]);
                    // The address is raised by one only when the loop is not 0: a stored 6 becomes
                    // 7 on loop 1 and stays 6 on loop 0.
                    e.append_attribute("Address") = loop != 0 ? Word(r + 10) + 1 : Word(r + 10);
                    MessageUtf8(r + 26, text);
                    e.append_attribute("Message") = text;
                    e.append_attribute("Loop") = loop;
                    // The fields are printed without leading zeros, and the time below takes its
                    // bytes from the highest offset down. The uchar and quint16 values are
                    // promoted to int, as %d requires.
                    std::snprintf(text, sizeof text, "%d/%d/%d", uchar(r[17]), uchar(r[16]), Word(r + 18));
                    e.append_attribute("Date") = text;
                    std::snprintf(text, sizeof text, "%d:%d:%d", uchar(r[15]), uchar(r[14]), uchar(r[13]));
                    e.append_attribute("Time") = text;
                    if (mask == 0)
                        break;
                }
            }
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void Report_Sensitivity_Decode(benchmark::State& state)
{
    const QList<QByteArray> pages = SensitivityPages();
    for (auto _ : state) {
        IXMLSensitivityType sensitivity = FreshDocument<IXMLSensitivityType>();
        int added = 0;
        for (const QByteArray& page : pages)
            added += DecodeSensitivityReply(sensitivity, page, EnglishReportNames());
        benchmark::DoNotOptimize(added);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void Report_Sensitivity_PlainPugixml(benchmark::State& state)
{
    const QList<QByteArray> pages = SensitivityPages();
    std::vector<std::string> classes;
    // One entry for each value of a byte, and below one for each value of a 16-bit word, so the
    // record's raw values can index both tables without a range check.
    for (int value = 0; value < 256; ++value)
        classes.push_back(SensitivityClassName(value).toStdString());
    std::vector<std::string> labels;
    for (int value = 0; value < 65536; ++value)
        labels.push_back(CoLifeTimeLabel(value).toStdString());
    char text[128];
    for (auto _ : state) {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("Sensitivity");
        for (const QByteArray& page : pages) {
            // ReportPage puts a header before the records, so reading starts behind it, unlike in
            // the history pages.
            for (qsizetype at = kReportPageHeaderSize; page.size() - at >= kSensitivityRecordSize;
                 at += kSensitivityRecordSize) {
                const char* r = page.constData() + at;
                pugi::xml_node e = root.append_child("Record");
                // uchar is promoted to int, so a byte of 200 is written as the number 200 and not
                // as a negative value.
                e.append_attribute("Dirty") = uchar(r[3]);
                e.append_attribute("Sensitivity") = classes[uchar(r[4])].c_str();
                MessageUtf8(r + 5, text);
                e.append_attribute("Message") = text;
                // Here one is added whatever the loop is; the history reader adds it only for
                // loops other than 0.
                e.append_attribute("Address") = Word(r) + 1;
                e.append_attribute("Loop") = uchar(r[2]);
                e.append_attribute("COLifeTime") = labels[Word(r + 46)].c_str();
            }
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

} // namespace

BENCHMARK(Report_History_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(Report_History_PlainPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(Report_Sensitivity_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(Report_Sensitivity_PlainPugixml)->Unit(benchmark::kMillisecond);
