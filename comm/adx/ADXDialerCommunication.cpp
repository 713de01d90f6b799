/*
 * Runs a panel link over a modem, either by dialling out or by waiting for the panel to call back.
 * fState decides what arriving bytes mean: modem responses while resetting and dialling, ring
 * messages while awaiting a call-back, panel data once connected. An outgoing call resets the
 * modem, dials on its OK and, after a short pause, raises OnConnected; a failed attempt is
 * repeated after a wait until MaxAttempts is reached. A call-back first releases the line, then
 * sets the modem to answer and watches the carrier. Timers drive each wait, so a new path must
 * also stop those that no longer apply.
 */
#include "comm/adx/ADXDialerCommunication.h"

#include "comm/CommLog.h"
#include "comm/transport/LinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"
#include "core/PropADXCUDialer.h"
#include "core/RegIniObj.h"
#include "panels/ADXPanel.h"

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

// Works on a copy, so the caller's services keep their own port. The base class thereby gets the
// same line that this class uses for modem commands.
TADXBaseCommunication::TServices OnLine(TADXBaseCommunication::TServices services, ISerialLine& line)
{
    services.Port = &line;
    return services;
}

// The modem's device (setting "ModemDevice") at the modem speed.
TPortSettings ModemPort()
{
    TPortSettings port;
    port.DeviceName = TRegIniObj::ReadString(QStringLiteral("ModemDevice"), QStringLiteral("/dev/ttyS1"));
    port.BaudRate = TADXDialerCommunication::ModemSpeed;
    return port;
}

} // namespace

TADXDialerCommunication::TADXDialerCommunication(const TServices& services, ISerialLine& line)
    : TADXBaseCommunication(OnLine(services, line))
    , fLine(line)
{
    fSilenceTimer = fTimers.CreateTimer();
    fSilenceTimer->OnTimeout = [this] { AttemptFailed(Tr("The modem does not answer")); };
    fRetryTimer = fTimers.CreateTimer();
    fRetryTimer->OnTimeout = [this] { StartAttempt(); };
    fPauseTimer = fTimers.CreateTimer();
    fCarrierPoll = fTimers.CreateTimer();
    fCarrierPoll->OnTimeout = [this] {
        CheckCallBackCarrier();
        // The check may just have connected the call; polling goes on only while the call-back is
        // still awaited.
        if (fState == TDialState::AwaitingCallBack)
            fCarrierPoll->Start(CarrierPollMs);
    };
    fSettleTimer = fTimers.CreateTimer();
    fSettleTimer->OnTimeout = [this] {
        if (fDialWhenSettled) {
            fDialWhenSettled = false;
            StartCall();
        }
    };
    fReleaseTimer = fTimers.CreateTimer();
    fReleaseTimer->OnTimeout = [this] { LineReleased(); };
}

// The handler captures this, so it must not outlive the link. The line itself must still exist at
// this point.
TADXDialerCommunication::~TADXDialerCommunication() { fLine.OnBytesArrived = nullptr; }

QByteArray TADXDialerCommunication::DialString(const QString& phoneNumber)
{
    static const QByteArray Allowed("0123456789*#,WPT!@ABCD");
    QByteArray out;
    for (const QChar c : phoneNumber) {
        // Characters outside Latin-1 become 0 and are dropped, like spaces, brackets and line
        // ends: "(555) 12-34w" gives "5551234W".
        const char upper = c.toUpper().toLatin1();
        if (upper != 0 && Allowed.contains(upper))
            out += upper;
    }
    return out;
}

QString TADXDialerCommunication::PhoneNumber() const
{
    TPropADXCUDialer* settings = fADXPanel ? fADXPanel->PropCUDialer() : nullptr;
    return settings ? settings->Phone_Number() : QString();
}

void TADXDialerCommunication::Initialize()
{
    fLine.Configure(ModemPort());
    fAutoAnswer = false;
}

// ---- Dialling ----

void TADXDialerCommunication::Connect()
{
    TADXBaseCommunication::Connect();
    Initialize();
    // ClosePort was called moments ago and the line is still settling. The call is only noted
    // here; the settle timer starts it, unless HangUp withdraws it first.
    if (fSettleTimer->IsActive()) {
        fDialWhenSettled = true;
        return;
    }
    StartCall();
}

void TADXDialerCommunication::Dial()
{
    // With the call already up, the pending command is sent over it instead of dialling again.
    if (fConnected) {
        fOldAccessCode = true;
        ProcessCommand();
        return;
    }
    StartCall();
}

void TADXDialerCommunication::StartCall()
{
    // Only a new call resets the count. The retry timer goes straight to StartAttempt, so repeated
    // attempts keep counting.
    fAttempt = 0;
    if (DialString(PhoneNumber()).isEmpty()) {
        qCWarning(lcComm) << "Modem call without a phone number";
        RaiseInfo(Tr("No phone number to dial"));
        ComErrorHandler(TComErrorType::etConnectError);
        return;
    }
    StartAttempt();
}

