// The decoders of the diagnostics uploads (loop progress, mapping errors, message counters,
// analog status) on documents in memory. The input is a run of replies, each a selector byte
// (which decoder), a length byte and that many bytes. A refused reply must leave its document as
// it was, an accepted one must add what its decoder promises, and every document must stay
// well-formed.

#include "diagnostics/UploadDecoders.h"
#include "schemas/XmlDocument.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

using namespace zel;

namespace {

template <class Root> Root NewDocument(const char* text)
{
    const auto doc = TXMLDocument::LoadFromData(QByteArray(text));
    return TXMLNode(doc, doc->DocumentElement()).As<Root>();
}

template <class Root> QByteArray Bytes(const Root& root) { return root.OwnerDocument().SaveToData(); }

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

template <class Root, class Decode>
void Apply(Root& root, Decode decode, const QByteArray& reply, int added)
{
    const QByteArray before = Bytes(root);
    const int count = root.Count();
    const TUploadDecodeResult result = decode(root, reply, QStringLiteral("46000.5"));
    if (!result.Accepted()) {
        Check(Bytes(root) == before);
        return;
    }
    Check(root.Count() == count + added);
    Check(root.Get_LastUpdate() == QStringLiteral("46000.5"));
    Check(!TXMLDocument::LoadFromData(Bytes(root))->DocumentElement().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.*.warning=false"));
        return true;
    }();
    (void)quiet;

    auto progress = NewDocument<IXMLLoopProgressType>(
        "<LoopProgress LastUpdate=\"N/A\"><LoopProgressItem Loop=\"1\"/><LoopProgressItem Loop=\"2\"/>"
        "<LoopProgressItem Loop=\"3\"/></LoopProgress>");
    auto errors = NewDocument<IXMLMappingErrorsType>("<MappingErrors LastUpdate=\"N/A\"/>");
    auto counters = NewDocument<IXMLMessageCountersType>("<MessageCounters LastUpdate=\"N/A\"/>");
    auto analog = NewDocument<IXMLAnalogStatusType>("<AnalogStatus LastUpdate=\"N/A\"/>");

    size_t at = 0;
    while (at + 2 <= size) {
        const int selector = data[at] % 4;
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const QByteArray reply(reinterpret_cast<const char*>(data + at + 2), qsizetype(length));
        at += 2 + length;
        switch (selector) {
        case 0:
            Apply(progress, &DecodeLoopProgress, reply, 0);
            break;
        case 1:
            Apply(errors, &DecodeMappingErrors, reply, kMappingErrorsPerReply);
            break;
        case 2:
            Apply(counters, &DecodeMessageCounters, reply, kMessageCountersPerReply);
            break;
        default:
            Apply(analog, &DecodeAnalogStatus, reply, 1);
            break;
        }
    }
    return 0;
}
