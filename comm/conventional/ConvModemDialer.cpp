/*
 * Runs a call as a small state machine driven by line bytes and two timers. Dial starts an
 * attempt, ModemLine moves it from reset to dialling to connection, and AttemptFailed either arms
 * the retry timer, which leads back to StartAttempt, or ends the call. Outside Idle the dialer's
 * handler sits on the line; it is removed before the final callback.
 */
#include "comm/conventional/ConvModemDialer.h"

#include "comm/adx/ADXDialerCommunication.h"
#include "comm/CommLog.h"
#include "comm/transport/LinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"

namespace zel {

namespace {
QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }
} // namespace

TConvModemDialer::TConvModemDialer(ISerialLine& line, ITimerSource& timers)
    : fLine(line)
{
    fSilenceTimer = timers.CreateTimer();
    fSilenceTimer->OnTimeout = [this] { AttemptFailed(Tr("The modem does not answer")); };
    fRetryTimer = timers.CreateTimer();
    fRetryTimer->OnTimeout = [this] { StartAttempt(); };
}

// The handler captures this, so it must go before the object does. After a connection the state is
// Idle and the handler is no longer the dialer's, so it is left alone.
TConvModemDialer::~TConvModemDialer()
{
    if (Dialling())
        fLine.OnBytesArrived = nullptr;
}

QByteArray TConvModemDialer::DialString(const QString& phoneNumber)
{
    return TADXDialerCommunication::DialString(phoneNumber);
}

bool TConvModemDialer::Dial(const QString& phoneNumber)
{
    Cancel();
    fNumber = DialString(phoneNumber);
    fAttempt = 0;
    if (fNumber.isEmpty()) {
        qCWarning(lcComm) << "Conventional modem call without a phone number";
        if (OnFailed)
            OnFailed(Tr("No phone number to dial"));
        return false;
    }
    StartAttempt();
    return true;
}

void TConvModemDialer::StartAttempt()
{
    ++fAttempt;
    fReader.Reset();
    fLine.OnBytesArrived = [this](const QByteArray& batch) { BytesArrived(batch); };
    // A line that cannot be opened ends the call at once, without the remaining attempts.
    if (!fLine.IsOpen() && !fLine.Open()) {
        const QString reason = fLine.ErrorString();
        qCWarning(lcComm) << "Modem line not opened:" << reason;
        fState = TState::Idle;
        fLine.OnBytesArrived = nullptr;
        if (OnFailed)
            OnFailed(reason);
        return;
    }
    fLine.SetDataTerminalReady(true);
    fState = TState::Resetting;
    Write("ATZ\r\n");
    fSilenceTimer->Start(SilenceMs);
}

void TConvModemDialer::Write(const QByteArray& command)
{
    if (fLine.Write(command) != command.size())
        qCWarning(lcComm) << "Modem command not written:" << fLine.ErrorString();
}

void TConvModemDialer::BytesArrived(const QByteArray& batch)
{
    if (fState != TState::Resetting && fState != TState::Dialling)
        return;
    fReader.Feed(batch, [this](const TModemResponse& response) { return ModemLine(response); });
}

bool TConvModemDialer::ModemLine(const TModemResponse& response)
{
    // Any line from the modem restarts the 60 seconds, so the limit is on silence, not on the
    // length of an attempt.
    fSilenceTimer->Start(SilenceMs);
    if (IsDialFailure(response.Result)) {
        AttemptFailed(response.Line);
        return false;
    }
    if (fState == TState::Resetting && response.Result == TModemResult::Ok) {
        fState = TState::Dialling;
        Write("ATDT" + fNumber + "\r\n");
        return true;
    }
    if (fState == TState::Dialling && response.Result == TModemResult::Connect) {
        // The line is released before OnConnected, because the callback may install the link's own
        // handler, which a later release would remove.
        fSilenceTimer->Stop();
        fState = TState::Idle;
        fLine.OnBytesArrived = nullptr;
        const QByteArray rest = fReader.TakeRest();
        if (OnConnected)
            OnConnected(response.Rate, rest);
        return false;
    }
    return true;
}

void TConvModemDialer::AttemptFailed(const QString& reason)
{
    fSilenceTimer->Stop();
    fLine.SetDataTerminalReady(false);
    qCWarning(lcComm) << "Conventional modem call attempt" << fAttempt << "failed:" << reason;
    // Attempts count from 1: failures 1 and 2 lead to a retry, failure 3 raises OnFailed.
    if (fAttempt < MaxAttempts) {
        if (OnInfo)
            OnInfo(reason);
        fState = TState::WaitingToRetry;
        fRetryTimer->Start(RetryWaitMs);
        return;
    }
    fState = TState::Idle;
    fLine.OnBytesArrived = nullptr;
    if (OnFailed)
        OnFailed(reason);
}

void TConvModemDialer::Cancel()
{
    fSilenceTimer->Stop();
    fRetryTimer->Stop();
    // After a connection the state is Idle, so a late Cancel, also the one at the start of Dial,
    // neither drops DTR nor takes the handler from the link.
    if (fState != TState::Idle) {
        fLine.SetDataTerminalReady(false);
        fLine.OnBytesArrived = nullptr;
    }
    fState = TState::Idle;
}

} // namespace zel
