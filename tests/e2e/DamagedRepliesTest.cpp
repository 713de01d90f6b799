// An addressable panel whose replies are damaged, driven through the program's menus against the
// panel simulator: a log-on reply and a terminate reply that cannot be read end in the program's
// own time-out and retries (no hang), replies with the wrong tag end the read after its retries,
// and a configuration block that cannot be taken fails the
// read with its reason, asks nothing and leaves the project's files as they were.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/support/StrictXml.h"
#include "TestBytes.h"

#include "devices/ConfiguredDevice.h"

#include <QDirIterator>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");
const QString kUnreadable = QStringLiteral("The panel's reply could not be read");

class DamagedReplies : public AddressablePanelFixture {
protected:
    // The status window on screen or a message box holds the text.
    bool Told(const QString& text) const
    {
        return StatusWindowLines().join(QLatin1Char('\n')).contains(text) || Dialogs.Shown.join(QLatin1Char('\n')).contains(text);
    }

    // Every file under the project's folder with its bytes.
    std::map<QString, QByteArray> ProjectFiles() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(ProjectFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = FileBytes(path);
        }
        return files;
    }
};

TEST_F(DamagedReplies, ALogOnReplyThatCannotBeReadIsSentAgainThenTheConnectFails)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    End->Panel.Script[0x86] = sim::Bytes({0x00}); // one data byte, every time
    Trigger("mnuADXCommunication", "Connect");

    // Three sends 15 s apart, then the retry failure.
    ASSERT_TRUE(RunUntil([this] { return Told(QStringLiteral("Retry Failed and Communications Were Aborted")); }, 60000))
        << Trace();
    ASSERT_TRUE(RunUntil([this] { return Quiet(); })) << Trace();
    EXPECT_EQ(Count(0x86), 3) << Trace();
    EXPECT_EQ(Count(0x81), 0) << "no session was started" << Trace();
    EXPECT_TRUE(StatusLines().join(QLatin1Char('\n')).contains(kUnreadable)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

// A panel that answers every request of a read with the tag of the send before: each reply is
// dropped and none counts as an answer, so the request goes out three times and the read ends
// with the retry failure, disconnected. The program runs on a virtual clock.
class WrongTagReplies : public DamagedReplies {
protected:
    void SetUp() override
    {
        DamagedReplies::SetUp();
        Timers = &Clock;
    }
};

TEST_F(WrongTagReplies, EndTheReadAfterTheRetries)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    Trigger("mnuADXCommunication", "Connect");
    ASSERT_TRUE(RunVirtually([this] { return Connected() && !Session()->RequestOutstanding(); }, 10000)) << Trace();
    End->Panel.Requests.clear();
    End->Panel.Faults = std::deque<TFault>(50, TFault::StaleTag);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunVirtually([this] { return Told(QStringLiteral("Retry Failed and Communications Were Aborted")) && Quiet(); },
                             60000))
        << Trace();
    EXPECT_EQ(Count(0x84), 3) << "the panel block's read, sent three times" << Trace();
    EXPECT_EQ(Received().size(), 3u) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

// The read opened its own session; the panel answers its terminate with a reply that cannot be
// read: the terminate's time-out ends the session and the read ends, as after a terminate that
// is not answered (a session error: the data read is kept apart, nothing is asked).
struct TTerminateCase {
    const char* Name;
    QByteArray Reply;
};
void PrintTo(const TTerminateCase& c, std::ostream* os) { *os << c.Name; }

class DamagedTerminate : public DamagedReplies, public ::testing::WithParamInterface<TTerminateCase> {};

