// Exit while an addressable panel holds back its reply to a connect, a read, a write or the loop
// map's "Retrieve Data": the session ends with its terminate, nothing asks or tells the
// technician anything on the way out, and every window of the program goes.

#include "AddressablePanelFixture.h"
#include "CaseName.h"

#include "app/map/FormMap.h"

#include <QElapsedTimer>

namespace zel::test {
namespace {

enum class TCall { Connect, Read, Write, RetrieveData };
struct TExitCase {
    const char* Name;
    TCall Call;
};
void PrintTo(const TExitCase& c, std::ostream* os) { *os << c.Name; }

class AddressableExit : public AddressablePanelFixture, public ::testing::WithParamInterface<TExitCase> {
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

} // namespace
} // namespace zel::test
