#pragma once
// What the addressable session manager needs of the main window: its communication controls,
// its connect and disconnect commands, the questions and boxes it shows for the session, and
// the messages it posts to itself. The main window's TMainWindowSession implements it.

#include "core/Enumerations.h"

#include <QString>
#include <functional>
#include <memory>

namespace zel {

class TBusyWait;

// The busy box the main window shows over a wait; it closes when this object goes.
class IBusyBox {
public:
    virtual ~IBusyBox() = default;
};

// The completion event of a session manager request.
using TExecuteEvent = std::function<void()>;

// Messages the session manager posts to the main window (offsets from the user message base).
enum class TSessionMessage {
    ReadSessionEnded = 0x0B,  // a configuration read that opened its own session ends: disconnect
    SessionError = 0x0C,      // a session error requires disconnection
    ShowInformation = 0x1B,   // show the stored information text in a box
};

class ISessionHost {
public:
    virtual ~ISessionHost() = default;
    // The main window's connect command: disables its controls and asks the session manager to
    // connect its panels, with aEvent as the connect's ready event. Nothing unless disconnected.
    virtual void ConnectToPanel(TExecuteEvent aEvent) = 0;
    // The main window's disconnect command with the disconnect's ready event.
    virtual void DisconnectFromPanel(TExecuteEvent readyEvent) = 0;
    // The main window's connect button: disconnects when connected, connects when disconnected.
    virtual void btnConnectClick() = 0;
    // A connection could not be made: the status timer stops, the state returns to disconnected
    // (only from trying to connect) and the controls are enabled again.
    virtual void ConnectToPanelFailed() = 0;
    virtual void EnableCommunicationGUI(bool allow) = 0;
    // Marks a transfer as running (false) or over (true): while it runs the transfer controls
    // and the "&Communication" menus are off on top of what the connection state allows.
    virtual void EnableDisableItems(bool visible) = 0;
    // The one end of every transfer, however it ends (completion, failure, Cancel, a failed
    // connect, a lost link, a refused check): a status window still running gets lastLine as
    // its last line (red when failed) and its Close button, and the transfer controls and
    // menus come back as the connection state and the user's rights allow.
    virtual void EndSession(const QString& lastLine, bool failed) = 0;
    // Enables the connection method choice (disabled while a session is connected).
    virtual void EnableConnectionMethod(bool enabled) = 0;
    // Queues the message; its handler runs after the current callback has returned. The text is
    // what a ShowInformation message shows.
    virtual void PostSessionMessage(TSessionMessage message, const QString& text = QString()) = 0;
    // Connection type of the panel selected in the main window.
    virtual TConnectionType CurrentPanelConnectionType() const = 0;
    // "Not connected to the panel, would you like to connect?" with Yes (carrying the hint, when
    // not empty) and No; true for Yes.
    virtual bool AskToConnect(const QString& question, const QString& hint) = 0;
    // Shows the busy box over the running wait, modal, and returns at once (no nested event
    // loop). The box's Cancel cancels the wait; the box closes when the returned object goes,
    // which the caller does before the wait goes. Null: no box, the wait runs on by itself.
    virtual std::unique_ptr<IBusyBox> ShowBusyBox(TBusyWait& wait) = 0;
    // The conventional panel link hangs up and closes its port when it is connected.
    virtual void CloseConventionalLink() = 0;
};

} // namespace zel
