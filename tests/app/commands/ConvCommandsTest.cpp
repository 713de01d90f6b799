// The conventional Communication commands against the panel simulator on the conventional
// link's test transport, with the real panel files of a project: the copy taken before a read,
// the difference report and the Overwrite question, the dial checks, rights and Hang Up.

#include "app/commands/ConvCommands.h"
#include "app/mainwindow/PostedMessages.h"
#include "comm/ConvLinkFixture.h"
#include "core/PropRemoteModule.h"

#include <QDir>
#include <QFile>

using namespace zel;
using namespace zel::test;

namespace {

using Op = TCommunication::TOperation;

// Empty bytes come back both for an empty file and for one that cannot be opened, so a comparison
// says something only when the other side is known to hold data.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test opens a panel, may load the simulator with other data, then clicks a command. The
// hooks write what the commands ask for into the fields below, and the tests read those fields
// afterwards.
class ConvCommands : public ConvLinkBase {
protected:
    void SetUp() override
    {
        ConvLinkBase::SetUp();
        // The modem is the starting point; tests that want the cable switch the setting
        // themselves.
        Settings->SetUseComPort(TNoYes::No);
    }

    // A panel of the kind named "P" on the modem (the simulator answers the modem's dial).
    void Open(const ConvPanelKind& kind)
    {
        // Kept for the ReopenPanel hook, which needs the kind's type to load the file again.
        Kind = kind;
        OpenPanel(kind, "P");
        Panel->SetPanelName(QStringLiteral("P"));
        Panel->PropDialer()->SetPhone_Number(QStringLiteral("5550100"));
        Panel->PropBanner()->SetLine_1(QStringLiteral("Lobby"));
        // "Lobby" and the phone number are on disk from here on; later changes made through the
        // setters stay in memory until something saves.
        ASSERT_TRUE(Panel->SavePanel());
        MakeCommands();
    }

    // The hooks capture this fixture and look at its members when called, so a test can change
    // Authority or Settings after the commands are made and the next click sees the new value.
    void MakeCommands()
    {
        TConvCommandHooks hooks;
        // The panel is fetched on each call because ReopenPanel replaces the object; a stored
        // pointer would dangle after that.
        hooks.Panel = [this] { return Panel.get(); };
        hooks.Authority = [this] { return Authority; };
        // Nothing is queued: the offset is only recorded, and the test itself calls the handler
        // that the message would have reached.
        hooks.Post = [this](int offset) { Posted.push_back(offset); };
        hooks.ModemLight = [this](bool on) { ModemLight = on; };
        hooks.InspectorVisible = [this](bool visible) { Calls << (visible ? "inspector shown" : "inspector hidden"); };
        // Plays the communication window's part: it hands the link the panel and the command,
        // dials, and lets the simulator answer before the click returns.
        hooks.StartCommunication = [this](TPanelBase* panel, quint8 command) {
            // Sampled before the dial, since the exchange below runs on and the flag may have
            // changed again by the time the test looks.
            UpdatesOffAtDial = !Panel->PropBanner()->EnableUpdate();
            WindowVisible = true;
            Link->SetPanel(panel);
            Link->SetCommand(command);
            Link->Dial();
            // On the modem the link waits for the modem's own replies, so they are fed in by hand,
            // first the OK and then the connection. A cable has no modem to answer.
            if (Settings->UseComPort() == TNoYes::No) {
                Port.Deliver("OK\r\n");
                Port.Deliver("CONNECT 2400\r\n");
            }
            // The exchange runs here, which is why the tests can look at Posted straight after a
            // click.
            Pump();
        };
        hooks.CommunicationVisible = [this](bool visible) { WindowVisible = visible; };
        // Assigning to Panel releases the previous object, so pointers or references taken from
        // the old panel must not be used after this hook has run.
        hooks.ReopenPanel = [this]() -> TPanelBase* {
            Panel = ConvPanelFiles::Open<TConvFamilyPanel>(Kind.type, Files().GetPanelFileName(QStringLiteral("P")));
            // The file names in the report hook are built from the panel's name, so the reopened
            // panel is given it as Open did.
            Panel->SetPanelName(QStringLiteral("P"));
            return Panel.get();
        };
        hooks.OpenDifferenceReport = [this](TPanelBase& panel) {
            // The report sees the data read on disk and the copy from before the read.
            Calls << "difference report";
            // Both files are looked at while the report is being opened, because the answer to the
            // Overwrite question comes later and can change the panel's file.
            ReportSawRead = FileBytes(Files().GetPanelFileName(panel.GetPanelName())).contains("Station 12");
            ReportSawCopy = FileBytes(Files().GetOrigPanelFileName(panel.GetPanelName())).contains("Lobby");
        };
        hooks.OpenHistoryReport = [this](TPanelBase&) { Calls << "history report"; };
        hooks.OpenStatusReport = [this](TPanelBase&) { Calls << "status report"; };
        hooks.RefreshRemoteModuleLabels = [this] { Calls << "remote module labels"; };
        hooks.BringToFront = [this] { Calls << "to front"; };
        hooks.WriteDone = [this] { Calls << "tree rebuilt"; };
        // The hooks are moved into the commands, so every hook has to be set before this line.
        Commands = std::make_unique<TConvCommands>(*Link, *Settings, Dialogs, std::move(hooks));
    }

