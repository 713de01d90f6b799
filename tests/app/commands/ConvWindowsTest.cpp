// The conventional communication window and the port settings dialog, offscreen: the log limit
// and the hidden access code, what Hang Up and Exit do on a cable and on a modem, and what the
// port dialog writes.

#include "tests/app/WidgetSnapshot.h"
#include "app/commands/FormComport.h"
#include "app/commands/FormCommunication.h"
#include "comm/ConvLinkFixture.h"
#include "core/PropDialer.h"
#include "core/RegIniObj.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

using namespace zel;
using namespace zel::test;

namespace {

using Op = TCommunication::TOperation;

// Show makes the window on the link with the simulated clock, and Start runs an operation through
// it. Waits in the window pass only when a test advances the clock.
class ConvWindow : public ConvLinkBase {
protected:
    void Show(bool cable)
    {
        Settings->SetUseComPort(cable ? TNoYes::Yes : TNoYes::No);
        OpenPanel(ConvPanelKinds[2]);
        Panel->PropDialer()->SetPhone_Number(QStringLiteral("555-0100"));
        Form = std::make_unique<TFormCommunication>(*Link, &Clock);
        // Counts how often the window asks for the modem light to stop, so a test can tell once
        // from twice.
        Form->OnModemLightStop = [this] { ++LightStops; };
        Form->SetPanel(Panel.get());
        Form->show();
    }
    void Start(quint8 op)
    {
        Form->SetCommand(op);
        Form->Dial();
        // The modem's replies are delivered by hand before the panel's answers can flow; on a
        // cable this step falls away.
        if (Settings->UseComPort() == TNoYes::No) {
            Port.Deliver("OK\r\n");
            Port.Deliver("CONNECT 2400\r\n");
        }
        Pump();
    }
    std::unique_ptr<TFormCommunication> Form;
    int LightStops = 0;
};

TEST_F(ConvWindow, ShowsTheOperationWithTheAccessCodeHidden)
{
    Show(true);
    Start(Op::opStatus);
    const QStringList& lines = Form->Log().Lines();
    // An assertion and not an expectation, because the fixed indexes below need these lines to
    // exist.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Command:"));
    // The first three bytes and the closing 7E stay readable; at least six bytes between them must
    // be masked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[7E\\]\\[08\\]\\[86\\](\\[\\*\\*\\]){6,}\\[7E\\]$"))
                    .match(lines[1])
                    .hasMatch())
        << "code and CRC hidden: " << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("Received:"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Status Requested")));
    EXPECT_TRUE(lines.filter(QStringLiteral("[7E][04][81]")).size() == 2) << "status requests shown in full";
    // The code is packed with the digits of each pair swapped: 12 becomes 21 and 34 becomes 43, so
    // 1234 would show as [21][43].
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QLatin1String("[21][43]"))) << "the packed code 1234 never appears";
    // The text box has one block for each log line, so the view and the log have not drifted
    // apart.
    EXPECT_EQ(Form->MemoComm->document()->blockCount(), lines.size());
    EXPECT_FALSE(SnapshotWidget(*Form, QStringLiteral("ConvCommunication")).isEmpty());
}

TEST_F(ConvWindow, KeepsFiveThousandLines)
{
    Show(true);
    for (int i = 1; i <= TConvCommunicationLog::MaxLines + 1; ++i)
        Link->OnInfo(QStringLiteral("line %1").arg(i));
    const QStringList& lines = Form->Log().Lines();
    EXPECT_EQ(lines.size(), TConvCommunicationLog::MaxLines);
    EXPECT_EQ(lines.first(), QStringLiteral("line 2"));
    // The text box is checked separately from the log, as each keeps its own lines and has to drop
    // the same one.
    EXPECT_EQ(Form->MemoComm->document()->blockCount(), TConvCommunicationLog::MaxLines);
    EXPECT_EQ(Form->MemoComm->document()->firstBlock().text(), QStringLiteral("line 2"));
}

TEST_F(ConvWindow, HangUpOnACableSendsOnlyTheTerminate)
{
    Show(true);
    Start(Op::opStatus);
    // The requests so far are counted, so that mid() below leaves only what Hang Up itself sent.
    const size_t before = Sim->Panel.Requests.size();
    // Switched off by hand so that the check below can see Hang Up switch it on again.
    Panel->EnableUpdate(false);
    Form->btnHangUp->click();
    Pump();
    EXPECT_EQ(Sim->Panel.Summary().mid(int(before)), QStringList{QStringLiteral("terminate")});
    // On a cable the terminate ends the session but the line stays open, and there is no modem
    // light to stop.
    EXPECT_TRUE(Link->Connected());
    EXPECT_TRUE(PanelObject()->EnableUpdate());
    EXPECT_EQ(LightStops, 0);
}

TEST_F(ConvWindow, HangUpOnAModemWaitsTwoSecondsThenHangsUp)
{
    Show(false);
    Start(Op::opStatus);
    ASSERT_TRUE(Link->Connected());
    Sim->Panel.Silent = true; // no terminate acknowledgement: only the window hangs up
    Form->btnHangUp->click();
    EXPECT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate"));
    // One millisecond short of the wait the port must still be open; the last millisecond below
    // makes the window hang up.
    Clock.Advance(TFormCommunication::ModemHangUpWaitMs - 1);
    EXPECT_TRUE(Port.IsOpen());
    EXPECT_EQ(LightStops, 0);
    Clock.Advance(1);
    EXPECT_FALSE(Port.IsOpen());
    EXPECT_FALSE(Link->Connected());
    EXPECT_EQ(LightStops, 1);
    EXPECT_EQ(Form->Log().Lines().last(), QStringLiteral("Hang Up"));
}

