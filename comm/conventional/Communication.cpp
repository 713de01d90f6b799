/*
 * Carries out one operation at a time (read, write, status, history, walk test, access code) with
 * a conventional panel, over a serial cable or a modem call. SetPanel and SetCommand come first;
 * Dial then prepares the data, StartOperation finds or makes the connection, a session is opened
 * with the access code, the panel type is checked and ExecuteCommand sends the first request.
 * Everything after that is driven by replies: PacketReceived checks a frame, ProcessReply picks
 * the handler by fPhase, and the handler sends the next request or ends the operation. fRunning
 * tells whether an operation is under way, fConnected whether frames are accepted, and fEnding
 * whether a terminate request is awaiting its answer.
 */
#include "comm/conventional/Communication.h"

#include "comm/adx/ADXSerialCommunication.h"
#include "comm/CommLog.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "comm/conventional/ConvFrame.h"
#include "comm/conventional/ConvHistoryPage.h"
#include "comm/conventional/ConvModemDialer.h"
#include "comm/conventional/ConvPanelImage.h"
#include "comm/transport/LinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/PropComPort.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropDialer.h"
#include "core/PropPanel.h"
#include "core/UserDialogs.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"
#include "schemas/HistoryUpload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <exception>

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }
// A translated text with its "%d" replaced by the number.
QString TrN(const char* english, int n) { return Tr(english).replace(QLatin1String("%d"), QString::number(n)); }

// Decides in Dial whether PrepareWrite has to run. These operations send data encoded from the
// panel object, and the encoding must succeed before the first request goes out.
bool IsWriteOperation(quint8 op)
{
    return op == TCommunication::opWrite || op == TCommunication::opPanelWrite || op == TCommunication::opDialerWrite
        || op == TCommunication::opAccessCode;
}

// The progress line of a dialer block.
QString DialerLine(const TConvDialerTransfer& t, bool write, TConvDialerKind kind)
{
    // The Vox wording exists only for writing the account and settings blocks; the other lines,
    // and every read, use the common text.
    const bool voxDact = kind == TConvDialerKind::VoxDact;
    switch (t.block) {
    case TConvDialerBlock::Account:
        if (write)
            return TrN(voxDact ? "Write To Vox DIALER account %d" : "Write To DIALER account %d", t.number);
        return TrN("Reading From DIALER account %d", t.number);
    case TConvDialerBlock::Settings:
        if (write)
            return Tr(voxDact ? "Write To Vox DIALER Settings" : "Write To DIALER Settings");
        return Tr("Reading From DIALER Settings");
    case TConvDialerBlock::SystemEvents1:
        return Tr(write ? "Write To DIALER System Event 1" : "Reading From DIALER System Event 1");
    case TConvDialerBlock::SystemEvents2:
        return Tr(write ? "Write To DIALER System Event 2" : "Reading From DIALER System Event 2");
    // This block has only a reading text, whatever the write flag says.
    case TConvDialerBlock::SystemEvents3: return Tr("Reading From DIALER System Event 3");
    case TConvDialerBlock::IDCEvents:
        return TrN(write ? "Write To DIALER IDC Event Zone %d" : "Reading from DIALER IDC Event ZONE %d", t.number);
    case TConvDialerBlock::NACEvents:
        return TrN(write ? "Write To DIALER NAC Event Zone %d" : "Reading From DIALER NAC Event ZONE %d", t.number);
    case TConvDialerBlock::RestoreCode:
        return Tr(write ? "Write To DIALER NAC/IDC Restore Code" : "Reading From DIALER NAC/IDC Restore Code");
    case TConvDialerBlock::IDCText: return TrN(write ? "Write IDC %d Text" : "Read IDC %d Text", t.number);
    case TConvDialerBlock::LCD: return TrN(write ? "Write LCD %d" : "Reading From LCD %d", t.number);
    // ChangeAccessCode announces this block with its own step line, so the text here stays empty.
    case TConvDialerBlock::AccessCode: break;
    }
    return QString();
}

// The error of a refused dialer block.
TConvLinkErrorInfo DialerError(const TConvDialerTransfer& t, bool write)
{
    using E = TConvLinkError;
    switch (t.block) {
    case TConvDialerBlock::Account: return ConvLinkError(write ? E::DialerAccountWrite : E::DialerAccountRead, t.number);
    case TConvDialerBlock::Settings: return ConvLinkError(write ? E::DialerSettingsWrite : E::DialerSettingsRead);
    case TConvDialerBlock::SystemEvents1: return ConvLinkError(write ? E::SystemEvent1Write : E::SystemEvent1Read);
    case TConvDialerBlock::SystemEvents2: return ConvLinkError(write ? E::SystemEvent2Write : E::SystemEvent2Read);
    // As in DialerLine, this block has only a read form, and the access code below only a write
    // form; the write flag does not matter for either.
    case TConvDialerBlock::SystemEvents3: return ConvLinkError(E::SystemEvent3Read);
    case TConvDialerBlock::IDCEvents: return ConvLinkError(write ? E::IDCEventWrite : E::IDCEventRead, t.number);
    case TConvDialerBlock::NACEvents: return ConvLinkError(write ? E::NACEventWrite : E::NACEventRead, t.number);
    case TConvDialerBlock::RestoreCode: return ConvLinkError(write ? E::RestoreCodeWrite : E::RestoreCodeRead);
    case TConvDialerBlock::IDCText: return ConvLinkError(write ? E::IDCTextWrite : E::IDCTextRead, t.number);
    case TConvDialerBlock::LCD: return ConvLinkError(write ? E::LCDWrite : E::LCDRead, t.number);
    case TConvDialerBlock::AccessCode: return ConvLinkError(E::AccessCodeChange);
    }
    return {};
}

} // namespace

