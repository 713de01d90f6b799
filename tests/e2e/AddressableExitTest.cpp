// Exit while an addressable panel holds back its reply to a connect, a read, a write or the loop
// map's "Retrieve Data": the session ends with its terminate, nothing asks or tells the
// technician anything on the way out, and every window of the program goes. Exit with a panel
// whose file cannot be written offers what leaving the panel offers, before anything ends.

#include "AddressablePanelFixture.h"
#include "CaseName.h"

#include "app/map/FormMap.h"
#include "core/PropADXPanel.h"

#include <QDir>

#include <QElapsedTimer>
#include <optional>

namespace zel::test {
namespace {

enum class TCall { Connect, Read, Write, RetrieveData };
struct TExitCase {
    const char* Name;
    TCall Call;
};
void PrintTo(const TExitCase& c, std::ostream* os) { *os << c.Name; }

class AddressableCalls : public AddressablePanelFixture {
protected:
    // The reply to the request of that number (counted from 1) is held back; the call is
    // started and waits for it.
    void StartHeldCall(TCall call, std::size_t held)
    {
        End->Panel.Faults = std::deque<TFault>(held - 1, TFault::None);
        End->Panel.Faults.push_back(TFault::NoReply);
        const auto waiting = [this, held] { return Received().size() == held; };
        switch (call) {
        case TCall::Connect: Trigger("mnuADXCommunication", "Connect"); break;
        case TCall::Read: Trigger("mnuADXCommunication", "Read From Panel"); break;
        case TCall::Write: Trigger("mnuADXCommunication", "Write To Panel"); break;
        case TCall::RetrieveData: {
            // The technician retrieves, then closes the map while the read waits.
            QPushButton* map = Button(*Window, QStringLiteral("Map"));
            ASSERT_NE(map, nullptr);
            bool clicked = false;
            Modals.Handle = [&](QWidget& window) {
                if (!qobject_cast<TFormMap*>(&window))
                    return true;
                QPushButton* retrieve = Button(window, QStringLiteral("Retrieve Data"));
                if (!clicked && retrieve && retrieve->isEnabled()) {
                    clicked = true;
                    retrieve->click();
                }
                return clicked && waiting();
            };
            map->click();
            Modals.Handle = nullptr;
            ASSERT_TRUE(clicked) << Trace();
            // The status window of the read that still runs stays when the map it belonged to
            // closes.
            EXPECT_TRUE(RunUntil([] { return StatusWindowShown() != nullptr; })) << Trace();
            break;
        }
        }
        ASSERT_TRUE(RunUntil(waiting)) << Trace();
        Settle();
    }
};

class AddressableExit : public AddressableCalls, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(AddressableExit, ExitEndsTheSessionAndTheProgramWithoutABox)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    Answer(QStringLiteral("Would you like to continue writing to panel?"), true);
    // The connect's log-on is the first request; the others begin after the connect's two.
    const TCall call = GetParam().Call;
    ASSERT_NO_FATAL_FAILURE(StartHeldCall(call, call == TCall::Connect ? 1 : call == TCall::RetrieveData ? 3 : 4));
    ClearDialogs();

    Trigger("&Project", "E&xit");
    // Whatever was posted before the program freed the session is handled now.
    QElapsedTimer after;
    after.start();
    RunUntil([&] { return after.hasExpired(500); });

