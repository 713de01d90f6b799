#pragma once
// A conventional panel on the far end of the link, in process: it takes the frames the link
// writes (its own CRC and stuffing code), records every request packet and answers as a panel
// of the model it is set up as (panel code, dialer generation, jumper byte), keeping its panel
// and dialer memory, its access code and its history pages. Answers wait in a queue until
// delivered, as a port's events would. A serial line fake with a settable carrier stands in for
// the ports.

#include "tests/TestBytes.h"
#include "comm/transport/LinkTransport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zel::test {

// A serial line whose carrier the test sets; what is written is kept and handed to OnWrite.
class TFakeSerialLine : public ISerialLine {
public:
    void Configure(const TPortSettings& settings) override { Settings = settings; }
    bool Open() override
    {
        ++Opens;
        fOpen = OpenSucceeds;
        return fOpen;
    }
    void Close() override { fOpen = false; }
    bool IsOpen() const override { return fOpen; }
    qint64 Write(const QByteArray& bytes) override
    {
        Written.push_back(bytes);
        if (OnWrite)
            OnWrite(bytes);
        return bytes.size();
    }
    bool Carrier() const override { return DCD; }
    QString ErrorString() const override { return QStringLiteral("no such port"); }
    void SetDataTerminalReady(bool on) override { DTR = on; }
    qint32 BaudRate() const override { return Settings.BaudRate; }

    void Deliver(const QByteArray& batch)
    {
        if (OnBytesArrived)
            OnBytesArrived(batch);
    }
    // The AT command lines written, in order.
    QStringList Commands() const
    {
        QStringList out;
        for (const QByteArray& b : Written)
            if (b.startsWith("AT"))
                out << QString::fromLatin1(b.trimmed());
        return out;
    }

    TPortSettings Settings;
    bool OpenSucceeds = true;
    bool DCD = false;
    bool DTR = false;
    int Opens = 0;
    std::vector<QByteArray> Written;
    std::function<void(const QByteArray&)> OnWrite;

private:
    bool fOpen = false;
};

