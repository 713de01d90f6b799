// The addressable session manager on fake ports: connect, log-on and verification of the
// connected panel, the status poll, disconnect, link errors, the connection check before a
// request and the busy wait.

#include "CaseName.h"
#include "tests/comm/SessionFixture.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/BusyWait.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// A successful connect sends exactly these two requests: the log-on (0x86) and the first status
// read (0x81), whose reply is what the verification judges. The tests that compare or count
// Commands() start from this pair; the terminate of a disconnect is 0x85.
const std::vector<int> LogOnAndStatus = {0x86, 0x81};

class ADXSession : public SessionFixture {};

TEST_F(ADXSession, ConnectPollsAtTheRefreshRateAndDisconnects)
{
    // The rate is in seconds: with 5 set, nothing is sent in the first 4000 ms below, and the
    // first poll goes out once the fifth second is complete.
    Expected->PropComPort()->SetRefresh_Rate(5);
    Connect();
    EXPECT_EQ(Commands(), LogOnAndStatus);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    // The block read during the connect is handed on like that of any later poll, so one dispatch
    // is already counted before the timer has run.
    ASSERT_EQ(Dispatched.size(), 1u);
    EXPECT_EQ(Dispatched[0], Block);
    EXPECT_EQ(Expected->PropPanel()->Firmware_Version(), QStringLiteral("4.2.10"));
    EXPECT_EQ(Actual->PropPanel()->Database_Version(), QStringLiteral("16"));
    EXPECT_EQ(Mapping->PropPanel()->Database_Version(), QStringLiteral("16"));
    // The version is compared as a number here, while the panel objects above hold the same value
    // as text.
    EXPECT_EQ(Session->ConnectedDatabaseVersion(), 16);
    EXPECT_FALSE(Window.ConnectionMethodEnabled);
    EXPECT_TRUE(Window.CommunicationMenuEnabled);
    EXPECT_FALSE(Status.Visible()) << "the main window's ready event hides the status window";
    EXPECT_EQ(Window.ConnectCaption, QStringLiteral("Disconnect"));

    RunFor(4000);
    EXPECT_EQ(Commands().size(), 2u);
    RunFor(1000);
    // Only 0x81 is repeated; a poll does not log on again.
    EXPECT_EQ(Commands(), (std::vector<int>{0x86, 0x81, 0x81}));
    EXPECT_EQ(Dispatched.size(), 2u);
    RunFor(5000);
    EXPECT_EQ(Commands().size(), 4u);

    // The disconnect has two stages. The session counts as disconnected from the click on, but the
    // link stays open until the terminate has been answered, which takes the Pump() below. Code
    // that looks at just one of the two states sees a different moment.
    Window.btnConnectClick();
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected)
        << "disconnected before the panel has answered";
    EXPECT_TRUE(Session->CurrentADXLink()->Connected());
    Pump();
    EXPECT_EQ(Commands().back(), 0x85);
    EXPECT_FALSE(Session->CurrentADXLink()->Connected());
    EXPECT_FALSE(Session->PanelStatusTimerEnabled());
    EXPECT_TRUE(Window.ConnectionMethodEnabled);
    EXPECT_EQ(Window.StatusBarText, QStringLiteral("Disconnected..."));
    RunFor(20000);
    // Five is the two requests of the connect, two polls and the terminate. Twenty seconds would
    // hold four more polls at this rate if the timer were still running.
    EXPECT_EQ(Commands().size(), 5u) << "no poll after the disconnect";
}

TEST_F(ADXSession, TcpLinkIsChosenByTheConnectionTypeAndReusedLater)
{
    Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
    Connect();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    // Kept to compare with the link of the third session. A serial session lies in between, so
    // equality at the end shows that each connection type keeps its own link object instead of
    // building a new one at every change.
    TADXBaseCommunication* tcp = Session->CurrentADXLink();
    EXPECT_EQ(tcp->GetConnectionType(), TConnectionType::ctTcpIp);
    Window.btnConnectClick();
    Pump();
    // The method is changed after the disconnect has been pumped through, since the choice of
    // method is disabled while a session is open.
    Window.rgADXConnectionMethodClick(TConnectionType::ctComPort);
    Connect();
    EXPECT_EQ(Session->CurrentADXLink()->GetConnectionType(), TConnectionType::ctComPort);
    Window.btnConnectClick();
    Pump();
    Window.rgADXConnectionMethodClick(TConnectionType::ctTcpIp);
    Connect();
    EXPECT_EQ(Session->CurrentADXLink(), tcp);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
}

