#include "comm/transport/SerialLineTransport.h"

#include "comm/CommLog.h"

namespace zel {

TSerialLineTransport::TSerialLineTransport()
{
    QObject::connect(&fPort, &QSerialPort::readyRead, [this] {
        const QByteArray batch = fPort.readAll();
        if (!batch.isEmpty() && OnBytesArrived)
            OnBytesArrived(batch);
    });
    QObject::connect(&fPort, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        if (error != QSerialPort::NoError)
            qCWarning(lcComm) << "Serial line" << fPort.portName() << "reports:" << fPort.errorString();
    });
}

TSerialLineTransport::~TSerialLineTransport()
{
    fPort.disconnect();
    if (fPort.isOpen())
        fPort.close();
}

void TSerialLineTransport::Configure(const TPortSettings& settings)
{
    fSettings = settings;
    if (fPort.isOpen() && fSettings.BaudRate > 0 && !fPort.setBaudRate(fSettings.BaudRate))
        qCWarning(lcComm) << "Serial line" << fPort.portName() << "refused" << fSettings.BaudRate
                          << "baud:" << fPort.errorString();
}

bool TSerialLineTransport::Open()
{
    if (fPort.isOpen())
        fPort.close();
    fError.clear();
    fPort.setPortName(fSettings.DeviceName);
    if (!fPort.open(QIODevice::ReadWrite)) {
        fError = QStringLiteral("%1: %2").arg(fSettings.DeviceName, fPort.errorString());
        return false;
    }
    const bool set = (fSettings.BaudRate <= 0 || fPort.setBaudRate(fSettings.BaudRate))
        && fPort.setDataBits(QSerialPort::Data8) && fPort.setParity(QSerialPort::NoParity)
        && fPort.setStopBits(QSerialPort::OneStop) && fPort.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        fError = QStringLiteral("%1: %2").arg(fSettings.DeviceName, fPort.errorString());
        fPort.close();
        return false;
    }
    return true;
}

void TSerialLineTransport::Close()
{
    if (fPort.isOpen()) {
        fPort.flush();
        fPort.close();
    }
}

qint64 TSerialLineTransport::Write(const QByteArray& bytes)
{
    if (!fPort.isOpen())
        return -1;
    return fPort.write(bytes);
}

bool TSerialLineTransport::Carrier() const
{
    if (!fPort.isOpen())
        return false;
    return fPort.pinoutSignals().testFlag(QSerialPort::DataCarrierDetectSignal);
}

QString TSerialLineTransport::ErrorString() const { return fError.isEmpty() ? fPort.errorString() : fError; }

void TSerialLineTransport::SetDataTerminalReady(bool on)
{
    if (fPort.isOpen() && !fPort.setDataTerminalReady(on))
        qCWarning(lcComm) << "Serial line" << fPort.portName() << "did not set DTR:" << fPort.errorString();
}

} // namespace zel
