// The addressable panel's live windows and the firmware transfer, as a technician opens them:
// "Status / Diagnostic" with its Refresh, the faceplate's loop "Map" with "Retrieve Data", and
// "Transfer Firmware" serving an image to the real tftp-hpa client over loopback.

#include "AddressablePanelFixture.h"

#include "app/faceplates/Faceplates.h"
#include "app/commands/FormTFTPServer.h"
#include "comm/firmware/FirmwareTransfer.h"
#include "core/FolderRoutines.h"
#include "core/RegIniObj.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zel::test {
namespace {

class AddressableTools : public AddressablePanelFixture {
protected:
    void SetUp() override
    {
        AddressablePanelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    }

    // The button of that caption in the widget (hidden pages included).
    static QPushButton* Button(QWidget& in, const QString& caption)
    {
        for (QPushButton* b : in.findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
};

TEST_F(AddressableTools, StatusDiagnosticRefreshReadsThePanelsDiagnostics)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    const std::size_t before = End->Panel.Requests.size();
    bool clicked = false;
    Modals.Handle = [&](QWidget& window) {
        if (!clicked) {
            QPushButton* refresh = Button(window, QStringLiteral("Refresh"));
            if (!refresh || !refresh->isEnabled())
                return false;
            clicked = true;
            refresh->click();
            return false;
        }
        // Closed once the refresh has read and all is answered.
        return End->Panel.Requests.size() > before + 2 && !Session()->RequestOutstanding();
    };
    Trigger("&Tools", "Status / Diagnostic");
    Modals.Handle = nullptr;
    EXPECT_TRUE(clicked) << Trace();
    EXPECT_GT(End->Panel.Requests.size(), before + 2) << Trace();
    EXPECT_TRUE(RunUntil([this] { return Connected() && !Session()->RequestOutstanding(); })) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Diagnostics Upload Complete"))) << Trace();
    EXPECT_TRUE(Modals.Seen.contains(QStringLiteral("Diagnostics for ") + PanelName)) << Trace();
}

TEST_F(AddressableTools, LoopMapRetrieveDataReadsTheDevicesTheLoopHas)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Store.MarkPresent(1, 4);
    QPushButton* map = Button(*Window, QStringLiteral("Map"));
    ASSERT_NE(map, nullptr);
    bool clicked = false;
    Modals.Handle = [&](QWidget& window) {
        if (window.inherits("zel::TFormMap") || Button(window, QStringLiteral("Retrieve Data"))) {
            if (!clicked) {
                QPushButton* retrieve = Button(window, QStringLiteral("Retrieve Data"));
                if (!retrieve || !retrieve->isEnabled())
                    return false;
                clicked = true;
                retrieve->click();
                return false;
            }
            return Count(0x9C) > 0 && !Session()->RequestOutstanding();
        }
        return true; // a question box of the map: accepted
    };
    map->click();
    Modals.Handle = nullptr;
    EXPECT_TRUE(clicked) << Trace();
    EXPECT_GT(Count(0x9C), 0) << "the valid device list was read" << Trace();
    EXPECT_GT(Count(0x97), 0) << "the devices were read" << Trace();
}

TEST_F(AddressableTools, TransferFirmwareServesTheImageToATftpClient)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tftp")).isEmpty())
        GTEST_SKIP() << "tftp-hpa is not installed";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("fw")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray image(3000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    ASSERT_TRUE(WriteFileAtomically(folder + QStringLiteral("Image.bin"), {image}));
    TRegIniObj().SetFirmwarePath(folder);
    TRegIniObj().SetFirmware(true);
    TRegIniObj::WriteInteger(QStringLiteral("TFTPPort"), 0); // any free port

    QProcess client;
    client.setWorkingDirectory(root.path());
    client.setProcessChannelMode(QProcess::MergedChannels);
    QString status;
    QDeadlineTimer settled;
    Modals.Handle = [&](QWidget& window) {
        auto* dialog = qobject_cast<TFormTFTPServer*>(&window);
        if (!dialog)
            return true;
        if (client.state() == QProcess::NotRunning && status.isNull()) {
            status = dialog->StatusText();
            client.start(QStringLiteral("tftp"), {QStringLiteral("-m"), QStringLiteral("octet"), QStringLiteral("127.0.0.1"),
                                                  QString::number(dialog->Transfer().ListeningPort()), QStringLiteral("-c"),
                                                  QStringLiteral("get"), QStringLiteral("fw/Image.bin"), QStringLiteral("got")});
            settled = QDeadlineTimer(QDeadlineTimer::Forever);
            return false;
        }
        if (client.state() != QProcess::NotRunning)
            return false;
        // The server may finish its side a moment after the client has its file.
        if (settled.isForever())
            settled = QDeadlineTimer(3000);
        status = dialog->StatusText();
        return status == QStringLiteral("Transfer completed successfully") || settled.hasExpired();
    };
    Trigger("mnuADXCommunication", "Transfer Firmware");
    Modals.Handle = nullptr;
    EXPECT_EQ(status, QStringLiteral("Transfer completed successfully")) << client.readAll().toStdString();
    EXPECT_EQ(FileBytes(root.filePath(QStringLiteral("got"))), image);
}

} // namespace
} // namespace zel::test