// Order matters in the body: the settings must be in place and the timers and the dialer created
// before InitializeCom at the end, which reads the settings, cancels the dialer and starts
// fSetUpTimer.
TCommunication::TCommunication(const TServices& services)
    : fPort(services.Port)
    , fAnsPort(services.AnswerPort)
    , fTimers(services.Timers ? *services.Timers : QtTimerSource())
    , fDialogs(services.Dialogs)
    , fReceiver(services.Receiver)
    , fSettings(services.Settings)
{
    // Without settings from the services the link makes and owns a default set, so fSettings can
    // be used below without a null check.
    if (!fSettings) {
        fOwnSettings = std::make_unique<TPropComPort>();
        fSettings = fOwnSettings.get();
    }
    fSetUpTimer = fTimers.CreateTimer();
    // An operation that Dial asked for during the set-up wait starts here. The flag is cleared
    // first, so one request leads to one start.
    fSetUpTimer->OnTimeout = [this] {
        if (fStartWhenSetUp) {
            fStartWhenSetUp = false;
            StartOperation();
        }
    };
    // An answered call-back: the panel check after a pause, and a second pause before its reply
    // (and anything else received meanwhile) is handled.
    fCallBackTimer = fTimers.CreateTimer();
    fCallBackTimer->OnTimeout = [this] {
        // The check is sent while received frames are still held back. Its phase is therefore set
        // by the time ReleaseHeldFrames hands them over; without a phase PacketReceived would drop
        // them.
        CheckPanelType();
        fAfterCheckTimer->Start(AfterCallBackCheckWaitMs);
    };
    fAfterCheckTimer = fTimers.CreateTimer();
    fAfterCheckTimer->OnTimeout = [this] { ReleaseHeldFrames(); };
    // A terminate request the panel does not acknowledge: the call ends all the same.
    fTerminateTimer = fTimers.CreateTimer();
    fTerminateTimer->OnTimeout = [this] {
        // The flag is already clear when the acknowledgement, a hang-up or a lost line came first;
        // then there is nothing left to end.
        if (!fEnding)
            return;
        qCWarning(lcComm) << "Conventional link: the terminate request was not acknowledged";
        fPhase = TPhase::None;
        // EndCallOfAnotherPanel sent this terminate: the operation that waits behind it goes on to
        // dial its own panel instead of ending with a hang-up.
        if (std::exchange(fDialAfterEnding, false)) {
            fEnding = false;
            DialAfterEnding();
            return;
        }
        HangUp();
    };
    // The boxes wait until the code that raised them has returned (a port's event, the code
    // that freed the panel).
    fBoxTimer = fTimers.CreateTimer();
    fBoxTimer->OnTimeout = [this] {
        // The link may go while a box is up (the program closing).
        const QPointer<TCommunication> self(this);
        while (self && !fBoxes.isEmpty()) {
            // Taken off the list before it is shown, so the same text does not come up twice if
            // the timer fires again while the box is open.
            const QString text = fBoxes.takeFirst();
            if (fDialogs)
                fDialogs->ShowMessage(TDialogKind::Error, text);
        }
    };
    if (fPort) {
        fDialer = std::make_unique<TConvModemDialer>(*fPort, fTimers);
        fDialer->OnInfo = [this](const QString& line) { Info(line); };
        fDialer->OnConnected = [this](int rate, const QByteArray& rest) { CallConnected(rate, rest); };
        fDialer->OnFailed = [this](const QString& reason) { CallFailed(reason); };
        fPort->OnClosedByPeer = [this](const QString& reason) { LineLost(*fPort, reason); };
    }
    if (fAnsPort)
        fAnsPort->OnClosedByPeer = [this](const QString& reason) { LineLost(*fAnsPort, reason); };
    InitializeCom();
}

TCommunication::~TCommunication()
{
    // Nothing the link raised is shown any more.
    fBoxes.clear();
    // Qt itself would cut this connection only in the QObject base destructor, when the members
    // here are already gone; cutting it now keeps PanelGone from running on a half-destroyed link.
    QObject::disconnect(fPanelWatch);
    fDialer.reset();
    // The ports come from the services and are not deleted here. Their handlers capture this, so
    // they are cleared, or the next byte or a closed line would call into a destroyed object.
    for (ISerialLine* port : {fPort, fAnsPort}) {
        if (port) {
            port->OnBytesArrived = nullptr;
            port->OnClosedByPeer = nullptr;
        }
    }
}

// ---- Properties ----

void TCommunication::SetCommand(quint8 command)
{
    // Read later by Dial, PrepareWrite and ExecuteCommand, and by the reply handlers that decide
    // whether a dialer part follows, so it must be set before Dial and left alone until the
    // operation ends.
    fExtCommand = command;
    // Failed replies counted for an earlier command must not use up the retransmissions of this
    // one.
    fSendCounter.Reset();
}

TPanelBase* TCommunication::Panel() const { return fPanel.data(); }

void TCommunication::SetPanel(TPanelBase* panel)
{
    if (panel == fPanel.data())
        return;
    // The old panel's destruction must no longer reach PanelGone, which would end an operation
    // that now belongs to the new panel.
    QObject::disconnect(fPanelWatch);
    fPanelWatch = {};
    fPanel = panel;
    // Kept as a copy because PanelGone needs the name when the panel object can no longer be asked
    // for it.
    fPanelName = panel ? panel->GetPanelName() : QString();
    if (panel)
        fPanelWatch = QObject::connect(panel, &QObject::destroyed, this, [this] { PanelGone(); });
}

bool TCommunication::UseComPort() const { return fSettings->UseComPort() == TNoYes::Yes; }

// The setting counts from zero and the device from one: a stored value of 0 gives port 1.
int TCommunication::ComNumber() const { return int(fSettings->ComPort()) + 1; }

// Null both without a panel and with a panel outside the conventional family, so one null check in
// the callers covers the two cases.
TConvFamilyPanel* TCommunication::FamilyPanel() const { return dynamic_cast<TConvFamilyPanel*>(fPanel.data()); }

bool TCommunication::VoxDactModule() const
{
    auto* conv = dynamic_cast<TConvPanel*>(fPanel.data());
    return conv && conv->PropPanel()->Dialer_Model() == TDialerModel::VOXDACT;
}

QString TCommunication::PhoneNumber() const
{
    if (!fPanel)
        return QString();
    // The static_cast is valid because VoxDactModule has just found by dynamic_cast that the panel
    // is a TConvPanel.
    if (VoxDactModule())
        return static_cast<TConvPanel*>(fPanel.data())->PropVoxDialer()->Phone_Number();
    return fPanel->PropDialer() ? fPanel->PropDialer()->Phone_Number() : QString();
}

bool TCommunication::PhoneNumExists() const { return !PhoneNumber().isEmpty(); }

// ---- Reporting ----

void TCommunication::Info(const QString& line)
{
    if (OnInfo)
        OnInfo(line);
}

void TCommunication::Step(const QString& line)
{
    // The blank line sets each step apart from the lines of the one before it.
    Info(QStringLiteral(" "));
    Info(line);
}

void TCommunication::InfoLines(const QStringList& lines)
{
    for (const QString& line : lines)
        Info(line);
}

void TCommunication::Report(const TConvLinkErrorInfo& error)
{
    // Dial clears this flag, so it tells whether the latest operation had an error, also one that
    // was only listed and did not end it.
    fError = true;
    if (OnError)
        OnError(error.number, error.text, error.popUp);
}

void TCommunication::ReportError(const TConvLinkErrorInfo& error)
{
    // The box is only queued here, so its text appears after OnError has been called even though
    // it is raised first.
    if (error.popUp)
        ShowBox(error.text);
    Report(error);
}

void TCommunication::ShowBox(const QString& text)
{
    if (!fDialogs)
        return;
    fBoxes << text;
    fBoxTimer->Start(0);
}

// Ends an operation without success. It may be called repeatedly: fRunning is swapped to false
// before the handler runs, so OnNotCompleted comes at most once per operation. With the phase back
// to None, a reply still on its way is dropped by PacketReceived. The line itself is left as it
// is; the callers see to that.
void TCommunication::EndOperation()
{
    // A history read that did not complete leaves the history file as it was.
    fHistoryUpload.reset();
    fDialAfterEnding = false;
    fPhase = TPhase::None;
    fStartWhenSetUp = false;
    if (fPanel)
        fPanel->EnableUpdate(true);
    if (std::exchange(fRunning, false) && OnNotCompleted)
        OnNotCompleted();
}