// The window and the link go in either order. A link that outlives the window (its panel freed
// after the window, which ends the operation and the session) reports into nothing; a window
// that outlives the link (the program closing) leaves it alone, its pending hang-up included.
TEST_F(ConvWindow, TheWindowAndTheLinkGoInEitherOrder)
{
    Show(false);
    // Silence from the start keeps the operation waiting for a reply, so it is still running when
    // the window goes.
    Sim->Panel.Silent = true;
    Start(Op::opStatus);
    ASSERT_TRUE(Link->OperationRunning());
    Form.reset();
    Panel.reset();
    Pump();
    EXPECT_FALSE(Link->OperationRunning());
    EXPECT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate"));

    // A second window on the same link, given no panel. The first never hung up, so LightStops is
    // still 0.
    Form = std::make_unique<TFormCommunication>(*Link, &Clock);
    Form->OnModemLightStop = [this] { ++LightStops; };
    Form->btnHangUp->click();
    // Freed while the hang-up wait that the click started is still pending.
    Link.reset();
    // The fixture's receiver holds a plain pointer to the link and must not keep it once the link
    // is freed.
    Receiver.Link = nullptr;
    Clock.Advance(TFormCommunication::ModemHangUpWaitMs);
    // The wait still runs out and stops the light, only without touching a link.
    EXPECT_EQ(LightStops, 1);
    // These calls have no expectations of their own: they must simply return with no link behind
    // the window.
    Form->SetCommand(Op::opStatus);
    Form->Dial();
    Form->btnHangUpClick();
    Form->btnTerminateClick();
}

TEST_F(ConvWindow, ExitLeavesTheCallUp)
{
    Show(false);
    Start(Op::opStatus);
    const size_t before = Sim->Panel.Requests.size();
    Form->btnExit->click();
    EXPECT_TRUE(Form->Closed());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Sim->Panel.Requests.size(), before);
    EXPECT_TRUE(Link->Connected());
    // Called directly because the window is hidden by now.
    Form->btnHangUpClick();
    EXPECT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate")) << "a later Hang Up still ends the session";
}

// ---- port settings ----

class PortDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        QDir::setCurrent(fSandbox.Home());
        QDir().mkpath(fSandbox.Home());
        QDir::setCurrent(fSandbox.Home());
        // Made once the working folder is the sandbox's own, so the tests keep to their own files.
        Settings = std::make_unique<TPropComPort>();
    }
    // A file that was never written reads as an empty string, which is how the Cancel test sees
    // that nothing was stored.
    QString Ini() const
    {
        QFile file(Settings->IniFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    std::unique_ptr<TPropComPort> Settings;

private:
    TestSandbox fSandbox;
};

TEST_F(PortDialog, DebugIsWrittenAtOnceAndStaysAfterCancel)
{
    // A known start: with the setting off, one click on the box has to turn it on.
    TRegIniObj().SetDebug(false);
    TFormComport dialog(*Settings);
    dialog.show();
    dialog.cbDebug->click();
    dialog.BitBtnCancel->click();
    // Asked of a fresh object after the dialog was cancelled, so the answer does not come from the
    // dialog's own state.
    EXPECT_TRUE(TRegIniObj().Debug());
    EXPECT_TRUE(Ini().isEmpty()) << "Cancel writes nothing else";
}

TEST_F(PortDialog, OkWritesTheThreeSettingsInOrder)
{
    TFormComport dialog(*Settings);
    dialog.show();
    EXPECT_FALSE(dialog.rgComport->isEnabled()) << "disabled while Use COM Port is off";
    dialog.cbUseComPort->click();
    EXPECT_TRUE(dialog.rgComport->isEnabled());
    // Button ids count from 0, so button 2 is COM3, as the file shows below.
    dialog.rgComportButtons->button(2)->click();
    EXPECT_FALSE(SnapshotWidget(dialog, QStringLiteral("PortSettings")).isEmpty());
    dialog.BitBtnOk->click();
    // Splitting on runs of line ends accepts either line-end style, while the order of the entries
    // still counts.
    EXPECT_EQ(Ini().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts),
              (QStringList{"[Communication]", "UseNetwork=No", "UseComport=Yes", "ComPort=COM3"}));
}

TEST_F(PortDialog, UncheckedPortChoiceIsStillWritten)
{
    Settings->SetComPort(TComPort::COM2);
    TFormComport dialog(*Settings);
    dialog.show();
    // Only the network box is clicked; the COM port choice stays disabled and COM2 must still come
    // through OK unchanged.
    dialog.cbUseNetwork->click();
    dialog.BitBtnOk->click();
    EXPECT_EQ(Settings->ComPort(), TComPort::COM2);
    EXPECT_EQ(Settings->UseNetwork(), TNoYes::Yes);
    EXPECT_EQ(Settings->UseComPort(), TNoYes::No);
}

TEST_F(PortDialog, PortBeyondTheListSelectsNothingAndIsKept)
{
    Settings->SetUseComPort(TNoYes::Yes);
    // COM6 has no button in the dialog, so the selection is -1. OK must keep the stored port and
    // not write that -1 over it.
    Settings->SetComPort(TComPort::COM6);
    TFormComport dialog(*Settings);
    dialog.show();
    EXPECT_EQ(dialog.ItemIndex(), -1);
    dialog.BitBtnOk->click();
    EXPECT_EQ(Settings->ComPort(), TComPort::COM6);
}

} // namespace
