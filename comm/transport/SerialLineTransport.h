#pragma once
// TSerialLineTransport: a serial device through QSerialPort, 8 data bits, no parity, one stop
// bit, no flow control. The carrier is read from the line's pin-out signals when asked. A line
// that is lost while open (the device removed or hung up, reads or writes failing) is closed and
// raises OnClosedByPeer once: noticed from the port's error, or, where the port says nothing of
// it (some releases of Qt only stop reading), from the device's own hang-up or error state,
// looked at a few times a second while the line is open.

#include "comm/transport/LinkTransport.h"

#include <QSerialPort>
#include <QTimer>

namespace zel {

class TSerialLineTransport : public ISerialLine {
public:
    TSerialLineTransport();
    ~TSerialLineTransport() override;

    void Configure(const TPortSettings& settings) override;
    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return fPort.isOpen(); }
    qint64 Write(const QByteArray& bytes) override;
    void DiscardInput() override;
    bool Carrier() const override;
    QString ErrorString() const override;
    void SetDataTerminalReady(bool on) override;
    qint32 BaudRate() const override { return fSettings.BaudRate; }

private:
    // The errors after which the open line cannot be used any more.
    static bool EndsTheLine(QSerialPort::SerialPortError error);
    // Closes the line once Qt's own handling of the failure has returned and tells the link once.
    void LineLost(const QString& why);
    // The device reports a hang-up or an error (the other end gone); false while it can be used.
    bool DeviceHungUp() const;

    mutable QSerialPort fPort; // pinoutSignals is not const
    TPortSettings fSettings;
    QString fError;
    // Set from the loss of the open line until it is closed.
    bool fLost = false;
    // Looks at the device's state while the line is open.
    QTimer fHangUpWatch;
};

} // namespace zel
