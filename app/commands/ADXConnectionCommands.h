#pragma once
// The main window's side of an addressable panel connection, without widgets: the
// Connect/Disconnect toggle, the choice of the connection method, the enabled state of every
// communication control by connection state and user authority, and the texts the session
// manager shows while it works. The session manager is reached through IConnectionSession
// (the real one in the window, a fake in the tests); the window applies TConnectionControls.

#include "comm/adx/ADXLinkTypes.h"
#include "comm/session/SessionHost.h"
#include "core/Enumerations.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace zel {

class TADXSessionManager;
class TPropADXPanel;

class IConnectionSession {
public:
    using TDisplayEvent = std::function<void(const QString& displayInfo, bool popupMsg)>;
    virtual ~IConnectionSession() = default;
    virtual TConnectionStatusType Status() const = 0;
    virtual void SetStatus(TConnectionStatusType status) = 0;
    // Connects the open panels; display shows its progress, ready follows the connection.
    virtual void Connect(TDisplayEvent display, TExecuteEvent ready) = 0;
    virtual void Disconnect(TExecuteEvent ready) = 0;
    virtual void StopPanelStatusTimer() = 0;
    // Drops a read that waits for its completion.
    virtual void DropPendingRead() = 0;
    // The session manager's own completion of a disconnection it asked for.
    virtual TExecuteEvent SessionDisconnectReady() = 0;
};

// The connection controls of the main window and, when it is open, of the diagnostics window.
struct TConnectionControls {
    bool AddressableMenu = true;   // the addressable "&Communication" menu
    bool ConnectButton = true;
    bool ReadButton = true;
    bool WriteButton = true;
    bool MethodGroup = true;       // "Connection Method"
    bool MenuConnect = true;
    bool MenuDisconnect = false;
    QString ConnectCaption = QStringLiteral("Connect"); // untranslated: the window translates
    bool operator==(const TConnectionControls&) const = default;
};

// What the diagnostics window offers the commands.
class IDiagnosticsConnection {
public:
    virtual ~IDiagnosticsConnection() = default;
    virtual void SetConnectCaption(const QString& caption) = 0;
    // The page control, Connect and the three refresh buttons.
    virtual void EnableControls(bool enabled) = 0;
    // The session's status text.
    virtual void ShowCommStatus(const QString& text) = 0;
};

class IConnectionView {
public:
    virtual ~IConnectionView() = default;
    virtual void ApplyControls(const TConnectionControls& controls) = 0;
    // A message box with an information text.
    virtual void ShowInformation(const QString& text) = 0;
    virtual void HideCommStatusWindow() = 0;
    virtual void ResetADXFacia() = 0;
    // The status bar, the communication log and the information box when popup is set.
    virtual void DisplayInfo(const QString& text, bool popup) = 0;
    // The settings object of the method goes to the inspector (and its hint label shows).
    virtual void SelectConnectionObject(TConnectionType method) = 0;
    virtual void SelectNodeByCode(int code) = 0;
    virtual void EnableTransferItems(bool enabled) = 0;
    // The diagnostics window, null when none is open.
    virtual IDiagnosticsConnection* Diagnostics() = 0;
};

class TADXConnectionCommands {
public:
    TADXConnectionCommands(IConnectionView& view, std::function<TAuthority()> authority)
        : fView(view), fAuthority(std::move(authority))
    {}

    // The session of the open addressable panel; null while none.
    void SetSession(IConnectionSession* session) { fSession = session; }
    IConnectionSession* Session() const { return fSession; }
    // The panel whose password never reaches a display text; null while none.
    void SetPanel(TPropADXPanel* panel);

    void ConnectToPanel(TExecuteEvent ready);
    void DisconnectFromPanel(TExecuteEvent ready);
    // The Connect button and the menu's Connect and Disconnect.
    void Connect_Disconnect();
    void ConnectToPanelFailed();
    void EnableCommunicationGUI(bool allow);
    void EnableDisableItems(bool enabled);
    // The connection method choice alone (the session manager disables it while connected).
    void EnableConnectionMethod(bool enabled);
    // The technician chose a connection method (the radio group or a connection picture).
    void ChooseConnectionMethod(TConnectionType method);
    // The session manager's display event: the password of the open panel is masked.
    void DisplayInfo(const QString& text, bool popup);

    const TConnectionControls& Controls() const { return fControls; }

private:
    void TryingToConnect();
    void TryingToDisconnect();
    void Apply();

    IConnectionView& fView;
    std::function<TAuthority()> fAuthority;
    IConnectionSession* fSession = nullptr;
    QPointer<TPropADXPanel> fPanel;
    TConnectionControls fControls;
};

// IConnectionSession over the program's session manager (found afresh at every call: it comes
// and goes with the start-up and the shutdown) and the open panel objects. Without a session
// manager it reports ctDisconnected and does nothing.
class TSessionManagerConnection : public IConnectionSession {
public:
    using TManager = std::function<TADXSessionManager*()>;
    using TPanels = std::function<void(TADXSessionManager&, TDisplayEvent, TExecuteEvent)>;
    // connect runs the session manager's ConnectToPanel with the open panels.
    TSessionManagerConnection(TManager manager, TPanels connect)
        : fManager(std::move(manager)), fConnect(std::move(connect))
    {}
    TConnectionStatusType Status() const override;
    void SetStatus(TConnectionStatusType status) override;
    void Connect(TDisplayEvent display, TExecuteEvent ready) override;
    void Disconnect(TExecuteEvent ready) override;
    void StopPanelStatusTimer() override;
    void DropPendingRead() override;
    TExecuteEvent SessionDisconnectReady() override;

private:
    TADXSessionManager* Manager() const { return fManager ? fManager() : nullptr; }
    TManager fManager;
    TPanels fConnect;
};

// The text with every occurrence of a non-empty secret replaced by asterisks.
QString MaskSecret(const QString& text, const QString& secret);

} // namespace zel