// ---- Verification of the connected panel ----

struct VerifyRow {
    // Serves both as the name of the generated test, through CaseName, and as the printed form of
    // the row when a check fails.
    const char* Name;
    QByteArray Block;
    // Decides more than the session state: the poll timer, the open link, the number of dispatched
    // blocks and whether the completion runs are all derived from it in the test body.
    bool Connected;
    std::vector<int> Commands; // requests the panel received, disconnect included
    QString Shown;             // the box, empty when none
};
void PrintTo(const VerifyRow& row, std::ostream* os) { *os << row.Name; }

// Runs one connect per row against a panel whose status block is the row's, and checks that
// session, link, timer, completion and window agree on the outcome.
class Verification : public SessionFixture, public ::testing::WithParamInterface<VerifyRow> {};

TEST_P(Verification, AcceptsOrEndsTheSession)
{
    const VerifyRow& row = GetParam();
    // Has to be set before the request, because the status read inside the connect already answers
    // with this block.
    Block = row.Block;
    bool ready = false;
    // The session is closed at this point, so the request opens it first. One call thus covers
    // log-on, verification and the read itself: an accepted panel sees 0x86, 0x81 and a second
    // 0x81, a refused one never gets that second status read.
    Session->PanelStatus_Upload([&] { ready = true; });
    Pump();
    EXPECT_EQ(Commands(), row.Commands);
    EXPECT_EQ(Session->SMConnectionStatus(),
              row.Connected ? TConnectionStatusType::ctConnected : TConnectionStatusType::ctDisconnected);
    EXPECT_EQ(Session->PanelStatusTimerEnabled(), row.Connected);
    EXPECT_EQ(Session->CurrentADXLink()->Connected(), row.Connected);
    // Holds for refused rows too: a refusal must not leave the request marked as outstanding, or
    // later operations would go on waiting for it.
    EXPECT_FALSE(Session->RequestOutstanding());
    // The connect's own status block, then the status read the request asked for.
    EXPECT_EQ(Dispatched.size(), row.Connected ? 2u : 0u);
    // A refusal drops the completion rather than calling it, so a caller cannot take the
    // completion as a sign that the attempt is over.
    EXPECT_EQ(ready, row.Connected);
    if (row.Shown.isEmpty())
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    else
        EXPECT_TRUE(Dialogs.Shown.contains(row.Shown)) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    // After a refusal the user must be able to try again, so the controls have to be enabled
    // although no session exists.
    if (!row.Connected) {
        EXPECT_TRUE(Window.ConnectItemEnabled);
        EXPECT_TRUE(Window.CommunicationMenuEnabled);
    }
}

// The box texts are compared in full, so a change of wording in the session code has to be made
// here as well.
const QString Incompatible = QStringLiteral("Incompatible Database versions");
const QString OldFirmware = QStringLiteral(
    "This Version of CU is not compatible with 4.2.10 firmware version. Please check the release notes and CU help "
    "for compatible firmware versions.");
// A reply that is too short to carry the model reads as zeros there, and zeros name no known
// model; hence the "Invalid Panel Type" in the text.
const QString NoBrand = QStringLiteral(
    "Panel Type Mismatch: Expecting \"QorA\" panel but connected to \"Invalid Panel Type\" panel.");
const QString Mismatch = QStringLiteral("Panel Type Mismatch: Expecting \"QorA\" panel but connected to \"QorC\" panel.");