void TCommunication::Completed(const TNotify& event)
{
    // Cleared before the handler runs, so a handler that starts the next operation does not have
    // its fRunning switched off again afterwards. The session stays up: completing an operation
    // sends no terminate request.
    fRunning = false;
    if (event)
        event();
}

// The false only tells OnError that the error is not of the pop-up kind; FailAndTerminate shows
// its box whatever that flag says.
void TCommunication::Fail(const QString& line) { FailAndTerminate({LinkFaultNumber, line, false}); }

// The way out for every failure that leaves the line usable. With no terminate pending it sends
// one; if that one fails too, the call comes back here with fEnding set and hangs up, so the
// recursion stops after one round.
void TCommunication::FailAndTerminate(const TConvLinkErrorInfo& error)
{
    qCWarning(lcComm) << "Conventional link operation" << fExtCommand << "ended:" << error.text;
    Report(error);
    EndOperation();
    if (std::exchange(fEnding, false)) {
        // The terminate request itself failed: nothing more is sent. When it was sent to end a
        // failure, that failure's box tells the technician; this one is listed only.
        const bool told = std::exchange(fEndingFailure, false);
        HangUp();
        if (told)
            return;
    } else {
        TerminateCommunications();
        // fEnding is still set here only if the terminate request went out and waits for its
        // answer. If no line was up, or the request could not be written, it is false and there is
        // no failure to remember.
        fEndingFailure = fEnding;
    }
    // Shown once the session is on its way out: replies that come meanwhile are for the terminate.
    ShowBox(error.text);
}

void TCommunication::PanelGone()
{
    // The panel object is on its way out and is not touched.
    fPanelWatch = {};
    if (!fRunning)
        return;
    // Qt clears its guarded pointers before it emits destroyed, so fPanel is already null: the
    // text uses the stored name, and EndOperation skips its call to the panel. The terminate
    // request needs no panel, and ProcessReply lets its answer through without one.
    qCWarning(lcComm) << "Conventional link: the panel" << fPanelName << "went away during operation" << fExtCommand;
    EndOperation();
    TerminateCommunications();
    const QString text = Tr("The panel %s was closed; the operation has ended.").replace(QLatin1String("%s"), fPanelName);
    Report({LinkFaultNumber, text, false});
    ShowBox(text);
}

// Ends the operation with several lines: all but the last are only listed, and the last one goes
// to Fail, which terminates and shows a box. With three lines, two are listed and the third is the
// box. The line that says most to the technician therefore belongs at the end.
void TCommunication::FailLines(const QStringList& lines)
{
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        ReportError({LinkFaultNumber, lines[i], false});
    Fail(lines.isEmpty() ? Tr("The panel's reply could not be read") : lines.last());
}

void TCommunication::Post(QEvent::Type type)
{
    // postEvent takes ownership of the event and returns at once; the receiver handles it from the
    // event loop, after the reply handler that posted it has returned.
    if (fReceiver)
        QCoreApplication::postEvent(fReceiver.data(), new TConvLinkEvent(type, this));
    else
        qCWarning(lcComm) << "Conventional link event" << int(type) << "has no receiver";
}

// ---- Ports ----

void TCommunication::InitializeCom()
{
    // Brings the link back to its idle state on the main port: no answering, no dialling, no
    // half-received frame.
    fAutoAnswer = false;
    fAnswerState = TAnswerState::Idle;
    if (fDialer)
        fDialer->Cancel();
    const bool cable = UseComPort();
    const TPortSettings port = PortSettings(cable ? CableSpeed : ModemSpeed);
    if (fPort) {
        fPort->Configure(port);
        fPort->OnBytesArrived = [this](const QByteArray& batch) { MainPortBytes(batch); };
    }
    if (fAnsPort)
        fAnsPort->Configure(port);
    fConnected = cable;
    fSplitter.Reset();
    // Until this timer fires, Dial does not touch the ports; it only notes that an operation is
    // waiting.
    fSetUpTimer->Start(PortSetUpWaitMs);
}

TPortSettings TCommunication::PortSettings(qint32 baudRate) const
{
    TPortSettings port;
    // Both ports are given the same device name, so one must be closed before the other can be
    // opened on it. The fields not set here keep their defaults.
    port.DeviceName = SerialDeviceName(ComNumber());
    port.BaudRate = baudRate;
    return port;
}

// False means that Fail has already reported the error and ended the operation; callers just
// return.
bool TCommunication::OpenMainPort()
{
    if (!fPort) {
        Fail(Tr("No serial port is available"));
        return false;
    }
    if (fPort->IsOpen())
        return true;
    if (fPort->Open())
        return true;
    Fail(Tr("Cannot open the serial port: ") + fPort->ErrorString());
    return false;
}

void TCommunication::MainPortBytes(const QByteArray& batch)
{
    // While a call-back is awaited or up, frames come in through the answer port only.
    if (fAutoAnswer)
        return;
    FramesFrom(batch);
}

void TCommunication::FramesFrom(const QByteArray& batch)
{
    // A batch from the port need not match a frame: it may complete none, one or several, and the
    // splitter returns those that are complete.
    for (const QByteArray& frame : fSplitter.Feed(batch)) {
        if (fHoldFrames)
            fHeldFrames << frame;
        else
            PacketReceived(frame);
    }
}

void TCommunication::ReleaseHeldFrames()
{
    // The flag is cleared and the list swapped out before any frame is handled. Handling one can
    // lead to CleanLine or StopAnswering, which clear fHeldFrames, and that must not disturb the
    // loop.
    fHoldFrames = false;
    const QList<QByteArray> frames = std::exchange(fHeldFrames, {});
    for (const QByteArray& frame : frames)
        PacketReceived(frame);
}

// ---- Starting an operation ----

bool TCommunication::PrepareWrite()
{
    // Data left by the previous operation goes first. StartDialerWrite and ChangeAccessCode take
    // an empty image or plan as "not prepared", so stale data would pass their check.
    fPanelImage.clear();
    fAccessCodeBlock.clear();
    fDialerPlan.clear();
    fDialerImage.reset();
    TConvFamilyPanel* panel = FamilyPanel();
    if (!panel)
        return true;
    QStringList lines;
    bool ok = true;
    const quint8 op = fExtCommand;
    // A full write encodes both the panel image and the dialer blocks here, although the dialer
    // part is sent much later. Bad dialer data thus stops the operation before the panel has been
    // half written.
    if (op == opWrite || op == opPanelWrite)
        ok = EncodeConvPanelImage(*panel, fPanelImage, lines);
    if (ok && (op == opWrite || op == opDialerWrite)) {
        fDialerImage = std::make_unique<TConvDialerImage>(*panel);
        ok = fDialerImage->BuildWrite(fDialerPlan, lines);
    }
    if (ok && op == opAccessCode) {
        TConvDialerImage image(*panel);
        TConvDialerTransfer block;
        ok = image.Encode(TConvDialerBlock::AccessCode, 0, block, lines);
        fAccessCodeBlock = block.data;
        // The access code travels as a dialer plan of exactly one block, which ChangeAccessCode
        // checks before sending.
        fDialerPlan = {block};
    }
    if (ok)
        return true;
    FailLines(lines);
    return false;
}

