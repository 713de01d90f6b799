// What a configuration read from an addressable panel leaves behind, driven through the program's
// menus against the store-and-return panel simulator: a read cut off by the panel changes no
// file of the panel, neither at once nor through the panel objects at the exit, on the first read
// of a session as after the panel was opened again; the loop status history reaches its file only
// when a read ends; a request answered on its resend does not fail a read, a write or the read
// of the difference report; a read kept apart because of a link error says so in the status
// window and marks nothing as read; a loop map read that does not end leaves the map as it was.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "TestBytes.h"

#include "app/map/FormMap.h"
#include "core/PropBanner.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");

// A configuration read request (0x84) for a block of that destination (and loop, when given).
std::function<bool(const QByteArray&)> ReadOf(int destination, int loop = -1)
{
    return [destination, loop](const QByteArray& request) {
        return request.size() > 5 && quint8(request[3]) == 0x84 && quint8(request[4]) == destination
            && (loop < 0 || quint8(request[5]) == loop);
    };
}

class ReadBack : public AddressablePanelFixture {
protected:
    void SetUp() override
    {
        AddressablePanelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    }

    // The files a read fills.
    std::map<QString, QByteArray> ReadBackFiles() const
    {
        return {{".ACT", FileBytes(File(".ACT"))}, {".AMP", FileBytes(File(".AMP"))}, {".DLS", FileBytes(File(".DLS"))}};
    }
};

struct TCutCase {
    const char* Name;
    // The panel was written (and so connected) before, then opened again.
    bool OpenedAgain;
    // The request whose reply the panel cuts in half before it closes the connection.
    std::function<bool(const QByteArray&)> CutAt;
};
void PrintTo(const TCutCase& c, std::ostream* os) { *os << c.Name; }

class ReadCutOff : public ReadBack, public ::testing::WithParamInterface<TCutCase> {};

// The panel cuts the read off: what the files held before the read is what they hold while it
// runs (a kill there leaves them so), after it, and after the program has saved its open panels
// at the exit.
TEST_P(ReadCutOff, ChangesNoFileNowNorAtTheExit)
{
    const TCutCase& c = GetParam();
    if (c.OpenedAgain) {
        ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
        ASSERT_NO_FATAL_FAILURE(OpenThePanelAgain());
    }
    const std::map<QString, QByteArray> before = ReadBackFiles();
    ASSERT_FALSE(before.at(".ACT").isEmpty());
    ASSERT_FALSE(before.at(".DLS").isEmpty());
    std::map<QString, QByteArray> whileReading;
    End->HalfReplyThenCloseOn = [&](const QByteArray& request) {
        if (!c.CutAt(request))
            return false;
        whileReading = ReadBackFiles();
        return true;
    };
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return !whileReading.empty(); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();

    EXPECT_EQ(whileReading, before) << "a kill during the read leaves the files as they were";
    EXPECT_EQ(ReadBackFiles(), before);
    Program->Close();
    Settle();
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".ACT"))), WithoutSaveStamp(before.at(".ACT")));
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".AMP"))), WithoutSaveStamp(before.at(".AMP")));
    EXPECT_EQ(FileBytes(File(".DLS")), before.at(".DLS"));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ReadCutOff,
    ::testing::Values(TCutCase{"FirstReadAtTheDialerBlock", false, ReadOf(1)},
                      TCutCase{"FirstReadAtTheFirstIPReceiverBlock", false, ReadOf(4)},
                      TCutCase{"OpenedAgainAtTheDialerBlock", true, ReadOf(1)},
                      TCutCase{"OpenedAgainAtADeviceOfLoop1", true, ReadOf(2, 1)}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A read that ends takes the loop status history the read brought into its file.
TEST_F(ReadBack, AReadThatEndsSavesTheLoopStatusHistory)
{
    const QByteArray before = FileBytes(File(".DLS"));
    ASSERT_TRUE(before.contains("LastUpdate=\"N/A\""));
    Answer(kOverwrite, false);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();

    EXPECT_FALSE(FileBytes(File(".DLS")).contains("LastUpdate=\"N/A\"")) << "the status read at the connect is kept";
}

// Yes to the overwrite while the configuration file cannot be written (a folder stands in its
// place, which stops root too): the box says what was not done, then which file failed and why;
// the panel on show keeps its configuration.
TEST_F(ReadBack, AnOverwriteThatCannotBeStoredSaysWhatWasNotDoneAndWhichFile)
{
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Configured"));
    ASSERT_TRUE(Panel()->SavePanel());
    ASSERT_TRUE(QFile::remove(File(".XML")));
    ASSERT_TRUE(QDir().mkpath(File(".XML") + QStringLiteral("/blocked")));
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet() && !Dialogs.Shown.isEmpty(); })) << Trace();

    const QStringList lines = Dialogs.Shown.constLast().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << Trace();
    EXPECT_EQ(lines[0], QStringLiteral("The CU data was not overwritten with the panel data.")) << Trace();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Cannot write file \"") + QDir::toNativeSeparators(File(".XML"))))
        << Trace();
    EXPECT_TRUE(QFileInfo(File(".XML")).isDir());
    EXPECT_EQ(Panel()->PropBanner()->Line_1(), QStringLiteral("Configured"));
}

