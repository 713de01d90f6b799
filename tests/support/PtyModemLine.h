#pragma once
// The machine's serial line (TSerialLineTransport) as a modem on it would drive its carrier
// detect. A pseudo-terminal has no modem lines, so the carrier follows the modem's result texts
// instead: up from "CONNECT", down at "NO CARRIER", when the line closes or DTR drops (the
// modem hangs up), as a modem set to AT&C1 raises and drops DCD. A line that is lost is
// reported on as the machine's line reports it.

#include "comm/transport/SerialLineTransport.h"

namespace zel::test {

class TPtyModemLine : public ISerialLine {
public:
    TPtyModemLine()
    {
        fLine.OnBytesArrived = [this](const QByteArray& batch) {
            fText += batch;
            if (fText.contains("NO CARRIER"))
                fCarrier = false;
            else if (fText.contains("CONNECT"))
                fCarrier = true;
            if (fText.contains('\n'))
                fText = fText.mid(fText.lastIndexOf('\n') + 1);
            if (OnBytesArrived)
                OnBytesArrived(batch);
        };
        fLine.OnClosedByPeer = [this](const QString& reason) {
            fCarrier = false;
            if (const auto handler = OnClosedByPeer)
                handler(reason);
        };
    }

    void Configure(const TPortSettings& settings) override { fLine.Configure(settings); }
    bool Open() override
    {
        fCarrier = false;
        return fLine.Open();
    }
    void Close() override
    {
        fCarrier = false;
        fLine.Close();
    }
    bool IsOpen() const override { return fLine.IsOpen(); }
    qint64 Write(const QByteArray& bytes) override { return fLine.Write(bytes); }
    void DiscardInput() override { fLine.DiscardInput(); }
    bool Carrier() const override { return fLine.IsOpen() && fCarrier; }
    QString ErrorString() const override { return fLine.ErrorString(); }
    void SetDataTerminalReady(bool on) override
    {
        if (!on)
            fCarrier = false;
        fLine.SetDataTerminalReady(on);
    }
    qint32 BaudRate() const override { return fLine.BaudRate(); }

private:
    TSerialLineTransport fLine;
    QByteArray fText;
    bool fCarrier = false;
};

} // namespace zel::test
