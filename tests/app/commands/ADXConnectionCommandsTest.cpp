// The addressable connection commands with a fake session manager that finishes its work on
// demand, a recording window and an optional stand-in diagnostics window.

#include "tests/app/commands/FakeConnectionSession.h"

#include "app/commands/ADXConnectionCommands.h"
#include "core/ADXPropDecl.h"
#include "core/PropADXPanel.h"

namespace zel::test {
namespace {

using S = TConnectionStatusType;

// Keeps the last caption and enabled state but appends each status text. The flag starts true, so
// a later false can come only from a call to EnableControls.
struct StandInDiagnostics : IDiagnosticsConnection {
    QString caption;
    bool enabled = true;
    QStringList status;
    void SetConnectCaption(const QString& c) override { caption = c; }
    void EnableControls(bool e) override { enabled = e; }
    void ShowCommStatus(const QString& text) override { status << text; }
};

// ApplyControls replaces the whole set, so an expectation sees what the latest call left. The
// lists and counters add up over the entire test, which is why later steps compare with last() or
// with a running total.
struct RecordingView : IConnectionView {
    TConnectionControls controls;
    QStringList infos, displayed;
    int statusWindowHides = 0, faciaResets = 0;
    QList<int> nodes;
    QList<TConnectionType> objects;
    // Not owned. Null stands for a diagnostics window that is not open, and a test may set or
    // clear it at any step.
    StandInDiagnostics* diagnostics = nullptr;
    void ApplyControls(const TConnectionControls& c) override { controls = c; }
    void ShowInformation(const QString& t) override { infos << t; }
    void HideCommStatusWindow() override { ++statusWindowHides; }
    void ResetADXFacia() override { ++faciaResets; }
    void DisplayInfo(const QString& t, bool) override { displayed << t; }
    void SelectConnectionObject(TConnectionType m) override { objects << m; }
    void SelectNodeByCode(int code) override { nodes << code; }
    void EnableTransferItems(bool) override {}
    IDiagnosticsConnection* Diagnostics() override { return diagnostics; }
};

class ConnectionCommands : public ::testing::Test {
protected:
    // The authority goes in as a callback that reads the member, so a test can change the user's
    // rights after the fixture is built.
    ConnectionCommands() : commands(view, [this] { return authority; })
    {
        commands.SetSession(&session);
        // The stored method the tests start from; choosing ctComPort later therefore counts as no
        // change.
        panel->SetConnection_Type(TConnectionType::ctComPort);
        commands.SetPanel(panel.get());
        commands.EnableCommunicationGUI(true);
    }
    TAuthority authority = TAuthority::Administrator;
    FakeSession session;
    RecordingView view;
    std::unique_ptr<TPropADXPanel> panel{CreateProp<TPropADXPanel>(nullptr)};
    // Declared last, so it is built after the session, view and panel it works with and destroyed
    // before them.
    TADXConnectionCommands commands;
};

// Follows one full cycle for a user without transfer rights: connecting is allowed, while the read
// and write buttons and the addressable menu stay off even once connected.
TEST_F(ConnectionCommands, VisitorConnectsButReadsAndWritesNothing)
{
    authority = TAuthority::Visitor;
    commands.Connect_Disconnect();
    EXPECT_EQ(view.controls.ConnectCaption, "Disconnect");
    // The caption changes at the press, but the button stays disabled until the session reports
    // its result.
    EXPECT_FALSE(view.controls.ConnectButton);
    session.Finish(S::ctConnected);
    EXPECT_TRUE(view.controls.ConnectButton);
    EXPECT_TRUE(view.controls.MethodGroup);
    EXPECT_FALSE(view.controls.AddressableMenu);
    EXPECT_FALSE(view.controls.ReadButton);
    EXPECT_FALSE(view.controls.WriteButton);
    EXPECT_EQ(view.statusWindowHides, 1);

    commands.Connect_Disconnect();
    EXPECT_EQ(session.disconnects, 1);
    // The facia is reset by the request to disconnect, before the session has finished
    // disconnecting.
    EXPECT_EQ(view.faciaResets, 1);
    session.Finish(S::ctDisconnected);
    EXPECT_EQ(view.controls.ConnectCaption, "Connect");
    EXPECT_TRUE(view.controls.ConnectButton);
}

// Runs with the fixture's Administrator authority. The menu is withdrawn while connecting, and the
// transfer controls are on once the session is connected.
TEST_F(ConnectionCommands, AnEditorGetsTheTransferControlsBack)
{
    commands.Connect_Disconnect();
    EXPECT_FALSE(view.controls.AddressableMenu);
    EXPECT_FALSE(view.controls.MenuConnect);
    EXPECT_TRUE(view.controls.MenuDisconnect);
    session.Finish(S::ctConnected);
    EXPECT_TRUE(view.controls.AddressableMenu);
    EXPECT_TRUE(view.controls.ReadButton);
    EXPECT_TRUE(view.controls.WriteButton);
}

// The session finishes only when told to, so the second press falls while the first is still
// pending. It adds a message and leaves the connect count at 1; the same holds for the two presses
// after ctConnected.
TEST_F(ConnectionCommands, ASecondPressWhileBusyOnlyAsksToWait)
{
    commands.Connect_Disconnect();
    commands.Connect_Disconnect();
    EXPECT_EQ(view.infos, QStringList{Tr("Trying to connect. Please Wait...")});
    EXPECT_EQ(session.connects, 1);
    session.Finish(S::ctConnected);
    commands.Connect_Disconnect();
    commands.Connect_Disconnect();
    EXPECT_EQ(view.infos.last(), Tr("Trying to disconnect. Please Wait..."));
    EXPECT_EQ(session.disconnects, 1);
}

TEST_F(ConnectionCommands, DisconnectingWhenDisconnectedDoesNothing)
{
    commands.DisconnectFromPanel([] {});
    EXPECT_EQ(session.disconnects, 0);
    EXPECT_EQ(view.faciaResets, 0);
    // Set directly to reach the second case without connecting first: a disconnect already under
    // way must not be started again.
    session.status = S::ctTryingToDisconnect;
    commands.DisconnectFromPanel([] {});
    EXPECT_EQ(session.disconnects, 0);
}

TEST_F(ConnectionCommands, AFailedConnectionLeavesTheWindowReady)
{
    commands.Connect_Disconnect();
    // Called in place of Finish, so the disconnected status and the stopped timer checked next
    // come from the commands themselves.
    commands.ConnectToPanelFailed();
    EXPECT_EQ(session.status, S::ctDisconnected);
    EXPECT_EQ(session.timerStops, 1);
    EXPECT_EQ(view.controls.ConnectCaption, "Connect");
    EXPECT_TRUE(view.controls.MenuConnect);
    EXPECT_FALSE(view.controls.MenuDisconnect);
    EXPECT_TRUE(view.controls.ConnectButton);
}

TEST_F(ConnectionCommands, TheStoredMethodKeepsTheSessionAnotherEndsIt)
{
    commands.Connect_Disconnect();
    session.Finish(S::ctConnected);
    // Same method as the panel holds: the session stays up and just the node, 952, is selected.
    commands.ChooseConnectionMethod(TConnectionType::ctComPort);
    EXPECT_EQ(session.disconnects, 0);
    EXPECT_EQ(view.nodes, QList<int>{952});

    // A different method ends the open session and drops its pending reads. The panel's new type
    // and node 953 are already in place before the disconnect finishes.
    commands.ChooseConnectionMethod(TConnectionType::ctTcpIp);
    EXPECT_EQ(session.disconnects, 1);
    EXPECT_EQ(session.readsDropped, 1);
    EXPECT_EQ(panel->Connection_Type(), TConnectionType::ctTcpIp);
    EXPECT_EQ(view.nodes.last(), 953);
    session.Finish(S::ctDisconnected);
    // The session is made ready for the new method once the old one has reported ctDisconnected.
    EXPECT_EQ(session.sessionReadies, 1);

    commands.ChooseConnectionMethod(TConnectionType::ctModem);
    EXPECT_EQ(session.disconnects, 1) << "not connected: nothing to end";
    EXPECT_EQ(view.nodes.last(), 951);
    EXPECT_EQ(view.objects.last(), TConnectionType::ctModem);
}

// The view hands out the window's pointer on request, so commands that kept an earlier one would
// still write to it after the window has closed.
TEST_F(ConnectionCommands, TheDiagnosticsWindowFollowsWhenOpen)
{
    StandInDiagnostics diagnostics;
    view.diagnostics = &diagnostics;
    commands.Connect_Disconnect();
    EXPECT_EQ(diagnostics.caption, "Disconnect");
    EXPECT_FALSE(diagnostics.enabled);
    session.Finish(S::ctConnected);
    EXPECT_TRUE(diagnostics.enabled);
    commands.Connect_Disconnect();
    EXPECT_EQ(diagnostics.caption, "Connect");
    // Closed: nothing is touched (a dangling stand-in would crash here).
    view.diagnostics = nullptr;
    session.Finish(S::ctDisconnected);
    commands.Connect_Disconnect();
    // This press starts a new connection, which would have set the caption to Disconnect; the old
    // Connect shows that the closed window was left alone.
    EXPECT_EQ(diagnostics.caption, "Connect");
}

TEST_F(ConnectionCommands, NoDisplayTextCarriesThePanelPassword)
{
    StandInDiagnostics diagnostics;
    view.diagnostics = &diagnostics;
    panel->SetPassword(QStringLiteral("4711"));
    commands.Connect_Disconnect();
    session.display(QStringLiteral("Logon with 4711 sent"), false);
    // The text must still arrive, with just the password removed. The assertion stops the test
    // here because the next line reads the first entry.
    ASSERT_EQ(view.displayed.size(), 1);
    EXPECT_FALSE(view.displayed[0].contains(QStringLiteral("4711")));
    EXPECT_FALSE(diagnostics.status.join(QString()).contains(QStringLiteral("4711")));
}

} // namespace
} // namespace zel::test
