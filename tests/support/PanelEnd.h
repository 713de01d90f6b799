#pragma once
// The panel simulator behind a real port (a localhost TCP connection or one end of a pty
// pair): whole requests read from the device go to the simulator, its replies are written back.

#include "tests/support/ExchangeProgress.h"
#include "tests/support/PanelSimulator.h"
#include "core/PropTCPIP.h"
#include "panels/ADXPanel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <utility>

namespace zel::test {

// Runs the event loop and the posted messages (runPosted) until done holds; false after 10 s
// with no step of the exchange (TExchangeDeadline).
inline bool RunEventsUntil(const std::function<bool()>& done, const std::function<void()>& runPosted)
{
    TExchangeDeadline deadline(10000);
    while (!done()) {
        if (deadline.HasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        runPosted();
    }
    return true;
}

// The panel's TCP/IP settings pointed at a port of 127.0.0.1.
inline void PointAtLocalhost(TADXPanel& panel, quint16 port)
{
    TPropTCPIP* tcp = panel.PropTCPIP();
    tcp->SetIP1(127);
    tcp->SetIP2(0);
    tcp->SetIP3(0);
    tcp->SetIP4(1);
    tcp->SetTCP_IP_Port(port);
}

class TPanelEnd {
    // Made before the simulator, which hooks itself onto the port.
    TVirtualClock fClock;
    TFakeTransport fPort;

public:
    explicit TPanelEnd(bool framed)
        : Panel(fPort, fClock, framed)
        , fFramed(framed)
    {
        fPort.OnBytesArrived = [this](const QByteArray& bytes) {
            if (!fDevice)
                return;
            ExchangeStepped();
            if (fHolding) {
                fHeld += bytes;
                return;
            }
            if (!fHalfThenClose) {
                fDevice->write(bytes);
                return;
            }
            fHalfThenClose = false;
            fDevice->write(bytes.left(bytes.size() / 2));
            fDevice->close();
        };
    }

    void Attach(QIODevice* device)
    {
        fDevice = device;
        QObject::connect(device, &QIODevice::readyRead, [this] { Read(); });
    }

    TPanelSimulator Panel;
    // Asked with each whole request (wire bytes); true closes the connection instead of answering.
    std::function<bool(const QByteArray& request)> CloseOn;
    // Asked with each whole request (wire bytes); true sends the first half of the reply and
    // then closes the connection.
    std::function<bool(const QByteArray& request)> HalfReplyThenCloseOn;
    // Asked with each whole request (wire bytes); true holds its reply back: it goes out late,
    // just before the reply to the next request.
    std::function<bool(const QByteArray& request)> HoldReplyOn;
    // A reply is held back.
    bool Holding() const { return !fHeld.isEmpty(); }
    // The reply held back goes out now.
    void ReleaseHeld()
    {
        if (fDevice && fDevice->isOpen() && !fHeld.isEmpty())
            fDevice->write(std::exchange(fHeld, QByteArray()));
    }

private:
    void Read()
    {
        ExchangeStepped();
        fBuffer += fDevice->readAll();
        for (;;) {
            qsizetype size = 0;
            if (fFramed) {
                const qsizetype start = fBuffer.indexOf('\x7E');
                if (start < 0) {
                    fBuffer.clear();
                    return;
                }
                fBuffer.remove(0, start);
                const qsizetype end = fBuffer.indexOf('\x7C');
                if (end < 0)
                    return;
                size = end + 1;
            } else {
                if (fBuffer.size() < 2)
                    return;
                size = (quint8(fBuffer[0]) << 8) | quint8(fBuffer[1]);
                if (size < 4 || fBuffer.size() < size)
                    return;
            }
            const QByteArray request = fBuffer.left(size);
            fBuffer.remove(0, size);
            if (CloseOn && CloseOn(request)) {
                fBuffer.clear();
                fDevice->close();
                return;
            }
            fHalfThenClose = HalfReplyThenCloseOn && HalfReplyThenCloseOn(request);
            if (!fHeld.isEmpty())
                fDevice->write(std::exchange(fHeld, QByteArray()));
            fHolding = HoldReplyOn && HoldReplyOn(request);
            fPort.Write(request);
            Panel.DeliverPending();
            fHolding = false;
            if (!fDevice->isOpen())
                return;
        }
    }

    bool fFramed;
    bool fHalfThenClose = false;
    bool fHolding = false;
    QByteArray fHeld;
    QIODevice* fDevice = nullptr;
    QByteArray fBuffer;
};

// Two linked pseudo-terminals made by socat, named A and B in a temporary folder. Start is
// false when socat is missing or does not make them.
class SocatPair {
public:
    bool Start()
    {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return false;
        A = fDir.filePath(QStringLiteral("link"));
        B = fDir.filePath(QStringLiteral("panel"));
        fProcess.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + A, QStringLiteral("pty,raw,echo=0,link=") + B});
        QDeadlineTimer deadline(5000);
        while (!(QFileInfo::exists(A) && QFileInfo::exists(B))) {
            if (deadline.hasExpired() || fProcess.state() == QProcess::NotRunning)
                return false;
            fProcess.waitForFinished(20);
        }
        return true;
    }
    ~SocatPair() { Stop(); }
    // Ends socat: both pseudo-terminals go, as a cable pulled out.
    void Stop()
    {
        if (fProcess.state() == QProcess::NotRunning)
            return;
        fProcess.terminate();
        if (!fProcess.waitForFinished(2000))
            fProcess.kill();
        fProcess.waitForFinished(2000);
    }
    QString A, B;

private:
    QTemporaryDir fDir;
    QProcess fProcess;
};

} // namespace zel::test
