#pragma once
// TMainWindowSession: the main window's share of the addressable session, without widgets. It is
// what the session manager and the addressable links see of the main window (ISessionHost,
// IADXLinkHost): the connect and disconnect commands, the communication controls and the display
// handler (through TADXConnectionCommands and the window's IConnectionView), the questions and
// the busy box of the session, and the handlers of the messages the links and the session manager
// post to the window:
//   0x0A  the panel will call back: the session manager's AutoAnswer
//   0x0B  a read that opened its own session ended: disconnect, then the read's completion
//   0x0C  a session error: disconnect, then the session manager's error completion
//   0x0D  the migration asked for while a session was open: it runs once the session is closed
//   0x10  a reply has arrived: the current link processes it
//   0x11  the session ended: the session manager's HangUp, then the modem light stops, dark
//   0x1B  an information text (TPostedMessages shows it)
// Each of them does nothing while there is no session manager or no current link. The main
// window owns one and gives it its controls; tests drive the same object with their own.

#include "app/commands/ADXConnectionCommands.h"
#include "comm/adx/ADXLinkTypes.h"
#include "comm/session/SessionHost.h"

#include <functional>
#include <memory>

namespace zel {

class IUserDialogs;
class TADXPanel;
class TADXSessionManager;
class TCommStatusModel;
class TCommunication;
class TPostedMessages;

// The open panel and its three companions, which a connection works with.
struct TSessionPanels {
    TADXPanel* Panel = nullptr;      // the project's panel
    TADXPanel* Actual = nullptr;     // ".ACT", what was read
    TADXPanel* ActualMap = nullptr;  // ".AMP", the loop map read
    TADXPanel* Diagnostic = nullptr; // ".DIA"
};

// What the session duties take from the window and the program; every part may be empty.
struct TSessionWindowParts {
    std::function<TADXSessionManager*()> SessionManager;
    std::function<TSessionPanels()> Panels;
    std::function<TCommunication*()> ConventionalLink;
    // Shows the busy box over the running wait, modal, and returns at once; the box closes
    // when the returned object goes. Empty: no box, the wait runs on by itself.
    std::function<std::unique_ptr<IBusyBox>(TBusyWait& wait)> ShowBusyBox;
    // The communication status window (null: none).
    std::function<TCommStatusModel*()> StatusWindow;
    // The call has ended: the modem light of the faceplate stops, dark.
    std::function<void()> StopModemLight;
    // Migrates the selected panel to the largest model of its brand.
    std::function<void(bool showMessage)> PanelMigration;
};

class TMainWindowSession : public ISessionHost, public IADXLinkHost {
public:
    // Installs the handlers of the messages listed above on messages; the view, the dialogs and
    // the messages must outlive this object.
    TMainWindowSession(IConnectionView& view, IUserDialogs& dialogs, TPostedMessages& messages,
                       std::function<TAuthority()> authority, TSessionWindowParts parts = {});
    ~TMainWindowSession() override;
    TMainWindowSession(const TMainWindowSession&) = delete;
    TMainWindowSession& operator=(const TMainWindowSession&) = delete;

    TSessionWindowParts& Parts() { return fParts; }
    // The connection commands, bound to the session manager once there is one.
    TADXConnectionCommands& Commands();

    // ---- ISessionHost ----
    void ConnectToPanel(TExecuteEvent aEvent) override;
    void DisconnectFromPanel(TExecuteEvent readyEvent) override;
    void btnConnectClick() override;
    void ConnectToPanelFailed() override;
    void EnableCommunicationGUI(bool allow) override;
    void EnableDisableItems(bool visible) override;
    void EndSession(const QString& lastLine, bool failed) override;
    void EnableConnectionMethod(bool enabled) override;
    void PostSessionMessage(TSessionMessage message, const QString& text = QString()) override;
    TConnectionType CurrentPanelConnectionType() const override;
    bool AskToConnect(const QString& question, const QString& hint) override;
    std::unique_ptr<IBusyBox> ShowBusyBox(TBusyWait& wait) override;
    void CloseConventionalLink() override;

    // ---- IADXLinkHost ----
    void PostLinkMessage(TADXBaseCommunication* link, TLinkMessage message) override;
    void PanelMigration(bool showMessage) override;

private:
    void InstallHandlers();
    // A session is open (or opening) on the panel objects.
    bool SessionOpen() const;
    // Closes the session that is open, then migrates.
    void MigrateAfterSession(bool showMessage);
    TADXSessionManager* Manager() const;

    IUserDialogs& fDialogs;
    TPostedMessages& fMessages;
    TSessionWindowParts fParts;
    TADXConnectionCommands fCommands;
    std::unique_ptr<IConnectionSession> fConnection;
    // The message of the migration posted until the session has closed.
    bool fMigrationShowsMessage = false;
};

} // namespace zel
