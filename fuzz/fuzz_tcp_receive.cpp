// The TCP/IP receive path: the byte stream in batches, cut at each declared Length and checked.

#include "FuzzSupport.h"
#include "comm/adx/ADXFrame.h"
#include "comm/adx/ADXPacketTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zel::adx::TTcpPacketReader reader;
    zel::fuzz::FeedInBatches(data, size, [&](QByteArrayView batch, qsizetype batchSize) {
        reader.Feed(batch, [](const QByteArray& packet) {
            if (zel::adx::CheckPacketSize(packet) != 0)
                __builtin_trap(); // the reader hands on whole packets only
            (void)zel::adx::IsNack(packet);
            (void)zel::adx::PacketByteLines(packet, zel::adx::TPacketForm::Bare);
        });
        if (reader.Pending() >= zel::adx::MaxPacketLength + batchSize)
            __builtin_trap();
    });
    return 0;
}
