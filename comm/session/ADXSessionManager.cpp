/*
 * Runs a communication session with a panel: it picks the modem, serial or TCP/IP link, connects,
 * checks the panel's type and versions, polls its status on a timer and finally terminates.
 * Control passes through callbacks: each step installs its reply handler in the current link's
 * OnDataReady and then sends its request. A handler that is set also marks the link as busy, so it
 * has to be cleared before a completion event may start the next request. Operations enter through
 * CheckConnection, which offers to connect first; failures set fSessionError, and EndTransfer
 * reports the outcome to the host.
 */
#include "comm/session/ADXSessionManager.h"

#include "comm/adx/ADXDialerCommunication.h"
#include "comm/adx/ADXSerialCommunication.h"
#include "comm/adx/ADXTcpIpCommunication.h"
#include "comm/session/BusyWait.h"
#include "comm/adx/ComTrace.h"
#include "comm/CommLog.h"
#include "comm/session/CommStatusModel.h"
#include "comm/session/ReadBackGuard.h"
#include "comm/session/SessionEvents.h"
#include "comm/transport/SerialLineTransport.h"
#include "comm/transport/TcpLinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanel.h"

#include <exception>
#include <memory>

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

} // namespace

TADXSessionManager::TADXSessionManager(TServices services)
    : fServices(std::move(services))
    , fTimers(fServices.Timers ? *fServices.Timers : QtTimerSource())
    , fStatusWindow(fServices.StatusWindow)
{
    fPanelStatusTimer = fTimers.CreateTimer();
    fPanelStatusTimer->OnTimeout = [this] { StatusRefreshTick(); };
    // The window keeps these callbacks, which point into this object; the destructor therefore
    // replaces them with an empty set.
    if (fStatusWindow) {
        TCommStatusModel::TSessionSide side;
        side.NothingToCancel = [this] {
            return fSMConnectionStatus == TConnectionStatusType::ctDisconnected
                || fSMConnectionStatus == TConnectionStatusType::ctTryingToConnect;
        };
        side.CancelSession = [this] { CancelFromStatusWindow(); };
        side.CurrentLink = [this] { return fCurrentLink; };
        side.Closed = [this] { FireSessionEvent(OnCloseCommnunication, "OnCloseCommnunication"); };
        fStatusWindow->SetSessionSide(std::move(side));
    }
}

TADXSessionManager::~TADXSessionManager()
{
    // The timers go first so that no tick runs during the teardown, and the waits go before the
    // links, because a wait was given a pointer to the current link.
    fPanelStatusTimer.reset();
    // Boxes still up close; the operations waiting in them are dropped.
    fWaitReaper.reset();
    fWaiting.clear();
    // The status window may still hold the link's handlers: they go with the links.
    if (fStatusWindow && fCurrentLink)
        fStatusWindow->AssignCallbacks(true);
    // The links are freed here, ahead of the members that hold their ports and the modem line,
    // since they were built on those objects without owning them.
    fADXDialerCommunication.reset();
    fADXSerialCommunication.reset();
    fADXTCPIPCommunication.reset();
    if (fStatusWindow)
        fStatusWindow->SetSessionSide({});
}

// The reply handler doubles as the busy flag: code that leaves it set after a reply blocks the
// status timer and makes later operations wait.
bool TADXSessionManager::RequestOutstanding() const { return fCurrentLink && fCurrentLink->OnDataReady; }

namespace {
// The reply steps of the status read carry their own type, so the handler installed on the
// link tells whether it belongs to that read.
struct TStatusPollStep {
    TADXSessionManager* Manager;
    void (TADXSessionManager::*Step)(QIODevice&);
    void operator()(QIODevice& stream) const { (Manager->*Step)(stream); }
};
} // namespace

void TADXSessionManager::InstallStatusPollStep(void (TADXSessionManager::*step)(QIODevice&))
{
    if (fCurrentLink)
        fCurrentLink->OnDataReady = TStatusPollStep{this, step};
}

bool TADXSessionManager::StatusPollOutstanding() const
{
    // target returns null when the stored callable has another type, so the lambdas installed by
    // the connect and the disconnect are not mistaken for a status read.
    return fCurrentLink && fCurrentLink->OnDataReady.target<TStatusPollStep>() != nullptr;
}

void TADXSessionManager::DropStatusPollReply()
{
    // The handler of another kind of request is left in place, as dropping it would lose a reply
    // that something waits for.
    if (StatusPollOutstanding())
        ClearReplyHandler();
}

// ---- The session's panels ----

TADXPanel* TADXSessionManager::ExpectedPanel() const { return fExpectedPanel; }
TADXPanel* TADXSessionManager::ActualPanel() const { return fActualPanel; }
TADXPanel* TADXSessionManager::MappingPanel() const { return fMappingPanel; }
TADXPanel* TADXSessionManager::DiagnosticPanel() const { return fDiagnosticPanel; }

void TADXSessionManager::SetMapPanels(TADXPanel* expected, TADXPanel* mapping)
{
    fExpectedPanel = expected;
    fMappingPanel = mapping;
    WatchPanels();
}

