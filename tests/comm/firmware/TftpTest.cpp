// The firmware TFTP server: request parsing, the way a requested name leads to a file of the
// firmware folder (and nowhere else), transfers to the real tftp-hpa client over loopback, the
// six states and the return to "Listening..." after 60 seconds.

#include "TestSandbox.h"
#include "tests/support/PanelSimulator.h"
#include "comm/firmware/FirmwareFolder.h"
#include "comm/firmware/FirmwareTransfer.h"
#include "comm/firmware/TftpPacket.h"
#include "comm/firmware/TftpServer.h"
#include "core/RegIniObj.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

using namespace zel;
using namespace zel::test;

namespace {

// Builds a TFTP packet: the opcode in two bytes, high byte first, then each part with a
// terminating zero. The zero is added by hand because appending a C string leaves it out.
// Datagram({"x", "octet"}, 1) gives 00 01, "x", 00, "octet", 00, which is 10 bytes.
QByteArray Datagram(std::initializer_list<const char*> parts, quint16 opcode)
{
    QByteArray out;
    out += char(opcode >> 8);
    out += char(opcode & 0xFF);
    for (const char* part : parts) {
        out += part;
        out += '\0';
    }
    return out;
}

TEST(TftpPacket, RequestParsing)
{
    // The option pair after the mode must not stop the name and mode from being read.
    const auto rrq = tftp::ParseRequest(Datagram({"fw/Image.bin", "octet", "blksize", "1428"}, 1));
    ASSERT_TRUE(rrq);
    EXPECT_EQ(rrq->Opcode, tftp::opRRQ);
    EXPECT_EQ(rrq->FileName, QByteArray("fw/Image.bin"));
    EXPECT_EQ(rrq->Mode, QByteArray("octet"));
    EXPECT_EQ(tftp::ParseRequest(Datagram({"x", "netascii"}, 2))->Opcode, tftp::opWRQ);
    // Refused: other opcodes, empty name or mode, missing terminators, too short.
    EXPECT_FALSE(tftp::ParseRequest(Datagram({"x", "octet"}, 3)));
    EXPECT_FALSE(tftp::ParseRequest(Datagram({"", "octet"}, 1)));
    EXPECT_FALSE(tftp::ParseRequest(Datagram({"x", ""}, 1)));
    // The length is passed because the data starts with a zero byte, where a plain C string would
    // end. The 12 bytes are 2 of opcode, 4 of name, 1 zero and 5 of mode, so the mode has no
    // terminator.
    EXPECT_FALSE(tftp::ParseRequest(QByteArray("\0\1name\0octet", 12)));
    EXPECT_FALSE(tftp::ParseRequest(QByteArray("\0\1name", 6)));
    EXPECT_FALSE(tftp::ParseRequest(QByteArray("\0\1", 2)));
    EXPECT_FALSE(tftp::ParseRequest(QByteArray()));
    // Opcode 4 is an acknowledgement, and its block number is read high byte first: bytes 1 and 2
    // give 0x0102, or 258. With one byte of the number missing there is no result.
    EXPECT_EQ(tftp::ParseAck(QByteArray("\0\4\1\2", 4)), std::optional<quint16>(0x0102));
    EXPECT_FALSE(tftp::ParseAck(QByteArray("\0\4\1", 3)));
}

// A firmware folder with an image, a subfolder, a file beside the folder and a link out.
class FirmwareFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fRoot.isValid());
        Folder = fRoot.filePath(QStringLiteral("fw"));
        ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("/sub")));
        Write(Folder + QStringLiteral("/Image.bin"), "image");
        Write(Folder + QStringLiteral("/sub/Inner.bin"), "inner");
        Write(fRoot.filePath(QStringLiteral("x")), "outside");
        // This link lies inside the folder but its target does not, so checking the requested name
        // alone would not be enough to refuse it.
        ASSERT_TRUE(QFile::link(fRoot.filePath(QStringLiteral("x")), Folder + QStringLiteral("/Escape.bin")));
        // A relative target is resolved from the link's own directory, so this one stays inside
        // the folder.
        ASSERT_TRUE(QFile::link(QStringLiteral("Image.bin"), Folder + QStringLiteral("/Alias.bin")));
    }
    // Replaces any earlier content, which lets a test reuse Image.bin. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker keeps a refusal apart from an empty file, which would read as an empty array.
    QByteArray Serve(const QString& name) const
    {
        auto file = OpenFirmwareFile(Folder, name);
        return file ? file->readAll() : QByteArray("<refused>");
    }

    QTemporaryDir fRoot;
    QString Folder;
};