// The four database bytes are joined as decimal texts: {0, 0, 0, 14} gives 14 and {0, 0, 1, 6}
// gives 16, not 262. The rows accept 14, 16 and 18 and refuse 13 and 19. Four times 255 gives
// 255255255255, which no 32-bit integer holds, and ends like 19. The two incompatible database
// rows close without a terminate, while a refusal over firmware or panel type sends 0x85 first.
INSTANTIATE_TEST_SUITE_P(
    DatabaseFirmwareAndModel, Verification,
    ::testing::Values(
        VerifyRow{"Database14", StatusBlock('d', {4, 2, 10}, {0, 0, 0, 14}, 3), true, {0x86, 0x81, 0x81}, {}},
        VerifyRow{"Database18", StatusBlock('d', {4, 2, 10}, {0, 0, 0, 18}, 3), true, {0x86, 0x81, 0x81}, {}},
        VerifyRow{"Database19RefusedWithoutTerminate", StatusBlock('d', {4, 2, 10}, {0, 0, 0, 19}, 3), false,
                  {0x86, 0x81}, Incompatible},
        VerifyRow{"Database13RefusedByTheFirmwareCheck", StatusBlock('d', {4, 2, 10}, {0, 0, 0, 13}, 3), false,
                  {0x86, 0x81, 0x85}, OldFirmware},
        VerifyRow{"BytesJoinedAsDecimalTexts", StatusBlock('d', {4, 2, 10}, {0, 0, 1, 6}, 3), true,
                  {0x86, 0x81, 0x81}, {}},
        VerifyRow{"JoinedTextBeyondAnIntegerIsOne", StatusBlock('d', {4, 2, 10}, {255, 255, 255, 255}, 3), false,
                  {0x86, 0x81}, Incompatible},
        VerifyRow{"ClassMismatchEndsWithTerminate", StatusBlock('g', {4, 2, 10}, {0, 0, 0, 16}, 3), false,
                  {0x86, 0x81, 0x85}, Mismatch},
        VerifyRow{"ShortReplyReadsAsZeros", sim::Bytes({'d', 4, 2, 10}), false, {0x86, 0x81, 0x85}, NoBrand}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(ADXSession, RefusedDatabaseClosesTheStatusWindowAndPostsTheSessionError)
{
    // Version 19 is one above the highest version accepted in the rows above, so the refusal comes
    // from the database check and no terminate is involved.
    Block = StatusBlock('d', {4, 2, 10}, {0, 0, 0, 19}, 3);
    Connect();
    EXPECT_FALSE(Status.Visible());
    // The order counts as well as the content: 0x0C, the session error, is posted last, after the
    // messages that belong to the connect.
    EXPECT_EQ(Window.Posted, (std::vector<int>{0x10, 0x10, 0x0C}));
    EXPECT_EQ(Closed, 1) << "closing the status window raises OnCloseCommnunication";
}

TEST_F(ADXSession, WrongPasswordPostsTheSessionErrorAndEndsTheSession)
{
    // The log-on itself is answered, but with a refusal. This is a different path from a missing
    // reply: nothing is retried, the user gets a box and the link is still closed with a
    // terminate.
    LogOnReply = sim::Bytes({0xFF, 0x03});
    Connect();
    EXPECT_EQ(Window.Posted, (std::vector<int>{0x10, 0x1B, 0x0C, 0x10, 0x11}));
    EXPECT_EQ(Dialogs.Shown, QStringList({"Wrong Password"}));
    EXPECT_EQ(Commands().back(), 0x85);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    // The error flag outlasts the end of the session, so it can still be read after the state has
    // gone back to disconnected.
    EXPECT_TRUE(Session->SessionError());
}

TEST_F(ADXSession, RetryFailureClosesWithoutTerminate)
{
    Window.btnConnectClick();
    Pump();
    ASSERT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    // Set after the connect, because the simulated panel comes into being with the link. Three
    // entries cover the first send and both resends of the status request.
    Sim().Faults = {TFault::NoReply, TFault::NoReply, TFault::NoReply};
    // Drops what the connect posted, so that the check for an empty list below speaks about the
    // failure alone.
    Window.Posted.clear();
    Session->PanelStatus_Upload([] { ADD_FAILURE() << "no completion after a link failure"; });
    RunFor(45000);
    // After the connect's 0x86 and 0x81 come three sends of the same request and nothing else.
    // There is no 0x85, since a panel that has stopped answering would not answer a terminate
    // either.
    EXPECT_EQ(Commands(), (std::vector<int>{0x86, 0x81, 0x81, 0x81, 0x81}));
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_FALSE(Session->CurrentADXLink()->Connected());
    EXPECT_FALSE(Session->PanelStatusTimerEnabled());
    // The session closes directly on this path instead of through the posted session error.
    EXPECT_TRUE(Window.Posted.empty());
    EXPECT_TRUE(Status.LineTexts().contains(QStringLiteral("Retry Failed and Communications Were Aborted")));
}

TEST_F(ADXSession, TerminateWithoutAnAnswerEndsAsIfAnswered)
{
    Connect();
    // The terminate is the next request, so it is the one that stays unanswered.
    Sim().Faults = {TFault::NoReply};
    int ready = 0;
    Window.DisconnectFromPanel([&] { ++ready; });
    // The timeout lies between 14 and 15 seconds: at 14 the link is still held open for the
    // answer, and one second later the disconnect completes as if it had come.
    RunFor(14000);
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(Session->CurrentADXLink()->Connected());
    RunFor(1000);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(Session->CurrentADXLink()->Connected());
    EXPECT_EQ(Commands().back(), 0x85);
    RunFor(60000);
    // Log-on, status and one terminate make three. Unlike a status read, which is sent three
    // times, an unanswered terminate gets a single attempt.
    EXPECT_EQ(Commands().size(), 3u) << "the terminate is not sent again";
}

TEST_F(ADXSession, DisconnectWhileDisconnectedDoesNothing)
{
    int ready = 0;
    // With no session to end, the completion is neither called now nor kept for later; the final
    // count would show it if it ran at the next disconnect.
    Session->DisconnectFromPanel([&] { ++ready; });
    EXPECT_EQ(ready, 0);
    Connect();
    Session->DisconnectFromPanel([&] { ++ready; });
    // This call finds the session already disconnected although the terminate is still on its way,
    // so its completion is dropped. Had it run, the count would be 11, or 10 if it had replaced
    // the first one.
    Session->DisconnectFromPanel([&] { ready += 10; });
    Pump();
    EXPECT_EQ(ready, 1);
}

TEST_F(ADXSession, SecondConnectWhileConnectedChangesNothing)
{
    Connect();
    TADXBaseCommunication* link = Session->CurrentADXLink();
    auto other = OpenInitialized(TPanelType::QorA, Files().GetPanelFileName(QStringLiteral("S1")));
    // The other panel asks for a different connection type on purpose: if the second connect took
    // effect, the session would change its link and the pointer check below would fail.
    other->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
    Session->ConnectToPanel(other.get(), other.get(), other.get(), other.get(), {}, {});
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Cannot delete panel while connected")));
    EXPECT_EQ(Session->ExpectedPanel(), Expected.get());
    EXPECT_EQ(Session->CurrentADXLink(), link);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctConnected);
}

TEST_F(ADXSession, MissingPanelEndsTheConnectAndGivesTheControlsBack)
{
    // The missing panel is noticed before a link is made, so no simulated panel exists afterwards.
    // The button and its caption must still return to their idle state.
    Window.DiagnosticPanel = nullptr;
    Window.btnConnectClick();
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(Window.ConnectButtonEnabled);
    EXPECT_EQ(Window.ConnectCaption, QStringLiteral("Connect"));
    EXPECT_TRUE(Sims.empty());
}

// ---- Link errors ----

struct LinkErrorRow {
    // Names the generated test and is what a failing check prints for the row.
    const char* Name;
    TComErrorType Error;
    QStringList Lines;   // status window lines added
    QStringList Popups;  // information boxes
    // True when the error posts 0x0C. The session then ends later, when the window works through
    // its posted messages, not inside the error handler.
    bool PostsSessionError;
    bool EndsSession;    // closed at once, without a terminate
};
void PrintTo(const LinkErrorRow& row, std::ostream* os) { *os << row.Name; }

// Raises each link error on an open, idle session and checks its whole effect: status lines,
// boxes, posted message and the state the session is left in.
class LinkErrors : public SessionFixture, public ::testing::WithParamInterface<LinkErrorRow> {};

TEST_P(LinkErrors, ShowPostAndClose)
{
    const LinkErrorRow& row = GetParam();
    Connect();
    // The ready event of the connect has hidden the status window, so it is shown again before its
    // lines are checked.
    Status.Show();
    // The connect leaves messages behind. They are cleared together with the boxes and the error
    // flag, so that everything checked below was caused by the error.
    Window.Posted.clear();
    Dialogs.Shown.clear();
    Session->SetSessionError(false);
    TADXBaseCommunication* link = Session->CurrentADXLink();
    // Calls the link's error callback directly, which gives every error the same starting point
    // without having to provoke it on the line.
    link->OnComError(row.Error);
    EXPECT_TRUE(Session->SessionError());
    EXPECT_EQ(Status.LineTexts(), row.Lines);
    // Checked before Window.Run() on purpose: at this moment only an error that ends the session
    // at once has closed the link, and a posted session error has not yet been handled.
    EXPECT_EQ(link->Connected(), !row.EndsSession);
    Window.Run();
    const bool posted = std::find(Window.Posted.begin(), Window.Posted.end(), 0x0C) != Window.Posted.end();
    EXPECT_EQ(posted, row.PostsSessionError);
    EXPECT_EQ(Dialogs.Shown, row.Popups);
    // Both ways of ending lead to the same state once the window has run. A row with neither flag,
    // such as TimeOut, must leave the session connected.
    EXPECT_EQ(Session->SMConnectionStatus(), row.PostsSessionError || row.EndsSession
                                                 ? TConnectionStatusType::ctDisconnected
                                                 : TConnectionStatusType::ctConnected);
}

// Every row sets the error flag, even TimeOut, which shows and posts nothing. RetryFailed is the
// one row that closes at once, and its text appears twice because it is also the closing line of
// the status window. None has no text but still posts the session error.
INSTANTIATE_TEST_SUITE_P(
    ByError, LinkErrors,
    ::testing::Values(
        LinkErrorRow{"TimeOut", TComErrorType::etTimeOut, {}, {}, false, false},
        LinkErrorRow{"GeneralError", TComErrorType::etGeneralError, {"Communication Error"}, {"Communication Error"},
                     true, false},
        LinkErrorRow{"DisconnectError", TComErrorType::etDisconnectError, {"Error Disconnecting"},
                     {"Error Disconnecting"}, true, false},
        // A failed connect or retry ends the status window with its reason as the last line.
        LinkErrorRow{"ConnectError", TComErrorType::etConnectError,
                     {"Error Connecting", "Disconnected...", "Error Connecting"}, {}, false, false},
        LinkErrorRow{"WrongBrand", TComErrorType::etWrongPanelBrand, {"Communication Error Wrong Panel Brand"},
                     {"Communication Error Wrong Panel Brand"}, true, false},
        LinkErrorRow{"WrongType", TComErrorType::etWrongPanelType, {"Communication Error Wrong Panel Type"},
                     {"Communication Error Wrong Panel Type"}, true, false},
        LinkErrorRow{"WrongPassword", TComErrorType::etWrongPassword, {"Wrong Password"}, {"Wrong Password"}, true,
                     false},
        LinkErrorRow{"RetryFailed", TComErrorType::etRetryFailed,
                     {"Retry Failed and Communications Were Aborted", "Retry Failed and Communications Were Aborted"}, {},
                     false, true},
        LinkErrorRow{"FirmwareVersion", TComErrorType::etWrongPanelFWVersion, {"Incompatible Panel FW Version "}, {},
                     true, false},
        LinkErrorRow{"None", TComErrorType::etNone, {}, {}, true, false}),
    [](const auto& info) { return CaseName(info.param.Name); });

// ---- Status timer ----

TEST_F(ADXSession, StatusTimerSkipsWhileAReplyHandlerIsInstalled)
{
    Expected->PropComPort()->SetRefresh_Rate(3);
    Connect();
    TADXBaseCommunication* link = Session->CurrentADXLink();
    // An installed reply handler is what marks the link as busy, so an empty one is enough to
    // imitate an exchange under way without sending anything.
    link->OnDataReady = [](QIODevice&) {};
    RunFor(9000);
    // Nine seconds hold three poll times at a rate of 3. They are skipped, not saved up: after the
    // handler is cleared, the next three seconds bring one poll, not four.
    EXPECT_EQ(Commands().size(), 2u);
    link->OnDataReady = nullptr;
    RunFor(3000);
    EXPECT_EQ(Commands().size(), 3u);
}

// ---- The connection check before a request ----

TEST_F(ADXSession, RequestWhileConnectedStartsAtOnce)
{
    Connect();
    bool ready = false;
    Session->PanelStatus_Upload([&] { ready = true; });
    // Callers may rely on the mark being set as soon as the call returns, which is how a second
    // operation started right after it knows to wait.
    EXPECT_TRUE(Session->RequestOutstanding()) << "the request is sent before the call returns";
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    Pump();
    EXPECT_TRUE(ready);
}

TEST_F(ADXSession, RequestWhileDisconnectedAsksAndStartsAfterTheVerification)
{
    bool ready = false;
    Session->PanelStatus_Upload([&] { ready = true; });
    // One question is asked per request. The test fixture answers yes unless told otherwise, and
    // the connect goes on from there.
    EXPECT_EQ(Dialogs.Asked, QStringList({"Not connected to the panel, would you like to connect?"}));
    EXPECT_EQ(Dialogs.YesHints, QStringList({"Set the \"RS232 CU Enable\" option on the panel before communicating"}))
        << "the panel is connected by its serial port";
    EXPECT_FALSE(ready);
    Pump();
    // The two status reads have different purposes: the first belongs to the verification and the
    // second is the one that was requested, whose reply brings the completion.
    EXPECT_EQ(Commands(), (std::vector<int>{0x86, 0x81, 0x81}));
    EXPECT_TRUE(ready);
}

// The Yes button of the connect question carries the serial port hint only for a panel connected
// by its serial port.
TEST_F(ADXSession, ConnectQuestionHintsAtTheSerialPortOption)
{
    // Declining keeps the session closed, so each pass of the loop starts disconnected and is
    // asked again.
    Dialogs.Answer = false;
    const QString hint = QStringLiteral("Set the \"RS232 CU Enable\" option on the panel before communicating");
    for (const auto& [type, expected] : {std::pair{TConnectionType::ctComPort, hint},
                                         std::pair{TConnectionType::ctTcpIp, QString()},
                                         std::pair{TConnectionType::ctModem, QString()}}) {
        Expected->PropPanel()->SetConnection_Type(type);
        Dialogs.YesHints.clear();
        Session->PanelStatus_Upload([] {});
        // Compares the whole list, so it also checks that each pass asked one question, with or
        // without a hint.
        EXPECT_EQ(Dialogs.YesHints, QStringList({expected})) << int(type);
    }
}

TEST_F(ADXSession, DecliningToConnectEndsTheRequestSilently)
{
    Dialogs.Answer = false;
    // Switched off beforehand so that finding the items enabled afterwards proves that declining
    // turned them on again.
    Window.ItemsEnabled = false;
    Session->PanelStatus_Upload([] { ADD_FAILURE() << "declined: no completion"; });
    Pump();
    // Declining raises the close event even though no session was opened, so whoever listens to it
    // must cope with a close that had no connect.
    EXPECT_EQ(Closed, 1);
    EXPECT_TRUE(Window.ItemsEnabled);
    EXPECT_TRUE(Sims.empty());
}

TEST_F(ADXSession, VisitorIsNeitherOfferedNorConnected)
{
    // The authority is checked before the user is asked anything, on both ways in: the request
    // here and the connect button further down. Each of them shows the refusal once, which makes
    // the count of two.
    Dialogs.Authority = TAuthority::Visitor;
    Session->PanelStatus_Upload([] { ADD_FAILURE() << "refused: no completion"; });
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(Closed, 1);
    Window.btnConnectClick();
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(Sims.empty());
    EXPECT_EQ(Dialogs.Shown.count(QStringLiteral("You are not allowed to communicate with the panel.")), 2);
    EXPECT_FALSE(Window.CommunicationMenuEnabled) << "a visitor's communication menu stays off";
    EXPECT_TRUE(Window.ConnectButtonEnabled);
}

// ---- Busy wait ----

TEST_F(ADXSession, BusyBoxClosesAboutASecondAfterTheHandlerClears)
{
    Connect();
    // The busy lines are read from the status window, which the ready event of the connect has
    // hidden.
    Status.Show();
    TADXBaseCommunication* link = Session->CurrentADXLink();
    link->OnDataReady = [](QIODevice&) {};
    bool started = false;
    Session->WaitForCurrentProcessToFinish([&] { started = true; });
    ASSERT_NE(Window.BusyBox, nullptr);
    EXPECT_EQ(Window.BusyBox->Result(), TBusyResult::Pending);
    EXPECT_EQ(Window.BusyBoxesUp, 1);
    Clock.Advance(3000);
    // The wait looks at the link once a second and writes one line each time. The count takes
    // whole lines, so "Busy timer wait complete" is not included in it.
    EXPECT_EQ(Status.LineTexts().count(QStringLiteral("Busy timer")), 3);
    Clock.Advance(400);
    // Cleared at 3.4 seconds, between two looks. Nothing reacts until the tick at 4.0 seconds,
    // which finds the link free, starts the operation and writes the fourth and last line.
    link->OnDataReady = nullptr;
    EXPECT_FALSE(started);
    Clock.Advance(600);
    EXPECT_TRUE(started);
    EXPECT_EQ(Window.BusyBoxResult, TBusyResult::Ok);
    EXPECT_EQ(Window.BusyBoxesUp, 0) << "the box closes with its wait";
    EXPECT_TRUE(Status.LineTexts().contains(QStringLiteral("Busy timer wait complete")));
    Clock.Advance(5000);
    EXPECT_EQ(Status.LineTexts().count(QStringLiteral("Busy timer")), 4) << "the timer stops";
    EXPECT_EQ(Session->WaitingOperations(), 0) << "the finished wait is let go";
}

// Cancelling a box abandons its own operation only: the earlier request goes on, and so does
// an operation waiting in another box.
TEST_F(ADXSession, BusyBoxCancelAbandonsOnlyItsOwnOperation)
{
    Connect();
    TADXBaseCommunication* link = Session->CurrentADXLink();
    int earlier = 0;
    link->OnDataReady = [&](QIODevice&) { ++earlier; };
    int first = 0, second = 0;
    Session->WaitForCurrentProcessToFinish([&] { ++first; });
    // Window.BusyBox refers to the newest box, so the first one has to be remembered before the
    // second wait opens its own.
    TBusyWait* firstBox = Window.BusyBox;
    Session->WaitForCurrentProcessToFinish([&] { ++second; });
    ASSERT_NE(Window.BusyBox, nullptr);
    ASSERT_NE(Window.BusyBox, firstBox);
    EXPECT_EQ(Window.BusyBoxesUp, 2);
    // Cancels the second box. The first wait keeps its timer and starts its operation once the
    // link is free, while the second must not start even then.
    Window.BusyBox->Cancel();
    EXPECT_EQ(Window.BusyBox->Result(), TBusyResult::Cancelled);
    EXPECT_EQ(Window.BusyBoxesUp, 1);
    EXPECT_EQ(Window.StatusBarText, QStringLiteral("User aborted Mapping Upload from Busy Form"));
    EXPECT_TRUE(bool(link->OnDataReady)) << "the earlier request is still outstanding";
    link->OnDataReady = nullptr;
    Clock.Advance(5000);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Window.BusyBoxesUp, 0);
}

