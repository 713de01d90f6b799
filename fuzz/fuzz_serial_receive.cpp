// The serial receive path: bytes in batches cut where the input says, every frame unpacked and
// checked, and traced with hidden bytes.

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
    // First byte: batch length (1..256).
    const size_t batch = size_t(data[0]) + 1;
    const QByteArrayView input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    zel::adx::TSerialFrameReader reader;
    zel::adx::TSecretBytes secret;
    secret.Ranges.push_back({4, 0x10000});
    secret.HideCrc = true;
    for (qsizetype at = 0; at < input.size(); at += qsizetype(batch)) {
        reader.Feed(input.sliced(at, qMin<qsizetype>(qsizetype(batch), input.size() - at)),
                    [&](const QByteArray& frame) {
                        const zel::adx::TUnpackedFrame unpacked = zel::adx::UnpackSerialFrame(frame);
                        if (unpacked.Error == 0 && zel::adx::IsNack(unpacked.Packet))
                            (void)unpacked.Packet.at(4);
                        (void)zel::adx::PacketByteLines(frame, zel::adx::TPacketForm::Framed, secret);
                    });
        if (reader.Pending() > zel::adx::MaxFrameLength)
            __builtin_trap();
    }
    (void)zel::adx::UnpackSerialFrame(input);
    return 0;
}