TEST_F(FirmwareFolderTest, NamesThatLeadToTheImage)
{
    // Both kinds of slash separate directories, letter case is ignored, and the directories in
    // front do not have to exist: "a/b\\c/image.BIN" still ends at Image.bin.
    for (const char* name : {"Image.bin", "fw/Image.bin", "fw\\Image.bin", "IMAGE.BIN", "a/b\\c/image.BIN",
                             "/Image.bin", "Alias.bin"})
        EXPECT_EQ(Serve(QString::fromLatin1(name)), QByteArray("image")) << name;
}

TEST_F(FirmwareFolderTest, NamesThatNeverReadOutsideTheFolder)
{
    // The file x does exist one level above the folder, so joining "../x" to the folder path would
    // return "outside". The list also covers names without a last part, a subfolder, a link that
    // leads out and control characters.
    for (const char* name : {"../x", "..\\x", "/etc/passwd", "..", ".", "", "fw/", "sub", "Escape.bin",
                             "Missing.bin", "Image.bin\n", "Im\x01age.bin", "../fw/../x"})
        EXPECT_EQ(Serve(QString::fromLatin1(name)), QByteArray("<refused>")) << name;
    // An empty folder setting must not fall back to the current directory.
    EXPECT_FALSE(OpenFirmwareFile(QString(), QStringLiteral("Image.bin")));
    EXPECT_FALSE(OpenFirmwareFile(Folder + QStringLiteral("/none"), QStringLiteral("Image.bin")));
}

