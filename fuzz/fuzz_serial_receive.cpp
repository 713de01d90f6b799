// The serial receive path: bytes in batches cut where the input says, every frame unpacked and
// checked, and traced with hidden bytes.

#include "FuzzSupport.h"
#include "comm/adx/ADXFrame.h"
#include "comm/adx/ADXPacketTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zel::adx::TSerialFrameReader reader;
    zel::adx::TSecretBytes secret;
    secret.Ranges.push_back({4, 0x10000});
    secret.HideCrc = true;
    zel::fuzz::FeedInBatches(data, size, [&](QByteArrayView batch, qsizetype) {
        reader.Feed(batch, [&](const QByteArray& frame) {
            const zel::adx::TUnpackedFrame unpacked = zel::adx::UnpackSerialFrame(frame);
            if (unpacked.Error == 0 && zel::adx::IsNack(unpacked.Packet))
                (void)unpacked.Packet.at(4);
            (void)zel::adx::PacketByteLines(frame, zel::adx::TPacketForm::Framed, secret);
        });
        if (reader.Pending() > zel::adx::MaxFrameLength)
            __builtin_trap();
    });
    if (size > 0)
        (void)zel::adx::UnpackSerialFrame(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
