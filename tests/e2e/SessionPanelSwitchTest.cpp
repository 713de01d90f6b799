// The panel objects an addressable session works on go while it is open: the migration the
// connect offers for a KvrB that answers as a KvrC, and another panel selected while connected,
// while connecting and while a read runs. Driven through the program's menus and tree against the
// store-and-return panel simulator over TCP/IP; each test checks what the technician is left
// with: the panel on show, the Communication menu, the status window and the panel's files.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "TestBytes.h"

#include "app/project/ProjectTree.h"
#include "comm/session/CommStatusModel.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItem>

namespace zel::test {
namespace {

const QString kDisconnectQuestion = QStringLiteral("Do you want to disconnect from communication?");
const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");

// The KvrB the project holds; the panel on the line is a KvrC.
const TAddressableModel kKvrB{"KvrB", "zelcor", "KvrB", 'f', 2, 18};

class SessionPanels : public AddressablePanelFixture {
protected:
    // A second panel in the project; the first stays on show.
    void AddSecondPanel()
    {
        const QString first = PanelName;
        Second = AddPanel(Model.Caption);
        ASSERT_FALSE(Second.isEmpty());
        ASSERT_NO_FATAL_FAILURE(SelectPanel(first));
        ClearDialogs();
    }
    // Selects the panel's node in the project tree, as a click does.
    void SelectPanel(const QString& name)
    {
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(nodes.isEmpty()) << name.toStdString();
        tree.setCurrentItem(nodes.first());
        Settle();
    }
    // The message that says the panel went from under the session.
    QString PanelClosedMessage() const
    {
        return QStringLiteral("The panel %1 was closed while the link worked on it; the operation has ended.").arg(PanelName);
    }
    // The Communication menu as a disconnected technician finds it: Connect, Read and Write on.
    void ExpectReadyToConnect()
    {
        for (const char* item : {"Connect", "Read From Panel", "Write To Panel"}) {
            QAction* action = nullptr;
            EXPECT_EQ(OpenMenuAt("mnuADXCommunication", item, action), QString()) << Trace();
        }
        EXPECT_FALSE(Window->MenuAction(QStringLiteral("Disconnect"))->isEnabled());
        EXPECT_TRUE(Quiet()) << Trace();
    }
    std::map<QString, QByteArray> ReadBackFiles() const
    {
        return {{".ACT", WithoutSaveStamp(FileBytes(File(".ACT")))}, {".AMP", WithoutSaveStamp(FileBytes(File(".AMP")))}};
    }

    QString Second;
};

// The connect finds a KvrC where the project has a KvrB and offers the migration; Yes: the
// session closes on the old panel objects first, then the project's panel becomes a KvrC and
// opens again as one; the program goes on, disconnected.
TEST_F(SessionPanels, MigrationAcceptedAtTheConnectClosesTheSessionFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrB));
    End->Panel.Script[0x81] = PanelStatusBlock(kKvrC.Letter, kKvrC.Database, kKvrC.Brand);
    Answer(QStringLiteral("Do you wish to migrate from KvrB To KvrC?"), true);

    Trigger("mnuADXCommunication", "Connect");
    ASSERT_TRUE(RunUntil([this] { return Panel() && Panel()->Panel_Type() == TPanelType::KvrC && Quiet(); })) << Trace();
    Settle();

    EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("Panel Type Mismatch: Expecting \"KvrB\" panel but connected to "
                                                        "\"KvrC\" panel. Do you wish to migrate from KvrB To KvrC?")})
        << Trace();
    EXPECT_EQ(Dialogs.Shown, QStringList()) << "nothing but the question, no 'Trying to connect' box" << Trace();
    EXPECT_EQ(Received(), (std::vector<int>{0x86, 0x81, 0x85})) << "the session ends with its terminate" << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Migration Completed."))) << Trace();
    EXPECT_EQ(Session()->ExpectedPanel(), nullptr) << "the session holds none of the freed panels";
    EXPECT_TRUE(FileBytes(File(".XML")).contains("Model=\"KvrC\""));
    EXPECT_TRUE(FileBytes(ProjectFolder() + QStringLiteral("Project.XML")).toLower().contains("paneltype=\"kvrc\""));
    ExpectReadyToConnect();

    // The migrated panel connects as the KvrC it now is.
    End->Panel.Requests.clear();
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    EXPECT_EQ(Received(), (std::vector<int>{0x86, 0x81})) << Trace();
    ASSERT_TRUE(DisconnectThroughMenu()) << Trace();
}