// Two operations waiting for one exchange go one after the other: the first to find the link
// free sends its request, which keeps the other waiting.
TEST_F(ADXSession, OperationsWaitingTogetherRunOneAfterTheOther)
{
    Connect();
    TADXBaseCommunication* link = Session->CurrentADXLink();
    link->OnDataReady = [](QIODevice&) {};
    std::vector<int> order;
    Session->WaitForCurrentProcessToFinish([&] {
        order.push_back(1);
        // Imitates the request the first operation sends: the link is busy again before the second
        // wait looks at it.
        link->OnDataReady = [](QIODevice&) {};
    });
    // Shifts the two timers by half a second: the first wait looks at 1.0, 2.0 and so on, the
    // second at 1.5, 2.5 and so on, which fixes the order in which they find the link free.
    Clock.Advance(500);
    Session->WaitForCurrentProcessToFinish([&] {
        order.push_back(2);
        link->OnDataReady = [](QIODevice&) {};
    });
    link->OnDataReady = nullptr;
    // Runs to 1.5 seconds. The first wait sees the free link at 1.0 and takes it, so the second
    // finds it busy again at 1.5.
    Clock.Advance(1000);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(Window.BusyBoxesUp, 1) << "the second still waits";
    Clock.Advance(3000);
    EXPECT_EQ(order, (std::vector<int>{1})) << "while the first one's request is outstanding";
    link->OnDataReady = nullptr;
    // The second wait looks once a second, so a full second is enough for it to notice the free
    // link, whatever its offset.
    Clock.Advance(1000);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Window.BusyBoxesUp, 0);
}

