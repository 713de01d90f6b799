#pragma once
// TSerialLineTransport: a serial device through QSerialPort, 8 data bits, no parity, one stop
// bit, no flow control. The carrier is read from the line's pin-out signals when asked.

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
    bool Carrier() const override;
    QString ErrorString() const override;
    void SetDataTerminalReady(bool on) override;
    qint32 BaudRate() const override { return fSettings.BaudRate; }

private:
    mutable QSerialPort fPort; // pinoutSignals is not const
    TPortSettings fSettings;
    QString fError;
};

} // namespace zel
