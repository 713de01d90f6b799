// Conventional and Vox panels driven through the program's "Communication" menu against the
// conventional panel simulator on a pseudo-terminal, over a cable and over a modem (dialled, and
// calling back): Read from Panel with the difference report and the merge question answered
// both ways, Write to Panel, Read Panel Status, Read Panel History and Change Passcode, each
// reaching the panel's data and writing the panel's files.

#include "ConventionalPanelFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/support/PtyModemLine.h"
#include "tests/support/PanelEnd.h"
#include "tests/support/WarningCount.h"

#include "app/commands/FormCommunication.h"
#include "app/commands/FormComport.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/faceplates/ALed.h"
#include "app/project/ProjectTree.h"
#include "comm/conventional/Communication.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "core/PropBanner.h"
#include "core/PropComPort.h"
#include "core/PropDialer.h"
#include "core/PropPanel.h"
#include "core/RegIniObj.h"
#include "editors/inspector/FormObjectInspector.h"
#include "panels/ConvPanel.h"

#include <QFile>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace zel::test {
namespace {

class ConventionalCommands : public ConventionalPanelChecks {};

TEST_P(ConventionalCommands, ReadPanelStatusReachesThePanelsStatusAndOpensTheReport)
{
    ASSERT_NO_FATAL_FAILURE(ReadPanelStatus());
    // What the technician sees of the exchange.
    ASSERT_NE(Window->CommunicationWindow(), nullptr);
    EXPECT_FALSE(SnapshotWidget(*Window->CommunicationWindow(),
                                QStringLiteral("E2E_Communication_") + QString::fromStdString(CaseName(GetParam().Name)))
                     .isEmpty());
}

TEST_P(ConventionalCommands, WriteThenReadShowsTheDifferenceAndTheAnswerDecides) { WriteThenReadAnsweredNoThenYes(); }

TEST_P(ConventionalCommands, ReadPanelHistoryReadsEveryPageAndOpensTheReport)
{
    // Two full pages and an empty one: the count is a multiple of the page size.
    QByteArray page(8 * 8, '\x01');
    End->Panel.HistoryPages[0] = {8, page};
    End->Panel.HistoryPages[8] = {16, page};
    const qsizetype windows = Modals.Seen.size();
    ASSERT_TRUE(Run("Read Panel &History", [&] { return Modals.Seen.size() > windows; })) << Trace();
    EXPECT_TRUE(CommunicationText().contains(QStringLiteral("Event History Read Successful"))) << Trace();
    EXPECT_GE(End->Panel.Summary().filter(QStringLiteral("history")).size(), 2) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
}

TEST_P(ConventionalCommands, ChangePasscodeWritesTheNewCodeToThePanel)
{
    PanelObject()->SetPasscode(RowCode("5678000"));
    ASSERT_TRUE(Window->Model().Panel()->SavePanel());
    ASSERT_TRUE(Run("&Change Passcode", Shows("Access Code Changed"))) << Trace();
    EXPECT_FALSE(End->Panel.Summary().filter(QStringLiteral("write")).isEmpty()) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
}

// Hang Up, of the menu or of the communication window, stops the modem light; the panel's
// acknowledgement of the session's end leaves it off.
TEST_P(ConventionalCommands, HangUpStopsTheModemLightAlsoWhenThePanelAcknowledges)
{
    for (const bool menu : {true, false}) {
        ASSERT_TRUE(Run("&Change Passcode", Shows("Access Code Changed"))) << Trace();
        EXPECT_TRUE(Window->Faceplates().ModemTimer()->isActive()) << "the light runs during the call";
        if (menu) {
            ASSERT_NO_FATAL_FAILURE(HangUp());
        } else {
            const int answers = End->Answers;
            Window->CommunicationWindow()->btnHangUp->click();
            TCommunication* link = Window->Model().ConventionalLink();
            ASSERT_TRUE(RunUntil([&] { return End->Answers > answers && !link->AwaitingReply(); })) << Trace();
            Settle();
        }
        EXPECT_FALSE(Window->Faceplates().ModemTimer()->isActive()) << (menu ? "menu" : "window") << Trace();
    }
}

// The inspector, hidden while a command runs, shows the selected node's object again when the
// communication window's Exit closes it, after Hang Up and when a read ends, without another
// click on the tree.
TEST_P(ConventionalCommands, TheInspectorComesBackAfterExitHangUpAndARead)
{
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    const auto showsThePanel = [&] {
        return Window->Model().Inspector.IsVisible() && inspector.Rows().Prop() && inspector.Rows().RowCount() > 0;
    };
    ASSERT_TRUE(showsThePanel()) << "before any command";
    const QString shown = QString::fromLatin1(inspector.Rows().Prop()->metaObject()->className());

    ASSERT_TRUE(Run("&Change Passcode", Shows("Access Code Changed"))) << Trace();
    EXPECT_FALSE(Window->Model().Inspector.IsVisible()) << "hidden while the window is up";
    Window->CommunicationWindow()->btnExit->click();
    Settle();
    EXPECT_TRUE(showsThePanel()) << "after Exit";

    ASSERT_TRUE(Run("&Change Passcode", Shows("Access Code Changed"))) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
    EXPECT_TRUE(showsThePanel()) << "after Hang Up";

    Answer(kOverwrite, false);
    ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
    Settle();
    ASSERT_TRUE(showsThePanel()) << "after the read";
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("E2E_InspectorAfterRead_") + QString::fromStdString(CaseName(GetParam().Name)))
                     .isEmpty());
    EXPECT_EQ(QString::fromLatin1(inspector.Rows().Prop()->metaObject()->className()), shown);
    // The object of the panel opened again by the read, not one freed with the old panel.
    auto* panel = dynamic_cast<TConvFamilyPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    bool ofThePanel = false;
    for (QObject* o = inspector.Rows().Prop(); o && !ofThePanel; o = o->parent())
        ofThePanel = o == panel;
    EXPECT_TRUE(ofThePanel) << shown.toStdString();
    ExpectThePanelStaysSelected();
    ASSERT_NO_FATAL_FAILURE(HangUp());
}