bool TADXDialerCommunication::OpenLine()
{
    if (fLine.IsOpen())
        return true;
    // Installed before opening, so that bytes arriving at once find a handler.
    fLine.OnBytesArrived = [this](const QByteArray& batch) { BytesArrived(batch); };
    if (fLine.Open())
        return true;
    // A port that cannot be opened ends the call without further attempts; callers simply return
    // on false.
    fState = TDialState::Idle;
    PortOpenFailed(fLine.ErrorString());
    return false;
}

void TADXDialerCommunication::WriteLine(const char* command)
{
    const QByteArray bytes(command);
    if (fLine.Write(bytes) != bytes.size())
        qCWarning(lcComm) << "Modem command" << bytes.trimmed() << "not written:" << fLine.ErrorString();
}

void TADXDialerCommunication::StartAttempt()
{
    if (!OpenLine())
        return;
    ++fAttempt;
    // Drops a partial modem line left from the previous attempt. Data Terminal Ready is raised
    // again because AttemptFailed lowered it.
    fReader.Reset();
    fLine.SetDataTerminalReady(true);
    RaiseInfo(Tr("Dialling, attempt %1 of %2").arg(fAttempt).arg(MaxAttempts));
    fState = TDialState::Resetting;
    WriteLine("ATZ\r\n");
    fSilenceTimer->Start(SilenceMs);
}

void TADXDialerCommunication::BytesArrived(const QByteArray& batch)
{
    switch (fState) {
    case TDialState::Resetting:
    case TDialState::Dialling: {
        fReader.Feed(batch, [this](const TModemResponse& response) { return ModemLine(response); });
        // One batch can hold the connect response and the first panel bytes behind it. ModemLine
        // changes the state during Feed, and what is left in the reader is then passed on as panel
        // data.
        if (fState == TDialState::Connected) {
            const QByteArray rest = fReader.TakeRest();
            if (!rest.isEmpty())
                DataTrigger(rest);
        }
        break;
    }
    case TDialState::Connected: DataTrigger(batch); break;
    case TDialState::AwaitingCallBack: TriggerAvail(batch); break;
    case TDialState::Idle:
    case TDialState::WaitingToRetry: break;
    }
}

// Returns false once the attempt is decided, by failure or connection, and true while further
// modem lines are expected.
bool TADXDialerCommunication::ModemLine(const TModemResponse& response)
{
    // Each response restarts the wait, so SilenceMs limits the gap between responses and not the
    // length of the whole attempt.
    fSilenceTimer->Start(SilenceMs);
    if (IsDialFailure(response.Result)) {
        AttemptFailed(response.Line);
        return false;
    }
    // The state test lets an OK trigger dialling only once per attempt; a later OK is ignored.
    if (fState == TDialState::Resetting && response.Result == TModemResult::Ok) {
        fState = TDialState::Dialling;
        const QByteArray command = "ATDT" + DialString(PhoneNumber()) + "\r\n";
        WriteLine(command.constData());
        return true;
    }
    if (fState == TDialState::Dialling && response.Result == TModemResult::Connect) {
        CallConnected(response.Rate);
        return false;
    }
    return true;
}

void TADXDialerCommunication::AttemptFailed(const QString& reason)
{
    fSilenceTimer->Stop();
    fLine.SetDataTerminalReady(false);
    qCWarning(lcComm) << "Modem call attempt" << fAttempt << "failed:" << reason;
    RaiseInfo(reason);
    if (fAttempt < MaxAttempts) {
        // In this state BytesArrived discards late output of the failed attempt.
        fState = TDialState::WaitingToRetry;
        fRetryTimer->Start(RetryWaitMs);
        return;
    }
    CallFailed();
}

void TADXDialerCommunication::CallFailed()
{
    StopCallTimers();
    // The link is already idle and disconnected when the host and the error handler are told, so
    // they see the final state.
    fState = TDialState::Idle;
    ShowDisplayInfo(Tr("Call Cancelled"), false);
    fConnected = false;
    fConnectionStatus = TConnectionStatusType::ctDisconnected;
    Post(TLinkMessage::SessionEnded);
    ComErrorHandler(TComErrorType::etConnectError);
}

void TADXDialerCommunication::RaiseConnectedAt(int rate)
{
    // The text marks its number with "%d", which QString::arg does not recognise, hence the
    // replacement: 9600 gives "Connected at 9600".
    RaiseInfo(Tr("Connected at %d").replace(QLatin1String("%d"), QString::number(rate)));
}