    // The panel holds "Station 12" (and the project "Lobby"): a read brings the panel's line.
    void LoadSimulatorWithStation12()
    {
        // The line is set in memory only and the write command carries it to the simulator.
        Panel->PropBanner()->SetLine_1(QStringLiteral("Station 12"));
        Commands->mnuWritePanelDialerClick();
        // The WriteDone hook being the last call shows that the write came to its end; without it
        // the simulator would not be known to hold the line.
        ASSERT_EQ(Calls.last(), QStringLiteral("tree rebuilt"));
        // Puts the project back, in memory and on disk, so the two sides now differ: "Lobby" here,
        // "Station 12" in the simulator.
        Panel->PropBanner()->SetLine_1(QStringLiteral("Lobby"));
        ASSERT_TRUE(Panel->SavePanel());
        // The calls of this write are dropped, so a test that compares the whole list sees only
        // those of its own read.
        Calls.clear();
    }

    // The read and its completion message, the panel's remote modules and versions as read.
    void ReadAndFinish(bool overwrite)
    {
        Commands->mnuReadPanelDialerClick();
        // Exactly one message is expected. Posted is not cleared after the simulator is loaded, so
        // this also requires that the write posted nothing.
        ASSERT_EQ(Posted, std::vector<int>{PostedMessage::ConvReadDone});
        EXPECT_TRUE(UpdatesOffAtDial) << "the panel's updates are off from the start of the read";
        // These values are set by hand between the read and its completion, as if the read had
        // brought them. They give the No answer something besides the banner to undo.
        Panel->PropRemoteModule()->SetRSI_A(TRemoteModule::Present);
        PanelObject()->SetVersion(QStringLiteral("4.20"));
        PanelObject()->SetRevision_Level(QStringLiteral("7"));
        PanelObject()->SetDialer_Version(QStringLiteral("2.1"));
        // The answer has to be in place first, because the question is asked inside the completion
        // handler.
        Dialogs.Answer = overwrite;
        Commands->WMConvReadDone();
    }

    // "Station 12" is looked for first, so it wins if a file holds both texts. With neither the
    // result is a null string, which equals none of the expected lines.
    QString BannerOnDisk() const
    {
        const QByteArray bytes = FileBytes(Files().GetPanelFileName(QStringLiteral("P")));
        return bytes.contains("Station 12") ? QStringLiteral("Station 12")
               : bytes.contains("Lobby")    ? QStringLiteral("Lobby")
                                            : QString();
    }