void TCommunication::Dial()
{
    if (!FamilyPanel()) {
        Fail(Tr("No conventional panel is open"));
        return;
    }
    fError = false;
    fPhase = TPhase::None;
    // Set before the checks below, because EndOperation calls OnNotCompleted only while fRunning
    // is set; a refused access code is then reported as an operation that did not complete.
    fRunning = true;
    fHistoryUpload.reset();
    // Every operation logs on with the access code: a stored code the panel's keypad cannot
    // enter (a file of an earlier version) stops it before anything is sent.
    if (TPropPanel* p = ConvPanelObject(*FamilyPanel())) {
        if (const QString fault = p->AccessCodeFault(); !fault.isEmpty()) {
            Fail(fault);
            return;
        }
    }
    if (IsWriteOperation(fExtCommand) && !PrepareWrite())
        return;
    // The ports were configured less than PortSetUpWaitMs ago; the set-up timer starts the
    // operation when that time is over.
    if (fSetUpTimer->IsActive()) {
        fStartWhenSetUp = true;
        return;
    }
    StartOperation();
}

void TCommunication::StartOperation()
{
    // Without a call up (no answered call-back, the port closed) the settings as they are now
    // apply: the technician may have chosen another port, or the cable instead of the modem,
    // since the link was set up. A cable is always connected, a modem not until it has dialled.
    if (!fAutoAnswer && fPort && !fPort->IsOpen()) {
        const bool cable = UseComPort();
        fPort->Configure(PortSettings(cable ? CableSpeed : ModemSpeed));
        fPort->OnBytesArrived = [this](const QByteArray& batch) { MainPortBytes(batch); };
        fConnected = cable;
    }
    // Only for a modem: a cable has no call to belong to a panel. An empty fCallPanel means that
    // no call was noted, so there is nothing to end.
    if (!UseComPort() && fConnected && !fCallPanel.isEmpty() && fCallPanel != PanelKey()) {
        EndCallOfAnotherPanel();
        return;
    }
    if (fConnected || UseComPort()) {
        // The session starts with the code the panel last accepted. Suppose the technician changed
        // 1234 to 5678 in the program: the panel still holds 1234, so that is sent first, and only
        // if it is refused does SessionReply try 5678.
        fOldAccessCode = true;
        // On an answered call-back the session was already granted in the first call, so no
        // session request is sent again.
        if (fAutoAnswer)
            ExecuteCommand();
        else
            InitiateSession();
        return;
    }
    StartCall();
}

QString TCommunication::PanelKey() const
{
    // The panel's full file path serves as its identity, so two panel objects with the same file
    // count as the same panel on a call that is still up.
    return fPanel ? QFileInfo(TADXFiles::Instance().GetPanelFileName(fPanel->GetPanelName())).absoluteFilePath() : QString();
}

void TCommunication::EndCallOfAnotherPanel()
{
    // The call left up (the communication window closed with Exit) is another panel's: that panel
    // gets its terminate request and the call ends before this panel is dialled, so no request
    // of this operation reaches it.
    qCInfo(lcComm) << "Conventional link: the call to" << fCallPanel << "ends before" << PanelKey() << "is dialled";
    Step(Tr("Terminating Communication"));
    fEnding = true;
    fEndingFailure = false;
    // The operation stays running, since unlike TerminateCommunications this does not call
    // EndOperation. The acknowledgement in TerminateReply, or the timeout if none comes, sees this
    // flag and goes on to DialAfterEnding.
    fDialAfterEnding = true;
    fTerminateTimer->Start(TerminateWaitMs);
    SendRequest(TPhase::Terminate, stTerminate, ConvTerminateRequest());
}

void TCommunication::DialAfterEnding()
{
    // For a modem this clears fConnected and fCallPanel, so StartOperation finds no call and goes
    // on to StartCall.
    DropCall();
    StartOperation();
}

void TCommunication::StartCall()
{
    if (!fDialer) {
        Fail(Tr("No serial port is available"));
        return;
    }
    const QString number = PhoneNumber();
    Info(Tr("Dialing %s . . .").replace(QLatin1String("%s"), number));
    // The outcome arrives later, in CallConnected or CallFailed.
    fDialer->Dial(number);
}

void TCommunication::CallConnected(int rate, const QByteArray& rest)
{
    // The link's own handler is put on the port again, whichever one received the modem's answers
    // during dialling.
    fPort->OnBytesArrived = [this](const QByteArray& batch) { MainPortBytes(batch); };
    fSplitter.Reset();
    // A rate of zero or less counts as unknown, and the port's own speed is shown: 2400 gives
    // "Connected at 2400", while 0 gives the configured speed.
    Info(TrN("Connected at %d", rate > 0 ? rate : fPort->BaudRate()));
    fConnected = true;
    fCallPanel = PanelKey();
    fOldAccessCode = true;
    if (!fAutoAnswer) {
        // What came with the CONNECT line came before the session request.
        InitiateSession();
        return;
    }
    // The request goes out before the remaining bytes are handled: it sets the phase, and a frame
    // that arrives without a phase is dropped.
    ExecuteCommand();
    if (!rest.isEmpty())
        FramesFrom(rest);
}

// No session was opened, so there is no terminate request and no error box; the reason appears as
// a progress line.
void TCommunication::CallFailed(const QString& reason)
{
    fConnected = false;
    fCallPanel.clear();
    if (fPort)
        fPort->OnBytesArrived = [this](const QByteArray& batch) { MainPortBytes(batch); };
    Info(reason);
    EndOperation();
    CallEnded();
}

// ---- Requests ----

void TCommunication::SendRequest(TPhase phase, quint8 step, const QByteArray& packet, bool secret)
{
    // An empty packet is how the request builders report data too long for one packet.
    if (packet.isEmpty()) {
        Fail(Tr("The request does not fit in one packet"));
        return;
    }
    // All of this is set before the write. The phase selects the handler of the answer, and the
    // stored frame is what a retransmission sends again.
    fPhase = phase;
    fCommand = step;
    // Marks a frame that carries an access code; it is handed to OnPacket along with the frame so
    // that a listener can tell.
    fSecretRequest = secret;
    fCommandPacket = ConvFrame(packet);
    SendFrame();
}

// Sends the stored frame, the first time or again. The main port is opened on demand, while an
// answer port must already be open, because StartAnswering opened it to wait for the call.
void TCommunication::SendFrame()
{
    ISerialLine* port = fAutoAnswer ? fAnsPort : fPort;
    if (!fAutoAnswer && !OpenMainPort())
        return;
    if (!port || !port->IsOpen()) {
        Fail(Tr("The port is not open"));
        return;
    }
    // A partly written frame counts as a failure; the rest is not sent later.
    if (port->Write(fCommandPacket) != fCommandPacket.size()) {
        Fail(Tr("The request could not be written to the port: ") + port->ErrorString());
        return;
    }
    if (OnPacket)
        OnPacket(fCommandPacket, false, fSecretRequest);
}

