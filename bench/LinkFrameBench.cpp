// Framing and unframing of addressable packets (stuffing, CRC, the serial receiver and the
// receive checks) against a plain copy of the packet with the same CRC. Goal: within three
// times the copy. Throughput counts packet bytes.

#include "comm/adx/ADXFrame.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

namespace {

QByteArray MakePacket(int size)
{
    QByteArray packet(size, '\0');
    quint32 x = 2463534242u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        packet[i] = char(x & 0xFF);
    }
    packet[0] = char(size >> 8);
    packet[1] = char(size & 0xFF);
    return packet;
}

void BM_FrameAndUnframe(benchmark::State& state)
{
    const QByteArray packet = MakePacket(int(state.range(0)));
    zel::adx::TSerialFrameReader reader;
    for (auto _ : state) {
        const QByteArray frame = zel::adx::FramePacket(packet);
        reader.Feed(frame, [](const QByteArray& received) {
            const zel::adx::TUnpackedFrame unpacked = zel::adx::UnpackSerialFrame(received);
            auto error = unpacked.Error;
            benchmark::DoNotOptimize(error);
            benchmark::DoNotOptimize(unpacked.Packet.data());
        });
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * packet.size());
}
BENCHMARK(BM_FrameAndUnframe)->Arg(64)->Arg(256);

void BM_CopyWithCrc(benchmark::State& state)
{
    const QByteArray packet = MakePacket(int(state.range(0)));
    QByteArray copy(packet.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), packet.constData(), size_t(packet.size()));
        benchmark::DoNotOptimize(copy.data());
        quint16 crc = zel::adx::CalcCRC(copy);
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * packet.size());
}
BENCHMARK(BM_CopyWithCrc)->Arg(64)->Arg(256);

} // namespace