    ConvPanelKind Kind{};
    // An Editor may run the commands; the rights test lowers this after opening the panel.
    TAuthority Authority = TAuthority::Editor;
    std::unique_ptr<TConvCommands> Commands;
    // Message offsets in the order they were posted, compared as a whole list so that an extra
    // message fails too.
    std::vector<int> Posted;
    QStringList Calls;
    bool ModemLight = false;
    bool WindowVisible = false;
    // This flag and the two report flags start as false and are set only inside hooks, so finding
    // one true also proves that its hook ran.
    bool UpdatesOffAtDial = false;
    bool ReportSawRead = false;
    bool ReportSawCopy = false;
};

TEST_F(ConvCommands, ReadTakesTheCopyShowsTheDifferenceAndYesKeepsTheDataRead)
{
    Open(ConvPanelKinds[2]);
    LoadSimulatorWithStation12();
    // The answer is Yes: the file went from "Lobby" to the data read, and "Lobby" survives only in
    // the copy.
    ReadAndFinish(true);
    EXPECT_TRUE(QFile::exists(Files().GetOrigPanelFileName(QStringLiteral("P"))));
    EXPECT_TRUE(ReportSawRead && ReportSawCopy) << "the report compares the data read with the copy";
    EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("Overwrite CU data with panel data?")});
    EXPECT_EQ(BannerOnDisk(), QStringLiteral("Station 12"));
    // The comparison is on the text alone; trimmed() drops blanks at either end of the line.
    EXPECT_EQ(Panel->PropBanner()->Line_1().trimmed(), QStringLiteral("Station 12"));
    EXPECT_TRUE(Panel->PropBanner()->EnableUpdate());
    EXPECT_TRUE(WindowVisible) << "the communication window shows again";
    // The order counts as well as the content. Since the list was cleared after the loading write,
    // both "inspector hidden" entries belong to the read and its completion, and nothing shows the
    // inspector again.
    EXPECT_EQ(Calls, (QStringList{"inspector hidden", "inspector hidden", "difference report", "remote module labels",
                                  "to front"}));
}

// No: the panel's file is as it was, byte for byte, and the panel holds what it held before the
// read; nothing the read brought stays, its remote modules and versions neither.
TEST_F(ConvCommands, NoLeavesThePanelAndItsFileAsTheyWere)
{
    Open(ConvPanelKinds[8]);
    LoadSimulatorWithStation12();
    // Taken after the loader saved "Lobby", so this is the file as the read finds it.
    const QByteArray before = FileBytes(Files().GetPanelFileName(QStringLiteral("P")));
    // The remote module and the versions are noted before ReadAndFinish overwrites them with
    // Present, 4.20, 7 and 2.1.
    const TRemoteModule rsi = Panel->PropRemoteModule()->RSI_A();
    const QStringList versions = {PanelObject()->Version(), PanelObject()->Revision_Level(), PanelObject()->Dialer_Version()};
    ReadAndFinish(false);
    EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("Overwrite CU data with panel data?")});
    EXPECT_EQ(FileBytes(Files().GetPanelFileName(QStringLiteral("P"))), before);
    EXPECT_EQ(Panel->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
    // Memory and file must agree after No, or the next save would bring back part of what was
    // refused.
    EXPECT_FALSE(Panel->HasUnsavedChanges());
    EXPECT_EQ(Panel->PropRemoteModule()->RSI_A(), rsi);
    EXPECT_EQ((QStringList{PanelObject()->Version(), PanelObject()->Revision_Level(), PanelObject()->Dialer_Version()}),
              versions);
    EXPECT_TRUE(Panel->PropBanner()->EnableUpdate());
}

