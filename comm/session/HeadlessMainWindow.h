#pragma once
// The main window's share of the addressable session without any window: its connect and
// disconnect commands, the state of its communication controls, its display handler and the
// handlers of the messages that the links and the session manager post to it (0x0A, 0x0B, 0x0C,
// 0x10, 0x11, 0x1B). Posted messages wait in a queue until Run, as they wait in the window's
// message queue. The tests drive sessions through it; the main window implements the same
// interfaces with its controls.

#include "comm/adx/ADXLinkTypes.h"
#include "comm/session/SessionHost.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace zel {

class IUserDialogs;
class TADXPanel;
class TADXSessionManager;
class TCommStatusModel;

class THeadlessMainWindow : public ISessionHost, public IADXLinkHost {
public:
    THeadlessMainWindow(IUserDialogs& dialogs, TCommStatusModel& statusWindow);

    void SetSessionManager(TADXSessionManager* sessionManager) { fSession = sessionManager; }

    // The selected panel and its three companions (".ACT", ".AMP", ".DIA"), not owned.
    TADXPanel* Panel = nullptr;
    TADXPanel* ActualPanel = nullptr;
    TADXPanel* ActualMapPanel = nullptr;
    TADXPanel* DiagnosticPanel = nullptr;

    // ---- State of the communication controls ----
    bool CommunicationMenuEnabled = true; // the write and read buttons follow it
    bool ConnectButtonEnabled = true;
    bool ConnectionMethodEnabled = true;
    bool ConnectItemEnabled = true;
    bool DisconnectItemEnabled = false;
    bool ItemsEnabled = true;
    bool ModemLightRunning = false;
    QString ConnectCaption;
    QString StatusBarText;
    // What the user answers to "would you like to connect?".
    bool AnswerConnect = true;
    QStringList AskedToConnect;
    // The busy box shown last (its wait belongs to the session manager).
    TBusyWait* BusyBox = nullptr;
    // Calls with no state of their own, in order.
    QStringList Calls;
    // Every message posted, in order (offsets from the user message base).
    std::vector<int> Posted;

    // ---- Commands ----
    // The connect button: toggles the session by the session manager's state.
    void btnConnectClick() override;
    // The connection method choice; a change while connected ends the session.
    void rgADXConnectionMethodClick(TConnectionType type);
    void OnConnectedToPanelReady();
    void OnDisconnectedFromPanelReady();
    // Handler of the link's display texts.
    void ADXCommunicationDisplayInfo(const QString& displayInfo, bool popupMsg);

    // ---- Posted messages ----
    bool HasQueued() const { return !fQueue.empty(); }
    // Handles the queued messages, and those they post, in order.
    void Run();

    // ---- ISessionHost ----
    void ConnectToPanel(TExecuteEvent aEvent) override;
    void DisconnectFromPanel(TExecuteEvent readyEvent) override;
    void ConnectToPanelFailed() override;
    void EnableCommunicationGUI(bool allow) override;
    void EnableDisableItems(bool visible) override;
    void EnableConnectionMethod(bool enabled) override { ConnectionMethodEnabled = enabled; }
    void PostSessionMessage(TSessionMessage message, const QString& text = QString()) override;
    TConnectionType CurrentPanelConnectionType() const override;
    bool AskToConnect(const QString& question, const QString& hint) override;
    void ShowBusyBox(TBusyWait& wait) override;
    void CloseConventionalLink() override { Calls << QStringLiteral("CloseConventionalLink"); }

    // ---- IADXLinkHost ----
    void PostLinkMessage(TADXBaseCommunication* link, TLinkMessage message) override;
    void PanelMigration(bool showMessage) override;
    void Connect_Disconnect() override { btnConnectClick(); }

private:
    struct TPosted {
        int Message;
        QString Text;
    };
    void UpdatingGUIsOnTryingToConnect();
    void UpdatingGUIsOnTryingToDisConnect();
    void Handle(const TPosted& posted);

    IUserDialogs& fDialogs;
    TCommStatusModel& fStatusWindow;
    TADXSessionManager* fSession = nullptr;
    std::deque<TPosted> fQueue;
};

} // namespace zel