void TADXSessionManager::WatchPanels()
{
    // The watch of the panels held before goes with its connections.
    fPanelWatch = std::make_unique<QObject>();
    // The name is taken now because OnPanelFreed needs it for its message when the panel itself
    // can no longer be asked.
    fSessionPanelName = PanelNameOf(fExpectedPanel);
    for (TADXPanel* panel : {fExpectedPanel.data(), fActualPanel.data(), fMappingPanel.data(), fDiagnosticPanel.data()})
        if (panel)
            QObject::connect(panel, &QObject::destroyed, fPanelWatch.get(), [this] { OnPanelFreed(); });
}

void TADXSessionManager::OnPanelFreed()
{
    // Runs while the panel is being freed: it stops what would read it and leaves the rest to
    // the session-error message, which closes the link after the current command has returned.
    const bool open = fSMConnectionStatus != TConnectionStatusType::ctDisconnected;
    // A pending completion counts as a transfer too, so a read or write still waiting for its
    // connect is ended as well.
    const bool transfer = fTransfer != TTransferKind::None || OnConfiguration_DownloadReady || OnConfiguration_UploadReady;
    if (!open && !transfer)
        return;
    qCWarning(lcComm) << "The panel" << fSessionPanelName << "was closed under the session; its operation ends";
    // Once is enough: the watch of the other panels goes (Qt lets a slot delete its context).
    fPanelWatch.reset();
    // The terminate of a disconnect under way reads no panel: it runs on.
    if (!fTerminating)
        ClearReplyHandler();
    EnablePanelStatusTimer(false);
    // Without these two handlers a connect still under way cannot go on to the session start or
    // the status request, which use the panel.
    if (fCurrentLink) {
        fCurrentLink->OnConnected = nullptr;
        fCurrentLink->OnSessionInitialized = nullptr;
    }
    // A write or read that was under way has ended: its completion never fires (a read puts
    // the panel's files back).
    AbandonConfigurationRequests();
    // The disconnect that follows reads this flag and reports the transfer as failed.
    fSessionError = true;
    const QString message = FillS(Tr("The panel %s was closed while the link worked on it; the operation has ended."),
                                  {fSessionPanelName});
    ShowInfo(message, true);
    // With a session open the posted message brings the close, and the transfer ends there. With
    // none open no disconnect will follow, so the transfer has to be ended here.
    if (open) {
        if (fServices.Host)
            fServices.Host->PostSessionMessage(TSessionMessage::SessionError);
    } else {
        EndTransfer(true, message);
    }
}

// ---- Link selection ----

TConnectionType TADXSessionManager::ExpectedConnectionType() const
{
    // Without a panel or its settings the answer is the serial port, so callers that must have a
    // real choice check the panel first, as SelectCommunication does.
    return fExpectedPanel && fExpectedPanel->PropPanel() ? fExpectedPanel->PropPanel()->Connection_Type()
                                                         : TConnectionType::ctComPort;
}

// Links are made on first use and kept, so a later connect of the same type gets the same object
// with whatever handlers it still holds.
TADXBaseCommunication* TADXSessionManager::LinkFor(TConnectionType type)
{
    // The port is null at first; the lambda below fills it in before it builds a link, while the
    // modem link gets its line as a separate argument.
    TADXBaseCommunication::TServices services{nullptr, fServices.Timers, fServices.LinkHost, fServices.Dialogs};
    // A serial or TCP/IP link made once, with its port.
    const auto once = [&](auto& link, std::unique_ptr<ILinkTransport>& port) -> TADXBaseCommunication* {
        if (!link) {
            if (fServices.Ports.MakePort)
                port = fServices.Ports.MakePort(type);
            else if (type == TConnectionType::ctTcpIp)
                port = std::make_unique<TTcpLinkTransport>();
            else
                port = std::make_unique<TSerialLineTransport>();
            services.Port = port.get();
            // The link class is taken from the unique_ptr passed in, so one lambda builds both the
            // serial and the TCP/IP link.
            link = std::make_unique<typename std::decay_t<decltype(link)>::element_type>(services);
        }
        return link.get();
    };
    switch (type) {
    case TConnectionType::ctModem:
        if (!fADXDialerCommunication) {
            fModemLine = fServices.Ports.MakeModemLine ? fServices.Ports.MakeModemLine()
                                                       : std::make_unique<TSerialLineTransport>();
            fADXDialerCommunication = std::make_unique<TADXDialerCommunication>(services, *fModemLine);
        }
        return fADXDialerCommunication.get();
    case TConnectionType::ctComPort: return once(fADXSerialCommunication, fSerialPort);
    case TConnectionType::ctTcpIp: return once(fADXTCPIPCommunication, fTcpPort);
    }
    return nullptr;
}

void TADXSessionManager::SelectCommunication()
{
    // Without a panel the link chosen earlier stays current; it is not reset to null.
    if (!fExpectedPanel || !fExpectedPanel->PropPanel()) {
        qCWarning(lcComm) << "No link selected: no panel";
        return;
    }
    if (TADXBaseCommunication* link = LinkFor(ExpectedConnectionType()))
        fCurrentLink = link;
}

