#pragma once
// TADXSerialCommunication: the addressable link over a direct RS-232 cable. Frames, CRC and
// the serial receiver are those of the base class; connecting opens the port.

#include "comm/ADXBaseCommunication.h"

namespace zel {

class TADXSerialCommunication : public TADXBaseCommunication {
public:
    using TADXBaseCommunication::TADXBaseCommunication;

    // Base Connect, then opens the port: connected and OnConnected, or the port's error as a
    // progress line and etConnectError.
    void Connect() override;
    TConnectionType GetConnectionType() const override { return TConnectionType::ctComPort; }
};

} // namespace zel
