#pragma once
// Test doubles of the link's surroundings: a virtual clock, an in-memory transport, a host that
// queues the posted messages and runs them as the main window would, dialogs that answer for
// the user, and an addressable panel simulator with its own codec (bitwise CRC, its own
// stuffing) and a scripted responder that can misbehave.

#include "tests/TestBytes.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/transport/LinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "tests/TestDialogs.h"
#include "core/UserDialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zel::test {

// ---- Virtual time ----
class TVirtualClock : public ITimerSource {
public:
    class Timer : public IOneShotTimer {
    public:
        explicit Timer(TVirtualClock& clock) : fClock(clock) {}
        ~Timer() override { fClock.fTimers.erase(this); }
        void Start(int ms) override { fClock.fTimers[this] = fClock.fNow + quint64(ms); }
        void Stop() override { fClock.fTimers.erase(this); }
        bool IsActive() const override { return fClock.fTimers.count(const_cast<Timer*>(this)) != 0; }

    private:
        TVirtualClock& fClock;
    };

    std::unique_ptr<IOneShotTimer> CreateTimer() override { return std::make_unique<Timer>(*this); }
    quint64 ElapsedMs() const override { return fNow; }

    // Moves time forward, firing every timer that falls due, in order of its due time.
    void Advance(quint64 ms)
    {
        const quint64 end = fNow + ms;
        for (;;) {
            Timer* next = nullptr;
            quint64 due = end + 1;
            for (const auto& [timer, at] : fTimers)
                if (at < due) {
                    due = at;
                    next = timer;
                }
            if (!next || due > end)
                break;
            fNow = due;
            fTimers.erase(next);
            if (next->OnTimeout)
                next->OnTimeout();
        }
        fNow = end;
    }
    quint64 Now() const { return fNow; }

private:
    quint64 fNow = 0;
    std::map<Timer*, quint64> fTimers;
};

// ---- The simulator's own codec ----
namespace sim {

inline quint16 BitwiseCrc(const QByteArray& bytes)
{
    quint16 crc = 0x2112;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

inline QByteArray Stuff(const QByteArray& bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        switch (quint8(c)) {
        case 0x7C: out += QByteArray("\x7D\x5C", 2); break;
        case 0x7D: out += QByteArray("\x7D\x5D", 2); break;
        case 0x7E: out += QByteArray("\x7D\x5E", 2); break;
        default: out += c;
        }
    }
    return out;
}

inline QByteArray Frame(const QByteArray& packet, bool corruptCrc = false)
{
    quint16 crc = BitwiseCrc(packet);
    if (corruptCrc)
        crc ^= 0x0101;
    QByteArray body = packet;
    body += char(crc >> 8);
    body += char(crc & 0xFF);
    return QByteArray(1, '\x7E') + Stuff(body) + QByteArray(1, '\x7C');
}

// The packet of a frame the link wrote (start and end byte stripped, unstuffed, CRC checked).
inline QByteArray Deframe(const QByteArray& frame, bool* crcOk = nullptr)
{
    QByteArray body;
    for (int i = 1; i + 1 < frame.size(); ++i) {
        if (quint8(frame[i]) == 0x7D && i + 2 < frame.size())
            body += char(quint8(frame[++i]) ^ 0x20);
        else
            body += frame[i];
    }
    const QByteArray packet = body.left(body.size() - 2);
    if (crcOk)
        *crcOk = body.size() >= 2
            && BitwiseCrc(packet) == quint16((quint8(body[body.size() - 2]) << 8) | quint8(body[body.size() - 1]));
    return packet;
}

// A reply packet: Length, tag, data.
inline QByteArray Reply(quint8 tag, const QByteArray& data)
{
    const int length = 3 + int(data.size());
    QByteArray packet;
    packet += char(length >> 8);
    packet += char(length & 0xFF);
    packet += char(tag);
    return packet + data;
}

using zel::test::Bytes;

} // namespace sim

// ---- Transport and panel ----
class TFakeTransport : public ILinkTransport {
public:
    bool Open() override
    {
        fOpen = OpenSucceeds;
        return fOpen;
    }
    void Close() override { fOpen = false; }
    bool IsOpen() const override { return fOpen; }
    qint64 Write(const QByteArray& bytes) override
    {
        Written.push_back(bytes);
        WriteTimes.push_back(Clock ? Clock->Now() : 0);
        if (OnWrite)
            OnWrite(bytes);
        return bytes.size();
    }
    bool Carrier() const override { return true; }
    QString ErrorString() const override { return QStringLiteral("Port not available"); }

    // The panel sends bytes to the link.
    void Deliver(const QByteArray& batch)
    {
        if (OnBytesArrived)
            OnBytesArrived(batch);
    }

    bool OpenSucceeds = true;
    TVirtualClock* Clock = nullptr;
    std::vector<QByteArray> Written;
    std::vector<quint64> WriteTimes;
    std::function<void(const QByteArray&)> OnWrite;

private:
    bool fOpen = false;
};

// What the panel does with one request.
enum class TFault { None, NoReply, LateReply, BadCrc, Nack, StaleTag };

// A scripted addressable panel: decodes each request the link writes and answers with the reply
// data its script gives for the command, framed (serial) or bare (TCP/IP), possibly delivered
// in pieces or with a fault.
class TPanelSimulator {
public:
    TPanelSimulator(TFakeTransport& port, TVirtualClock& clock, bool framed)
        : fPort(port)
        , fClock(clock)
        , fFramed(framed)
    {
        fPort.Clock = &clock;
        fPort.OnWrite = [this](const QByteArray& bytes) { Receive(bytes); };
    }

