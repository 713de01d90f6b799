#pragma once
// The conventional panel simulator behind a real port (one end of a pty pair), on a cable or
// behind a Hayes modem. The modem answers each AT command line with "OK", a dial (ATDT) with
// "CONNECT 2400" and then passes the frames to the panel. A panel that calls back hangs up after
// its session reply; when the program's answer port has been set up (three commands answered
// "OK") the modem reports "RING" a second later, as a line does, and "CONNECT 2400" to the
// program's ATA. Each modem text is written by itself, some time after the command it answers.

#include "tests/support/ConvPanelSimulator.h"
#include "tests/support/ExchangeProgress.h"

#include <QIODevice>
#include <QTimer>

namespace zel::test {

class TConvPanelEnd {
public:
    static constexpr int ReplyPauseMs = 30;
    static constexpr int RingPauseMs = 1000;

    explicit TConvPanelEnd(bool modem)
        : fModem(modem)
    {
        Panel.Send = [this](const QByteArray& frame) {
            if (GoneOn && !Panel.Requests.empty() && GoneOn(Panel.Requests.back())) {
                GoneOn = nullptr;
                if (fDevice)
                    fDevice->close();
                if (LineGone)
                    LineGone();
                return;
            }
            ++Answers;
            ExchangeStepped();
            if (fDevice)
                fDevice->write(frame);
            if (!fModem)
                return;
            // A panel that calls back hangs up once it has answered the session request, and
            // every panel once it has answered the terminate request.
            if (Panel.CallBack && !fCalledBack && LastRequest() == 0x86) {
                fOnline = false;
                fWaitingForAnswerPort = true;
                fAnswerPortCommands = 0;
            } else if (LastRequest() == 0x85) {
                fOnline = false;
                fCalledBack = false;
            }
        };
    }

    void Attach(QIODevice* device)
    {
        fDevice = device;
        QObject::connect(device, &QIODevice::readyRead, [this] { Read(); });
    }

    TConvPanelSimulator Panel;
    // The AT command lines the modem received, in order.
    QStringList ModemCommands;
    // Texts the modem sent, in order.
    QStringList ModemTexts;
    // Frames the panel answered.
    int Answers = 0;
    // Asked with each request packet before it is answered; true: the panel's end of the line
    // is closed instead and LineGone runs (which takes the rest of the line away).
    std::function<bool(const QByteArray& packet)> GoneOn;
    std::function<void()> LineGone;

private:
    int LastRequest() const
    {
        return !Panel.Requests.empty() && Panel.Requests.back().size() > 1 ? quint8(Panel.Requests.back()[1]) : -1;
    }

    void Read()
    {
        const QByteArray bytes = fDevice->readAll();
        ExchangeStepped();
        // A command line while on line: the call is over (the program hung up).
        if (fModem && fOnline && bytes.startsWith("AT"))
            fOnline = false;
        if (!fModem || fOnline) {
            Panel.Receive(bytes);
            return;
        }
        fLine += bytes;
        for (qsizetype end = fLine.indexOf('\r'); end >= 0; end = fLine.indexOf('\r')) {
            const QByteArray command = fLine.left(end).trimmed().toUpper();
            fLine.remove(0, end + 1);
            if (command.startsWith("AT"))
                Command(command);
        }
    }

    void Command(const QByteArray& command)
    {
        ModemCommands << QString::fromLatin1(command);
        if (command.startsWith("ATDT") || command.startsWith("ATD")) {
            Later(ReplyPauseMs * 3, "CONNECT 2400", [this] { fOnline = true; });
            return;
        }
        if (command == "ATA") {
            Later(ReplyPauseMs * 3, "CONNECT 2400", [this] {
                fOnline = true;
                fCalledBack = true;
            });
            return;
        }
        Later(ReplyPauseMs, "OK");
        if (fWaitingForAnswerPort && ++fAnswerPortCommands == 3) {
            fWaitingForAnswerPort = false;
            Later(RingPauseMs, "RING");
        }
    }

    // Writes the text as the modem's own line after the pause, then runs then.
    void Later(int ms, const char* text, std::function<void()> then = nullptr)
    {
        const QString line = QString::fromLatin1(text);
        QTimer::singleShot(ms, fDevice, [this, line, then] {
            ModemTexts << line;
            ExchangeStepped();
            fDevice->write("\r\n" + line.toLatin1() + "\r\n");
            if (then)
                then();
        });
    }

    bool fModem;
    QIODevice* fDevice = nullptr;
    QByteArray fLine;
    bool fOnline = false;
    bool fWaitingForAnswerPort = false;
    bool fCalledBack = false;
    int fAnswerPortCommands = 0;
};

} // namespace zel::test
