#pragma once
// Lines of a traced packet: the bytes as "[XX]" groups, sixteen to a line. Bytes that carry a
// password (and the CRC of their frame, from which a short password could be found again) are
// written as "[**]", one group per byte on the wire.

#include <QByteArrayView>
#include <QStringList>
#include <utility>
#include <vector>

namespace zel::adx {

enum class TPacketForm { Framed, Bare };

struct TSecretBytes {
    // Packet offsets [first, last) that are hidden.
    std::vector<std::pair<int, int>> Ranges;
    // The two CRC bytes of a frame are hidden too.
    bool HideCrc = false;
    bool Empty() const { return Ranges.empty() && !HideCrc; }
};

// The byte lines of the bytes as written to or read from the port.
QStringList PacketByteLines(QByteArrayView wire, TPacketForm form, const TSecretBytes& secret = {});

} // namespace zel::adx