// A dialer that answers the read with random data (under a right CRC) fails the read, naming
// the field it cannot take: no "DIALER Read Successful" and no question to overwrite.
TEST_P(ConventionalCommands, ReadFromADialerOfRandomDataFailsNamingTheField)
{
    End->Panel.DialerMemory = RandomBytes(int(End->Panel.DialerMemory.size()), 0x9E3779B9);
    ASSERT_TRUE(Run("&Read from Panel", Shows("the panel sent the code"))) << Trace();
    Settle();
    EXPECT_FALSE(CommunicationText().contains(QStringLiteral("DIALER Read Successful"))) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    PanelsAndLines, ConventionalCommands,
    // A plain conventional panel is always dialled.
    ::testing::Values(TConvCase{"TorB TORDACT modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                      TConvCase{"TorB VOXDACT modem", "TorB", TDialerModel::VOXDACT, 5, TConvLine::Modem},
                      TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The panel calls back: the program answers on its answer port and runs the command there.
class ConventionalCallBack : public ConventionalPanelChecks {};

TEST_P(ConventionalCallBack, ReadPanelStatusReachesThePanelsStatusAndOpensTheReport)
{
    ASSERT_NO_FATAL_FAILURE(ReadPanelStatus());
    EXPECT_TRUE(End->ModemTexts.contains(QStringLiteral("RING"))) << Trace();
    EXPECT_TRUE(End->ModemCommands.contains(QStringLiteral("ATA"))) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    PanelsAndLines, ConventionalCallBack,
    ::testing::Values(TConvCase{"TorB TORDACT", "TorB", TDialerModel::TORDACT, 5, TConvLine::ModemCallBack},
                      TConvCase{"VoxB", "VoxB", TDialerModel::TORDACT, 6, TConvLine::ModemCallBack}),
    [](const auto& info) { return CaseName(info.param.Name); });

// Three calls, each called back (some 6 s each): one model.
class ConventionalCallBackTransfer : public ConventionalPanelChecks {};

TEST_P(ConventionalCallBackTransfer, WriteThenReadShowsTheDifferenceAndTheAnswerDecides)
{
    WriteThenReadAnsweredNoThenYes();
}

INSTANTIATE_TEST_SUITE_P(
    PanelsAndLines, ConventionalCallBackTransfer,
    ::testing::Values(TConvCase{"TorB TORDACT", "TorB", TDialerModel::TORDACT, 5, TConvLine::ModemCallBack}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The technician chooses the port in "Setting" after the log-on (the first run): the next
// command goes out on it.
class ConventionalSetting : public ConventionalPanelChecks {
protected:
    bool PortSetBeforeStart() const override { return false; }
};

TEST_P(ConventionalSetting, ThePortChosenAfterTheLogOnIsTheOneUsed)
{
    bool chosen = false;
    Modals.Handle = [&](QWidget& window) {
        auto* dialog = qobject_cast<TFormComport*>(&window);
        if (!dialog || chosen)
            return !dialog;
        chosen = true;
        // The ports are offered while "Use COM Port" is checked.
        if (!dialog->cbUseComPort->isChecked())
            dialog->cbUseComPort->click();
        dialog->rgComportButtons->button(1)->click(); // COM 2
        if (dialog->cbUseComPort->isChecked() != (GetParam().Line == TConvLine::Cable))
            dialog->cbUseComPort->click();
        dialog->BitBtnOk->click();
        return false;
    };
    Trigger("mnuCommunication", "Se&tting");
    Modals.Handle = nullptr;
    ASSERT_TRUE(chosen);
    ASSERT_NO_FATAL_FAILURE(ReadPanelStatus());
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalSetting,
                         ::testing::Values(TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable},
                                           TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The line goes while the panel is being written or read (the cable pulled, the adapter gone):
// the operation ends at once with a message, the ports are closed, and Hang Up then ends at once.
class ConventionalLineLost : public ConventionalPanel {
protected:
    void LoseTheLineAt(quint8 request, const char* item)
    {
        End->GoneOn = [request](const QByteArray& packet) { return packet.size() > 1 && quint8(packet[1]) == request; };
        End->LineGone = [this] {
            PanelSide->close();
            Pair.Stop();
        };
        const TWarningCount lineWarnings(QStringLiteral("Serial line"));
        QElapsedTimer clock;
        clock.start();
        Trigger("mnuCommunication", item);
        const auto told = [this] { return Dialogs.Shown.join(u'\n').contains(QLatin1String("was lost")); };
        ASSERT_TRUE(RunUntil(told, 10000)) << Trace();
        Settle();
        TCommunication* link = Window->Model().ConventionalLink();
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->AwaitingReply()) << Trace();
        EXPECT_TRUE(Dialogs.Shown.filter(QStringLiteral("was lost")).constFirst().contains(Pair.A)) << Trace();
        ASSERT_FALSE(Lines.empty());
        for (const TPtyModemLine* line : Lines)
            EXPECT_FALSE(line->IsOpen());

        Trigger("mnuCommunication", "&Hang Up");
        Settle();
        EXPECT_FALSE(link->AwaitingReply()) << Trace();
        // Hang Up only tidies up: the port that went is not opened again.
        EXPECT_FALSE(CommunicationText().contains(QStringLiteral("Cannot open"))) << Trace();
        EXPECT_TRUE(Dialogs.Shown.filter(QStringLiteral("Cannot open")).isEmpty()) << Trace();
        for (const TPtyModemLine* line : Lines)
            EXPECT_FALSE(line->IsOpen());
        EXPECT_LT(lineWarnings.Count(), 10) << "the lost line is reported again and again";
        EXPECT_LT(clock.elapsed(), 10000);
    }
};

TEST_P(ConventionalLineLost, AWriteEndsWithAMessage) { LoseTheLineAt(0x83, "&Write to Panel"); }

TEST_P(ConventionalLineLost, AReadEndsWithAMessage) { LoseTheLineAt(0x84, "&Read from Panel"); }

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalLineLost,
                         ::testing::Values(TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// ---- Sessions that do not end as they began ----

bool IsDialerRead(const QByteArray& packet) { return packet.size() > 2 && quint8(packet[1]) == 0x84 && packet[2] == 1; }

// A read that does not complete (its line lost, Hang Up, Exit, its panel left) keeps nothing of
// what it read: the panel on show and, once the node is left and the program closed, its file
// are as they were before the read. The panel was written with one configuration; the project
// has another since (accounts, banner, and the panel's remote modules changed on the panel).
class ConventionalReadCut : public ConventionalPanelChecks {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConventionalPanelChecks::SetUp());
        ASSERT_NO_FATAL_FAILURE(SetAccount(QStringLiteral("1111"), QStringLiteral("5551111")));
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
        ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        ASSERT_NO_FATAL_FAILURE(SetAccount(QStringLiteral("2222"), QStringLiteral("5552222")));
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
        End->Panel.RemoteBytes = convsim::Bytes({0x00, 0x00});
        Before = PanelFile();
        ASSERT_TRUE(Before.contains(QStringLiteral("2222")));
        ClearDialogs();
    }

    void SetAccount(const QString& id, const QString& phone)
    {
        TPanelBase* panel = Window->Model().Panel();
        ASSERT_NE(panel, nullptr);
        panel->GetPropAccount(1)->SetAccount_ID(id);
        panel->GetPropAccount(1)->SetPrimary_Phone(phone);
        ASSERT_TRUE(panel->SavePanel());
    }
    // The panel's file, its save stamp aside.
    QString PanelFile() const
    {
        return QString::fromLatin1(FileData(File(".XML"))).remove(QRegularExpression(QStringLiteral("LastModified=\"[^\"]*\"")));
    }
    // The read runs until the panel has been asked for the dialer block (counted from 1).
    void ReadUntilDialerBlock(int block)
    {
        const auto asked = [this, block] {
            return std::count_if(End->Panel.Requests.begin(), End->Panel.Requests.end(), IsDialerRead) >= block;
        };
        Trigger("mnuCommunication", "&Read from Panel");
        ASSERT_TRUE(RunUntil(asked)) << Trace();
    }
    // The panel answers no dialer block from the one counted.
    void HoldDialerBlock(int block)
    {
        End->Panel.Unanswered = [this, block](const QByteArray& packet) {
            return IsDialerRead(packet)
                && std::count_if(End->Panel.Requests.begin(), End->Panel.Requests.end(), IsDialerRead) >= block;
        };
    }
    void LoseTheLineAtDialerBlock(int block)
    {
        auto count = std::make_shared<int>(0);
        End->GoneOn = [count, block](const QByteArray& packet) { return IsDialerRead(packet) && ++*count == block; };
        End->LineGone = [this] {
            PanelSide->close();
            Pair.Stop();
        };
        Trigger("mnuCommunication", "&Read from Panel");
        ASSERT_TRUE(RunUntil([this] { return Dialogs.Shown.join(u'\n').contains(QLatin1String("was lost")); })) << Trace();
    }
    // The panel on show holds the project's configuration again, and the read asked nothing.
    void ExpectTheProjectsConfigurationOnShow()
    {
        TCommunication* link = Window->Model().ConventionalLink();
        ASSERT_TRUE(RunUntil([link] { return !link->OperationRunning() && !link->AwaitingReply(); })) << Trace();
        Settle();
        TPanelBase* panel = Window->Model().Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetPropAccount(1)->Account_ID(), QStringLiteral("2222")) << Trace();
        EXPECT_EQ(panel->GetPropAccount(1)->Primary_Phone(), QStringLiteral("5552222")) << Trace();
        EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
        EXPECT_EQ(PanelFile(), Before);
    }
    // The technician leaves the node and closes the program: the file is as before the read.
    void LeaveTheNodeAndClose()
    {
        TProjectTree& tree = *Window->ProjectTree();
        tree.setCurrentItem(tree.ProjectNode());
        Settle();
        Trigger("&Project", "E&xit");
        Settle();
        EXPECT_EQ(PanelFile(), Before) << Trace();
    }

    QString Before;
};

TEST_P(ConventionalReadCut, ALineLostAfterThePanelImageKeepsTheProjectsConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(LoseTheLineAtDialerBlock(1));
    ASSERT_NO_FATAL_FAILURE(ExpectTheProjectsConfigurationOnShow());
    LeaveTheNodeAndClose();
}

TEST_P(ConventionalReadCut, ALineLostInTheDialerKeepsTheProjectsConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(LoseTheLineAtDialerBlock(4));
    ASSERT_NO_FATAL_FAILURE(ExpectTheProjectsConfigurationOnShow());
    LeaveTheNodeAndClose();
}

TEST_P(ConventionalReadCut, HangUpDuringTheReadKeepsTheProjectsConfiguration)
{
    HoldDialerBlock(4);
    ASSERT_NO_FATAL_FAILURE(ReadUntilDialerBlock(4));
    ASSERT_NO_FATAL_FAILURE(HangUp());
    EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
    ASSERT_NO_FATAL_FAILURE(ExpectTheProjectsConfigurationOnShow());
    LeaveTheNodeAndClose();
}

// Exit during the read: the session ends first (the panel is told, the modem hangs up), then
// the program closes without the data read.
TEST_P(ConventionalReadCut, ExitDuringTheReadEndsTheSessionAndKeepsTheProjectsConfiguration)
{
    HoldDialerBlock(4);
    ASSERT_NO_FATAL_FAILURE(ReadUntilDialerBlock(4));
    Trigger("&Project", "E&xit");
    Settle();
    EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
    if (GetParam().Line != TConvLine::Cable) {
        for (const TPtyModemLine* line : Lines)
            EXPECT_FALSE(line->IsOpen()) << "the modem hangs up";
    }
    EXPECT_EQ(PanelFile(), Before) << Trace();
}

// Another node chosen during the read: the read ends with a message, the panel is told, and the
// panel comes back with the project's configuration.
TEST_P(ConventionalReadCut, LeavingThePanelDuringTheReadEndsItWithAMessage)
{
    HoldDialerBlock(4);
    ASSERT_NO_FATAL_FAILURE(ReadUntilDialerBlock(4));
    const QString message = QStringLiteral("The panel %1 was closed; the operation has ended.").arg(PanelName);
    TProjectTree& tree = *Window->ProjectTree();
    tree.setCurrentItem(tree.ProjectNode());
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Shown.contains(message); })) << Trace();
    TCommunication* link = Window->Model().ConventionalLink();
    ASSERT_TRUE(RunUntil([&] { return !link->AwaitingReply(); })) << Trace();
    EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
    EXPECT_EQ(PanelFile(), Before) << Trace();

    const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    tree.setCurrentItem(nodes.first());
    Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectTheProjectsConfigurationOnShow());
    // The link works on the panel on show.
    End->Panel.Unanswered = nullptr;
    ClearDialogs();
    ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalReadCut,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// Every way a conventional operation fails ends the call: the cause in a box, the terminate