TEST_F(FirmwareFolderTest, TheFileIsOpenedReadOnly)
{
    auto file = OpenFirmwareFile(Folder, QStringLiteral("image.bin"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->openMode(), QIODevice::ReadOnly);
}

// The firmware dialog's model on loopback, with the real tftp-hpa client.
class FirmwareServer : public FirmwareFolderTest {
protected:
    // The folder setting is written before the model is created, so the model starts with it. The
    // callbacks are set before Open so that no notification after it is lost. If the client is
    // missing, the skip returns early and Model stays null.
    void SetUp() override
    {
        FirmwareFolderTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("tftp")).isEmpty())
            GTEST_SKIP() << "tftp-hpa is not installed (scripts/deps.sh)";
        TRegIniObj().SetFirmwarePath(Folder);
        Model = std::make_unique<TFirmwareTransfer>(&Dialogs, &Clock);
        // Port 0 lets the system choose a free port, which needs no privileges and avoids clashes.
        // ListeningPort then tells the client where to connect.
        Model->SetPort(0);
        Model->SetListenAddress(QStringLiteral("127.0.0.1"));
        Model->OnStateChanged = [this] { States.push_back(Model->State()); };
        Model->OnPlaySound = [this](const QString& sound) { Sounds << sound; };
        ASSERT_TRUE(Model->Open());
        ASSERT_NE(Model->ListeningPort(), 0);
    }
    // Model is null when SetUp skipped or stopped early. It is reset here because States and
    // Sounds are declared after it and would otherwise be destroyed first, while its callbacks
    // still refer to them.
    void TearDown() override
    {
        if (Model)
            Model->Close();
        Model.reset();
    }

    // Runs the tftp client with the command while the event loop serves it.
    QString Client(const QString& command)
    {
        QProcess process;
        // Downloads land in the root, beside the firmware folder, so they cannot overwrite the
        // file being served.
        process.setWorkingDirectory(fRoot.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The command must come last, after -c. It is split at single spaces, so file names with
        // spaces cannot be used here.
        const QStringList arguments = QStringList{QStringLiteral("-m"), QStringLiteral("octet"),
                                                  QStringLiteral("127.0.0.1"), QString::number(Model->ListeningPort()),
                                                  QStringLiteral("-c")}
            + command.split(QLatin1Char(' '));
        process.start(QStringLiteral("tftp"), arguments);
        EXPECT_TRUE(process.waitForStarted(5000));
        // The server runs in this same thread, so a blocking wait for the process would keep it
        // from answering. The event loop serves both, for at most two minutes.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        // A quick client may have finished before the signal was connected. Entering the loop then
        // would wait for the full timeout.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        EXPECT_EQ(process.state(), QProcess::NotRunning) << "tftp did not finish";
        // The client may exit while its last packet is still queued here. Handling it now brings
        // the model's state up to date before the test checks it.
        QCoreApplication::processEvents();
        return QString::fromLocal8Bit(process.readAll());
    }

    QByteArray Received(const QString& name) const
    {
        QFile file(fRoot.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // The i / 251 term breaks the repetition every 256 bytes that i * 7 alone would have: byte 0
    // is 0, while byte 256 is (1792 + 1) & 0xFF = 1. Neighbouring 512-byte blocks therefore
    // differ, and a lost or repeated block shows up in the comparison.
    static QByteArray Pattern(int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        return bytes;
    }

    TestSandbox fSettings;
    TVirtualClock Clock;
    TTestDialogs Dialogs;
    std::unique_ptr<TFirmwareTransfer> Model;
    std::vector<int> States;
    QStringList Sounds;
};

TEST_F(FirmwareServer, GetOf1000And1024BytesArrivesIdentical)
{
    // A block shorter than 512 bytes ends a transfer. 1000 bytes end with a block of 488, while
    // 1024 and 512 are exact multiples and need an extra empty block. An empty file is a single
    // empty block.
    for (const int size : {1000, 1024, 0, 512}) {
        const QByteArray image = Pattern(size);
        Write(Folder + QStringLiteral("/Image.bin"), image);
        States.clear();
        const QString output = Client(QStringLiteral("get Image.bin got.bin"));
        EXPECT_EQ(Received(QStringLiteral("got.bin")), image) << size << " " << output.toStdString();
        EXPECT_EQ(States, (std::vector<int>{1, 1, 4})) << size;
        EXPECT_EQ(Model->StateText(), QStringLiteral("Transfer completed successfully"));
        EXPECT_FALSE(Model->TransferInProgress());
    }
    // Sounds is not cleared between the sizes, so these are the first sound of the first transfer
    // and the last sound of the last one.
    EXPECT_EQ(Sounds.first(), QStringLiteral("DeviceConnect"));
    EXPECT_EQ(Sounds.last(), QStringLiteral("SystemAsterisk"));
    // The timers run on the virtual clock, so the return to listening needs no real waiting.
    Clock.Advance(TFirmwareTransfer::RefreshMs);
    EXPECT_EQ(Model->State(), TFirmwareTransfer::Listening);
    EXPECT_EQ(Model->StateText(), QStringLiteral("Listening..."));
}

TEST_F(FirmwareServer, BlockNumbersWrapAfter65535)
{
    // 65,536 full blocks and a short one: block numbers run 1 .. 65535, 0, 1.
    const QByteArray image = Pattern(65536 * 512 + 300);
    Write(Folder + QStringLiteral("/Big.bin"), image);
    const QString output = Client(QStringLiteral("get Big.bin big.bin"));
    // EXPECT_TRUE on the comparison keeps a failure from printing two arrays of about 33 MB each.
    EXPECT_TRUE(Received(QStringLiteral("big.bin")) == image) << output.toStdString();
    EXPECT_EQ(Model->State(), TFirmwareTransfer::Completed);
}

TEST_F(FirmwareServer, RequestedNamesAreMappedIntoTheFolder)
{
    for (const char* name : {"fw/Image.bin", "fw\\Image.bin", "IMAGE.BIN"}) {
        // Without this, the file from the previous name would satisfy the check even if the
        // current request failed.
        QFile::remove(fRoot.filePath(QStringLiteral("got.bin")));
        Client(QStringLiteral("get %1 got.bin").arg(QString::fromLatin1(name)));
        EXPECT_EQ(Received(QStringLiteral("got.bin")), QByteArray("image")) << name;
    }
}

TEST_F(FirmwareServer, RefusedNamesAreNotFoundAndReturnToListeningAfter60Seconds)
{
    for (const char* name : {"../x", "..\\x", "/etc/passwd", "..", "Escape.bin"}) {
        States.clear();
        const QString output = Client(QStringLiteral("get %1 got.bin").arg(QString::fromLatin1(name)));
        // Code 1 is TFTP's "file not found", so a name that leads out of the folder gets the same
        // answer as a missing file.
        EXPECT_TRUE(output.contains(QStringLiteral("Error code 1"))) << name << ": " << output.toStdString();
        EXPECT_EQ(States, (std::vector<int>{1, 2, 2})) << name;
        // The message shows the name as the client sent it, not the name it was mapped to.
        EXPECT_EQ(Model->StateText(),
                  QStringLiteral("The file \"%1\" cannot be found at the specified location.").arg(QString::fromLatin1(name)));
        EXPECT_FALSE(Model->TransferInProgress());
        EXPECT_TRUE(Model->FolderEditable());
    }
    // Only the content matters here, because the client may leave an empty got.bin behind after an
    // error.
    EXPECT_NE(Received(QStringLiteral("got.bin")), QByteArray("outside"));
    // Checks the limit to the millisecond: still NotFound one millisecond before RefreshMs,
    // listening again when it is reached. The virtual clock stood still during the requests, so
    // the full time remains.
    Clock.Advance(TFirmwareTransfer::RefreshMs - 1);
    EXPECT_EQ(Model->State(), TFirmwareTransfer::NotFound);
    Clock.Advance(1);
    EXPECT_EQ(Model->State(), TFirmwareTransfer::Listening);
}

TEST_F(FirmwareServer, PutIsRefused)
{
    Write(fRoot.filePath(QStringLiteral("new.bin")), "new");
    States.clear();
    const QString output = Client(QStringLiteral("put new.bin New.bin"));
    // Code 2 is TFTP's "access violation". The refusal leaves no file in the folder and does not
    // notify a state change.
    EXPECT_TRUE(output.contains(QStringLiteral("Error code 2"))) << output.toStdString();
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("/New.bin")));
    EXPECT_TRUE(States.empty());
}