// The panel is read again after a read that ended: the actual panel's file ends as the first read
// left it. A third read, cut off at the device of loop 1, changes no file, now nor at the exit.
TEST_F(ReadBack, AReadAgainLeavesWhatTheFirstLeftAndACutOneChangesNoFile)
{
    ASSERT_NE(AddLoopDevice(1, 6, TDeviceModel::Sarna_INPUT), nullptr);
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Answer(kOverwrite, false);
    const auto readThroughMenu = [this] {
        ClearDialogs();
        Trigger("mnuADXCommunication", "Read From Panel");
        return RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000)
            && RunUntil([this] { Settle(); return Quiet(); });
    };
    ASSERT_TRUE(readThroughMenu()) << Trace();
    const QByteArray first = WithoutSaveStamp(FileBytes(File(".ACT")));
    ASSERT_TRUE(first.contains("Sarna_INPUT") && first.contains("Sarna_PHOTO"));

    ASSERT_TRUE(readThroughMenu()) << Trace();
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".ACT"))), first);
    EXPECT_FALSE(first.contains("Aside"));

    const std::map<QString, QByteArray> before = ReadBackFiles();
    ClearDialogs();
    bool cut = false;
    End->HalfReplyThenCloseOn = [&cut](const QByteArray& request) {
        if (!ReadOf(2, 1)(request))
            return false;
        cut = true;
        return true;
    };
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&cut] { return cut; }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_EQ(ReadBackFiles(), before);
    Program->Close();
    Settle();
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".ACT"))), first);
}

// A loop of more devices than a read takes in at once: read through the menu, the actual panel's
// file lists them all, and a second read cut off at a device after the first of them were taken
// in changes no file, now nor at the exit, and leaves the read offered again.
TEST_F(ReadBack, ALoopOfManyDevicesIsReadWholeAndACutInItChangesNoFile)
{
    for (int address = 1; address <= 100; ++address)
        ASSERT_NE(AddLoopDevice(1, address, TDeviceModel::Sarna_PHOTO), nullptr) << address;
    Panel()->PropBanner()->SetLine_1(QStringLiteral("From panel"));
    Answer(QStringLiteral("Would you like to continue writing to panel?"), true);
    ASSERT_TRUE(WriteThroughMenu()) << Trace();
    End->Panel.Requests.clear();
    ClearDialogs();
    Answer(kOverwrite, false);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    const QByteArray first = WithoutSaveStamp(FileBytes(File(".ACT")));
    EXPECT_EQ(first.count("<Detector "), 100);

    const std::map<QString, QByteArray> before = ReadBackFiles();
    ClearDialogs();
    bool cut = false;
    End->HalfReplyThenCloseOn = [&cut](const QByteArray& request) {
        // The 80th device of loop 1 (its index is its address less one).
        if (!ReadOf(2, 1)(request) || request.size() < 8 || quint8(request[6]) != 0 || quint8(request[7]) != 79)
            return false;
        cut = true;
        return true;
    };
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&cut] { return cut; }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_EQ(ReadBackFiles(), before);
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Read From Panel"))->isEnabled());
    Program->Close();
    Settle();
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".ACT"))), first);
}

// A request answered only on its resend: the read runs on the program's virtual clock.
class VirtualTimeRead : public ReadBack {
protected:
    void SetUp() override
    {
        Timers = &Clock;
        AddressablePanelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC, Line()));
    }
    virtual TLine Line() const { return TLine::Tcp; }
};

// The faults for the requests of a session from the first (log-on, status, then the transfer's);
// the request at index `at` gets the fault.
std::deque<TFault> FaultAt(std::size_t at, TFault fault)
{
    std::deque<TFault> faults(at + 1, TFault::None);
    faults[at] = fault;
    return faults;
}