// What the technician does after leaving a connected panel for another (answering Yes to the
// disconnect question): selects the first panel again, lets the status poll's time pass, or
// selects it again and connects and disconnects.
enum class TAfter { SelectBack, StatusPoll, ConnectAndDisconnect };
struct TAfterCase {
    const char* Name;
    TAfter After;
};
void PrintTo(const TAfterCase& c, std::ostream* os) { *os << c.Name; }

class SwitchWhileConnected : public SessionPanels, public ::testing::WithParamInterface<TAfterCase> {};

TEST_P(SwitchWhileConnected, TheSessionEndsWithThePanelItWasOpenedFor)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    Panel()->PropTCPIP()->SetRefresh_Rate(1);
    ASSERT_NO_FATAL_FAILURE(AddSecondPanel());
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    // The status poll runs while connected.
    ASSERT_TRUE(RunUntil([this] { return Count(0x81) >= 2 && !Session()->RequestOutstanding(); }, 5000)) << Trace();
    Answer(kDisconnectQuestion, true);

    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    EXPECT_TRUE(Dialogs.Asked.contains(kDisconnectQuestion)) << Trace();
    EXPECT_EQ(Panel()->GetPanelName(), Second);
    ASSERT_TRUE(RunUntil([this] { return Quiet(); })) << Trace();
    EXPECT_EQ(Received().back(), 0x85) << Trace();
    End->Panel.Requests.clear();

    switch (GetParam().After) {
    case TAfter::SelectBack:
        ASSERT_NO_FATAL_FAILURE(SelectPanel(PanelName));
        EXPECT_EQ(Panel()->GetPanelName(), PanelName);
        break;
    case TAfter::StatusPoll:
        RunUntil([] { return false; }, 2500);
        EXPECT_EQ(Received(), std::vector<int>()) << "no status read after the session ended" << Trace();
        break;
    case TAfter::ConnectAndDisconnect:
        ASSERT_NO_FATAL_FAILURE(SelectPanel(PanelName));
        ASSERT_TRUE(ConnectThroughMenu()) << Trace();
        ASSERT_TRUE(DisconnectThroughMenu()) << Trace();
        EXPECT_EQ(Received().front(), 0x86) << Trace();
        EXPECT_EQ(Received().back(), 0x85) << Trace();
        break;
    }
    Settle();
    EXPECT_FALSE(Dialogs.Shown.contains(PanelClosedMessage())) << "the technician ended the session himself";
    ExpectReadyToConnect();
}

INSTANTIATE_TEST_SUITE_P(Afterwards, SwitchWhileConnected,
                         ::testing::Values(TAfterCase{"SelectBack", TAfter::SelectBack},
                                           TAfterCase{"StatusPoll", TAfter::StatusPoll},
                                           TAfterCase{"ConnectAndDisconnect", TAfter::ConnectAndDisconnect}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// Another panel selected while the connect waits for the panel's answer to the log-on: nothing
// asks (the session is not open yet); the connect ends, saying why, and the link closes.
TEST_F(SessionPanels, SwitchWhileConnectingEndsTheConnectWithAMessage)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(AddSecondPanel());
    End->Panel.Faults = {TFault::NoReply};

    Trigger("mnuADXCommunication", "Connect");
    ASSERT_TRUE(RunUntil([this] { return Count(0x86) == 1; })) << Trace();
    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    ASSERT_EQ(Panel()->GetPanelName(), Second);

    ASSERT_TRUE(RunUntil([this] { return Quiet(); })) << Trace();
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{PanelClosedMessage()}) << Trace();
    EXPECT_TRUE(StatusLines().contains(PanelClosedMessage())) << Trace();
    EXPECT_EQ(Received().back(), 0x85) << "the link closes with the terminate" << Trace();
    EXPECT_EQ(Session()->ExpectedPanel(), nullptr);
    ExpectReadyToConnect();
}

struct TReadCase {
    const char* Name;
    // The read starts in an open session; else it opens its own.
    bool Connected;
};
void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

class SwitchDuringRead : public SessionPanels, public ::testing::WithParamInterface<TReadCase> {};

