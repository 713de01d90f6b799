/*
 * Sends packets as they are and passes received batches from DataTrigger through the reader to
 * StringPacket, which traces, checks and accepts them. A received packet replaces fDataStream, so
 * a retransmission works on the copy that Pack left in fCommandPacket.
 */
#include "comm/adx/ADXTcpIpCommunication.h"

#include "comm/transport/LinkTransport.h"
#include "core/PropTCPIP.h"
#include "panels/ADXPanel.h"

namespace zel {

void TADXTcpIpCommunication::Connect()
{
    TADXBaseCommunication::Connect();
    // Bytes left from an earlier connection would shift every packet boundary that follows.
    fReader.Reset();
    Initialize();
    OpenPort();
}

void TADXTcpIpCommunication::Initialize()
{
    TPortSettings port;
    if (TPropTCPIP* settings = fADXPanel ? fADXPanel->PropTCPIP() : nullptr) {
        port.HostName = settings->Address();
        const int number = settings->TCP_IP_Port();
        // Without the range test, 70000 would be cut to port 4464.
        port.HostPort = number > 0 && number <= 0xFFFF ? quint16(number) : 0;
    }
    if (fPort)
        fPort->Configure(port);
}

void TADXTcpIpCommunication::Pack() { fCommandPacket = fDataStream; }

void TADXTcpIpCommunication::Repack()
{
    const quint8 tag = NextTag();
    // Byte 2 is the tag, right after the Length.
    if (fCommandPacket.size() > 2)
        fCommandPacket[2] = char(tag);
}

void TADXTcpIpCommunication::DataTrigger(const QByteArray& batch)
{
    fReader.Feed(batch, [this](const QByteArray& packet) { StringPacket(packet); });
}

void TADXTcpIpCommunication::StringPacket(const QByteArray& bytes)
{
    if (!fConnected)
        return;
    TracePacket(bytes, true);
    fDataStream = bytes;
    if (!UnPack())
        return;
    AcceptPacket(fDataStream);
}

bool TADXTcpIpCommunication::UnPack() { return CheckReceivedPacket(fDataStream); }

} // namespace zel