// Holds back the reply to the request at index `at` of the session (counted as the panel sees
// them): it arrives after the link has sent the request again.
std::function<bool(const QByteArray&)> LateAt(std::size_t at)
{
    auto seen = std::make_shared<std::size_t>(0);
    return [seen, at](const QByteArray&) { return (*seen)++ == at; };
}

struct TRetryCase {
    const char* Name;
    TLine Line;
    std::function<void(TPanelEnd&)> Fault;
    // The completion line: olive with the suffix after retries alone, red when a damaged reply
    // was listed as an error.
    const char* Completion;
};
void PrintTo(const TRetryCase& c, std::ostream* os) { *os << c.Name; }

class ReadWithRetries : public VirtualTimeRead, public ::testing::WithParamInterface<TRetryCase> {
protected:
    TLine Line() const override { return GetParam().Line; }
};

// One reply of the read comes only after the link has sent its request again (the dialer
// block's): every block arrived, so the read completes and asks whether its data replaces the
// project's; the box before the question ends the read as the status window does.
TEST_P(ReadWithRetries, CompletesAndAsksWhetherToMerge)
{
    const TRetryCase& c = GetParam();
    c.Fault(*End);
    Answer(kOverwrite, false);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunVirtually([&] { return Dialogs.Asked.contains(kOverwrite); }, 60000)) << Trace();
    ASSERT_TRUE(RunVirtually([this] { return Quiet(); }, 10000)) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("(INFO) Retransmitting . . ."))) << Trace();
    EXPECT_TRUE(StatusLines().contains(QString::fromUtf8(c.Completion))) << Trace();
    EXPECT_FALSE(StatusLines().contains(QStringLiteral("Read from panel failed!"))) << Trace();
    EXPECT_EQ(PanelStatus(), QStringLiteral("Read"));
    // The box before the question says what the status window says.
    EXPECT_EQ(Dialogs.Shown, QStringList{QString::fromUtf8(c.Completion)}) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    Resent, ReadWithRetries,
    ::testing::Values(
        TRetryCase{"DroppedReply", TLine::Tcp, [](TPanelEnd& end) { end.Panel.Faults = FaultAt(3, TFault::NoReply); },
                   "Read from panel complete with Retries!"},
        TRetryCase{"LateReply", TLine::Tcp, [](TPanelEnd& end) { end.HoldReplyOn = LateAt(3); },
                   "Read from panel complete with Retries!"},
        TRetryCase{"WrongTag", TLine::Tcp, [](TPanelEnd& end) { end.Panel.Faults = FaultAt(3, TFault::StaleTag); },
                   "Read from panel complete with Retries!"},
        TRetryCase{"CrcErrorThenAGoodResend", TLine::Serial,
                   [](TPanelEnd& end) { end.Panel.Faults = FaultAt(3, TFault::BadCrc); }, "Read from panel complete"}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A write one of whose requests is answered only on its resend has written every block.
TEST_F(VirtualTimeRead, AWriteWithAResentRequestCompletesWithRetries)
{
    ASSERT_NE(AddLoopDevice(1, 5, TDeviceModel::Sarna_PHOTO), nullptr);
    Answer(QStringLiteral("Would you like to continue writing to panel?"), true);
    End->Panel.Faults = FaultAt(3, TFault::NoReply);

    Trigger("mnuADXCommunication", "Write To Panel");
    ASSERT_TRUE(RunVirtually([this] { return Window->Model().StatusWindow().Completed() && Quiet(); }, 60000)) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Write to panel complete with Retries!"))) << Trace();
    EXPECT_FALSE(StatusLines().contains(QStringLiteral("Write to panel failed!"))) << Trace();
}

// The read of "Difference Report" with a reply that came on the resend shows the report.
TEST_F(VirtualTimeRead, ADifferenceReadWithAResentRequestShowsTheReport)
{
    Answer(QStringLiteral("Do you want to read data from panel?"), true);
    End->Panel.Faults = FaultAt(3, TFault::NoReply);

    Trigger("&Reports", "Difference Report");
    ASSERT_TRUE(RunVirtually([this] { return QFileInfo::exists(File(".ADV")) && Quiet(); }, 60000)) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("(INFO) Retransmitting . . ."))) << Trace();
}