// The panel's file changed by hand before the read, and nobody there to settle it: the data read
// is not written over it and nothing is asked; the file stays byte for byte, the panel as before.
TEST_F(ConvCommands, AFileChangedOnDiskIsNeverWrittenOverUnasked)
{
    Open(ConvPanelKinds[2]);
    LoadSimulatorWithStation12();
    const QString file = Files().GetPanelFileName(QStringLiteral("P"));
    // Only the file says "Basement"; the open panel still holds "Lobby", and that difference is
    // what the read has to notice.
    QByteArray changed = FileBytes(file);
    changed.replace("Lobby", "Basement");
    {
        // The inner block closes the file before the read begins, so the changed bytes are on disk
        // and not in a buffer.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed);
    }
    // The answer is set to Yes on purpose: if the question were asked after all, the data read
    // would be kept and the checks below would fail.
    ReadAndFinish(true);
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join(u'|').toStdString();
    EXPECT_EQ(FileBytes(file), changed);
    EXPECT_EQ(Panel->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
    EXPECT_TRUE(Panel->PropBanner()->EnableUpdate());
    // The Hidden filter is needed because names that begin with a dot are otherwise left out of
    // the listing, and the check would pass whatever was there.
    EXPECT_TRUE(QDir(Folder).entryList({QStringLiteral(".keeping-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// What was typed before the read is saved as the read begins: the file then holds it, and No
// leaves it there.
TEST_F(ConvCommands, ATypedChangeIsSavedAsTheReadBegins)
{
    Open(ConvPanelKinds[2]);
    LoadSimulatorWithStation12();
    Panel->PropBanner()->SetLine_2(QStringLiteral("Typed"));
    ASSERT_TRUE(Panel->HasUnsavedChanges());
    // Answering No restores the state from after the save at the start of the read, so "Typed" has
    // to be found in both the file and the panel.
    ReadAndFinish(false);
    EXPECT_TRUE(FileBytes(Files().GetPanelFileName(QStringLiteral("P"))).contains("Typed"));
    EXPECT_EQ(Panel->PropBanner()->Line_2().trimmed(), QStringLiteral("Typed"));
    EXPECT_FALSE(Panel->HasUnsavedChanges());
}

TEST_F(ConvCommands, WithoutPhoneNumberNothingIsTouched)
{
    Open(ConvPanelKinds[2]);
    // The number is cleared in memory only, while the file still has 5550100. Equal bytes at the
    // end therefore also show that the refused command did not save the panel.
    Panel->PropDialer()->SetPhone_Number(QString());
    const QByteArray before = FileBytes(Files().GetPanelFileName(QStringLiteral("P")));
    Commands->mnuReadPanelDialerClick();
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Please enter phone number")});
    EXPECT_FALSE(QFile::exists(Files().GetOrigPanelFileName(QStringLiteral("P"))));
    EXPECT_TRUE(Panel->PropBanner()->EnableUpdate());
    EXPECT_FALSE(ModemLight);
    EXPECT_FALSE(WindowVisible);
    EXPECT_TRUE(Sim->Panel.Requests.empty());
    EXPECT_EQ(FileBytes(Files().GetPanelFileName(QStringLiteral("P"))), before);
}

// A plain panel is always dialled by modem; a Vox panel may use the cable.
struct DialCase {
    const char* name;
    // Index into ConvPanelKinds: 2 is the plain panel of these rows and 8 the Vox panel.
    int kind;
    bool comPortBefore;
    // The setting is checked after the call because CanDial may change it.
    TNoYes comPortAfter;
    bool refused;   // no phone number: only the cable lets it dial
};
// Googletest finds this overload by its name and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.name; }

class ConvDialChecks : public ConvCommands, public ::testing::WithParamInterface<DialCase> {};

TEST_P(ConvDialChecks, ComPortAndPhoneNumber)
{
    const DialCase& c = GetParam();
    Open(ConvPanelKinds[c.kind]);
    // No row has a phone number, so the outcome depends on the line alone. Kind 2 on the cable
    // ends on the modem and is refused; kind 8 keeps the cable and may dial; kind 8 on the modem
    // is refused.
    Panel->PropDialer()->SetPhone_Number(QString());
    Settings->SetUseComPort(c.comPortBefore ? TNoYes::Yes : TNoYes::No);
    EXPECT_EQ(Commands->CanDial(*Panel), !c.refused);
    EXPECT_EQ(Settings->UseComPort(), c.comPortAfter);
    EXPECT_EQ(Dialogs.Shown.contains(QStringLiteral("Please enter phone number")), c.refused);
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, ConvDialChecks,
                         ::testing::Values(DialCase{"plain_panel_on_the_cable_is_forced_to_the_modem", 2, true,
                                                    TNoYes::No, true},
                                           DialCase{"vox_panel_keeps_the_cable", 8, true, TNoYes::Yes, false},
                                           DialCase{"vox_panel_on_the_modem_needs_a_number", 8, false, TNoYes::No,
                                                    true}),
                         [](const ::testing::TestParamInfo<DialCase>& info) { return std::string(info.param.name); });

TEST_F(ConvCommands, StatusAndHistoryOpenTheirReportsOnce)
{
    Open(ConvPanelKinds[5]);
    struct {
        // Pointers to members let one loop drive both pairs: the click that starts the reading,
        // the message it should post, and the handler for that message.
        void (TConvCommands::*command)();
        int message;
        void (TConvCommands::*done)();
        const char* report;
    } rows[] = {{&TConvCommands::mnuReadPanelStatusClick, PostedMessage::ConvStatusUploaded,
                 &TConvCommands::WMConvStatusUploaded, "status report"},
                {&TConvCommands::mnuReadPanelHistoryClick, PostedMessage::ConvHistoryUploaded,
                 &TConvCommands::WMConvHistoryUploaded, "history report"}};
    for (const auto& row : rows) {
        // Cleared for each row; otherwise the second row would still find the message and the
        // report of the first.
        Posted.clear();
        Calls.clear();
        (Commands.get()->*row.command)();
        EXPECT_TRUE(ModemLight);
        ASSERT_EQ(Posted, std::vector<int>{row.message}) << row.report;
        (Commands.get()->*row.done)();
        EXPECT_TRUE(Calls.contains(QLatin1String(row.report))) << row.report;
        // An event without a handler converts to false. Left set, it could be called by a later
        // operation that has nothing to do with this report.
        EXPECT_FALSE(Link->OnUpLoad) << "the upload event is cleared afterwards";
        EXPECT_TRUE(WindowVisible);
    }
}

TEST_F(ConvCommands, VisitorRunsNoCommand)
{
    Open(ConvPanelKinds[2]);
    // Set after Open, so the panel itself is in order and the right is the only reason left to
    // refuse.
    Authority = TAuthority::Visitor;
    for (auto command : {&TConvCommands::mnuReadPanelDialerClick, &TConvCommands::mnuWritePanelDialerClick,
                         &TConvCommands::mnuReadPanelStatusClick, &TConvCommands::mnuReadPanelHistoryClick,
                         &TConvCommands::mnuChangeAccessCodeClick})
        (Commands.get()->*command)();
    EXPECT_TRUE(Sim->Panel.Requests.empty());
    EXPECT_FALSE(QFile::exists(Files().GetOrigPanelFileName(QStringLiteral("P"))));
    EXPECT_FALSE(ModemLight);
    EXPECT_FALSE(WindowVisible);
}

TEST_F(ConvCommands, PasscodeChangeReachesThePanel)
{
    Open(ConvPanelKinds[2]);
    Commands->mnuChangeAccessCodeClick();
    // The summary entries are joined into one text, so the write is found wherever it stands in
    // the session.
    EXPECT_TRUE(Sim->Panel.Summary().join(' ').contains(QLatin1String("write 1@112")))
        << Sim->Panel.Summary().join(' ').toStdString();
}

TEST_F(ConvCommands, HangUpWhenIdleStopsTheLightAndHidesTheWindow)
{
    Open(ConvPanelKinds[2]);
    // Both are switched on by hand to look like the remains of a call; no dial has been made, so
    // the command has only the display to put back.
    ModemLight = true;
    WindowVisible = true;
    Commands->mnuHangUpClick();
    EXPECT_FALSE(ModemLight);
    EXPECT_FALSE(WindowVisible);
    EXPECT_TRUE(Sim->Panel.Requests.empty()) << "nothing is sent without a session";
}

} // namespace

// A message the link posted (the panel acknowledged the end of the session) that arrives after
// the link was freed (the program closing) finds no link and does nothing.
TEST_F(ConvCommands, ALinkMessageThatArrivesAfterTheLinkHasGoneIsDropped)
{
    Settings->SetUseComPort(TNoYes::Yes);
    OpenPanel(ConvPanelKinds[7]);
    // The fixture's own link goes first, because the new one works on the same port, clock and
    // dialogs.
    Link.reset();
    // Declared outside the link's lifetime: the receiver has to be alive when the queued message
    // is delivered, after the link has gone.
    TConvLinkEvents events;
    TCommunication::TServices services;
    services.Port = &Port;
    services.AnswerPort = &AnswerPort;
    services.Timers = &Clock;
    services.Dialogs = &Dialogs;
    services.Receiver = &events;
    services.Settings = Settings.get();
    auto link = std::make_unique<TCommunication>(services);
    // The clock is a simulated one, so the wait for the port set-up passes only when the test
    // moves it.
    Clock.Advance(TCommunication::PortSetUpWaitMs);
    link->SetPanel(Panel.get());
    link->SetCommand(Op::opStatus);
    link->Dial();
    // Goes on until the simulator has nothing left to deliver. Advance(0) lets timers that are
    // already due run without moving the time.
    while (Sim->DeliverPending())
        Clock.Advance(0);
    link->TerminateCommunications();
    while (Sim->DeliverPending())
        Clock.Advance(0);
    // This check and the next make sure that the acknowledgement has been handled before the link
    // is freed; otherwise there would be no late message to test.
    ASSERT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate"));
    ASSERT_FALSE(link->AwaitingReply()) << "the acknowledgement has come and its message is posted";
    link.reset();
    // Delivers only what is queued for this receiver, which is the moment the message meets the
    // freed link.
    QCoreApplication::sendPostedEvents(&events);
    EXPECT_TRUE(Port.IsOpen()) << "nothing hung up the line the freed link left";
}
