// An addressable panel driven through the program's menus against the panel simulator: connect
// and disconnect for each model over TCP/IP and over a serial line, the write with the
// validation question answered both ways, the read with the merge question answered both ways,
// the status poll, and a panel that refuses the password, NACKs, sends a bad CRC or closes the
// connection.

#include "AddressablePanelFixture.h"
#include "CaseName.h"

#include "app/faceplates/FaceplateParts.h"
#include "app/project/ProjectTree.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXComPort.h"
#include "core/PropADXPanel.h"
#include "panels/PropProject.h"
#include "core/PropNotification.h"
#include "core/PropText.h"
#include "core/ProgramValues.h"
#include "devices/PropDevice.h"
#include "editors/inspector/FormObjectInspector.h"
#include "reports/pipeline/ReportPreview.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTreeWidgetItem>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");
const QString kContinueWrite = QStringLiteral("Would you like to continue writing to panel?");

struct TLineCase {
    const char* Name;
    TAddressableModel Model;
    TLine Line;
};
void PrintTo(const TLineCase& c, std::ostream* os) { *os << c.Name; }

class AddressableConnect : public AddressablePanelFixture, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(AddressableConnect, ConnectShowsThePanelAndDisconnectEndsTheSession)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(GetParam().Model, GetParam().Line));
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    EXPECT_EQ(Received(), (std::vector<int>{0x86, 0x81})) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Disconnect"))->isEnabled());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();

    ASSERT_TRUE(DisconnectThroughMenu()) << Trace();
    EXPECT_EQ(Received().back(), 0x85) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ModelsAndLines, AddressableConnect,
                         ::testing::Values(TLineCase{"KvrC over TCP", kKvrC, TLine::Tcp},
                                           TLineCase{"QorB over TCP", kQorB, TLine::Tcp},
                                           TLineCase{"SarnB over TCP", kSarnB, TLine::Tcp},
                                           TLineCase{"KvrC over serial", kKvrC, TLine::Serial}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The tree's Modem, COM Port and TCP/IP nodes under "Communication" choose the panel's
// connection method, as the faceplate's method group does.
struct TMethodNode {
    const char* Name;
    const char* Node; // the node's text
    TConnectionType Method;
};
void PrintTo(const TMethodNode& c, std::ostream* os) { *os << c.Name; }

class AddressableMethodNode : public AddressablePanelFixture, public ::testing::WithParamInterface<TMethodNode> {};

TEST_P(AddressableMethodNode, SelectingTheNodeChoosesItsConnectionMethod)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    // Another method than the node's first, so that the choice shows.
    const TConnectionType other = GetParam().Method == TConnectionType::ctModem ? TConnectionType::ctComPort
                                                                                : TConnectionType::ctModem;
    Panel()->PropPanel()->SetConnection_Type(other);
    TProjectTree& tree = *Window->ProjectTree();
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItem* item : tree.findItems(QString::fromLatin1(GetParam().Node), Qt::MatchExactly | Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) == QStringLiteral("Communication"))
            node = item;
    ASSERT_NE(node, nullptr);

    tree.setCurrentItem(node);
    Settle();

    EXPECT_EQ(Panel()->PropPanel()->Connection_Type(), GetParam().Method);
    auto* group = Window->findChild<QWidget*>(QStringLiteral("rgADXConnectionMethod"));
    ASSERT_NE(group, nullptr);
    QStringList checked;
    for (QRadioButton* radio : group->findChildren<QRadioButton*>())
        if (radio->isChecked())
            checked << radio->text();
    EXPECT_EQ(checked, QStringList{QString::fromLatin1(GetParam().Node)});
    EXPECT_EQ(tree.currentItem(), node);
    const std::map<TConnectionType, TPropBase*> settings = {{TConnectionType::ctModem, Panel()->PropCUDialer()},
                                                            {TConnectionType::ctComPort, Panel()->PropComPort()},
                                                            {TConnectionType::ctTcpIp, Panel()->PropTCPIP()}};
    EXPECT_EQ(Window->ObjectInspector()->Rows().Prop(), settings.at(GetParam().Method));
}

INSTANTIATE_TEST_SUITE_P(Nodes, AddressableMethodNode,
                         ::testing::Values(TMethodNode{"Modem", "Modem", TConnectionType::ctModem},
                                           TMethodNode{"COM Port", "COM Port", TConnectionType::ctComPort},
                                           TMethodNode{"TCP/IP", "TCP/IP", TConnectionType::ctTcpIp}),
                         [](const auto& info) { return CaseName(info.param.Name); });

class AddressableTransfer : public AddressablePanelFixture {
protected:
    void SetUp() override
    {
        AddressablePanelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    }

