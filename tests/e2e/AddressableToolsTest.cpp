// The addressable panel's live windows and the firmware transfer, as a technician opens them:
// "Status / Diagnostic" with its Refresh, the faceplate's loop "Map" with "Retrieve Data", and
// "Transfer Firmware" serving an image to the real tftp-hpa client over loopback.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/Faceplates.h"
#include "app/map/FormMap.h"
#include "app/commands/FormTFTPServer.h"
#include "comm/firmware/FirmwareTransfer.h"
#include "core/FolderRoutines.h"
#include "core/RegIniObj.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <QApplication>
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

    // A handler of the modal windows: in the window that has the button it clicks the button
    // once it is enabled, and closes the window once done holds; another window (a box the
    // window opens) is closed at once with closeOthers, else left to close by itself.
    static std::function<bool(QWidget&)> ClickThenCloseWhen(const QString& caption, bool& clicked,
                                                            std::function<bool()> done, bool closeOthers)
    {
        return [caption, &clicked, done = std::move(done), closeOthers](QWidget& window) {
            QPushButton* button = Button(window, caption);
            if (!button)
                return closeOthers;
            if (clicked)
                return done();
            if (button->isEnabled()) {
                clicked = true;
                button->click();
            }
            return false;
        };
    }
};

// The window reads the analog values at twice the refresh rate while it is open.
TEST_F(AddressableTools, StatusDiagnosticRefreshReadsThePanelsDiagnosticsAndAnalogValues)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    End->Panel.Script[0x93] = sim::Bytes({0x09, 0x60, 0x0A, 0x8C, 0x00, 0x32, 0, 0, 0, 0}); // 24 V, 27 V, 0.5 A
    Panel()->PropTCPIP()->SetRefresh_Rate(1);
    ASSERT_TRUE(Panel()->SavePanel());
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    const std::size_t before = End->Panel.Requests.size();
    bool clicked = false;
    // Closed once the refresh has read, the analog values have come and all is answered.
    Modals.Handle = ClickThenCloseWhen(QStringLiteral("Refresh"), clicked, [this] {
        return StatusLines().contains(QStringLiteral("Diagnostics Upload Complete")) && Count(0x93) > 0
            && !Session()->RequestOutstanding();
    }, false);
    Trigger("&Tools", "Status / Diagnostic");
    Modals.Handle = nullptr;
    EXPECT_TRUE(clicked) << Trace();
    EXPECT_GT(End->Panel.Requests.size(), before + 2) << Trace();
    EXPECT_TRUE(RunUntil([this] { return Connected() && !Session()->RequestOutstanding(); })) << Trace();
    EXPECT_TRUE(StatusLines().contains(QStringLiteral("Diagnostics Upload Complete"))) << Trace();
    EXPECT_GT(Count(0x93), 0) << Trace();
    EXPECT_TRUE(QFileInfo::exists(TADXFiles::Instance().GetDiagAnalogStatusFileName(PanelName))) << Trace();
}

// "Retrieve Data" reads the loop's devices and the map shows them: every cell of a device found
// with its number and model, the headings with the columns' numbers.
TEST_F(AddressableTools, LoopMapRetrieveDataFillsTheMapWithTheDevicesTheLoopHas)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Store.MarkPresent(1, 4);
    QPushButton* map = Button(*Window, QStringLiteral("Map"));
    ASSERT_NE(map, nullptr);
    bool clicked = false;
    QStringList cells;
    QString heading;
    // A question box of the map is answered at once; the map is read once the read has ended.
    Modals.Handle = ClickThenCloseWhen(QStringLiteral("Retrieve Data"), clicked, [&] {
        if (!StatusLines().contains(QStringLiteral("Mapping upload successful")) || Session()->RequestOutstanding())
            return false;
        TKVRColorStringGrid* grid = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TFormMap*>(window) && window->isVisible())
                grid = window->findChild<TKVRColorStringGrid*>();
        if (!grid)
            return true;
        heading = grid->Cell(1, 0).trimmed();
        for (int row = 1; row < grid->rowCount(); ++row)
            for (int col = 1; col < grid->columnCount(); ++col)
                if (!grid->Cell(col, row).isEmpty())
                    cells << grid->Cell(col, row);
        return true;
    }, true);
    map->click();
    Modals.Handle = nullptr;
    EXPECT_TRUE(clicked) << Trace();
    EXPECT_GT(Count(0x9C), 0) << "the valid device list was read" << Trace();
    EXPECT_GT(Count(0x97), 0) << "the devices were read" << Trace();
    EXPECT_EQ(heading, QStringLiteral("0")) << Trace();
    ASSERT_EQ(cells.size(), 1) << cells.join(QStringLiteral(" | ")).toStdString() << Trace();
    const QStringList lines = cells.first().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2) << cells.first().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("5"));
    EXPECT_FALSE(lines[1].isEmpty()) << "the device's model";
}