// Can run twice in one operation: first with the old code, then with the present one after a
// refusal. fOldAccessCode tells which round it is.
void TCommunication::InitiateSession()
{
    auto* panel = FamilyPanel();
    TPropPanel* p = panel ? ConvPanelObject(*panel) : nullptr;
    if (!p) {
        Fail(Tr("No conventional panel is open"));
        return;
    }
    if (fOldAccessCode && !p->IsAccessCode(p->Old_Passcode())) {
        // The code an earlier version last wrote may be one the panel's keypad cannot enter: it
        // is never sent, and the session starts with the access code.
        qCWarning(lcComm) << "The old access code is no code the panel takes; the session uses the access code";
        fOldAccessCode = false;
    }
    if (!fOldAccessCode) {
        if (const QString fault = p->AccessCodeFault(); !fault.isEmpty()) {
            Fail(fault);
            return;
        }
    }
    QByteArray packed;
    const char* prop = fOldAccessCode ? "Old_Passcode" : "Passcode";
    if (!ConvPackedAccessCode(fOldAccessCode ? p->Old_Passcode() : p->Passcode(), packed)) {
        Fail(ConvLengthError(ConvObjectLabel(p), prop, 8));
        return;
    }
    if (!fAutoAnswer && !OpenMainPort())
        return;
    // Must follow the opening of the port, since input is discarded only on an open one. Bytes
    // from before the request could otherwise be taken for its answer.
    CleanLine();
    SendRequest(TPhase::Session, stSession, ConvSessionRequest(packed), true);
}

void TCommunication::CleanLine()
{
    ISerialLine* port = fAutoAnswer ? fAnsPort : fPort;
    if (port && port->IsOpen())
        port->DiscardInput();
    fSplitter.Reset();
    fHeldFrames.clear();
}

void TCommunication::CheckPanelType()
{
    Step(Tr("Check Panel Type"));
    // The packet is the same as in StatusRequest; only the phase differs. It leads the answer to
    // PanelTypeReply, which goes on to the command, instead of StatusReply, which completes the
    // operation.
    SendRequest(TPhase::PanelCheck, stPanelCheck, ConvStatusRequest());
}

void TCommunication::StatusRequest()
{
    Step(Tr("Status Request"));
    SendRequest(TPhase::Status, stStatus, ConvStatusRequest());
}

void TCommunication::EventHistory(quint8 offset)
{
    Step(Tr("Event History"));
    // The first page is asked for with offset 0, each further one with the offset that the page
    // before it gave.
    SendRequest(TPhase::History, stHistory, ConvHistoryPageRequest(offset));
}

void TCommunication::WalkTestReport(quint16 eventID)
{
    Step(Tr("Walk Test"));
    SendRequest(TPhase::WalkTest, stWalkTest, ConvWalkTestRequest(eventID));
}

void TCommunication::ChangeAccessCode()
{
    Step(Tr("Change Access Code"));
    // The plan may still hold blocks of a dialer read or write; only a single access code block
    // may be sent as a code change.
    if (fDialerPlan.size() != 1 || fDialerPlan.front().block != TConvDialerBlock::AccessCode) {
        Fail(Tr("The access code was not prepared"));
        return;
    }
    const TConvDialerTransfer& t = fDialerPlan.front();
    SendRequest(TPhase::AccessCode, stAccessCode, ConvWriteMemoryRequest(TConvMemory::Dialer, t.address, t.data), true);
}

void TCommunication::PanelDownLoad()
{
    Step(Tr("Write To Panel"));
    SendRequest(TPhase::PanelWrite, stPanelWrite, ConvWriteMemoryRequest(TConvMemory::Panel, 0, fPanelImage));
    Info(Tr("This operation may take a minute.  Please wait!"));
}

void TCommunication::PanelUpLoad()
{
    Step(Tr("Read From Panel"));
    SendRequest(TPhase::PanelRead, stPanelRead,
                ConvReadMemoryRequest(TConvMemory::Panel, quint8(ConvPanelImageSize(*FamilyPanel())), 0));
}

void TCommunication::StartDialerWrite()
{
    // PrepareWrite built the image and the plan before the connection was made. In a full write
    // this point is reached from PanelWriteReply.
    if (!fDialerImage) {
        Fail(Tr("The dialer was not prepared"));
        return;
    }
    fDialerIndex = 0;
    SendDialerWrite();
}

void TCommunication::SendDialerWrite()
{
    // One block is under way at a time. DialerWriteReply moves the index on after the
    // acknowledgement and calls this again, so the index must be inside the plan on entry.
    const TConvDialerTransfer& t = fDialerPlan.at(fDialerIndex);
    Step(DialerLine(t, true, fDialerImage->Kind()));
    SendRequest(TPhase::DialerWrite, t.stepCode, ConvWriteMemoryRequest(TConvMemory::Dialer, t.address, t.data));
}

void TCommunication::StartDialerRead()
{
    // In a full read this runs after PanelReadReply has decoded the panel image, so the read plan
    // is made from the panel as it was just read.
    fDialerImage = std::make_unique<TConvDialerImage>(*FamilyPanel());
    fDialerPlan = fDialerImage->ReadPlan();
    fDialerIndex = 0;
    SendDialerRead();
}

void TCommunication::SendDialerRead()
{
    const TConvDialerTransfer& t = fDialerPlan.at(fDialerIndex);
    Step(DialerLine(t, false, fDialerImage->Kind()));
    SendRequest(TPhase::DialerRead, t.stepCode, ConvReadMemoryRequest(TConvMemory::Dialer, quint8(t.size), t.address));
}

void TCommunication::TerminateCommunications()
{
    if (fRunning)
        EndOperation();
    // A session can be on the line only while the line is open: a port that is closed (the
    // line lost, nothing sent yet) is not opened again to tell the panel.
    ISerialLine* port = fAutoAnswer ? fAnsPort : fPort;
    // When answering, an open port alone is not enough: before the state is Answered it only
    // listens for a ring, and there is no session to terminate.
    const bool lineUp = fConnected && port && port->IsOpen() && (!fAutoAnswer || fAnswerState == TAnswerState::Answered);
    if (!lineUp) {
        // Without a session there may still be a call being dialled, a port waiting for a ring or
        // an open modem port; these are dropped without a request. A cable needs nothing more.
        const bool calling = (fDialer && fDialer->Dialling()) || fAutoAnswer || fAnswerState != TAnswerState::Idle
            || (!UseComPort() && fPort && fPort->IsOpen());
        if (calling)
            DropCall();
        CallEnded();
        return;
    }
    Step(Tr("Terminating Communication"));
    // Set first: a terminate that cannot be sent hangs up instead of being sent again.
    fEnding = true;
    fEndingFailure = false;
    fTerminateTimer->Start(TerminateWaitMs);
    SendRequest(TPhase::Terminate, stTerminate, ConvTerminateRequest());
}

// ---- Receiving ----

