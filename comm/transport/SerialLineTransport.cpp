#include "comm/transport/SerialLineTransport.h"

#include "comm/CommLog.h"

#include <cerrno>
#include <poll.h>

namespace zel {

namespace {
// How often the device's state is looked at while the line is open.
constexpr int kHangUpWatchMs = 200;
} // namespace

TSerialLineTransport::TSerialLineTransport()
{
    QObject::connect(&fPort, &QSerialPort::readyRead, [this] {
        const QByteArray batch = fPort.readAll();
        if (!batch.isEmpty() && OnBytesArrived)
            OnBytesArrived(batch);
    });
    QObject::connect(&fPort, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::NoError || fLost)
            return;
        if (!fPort.isOpen() || !EndsTheLine(error)) {
            qCWarning(lcComm) << "Serial line" << fPort.portName() << "reports:" << fPort.errorString();
            return;
        }
        LineLost(fPort.errorString());
    });
    fHangUpWatch.setInterval(kHangUpWatchMs);
    QObject::connect(&fHangUpWatch, &QTimer::timeout, [this] {
        if (fPort.isOpen() && !fLost && DeviceHungUp())
            LineLost(qt_error_string(EIO));
    });
}

void TSerialLineTransport::LineLost(const QString& why)
{
    // The device went away (a USB adapter pulled, the other end of a pseudo-terminal closed) or
    // can no longer be read or written: every later read fails the same way, so the line is
    // closed once Qt's own handling of the failure has returned, and the link is told once.
    fLost = true;
    fHangUpWatch.stop();
    fError = QStringLiteral("%1: %2").arg(fSettings.DeviceName, why);
    qCWarning(lcComm) << "Serial line" << fPort.portName() << "lost:" << why;
    QMetaObject::invokeMethod(
        &fPort,
        [this] {
            if (!fLost)
                return;
            fPort.clearError();
            fPort.close();
            // A copy: the link may drop its handler while it handles the loss.
            if (const auto handler = OnClosedByPeer)
                handler(fError);
        },
        Qt::QueuedConnection);
}

bool TSerialLineTransport::DeviceHungUp() const
{
    pollfd device{static_cast<int>(fPort.handle()), POLLIN, 0};
    if (device.fd < 0 || ::poll(&device, 1, 0) <= 0)
        return false;
    return (device.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool TSerialLineTransport::EndsTheLine(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError: return true;
    default: return false;
    }
}

TSerialLineTransport::~TSerialLineTransport()
{
    fPort.disconnect();
    fHangUpWatch.stop();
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
    fLost = false;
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
    fHangUpWatch.start();
    return true;
}

void TSerialLineTransport::Close()
{
    fHangUpWatch.stop();
    if (fPort.isOpen()) {
        if (!fLost)
            fPort.flush();
        fPort.close();
    }
    // A loss noticed meanwhile is not reported: the link closed the line itself.
    fLost = false;
}

qint64 TSerialLineTransport::Write(const QByteArray& bytes)
{
    if (!fPort.isOpen() || fLost)
        return -1;
    return fPort.write(bytes);
}

void TSerialLineTransport::DiscardInput()
{
    if (!fPort.isOpen() || fLost)
        return;
    // Both what the port has read and what the driver still holds.
    const QByteArray dropped = fPort.readAll();
    if (!fPort.clear(QSerialPort::Input))
        qCDebug(lcComm) << "Serial line" << fPort.portName() << "did not clear its input:" << fPort.errorString();
    if (!dropped.isEmpty())
        qCDebug(lcComm) << "Serial line" << fPort.portName() << "dropped" << dropped.size() << "bytes left on the line";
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