int TADXSessionManager::RefreshRateOf(TConnectionType type) const
{
    // Zero stands for a missing panel or missing settings and ends up switching the status timer
    // off.
    if (!fExpectedPanel)
        return 0;
    switch (type) {
    case TConnectionType::ctModem:
        return fExpectedPanel->PropCUDialer() ? fExpectedPanel->PropCUDialer()->Refresh_Rate() : 0;
    case TConnectionType::ctComPort:
        return fExpectedPanel->PropComPort() ? fExpectedPanel->PropComPort()->Refresh_Rate() : 0;
    case TConnectionType::ctTcpIp:
        return fExpectedPanel->PropTCPIP() ? fExpectedPanel->PropTCPIP()->Refresh_Rate() : 0;
    }
    return 0;
}

// ---- Texts and trace ----

void TADXSessionManager::ShowInfo(const QString& aMsg, bool aPopupMsg)
{
    // While the program closes, the text still goes to the link, but as a plain line without a
    // box.
    if (aPopupMsg && fProgramClosing) {
        qCInfo(lcComm) << "The program is closing; not shown in a box:" << aMsg;
        aPopupMsg = false;
    }
    if (fCurrentLink)
        fCurrentLink->ShowDisplayInfo(aMsg, aPopupMsg);
    else
        qCDebug(lcComm) << "Text without a link dropped:" << aMsg;
}

void TADXSessionManager::Trace(const QString& line)
{
    // An empty file name means tracing is off; ConnectToPanel sets or empties it from the debug
    // setting.
    if (TraceFileName().isEmpty())
        return;
    TraceLog(line, 0);
}

void TADXSessionManager::ShowStatusForm(bool showIt)
{
    if (!fStatusWindow)
        return;
    if (showIt)
        fStatusWindow->Show();
    else
        fStatusWindow->Hide();
}

void TADXSessionManager::ClearReplyHandler()
{
    if (fCurrentLink)
        fCurrentLink->OnDataReady = nullptr;
}

bool TADXSessionManager::MayCommunicate() const
{
    // Without a dialog service there is no authority to ask and communication is allowed; with
    // one, a visitor is refused.
    return !fServices.Dialogs || fServices.Dialogs->CurrentAuthority() != TAuthority::Visitor;
}

// ---- Connect ----

void TADXSessionManager::ConnectToPanel(TADXPanel* aMappingPanel, TADXPanel* aActualPanel,
                                        TADXPanel* aDiagnosticPanel, TADXPanel* aExpectedPanel,
                                        TDisplayEvent aDisplayEvent, TExecuteEvent executeEvent)
{
    if (!MayCommunicate()) {
        if (fServices.Dialogs)
            fServices.Dialogs->ShowMessage(TDialogKind::Information,
                                           Tr("You are not allowed to communicate with the panel."));
        // The completions are dropped before the transfer is ended, so a read or write waiting for
        // this connect cannot fire at a later disconnect.
        AbandonConfigurationRequests();
        if (fServices.Host)
            fServices.Host->ConnectToPanelFailed();
        EndTransfer(true);
        return;
    }
    if (TRegIniObj().Debug()) {
        SetTraceFileName(DefaultTraceFileName());
        TraceLog(QStringLiteral("Connect"), TraceNewFile);
    } else {
        SetTraceFileName(QString());
    }
    ShowStatusForm(true);
    if (fSMConnectionStatus != TConnectionStatusType::ctDisconnected) {
        // A session is open: nothing of it changes.
        if (fServices.Dialogs)
            fServices.Dialogs->ShowMessage(TDialogKind::Information, Tr("Cannot delete panel while connected"));
        return;
    }
    // All four panels are required, and the expected one needs its settings too, because the link
    // type is read from them.
    if (!aMappingPanel || !aActualPanel || !aDiagnosticPanel || !aExpectedPanel || !aExpectedPanel->PropPanel()) {
        fSMConnectionStatus = TConnectionStatusType::ctDisconnected;
        ShowInfo(Tr("No ADX Panel Selected"));
        qCWarning(lcComm) << "Connect refused: a panel is missing";
        AbandonConfigurationRequests();
        if (fServices.Host)
            fServices.Host->ConnectToPanelFailed();
        EndTransfer(true, Tr("No ADX Panel Selected"));
        return;
    }
    fMappingPanel = aMappingPanel;
    fActualPanel = aActualPanel;
    fDiagnosticPanel = aDiagnosticPanel;
    fExpectedPanel = aExpectedPanel;
    WatchPanels();
    // A configuration read that opens its own session fills the panels taken here.
    if (const std::shared_ptr<TReadBackGuard> guard = fReadBackGuard.lock())
        guard->Watch(fActualPanel, fMappingPanel);
    // Kept until the status reply has passed its checks. For an operation that came through
    // CheckConnection this is how its first step gets to run after the connect.
    OnConnectedToPanelReady = std::move(executeEvent);
    if (fServices.Host)
        fServices.Host->CloseConventionalLink();
    SelectCommunication();
    TADXBaseCommunication* link = fCurrentLink;
    if (!link)
        return;

    const TConnectionType type = ExpectedConnectionType();
    // The timer counts in milliseconds, so a rate of 30 becomes 30000; a rate of 0 leaves the
    // status timer off.
    fStatusInterval = 1000 * RefreshRateOf(type);
    switch (type) {
    case TConnectionType::ctModem: Trace(QStringLiteral("Connect via Modem")); break;
    case TConnectionType::ctComPort: Trace(QStringLiteral("Connect via ComPort")); break;
    case TConnectionType::ctTcpIp: Trace(QStringLiteral("Connect via TCPIP")); break;
    }
    if (fStatusWindow)
        fStatusWindow->AssignCallbacks(false);
    link->SetADXPanel(fExpectedPanel);
    link->OnDisplayInfo = std::move(aDisplayEvent);

    ShowInfo(Tr("Trying to connect. Please Wait..."));
    link->OnComError = [this](TComErrorType e) { OnLinkError(e); };
    // While this state lasts, OnLinkError drops waiting completions on any error other than a
    // time-out.
    fSMConnectionStatus = TConnectionStatusType::ctTryingToConnect;
    link->OnConnected = [this](TADXBaseCommunication*) { OnLinkConnected(); };
    // Connect comes last because the panel, the handlers and the state must be in place by the
    // time the link calls back.
    link->Connect();
}