// Another panel selected while a read waits for a reply: the read ends there, its files stay as
// they were, the technician is told why, the menus come back, and the first panel reads again.
TEST_P(SwitchDuringRead, TheReadEndsAndChangesNoFile)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    ASSERT_NO_FATAL_FAILURE(AddSecondPanel());
    if (GetParam().Connected) {
        ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    }
    End->Panel.Requests.clear();
    const std::map<QString, QByteArray> before = ReadBackFiles();
    // The reply to the read's fourth request does not come: the read waits for it.
    const std::size_t held = GetParam().Connected ? 4 : 6;
    End->Panel.Faults = std::deque<TFault>(held - 1, TFault::None);
    End->Panel.Faults.push_back(TFault::NoReply);
    Answer(kOverwrite, true);
    Answer(kDisconnectQuestion, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Received().size() == held; })) << Trace();
    Settle();
    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    ASSERT_EQ(Panel()->GetPanelName(), Second);
    ASSERT_TRUE(RunUntil([this] { return Quiet(); })) << Trace();
    Settle();

    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_EQ(Dialogs.Shown, QStringList{PanelClosedMessage()}) << Trace();
    EXPECT_EQ(Received().size(), held + 1) << "nothing more of the read" << Trace();
    EXPECT_EQ(Received().back(), 0x85) << "the link closes with the terminate" << Trace();
    EXPECT_EQ(ReadBackFiles(), before) << "the read changed no file";
    EXPECT_FALSE(Window->Model().StatusWindow().Visible() && !Window->Model().StatusWindow().Completed())
        << "no status window left running" << Trace();
    ExpectReadyToConnect();

    // Back on the first panel, a read runs to its end.
    ASSERT_NO_FATAL_FAILURE(SelectPanel(PanelName));
    Answer(kOverwrite, false);
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    ExpectReadyToConnect();
}

INSTANTIATE_TEST_SUITE_P(Sessions, SwitchDuringRead,
                         ::testing::Values(TReadCase{"InAnOpenSession", true}, TReadCase{"InItsOwnSession", false}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A right click on another panel's node while connected, as the mouse gives it (the press, the
// menu it asks for, the release): one question. No: the connected panel stays selected and on
// show, still connected, and no menu opens; Yes: the clicked panel is on show and the menu beside
// it is its own (a KvrC has nothing to migrate to).
struct TRightClickCase {
    const char* Name;
    bool LeaveThePanel;
};
void PrintTo(const TRightClickCase& c, std::ostream* os) { *os << c.Name; }

class RightClickWhileConnected : public SessionPanels, public ::testing::WithParamInterface<TRightClickCase> {};

TEST_P(RightClickWhileConnected, AsksOnceAndOpensOnlyTheClickedPanelsMenu)
{
    const bool leave = GetParam().LeaveThePanel;
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrB));
    const QString first = PanelName;
    Second = AddPanel("KvrC");
    ASSERT_FALSE(Second.isEmpty());
    ASSERT_NO_FATAL_FAILURE(SelectPanel(first));
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    ClearDialogs();
    Answer(kDisconnectQuestion, leave);

    TProjectTree& tree = *Window->ProjectTree();
    QTreeWidgetItem* node = tree.findItems(Second, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(node, nullptr);
    tree.scrollToItem(node);
    const QPoint at = tree.viewport()->mapTo(Window, tree.visualItemRect(node).center());
    ASSERT_NE(Window->windowHandle(), nullptr);
    QTest::mouseClick(Window->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    Settle();

    QMenu* menu = Window->TreePopupMenu();
    EXPECT_EQ(Dialogs.Asked, QStringList{kDisconnectQuestion}) << Trace();
    const QString shown = leave ? Second : first;
    EXPECT_EQ(Panel()->GetPanelName(), shown) << Trace();
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(TProjectTree::PanelNodeOf(tree.currentItem())->text(0), shown);
    EXPECT_EQ(menu->isVisible(), leave) << Trace();
    if (leave)
        EXPECT_FALSE(Window->PopupAction(QStringLiteral("migrate"))->isVisible()) << "the KvrB's item beside the KvrC";
    else
        EXPECT_TRUE(Connected()) << Trace();
    menu->hide();
    if (leave) {
        ASSERT_TRUE(RunUntil([this] { return Quiet(); })) << Trace();
        ExpectReadyToConnect();
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RightClickWhileConnected,
                         ::testing::Values(TRightClickCase{"Stay", false}, TRightClickCase{"Leave", true}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
