// Fuzz target of the conventional link's receiving side: any byte stream, cut at a point the
// first byte chooses, goes through the frame splitter; every frame goes through the reply
// check, and a frame taken as valid must frame back to itself.

#include "comm/conventional/ConvFrame.h"
#include "comm/conventional/ConvFrameSplitter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const qsizetype cut = input.isEmpty() ? 0 : data[0] % (input.size() + 1);
    zel::TConvFrameSplitter splitter;
    QList<QByteArray> frames = splitter.Feed(input.first(cut));
    frames += splitter.Feed(input.sliced(cut));
    for (const QByteArray& frame : frames) {
        if (frame.size() < 2 || quint8(frame.front()) != zel::ConvFlagByte || quint8(frame.back()) != zel::ConvFlagByte)
            std::abort();
        const zel::TConvReply reply = zel::ValidateConvReply(frame);
        if (reply.check == zel::TConvReplyCheck::Valid || reply.check == zel::TConvReplyCheck::Resend) {
            // The checked packet's own frame checks again as the same packet.
            const zel::TConvReply again = zel::ValidateConvReply(zel::ConvFrame(reply.packet));
            if (again.check != reply.check || again.packet != reply.packet)
                std::abort();
        }
    }
    return 0;
}
