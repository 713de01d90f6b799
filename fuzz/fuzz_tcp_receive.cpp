// The TCP/IP receive path: the byte stream in batches, cut at each declared Length and checked.

#include "comm/ADXFrame.h"
#include "comm/ADXPacketTrace.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.comm.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return 0;
    const size_t batch = size_t(data[0]) + 1;
    const QByteArrayView input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    zel::adx::TTcpPacketReader reader;
    for (qsizetype at = 0; at < input.size(); at += qsizetype(batch)) {
        reader.Feed(input.sliced(at, qMin<qsizetype>(qsizetype(batch), input.size() - at)),
                    [](const QByteArray& packet) {
                        if (zel::adx::CheckPacketSize(packet) != 0)
                            __builtin_trap(); // the reader hands on whole packets only
                        (void)zel::adx::IsNack(packet);
                        (void)zel::adx::PacketByteLines(packet, zel::adx::TPacketForm::Bare);
                    });
        if (reader.Pending() >= zel::adx::MaxPacketLength + int(batch))
            __builtin_trap();
    }
    return 0;
}
