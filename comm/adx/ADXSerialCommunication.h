#pragma once
// TADXSerialCommunication: the addressable link over a direct RS-232 cable. Frames, CRC and
// the serial receiver are those of the base class; connecting opens the port.

#include "comm/adx/ADXBaseCommunication.h"

namespace zel {

class TADXSerialCommunication : public TADXBaseCommunication {
public:
    static constexpr qint32 LineSpeed = 115200;

    using TADXBaseCommunication::TADXBaseCommunication;

    // Base Connect, then opens the port: connected and OnConnected, or the port's error as a
    // progress line and etConnectError.
    void Connect() override;
    // The device of the panel's Com_Port_Number at 115200 baud, whatever its Baud setting.
    void Initialize() override;
    TConnectionType GetConnectionType() const override { return TConnectionType::ctComPort; }

protected:
    // The line is lost (its device gone or failing): said in a box and in the status window,
    // naming the device, as the conventional link says it.
    void ReportClosedByPeer() override;

private:
    QString fDeviceName;
};

// The device of serial port n (1 for COM1): setting "SerialDevice<n>", else /dev/ttyS<n-1>.
QString SerialDeviceName(int portNumber);

} // namespace zel