void TCommunication::PacketReceived(const QByteArray& frame)
{
    if (!fConnected)
        return;
    // The listener gets each frame before it is checked, so damaged and unrequested ones are shown
    // as well.
    if (OnPacket)
        OnPacket(frame, true, false);
    if (fPhase == TPhase::None) {
        qCDebug(lcComm) << "Conventional link frame without a request dropped";
        return;
    }
    const TConvReply reply = ValidateConvReply(frame);
    // A damaged frame is reported here, but whether it is asked for again or ends the operation is
    // decided by the send counter below.
    if (reply.check == TConvReplyCheck::SizeError)
        ReportError(ConvLinkError(TConvLinkError::SizeError));
    else if (reply.check == TConvReplyCheck::CrcError)
        ReportError(ConvLinkError(TConvLinkError::CrcError));
    switch (fSendCounter.OnReply(reply.check, fConnected)) {
    case TConvSendCounter::TAction::Process:
        fDataStream = reply.packet;
        // An exception from a decoder ends the operation like any other failure instead of passing
        // into the port's event code that delivered the bytes.
        try {
            ProcessReply();
        } catch (const std::exception& e) {
            Fail(Tr("The panel's reply could not be handled: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            Fail(Tr("The panel's reply could not be handled: ") + QStringLiteral("?"));
        }
        break;
    case TConvSendCounter::TAction::Resend:
        Info(Tr("Retransmitting . . ."));
        // The phase is still set, because only ProcessReply clears it, so the answer to the
        // repeated frame finds the same handler.
        SendFrame();
        break;
    case TConvSendCounter::TAction::Fail: FailAndTerminate(ConvLinkError(TConvLinkError::TransmissionFailed)); break;
    }
}

quint8 TCommunication::ReplyByte(int i) const
{
    // A byte past the end of a short reply reads as 0 instead of going out of range.
    return i < fDataStream.size() ? quint8(fDataStream[i]) : quint8(0);
}

// The length is part of the test because the data of a read reply also starts at byte 1. A 40-byte
// reply whose first data byte is 0xFF is data; only a 3-byte reply with 0xFF there is a refusal.
bool TCommunication::IsRefusal() const { return fDataStream.size() == 3 && ReplyByte(1) == 0xFF; }

void TCommunication::ProcessReply()
{
    // Taken and cleared before the handler runs: the handler's own request then sets the next
    // phase without being overwritten, and a second copy of the same answer finds no phase if
    // nothing new was sent.
    const TPhase phase = std::exchange(fPhase, TPhase::None);
    // The answer to a terminate needs no panel. The other handlers use the panel, most without
    // checking again, and rely on this test.
    if (phase != TPhase::Terminate && phase != TPhase::None && !FamilyPanel()) {
        // The panel went away under the operation (PanelGone has ended it already).
        qCWarning(lcComm) << "Conventional link reply without a panel dropped";
        return;
    }
    switch (phase) {
    case TPhase::Session: SessionReply(); break;
    case TPhase::PanelCheck: PanelTypeReply(); break;
    case TPhase::Status: StatusReply(); break;
    case TPhase::History: HistoryReply(); break;
    case TPhase::PanelWrite: PanelWriteReply(); break;
    case TPhase::PanelRead: PanelReadReply(); break;
    case TPhase::AccessCode: AccessCodeReply(); break;
    case TPhase::DialerWrite: DialerWriteReply(); break;
    case TPhase::DialerRead: DialerReadReply(); break;
    case TPhase::Terminate: TerminateReply(); break;
    case TPhase::WalkTest: Completed(nullptr); break;
    case TPhase::None: break;
    }
}

void TCommunication::SessionReply()
{
    auto* panel = FamilyPanel();
    TPropPanel* p = panel ? ConvPanelObject(*panel) : nullptr;
    const quint8 a = ReplyByte(1);
    const quint8 b = ReplyByte(2);
    // The panel refuses the access code. After the old code the session is tried once more with
    // the present one; a refusal of that ends the operation.
    if (fDataStream.size() >= 3 && a == 0xFF && b == 3) {
        if (fOldAccessCode) {
            fOldAccessCode = false;
            InitiateSession();
        } else {
            FailAndTerminate(ConvLinkError(TConvLinkError::PasscodeIncorrect));
        }
        return;
    }
    if (fDataStream.size() >= 3 && a == 0x00 && (b == 1 || b == 2)) {
        // The panel accepted the present code, so that is the code it holds. Storing it as the old
        // one lets the next session succeed on the first try.
        if (!fOldAccessCode && p)
            p->SetOld_Passcode(p->Passcode());
        // 1 means that the session is open at once, 2 that the panel will call back. In the second
        // case the operation stays running while the receiver is told.
        if (b == 1) {
            Info(Tr("Session initiated"));
            CheckPanelType();
        } else {
            Info(Tr("Waiting for callback"));
            fSendCounter.Reset();
            Post(CallBackEvent);
        }
        return;
    }
    Fail(Tr("The panel gave an unexpected reply to the session request"));
}

void TCommunication::PanelTypeReply()
{
    if (ReplyByte(1) == 0xFF) {
        Fail(Tr("The panel refused the status request"));
        return;
    }
    // A reply the decoder refuses (another model, another dialer, garbled bytes) changes neither
    // the panel's status nor its versions, and the faceplate does not show it.
    TConvStatusInfo info;
    if (!TakeStatusReply(info))
        return;
    Info(ConvPanelCodeText(info.panelCode, FamilyPanel()->Panel_Type()));
    // The status is passed on before the test below, so it is shown even if the panel then does
    // not allow the operation.
    if (OnUpdateStatus)
        OnUpdateStatus(info);
    // One of the two is enough to go on: unattended download enabled, or the jumper in place.
    if (info.unattendedDownload || info.jumperIn) {
        ExecuteCommand();
        return;
    }
    FailAndTerminate(ConvLinkError(TConvLinkError::Jumper));
}

// False means that the failure has been reported and the session is being ended, so callers only
// return. The decoder gives either one error with a text of its own or just a list of lines.
bool TCommunication::TakeStatusReply(TConvStatusInfo& info)
{
    QStringList lines;
    TConvLinkErrorInfo refusal;
    if (DecodeConvStatus(*FamilyPanel(), fDataStream, info, lines, refusal)) {
        InfoLines(lines);
        return true;
    }
    if (refusal.text.isEmpty())
        FailLines(lines);
    else
        FailAndTerminate(refusal);
    return false;
}

void TCommunication::ExecuteCommand()
{
    // The combined operations start with the panel half here; PanelWriteReply and PanelReadReply
    // look at the command again and go on with the dialer.
    switch (fExtCommand) {
    case opWrite:
    case opPanelWrite: PanelDownLoad(); break;
    case opReadAll:
    case opPanelRead: PanelUpLoad(); break;
    case opAccessCode: ChangeAccessCode(); break;
    case opDialerWrite:
        Step(Tr("DIALER Download"));
        StartDialerWrite();
        break;
    case opDialerRead:
        Step(Tr("DIALER UpLoad"));
        StartDialerRead();
        break;
    case opStatus: StatusRequest(); break;
    case opHistory:
        // The number of the next history record. After records 1 to 20 it stands at 21, so Commit
        // is given fHistoryID - 1, that is 20.
        fHistoryID = 1;
        fHistoryUpload = std::make_unique<THistoryUpload>(
            TADXFiles::Instance().GetPanelHistoryFileName(FamilyPanel()->GetPanelName()));
        EventHistory(0);
        break;
    case opWalkTest:
        fWalkTestID = 1;
        WalkTestReport(quint16(fWalkTestID));
        break;
    // An unknown command ends at once, without a request and without calling a handler.
    default: Completed(nullptr); break;
    }
}

void TCommunication::StatusReply()
{
    TConvStatusInfo info;
    if (!TakeStatusReply(info))
        return;
    Info(Tr("Status Requested"));
    Completed(OnUpLoad);
}

void TCommunication::HistoryReply()
{
    if (IsRefusal()) {
        FailAndTerminate(ConvLinkError(TConvLinkError::HistoryRead));
        return;
    }
    TConvFamilyPanel* panel = FamilyPanel();
    TConvHistoryPage page;
    QStringList lines;
    if (!DecodeConvHistoryPage(*panel, fDataStream, fHistoryID, page, lines)) {
        // The read ends at the page it cannot take; the pages before it are the panel's history.
        QString why;
        // Still at 1, no record was read and the stored history is left alone.
        if (fHistoryID > 1 && fHistoryUpload && !fHistoryUpload->Commit(fHistoryID - 1, &why)) {
            if (!why.isEmpty())
                lines.prepend(why);
            // Put in front of the decoder's lines, so the last decoder line remains the one that
            // FailLines shows in the box.
            lines.prepend(Tr("The event history of the panel cannot be stored"));
        }
        FailLines(lines);
        return;
    }
    InfoLines(lines);
    // A page with records leads to a request for the next; the first page without any marks the
    // end of the history.
    if (page.records > 0) {
        EventHistory(page.nextOffset);
        return;
    }
    QString why;
    const bool stored = fHistoryUpload && fHistoryUpload->Commit(fHistoryID - 1, &why);
    fHistoryUpload.reset();
    if (!stored) {
        // A new list, because the outer one has already been shown as progress lines. The general
        // text comes last here and so becomes the box.
        QStringList lines;
        if (!why.isEmpty())
            lines << why;
        FailLines(lines << Tr("The event history of the panel cannot be stored"));
        return;
    }
    // The history is already stored at this point, so a panel file that cannot be saved is only
    // logged and the read still counts as successful.
    if (!panel->SavePanel())
        qCWarning(lcComm) << "Panel file not saved after the history read:" << panel->GetLastError();
    Info(Tr("Event History Read Successful"));
    Completed(OnUpLoad);
}

void TCommunication::PanelWriteReply()
{
    QStringList lines;
    // The reply to a panel write is compared with the image that was sent; a difference is treated
    // as a failed write.
    if (!CheckConvPanelWriteEcho(*FamilyPanel(), fPanelImage, fDataStream, lines)) {
        InfoLines(lines);
        FailAndTerminate(ConvLinkError(TConvLinkError::PanelWrite));
        return;
    }
    InfoLines(lines);
    Info(Tr("Panel Write Successful"));
    // A full write is only half done: completion is reported after the last dialer block.
    if (fExtCommand == opWrite) {
        StartDialerWrite();
        return;
    }
    Completed(OnDownLoad);
}

void TCommunication::PanelReadReply()
{
    if (IsRefusal()) {
        FailAndTerminate(ConvLinkError(TConvLinkError::PanelRead));
        return;
    }
    QStringList lines;
    // The first byte of the reply is not part of the image, so decoding starts at byte 1.
    if (!DecodeConvPanelImage(*FamilyPanel(), QByteArrayView(fDataStream).sliced(1), lines)) {
        FailLines(lines);
        return;
    }
    InfoLines(lines);
    Info(Tr("Panel Read Successful"));
    if (fExtCommand == opReadAll) {
        StartDialerRead();
        return;
    }
    Completed(OnUpdate);
}

void TCommunication::AccessCodeReply()
{
    const quint8 a = ReplyByte(1);
    if (a == 0x00) {
        TPropPanel* p = ConvPanelObject(*FamilyPanel());
        // The panel now holds the new code, so the next session must begin with it.
        p->SetOld_Passcode(p->Passcode());
        Info(Tr("Access Code Changed"));
        Completed(nullptr);
    } else if (a == 0xFF) {
        FailAndTerminate(ConvLinkError(TConvLinkError::AccessCodeChange));
    } else {
        Fail(Tr("The panel gave an unexpected reply to the access code write"));
    }
}

void TCommunication::DialerWriteReply()
{
    const TConvDialerTransfer& t = fDialerPlan.at(fDialerIndex);
    const quint8 a = ReplyByte(1);
    if (a == 0xFF) {
        FailAndTerminate(DialerError(t, true));
        return;
    }
    if (a != 0x00) {
        // A reply that is neither acknowledgement nor refusal fails the exchange like any other.
        FailAndTerminate({LinkFaultNumber, Tr("The panel gave an unexpected reply to a dialer write"), true});
        return;
    }
    // With three blocks the index goes 0, 1, 2; after the third acknowledgement it is 3, which is
    // not below 3, and the write is complete.
    if (++fDialerIndex < fDialerPlan.size()) {
        SendDialerWrite();
        return;
    }
    Info(Tr("DIALER Download Successful"));
    Completed(OnDownLoad);
}

void TCommunication::DialerReadReply()
{
    const TConvDialerTransfer& t = fDialerPlan.at(fDialerIndex);
    if (IsRefusal()) {
        FailAndTerminate(DialerError(t, false));
        return;
    }
    QStringList lines;
    if (!fDialerImage->Decode(t, QByteArrayView(fDataStream).sliced(1), lines)) {
        FailLines(lines);
        return;
    }
    InfoLines(lines);
    if (++fDialerIndex < fDialerPlan.size()) {
        SendDialerRead();
        return;
    }
    Info(Tr("DIALER Read Successful"));
    Completed(OnUpdate);
}

void TCommunication::TerminateReply()
{
    if (ReplyByte(1) != 0x00) {
        // A late reply to the request the terminate cut short: the acknowledgement may still come
        // (or the wait for it ends the call).
        qCDebug(lcComm) << "Conventional link reply while terminating dropped";
        // ProcessReply has cleared the phase, and without it the real acknowledgement would be
        // dropped as unrequested. The terminate timer keeps running.
        fPhase = TPhase::Terminate;
        return;
    }
    fEnding = false;
    fTerminateTimer->Stop();
    // A cable stays connected for the next operation. With a modem, frames are ignored from here
    // on, though the port stays open until the call is dropped.
    fConnected = UseComPort();
    if (std::exchange(fDialAfterEnding, false)) {
        DialAfterEnding();
        return;
    }
    Post(SessionEndedEvent);
}

// ---- Call-back and hang-up ----

void TCommunication::AutoAnswer()
{
    // In modem use this closes the main port, which has the same device name as the answer port
    // about to be opened. It has to come before fAutoAnswer is set, because dropping a call clears
    // that flag. A running operation is kept.
    DropCall();
    fAutoAnswer = true;
    StartAnswering();
}

void TCommunication::StartAnswering()
{
    Info(Tr("Auto Answering . . ."));
    if (!fAnsPort) {
        Fail(Tr("No serial port is available"));
        return;
    }
    fAnsPort->Configure(PortSettings(ModemSpeed));
    if (!fAnsPort->IsOpen() && !fAnsPort->Open()) {
        Fail(Tr("Cannot open the serial port: ") + fAnsPort->ErrorString());
        return;
    }
    fAnswerState = TAnswerState::Listening;
    fAnsPort->SetDataTerminalReady(true);
    fAnsPort->OnBytesArrived = [this](const QByteArray& batch) { AnswerPortData(batch); };
    // Standard modem commands: AT&C1 makes the carrier signal follow the real carrier, which
    // AnswerPortData relies on to see that the call is up; ATS0=2 lets the modem answer by itself
    // after two rings; ATE1 turns the echo on.
    WriteAnswerPort("AT&C1\r\n");
    WriteAnswerPort("ATS0=2\r\n");
    WriteAnswerPort("ATE1\r\n");
}

void TCommunication::WriteAnswerPort(const QByteArray& command)
{
    if (fAnsPort->Write(command) != command.size())
        qCWarning(lcComm) << "Answer port command not written:" << fAnsPort->ErrorString();
}

void TCommunication::AnswerPortData(const QByteArray& batch)
{
    if (!fAutoAnswer)
        return;
    // Once the call is up the bytes are panel frames; before that they are the modem's text.
    if (fAnswerState == TAnswerState::Answered) {
        FramesFrom(batch);
        return;
    }
    const QString text = QString::fromLatin1(batch).trimmed().toUpper();
    if (!text.isEmpty())
        Info(text);
    // The batch must be exactly this word once trimmed and put in upper case, so "\r\nRING\r\n"
    // matches, while the word together with other text does not.
    if (text == QLatin1String("RING")) {
        WriteAnswerPort("ATA\r\n");
        Step(Tr("Answering call . . ."));
    }
    // The carrier is looked at only when bytes arrive, and it alone decides that the call is up;
    // the modem's text is just shown.
    if (!fAnsPort->Carrier())
        return;
    Info(TrN("Connected at %d", fAnsPort->BaudRate()));
    fConnected = true;
    fCallPanel = PanelKey();
    fAnswerState = TAnswerState::Answered;
    fSplitter.Reset();
    // The panel may send before anything was asked. Frames are kept until the panel check has gone
    // out and a second pause is over, and are then handled in order.
    fHoldFrames = true;
    fCallBackTimer->Start(CallBackCheckWaitMs);
}

void TCommunication::HangUp()
{
    if (fRunning)
        EndOperation();
    // A modem call hung up already (the panel acknowledged the terminate before the window's
    // own hang-up came): nothing is left to end or to report again.
    if (!UseComPort() && !CallInUse()) {
        CallEnded();
        return;
    }
    DropCall();
    CallEnded();
}

bool TCommunication::CallInUse() const
{
    const auto open = [](const ISerialLine* port) { return port && port->IsOpen(); };
    // An open port counts even when nothing else is going on, so HangUp still closes a modem port
    // that was left open.
    return fConnected || fEnding || fAutoAnswer || fAnswerState != TAnswerState::Idle || (fDialer && fDialer->Dialling())
        || open(fPort) || open(fAnsPort);
}

void TCommunication::CallEnded()
{
    if (OnCallEnded)
        OnCallEnded();
}

// Ends the call on the line but neither ends the operation nor calls OnCallEnded. That is left to
// the callers, because AutoAnswer and DialAfterEnding drop a call in the middle of an operation
// that must go on. With a cable the port stays open and the link stays connected.
void TCommunication::DropCall()
{
    fEnding = false;
    fTerminateTimer->Stop();
    Step(Tr("Hang Up"));
    const bool cable = UseComPort();
    if (!cable) {
        if (fAutoAnswer) {
            // Only a call that is really up is hung up by command: ATH0 ends it and ATZ resets the
            // modem.
            if (fAnsPort && fAnsPort->IsOpen() && fAnsPort->Carrier()) {
                WriteAnswerPort("ATH0\r\n");
                WriteAnswerPort("ATZ\r\n");
                fAnsPort->Configure(PortSettings(ModemSpeed));
            }
        } else {
            if (fDialer)
                fDialer->Cancel();
            if (fPort && fPort->IsOpen()) {
                // Lowering this signal is the usual way to make a modem end its call, so it is
                // done before the port is closed.
                fPort->SetDataTerminalReady(false);
                fPort->Close();
            }
        }
        if (fAnsPort) {
            fAnsPort->OnBytesArrived = nullptr;
            if (fAnsPort->IsOpen())
                fAnsPort->Close();
        }
        // Also without the carrier: a later operation must not wait on a closed answer port.
        StopAnswering();
        fPhase = TPhase::None;
        fCallPanel.clear();
    }
    fConnected = cable;
}

void TCommunication::StopAnswering()
{
    fAutoAnswer = false;
    fAnswerState = TAnswerState::Idle;
    // Both timers must stop, or the panel check would be sent on a call that no longer exists.
    fCallBackTimer->Stop();
    fAfterCheckTimer->Stop();
    fHoldFrames = false;
    fHeldFrames.clear();
}

void TCommunication::LineLost(ISerialLine& port, const QString& reason)
{
    // Nothing more can be sent or received on the line: the running operation ends here, as
    // when the panel refuses it, and the ports are closed. A cable stays the chosen connection,
    // so the next operation opens the port again; a telephone call is over.
    qCWarning(lcComm) << "Conventional link: the serial line is lost:" << reason;
    // Worked out before the lines below clear these values. It decides whether the loss is shown
    // in a box or, on an idle line, only listed.
    const bool busy = fPhase != TPhase::None || fStartWhenSetUp || (fDialer && fDialer->Dialling())
        || fAnswerState != TAnswerState::Idle;
    // Only the device name is wanted, so the speed given does not matter.
    const QString device = PortSettings(0).DeviceName;
    if (fDialer)
        fDialer->Cancel();
    fStartWhenSetUp = false;
    fEnding = false;
    fTerminateTimer->Stop();
    StopAnswering();
    fSplitter.Reset();
    for (ISerialLine* other : {fPort, fAnsPort})
        if (other && other != &port && other->IsOpen())
            other->Close();
    if (port.IsOpen())
        port.Close();
    fConnected = UseComPort();
    fCallPanel.clear();
    // Reported without Fail, which would try to send a terminate request to the panel; on a lost
    // line nothing can be sent.
    ReportError({LinkFaultNumber, Tr("The serial line %s was lost; the operation has ended.").replace(QLatin1String("%s"), device),
                 busy});
    EndOperation();
    CallEnded();
}

// Closes the main port without a terminate request or a hang-up step. Answering and the answer
// port are not touched.
void TCommunication::ClosePort()
{
    if (fRunning)
        EndOperation();
    fEnding = false;
    fTerminateTimer->Stop();
    // False here even for a cable; StartOperation sets it again from the settings when it finds
    // the port closed.
    fConnected = false;
    fCallPanel.clear();
    fPhase = TPhase::None;
    if (fDialer)
        fDialer->Cancel();
    if (fPort && fPort->IsOpen())
        fPort->Close();
    CallEnded();
}

} // namespace zel