// While the map's "Retrieve Data" runs, the status window shown over the map (which is modal
// to the main window) belongs to the map and takes the technician's clicks and keys as the
// window system gives them: its Cancel, or Esc, ends the read as it does over the main window,
// and its Close then closes it. Closed by the technician, it stays closed when the map closes.
struct TCancelCase {
    const char* Name;
    bool Esc; // Esc pressed in the window, else its Cancel clicked
};
void PrintTo(const TCancelCase& c, std::ostream* os) { *os << c.Name; }

class StatusWindowOverTheMap : public AddressableTools, public ::testing::WithParamInterface<TCancelCase> {};

TEST_P(StatusWindowOverTheMap, CancelEndsTheRetrieveAndCloseClosesTheWindow)
{
    // The connect's log-on and status are answered, the mapping read's first request is not.
    End->Panel.Faults = {TFault::None, TFault::None, TFault::NoReply};
    const QString disconnect = QStringLiteral("Are you sure that you want to disconnect?");
    Answer(disconnect, true);
    QPushButton* map = Button(*Window, QStringLiteral("Map"));
    ASSERT_NE(map, nullptr);
    enum { Retrieve, Cancel, Close, Closed } step = Retrieve;
    bool mapModal = false;
    bool ownedByTheMap = false;
    Modals.Handle = [&](QWidget& window) {
        if (!qobject_cast<TFormMap*>(&window))
            return true;
        switch (step) {
        case Retrieve:
            if (QPushButton* retrieve = Button(window, QStringLiteral("Retrieve Data")); retrieve && retrieve->isEnabled()) {
                retrieve->click();
                step = Cancel;
            }
            return false;
        case Cancel:
            if (Count(0x81) < 2 || !StatusWindowShown())
                return false;
            // The read waits for the panel: the technician turns to the status window.
            mapModal = QApplication::activeModalWidget() == &window && window.windowModality() == Qt::WindowModal;
            ownedByTheMap = StatusWindowShown()->parentWidget() == &window;
            if (!GetParam().Esc)
                SnapshotWidget(*StatusWindowShown(), QStringLiteral("StatusWindowOverTheMap"));
            if (GetParam().Esc ? PressStatusWindowKey(Qt::Key_Escape) : PressStatusWindowButton(QStringLiteral("&Cancel")))
                step = Close;
            return false;
        case Close:
            if (!Quiet() || !Window->Model().StatusWindow().Completed())
                return false;
            if (PressStatusWindowButton(QStringLiteral("&Close")))
                step = Closed;
            return false;
        case Closed: return StatusWindowShown() == nullptr;
        }
        return true;
    };
    map->click();
    Modals.Handle = nullptr;
    Settle();
    EXPECT_TRUE(mapModal) << Trace();
    EXPECT_TRUE(ownedByTheMap) << "the status window belongs to the map";
    EXPECT_EQ(step, Closed) << Trace();
    EXPECT_TRUE(Dialogs.Asked.contains(disconnect)) << Trace();
    EXPECT_EQ(Received().back(), 0x85) << "the read ends with the terminate" << Trace();
    EXPECT_EQ(StatusWindowShown(), nullptr) << Trace();
}

INSTANTIATE_TEST_SUITE_P(Ways, StatusWindowOverTheMap,
                         ::testing::Values(TCancelCase{"CancelButton", false}, TCancelCase{"Esc", true}),
                         [](const auto& info) { return CaseName(info.param.Name); });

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
