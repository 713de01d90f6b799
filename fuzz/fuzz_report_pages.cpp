// Fuzz target of the report page decoders (history and walk test, device status, sensitivity):
// the first byte chooses the decoder and what the device look-up answers, the rest is the reply.
// Whatever the reply holds, only whole records become Records, and the document saves as XML
// that reads back with the same Records and messages.

#include "diagnostics/ReportDecoders.h"
#include "schemas/XmlDocument.h"
#include "tests/diagnostics/ReportRecordBytes.h"

#include <QLoggingCategory>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using namespace zel;

namespace {

// Saves the document, reads it back and checks that the Records and their messages survived.
template <class Root> void CheckReadsBack(const Root& root, int added)
{
    if (root.Count() != added)
        std::abort();
    const std::shared_ptr<TXMLDocument> again = TXMLDocument::LoadFromData(root.OwnerDocument().SaveToData());
    const Root read = TXMLNode(again, again->DocumentElement()).template As<Root>();
    if (read.Count() != added)
        std::abort();
    for (int i = 0; i < added; ++i) {
        const QString message = read.Items(i).Get_Message();
        if (message != root.Items(i).Get_Message())
            std::abort();
        if (message.size() != kMessageTextLength && message != EnglishReportNames().ErrorRetrievingRecord)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.diagnostics.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const QByteArrayView reply(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (choice % 3) {
    case 0: {
        IXMLHistoryType history = zel::test::EmptyReportDocument<IXMLHistoryType>();
        const TDeviceModelLookup lookup = [choice](int loop, int address) -> std::optional<int> {
            if (loop < 1 || loop > kHistoryLookupMaxLoop)
                std::abort();
            if (choice & 0x80)
                throw std::runtime_error("unreadable");
            return (address + choice) % 90;
        };
        CheckReadsBack(history, DecodeHistoryReply(history, reply, EnglishReportNames(), lookup));
        break;
    }
    case 1: {
        IXMLDeviceStatusReportType status = zel::test::EmptyReportDocument<IXMLDeviceStatusReportType>();
        CheckReadsBack(status, DecodeDeviceStatusReply(status, reply, EnglishReportNames()));
        break;
    }
    default: {
        IXMLSensitivityType sensitivity = zel::test::EmptyReportDocument<IXMLSensitivityType>();
        const int added = DecodeSensitivityReply(sensitivity, reply, EnglishReportNames());
        if (added != qMax<qsizetype>(0, reply.size() - kReportPageHeaderSize) / kSensitivityRecordSize)
            std::abort();
        CheckReadsBack(sensitivity, added);
        break;
    }
    }
    return 0;
}
