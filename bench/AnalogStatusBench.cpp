// Analog status replies inserted into a full ".DAS" history (14,401 readings, the most it
// keeps): every reply drops the oldest reading and inserts the new one first.
//   AnalogStatus_DispatchIntoFullHistory   1,000 replies through the upload dispatcher into the
//                                          bound document of the analog status holder
//   AnalogStatus_DecodeIntoFullHistory     the decoder alone on the loaded document with a fixed
//                                          time text (the holder also reads the local clock,
//                                          whose time zone lookup costs most of its time)
//   PlainPugixml_InsertIntoFullHistory     the same elements with the same attributes removed
//                                          and inserted by hand with pugixml
// Items per second are readings inserted.

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/UploadDispatch.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace zel;

namespace {

constexpr int kFullHistory = kAnalogStatusKeptItems + 1;
constexpr int kReplies = 1000;

QByteArray AnalogReply(int n)
{
    QByteArray reply(kAnalogStatusReplySize, 0);
    reply[0] = char(0x5D);
    reply[1] = char(n);
    reply[3] = char(0x8C);
    reply[5] = char(0x32);
    reply[9] = char(n >> 2);
    return reply;
}

// A full history file: the empty document with kFullHistory readings.
QString FullHistoryFile(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("Panel.DAS"));
    pugi::xml_document doc;
    doc.load_string(GetAnalogStatusTemplate().toUtf8().constData());
    pugi::xml_node root = doc.document_element();
    for (int i = 0; i < kFullHistory; ++i) {
        pugi::xml_node item = root.append_child("AnalogStatusItem");
        item.append_attribute("DateTime") = "45000.5";
        item.append_attribute("AC") = 24000;
        item.append_attribute("BV") = 2700;
        item.append_attribute("CC") = 50;
        item.append_attribute("GI") = i;
    }
    doc.save_file(file.toLocal8Bit().constData(), "  ", pugi::format_default, pugi::encoding_latin1);
    return file;
}

void AnalogStatus_DispatchIntoFullHistory(benchmark::State& state)
{
    QTemporaryDir dir;
    TAnalogStatus& holder = TAnalogStatus::Instance();
    holder.SetFilename(FullHistoryFile(dir));
    std::vector<QByteArray> replies;
    for (int n = 0; n < kReplies; ++n)
        replies.push_back(AnalogReply(n));
    for (auto _ : state) {
        for (const QByteArray& reply : replies)
            DispatchPanelUpload(4, reply);
    }
    if (holder.Document().Count() != kFullHistory)
        state.SkipWithError("the history left its cap");
    state.SetItemsProcessed(state.iterations() * kReplies);
    TAnalogStatus::Free();
}

void AnalogStatus_DecodeIntoFullHistory(benchmark::State& state)
{
    QTemporaryDir dir;
    IXMLAnalogStatusType root = LoadAnalogStatus(FullHistoryFile(dir));
    std::vector<QByteArray> replies;
    for (int n = 0; n < kReplies; ++n)
        replies.push_back(AnalogReply(n));
    const QString now = QStringLiteral("46000.5");
    for (auto _ : state) {
        for (const QByteArray& reply : replies)
            DecodeAnalogStatus(root, reply, now);
    }
    state.SetItemsProcessed(state.iterations() * kReplies);
}

void PlainPugixml_InsertIntoFullHistory(benchmark::State& state)
{
    QTemporaryDir dir;
    pugi::xml_document doc;
    doc.load_file(FullHistoryFile(dir).toLocal8Bit().constData(), pugi::parse_default, pugi::encoding_latin1);
    pugi::xml_node root = doc.document_element();
    for (auto _ : state) {
        for (int n = 0; n < kReplies; ++n) {
            const QByteArray reply = AnalogReply(n);
            const auto word = [&](int at) { return (quint8(reply[at]) << 8) | quint8(reply[at + 1]); };
            root.remove_child(root.last_child());
            pugi::xml_node item = root.prepend_child("AnalogStatusItem");
            item.append_attribute("DateTime") = "46000.5";
            item.append_attribute("AC") = word(0);
            item.append_attribute("BV") = word(2);
            item.append_attribute("CC") = word(4);
            item.append_attribute("GI") = qint32((quint32(word(6)) << 16) | quint32(word(8)));
            root.attribute("LastUpdate") = "46000.5";
        }
    }
    state.SetItemsProcessed(state.iterations() * kReplies);
}

} // namespace

BENCHMARK(AnalogStatus_DispatchIntoFullHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(AnalogStatus_DecodeIntoFullHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPugixml_InsertIntoFullHistory)->Unit(benchmark::kMillisecond);
