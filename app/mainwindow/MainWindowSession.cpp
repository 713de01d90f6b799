/*
 * Carries out the main window's part of a panel session. Calls from the session manager and the
 * links become either a connection command or a message posted to fMessages, whose handler,
 * installed here, does the work later, outside the caller's own reply. The manager, the panels and
 * the windows are fetched through the fParts callbacks at the moment of use, so they may come and
 * go during the object's life. An empty callback or a null result leads to a default or to no
 * action.
 */
#include "app/mainwindow/MainWindowSession.h"

#include "app/mainwindow/PostedMessages.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "comm/conventional/Communication.h"
#include "core/PropADXPanel.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"

namespace zel {

TMainWindowSession::TMainWindowSession(IConnectionView& view, IUserDialogs& dialogs, TPostedMessages& messages,
                                       std::function<TAuthority()> authority, TSessionWindowParts parts)
    : fDialogs(dialogs)
    , fMessages(messages)
    , fParts(std::move(parts))
    , fCommands(view, std::move(authority))
{
    // Both callbacks look up the manager and the panels when they are called, so the connection
    // can be built before either exists. They capture this, which is why the class cannot be
    // copied or moved.
    fConnection = std::make_unique<TSessionManagerConnection>(
        [this] { return Manager(); },
        [this](TADXSessionManager& manager, IConnectionSession::TDisplayEvent display, TExecuteEvent ready) {
            const TSessionPanels panels = fParts.Panels ? fParts.Panels() : TSessionPanels{};
            // The order here differs from the order of the fields in TSessionPanels. All four are
            // TADXPanel pointers, so a swapped pair would still compile and connect with the wrong
            // panels.
            manager.ConnectToPanel(panels.ActualMap, panels.Actual, panels.Diagnostic, panels.Panel,
                                   std::move(display), std::move(ready));
        });
    // Comes last, since the handlers use fParts, fCommands and fConnection.
    InstallHandlers();
}

TMainWindowSession::~TMainWindowSession()
{
    namespace M = PostedMessage;
    // The handlers capture this, and fMessages outlives the object, so each one has to be taken
    // off here. A handler added to InstallHandlers needs its offset in this list too, or a late
    // message would call into a destroyed object.
    for (int offset : {M::ADXAutoAnswer, M::ADXReadSessionEnd, M::ADXSessionError, M::ADXPanelMigration, M::ADXPacketReady,
                       M::ADXHangUp})
        fMessages.SetHandler(offset, nullptr);
}

TADXSessionManager* TMainWindowSession::Manager() const
{
    return fParts.SessionManager ? fParts.SessionManager() : nullptr;
}

// The binding is checked again on every call, so commands go through this method rather than to
// fCommands directly. When the manager has gone, the next call sets the session to null instead of
// leaving fConnection bound to nothing.
TADXConnectionCommands& TMainWindowSession::Commands()
{
    // The program's session manager while there is one (another session given to the commands
    // stays theirs).
    if (!fCommands.Session() || fCommands.Session() == fConnection.get())
        fCommands.SetSession(Manager() ? fConnection.get() : nullptr);
    return fCommands;
}

// ---- Posted messages ----

void TMainWindowSession::InstallHandlers()
{
    namespace M = PostedMessage;
    fMessages.SetHandler(M::ADXAutoAnswer, [this](const QString&) {
        if (TADXSessionManager* manager = Manager())
            manager->AutoAnswer();
    });
    // The completion keeps the manager pointer found now, so that manager must still exist when
    // the disconnect reports ready.
    fMessages.SetHandler(M::ADXReadSessionEnd, [this](const QString&) {
        if (TADXSessionManager* manager = Manager())
            DisconnectFromPanel([manager] { manager->OnCUDisconnectFromPanelReady(); });
    });
    // Takes the same path as the read's end but finishes with the OnCD completion instead of the
    // OnCU one; the two are not interchangeable.
    fMessages.SetHandler(M::ADXSessionError, [this](const QString&) {
        if (TADXSessionManager* manager = Manager())
            DisconnectFromPanel([manager] { manager->OnCDDisconnectFromPanelReady(); });
    });
    // The flag is read when the message arrives, so of two requests made before that, the later
    // one decides for both.
    fMessages.SetHandler(M::ADXPanelMigration, [this](const QString&) { MigrateAfterSession(fMigrationShowsMessage); });
    fMessages.SetHandler(M::ADXPacketReady, [this](const QString&) {
        if (TADXSessionManager* manager = Manager())
            if (TADXBaseCommunication* link = manager->CurrentADXLink())
                link->ProcessPacket();
    });
    fMessages.SetHandler(M::ADXHangUp, [this](const QString&) {
        TADXSessionManager* manager = Manager();
        if (!manager)
            return;
        manager->HangUp();
        if (fParts.StopModemLight)
            fParts.StopModemLight();
    });
    // 0x1B: TPostedMessages shows the text it was posted with.
}

// The enum value is itself the message offset, so the values of TSessionMessage have to agree with
// the PostedMessage constants the handlers are installed under.
void TMainWindowSession::PostSessionMessage(TSessionMessage message, const QString& text)
{
    fMessages.Post(int(message), text);
}

// The sending link is not passed on: the packet handler asks the manager for its current link when
// the message arrives.
void TMainWindowSession::PostLinkMessage(TADXBaseCommunication*, TLinkMessage message)
{
    fMessages.Post(int(message));
}

// ---- Commands and controls ----

void TMainWindowSession::ConnectToPanel(TExecuteEvent aEvent) { Commands().ConnectToPanel(std::move(aEvent)); }

void TMainWindowSession::DisconnectFromPanel(TExecuteEvent readyEvent)
{
    Commands().DisconnectFromPanel(std::move(readyEvent));
}

void TMainWindowSession::btnConnectClick() { Commands().Connect_Disconnect(); }

void TMainWindowSession::ConnectToPanelFailed() { Commands().ConnectToPanelFailed(); }

void TMainWindowSession::EnableCommunicationGUI(bool allow) { Commands().EnableCommunicationGUI(allow); }

void TMainWindowSession::EnableDisableItems(bool visible) { Commands().EnableDisableItems(visible); }

void TMainWindowSession::EndSession(const QString& lastLine, bool failed)
{
    TCommStatusModel* window = fParts.StatusWindow ? fParts.StatusWindow() : nullptr;
    // Only a visible window that is still waiting gets the last line, so a second end of the same
    // session cannot overwrite the result already shown.
    if (window && window->Visible() && !window->Completed()) {
        if (failed)
            window->ProcessFailed(lastLine);
        else
            window->ProcessComplete(lastLine);
    }
    // Runs with or without a status window, and after a failure as well as a success.
    EnableDisableItems(true);
}

void TMainWindowSession::EnableConnectionMethod(bool enabled) { Commands().EnableConnectionMethod(enabled); }

TConnectionType TMainWindowSession::CurrentPanelConnectionType() const
{
    const TADXPanel* panel = fParts.Panels ? fParts.Panels().Panel : nullptr;
    // A COM port is the answer when there is no panel or it has no property object.
    return panel && panel->PropPanel() ? panel->PropPanel()->Connection_Type() : TConnectionType::ctComPort;
}

bool TMainWindowSession::AskToConnect(const QString& question, const QString& hint)
{
    return fDialogs.AskYesNoWithHint(TDialogKind::Information, question, hint);
}

std::unique_ptr<IBusyBox> TMainWindowSession::ShowBusyBox(TBusyWait& wait)
{
    return fParts.ShowBusyBox ? fParts.ShowBusyBox(wait) : nullptr;
}

void TMainWindowSession::CloseConventionalLink()
{
    if (TCommunication* link = fParts.ConventionalLink ? fParts.ConventionalLink() : nullptr)
        link->HangUp();
}

bool TMainWindowSession::SessionOpen() const
{
    const TADXSessionManager* manager = Manager();
    if (!manager)
        return false;
    const TConnectionStatusType status = manager->SMConnectionStatus();
    // Trying to connect counts as open. Trying to disconnect counts as closed, so a migration does
    // not ask for a second disconnect while one is running.
    return status != TConnectionStatusType::ctDisconnected && status != TConnectionStatusType::ctTryingToDisconnect;
}

void TMainWindowSession::PanelMigration(bool showMessage)
{
    const TADXSessionManager* manager = Manager();
    // Only a connect in progress needs the detour through the message queue. In any other state,
    // connected included, the migration is started directly.
    if (!manager || manager->SMConnectionStatus() != TConnectionStatusType::ctTryingToConnect) {
        MigrateAfterSession(showMessage);
        return;
    }
    // Offered by the connect's panel check, from inside its reply: the migration frees the panel
    // objects the connect works on, so it runs after the messages posted before it, among them
    // the session error that closes the session.
    fMigrationShowsMessage = showMessage;
    fMessages.Post(PostedMessage::ADXPanelMigration);
}

void TMainWindowSession::MigrateAfterSession(bool showMessage)
{
    if (SessionOpen())
        if (TADXSessionManager* manager = Manager())
            DisconnectFromPanel([manager] { manager->OnCDDisconnectFromPanelReady(); });
    if (fParts.PanelMigration)
        fParts.PanelMigration(showMessage);
}

} // namespace zel
