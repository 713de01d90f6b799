// The TFTP request parser and the acknowledgement reader.

#include "comm/firmware/TftpPacket.h"

#include <cstddef>
#include <cstdint>

// Feeds one input of any length, empty included, to three TFTP readers; an accepted request must
// have a non-empty mode and a non-empty file name without NUL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto request = zel::tftp::ParseRequest(datagram)) {
        if (request->FileName.isEmpty() || request->Mode.isEmpty() || request->FileName.contains('\0'))
            __builtin_trap();
    }
    (void)zel::tftp::ParseAck(datagram);
    (void)zel::tftp::OpcodeOf(datagram);
    return 0;
}
