#pragma once
// The main window's session duties as the program has them (TMainWindowSession with its posted
// messages) over controls that record their state instead of showing it. Posted messages wait
// until Run, as they wait in the window's event queue.

#include "app/mainwindow/MainWindowSession.h"
#include "app/mainwindow/PostedMessages.h"
#include "core/PropADXPanel.h"
#include "panels/ADXPanel.h"
#include "comm/session/BusyWait.h"
#include "comm/session/CommStatusModel.h"
#include "core/UserDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zel::test {

class TSessionWindow : public IConnectionView {
public:
    TSessionWindow(IUserDialogs& dialogs, TCommStatusModel& statusWindow)
        : fDialogs(dialogs)
        , fStatusWindow(statusWindow)
        , Messages(&dialogs)
        , Session(*this, dialogs, Messages, [&dialogs] { return dialogs.CurrentAuthority(); }, Parts())
    {
        Messages.installEventFilter(&fRecorder);
    }

    void SetSessionManager(TADXSessionManager* manager) { fManager = manager; }

    // The selected panel and its three companions (".ACT", ".AMP", ".DIA"), not owned.
    TADXPanel* Panel = nullptr;
    TADXPanel* ActualPanel = nullptr;
    TADXPanel* ActualMapPanel = nullptr;
    TADXPanel* DiagnosticPanel = nullptr;

    // ---- State of the controls ----
    bool CommunicationMenuEnabled = true;
    bool ConnectButtonEnabled = true;
    bool ConnectionMethodEnabled = true;
    bool ConnectItemEnabled = true;
    bool DisconnectItemEnabled = false;
    bool ItemsEnabled = true;
    bool ModemLightRunning = false;
    QString ConnectCaption = QStringLiteral("Connect");
    QString StatusBarText;
    int FaciaResets = 0;
    QStringList Migrations;
    // The wait of the busy box shown last (it belongs to the session manager) and how many
    // boxes are up.
    // The wait of the last busy box shown; it goes with its operation, so read it only while the
    // box is up.
    TBusyWait* BusyBox = nullptr;
    // The result of the wait the last busy box showed, as it stood when that box went.
    TBusyResult BusyBoxResult = TBusyResult::Pending;
    int BusyBoxesUp = 0;
    // Every message handled, in order (offsets from the user message base).
    std::vector<int> Posted;

    // ---- Commands ----
    void btnConnectClick() { Session.btnConnectClick(); }
    void DisconnectFromPanel(TExecuteEvent ready) { Session.DisconnectFromPanel(std::move(ready)); }
    void rgADXConnectionMethodClick(TConnectionType method)
    {
        Session.Commands().SetPanel(Panel ? Panel->PropPanel() : nullptr);
        Session.Commands().ChooseConnectionMethod(method);
    }

    bool HasQueued() const { return Messages.Pending() > 0; }
    // Handles the queued messages, and those they post, in order.
    void Run()
    {
        while (Messages.Pending() > 0)
            QCoreApplication::sendPostedEvents(&Messages, 0);
    }

    // ---- IConnectionView ----
    void ApplyControls(const TConnectionControls& c) override
    {
        CommunicationMenuEnabled = c.AddressableMenu;
        ConnectButtonEnabled = c.ConnectButton;
        ConnectionMethodEnabled = c.MethodGroup;
        ConnectItemEnabled = c.MenuConnect;
        DisconnectItemEnabled = c.MenuDisconnect;
        ConnectCaption = c.ConnectCaption;
    }
    void ShowInformation(const QString& text) override { fDialogs.ShowMessage(TDialogKind::Information, text); }
    void HideCommStatusWindow() override { fStatusWindow.Hide(); }
    void ResetADXFacia() override { ++FaciaResets; }
    void DisplayInfo(const QString& text, bool popup) override
    {
        StatusBarText = text;
        fStatusWindow.AddStatusLine(text);
        if (popup)
            Messages.PostInfoText(text);
    }
    void SelectConnectionObject(TConnectionType) override {}
    void SelectNodeByCode(int) override {}
    void EnableTransferItems(bool enabled) override
    {
        ItemsEnabled = enabled;
        ConnectButtonEnabled = enabled;
    }
    IDiagnosticsConnection* Diagnostics() override { return nullptr; }

private:
    class TRecorder : public QObject {
    public:
        explicit TRecorder(std::vector<int>& posted) : fPosted(posted) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (auto* message = dynamic_cast<TPostedMessageEvent*>(event))
                fPosted.push_back(message->Offset());
            return false;
        }

    private:
        std::vector<int>& fPosted;
    };

    // A box that counts itself while it is up and keeps its wait's result when it goes (the
    // operation lets its box go before its wait).
    class TCountedBox : public IBusyBox {
    public:
        TCountedBox(int& up, const TBusyWait& wait, TBusyResult& result) : fUp(++up), fWait(wait), fResult(result) {}
        ~TCountedBox() override
        {
            --fUp;
            fResult = fWait.Result();
        }

    private:
        int& fUp;
        const TBusyWait& fWait;
        TBusyResult& fResult;
    };

    TSessionWindowParts Parts()
    {
        TSessionWindowParts parts;
        parts.SessionManager = [this] { return fManager; };
        parts.Panels = [this] { return TSessionPanels{Panel, ActualPanel, ActualMapPanel, DiagnosticPanel}; };
        parts.ShowBusyBox = [this](TBusyWait& wait) -> std::unique_ptr<IBusyBox> {
            BusyBox = &wait;
            return std::make_unique<TCountedBox>(BusyBoxesUp, wait, BusyBoxResult);
        };
        parts.StatusWindow = [this] { return &fStatusWindow; };
        parts.StopModemLight = [this] { ModemLightRunning = false; };
        parts.PanelMigration = [this](bool showMessage) { Migrations << QString::number(showMessage); };
        return parts;
    }

    IUserDialogs& fDialogs;
    TCommStatusModel& fStatusWindow;
    TADXSessionManager* fManager = nullptr;
    TRecorder fRecorder{Posted};

public:
    TPostedMessages Messages;
    TMainWindowSession Session;
};

} // namespace zel::test