// The read of "Difference Report" cut at its terminate says it failed and, like the read kept
// apart, leaves the loop status history and the panel's "Status" as they were; no report opens.
TEST_F(VirtualTimeRead, ADifferenceReadCutAtItsTerminateSaysItFailed)
{
    const QByteArray history = FileBytes(File(".DLS"));
    const QString status = PanelStatus();
    Answer(QStringLiteral("Do you want to read data from panel?"), true);
    End->CloseOn = [](const QByteArray& request) { return request.size() > 3 && quint8(request[3]) == 0x85; };

    Trigger("&Reports", "Difference Report");
    ASSERT_TRUE(RunVirtually([this] { return Window->Model().StatusWindow().Completed() && Quiet(); }, 60000)) << Trace();
    Settle();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Read from panel failed!"))) << Trace();
    EXPECT_FALSE(StatusLines().contains(QStringLiteral("Read from panel complete"))) << Trace();
    EXPECT_FALSE(QFileInfo::exists(File(".ADV"))) << Trace();
    EXPECT_EQ(FileBytes(File(".DLS")), history);
    EXPECT_EQ(PanelStatus(), status);
}

struct TKeptApartCase {
    const char* Name;
    // Replies the panel leaves out (the link sends their requests again) before it closes the
    // connection at the terminate request.
    std::deque<TFault> Faults;
    const char* Told;
};
void PrintTo(const TKeptApartCase& c, std::ostream* os) { *os << c.Name; }

class ReadKeptApart : public VirtualTimeRead, public ::testing::WithParamInterface<TKeptApartCase> {};

// The panel closes the connection at the read's terminate: the data read is kept in ".ACT" and
// not merged, the status window says so and why, and as the read failed neither the loop status
// history nor the project's "Status" of the panel take anything of it.
TEST_P(ReadKeptApart, TheStatusWindowSaysWhyAndTheStatusFilesStayAsTheyWere)
{
    const TKeptApartCase& c = GetParam();
    const QByteArray history = FileBytes(File(".DLS"));
    const QString status = PanelStatus();
    ASSERT_NE(status, QStringLiteral("Read"));
    End->Panel.Faults = c.Faults;
    End->CloseOn = [](const QByteArray& request) { return request.size() > 3 && quint8(request[3]) == 0x85; };
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    const QString told = QString::fromUtf8(c.Told).arg(PanelName + QStringLiteral(".ACT"));
    ASSERT_TRUE(RunVirtually([&] { return StatusLines().contains(told); }, 60000)) << Trace();
    ASSERT_TRUE(RunVirtually([this] { return Quiet(); }, 10000)) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(StatusWindowLines().contains(told)) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Read from panel failed!"))) << Trace();
    EXPECT_EQ(FileBytes(File(".DLS")), history);
    EXPECT_EQ(PanelStatus(), status);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReadKeptApart,
    ::testing::Values(TKeptApartCase{"CutAtTheTerminate", {},
                                     "The data read from the panel was kept in %1 and not merged into the project because "
                                     "of one communication error."},
                      TKeptApartCase{"AResentReplyThenCutAtTheTerminate", FaultAt(6, TFault::NoReply),
                                     "The data read from the panel was kept in %1 and not merged into the project because "
                                     "of 2 communication errors."}),
    [](const auto& info) { return CaseName(info.param.Name); });

// ---- The loop map's "Retrieve Data" ----

struct TMapEndCase {
    const char* Name;
    // Cancelled in the status window while the request for the loop's second device is out (its
    // reply comes late, with the terminate's); else the panel closes the connection in the middle
    // of that device's reply.
    bool Cancel;
};
void PrintTo(const TMapEndCase& c, std::ostream* os) { *os << c.Name; }

class MapRead : public ReadBack {
protected:
    // Two detectors configured and written, 1/5 and 1/6; a first "Retrieve Data" finds them. What
    // the map said then.
    QStringList MapOfTwoDevices()
    {
        if (!AddLoopDevice(1, 6, TDeviceModel::Sarna_PHOTO))
            return {};
        PanelHoldsItsOwnConfiguration();
        bool clicked = false;
        return WithMap([&](TFormMap& map) {
            return Retrieve(map, clicked) && StatusLines().contains(QStringLiteral("Mapping upload successful")) && Ended();
        });
    }

    // Once true: for the request of the device at address 6 (index 5) of loop 1.
    static std::function<bool(const QByteArray&)> AtTheSecondDevice()
    {
        return [asked = std::make_shared<bool>(false)](const QByteArray& request) {
            const bool second = request.size() > 6 && quint8(request[3]) == 0x97 && quint8(request[4]) == 1
                && ((quint8(request[5]) << 8) | quint8(request[6])) == 5;
            return second && !std::exchange(*asked, true);
        };
    }