void TADXDialerCommunication::CallConnected(int rate)
{
    fSilenceTimer->Stop();
    fState = TDialState::Connected;
    fFrameReader.Reset();
    // A connect response without a rate falls back to the speed of the port.
    RaiseConnectedAt(rate > 0 ? rate : fLine.BaudRate());
    fConnected = true;
    fConnectionStatus = TConnectionStatusType::ctConnected;
    fOldAccessCode = true;
    // The pause timer serves outgoing calls and call-backs, so its handler is set before each
    // start. fAutoAnswer is read when the pause ends, not when it begins.
    fPauseTimer->OnTimeout = [this] {
        if (fAutoAnswer)
            ProcessCommand();
        else if (OnConnected)
            OnConnected(this);
    };
    fPauseTimer->Start(ConnectPauseMs);
}

// ---- Call-back ----

void TADXDialerCommunication::AutoAnswer()
{
    // HangUp must come first: it reads fAutoAnswer to choose how to end the call, and it stops the
    // release timer started below.
    HangUp();
    fAutoAnswer = true;
    fReleaseTimer->Start(ReleaseMs);
}

void TADXDialerCommunication::LineReleased()
{
    // A Connect during the release wait clears the flag through Initialize; the call-back set-up
    // must then not disturb the outgoing call.
    if (!fAutoAnswer)
        return;
    RaiseInfo(Tr("Auto Answering . . ."));
    fLine.Configure(ModemPort());
    if (!OpenLine())
        return;
    fLine.SetDataTerminalReady(true);
    fState = TDialState::AwaitingCallBack;
    // Makes the carrier signal follow the real connection, which CheckCallBackCarrier depends on.
    // The next command lets the modem answer by itself on the second ring.
    WriteLine("AT&C1\r\n");
    WriteLine("ATS0=2\r\n");
    WriteLine("ATE1\r\n");
    fCarrierPoll->Start(CarrierPollMs);
}

void TADXDialerCommunication::TriggerAvail(const QByteArray& batch)
{
    if (!fAutoAnswer)
        return;
    // Surrounding line ends are trimmed, so "\r\nRING\r\n" matches.
    if (batch.trimmed().toUpper() == "RING") {
        WriteLine("ATA\r\n");
        RaiseInfo(QStringLiteral(" "));
        RaiseInfo(Tr("Answering call . . ."));
    }
    CheckCallBackCarrier();
}

void TADXDialerCommunication::CheckCallBackCarrier()
{
    // Reached from both the poll and arriving bytes; the state test lets only the first one that
    // sees the carrier complete the connection.
    if (fState != TDialState::AwaitingCallBack || !fLine.Carrier())
        return;
    fCarrierPoll->Stop();
    RaiseConnectedAt(fLine.BaudRate());
    fConnected = true;
    fAnsPacket.clear();
    fFrameReader.Reset();
    fState = TDialState::Connected;
    fPauseTimer->OnTimeout = [this] {
        if (OnSessionInitialized)
            OnSessionInitialized(this);
    };
    fPauseTimer->Start(CallBackPauseMs);
}

// ---- Ending ----

void TADXDialerCommunication::StopCallTimers()
{
    // The settle timer is left out on purpose: the wait after ClosePort must run its course even
    // when a call is cancelled.
    fSilenceTimer->Stop();
    fRetryTimer->Stop();
    fPauseTimer->Stop();
    fCarrierPoll->Stop();
    fReleaseTimer->Stop();
}

void TADXDialerCommunication::HangUp()
{
    // Taken before the state and the postponed call are cleared below, since the "Call Cancelled"
    // message depends on both.
    const bool dialling = fState == TDialState::Resetting || fState == TDialState::Dialling
        || fState == TDialState::WaitingToRetry || fDialWhenSettled;
    StopCallTimers();
    fDialWhenSettled = false;
    if (!fAutoAnswer) {
        fLine.SetDataTerminalReady(false);
        if (dialling)
            ShowDisplayInfo(Tr("Call Cancelled"), false);
    } else if (fLine.IsOpen() && fLine.Carrier()) {
        WriteLine("ATH0\r\n");
        WriteLine("ATZ\r\n");
        fLine.Configure(ModemPort());
        fAutoAnswer = false;
    }
    // Detached before closing, so nothing that arrives meanwhile reaches the link. OpenLine
    // installs it again.
    fLine.OnBytesArrived = nullptr;
    if (fLine.IsOpen())
        fLine.Close();
    fState = TDialState::Idle;
    fConnected = false;
}

void TADXDialerCommunication::ClosePort()
{
    // Ends the session's wait for a reply but leaves the line open; HangUp closes it. A Connect
    // within SettleMs is postponed.
    OnDataReady = nullptr;
    StopTimeOut();
    Post(TLinkMessage::SessionEnded);
    fSettleTimer->Start(SettleMs);
}

} // namespace zel
