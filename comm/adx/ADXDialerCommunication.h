#pragma once
// TADXDialerCommunication: the addressable link over a Hayes modem on a serial line. It resets
// the modem ("ATZ"), dials the panel's Phone_Number ("ATDT") and waits for "CONNECT"; a failure
// word or 60 seconds of silence ends an attempt, and after three attempts, 5 seconds apart, the
// call has failed. Once connected, the bytes are framed packets as on the serial link.
//
// When the panel asks for a call-back, AutoAnswer hangs up, reopens the line, programs the
// modem to answer after two rings, answers a lone "RING" itself, and counts the call as
// connected when the line's carrier appears (checked after every batch and polled).
//
// Every pause of the call sequence is a wait on the link's timers; nothing blocks.

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/transport/ModemResponse.h"

namespace zel {

class ISerialLine;

class TADXDialerCommunication : public TADXBaseCommunication {
public:
    static constexpr qint32 ModemSpeed = 2400;
    static constexpr int MaxAttempts = 3;
    static constexpr int RetryWaitMs = 5000;
    static constexpr int SilenceMs = 60000;
    static constexpr int ConnectPauseMs = 1000;
    static constexpr int CallBackPauseMs = 3000;
    // After a close the modem settles before the next call is dialled.
    static constexpr int SettleMs = 3000;
    // DTR stays low this long before the line is reopened for the call-back.
    static constexpr int ReleaseMs = 1000;
    static constexpr int CarrierPollMs = 500;

    enum class TDialState { Idle, Resetting, Dialling, WaitingToRetry, Connected, AwaitingCallBack };

    // services.Port is ignored: the link talks through the line.
    TADXDialerCommunication(const TServices& services, ISerialLine& line);
    ~TADXDialerCommunication() override;

    // Base Connect, Initialize, then dials (after the settling pause of a close just made).
    void Connect() override;
    // The device of setting "ModemDevice" (default /dev/ttyS1) at 2400 baud; leaves auto-answer.
    void Initialize() override;
    TConnectionType GetConnectionType() const override { return TConnectionType::ctModem; }
    // Hangs up, then waits for the panel's call.
    void AutoAnswer() override;
    // Outside auto-answer: drops DTR (a call being dialled is cancelled), no AT command. In
    // auto-answer with the carrier present: "ATH0", "ATZ", 2400 baud, auto-answer ends. The line
    // is closed in every case.
    void HangUp() override;
    // Forgets the reply handler and posts SessionEnded; the hang-up it triggers closes the line.
    void ClosePort() override;
    // Connected: the pending command is sent (a refused log-on is repeated once); otherwise a
    // new call with three attempts.
    void Dial() override;

    bool AutoAnswering() const { return fAutoAnswer; }
    TDialState DialState() const { return fState; }
    int Attempt() const { return fAttempt; }

    // Keeps only the characters a Hayes dial string may hold (digits, * # , W P T ! @ A-D), so
    // that the number cannot end the dial command or add another one.
    static QByteArray DialString(const QString& phoneNumber);

private:
    void BytesArrived(const QByteArray& batch);
    bool ModemLine(const TModemResponse& response);
    void StartCall();
    void StartAttempt();
    void AttemptFailed(const QString& reason);
    void CallFailed();
    void CallConnected(int rate);
    void LineReleased();
    void TriggerAvail(const QByteArray& batch);
    void CheckCallBackCarrier();
    bool OpenLine();
    void WriteLine(const char* command);
    void StopCallTimers();
    QString PhoneNumber() const;
    void RaiseConnectedAt(int rate);

    ISerialLine& fLine;
    bool fAutoAnswer = false;
    QByteArray fAnsPacket;
    TDialState fState = TDialState::Idle;
    int fAttempt = 0;
    bool fDialWhenSettled = false;
    TModemResponseReader fReader;
    std::unique_ptr<IOneShotTimer> fSilenceTimer;
    std::unique_ptr<IOneShotTimer> fRetryTimer;
    std::unique_ptr<IOneShotTimer> fPauseTimer;
    std::unique_ptr<IOneShotTimer> fCarrierPoll;
    std::unique_ptr<IOneShotTimer> fSettleTimer;
    std::unique_ptr<IOneShotTimer> fReleaseTimer;
};

} // namespace zel
