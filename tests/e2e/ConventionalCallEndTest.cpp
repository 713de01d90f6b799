// How a conventional call ends, driven through the program's menus and communication window
// against the panel simulator: Hang Up says so once, and a call left up with Exit is ended with
// its own panel's terminate request before another panel is dialled.

#include "ConventionalPanelFixture.h"

namespace zel::test {
namespace {

class ConventionalCallEnd : public ConventionalPanelChecks {
protected:
    void Select(const QString& panel)
    {
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(panel, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1) << panel.toStdString();
        tree.setCurrentItem(nodes.first());
        Settle();
        ASSERT_NE(Window->Model().Panel(), nullptr);
        ASSERT_EQ(Window->Model().Panel()->GetPanelName(), panel);
    }
};

// The window's Hang Up ends the call once: the panel's acknowledgement hangs up, and the
// window's own hang-up two seconds later finds nothing left to end.
TEST_P(ConventionalCallEnd, HangUpIsToldOnce)
{
    ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
    const int answers = End->Answers;
    Window->CommunicationWindow()->btnHangUp->click();
    TCommunication* link = Window->Model().ConventionalLink();
    ASSERT_TRUE(RunUntil([&] { return End->Answers > answers && !link->AwaitingReply(); })) << Trace();
    RunUntil([] { return false; }, TFormCommunication::ModemHangUpWaitMs + 700);
    const QStringList lines = CommunicationText().split(u'\n');
    EXPECT_EQ(lines.count(QStringLiteral("Hang Up")), 1) << Trace();
    EXPECT_FALSE(Window->Faceplates().ModemTimer()->isActive()) << Trace();
}

// A status read of PANEL1 whose call the communication window's Exit leaves up, then a status
// read of the second panel: PANEL1's call ends with its terminate request, and the second panel
// is dialled at its own number before anything of its read is sent; its call then stays up with
// the modem light on.
TEST_P(ConventionalCallEnd, ACallLeftUpEndsBeforeAnotherPanelIsDialled)
{
    const QString first = PanelName;
    const QString second = AddPanel(GetParam().Caption);
    ASSERT_FALSE(second.isEmpty());
    PanelObject()->SetPasscode(RowCode("1234000"));
    PanelObject()->SetOld_Passcode(RowCode("1234000"));
    Dialer()->SetPhone_Number(QStringLiteral("5550222"));
    ASSERT_TRUE(Window->Model().Panel()->SavePanel());

    ASSERT_NO_FATAL_FAILURE(Select(first));
    ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
    Window->CommunicationWindow()->btnExit->click();
    Settle();
    EXPECT_TRUE(Window->Faceplates().ModemTimer()->isActive()) << "the call is up";

    ASSERT_NO_FATAL_FAILURE(Select(second));
    End->Panel.Requests.clear();
    End->ModemCommands.clear();
    ClearDialogs();
    ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
    const QStringList requests = End->Panel.Summary();
    ASSERT_FALSE(requests.isEmpty()) << Trace();
    EXPECT_EQ(requests.first(), QStringLiteral("terminate")) << Trace();
    EXPECT_EQ(requests.mid(1, 2), (QStringList{QStringLiteral("session"), QStringLiteral("status")})) << Trace();
    EXPECT_TRUE(End->ModemCommands.contains(QStringLiteral("ATDT5550222"))) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
    EXPECT_TRUE(Window->Faceplates().ModemTimer()->isActive()) << "the second panel's call is up";
    ASSERT_NO_FATAL_FAILURE(HangUp());
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalCallEnd,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