TEST_P(DamagedTerminate, EndsTheSessionAtItsTimeOutAndTheReadEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    End->Panel.Script[0x85] = GetParam().Reply;
    Answer(kOverwrite, false);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Count(0x85) > 0; }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { return StatusLines().contains(QStringLiteral("Configuration Upload Complete")); }, 25000))
        << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    const QStringList lines = StatusLines();
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(kUnreadable)) << Trace();
    EXPECT_LT(lines.indexOf(QStringLiteral("Trying to disconnect. Please Wait...")), lines.lastIndexOf(QStringLiteral("Disconnected...")))
        << Trace();
    EXPECT_EQ(Count(0x85), 1) << "the terminate is not sent again" << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(Panel, DamagedTerminate,
                         ::testing::Values(TTerminateCase{"empty", QByteArray()},
                                           TTerminateCase{"one garbage byte", sim::Bytes({0x6B})}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// An IP receiver and a user key block with codes that have no meaning: the read ends as
// complete, and before the overwrite question the status window lists the ignored codes in
// olive under their header.
TEST_F(DamagedReplies, CodesWithoutMeaningAreListedBeforeTheOverwriteQuestion)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Store.Blocks.at({4, 1, 0})[3] = 7;   // Receiver_Type of IP account 1
    Store.Blocks.at({5, 0, 0})[1] = 77;  // User_Key_Function of user key 1
    // The olive lines of the status window when the question is asked.
    QStringList olive;
    Dialogs.Reply = [&](const QString& question) {
        if (question.contains(kOverwrite))
            for (const TStatusLine& line : Window->Model().StatusWindow().Lines())
                if (line.Style == TStatusLineStyle::Warning)
                    olive << line.Text;
        return question.contains(QLatin1String("would you like to connect"));
    };

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    EXPECT_EQ(olive, QStringList({QStringLiteral("Values the panel sent that have no meaning were ignored:"),
                                  QStringLiteral("The panel's OH receiver block 1 gives Receiver Type the code 7."),
                                  QStringLiteral("The panel's user key block 1 gives User Key Function the code 77.")}))
        << Trace();
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete"))) << Trace();
}

// A loop device record whose text holds control characters: the read ends as complete, the text
// keeps what the files can hold (a tab stays) with a blank for each other character, the status
// window lists it with the values ignored, and the read-back file and the merged panel file parse
// in a strict XML reader.
TEST_F(DamagedReplies, ControlCharactersOfADeviceTextBecomeBlanksAndAreListed)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    QByteArray& record = Store.Blocks.at({2, 1, 4});   // the detector at loop 1, address 5
    const QByteArray label = QByteArray("Hall\x14" "East\x1F\x0B\x85" "Door").leftJustified(20, ' ')
                             + QByteArray("Wing\tB").leftJustified(20, ' ') + '\0';
    record.replace(46, 41, label);
    QStringList olive;
    Dialogs.Reply = [&](const QString& question) {
        if (question.contains(kOverwrite)) {
            for (const TStatusLine& line : Window->Model().StatusWindow().Lines())
                if (line.Style == TStatusLineStyle::Warning)
                    olive << line.Text;
            if (QWidget* window = StatusWindowShown())
                SnapshotWidget(*window, QStringLiteral("E2E_CommStatusTextFromPanel"));
        }
        return question.contains(QLatin1String("would you like to connect")) || question.contains(kOverwrite);
    };

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    Settle();
    EXPECT_EQ(olive, QStringList({QStringLiteral("Values the panel sent that have no meaning were ignored:"),
                                  QStringLiteral("The panel's text \"Hall East   Door    Wing\tB\" held characters the "
                                                 "files cannot hold (codes 20, 31, 11, 133); each became a blank.")}))
        << Trace();
    for (const char* extension : {".ACT", ".XML"})
        EXPECT_EQ(StrictXmlFault(File(extension)), QString()) << extension;
    TPropDevice* device = nullptr;
    ASSERT_TRUE(Devices()->FindDevice(1, 5, device)) << "the merged panel";
    EXPECT_EQ(device->Message_Line_1(), QStringLiteral("Hall East   Door"));
    EXPECT_EQ(device->Message_Line_2(), QStringLiteral("Wing\tB"));
}

// The record with the big-endian word put at the offset.
QByteArray WithWord(QByteArray record, int offset, int value)
{
    record[offset] = char(value >> 8);
    record[offset + 1] = char(value);
    return record;
}

