#pragma once
// TConvModemDialer: the outgoing call of the conventional panel link over a Hayes modem on a
// serial line. It resets the modem ("ATZ"), dials the number ("ATDT") and waits for "CONNECT";
// a failure result or 60 seconds of silence ends an attempt, and after three attempts, 5
// seconds apart, the call has failed. While it dials it owns the line's byte handler; once the
// call is up the link takes the line over (bytes that came with the CONNECT line are handed on).

#include "comm/transport/ModemResponse.h"

#include <QString>
#include <functional>
#include <memory>

namespace zel {

class ISerialLine;
class IOneShotTimer;
class ITimerSource;

class TConvModemDialer {
public:
    static constexpr int MaxAttempts = 3;
    static constexpr int RetryWaitMs = 5000;
    static constexpr int SilenceMs = 60000;

    TConvModemDialer(ISerialLine& line, ITimerSource& timers);
    ~TConvModemDialer();

    // Starts a call with up to three attempts. False (OnFailed raised) when the number holds no
    // character a dial string may carry.
    bool Dial(const QString& phoneNumber);
    // Stops any further attempt and drops DTR; the line stays as it is.
    void Cancel();
    bool Dialling() const { return fState != TState::Idle; }
    int Attempt() const { return fAttempt; }

    // A progress line (each failed attempt gives its result line).
    std::function<void(const QString& line)> OnInfo;
    // The call is up at the rate of the CONNECT line (0 when none was given).
    std::function<void(int rate, const QByteArray& rest)> OnConnected;
    // The last attempt failed, with its reason.
    std::function<void(const QString& reason)> OnFailed;

    // Keeps only the characters a dial string may hold, so that a number cannot end the dial
    // command or add another one.
    static QByteArray DialString(const QString& phoneNumber);

private:
    enum class TState { Idle, Resetting, Dialling, WaitingToRetry };
    void StartAttempt();
    void BytesArrived(const QByteArray& batch);
    bool ModemLine(const TModemResponse& response);
    void AttemptFailed(const QString& reason);
    void Write(const QByteArray& command);

    ISerialLine& fLine;
    QByteArray fNumber;
    TState fState = TState::Idle;
    int fAttempt = 0;
    TModemResponseReader fReader;
    std::unique_ptr<IOneShotTimer> fSilenceTimer;
    std::unique_ptr<IOneShotTimer> fRetryTimer;
};

} // namespace zel