    // "Read From Panel": waits for the merge question and the session's end.
    bool ReadThroughMenu()
    {
        Trigger("mnuADXCommunication", "Read From Panel");
        return RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000)
            && RunUntil([this] { Settle(); return Quiet(); });
    }
};

TEST_F(AddressableTransfer, WriteAnsweredNoAtTheValidationQuestionWritesNothing)
{
    ASSERT_NE(Devices()->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    Answer(kContinueWrite, false);
    Trigger("mnuADXCommunication", "Write To Panel");
    ASSERT_TRUE(RunUntil([&] { return !Dialogs.Asked.isEmpty(); })) << Trace();
    Settle();
    EXPECT_TRUE(Dialogs.Asked.last().contains(kContinueWrite)) << Trace();
    EXPECT_EQ(Count(0x83), 0) << Trace();
    EXPECT_TRUE(Quiet());
}

TEST_F(AddressableTransfer, WriteAnsweredYesWritesTheConfigurationAndEndsTheSession)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    EXPECT_FALSE(Store.ConfiguredIndexes(1).empty()) << "the detector reached the panel";
    EXPECT_TRUE(Store.Blocks.size() > 1);
}

TEST_F(AddressableTransfer, ReadAnsweredNoKeepsTheProjectAndTheDataReadApart)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Edited here"));
    ASSERT_TRUE(Panel()->SavePanel());
    const QByteArray xml = FileBytes(File(".XML"));
    Answer(kOverwrite, false);

    ASSERT_TRUE(ReadThroughMenu()) << Trace();

    EXPECT_EQ(FileBytes(File(".XML")), xml);
    EXPECT_TRUE(FileBytes(File(".ACT")).contains("From panel"));
    EXPECT_EQ(Panel()->PropBanner()->Line_1(), QStringLiteral("Edited here"));
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete"))) << Trace();
}

TEST_F(AddressableTransfer, ReadAnsweredYesTakesThePanelsConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    // Every event notification of the detector, as the panel was given it.
    const auto notificationTexts = [this] {
        QStringList texts;
        if (TPropDevice* device = Devices()->GetDeviceByAddr(1, 5))
            for (TPropNotification* n : device->Event_Notifications())
                for (const TPropInfo& info : PublishedProperties(n->metaObject()))
                    texts << info.name + QLatin1Char('=') + GetPropText(n, info.name);
        return texts;
    };
    const QStringList written = notificationTexts();
    ASSERT_FALSE(written.isEmpty());
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Edited here"));
    Devices()->DeleteDevice(1, 5, true);
    ASSERT_TRUE(Panel()->SavePanel());
    Answer(kOverwrite, true);

    ASSERT_TRUE(ReadThroughMenu()) << Trace();

    EXPECT_EQ(Panel()->PropBanner()->Line_1(), QStringLiteral("From panel"));
    EXPECT_NE(Devices()->GetDeviceByAddr(1, 5), nullptr);
    EXPECT_EQ(notificationTexts(), written) << "the detector's notifications came back as written";
    EXPECT_TRUE(FileBytes(File(".XML")).contains("From panel"));
    EXPECT_EQ(PanelStatus(), QStringLiteral("Read"));
}

// Every file of the open project's version folder with its bytes.
std::map<QString, QByteArray> VersionFolderFiles(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        files[info.fileName()] = FileBytes(info.filePath());
    return files;
}

// The panel closes the connection halfway through a reply of the read: the read fails, and
// neither then nor when the program saves its open panels at the exit does a file of the
// project take anything the panel sent.
TEST_F(AddressableTransfer, AReadCutOffByThePanelLeavesEveryProjectFileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    // Connected once, so that what the exit saves is the same with or without a read.
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    ASSERT_TRUE(DisconnectThroughMenu()) << Trace();
    const QString folder = ProjectFolder();
    const std::map<QString, QByteArray> before = VersionFolderFiles(folder);
    ASSERT_TRUE(before.count(PanelName + QStringLiteral(".ACT")) && before.count(PanelName + QStringLiteral(".DLS")));
    // The dialer block, the second block of the read: the panel block has been taken in by then.
    End->HalfReplyThenCloseOn = [](const QByteArray& request) {
        return request.size() > 4 && quint8(request[3]) == 0x84 && quint8(request[4]) == 1;
    };
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    const auto cut = [this] { return StatusWindowLines().join(u'\n').contains(QLatin1String("The panel closed the connection")); };
    ASSERT_TRUE(RunUntil(cut, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_FALSE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete"))) << Trace();

    const std::map<QString, QByteArray> after = VersionFolderFiles(folder);
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << name.toStdString() << " changed";
    EXPECT_EQ(after.size(), before.size());

    // The exit saves the panels the program holds: the actual panel holds nothing of the panel.
    Program->Close();
    Settle();
    EXPECT_FALSE(FileBytes(File(".ACT")).contains("From panel"));
}

// The serial line goes in the middle of a read (the cable pulled, the adapter gone): the
// technician is told that the line, named, was lost, and the read ends disconnected without a
// question.
TEST_F(AddressablePanelFixture, ASerialLineLostDuringAReadIsSaidNamingTheLine)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC, TLine::Serial));
    Answer(kOverwrite, true);
    End->CloseOn = [this](const QByteArray& request) {
        const QByteArray packet = sim::Deframe(request);
        if (packet.size() < 4 || quint8(packet[3]) != 0x84)
            return false;
        Pair.Stop();
        return true;
    };

    Trigger("mnuADXCommunication", "Read From Panel");
    const QString lost = QStringLiteral("The serial line %1 was lost; the operation has ended.").arg(Pair.A);
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Shown.contains(lost); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_TRUE(StatusLines().contains(lost)) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