namespace convsim {

inline quint16 Crc(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= quint16(quint8(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

inline void Put(QByteArray& out, quint8 b)
{
    if (b == 0x7D || b == 0x7E) {
        out += char(0x7D);
        out += char(b ^ 0x20);
    } else {
        out += char(b);
    }
}

// The frame of a packet (length byte first).
inline QByteArray Frame(const QByteArray& packet, bool corruptCrc = false)
{
    quint16 crc = Crc(packet);
    if (corruptCrc)
        crc ^= 0x0101;
    QByteArray out(1, char(0x7E));
    for (const char c : packet)
        Put(out, quint8(c));
    Put(out, quint8(crc >> 8));
    Put(out, quint8(crc & 0xFF));
    out += char(0x7E);
    return out;
}

// The packet of a frame (without its CRC), or nothing when the CRC is wrong.
inline std::optional<QByteArray> Packet(const QByteArray& frame)
{
    QByteArray body;
    for (int i = 1; i + 1 < frame.size(); ++i) {
        quint8 b = quint8(frame[i]);
        if (b == 0x7D && i + 2 < frame.size())
            b = quint8(frame[++i]) ^ 0x20;
        body += char(b);
    }
    if (body.size() < 3)
        return std::nullopt;
    const QByteArray packet = body.left(body.size() - 2);
    const quint16 crc = quint16((quint8(body[body.size() - 2]) << 8) | quint8(body[body.size() - 1]));
    if (crc != Crc(packet))
        return std::nullopt;
    return packet;
}

// A reply packet of the data (length byte first).
inline QByteArray Reply(const QByteArray& data)
{
    return QByteArray(1, char(data.size() + 3)) + data;
}

using zel::test::Bytes;

} // namespace convsim

class TConvPanelSimulator {
public:
    // What the panel reports about itself.
    int PanelCode = 3;
    int DialerGeneration = 1;
    quint8 JumperByte = 0x01;
    // The access code the panel takes, as the eight digits the link pads it to.
    QString AccessCode = QStringLiteral("12340000");
    bool CallBack = false;

    QByteArray PanelMemory = QByteArray(64, '\0');
    QByteArray RemoteBytes = convsim::Bytes({0x05, 0x81});
    QByteArray DialerMemory = QByteArray(1024, '\0');
    // History pages by the offset asked for: the next offset and the 8-byte records.
    std::map<int, std::pair<int, QByteArray>> HistoryPages;

    // A request for which this gives data is answered with that data instead.
    std::function<std::optional<QByteArray>(const QByteArray& packet)> Override;
    // Answers with a wrong CRC while above 0 (counting down).
    int CorruptReplies = 0;
    bool Silent = false;
    // A request for which this holds is recorded and left unanswered.
    std::function<bool(const QByteArray& packet)> Unanswered;

    // Every request packet received (length byte first, without the CRC).
    std::vector<QByteArray> Requests;
    // Answers are handed here (a fake line queues them, a real port writes them).
    std::function<void(const QByteArray& frame)> Send;

    // The bytes the link wrote: frames are cut out, anything else (AT commands) is ignored.
    void Receive(const QByteArray& bytes)
    {
        for (const char c : bytes) {
            if (quint8(c) == 0x7E) {
                if (fInside && fFrame.size() > 1) {
                    fFrame += c;
                    Handle(fFrame);
                    fFrame.clear();
                    fInside = false;
                    continue;
                }
                fFrame = QByteArray(1, c);
                fInside = true;
            } else if (fInside) {
                fFrame += c;
            }
        }
    }

    // Short names of the requests: "session", "status", "write 0@0", "read 1@92", "history 0",
    // "terminate", "walk test".
    QStringList Summary() const
    {
        QStringList out;
        for (const QByteArray& p : Requests)
            out << Name(p);
        return out;
    }

    static QString Name(const QByteArray& p)
    {
        auto at = [&p](int i) { return i < p.size() ? int(quint8(p[i])) : -1; };
        switch (at(1)) {
        case 0x81: return QStringLiteral("status");
        case 0x82: return QStringLiteral("history %1").arg(at(3));
        case 0x83: return QStringLiteral("write %1@%2").arg(at(2)).arg(at(3) | (at(4) << 8));
        case 0x84: return QStringLiteral("read %1@%2").arg(at(2)).arg(at(4) | (at(5) << 8));
        case 0x85: return QStringLiteral("terminate");
        case 0x86: return QStringLiteral("session");
        case 0x90: return QStringLiteral("walk test");
        default: return QStringLiteral("?");
        }
    }

private:
    QString Digits(const QByteArray& packed) const
    {
        QString out;
        for (const char c : packed) {
            out += QString::number(quint8(c) & 0x0F, 16);
            out += QString::number(quint8(c) >> 4, 16);
        }
        return out.toUpper();
    }

    QByteArray Status() const
    {
        QByteArray data(31, '\0');
        data[0] = char(PanelCode);
        data[1] = 1, data[2] = 2, data[3] = 0x0A, data[4] = 7;
        data[5] = char(DialerGeneration), data[6] = 0, data[7] = 3;
        data[8] = char(JumperByte);
        data[9] = 0x11; // zone 1: alarm and trouble
        return data;
    }

    QByteArray Answer(const QByteArray& p)
    {
        if (Override)
            if (std::optional<QByteArray> data = Override(p))
                return *data;
        auto at = [&p](int i) { return i < p.size() ? int(quint8(p[i])) : 0; };
        switch (at(1)) {
        case 0x86:
            if (Digits(p.mid(2)) == AccessCode)
                return convsim::Bytes({0x00, CallBack ? 0x02 : 0x01});
            return convsim::Bytes({0xFF, 0x03});
        case 0x81: return Status();
        case 0x82: {
            const auto page = HistoryPages.find(at(3));
            if (page == HistoryPages.end())
                return convsim::Bytes({0x00});
            return QByteArray(1, char(page->second.first)) + page->second.second;
        }
        case 0x83: {
            const int address = at(3) | (at(4) << 8);
            const QByteArray data = p.mid(5);
            QByteArray& memory = at(2) == 0 ? PanelMemory : DialerMemory;
            memory.replace(address, data.size(), data);
            return at(2) == 0 ? data + RemoteBytes : convsim::Bytes({0x00});
        }
        case 0x84: {
            const int address = at(4) | (at(5) << 8);
            const QByteArray& memory = at(2) == 0 ? PanelMemory : DialerMemory;
            const QByteArray data = memory.mid(address, at(3));
            return at(2) == 0 ? data + RemoteBytes : data;
        }
        case 0x85:
        case 0x90: return convsim::Bytes({0x00});
        default: return convsim::Bytes({0xFF, 0x02});
        }
    }

    void Handle(const QByteArray& frame)
    {
        const std::optional<QByteArray> packet = convsim::Packet(frame);
        if (!packet)
            return;
        Requests.push_back(*packet);
        if (Silent || (Unanswered && Unanswered(*packet)))
            return;
        const bool corrupt = CorruptReplies > 0;
        if (corrupt)
            --CorruptReplies;
        if (Send)
            Send(convsim::Frame(convsim::Reply(Answer(*packet)), corrupt));
    }

    QByteArray fFrame;
    bool fInside = false;
};

// A simulator behind a fake line: answers wait until delivered.
class TSimulatedPanelLine {
public:
    explicit TSimulatedPanelLine(TFakeSerialLine& line)
        : fLine(line)
    {
        Attach(line);
    }
    // The panel answers on this line from now on (the call-back answer port).
    void Attach(TFakeSerialLine& line)
    {
        fLine.OnWrite = nullptr;
        fLine_ = &line;
        line.OnWrite = [this](const QByteArray& bytes) { Panel.Receive(bytes); };
        Panel.Send = [this](const QByteArray& frame) { fPending.push_back(frame); };
    }
    // Delivers the waiting answers; false when none waited.
    bool DeliverPending()
    {
        if (fPending.empty())
            return false;
        while (!fPending.empty()) {
            const QByteArray frame = fPending.front();
            fPending.pop_front();
            fLine_->Deliver(frame);
        }
        return true;
    }
    TConvPanelSimulator Panel;

private:
    TFakeSerialLine& fLine;
    TFakeSerialLine* fLine_ = nullptr;
    std::deque<QByteArray> fPending;
};

} // namespace zel::test