// Boxes still up when the session manager goes close with it.
TEST_F(ADXSession, BoxesCloseWhenTheSessionManagerGoes)
{
    Connect();
    Session->CurrentADXLink()->OnDataReady = [](QIODevice&) {};
    Session->WaitForCurrentProcessToFinish([] { ADD_FAILURE() << "dropped with the session manager"; });
    EXPECT_EQ(Window.BusyBoxesUp, 1);
    // The window lets go of the session manager before it is destroyed, so that it does not keep a
    // pointer to a freed object.
    Window.SetSessionManager(nullptr);
    Session.reset();
    EXPECT_EQ(Window.BusyBoxesUp, 0);
    // Gives a timer that had outlived the session manager time to fire; the dropped operation
    // would then report a failure.
    Clock.Advance(3000);
}

TEST_F(ADXSession, BusyWaitRunsAtOnceWhenNothingIsOutstanding)
{
    Connect();
    bool started = false;
    Session->WaitForCurrentProcessToFinish([&] { started = true; });
    // The operation runs inside the call itself, with no first tick to wait for, so a caller must
    // be ready for it to have happened by the time the call returns.
    EXPECT_TRUE(started);
    EXPECT_EQ(Window.BusyBox, nullptr);
}

// ---- Cancel in the status window ----

TEST_F(ADXSession, StatusWindowCancelAsksAndDisconnects)
{
    Connect();
    Status.Show();
    bool writeDone = false;
    // Takes the place of a write's completion. Cancelling must clear it, otherwise the disconnect
    // could report a write as finished that was broken off.
    Session->OnConfiguration_DownloadReady = [&] { writeDone = true; };
    Dialogs.Answer = true;
    Status.ButtonClicked();
    // The question comes within the click, while the terminate and the change of state are checked
    // after the link has been pumped.
    EXPECT_EQ(Dialogs.Asked, QStringList({"Are you sure that you want to disconnect?"}));
    Pump();
    EXPECT_EQ(Commands().back(), 0x85);
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_FALSE(writeDone) << "the cancelled write's completion is cleared";
    EXPECT_TRUE(Status.Completed());
}

} // namespace