void TADXSessionManager::OnLinkConnected()
{
    ShowInfo(Tr("Trying To Initialize a Session") + Tr(" to ") + PanelNameOf(fExpectedPanel) + Tr(" Please Wait..."));
    // Second stage of the connect: the link is up, and the session start must succeed before the
    // status block is requested.
    fCurrentLink->OnSessionInitialized = [this](TADXBaseCommunication*) { OnSessionStarted(); };
    fCurrentLink->Do_Initiate_Session();
}

void TADXSessionManager::OnSessionStarted()
{
    ShowInfo(Tr("Session Initialized"));
    // The handler is installed before the request goes out, so the reply finds its receiver
    // whenever it arrives.
    fCurrentLink->OnDataReady = [this](QIODevice& stream) { OnConnectStatusReply(stream); };
    fCurrentLink->Get_Status_Request();
}

// Joins bytes 1 to 3 as decimal numbers: 4, 2 and 10 give "4.2.10". A byte beyond the end of the
// block counts as 0.
QString TADXSessionManager::FirmwareText(const QByteArray& status)
{
    QStringList parts;
    for (int i = 1; i <= 3; ++i)
        parts << QString::number(i < status.size() ? quint8(status[i]) : 0);
    return parts.join(QLatin1Char('.'));
}

// Bytes 4 to 7 are written as decimal numbers one after another and the text is read as one
// number: 0, 0, 1, 5 give "0015", so 15. Only the low 8 bits are kept, so 0, 2, 7, 1 give 271 and
// then 15. Four bytes of 255 overflow an int, and the result falls back to 1, which
// AcceptedDatabaseVersion rejects.
int TADXSessionManager::DatabaseVersionOf(const QByteArray& status)
{
    QString digits;
    for (int i = 4; i <= 7; ++i)
        digits += QString::number(i < status.size() ? quint8(status[i]) : 0);
    bool ok = false;
    const int value = digits.toInt(&ok);
    return (ok ? value : 1) & 0xFF;
}

// Both ends are included: 13 and 18 pass, 12 and 19 lead to RefuseDatabaseVersion.
bool TADXSessionManager::AcceptedDatabaseVersion(int version) { return version >= 13 && version <= 18; }

