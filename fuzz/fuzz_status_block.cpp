// The status block of an addressable panel: any reply, of any length, decodes within its bytes
// for both layouts; the older layout leaves record bytes 8 to 20 clear and says nothing about
// loops 3 and 4, and the inverted bits turn back when the block is decoded with them inverted.

#include "diagnostics/StatusBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const int version : {0, 17, 18, 255}) {
        const zel::TStatusBlock status = zel::DecodeStatusBlock(block, version);
        const bool newer = version >= zel::kLongStatusDatabaseVersion;
        if (!newer) {
            for (int i = zel::TLoopStatusRecord::kShortSize; i < zel::TLoopStatusRecord::kSize; ++i) {
                if (status.Record.Bytes[std::size_t(i)] != 0)
                    std::abort();
            }
            if (status.Loop3Available || status.Loop4Available)
                std::abort();
        } else if (!status.Loop3Available || !status.Loop4Available) {
            std::abort();
        }
        // The record byte at block offset 32 + i, with the inverted bits flipped back, is what
        // the block holds.
        const int invertedByte = newer ? 4 : 1;
        const quint8 mask = newer ? 0xF0 : 0x60;
        const int offset = 32 + invertedByte;
        const quint8 received = offset < block.size() ? quint8(block[offset]) : 0;
        if (quint8(status.Record.Bytes[std::size_t(invertedByte)] ^ mask) != received)
            std::abort();
        if (status.FirmwareText().count(QLatin1Char('.')) != 2)
            std::abort();
    }
    return 0;
}