    // Opens the loop map from the faceplate, hands it to step until that says it is done, and
    // closes it; what its status bar said then.
    QStringList WithMap(const std::function<bool(TFormMap&)>& step)
    {
        QPushButton* button = Button(*Window, QStringLiteral("Map"));
        if (!button)
            return {QStringLiteral("no Map button")};
        QStringList shown;
        Modals.Handle = [&](QWidget& window) {
            auto* map = qobject_cast<TFormMap*>(&window);
            if (!map)
                return true;
            if (!step(*map))
                return false;
            shown = map->StatusTexts();
            return true;
        };
        button->click();
        Modals.Handle = nullptr;
        Settle();
        return shown;
    }

    // Clicks "Retrieve Data" once it may be clicked; true once clicked.
    static bool Retrieve(TFormMap& map, bool& clicked)
    {
        QPushButton* retrieve = Button(map, QStringLiteral("Retrieve Data"));
        if (!clicked && retrieve && retrieve->isEnabled()) {
            clicked = true;
            retrieve->click();
        }
        return clicked;
    }

    // The read has ended and the technician closed the status window.
    bool Ended()
    {
        if (!Quiet() || !Window->Model().StatusWindow().Completed())
            return false;
        ClickStatusWindowButton(QStringLiteral("&Close"));
        return true;
    }
};

class MapReadNotEnded : public MapRead, public ::testing::WithParamInterface<TMapEndCase> {};

// The technician reads the map, then a second read does not end: the mapping panel's file keeps
// its bytes, the map shows the devices of the first read, and so does the map opened again.
TEST_P(MapReadNotEnded, LeavesTheMappingPanelAndItsFileAsTheyWere)
{
    const TMapEndCase& c = GetParam();
    const QStringList read = MapOfTwoDevices();
    ASSERT_TRUE(read.contains(QStringLiteral("Actual: 2"))) << read.join(QStringLiteral(" | ")).toStdString() << Trace();
    const QByteArray before = FileBytes(File(".AMP"));

    if (c.Cancel) {
        End->HoldReplyOn = AtTheSecondDevice();
        // A device reply whose first byte is no acknowledgement of the terminate.
        QByteArray late = Store.ConfiguredDeviceReply(1, 5, Store.Blocks.at({2, 1, 5}));
        late[0] = 1;
        Store.ActualReplies[{1, 5}] = late;
    } else {
        End->HalfReplyThenCloseOn = AtTheSecondDevice();
    }
    Answer(QStringLiteral("Are you sure that you want to disconnect?"), true);
    bool clicked = false;
    bool cancelled = !c.Cancel;
    const QStringList after = WithMap([&](TFormMap& map) {
        if (!Retrieve(map, clicked))
            return false;
        if (!cancelled) {
            cancelled = End->Holding() && ClickStatusWindowButton(QStringLiteral("&Cancel"));
            return false;
        }
        return Ended();
    });
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Read from panel failed!"))) << Trace();
    EXPECT_EQ(FileBytes(File(".AMP")), before);
    EXPECT_EQ(after, read);
    EXPECT_EQ(WithMap([](TFormMap&) { return true; }), read) << "the map opened again";
    if (c.Cancel) {
        EXPECT_TRUE(StatusLines().contains(QStringLiteral("Disconnected..."))) << Trace();
        EXPECT_FALSE(StatusLines().join(QLatin1Char('\n')).contains(QStringLiteral("(ERROR)")))
            << "the late reply is no panel error" << Trace();
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, MapReadNotEnded,
                         ::testing::Values(TMapEndCase{"CutByThePanel", false}, TMapEndCase{"CancelledWithAReplyOut", true}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The devices accepted on the map before a read that does not end stay reconciled.
TEST_F(MapRead, DevicesAcceptedBeforeAReadThatDoesNotEndStayReconciled)
{
    ASSERT_TRUE(MapOfTwoDevices().contains(QStringLiteral("Actual: 2"))) << Trace();
    Answer(QStringLiteral("Accepting All may result in the modification of expected devices."), true);
    End->HalfReplyThenCloseOn = AtTheSecondDevice();
    bool accepted = false;
    bool clicked = false;
    WithMap([&](TFormMap& map) {
        if (!accepted) {
            QPushButton* accept = Button(map, QStringLiteral("Accept All"));
            accepted = accept && accept->isEnabled();
            if (accepted)
                accept->click();
            return false;
        }
        return Retrieve(map, clicked) && Ended();
    });
    ASSERT_TRUE(accepted) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Read from panel failed!"))) << Trace();
    TADXDeviceStorage* found = TADXDeviceStorage::Of(Window->Model().ActualMapPanel());
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->GetNumDevices(1), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(found->GetDevice(1, i)->Reconciled()) << "device " << i;
}

} // namespace
} // namespace zel::test