void TADXSessionManager::OnConnectStatusReply(QIODevice& stream)
{
    TADXBaseCommunication* link = fCurrentLink;
    QByteArray status = stream.read(StatusBlockSize);
    // The type check below indexes fixed offsets up to 29, so a short block is filled up before
    // anything reads it.
    if (status.size() < StatusBlockSize) {
        qCWarning(lcComm) << "Status reply of" << status.size() << "bytes; the rest reads as zero";
        status.append(QByteArray(StatusBlockSize - status.size(), '\0'));
    }
    if (!link->VerifyCurrentPanelType(quint8(status[0]), quint8(status[29]))) {
        // The link has reported the mismatch; its session-error message closes the session.
        AbandonConfigurationRequests();
        // The handler is cleared only while this connect is still the current state. A disconnect
        // begun in the meantime has installed its own handler for the terminate reply, and that
        // one must stay.
        if (fCurrentLink == link && fSMConnectionStatus == TConnectionStatusType::ctTryingToConnect)
            ClearReplyHandler();
        return;
    }

    fConnectedFirmwareVersion = FirmwareText(status);
    if (fActualPanel && fActualPanel->PropPanel())
        fActualPanel->PropPanel()->SetFirmware_Version(fConnectedFirmwareVersion);
    if (fExpectedPanel->PropPanel())
        fExpectedPanel->PropPanel()->SetFirmware_Version(fConnectedFirmwareVersion);

    fConnectedDatabaseVersion = DatabaseVersionOf(status);
    const QString database = QString::number(fConnectedDatabaseVersion);
    if (fActualPanel && fActualPanel->PropPanel())
        fActualPanel->PropPanel()->SetDatabase_Version(database);
    // A refused version has been stored in the actual panel only; the expected and mapping panels
    // receive it after this check.
    if (!AcceptedDatabaseVersion(fConnectedDatabaseVersion)) {
        RefuseDatabaseVersion();
        return;
    }
    fExpectedPanel->PropPanel()->SetDatabase_Version(database);
    if (fMappingPanel && fMappingPanel->PropPanel())
        fMappingPanel->PropPanel()->SetDatabase_Version(database);

    if (!link->VerifyFirmwareVersion(fConnectedDatabaseVersion, fConnectedFirmwareVersion)) {
        // Refused with a box and a session error, whose message closes the session.
        AbandonConfigurationRequests();
        ClearReplyHandler();
        return;
    }

    // The first read moved the stream on, so it is rewound and the decoder gets the reply as
    // received, without the zeros added above. A block that cannot be decoded is logged and does
    // not stop the connect.
    stream.seek(0);
    const QByteArray reply = stream.readAll();
    try {
        DispatchPanelUpload(UploadPanelStatus, reply);
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Status block of the connect not decoded:" << e.what();
    }

    ShowInfo(Tr("Connected") + Tr(" to ") + PanelNameOf(fExpectedPanel));
    fSMConnectionStatus = TConnectionStatusType::ctConnected;
    // Cleared before the ready event, because that event may start a request at once; clearing
    // afterwards would remove the new request's handler.
    ClearReplyHandler();
    if (!fStatusWindow || !fStatusWindow->Completed())
        FireSessionEvent(OnConnectedToPanelReady, "The connect's ready event");
    // Checked again because the ready event may have ended the session; the status timer must not
    // start on a closed link.
    if (fSMConnectionStatus == TConnectionStatusType::ctConnected) {
        if (fServices.Host)
            fServices.Host->EnableConnectionMethod(false);
        EnablePanelStatusTimer(true);
    }
}

void TADXSessionManager::RefuseDatabaseVersion()
{
    if (fServices.Dialogs)
        fServices.Dialogs->ShowMessage(TDialogKind::Error, Tr("Incompatible Database versions"));
    qCWarning(lcComm) << "Panel database version" << fConnectedDatabaseVersion << "refused";
    // The waiting read or write is dropped before the link closes, so the disconnect that follows
    // finds no completion and counts the transfer as failed.
    AbandonConfigurationRequests();
    EnablePanelStatusTimer(false);
    fCurrentLink->Disconnect();
    if (fServices.Host) {
        fServices.Host->PostSessionMessage(TSessionMessage::SessionError);
        fServices.Host->ConnectToPanelFailed();
    }
    if (fStatusWindow)
        fStatusWindow->Close();
}

// ---- Disconnect ----

void TADXSessionManager::DisconnectFromPanel(TExecuteEvent executeEvent)
{
    // In these two states the call returns at once and the event passed in is dropped, not fired.
    if (fSMConnectionStatus == TConnectionStatusType::ctDisconnected
        || fSMConnectionStatus == TConnectionStatusType::ctTryingToDisconnect)
        return;
    ClearReplyHandler();
    EnablePanelStatusTimer(false);
    ShowInfo(Tr("Trying to disconnect. Please Wait..."));
    fSMConnectionStatus = TConnectionStatusType::ctTryingToDisconnect;
    OnDisconnectedFromPanelReady = std::move(executeEvent);
    // This replaces the handler just cleared: the next reply on the link, whatever it contains, is
    // taken as the answer to the terminate.
    if (fCurrentLink)
        fCurrentLink->OnDataReady = [this](QIODevice&) { OnTerminateReply(); };
    // Lets OnLinkError treat an unanswered terminate like an answered one, and keeps OnPanelFreed
    // from removing the handler that waits for the answer.
    fTerminating = true;
    if (ExpectedConnectionType() == TConnectionType::ctModem)
        ShowInfo(Tr("Disconnected..."));
    // The state already reads disconnected although the panel has not answered yet; until it does,
    // fTerminating is the mark that the terminate is under way.
    fSMConnectionStatus = TConnectionStatusType::ctDisconnected;
    if (fServices.Host) {
        fServices.Host->EnableConnectionMethod(true);
        fServices.Host->EnableCommunicationGUI(true);
    }
    // On a link that is not connected no answer would ever come, so the closing step is run
    // directly.
    if (fCurrentLink && fCurrentLink->Connected())
        fCurrentLink->Terminate_Communications();
    else
        OnTerminateReply();
}

// Reached by the panel's answer, by the time-out of the terminate, or directly when the link was
// not connected. The flag is reset first, so a time-out raised while the link closes is not taken
// for the terminate's and does not lead back here.
void TADXSessionManager::OnTerminateReply()
{
    fTerminating = false;
    if (fCurrentLink) {
        fCurrentLink->Disconnect();
        fCurrentLink->OnDataReady = nullptr;
    }
    ShowInfo(Tr("Disconnected..."));
    FireSessionEvent(OnDisconnectedFromPanelReady, "The disconnect's ready event");
    fSMConnectionStatus = TConnectionStatusType::ctDisconnected;
}

