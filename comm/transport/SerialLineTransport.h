#pragma once
// TSerialLineTransport: a serial device through QSerialPort, 8 data bits, no parity, one stop
// bit, no flow control. The carrier is read from the line's pin-out signals when asked. A line
// that is lost while open (the device removed or hung up, reads or writes failing) is closed and
// raises OnClosedByPeer once.

#include "comm/transport/LinkTransport.h"

#include <QSerialPort>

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

    mutable QSerialPort fPort; // pinoutSignals is not const
    TPortSettings fSettings;
    QString fError;
    // Set from the loss of the open line until it is closed.
    bool fLost = false;
};

} // namespace zel