    EXPECT_EQ(Dialogs.Shown, QStringList()) << Trace();
    EXPECT_EQ(Dialogs.Asked, QStringList()) << Trace();
    EXPECT_EQ(Received().back(), 0x85) << "the session ends with its terminate" << Trace();
    EXPECT_EQ(Window->Model().SessionManager(), nullptr);
    EXPECT_TRUE(RunUntil([] { return NoWindowShown(); })) << "the program closes";
}

INSTANTIATE_TEST_SUITE_P(HeldReplies, AddressableExit,
                         ::testing::Values(TExitCase{"Connect", TCall::Connect}, TExitCase{"Read", TCall::Read},
                                           TExitCase{"Write", TCall::Write},
                                           TExitCase{"RetrieveData", TCall::RetrieveData}),
                         [](const auto& info) { return CaseName(info.param.Name); });


// The panel's configuration file cannot be written (a folder stands in its place, which stops
// root too) and Day Start was edited; then Exit, with the panel idle, connected or in a read that
// waits for a reply. Cancel keeps the program, its session and the edit; Retry, once the file
// can be written, saves the edit and the program ends. A close asked by a signal, with nobody
// to answer, asks nothing and ends, naming the file it could not save.
enum class TExitWay { Exit, Signal };
struct TUnsavedCase {
    const char* Name;
    std::optional<TCall> Call; // the call under way at the exit
    TExitWay Way = TExitWay::Exit;
};
void PrintTo(const TUnsavedCase& c, std::ostream* os) { *os << c.Name; }

class ExitWithAPanelThatCannotBeSaved : public AddressableCalls, public ::testing::WithParamInterface<TUnsavedCase> {
protected:
    // A folder in place of the configuration file; its bytes, for Unblock.
    QByteArray Block()
    {
        const QByteArray bytes = FileBytes(File(".XML"));
        EXPECT_TRUE(QFile::remove(File(".XML")));
        EXPECT_TRUE(QDir().mkpath(File(".XML") + QStringLiteral("/blocked")));
        return bytes;
    }
    void Unblock(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir(File(".XML")).removeRecursively());
        QFile file(File(".XML"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_P(ExitWithAPanelThatCannotBeSaved, CancelKeepsTheProgramItsCallAndTheEdit)
{
    const TUnsavedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_TRUE(FileBytes(File(".XML")).contains("DayStart=\"06:00\""));
    Panel()->PropPanel()->SetDay_Start(QStringLiteral("05:30"));
    const QByteArray bytes = Block();
    if (c.Call == TCall::Read) {
        ASSERT_NO_FATAL_FAILURE(StartHeldCall(TCall::Read, 4));
    } else if (c.Call == TCall::Connect) {
        ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    }
    const std::size_t requests = Received().size();
    ClearDialogs();
    Dialogs.SaveFailureReply = [](const QString&) { return TSaveFailureChoice::Cancel; };

    if (c.Way == TExitWay::Signal) {
        Program->Close();
        EXPECT_TRUE(RunUntil([] { return NoWindowShown(); })) << "the program closes";
        EXPECT_EQ(Dialogs.Asked, QStringList()) << Trace();
        EXPECT_TRUE(Window->ExitFailed());
        EXPECT_TRUE(Window->ExitError().contains(QStringLiteral("Cannot save the open panel\n"))) << Window->ExitError().toStdString();
        EXPECT_TRUE(Window->ExitError().contains(PanelName + QStringLiteral(".XML"))) << Window->ExitError().toStdString();
        return;
    }

    Trigger("&Project", "E&xit");
    Settle();
    ASSERT_EQ(Dialogs.Asked.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Asked[0].startsWith(QStringLiteral("Cannot save the open panel\n"))) << Trace();
    EXPECT_TRUE(Dialogs.Asked[0].contains(PanelName + QStringLiteral(".XML"))) << Trace();
    EXPECT_EQ(Dialogs.Shown, QStringList()) << Trace();
    EXPECT_TRUE(Window->isVisible()) << "the program goes on";
    EXPECT_FALSE(Window->Model().IsShutDown());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->PropPanel()->Day_Start(), QStringLiteral("05:30"));
    EXPECT_EQ(Received().size(), requests) << "nothing was said to the panel" << Trace();
    if (c.Call == TCall::Connect) {
        EXPECT_TRUE(Connected()) << Trace();
    }
    if (c.Call == TCall::Read) {
        EXPECT_TRUE(Session()->RequestOutstanding()) << "the read still waits for its reply" << Trace();
    }

    // The file can be written again: Retry saves the edit, and the program ends.
    Dialogs.SaveFailureReply = [&](const QString&) {
        Unblock(bytes);
        return TSaveFailureChoice::Retry;
    };
    Trigger("&Project", "E&xit");
    EXPECT_TRUE(RunUntil([] { return NoWindowShown(); })) << "the program closes";
    // What the program sent on its way out reaches the panel.
    QElapsedTimer after;
    after.start();
    RunUntil([&] { return after.hasExpired(500); });
    EXPECT_EQ(Dialogs.Asked.size(), 2) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_TRUE(FileBytes(File(".XML")).contains("DayStart=\"05:30\""));
    if (c.Call) {
        EXPECT_EQ(Received().back(), 0x85) << "the session ends with its terminate" << Trace();
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, ExitWithAPanelThatCannotBeSaved,
                         ::testing::Values(TUnsavedCase{"Idle", std::nullopt}, TUnsavedCase{"Connected", TCall::Connect},
                                           TUnsavedCase{"DuringARead", TCall::Read},
                                           TUnsavedCase{"SignalDuringARead", TCall::Read, TExitWay::Signal}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