// request to the panel, the hang-up, and the commands offered again.
struct TConvFailure {
    const char* Name;
    const char* Item;          // the "Communication" item that runs into it
    quint8 Request;            // the request answered wrongly ...
    int Destination;           // ... to this memory (-1: any)
    QByteArray Reply;          // ... with this
    int CorruptReplies;        // the first replies sent with a wrong CRC
    const char* Text;          // the cause in the box
};

class ConventionalFailure : public ConventionalPanelChecks {};

TEST_P(ConventionalFailure, EveryFailureEndsTheCall)
{
    const TConvFailure failures[] = {
        {"garbage echo of the panel write", "&Write to Panel", 0x83, 0, convsim::Bytes({0x01, 0x02, 0x03}), 0,
         "Panel Write Error"},
        {"garbage reply to a dialer write", "&Write to Panel", 0x83, 1, convsim::Bytes({0x05}), 0,
         "The panel gave an unexpected reply to a dialer write"},
        {"CRC errors", "Read Panel &Status", 0, -1, QByteArray(), 3, "Transmission Failed"},
        {"refused panel read", "&Read from Panel", 0x84, 0, convsim::Bytes({0xFF, 0x02}), 0, "Error Reading Panel"},
        {"short reply to a dialer read", "&Read from Panel", 0x84, 1, convsim::Bytes({0x00}), 0, nullptr},
        {"refused dialer read", "&Read from Panel", 0x84, 1, convsim::Bytes({0xFF, 0x02}), 0,
         "Error reading Dialer Account 1"},
    };
    TCommunication* link = Window->Model().ConventionalLink();
    for (const TConvFailure& failure : failures) {
        SCOPED_TRACE(failure.Name);
        const auto matches = [failure](const QByteArray& p) {
            return p.size() > 2 && quint8(p[1]) == failure.Request && (failure.Destination < 0 || p[2] == failure.Destination);
        };
        End->Panel.Override = [failure, matches](const QByteArray& p) -> std::optional<QByteArray> {
            if (!failure.Reply.isEmpty() && matches(p))
                return failure.Reply;
            return std::nullopt;
        };
        End->Panel.CorruptReplies = failure.CorruptReplies;
        const TConvPanelSimulator& panel = End->Panel;
        ClearDialogs();
        const qsizetype sent = qsizetype(panel.Requests.size());
        const auto ended = [&] {
            return !Dialogs.Shown.isEmpty() && qsizetype(panel.Requests.size()) > sent
                && panel.Summary().last() == QLatin1String("terminate") && !link->OperationRunning();
        };
        ASSERT_TRUE(Run(failure.Item, ended)) << Trace();
        if (failure.Text) {
            EXPECT_TRUE(Dialogs.Shown.contains(QString::fromUtf8(failure.Text))) << Trace();
        }
        if (GetParam().Line != TConvLine::Cable) {
            EXPECT_TRUE(RunUntil([link] { return !link->Connected(); })) << "the modem hangs up" << Trace();
        }
        EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite));
        // The commands are offered again.
        QAction* read = nullptr;
        EXPECT_EQ(OpenMenuAt("mnuCommunication", "&Read from Panel", read), QString());
    }
    // What the technician sees of the last one: the cause, then the end of the session.
    ASSERT_NE(Window->CommunicationWindow(), nullptr);
    EXPECT_FALSE(SnapshotWidget(*Window->CommunicationWindow(),
                                QStringLiteral("E2E_CommunicationFailure_") + QString::fromStdString(CaseName(GetParam().Name)))
                     .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalFailure,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A panel switch while a session is open (a cable session to a Vox panel stays open after Hang
// Up; a modem call stays up after a refused passcode until it is ended), the first panel
// selected again, then the line lost: the link never works on the panel object that was freed.
class ConventionalPanelSwitch : public ConventionalPanelChecks {};

TEST_P(ConventionalPanelSwitch, TheLineLostAfterAPanelSwitchLeavesTheProgramRunning)
{
    const auto statusRead = [this] { return Modals.Seen.contains(QStringLiteral("Conventional Panel Status Report")); };
    if (GetParam().Line == TConvLine::Cable) {
        ASSERT_TRUE(Run("Read Panel &Status", statusRead)) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
    } else {
        // A refused passcode ends the call; a status read leaves it up until Hang Up.
        End->Panel.AccessCode = QStringLiteral("99990000");
        ASSERT_TRUE(Run("&Write to Panel", [this] { return Dialogs.Shown.contains(QStringLiteral("Passcode Incorrect")); }))
            << Trace();
        EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
        End->Panel.AccessCode = QStringLiteral("12340000");
        ASSERT_TRUE(Run("Read Panel &Status", statusRead)) << Trace();
        ASSERT_TRUE(Window->Model().ConventionalLink()->Connected()) << Trace();
    }
    TProjectTree& tree = *Window->ProjectTree();
    const QString other = AddPanel("TorA");
    ASSERT_FALSE(other.isEmpty());
    const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    tree.setCurrentItem(nodes.first());
    Settle();
    ASSERT_NE(Window->Model().Panel(), nullptr);

    ClearDialogs();
    PanelSide->close();
    Pair.Stop();
    ASSERT_TRUE(RunUntil([this] {
        return std::none_of(Lines.begin(), Lines.end(), [](const TPtyModemLine* line) { return line->IsOpen(); });
    })) << Trace();
    Settle();
    TCommunication* link = Window->Model().ConventionalLink();
    EXPECT_TRUE(link->Panel() == nullptr || link->Panel() == Window->Model().Panel());
    EXPECT_FALSE(link->AwaitingReply());
    ExpectThePanelStaysSelected();
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalPanelSwitch,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// Watches a window: how often it was hidden and how often it left the maximized state.
class TWindowStateWatch : public QObject {
public:
    explicit TWindowStateWatch(QWidget& window) : fWindow(&window) { window.installEventFilter(this); }
    ~TWindowStateWatch() override
    {
        if (fWindow)
            fWindow->removeEventFilter(this);
    }
    int Hidden = 0;
    int LeftMaximized = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == fWindow && event->type() == QEvent::Hide)
            ++Hidden;
        if (watched == fWindow && event->type() == QEvent::WindowStateChange
            && !fWindow->windowState().testFlag(Qt::WindowMaximized))
            ++LeftMaximized;
        return false;
    }

private:
    QPointer<QWidget> fWindow;
};

// The technician works with the main window maximized: a read answered at the overwrite question
// and a status read whose report preview is closed bring it to the front maximized, without ever
// hiding it (a window manager gives a hidden window back in its normal size).
class ConventionalMainWindow : public ConventionalPanelChecks {
protected:
    void ExpectStillMaximized(const TWindowStateWatch& watch, const char* after)
    {
        EXPECT_EQ(watch.Hidden, 0) << "the main window was hidden after " << after;
        EXPECT_EQ(watch.LeftMaximized, 0) << "the main window left its maximized state after " << after;
        EXPECT_TRUE(Window->isVisible()) << after;
        EXPECT_TRUE(Window->windowState().testFlag(Qt::WindowMaximized)) << after;
    }
};

TEST_P(ConventionalMainWindow, StaysMaximizedAfterTheOverwriteQuestionAndTheReportPreview)
{
    Window->showMaximized();
    Settle();
    ASSERT_TRUE(Window->windowState().testFlag(Qt::WindowMaximized));
    {
        const TWindowStateWatch watch(*Window);
        Answer(kOverwrite, true);
        ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
        Settle();
        ExpectStillMaximized(watch, "the overwrite question");
        ASSERT_NO_FATAL_FAILURE(HangUp());
    }
    {
        const TWindowStateWatch watch(*Window);
        ASSERT_TRUE(Run("Read Panel &Status",
                        [this] { return Modals.Seen.contains(QStringLiteral("Conventional Panel Status Report")); }))
            << Trace();
        Settle();
        ExpectStillMaximized(watch, "the report preview");
    }
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalMainWindow,
                         ::testing::Values(TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// ---- What a call leaves behind ----

// Exit while the panel holds back its reply to a request of a write, a status read or a history
// read: the session ends (the terminate request, acknowledged, the modem hung up), the files are
// whole, and the program closes without touching the link it freed, however late the panel's
// acknowledgement is handled.
class ConventionalExit : public ConventionalPanelChecks {};

TEST_P(ConventionalExit, ExitWhileAReplyIsHeldBackEndsTheCallAndTheProgram)
{
    const quint8 held = GetParam().Held;
    const char* item = held == 0x83 ? "&Write to Panel" : held == 0x81 ? "Read Panel &Status" : "Read Panel &History";
    const auto isHeld = [held](const TConvPanelSimulator& panel, const QByteArray& packet) {
        if (packet.size() < 2 || quint8(packet[1]) != held)
            return false;
        // The first status request is the panel check.
        return held != 0x81
            || std::count_if(panel.Requests.begin(), panel.Requests.end(),
                             [](const QByteArray& p) { return p.size() > 1 && quint8(p[1]) == 0x81; })
            >= 2;
    };
    End->Panel.Unanswered = [this, isHeld](const QByteArray& packet) { return isHeld(End->Panel, packet); };
    const QString before = PanelFileText(File(".XML"));
    Trigger("mnuCommunication", item);
    ASSERT_TRUE(RunUntil([&] { return !End->Panel.Requests.empty() && isHeld(End->Panel, End->Panel.Requests.back()); }))
        << Trace();
    const int answers = End->Answers;

    Trigger("&Project", "E&xit");
    // Whatever was posted before the program freed the link is handled now.
    QElapsedTimer after;
    after.start();
    RunUntil([&] { return after.hasExpired(500); });

    EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
    EXPECT_GT(End->Answers, answers) << "the panel acknowledged the end of the session" << Trace();
    for (const TPtyModemLine* line : Lines)
        EXPECT_FALSE(line->IsOpen()) << "the modem hangs up";
    EXPECT_TRUE(RunUntil([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
    })) << "the program closes";
    // Whole, and as before apart from the versions the panel check took.
    const QRegularExpression versions(QStringLiteral(" (Version|Dialer_Version|Revision_Level)=\"[^\"]*\""));
    EXPECT_EQ(PanelFileText(File(".XML")).remove(versions), QString(before).remove(versions));
}

INSTANTIATE_TEST_SUITE_P(HeldReplies, ConventionalExit,
                         ::testing::Values(TConvCase{"write", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem, 0x83},
                                           TConvCase{"status", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem, 0x81},
                                           TConvCase{"history", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem, 0x82}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A failure that sends the terminate request (a garbled reply to the panel check, three CRC
// errors) while its box is read for a while: the panel's acknowledgement is read before the
// hang-up, and the next operation on the same line starts from a clean line and succeeds.
class ConventionalLineAfterAFailure : public ConventionalPanelChecks {
protected:
    // The box stays on show for a while, as a technician reads it; the program runs meanwhile.
    void ReadEachBoxFor(int ms)
    {
        Dialogs.WhileShown = [ms](const QString&) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        };
    }
    // The lines of the communication window from the last terminate request on.
    QString FromTheTerminate() const
    {
        const QString text = CommunicationText();
        const qsizetype at = text.lastIndexOf(QStringLiteral("Terminating Communication"));
        return at < 0 ? QString() : text.mid(at);
    }
};

TEST_P(ConventionalLineAfterAFailure, TheAcknowledgementIsReadAndTheNextOperationSucceeds)
{
    struct TFailure {
        const char* Name;
        QByteArray PanelCheck; // the reply to the panel check (empty: the panel's own)
        int CorruptReplies;
        const char* Text;
    };
    QByteArray garbled = convsim::Bytes({0x77, 0x4D, 0xCA, 0x18, 0x02, 0x00, 0x00, 0x00, 0x01});
    garbled += QByteArray(15, char(0x2F)) + QByteArray(4, char(0x0F)) + convsim::Bytes({0xFF, 0xFF, 0xFF});
    const TFailure failures[] = {
        {"garbled panel check", garbled, 0, "Panel Mismatched"},
        {"three CRC errors", QByteArray(), 3, "Transmission Failed"},
    };
    TCommunication* link = Window->Model().ConventionalLink();
    ReadEachBoxFor(1500);
    for (const TFailure& failure : failures) {
        SCOPED_TRACE(failure.Name);
        bool checked = false;
        End->Panel.Override = [&checked, failure](const QByteArray& p) -> std::optional<QByteArray> {
            if (failure.PanelCheck.isEmpty() || checked || p.size() < 2 || quint8(p[1]) != 0x81)
                return std::nullopt;
            checked = true;
            return failure.PanelCheck;
        };
        End->Panel.CorruptReplies = failure.CorruptReplies;
        ClearDialogs();
        const auto ended = [&] {
            return Dialogs.Shown.join(u'\n').contains(QLatin1String(failure.Text))
                && CommunicationText().contains(QStringLiteral("Hang Up")) && !link->OperationRunning() && !link->AwaitingReply();
        };
        ASSERT_TRUE(Run("Read Panel &Status", ended)) << Trace();
        EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
        // The acknowledgement [04][00] is read before the hang-up.
        const QString ending = FromTheTerminate();
        const qsizetype received = ending.indexOf(QStringLiteral("Received:"));
        const qsizetype hungUp = ending.indexOf(QStringLiteral("Hang Up"));
        EXPECT_TRUE(received >= 0 && received < hungUp) << ending.toStdString() << Trace();

        End->Panel.Override = nullptr;
        ClearDialogs();
        ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
        EXPECT_FALSE(CommunicationText().contains(QStringLiteral("unexpected reply"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
    }
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalLineAfterAFailure,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A reply to the panel check of "Read Panel Status" that the check refuses (garbled: another
// panel code, and every alarm, trouble and disable bit set) is neither stored nor shown: the
// panel's ".STA", its version and the faceplate stay as the last good status left them.
class ConventionalRefusedStatus : public ConventionalPanelChecks {
protected:
    // Every lamp and disable button of the faceplate on show.
    QStringList FaceplateState() const
    {
        QTabWidget* faceplate = Window->Faceplates().PageControl(Window->Model().Panel()->Panel_Type());
        QStringList state;
        const auto lamp = [&](TFaciaLed led, int index) {
            if (ThhALed* l = Window->FaceplateParts().Led(faceplate, led, index))
                state << QStringLiteral("%1/%2 %3 %4").arg(int(led)).arg(index).arg(l->Value()).arg(l->TrueColor().name());
        };
        for (int led = int(TFaciaLed::Alarm); led <= int(TFaciaLed::ServiceDetector); ++led)
            lamp(TFaciaLed(led), 0);
        for (int n = 1; n <= 10; ++n)
            for (TFaciaLed led : {TFaciaLed::IDCAlarm, TFaciaLed::IDCTrouble, TFaciaLed::IDCSupervisory, TFaciaLed::NACTrouble})
                lamp(led, n);
        for (const bool nac : {false, true})
            for (int n = 1; n <= 10; ++n)
                if (QPushButton* b = Window->FaceplateParts().DisableButton(faceplate, nac, n))
                    state << QStringLiteral("disable %1/%2 %3").arg(nac).arg(n).arg(b->styleSheet());
        return state;
    }
};

TEST_P(ConventionalRefusedStatus, AGarbledPanelCheckChangesNeitherTheStatusFileNorTheFaceplate)
{
    ASSERT_NO_FATAL_FAILURE(ReadPanelStatus());
    ASSERT_NO_FATAL_FAILURE(HangUp());
    Settle();
    const QByteArray status = FileData(File(".STA"));
    ASSERT_FALSE(status.isEmpty());
    const QStringList faceplate = FaceplateState();
    const QString version = PanelObject()->Version();

    QByteArray garbled = convsim::Bytes({0x77, 0x4D, 0xCA, 0x18, 0x02, 0x00, 0x00, 0x00, 0x01});
    garbled += QByteArray(15, char(0x2F)) + QByteArray(4, char(0x0F)) + convsim::Bytes({0xFF, 0xFF, 0xFF});
    End->Panel.Override = [garbled](const QByteArray& p) -> std::optional<QByteArray> {
        if (p.size() > 1 && quint8(p[1]) == 0x81)
            return garbled;
        return std::nullopt;
    };
    ClearDialogs();
    Modals.Seen.clear();
    TCommunication* link = Window->Model().ConventionalLink();
    ASSERT_TRUE(Run("Read Panel &Status", [&] {
        return Dialogs.Shown.join(u'\n').contains(QLatin1String("Connected Panel is a Invalid Panel")) && !link->OperationRunning();
    })) << Trace();
    Settle();
    EXPECT_EQ(FileData(File(".STA")), status);
    EXPECT_EQ(FaceplateState(), faceplate);
    EXPECT_EQ(PanelObject()->Version(), version);
    EXPECT_FALSE(Modals.Seen.contains(QStringLiteral("Conventional Panel Status Report"))) << Trace();
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalRefusedStatus,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The modem light after each way a call ends: it has stopped and shows its idle picture, with no
// lamp lit, whatever frame it showed when the call ended.
class ConventionalModemLight : public ConventionalPanelChecks {
protected:
    // The light as the running call left it: two lamps lit.
    void LightTwoLamps()
    {
        TFaceplates& faceplates = Window->Faceplates();
        ASSERT_TRUE(faceplates.ModemTimer()->isActive()) << "the light runs during the call";
        while (faceplates.ModemFrame() != 2)
            faceplates.TimerModemLightTimer();
    }
    void ExpectDarkAndStill(const char* how)
    {
        TFaceplates& faceplates = Window->Faceplates();
        EXPECT_FALSE(faceplates.ModemTimer()->isActive()) << how << Trace();
        EXPECT_EQ(faceplates.ModemFrame(), 0) << how;
    }
};

TEST_P(ConventionalModemLight, EveryEndOfACallLeavesTheLightDarkAndStill)
{
    TCommunication* link = Window->Model().ConventionalLink();
    // Hang Up of the menu and of the communication window.
    for (const bool menu : {true, false}) {
        ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(LightTwoLamps());
        if (menu) {
            ASSERT_NO_FATAL_FAILURE(HangUp());
        } else {
            const int answers = End->Answers;
            Window->CommunicationWindow()->btnHangUp->click();
            ASSERT_TRUE(RunUntil([&] { return End->Answers > answers && !link->AwaitingReply(); })) << Trace();
            RunUntil([] { return false; }, TFormCommunication::ModemHangUpWaitMs + 200);
        }
        ExpectDarkAndStill(menu ? "menu Hang Up" : "window Hang Up");
    }

    // A failure the panel acknowledges the end of.
    End->Panel.AccessCode = QStringLiteral("99990000");
    ClearDialogs();
    ASSERT_TRUE(Run("Read Panel &Status", [&] {
        return Dialogs.Shown.contains(QStringLiteral("Passcode Incorrect")) && End->Panel.Summary().last() == QLatin1String("terminate");
    })) << Trace();
    ASSERT_TRUE(RunUntil([&] { return !link->OperationRunning() && !link->AwaitingReply(); })) << Trace();
    Settle();
    ExpectDarkAndStill("the panel acknowledged the end of a failed session");
    End->Panel.AccessCode = QStringLiteral("12340000");

    // The line lost during a call, then the communication window's Exit.
    ClearDialogs();
    End->Panel.Unanswered = [](const QByteArray& p) { return p.size() > 1 && quint8(p[1]) == 0x82; };
    Trigger("mnuCommunication", "Read Panel &History");
    ASSERT_TRUE(RunUntil([this] { return End->Panel.Summary().last().startsWith(QLatin1String("history")); })) << Trace();
    ASSERT_NO_FATAL_FAILURE(LightTwoLamps());
    PanelSide->close();
    Pair.Stop();
    ASSERT_TRUE(RunUntil([this] { return Dialogs.Shown.join(u'\n').contains(QLatin1String("was lost")); })) << Trace();
    Window->CommunicationWindow()->btnExit->click();
    Settle();
    ExpectDarkAndStill("the line lost, then Exit");
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalModemLight,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