void TADXSessionManager::OnCDDisconnectFromPanelReady()
{
    ShowInfo(Tr("Disconnected..."));
    ClearReplyHandler();
    if (fServices.Host)
        fServices.Host->EnableCommunicationGUI(true);
    // A pending write completion ends the session with its own line; without one the session
    // was cut off (an error, Cancel, a refused check).
    const TExecuteEvent ready = std::exchange(OnConfiguration_DownloadReady, nullptr);
    // The event was moved out of its member first, so it fires once and may set up a new write
    // without that being wiped here.
    FireSessionEvent(ready, "The write's completion event");
    // A write fails in two ways: its completion was dropped earlier, or it was still pending but
    // an error came late, such as a terminate that went unanswered after the last block.
    EndTransfer(!ready || fSessionError);
}

void TADXSessionManager::OnCUDisconnectFromPanelReady()
{
    ClearReplyHandler();
    if (fServices.Host)
        fServices.Host->EnableCommunicationGUI(true);
    const TExecuteEvent ready = std::exchange(OnConfiguration_UploadReady, nullptr);
    // A cancelled or broken read has lost its completion by now, so it skips the record list and
    // the completion text and goes straight to a failed end.
    if (ready) {
        // A read that failed after its last block (its session cut at the terminate) ends with
        // its data kept apart: the panel status history it brought stays out of its file.
        if (const std::shared_ptr<TReadBackGuard> guard = fReadBackGuard.lock(); guard && fSessionError)
            guard->KeepApart();
        ListUntakenRecords();
        ShowInfo(Tr("Configuration Upload Complete"));
        FireSessionEvent(ready, "The read's completion event");
    }
    EndTransfer(!ready || fSessionError);
}

void TADXSessionManager::EndTransfer(bool failed, const QString& line)
{
    // The kind is taken and reset in one step. A second call finds None, so it neither ends the
    // refill again nor changes the text to a failure line, though the host is still told.
    const TTransferKind kind = std::exchange(fTransfer, TTransferKind::None);
    // The records of a loop a read did not finish are dropped (the read has not ended well: its
    // panels are opened again from their files), and elements it kept aside for the devices it
    // lists go, however it ended.
    fPendingRecords.clear();
    if (kind == TTransferKind::Read && fActualPanel)
        if (TADXDeviceStorage* store = TADXDeviceStorage::Of(fActualPanel))
            store->EndRefill();
    // A read whose completion has not fired by now has not ended well: dropping its completion
    // lets its guard put back the files and panels it filled.
    OnConfiguration_UploadReady = nullptr;
    OnMapping_UploadReady = nullptr;
    // A failed transfer replaces the caller's line: a connect error during a write ends with
    // "Write to panel failed!", while outside a transfer "Error Connecting" is passed on.
    QString last = line;
    if (failed && kind == TTransferKind::Write)
        last = Tr("Write to panel failed!");
    else if (failed && kind == TTransferKind::Read)
        last = Tr("Read from panel failed!");
    if (fServices.Host)
        fServices.Host->EndSession(last, failed);
}

void TADXSessionManager::CancelFromStatusWindow()
{
    if (!fServices.Host)
        return;
    // A pending completion is how a write is recognised here; everything else takes the read's
    // path. The completion is dropped before the disconnect, so the disconnect's ready step finds
    // none and reports a failure.
    if (OnConfiguration_DownloadReady) {
        OnConfiguration_DownloadReady = nullptr;
        fServices.Host->DisconnectFromPanel([this] { OnCDDisconnectFromPanelReady(); });
    } else {
        OnConfiguration_UploadReady = nullptr;
        fServices.Host->DisconnectFromPanel([this] { OnCUDisconnectFromPanelReady(); });
    }
}

// ---- Link errors ----

namespace {

// What a link failure leaves in the trace and shows (a popup shows an information box too), and
// whether the session-error message closes the session.
struct TLinkErrorRule {
    // Null means that nothing is traced, and a null Shown that nothing is displayed.
    const char* Traced;
    const char* Shown;
    bool Popup;
    bool PostsSessionError;
};

TLinkErrorRule RuleOf(TComErrorType errorId)
{
    switch (errorId) {
    case TComErrorType::etTimeOut: return {"Timeout", nullptr, false, false};
    case TComErrorType::etGeneralError: return {"General Error", "Communication Error", true, true};
    case TComErrorType::etDisconnectError: return {"Disconnect Error", "Error Disconnecting", true, true};
    // This error and etRetryFailed post no session error because OnLinkError tells the host and
    // ends the transfer itself for both.
    case TComErrorType::etConnectError: return {"Connection Error", "Error Connecting", false, false};
    case TComErrorType::etWrongPanelBrand:
        return {"Wrong Brand", "Communication Error Wrong Panel Brand", true, true};
    case TComErrorType::etWrongPanelType: return {"Wrong Panel Type", "Communication Error Wrong Panel Type", true, true};
    case TComErrorType::etWrongPassword: return {"Wrong Password", "Wrong Password", true, true};
    case TComErrorType::etRetryFailed:
        return {"Retry Failed", "Retry Failed and Communications Were Aborted", false, false};
    case TComErrorType::etWrongPanelFWVersion:
        return {"Incompatible Panel FW Version", "Incompatible Panel FW Version ", false, true};
    case TComErrorType::etNone: break;
    }
    // Reached for etNone: nothing is traced or shown, yet the session is closed.
    return {nullptr, nullptr, false, true};
}

} // namespace