// A panel whose block says it works with the Ferrow series sensors: after the read the Devices
// page's box shows it ticked.
TEST_F(AddressableTransfer, AReadOfAPanelWithTheSensorSeriesTicksItsBox)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Store.Blocks.at({0, 0, 0})[99] = 1;
    QCheckBox* box = Window->FaceplateParts().FerrowSensorsBox();
    ASSERT_FALSE(box->isChecked());
    Answer(kOverwrite, false);

    ASSERT_TRUE(ReadThroughMenu()) << Trace();
    Settle();
    const bool series = FerrowSensors();
    SetFerrowSensors(false);
    EXPECT_TRUE(series);
    EXPECT_TRUE(box->isChecked());
}

// The project's TCP/IP settings say where the technician reaches the panel: neither a write nor
// a read taken over moves them to the address the panel keeps for itself, and the next
// connection goes where they say.
TEST_F(AddressableTransfer, WriteAndReadAnsweredYesKeepTheProjectsTcpIpSettings)
{
    TPropADXPanel* prop = Panel()->PropPanel();
    prop->SetIP1(10);
    prop->SetIP2(0);
    prop->SetIP3(0);
    prop->SetIP4(100);
    const QString address = Panel()->PropTCPIP()->Address();
    const int port = Panel()->PropTCPIP()->TCP_IP_Port();
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    EXPECT_EQ(Panel()->PropTCPIP()->Address(), address) << "after the write";
    Answer(kOverwrite, true);

    ASSERT_TRUE(ReadThroughMenu()) << Trace();

    EXPECT_EQ(Panel()->PropPanel()->IP4(), 100) << "the panel's own address is taken";
    EXPECT_EQ(Panel()->PropTCPIP()->Address(), address);
    EXPECT_EQ(Panel()->PropTCPIP()->TCP_IP_Port(), port);
    EXPECT_TRUE(FileBytes(File(".XML")).contains("IP=\"" + address.toLatin1() + "\"")) << "saved so";
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    ASSERT_TRUE(DisconnectThroughMenu()) << Trace();
}

// A panel read back gives its unused IP accounts in small letters ("ffff"): the dialer report
// and the faceplate's IP account pictures still count them as unused.
TEST_F(AddressableTransfer, ThePanelReadBackShowsItsUnusedIPAccountsAsUnused)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Answer(kOverwrite, true);
    ASSERT_TRUE(ReadThroughMenu()) << Trace();
    ASSERT_EQ(Panel()->GetPropADXIPAccounts(1)->Account_ID(), QStringLiteral("ffff")) << "kept as the panel gives it";

    QStringList texts;
    Modals.Handle = [&texts](QWidget& window) {
        if (auto* preview = qobject_cast<TReportPreview*>(&window))
            texts = preview->Document().Texts();
        return true;
    };
    Trigger("&Panel", "Diale&r Report");
    Modals.Handle = nullptr;
    ASSERT_FALSE(texts.isEmpty()) << Trace();
    EXPECT_EQ(texts.count(QStringLiteral("This IP Account is disabled")), 8);
    EXPECT_FALSE(texts.contains(QStringLiteral("ffff")));

    // The panel opened again: its pictures are drawn from the accounts.
    TProjectTree& tree = *Window->ProjectTree();
    tree.setCurrentItem(tree.ProjectNode());
    const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    tree.setCurrentItem(nodes.first());
    Settle();
    ASSERT_NE(Panel(), nullptr);
    for (int n = 1; n <= 8; ++n) {
        QWidget* picture = Window->FaceplateParts().ADXPicture(TADXPart::IPAccount, n);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->property("ImageIndex").toInt(), 0) << "IP account " << n;
    }
}

