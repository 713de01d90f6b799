#pragma once
// TADXTcpIpCommunication: the addressable link over TCP/IP. Requests and replies travel as
// bare packets (no start byte, stuffing, CRC or end byte); the receiver cuts the byte stream at
// each packet's declared Length. A retransmission only writes the new tag into the packet.

#include "comm/adx/ADXBaseCommunication.h"

namespace zel {

class TADXTcpIpCommunication : public TADXBaseCommunication {
public:
    using TADXBaseCommunication::TADXBaseCommunication;

    // Base Connect, empties the accumulator, then opens the port as the serial link does. The
    // connection is made in the background: connected and OnConnected when it is, otherwise
    // (refused at once, a later socket error, or nothing within 15 seconds) the reason as a
    // progress line and etConnectError.
    void Connect() override;
    // The panel's address "IP1.IP2.IP3.IP4" and TCP_IP_Port.
    void Initialize() override;
    TConnectionType GetConnectionType() const override { return TConnectionType::ctTcpIp; }

    void Pack() override;
    bool UnPack() override;
    void StringPacket(const QByteArray& bytes) override;
    void DataTrigger(const QByteArray& batch) override;
    void Repack() override;

protected:
    adx::TPacketForm PacketForm() const override { return adx::TPacketForm::Bare; }
    QByteArray PacketOfWire(const QByteArray& bytes, bool) const override { return bytes; }

private:
    adx::TTcpPacketReader fReader;
};

} // namespace zel