void TADXSessionManager::AbandonConfigurationRequests()
{
    // A write or read waiting for a connect that failed ends here: its completion must not
    // fire at a later, unrelated disconnect.
    OnConfiguration_DownloadReady = nullptr;
    OnConfiguration_UploadReady = nullptr;
}

void TADXSessionManager::OnLinkError(TComErrorType errorId)
{
    // A time-out after which the link has sent the request again is no failure of the transfer:
    // the request fails when its last send goes unanswered (etRetryFailed, which closes the
    // link), or when the terminate, which is not sent again, is not answered.
    const bool resent = errorId == TComErrorType::etTimeOut && fCurrentLink && fCurrentLink->TimeOutRunning();
    if (!resent)
        fSessionError = true;
    // Counts every report, including time-outs after which the request was sent again.
    ++fLinkErrorCount;
    if (fSMConnectionStatus == TConnectionStatusType::ctTryingToConnect && errorId != TComErrorType::etTimeOut)
        AbandonConfigurationRequests();
    const TLinkErrorRule rule = RuleOf(errorId);
    if (rule.Traced)
        Trace(QLatin1String(rule.Traced));
    if (rule.Shown)
        ShowInfo(LocalizeText(QString::fromLatin1(rule.Shown)), rule.Popup);
    switch (errorId) {
    case TComErrorType::etTimeOut:
        if (fTerminating) {
            // The panel did not answer the terminate: the session ends as if it had.
            TADXBaseCommunication* link = fCurrentLink;
            // The link and its type are read before OnTerminateReply, whose ready event runs other
            // code that may select a different link.
            const bool modem = link && link->GetConnectionType() == TConnectionType::ctModem;
            OnTerminateReply();
            if (modem && fServices.LinkHost)
                fServices.LinkHost->PostLinkMessage(link, TLinkMessage::SessionEnded);
        }
        break;
    case TComErrorType::etConnectError:
        ShowInfo(Tr("Disconnected..."));
        if (fServices.Host)
            fServices.Host->ConnectToPanelFailed();
        EndTransfer(true, Tr(rule.Shown));
        break;
    case TComErrorType::etRetryFailed:
        // A write or read cut off here has ended: its completion must not fire later.
        OnConfiguration_DownloadReady = nullptr;
        OnConfiguration_UploadReady = nullptr;
        // The panel no longer answers, so no terminate is sent: polling stops, the link is closed
        // and the state is set directly.
        EnablePanelStatusTimer(false);
        if (fCurrentLink)
            fCurrentLink->Disconnect();
        if (fServices.Host)
            fServices.Host->ConnectToPanelFailed();
        fSMConnectionStatus = TConnectionStatusType::ctDisconnected;
        EndTransfer(true, Tr(rule.Shown));
        break;
    default: break;
    }
    if (rule.PostsSessionError && fServices.Host)
        fServices.Host->PostSessionMessage(TSessionMessage::SessionError);
}

// ---- Status timer and the status read ----

void TADXSessionManager::EnablePanelStatusTimer(bool enabled)
{
    // The flag is kept apart from the timer so that a tick arriving after the switch-off is
    // ignored; an interval of 0 counts as off.
    fStatusTimerEnabled = enabled && fStatusInterval > 0;
    if (fStatusTimerEnabled)
        fPanelStatusTimer->Start(fStatusInterval);
    else
        fPanelStatusTimer->Stop();
}

void TADXSessionManager::StatusRefreshTick()
{
    if (!fStatusTimerEnabled)
        return;
    // The timer fires once per start, so it is armed again before the poll; a tick skipped because
    // the link is busy does not end the polling.
    fPanelStatusTimer->Start(fStatusInterval);
    // A poll during another request would overwrite that request's handler, and its reply would go
    // to the wrong step.
    if (fCurrentLink && !fCurrentLink->OnDataReady)
        PanelStatus_Upload([] {});
}

void TADXSessionManager::PanelStatus_Upload(TExecuteEvent executeEvent)
{
    // The completion is stored ahead of the connection check, since on an open session the read
    // starts inside that call.
    OnPanelStatus_UploadReady = std::move(executeEvent);
    CheckConnection([this] { OnStart_PanelStatus_Upload(); });
}

void TADXSessionManager::OnStart_PanelStatus_Upload()
{
    if (!fCurrentLink)
        return;
    ShowInfo(Tr("Reading Panel Status") + Tr(" for ") + PanelNameOf(fExpectedPanel));
    InstallStatusPollStep(&TADXSessionManager::OnStatusReply);
    fCurrentLink->Get_Status_Request();
}