TEST_F(FirmwareServer, AnAbandonedTransferFailsAfterItsRetransmissions)
{
    // 2000 bytes take four blocks, so the transfer is still open after the first one. This client
    // never acknowledges it.
    Write(Folder + QStringLiteral("/Image.bin"), Pattern(2000));
    Model->Server().RetransmitMs = 1000;
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    client.writeDatagram(Datagram({"Image.bin", "octet"}, 1), QHostAddress::LocalHost, Model->ListeningPort());
    int dataBlocks = 0;
    // The packets travel over a real socket, so this wait uses real time even though the server's
    // timers are virtual.
    QDeadlineTimer deadline(10000);
    while (dataBlocks < 1 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (client.hasPendingDatagrams())
            dataBlocks += tftp::OpcodeOf(client.receiveDatagram().data()) == tftp::opDATA ? 1 : 0;
    }
    ASSERT_EQ(dataBlocks, 1);
    EXPECT_TRUE(Model->TransferInProgress());
    EXPECT_FALSE(Model->FolderEditable());
    // Closing now asks first.
    Dialogs.Answer = false;
    EXPECT_FALSE(Model->CloseQuery());
    EXPECT_EQ(Dialogs.Asked, QStringList({"A file transfer is in progress.  Are you sure that you want to exit?"}));
    // Runs MaxRetransmits + 1 times: each step but the last resends the block, and the last one
    // gives up.
    for (int i = 0; i <= Model->Server().MaxRetransmits; ++i)
        Clock.Advance(1000);
    QCoreApplication::processEvents();
    // The original block was already read above, so only the repeats are counted.
    int resent = 0;
    while (client.hasPendingDatagrams())
        resent += tftp::OpcodeOf(client.receiveDatagram().data()) == tftp::opDATA ? 1 : 0;
    EXPECT_EQ(resent, Model->Server().MaxRetransmits);
    EXPECT_EQ(Model->State(), TFirmwareTransfer::Failed);
    EXPECT_EQ(Model->StateText(), QStringLiteral("Transfer failed!!"));
    // Dialogs.Answer is still false, so this can only be true because a failed transfer no longer
    // asks.
    EXPECT_TRUE(Model->CloseQuery());
}

TEST_F(FirmwareServer, FolderIsKeptInTheSettingOnClose)
{
    EXPECT_EQ(Model->Folder(), Folder);
    // Choosing a file selects the directory that holds it, here the root, and Close writes that to
    // the setting with a trailing slash. TearDown calls Close again, so a second call must do no
    // harm.
    Model->FileChosen(fRoot.filePath(QStringLiteral("x")));
    Model->Close();
    EXPECT_EQ(TRegIniObj().FirmwarePath(), fRoot.path() + QLatin1Char('/'));
    EXPECT_FALSE(Model->ServerActive());
}

TEST(FirmwareServerBind, APortInUseShowsState3WithAHint)
{
    TestSandbox settings;
    TVirtualClock clock;
    TTestDialogs dialogs;
    QUdpSocket occupant;
    // Binding port 69 usually needs privileges. Where it fails, any free port is occupied instead,
    // so the conflict can be tested for an ordinary user too.
    const bool lowPort = occupant.bind(QHostAddress::LocalHost, 69);
    if (!lowPort) {
        ASSERT_TRUE(occupant.bind(QHostAddress::LocalHost, 0));
    }
    TFirmwareTransfer model(&dialogs, &clock);
    EXPECT_EQ(model.Port(), 69); // the default
    model.SetListenAddress(QStringLiteral("127.0.0.1"));
    model.SetPort(occupant.localPort());
    EXPECT_FALSE(model.Open());
    EXPECT_EQ(model.State(), TFirmwareTransfer::UnexpectedError);
    EXPECT_EQ(model.StateText(), QStringLiteral("Unexpected error!"));
    EXPECT_TRUE(model.StateDetail().contains(QString::number(occupant.localPort())));
    // The hint about the capability is expected only for port 69, since the fallback port needs no
    // privileges.
    if (lowPort) {
        EXPECT_TRUE(model.StateDetail().contains(QStringLiteral("CAP_NET_BIND_SERVICE")));
    }
    clock.Advance(TFirmwareTransfer::RefreshMs);
    EXPECT_EQ(model.State(), TFirmwareTransfer::Listening);
}

} // namespace
