/*
 * Selects the serial device of the panel and opens it through the base class. Initialize must run
 * before OpenPort, since it configures the port; it also keeps the device name for the message
 * about a lost line.
 */
#include "comm/adx/ADXSerialCommunication.h"

#include "comm/transport/LinkTransport.h"
#include "core/CommonRoutines.h"
#include "core/PropADXComPort.h"
#include "core/RegIniObj.h"
#include "panels/ADXPanel.h"

namespace zel {

QString SerialDeviceName(int portNumber)
{
    return TRegIniObj::ReadString(QStringLiteral("SerialDevice%1").arg(portNumber),
                                  QStringLiteral("/dev/ttyS%1").arg(portNumber - 1));
}

void TADXSerialCommunication::Connect()
{
    TADXBaseCommunication::Connect();
    Initialize();
    OpenPort();
}

void TADXSerialCommunication::Initialize()
{
    TPropADXComPort* settings = fADXPanel ? fADXPanel->PropComPort() : nullptr;
    // A setting of 0 becomes port 1, by default /dev/ttyS0. Without a panel or its settings port 1
    // is used as well.
    const int portNumber = settings ? int(settings->Com_Port_Number()) + 1 : 1;
    TPortSettings port;
    port.DeviceName = SerialDeviceName(portNumber);
    port.BaudRate = LineSpeed;
    fDeviceName = port.DeviceName;
    if (fPort)
        fPort->Configure(port);
}

void TADXSerialCommunication::ReportClosedByPeer()
{
    ShowDisplayInfo(FillS(LocalizeText(QStringLiteral("The serial line %s was lost; the operation has ended.")), {fDeviceName}),
                    true);
}

} // namespace zel
