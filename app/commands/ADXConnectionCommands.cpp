/*
 * Runs connecting and disconnecting as a cycle: the session's status decides what a request may
 * do, the controls are locked, and the completion callback unlocks them. fControls holds the
 * wanted state of the controls and goes to the view as a whole after each change. The commands
 * reach the session through an interface; TSessionManagerConnection, at the end, passes those
 * calls on to the session manager.
 */
#include "app/commands/ADXConnectionCommands.h"

#include "comm/session/ADXSessionManager.h"
#include "core/PropADXPanel.h"
#include "core/ADXPropDecl.h"

namespace zel {

using S = TConnectionStatusType;

QString MaskSecret(const QString& text, const QString& secret)
{
    if (secret.isEmpty())
        return text;
    QString masked = text;
    // Each match is replaced by as many asterisks as it has characters, with case respected: "code
    // 1234 sent" with the secret "1234" becomes "code **** sent".
    masked.replace(secret, QString(secret.size(), QLatin1Char('*')));
    return masked;
}

void TADXConnectionCommands::SetPanel(TPropADXPanel* panel) { fPanel = panel; }

void TADXConnectionCommands::Apply()
{
    fView.ApplyControls(fControls);
    // Only Apply passes the caption to the diagnostics window, so a method that changes
    // ConnectCaption has to finish with it.
    if (IDiagnosticsConnection* diagnostics = fView.Diagnostics())
        diagnostics->SetConnectCaption(fControls.ConnectCaption);
}

void TADXConnectionCommands::EnableCommunicationGUI(bool allow)
{
    // A visitor with allow set still gets the Connect button and the method choice, but not the
    // menu, read or write.
    const bool menu = allow && fAuthority() != TAuthority::Visitor;
    fControls.AddressableMenu = menu;
    fControls.ConnectButton = allow;
    fControls.ReadButton = menu;
    fControls.WriteButton = menu;
    fControls.MethodGroup = allow;
    fView.ApplyControls(fControls);
    if (IDiagnosticsConnection* diagnostics = fView.Diagnostics())
        diagnostics->EnableControls(allow);
}

void TADXConnectionCommands::EnableDisableItems(bool enabled)
{
    fView.EnableTransferItems(enabled);
}

void TADXConnectionCommands::EnableConnectionMethod(bool enabled)
{
    fControls.MethodGroup = enabled;
    fView.ApplyControls(fControls);
}

void TADXConnectionCommands::TryingToConnect()
{
    EnableCommunicationGUI(false);
    fControls.MenuConnect = false;
    fControls.MenuDisconnect = true;
    fControls.ConnectCaption = QStringLiteral("Disconnect");
    Apply();
}

void TADXConnectionCommands::TryingToDisconnect()
{
    EnableCommunicationGUI(false);
    fControls.ConnectCaption = QStringLiteral("Connect");
    fControls.MenuConnect = true;
    fControls.MenuDisconnect = false;
    Apply();
}

void TADXConnectionCommands::ConnectToPanel(TExecuteEvent ready)
{
    // In any state but ctDisconnected the request is dropped and ready is not called.
    if (!fSession || fSession->Status() != S::ctDisconnected)
        return;
    // The controls are locked before the session starts, so a ready that runs within Connect has
    // the last word on them.
    TryingToConnect();
    fSession->Connect([this](const QString& text, bool popup) { DisplayInfo(text, popup); }, std::move(ready));
}

void TADXConnectionCommands::DisconnectFromPanel(TExecuteEvent ready)
{
    // A request also goes ahead during ctTryingToConnect; only a session already disconnected or
    // disconnecting is left alone.
    if (!fSession || fSession->Status() == S::ctDisconnected || fSession->Status() == S::ctTryingToDisconnect)
        return;
    TryingToDisconnect();
    fView.ResetADXFacia();
    fSession->Disconnect(std::move(ready));
}

void TADXConnectionCommands::Connect_Disconnect()
{
    if (!fSession)
        return;
    switch (fSession->Status()) {
    case S::ctTryingToConnect: fView.ShowInformation(Tr("Trying to connect. Please Wait...")); break;
    // The callbacks capture this object, so it must outlive any connection or disconnection still
    // under way.
    case S::ctConnected: DisconnectFromPanel([this] { EnableCommunicationGUI(true); }); break;
    case S::ctTryingToDisconnect: fView.ShowInformation(Tr("Trying to disconnect. Please Wait...")); break;
    case S::ctDisconnected:
        ConnectToPanel([this] {
            fView.HideCommStatusWindow();
            EnableCommunicationGUI(true);
        });
        break;
    default: break;
    }
}

void TADXConnectionCommands::ConnectToPanelFailed()
{
    if (fSession) {
        fSession->StopPanelStatusTimer();
        // Only an attempt still under way is set back; any other status is kept. The controls are
        // reset even without a session.
        if (fSession->Status() == S::ctTryingToConnect)
            fSession->SetStatus(S::ctDisconnected);
    }
    fControls.MenuConnect = true;
    fControls.MenuDisconnect = false;
    fControls.ConnectCaption = QStringLiteral("Connect");
    Apply();
    EnableCommunicationGUI(true);
}

void TADXConnectionCommands::ChooseConnectionMethod(TConnectionType method)
{
    if (!fPanel)
        return;
    // Read before the view is told of the choice, so that the comparison below uses the earlier
    // method.
    const TConnectionType old = fPanel->Connection_Type();
    fView.SelectConnectionObject(method);
    if (old != method && fSession && fSession->Status() == S::ctConnected) {
        // The waiting read is dropped before the disconnection starts. The session's own
        // completion is handed over here, not the GUI unlock that Connect_Disconnect uses.
        fSession->DropPendingRead();
        DisconnectFromPanel(fSession->SessionDisconnectReady());
        EnableDisableItems(true);
    }
    fPanel->SetConnection_Type(method);
    // The node code follows the numeric value of the method: value 0 selects 951 and value 2
    // selects 953. Renumbering TConnectionType would therefore select other nodes.
    fView.SelectNodeByCode(951 + int(method));
}

void TADXConnectionCommands::DisplayInfo(const QString& text, bool popup)
{
    // Masked once, before either output, so the view and the diagnostics window receive the same
    // text.
    const QString shown = fPanel ? MaskSecret(text, fPanel->Password()) : text;
    fView.DisplayInfo(shown, popup);
    if (IDiagnosticsConnection* diagnostics = fView.Diagnostics())
        diagnostics->ShowCommStatus(shown);
}

// ---- The program's session manager ----

TConnectionStatusType TSessionManagerConnection::Status() const
{
    const TADXSessionManager* manager = Manager();
    return manager ? manager->SMConnectionStatus() : S::ctDisconnected;
}

void TSessionManagerConnection::SetStatus(TConnectionStatusType status)
{
    if (TADXSessionManager* manager = Manager())
        manager->SetSMConnectionStatus(status);
}

void TSessionManagerConnection::Connect(TDisplayEvent display, TExecuteEvent ready)
{
    // Without a manager neither callback is kept or called, so a caller cannot count on ready to
    // unlock its controls.
    if (TADXSessionManager* manager = Manager())
        fConnect(*manager, std::move(display), std::move(ready));
}

void TSessionManagerConnection::Disconnect(TExecuteEvent ready)
{
    if (TADXSessionManager* manager = Manager())
        manager->DisconnectFromPanel(std::move(ready));
}

void TSessionManagerConnection::StopPanelStatusTimer()
{
    if (TADXSessionManager* manager = Manager())
        manager->EnablePanelStatusTimer(false);
}

void TSessionManagerConnection::DropPendingRead()
{
    // Clears the completion handler only; this line does not itself stop a transfer.
    if (TADXSessionManager* manager = Manager())
        manager->OnConfiguration_UploadReady = nullptr;
}

TExecuteEvent TSessionManagerConnection::SessionDisconnectReady()
{
    // The manager is looked up when the callback runs, not when it is made, so one that has gone
    // by then is skipped. This connection object itself must still exist.
    return [this] {
        if (TADXSessionManager* manager = Manager())
            manager->OnCUDisconnectFromPanelReady();
    };
}

} // namespace zel