    // Reply data per command code (the bytes after the tag).
    std::map<quint8, QByteArray> Script;
    // Asked first with each request packet; a reply it gives replaces the queued and scripted ones.
    std::function<std::optional<QByteArray>(const QByteArray& packet)> Responder;
    // Replies given once each, in order, before the script's reply for that command.
    std::map<quint8, std::deque<QByteArray>> Queued;
    // Faults for the next requests, one per request, in order; afterwards no fault.
    std::deque<TFault> Faults;
    quint8 NackReason = 2;
    quint64 LateByMs = 20000;
    // Where each reply is cut into batches (byte positions); empty delivers it whole.
    std::vector<int> SplitAt;
    // Every request as decoded (packet bytes) and whether its CRC was right.
    std::vector<QByteArray> Requests;
    std::vector<bool> RequestCrcOk;

    // The wire bytes of a reply packet.
    QByteArray Wire(const QByteArray& packet, bool corruptCrc = false) const
    {
        return fFramed ? sim::Frame(packet, corruptCrc) : packet;
    }

    // Hands the replies made since the last call to the link (a real port reports them from
    // the event loop, after the write has returned); true when there were any.
    bool DeliverPending()
    {
        if (fPending.empty())
            return false;
        std::vector<QByteArray> batches;
        batches.swap(fPending);
        for (const QByteArray& batch : batches)
            fPort.Deliver(batch);
        return true;
    }

    // Delivers late replies whose time has come.
    void DeliverDue()
    {
        while (!fLate.empty() && fLate.front().first <= fClock.Now()) {
            const QByteArray bytes = fLate.front().second;
            fLate.pop_front();
            fPort.Deliver(bytes);
        }
    }

private:
    void Receive(const QByteArray& bytes)
    {
        bool crcOk = true;
        const QByteArray packet = fFramed ? sim::Deframe(bytes, &crcOk) : bytes;
        Requests.push_back(packet);
        RequestCrcOk.push_back(crcOk);
        const quint8 tag = quint8(packet[2]);
        const quint8 command = quint8(packet[3]);
        const TFault fault = Faults.empty() ? TFault::None : Faults.front();
        if (!Faults.empty())
            Faults.pop_front();
        const auto it = Script.find(command);
        QByteArray data = it != Script.end() ? it->second : sim::Bytes({0x00});
        if (auto queued = Queued.find(command); queued != Queued.end() && !queued->second.empty()) {
            data = queued->second.front();
            queued->second.pop_front();
        }
        if (std::optional<QByteArray> answer = Responder ? Responder(packet) : std::nullopt)
            data = *answer;
        switch (fault) {
        case TFault::NoReply: return;
        case TFault::LateReply: fLate.push_back({fClock.Now() + LateByMs, Wire(sim::Reply(tag, data))}); return;
        case TFault::BadCrc: Send(Wire(sim::Reply(tag, data), true)); return;
        case TFault::Nack: Send(Wire(sim::Reply(tag, sim::Bytes({0xFF, NackReason})))); return;
        case TFault::StaleTag: Send(Wire(sim::Reply(quint8(tag - 1), data))); return;
        case TFault::None: Send(Wire(sim::Reply(tag, data))); return;
        }
    }

    void Send(const QByteArray& wire)
    {
        int from = 0;
        for (const int at : SplitAt) {
            if (at > from && at < wire.size()) {
                fPending.push_back(wire.mid(from, at - from));
                from = at;
            }
        }
        fPending.push_back(wire.mid(from));
    }

    TFakeTransport& fPort;
    TVirtualClock& fClock;
    bool fFramed;
    std::deque<std::pair<quint64, QByteArray>> fLate;
    std::vector<QByteArray> fPending;
};

// The command codes of decoded requests, in order.
inline std::vector<int> CommandCodes(const std::vector<QByteArray>& requests)
{
    std::vector<int> codes;
    for (const QByteArray& request : requests)
        codes.push_back(quint8(request[3]));
    return codes;
}

// ---- Main window stand-ins ----
// Queues what the link posts and, when run, does what the main window's handlers do: 0x10 lets
// the link process the reply; 0x11 hangs it up; 0x0A puts it into auto-answer.
class TTestHost : public IADXLinkHost {
public:
    void PostLinkMessage(TADXBaseCommunication* link, TLinkMessage message) override
    {
        Posted.push_back(message);
        fQueue.push_back({link, message});
    }
    void PanelMigration(bool showMessage) override { Calls << QStringLiteral("PanelMigration(%1)").arg(showMessage); }

    bool HasQueued() const { return !fQueue.empty(); }

    // Runs the queued messages (and those they post) in order.
    void Run()
    {
        while (!fQueue.empty()) {
            const auto [link, message] = fQueue.front();
            fQueue.pop_front();
            switch (message) {
            case TLinkMessage::ReplyReady: link->ProcessPacket(); break;
            case TLinkMessage::SessionEnded: link->HangUp(); break;
            case TLinkMessage::CallBackRequested: link->AutoAnswer(); break;
            }
        }
    }

    std::vector<TLinkMessage> Posted;
    QStringList Calls;

private:
    std::deque<std::pair<TADXBaseCommunication*, TLinkMessage>> fQueue;
};

} // namespace zel::test
