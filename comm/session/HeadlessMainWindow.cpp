/*
 * Runs the connect and disconnect commands against a session manager and keeps in plain fields
 * what a window would show. A command first checks the manager's state, then sets the control
 * flags, then calls the manager with a ready event that turns the communication controls back on.
 * Posted messages are queued, and Run hands them one by one to Handle, which calls back into the
 * commands, the manager or the current link. SetSessionManager has to come first: until then
 * neither command starts anything and queued messages are dropped with a warning.
 */
#include "comm/session/HeadlessMainWindow.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/CommLog.h"
#include "comm/session/CommStatusModel.h"
#include "core/CommonRoutines.h"
#include "core/PropADXPanel.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"

namespace zel {

namespace {

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

} // namespace

THeadlessMainWindow::THeadlessMainWindow(IUserDialogs& dialogs, TCommStatusModel& statusWindow)
    : ConnectCaption(Tr("Connect"))
    , fDialogs(dialogs)
    , fStatusWindow(statusWindow)
{
}

// ---- Controls ----

void THeadlessMainWindow::UpdatingGUIsOnTryingToConnect()
{
    // Switches the connect button off too, so its new caption can't be clicked until the ready
    // event or a failure enables it again. The Disconnect item is on meanwhile, and
    // DisconnectFromPanel accepts a session that is still connecting.
    EnableCommunicationGUI(false);
    ConnectItemEnabled = false;
    DisconnectItemEnabled = true;
    ConnectCaption = Tr("Disconnect");
}

void THeadlessMainWindow::UpdatingGUIsOnTryingToDisConnect()
{
    EnableCommunicationGUI(false);
    // On at once, although the session may still be closing; ConnectToPanel refuses until the
    // state is ctDisconnected.
    ConnectItemEnabled = true;
    DisconnectItemEnabled = false;
    ConnectCaption = Tr("Connect");
}

void THeadlessMainWindow::EnableCommunicationGUI(bool allow)
{
    // A Visitor keeps the menu off even when allow is true, but still gets the connect button and
    // the connection method.
    CommunicationMenuEnabled = allow && fDialogs.CurrentAuthority() != TAuthority::Visitor;
    ConnectButtonEnabled = allow;
    ConnectionMethodEnabled = allow;
}

void THeadlessMainWindow::EnableDisableItems(bool visible)
{
    ItemsEnabled = visible;
    // EnableCommunicationGUI writes this flag as well, so the later of the two calls decides.
    ConnectButtonEnabled = visible;
}

TConnectionType THeadlessMainWindow::CurrentPanelConnectionType() const
{
    // Without a panel or its properties the answer falls back to ctComPort.
    return Panel && Panel->PropPanel() ? Panel->PropPanel()->Connection_Type() : TConnectionType::ctComPort;
}

bool THeadlessMainWindow::AskToConnect(const QString& question, const QString& hint)
{
    AskedToConnect << question;
    if (!hint.isEmpty())
        Calls << QStringLiteral("hint: ") + hint;
    return AnswerConnect;
}

void THeadlessMainWindow::ShowBusyBox(TBusyWait& wait)
{
    BusyBox = &wait;
    Calls << QStringLiteral("ShowBusyBox");
}

void THeadlessMainWindow::PanelMigration(bool showMessage)
{
    Calls << QStringLiteral("PanelMigration(%1)").arg(showMessage);
}

// ---- Commands ----

void THeadlessMainWindow::ConnectToPanel(TExecuteEvent aEvent)
{
    if (!fSession || fSession->SMConnectionStatus() != TConnectionStatusType::ctDisconnected)
        return;
    // Set before the session is called, so that a ready event or ConnectToPanelFailed arriving
    // from inside that call has the last word on the controls.
    UpdatingGUIsOnTryingToConnect();
    fSession->ConnectToPanel(ActualMapPanel, ActualPanel, DiagnosticPanel, Panel,
                             [this](const QString& text, bool popup) { ADXCommunicationDisplayInfo(text, popup); },
                             std::move(aEvent));
}

void THeadlessMainWindow::DisconnectFromPanel(TExecuteEvent readyEvent)
{
    if (!fSession)
        return;
    const TConnectionStatusType state = fSession->SMConnectionStatus();
    // A session still trying to connect passes this check and is disconnected. When the command
    // returns here, readyEvent is dropped without running.
    if (state == TConnectionStatusType::ctDisconnected || state == TConnectionStatusType::ctTryingToDisconnect)
        return;
    UpdatingGUIsOnTryingToDisConnect();
    Calls << QStringLiteral("ResetADXFacia");
    fSession->DisconnectFromPanel(std::move(readyEvent));
}

void THeadlessMainWindow::ConnectToPanelFailed()
{
    if (fSession) {
        fSession->EnablePanelStatusTimer(false);
        if (fSession->SMConnectionStatus() == TConnectionStatusType::ctTryingToConnect)
            fSession->SetSMConnectionStatus(TConnectionStatusType::ctDisconnected);
    }
    // Takes back what UpdatingGUIsOnTryingToConnect set, whether or not there is a session
    // manager.
    ConnectItemEnabled = true;
    DisconnectItemEnabled = false;
    ConnectCaption = Tr("Connect");
    EnableCommunicationGUI(true);
}

void THeadlessMainWindow::btnConnectClick()
{
    if (!fSession)
        return;
    switch (fSession->SMConnectionStatus()) {
    case TConnectionStatusType::ctTryingToConnect:
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Trying to connect. Please Wait..."));
        break;
    case TConnectionStatusType::ctConnected: DisconnectFromPanel([this] { OnDisconnectedFromPanelReady(); }); break;
    case TConnectionStatusType::ctTryingToDisconnect:
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Trying to disconnect. Please Wait..."));
        break;
    case TConnectionStatusType::ctDisconnected: ConnectToPanel([this] { OnConnectedToPanelReady(); }); break;
    default: break;
    }
}

void THeadlessMainWindow::rgADXConnectionMethodClick(TConnectionType type)
{
    if (!Panel || !Panel->PropPanel())
        return;
    // Choosing the type already set leaves the session alone. The disconnect is started while the
    // panel still holds the old type; the new one is stored right after, without waiting for the
    // ready event.
    if (type != Panel->PropPanel()->Connection_Type() && fSession
        && fSession->SMConnectionStatus() == TConnectionStatusType::ctConnected)
        DisconnectFromPanel([this] { OnDisconnectedFromPanelReady(); });
    Panel->PropPanel()->SetConnection_Type(type);
}

void THeadlessMainWindow::OnConnectedToPanelReady()
{
    fStatusWindow.Hide();
    EnableCommunicationGUI(true);
}

void THeadlessMainWindow::OnDisconnectedFromPanelReady() { EnableCommunicationGUI(true); }

void THeadlessMainWindow::ADXCommunicationDisplayInfo(const QString& displayInfo, bool popupMsg)
{
    StatusBarText = displayInfo;
    fStatusWindow.AddStatusLine(displayInfo);
    // Queued rather than shown here, so the box opens from Run and not in the middle of the
    // caller's display callback.
    if (popupMsg)
        PostSessionMessage(TSessionMessage::ShowInformation, displayInfo);
}

// ---- Posted messages ----

void THeadlessMainWindow::PostSessionMessage(TSessionMessage message, const QString& text)
{
    // Posted is the lasting record and is not emptied by Run; fQueue holds only what still waits.
    Posted.push_back(int(message));
    fQueue.push_back({int(message), text});
}

// The link that posts is not kept: a ReplyReady goes to whichever link is current when the message
// is handled.
void THeadlessMainWindow::PostLinkMessage(TADXBaseCommunication*, TLinkMessage message)
{
    Posted.push_back(int(message));
    fQueue.push_back({int(message), QString()});
}

void THeadlessMainWindow::Run()
{
    while (!fQueue.empty()) {
        // Copied and removed before handling, because the handler may post more messages or call
        // Run again; otherwise the same message could be handled twice. New messages join the end
        // and are handled by this same loop.
        const TPosted posted = fQueue.front();
        fQueue.pop_front();
        Handle(posted);
    }
}

void THeadlessMainWindow::Handle(const TPosted& posted)
{
    if (!fSession) {
        qCWarning(lcComm) << "Message" << Qt::hex << posted.Message << "dropped: no session manager";
        return;
    }
    // Link and session messages share one number space here, so the values of the two enums used
    // as cases must differ.
    switch (posted.Message) {
    case int(TLinkMessage::CallBackRequested): fSession->AutoAnswer(); break;
    case int(TSessionMessage::ReadSessionEnded):
        // fSession is read when the event runs, not now, so the manager must still be set by then.
        DisconnectFromPanel([this] { fSession->OnCUDisconnectFromPanelReady(); });
        break;
    case int(TSessionMessage::SessionError):
        DisconnectFromPanel([this] { fSession->OnCDDisconnectFromPanelReady(); });
        break;
    case int(TLinkMessage::ReplyReady):
        // The link may be gone by the time its message is handled, hence the check.
        if (TADXBaseCommunication* link = fSession->CurrentADXLink())
            link->ProcessPacket();
        break;
    case int(TLinkMessage::SessionEnded):
        fSession->HangUp();
        ModemLightRunning = true;
        break;
    case int(TSessionMessage::ShowInformation): fDialogs.ShowMessage(TDialogKind::Information, posted.Text); break;
    default: qCWarning(lcComm) << "Unknown message" << posted.Message; break;
    }
}

} // namespace zel