// The panel read back is opened again from its file as a technician does (another panel opened,
// then its node selected): the detector comes back with every value, visible name and notification
// it had.
TEST_F(AddressableTransfer, APanelReadBackOpensAgainWithItsDevices)
{
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    const auto detectorTexts = [this] {
        QStringList texts;
        TPropDevice* device = Devices()->GetDeviceByAddr(1, 5);
        if (!device)
            return texts;
        for (const TPropInfo& info : PublishedProperties(device->metaObject()))
            if (info.kind != TPropKind::Other)
                texts << info.name + QLatin1Char('=') + GetPropText(device, info.name);
        texts << QStringLiteral("shown: ") + device->PropNames().join(QLatin1Char(','));
        for (TPropNotification* n : device->Event_Notifications())
            for (const TPropInfo& info : PublishedProperties(n->metaObject()))
                texts << info.name + QLatin1Char('=') + GetPropText(n, info.name);
        return texts;
    };
    Answer(kOverwrite, true);
    ASSERT_TRUE(ReadThroughMenu()) << Trace();
    const QStringList read = detectorTexts();
    ASSERT_FALSE(read.isEmpty());

    ASSERT_NO_FATAL_FAILURE(OpenThePanelAgain());
    EXPECT_EQ(detectorTexts(), read);
}

// The panel shown in the main window's inspector keeps the rules the window binds to it: fewer
// loops drop the devices of the loops dropped, and the inspector goes on showing the panel.
TEST_F(AddressableTransfer, FewerLoopsInTheInspectorDropTheDevicesOfTheLoopsDropped)
{
    ASSERT_NE(Devices()->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    ASSERT_NE(Devices()->AddDevice(2, 7, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    TProjectTree& tree = *Window->ProjectTree();
    const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    tree.setCurrentItem(nodes.first());
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    TPropBase* shown = inspector.Rows().Prop();
    ASSERT_EQ(shown, Panel()->PropPanel());

    SetPropText(shown, QStringLiteral("Number_of_Loops"), QStringLiteral("nl1"));
    Settle();
    EXPECT_EQ(Devices()->GetNumDevices(1), 1);
    EXPECT_EQ(Devices()->GetNumDevices(2), 0);
    EXPECT_EQ(inspector.Rows().Prop(), shown);
    bool listed = false;
    for (int row = 0; row < inspector.Rows().RowCount(); ++row)
        listed = listed || inspector.Rows().PropName(row) == QLatin1String("Number_of_Loops");
    EXPECT_TRUE(listed);
}

TEST_F(AddressableTransfer, TheStatusPollAsksThePanelAgainAtItsRefreshRate)
{
    Panel()->PropTCPIP()->SetRefresh_Rate(1);
    ASSERT_TRUE(Panel()->SavePanel());
    ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    ASSERT_TRUE(RunUntil([this] { return Count(0x81) >= 3; }, 8000)) << Trace();
    EXPECT_TRUE(Connected());
}

// A panel that misbehaves: what the technician is told, and that the program is ready again.
struct TFaultCase {
    const char* Name;
    std::function<void(TPanelEnd&)> Arrange;
    const char* Expected; // a line of the status window on screen or a message that tells the technician
    TLine Line = TLine::Tcp;
};
void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.Name; }

class AddressableFaults : public AddressablePanelFixture, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(AddressableFaults, TheTechnicianIsToldAndTheProgramIsReadyAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC, GetParam().Line));
    GetParam().Arrange(*End);
    Trigger("mnuADXCommunication", "Connect");
    const QString expected = QString::fromUtf8(GetParam().Expected);
    const auto told = [&] {
        return StatusWindowLines().join(QLatin1Char('\n')).contains(expected)
            || Dialogs.Shown.join(QLatin1Char('\n')).contains(expected);
    };
    ASSERT_TRUE(RunUntil(told, 40000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { return Quiet() || Connected(); }, 40000)) << Trace();
    if (Connected()) {
        ASSERT_TRUE(DisconnectThroughMenu()) << Trace();
    }
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    Panel, AddressableFaults,
    ::testing::Values(
        TFaultCase{"wrong password",
                   [](TPanelEnd& end) { end.Panel.Script[0x86] = sim::Bytes({0xFF, 0x03}); },
                   "Wrong Password"},
        TFaultCase{"NACK", [](TPanelEnd& end) { end.Panel.Faults = {TFault::None, TFault::Nack}; }, "NACK"},
        TFaultCase{"bad CRC over serial", [](TPanelEnd& end) { end.Panel.Faults = {TFault::BadCrc}; }, "CRC",
                   TLine::Serial},
        TFaultCase{"panel closes the connection",
                   [](TPanelEnd& end) {
                       end.CloseOn = [](const QByteArray& request) { return quint8(request[3]) == 0x81; };
                   },
                   "The panel closed the connection"}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