void TADXSessionManager::OnStatusReply(QIODevice& stream)
{
    ShowInfo(Tr("Reading Panel Status") + Tr(" for ") + PanelNameOf(fExpectedPanel) + Tr(" Done"));
    // A block that cannot be decoded is logged, and the read still completes, so whoever waits for
    // it is not left hanging.
    try {
        DispatchPanelUpload(UploadPanelStatus, stream.readAll());
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Panel status block not decoded:" << e.what();
    }
    // In this mode the read has further steps: the handler stays set and the completion is not
    // fired here, as OnStatusReplyAll carries on.
    if (fPanelStatusUploadType == TPanelStatus_UploadType::ptAll) {
        OnStatusReplyAll();
        return;
    }
    // The handler goes first, so that the completion event may start the next request.
    ClearReplyHandler();
    FireSessionEvent(OnPanelStatus_UploadReady, "The status read's completion event");
}

// ---- Shared by every flow ----

void TADXSessionManager::CheckConnection(TStep aEvent)
{
    // On an open session the step runs before this call returns; otherwise it is handed to the
    // host's connect or dropped.
    if (fSMConnectionStatus == TConnectionStatusType::ctConnected) {
        aEvent();
        return;
    }
    ISessionHost* host = fServices.Host;
    const QString hint = host && host->CurrentPanelConnectionType() == TConnectionType::ctComPort
        ? Tr("Set the \"RS232 CU Enable\" option on the panel before communicating")
        : QString();
    ShowStatusForm(false);
    bool connect = false;
    if (!MayCommunicate()) {
        if (fServices.Dialogs)
            fServices.Dialogs->ShowMessage(TDialogKind::Information,
                                           Tr("You are not allowed to communicate with the panel."));
    } else if (host) {
        connect = host->AskToConnect(Tr("Not connected to the panel, would you like to connect?"), hint);
    }
    if (connect) {
        // From here the step belongs to the host, which passes it on as the ready event of the
        // connect.
        host->ConnectToPanel(std::move(aEvent));
        return;
    }
    // Reached when the user declines, is not allowed to communicate, or there is no host to ask.
    // The step is not run, and the end is reported as no failure.
    EndTransfer(false);
    FireSessionEvent(OnCloseCommnunication, "OnCloseCommnunication");
}

// One operation waiting in the busy box. The box goes before the wait it shows.
struct TADXSessionManager::TWaitingOperation {
    // Members are destroyed in reverse order of declaration, so this one has to stay ahead of Box.
    std::unique_ptr<TBusyWait> Wait;
    std::unique_ptr<IBusyBox> Box;
};

void TADXSessionManager::WaitForCurrentProcessToFinish(TStep then)
{
    // With no request outstanding the step runs at once, inside this call, and no box appears.
    if (!RequestOutstanding()) {
        then();
        return;
    }
    ShowInfo(Tr("Waiting for current process to complete"));
    auto waiting = std::make_unique<TWaitingOperation>();
    // The reference stays valid when fWaiting grows, because the vector moves the owning pointers
    // and not the objects they point to.
    TWaitingOperation& op = *waiting;
    op.Wait = std::make_unique<TBusyWait>(fTimers, fStatusWindow);
    op.Wait->SetCommunicationObject(fCurrentLink);
    op.Wait->OnFinished = [this, &op, then = std::move(then)](TBusyResult result) {
        // The box closes now; the wait, whose callback this is, goes later.
        op.Box.reset();
        if (!fWaitReaper) {
            fWaitReaper = fTimers.CreateTimer();
            fWaitReaper->OnTimeout = [this] { ForgetFinishedWaits(); };
        }
        // A delay of zero runs the clean-up from the event loop, once this callback has returned;
        // freeing the wait here would destroy the function that is running.
        fWaitReaper->Start(0);
        if (result == TBusyResult::Ok) {
            then();
            return;
        }
        // The earlier request goes on.
        ShowInfo(Tr("User aborted Mapping Upload from Busy Form"));
    };
    // The list takes ownership before the wait starts, so the operation that the callback refers
    // to outlives this function.
    fWaiting.push_back(std::move(waiting));
    op.Wait->Start();
    if (fServices.Host)
        op.Box = fServices.Host->ShowBusyBox(*op.Wait);
}

void TADXSessionManager::ForgetFinishedWaits()
{
    // Several operations may wait at once; those still pending are kept, and each one that has
    // ended goes, whether it succeeded or was aborted.
    std::erase_if(fWaiting, [](const std::unique_ptr<TWaitingOperation>& op) {
        return op->Wait->Result() != TBusyResult::Pending;
    });
}

void TADXSessionManager::AutoAnswer()
{
    // Acts on the link that is current; before one has been chosen the call does nothing, and the
    // same holds for HangUp.
    if (fCurrentLink)
        fCurrentLink->AutoAnswer();
}

void TADXSessionManager::HangUp()
{
    if (fCurrentLink)
        fCurrentLink->HangUp();
}

} // namespace zel