// 70 detectors written to loop 1 (more than a read takes in at once); the panel then gives back
// records a read cannot take: an address out of range, models this program does not know (250
// and 0), random bytes, and a second record at the address of an earlier one (which takes its
// place). The read ends as complete; the status window names every record not taken where it
// came (loop, place in the loop, address, model, why) and again, counted, in red at the end;
// the box before the overwrite question says how many were not taken.
TEST_F(DamagedReplies, RecordsAReadCannotTakeAreNamedAndCountedBeforeTheOverwriteQuestion)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    for (int address = 1; address <= 70; ++address)
        ASSERT_NE(AddLoopDevice(1, address, TDeviceModel::Sarna_PHOTO), nullptr) << address;
    Answer(QStringLiteral("Would you like to continue writing to panel?"), true);
    ASSERT_TRUE(WriteThroughMenu()) << Trace();
    ClearDialogs();
    using CD = TConfiguredDevice;
    const auto block = [this](int index) -> QByteArray& { return Store.Blocks.at({2, 1, index}); };
    block(9) = WithWord(block(9), CD::oDeviceAddr, 9520);
    block(29) = WithWord(block(29), CD::oModelType, 250);
    block(48) = WithWord(block(48), CD::oDeviceAddr, 45);
    block(66) = WithWord(block(66), CD::oModelType, 0);
    block(68) = RandomBytes(int(block(68).size()), 0x5EED0042);
    const QByteArray& garbage = block(68);
    const int garbageAddress = (quint8(garbage[CD::oDeviceAddr]) << 8) | quint8(garbage[CD::oDeviceAddr + 1]);
    ASSERT_GT(garbageAddress, 328) << "the random record's address is out of range";
    const QString photo = QString::number(int(TDeviceModel::Sarna_PHOTO));
    const QString record = QStringLiteral("Loop 1, Device Index %1 (address %2, model %3) not taken: %4");
    const QStringList named = {
        record.arg(QStringLiteral("10"), QStringLiteral("9520"), photo, QStringLiteral("its address is not one of 1 to 328.")),
        record.arg(QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("250"),
                   QStringLiteral("its model is no device model of this program.")),
        record.arg(QStringLiteral("45"), QStringLiteral("45"), photo,
                   QStringLiteral("the record at Device Index 49 holds its address too and was taken in its place.")),
        record.arg(QStringLiteral("67"), QStringLiteral("67"), QStringLiteral("0"),
                   QStringLiteral("its model is no device model of this program.")),
        record.arg(QStringLiteral("69"), QString::number(garbageAddress), QString::number(quint8(garbage[CD::oModelType + 1])),
                   QStringLiteral("its address is not one of 1 to 328.")),
    };
    // The red lines of the status window and what the technician was told, when asked.
    QStringList red;
    QStringList toldBefore;
    Dialogs.Reply = [&](const QString& question) {
        if (question == kOverwrite) {
            for (const TStatusLine& line : Window->Model().StatusWindow().Lines())
                if (line.Style == TStatusLineStyle::Error)
                    red << line.Text;
            toldBefore = Dialogs.Shown;
            if (QWidget* window = StatusWindowShown())
                SnapshotWidget(*window, QStringLiteral("E2E_CommStatusRecordsNotTaken"));
        }
        return question.contains(QLatin1String("would you like to connect"));
    };

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Dialogs.Asked.contains(kOverwrite); }, 30000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();

    const QStringList lines = StatusLines();
    for (const QString& line : named)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << Trace();
    EXPECT_EQ(red, QStringList{QStringLiteral("5 device records the panel sent were not taken:")} + named) << Trace();
    EXPECT_LT(lines.lastIndexOf(named.last()), lines.indexOf(QStringLiteral("Read from panel complete"))) << Trace();
    EXPECT_EQ(toldBefore, QStringList{QStringLiteral(
                              "Read from panel complete\n\n5 device records the panel sent were not taken: overwriting "
                              "the CU data with the panel data leaves their devices out. The Communication Status "
                              "window names them.")})
        << Trace();
    // Answered No, the read stays in the actual panel's file: 65 of the 70 devices.
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".ACT"))).count("<Detector "), 65);
}

// A configuration block the program cannot take: the read fails with the reason, the overwrite
// question is not asked, and the project's files stay byte for byte as they were.
struct TBlockCase {
    const char* Name;
    TStoreAndReturnPanel::TKey Block;
    std::function<QByteArray(const QByteArray& good)> Damage;
    const char* Reason;
};
void PrintTo(const TBlockCase& c, std::ostream* os) { *os << c.Name; }

class DamagedBlock : public DamagedReplies, public ::testing::WithParamInterface<TBlockCase> {};

TEST_P(DamagedBlock, FailsTheReadWithTheReasonAndAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    ASSERT_TRUE(Store.Blocks.count(GetParam().Block)) << "written";
    Store.Blocks[GetParam().Block] = GetParam().Damage(Store.Blocks.at(GetParam().Block));
    const std::map<QString, QByteArray> before = ProjectFiles();
    ASSERT_FALSE(before.empty());
    // Were the question asked, Yes would change the project.
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    const QString failed = QStringLiteral("Read from panel failed! ") + QString::fromUtf8(GetParam().Reason);
    ASSERT_TRUE(RunUntil([&] { return Told(failed); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    Settle();

    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_FALSE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete"))) << Trace();
    const std::map<QString, QByteArray> after = ProjectFiles();
    for (const auto& [file, bytes] : before) {
        // The connect's status read keeps the panel's status file up to date.
        if (file.endsWith(QLatin1String(".DLS")))
            continue;
        const auto now = after.find(file);
        EXPECT_TRUE(now != after.end() && now->second == bytes) << file.toStdString() << " changed";
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    Panel, DamagedBlock,
    ::testing::Values(TBlockCase{"DACT of random bytes", {1, 0, 0}, [](const QByteArray&) { return RandomBytes(135, 0x7F4A7C15); },
                                 "The panel's DACT block gives Dialer Mode the code"},
                      TBlockCase{"short DACT", {1, 0, 0}, [](const QByteArray& good) { return good.left(100); },
                                 "The panel's DACT block is incomplete: 100 of its 135 bytes came."},
                      TBlockCase{"short panel block", {0, 0, 0}, [](const QByteArray& good) { return good.left(64); },
                                 "The panel's panel configuration block is incomplete: 64 of its 120 bytes came."},
                      TBlockCase{"short device record", {2, 1, 4}, [](const QByteArray& good) { return good.left(100); },
                                 "The panel's record of the device at loop 1, address 5 is incomplete: 100 of its 247 "
                                 "bytes came."}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
