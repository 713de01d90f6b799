// The firmware, upgrade and migration commands of the main window: the "TFTP Firmware Transfer"
// dialog serving a folder to the tftp-hpa client on loopback, the Transfer Firmware menu item,
// the upgrade of old panel files on opening, the migration to the largest model of a brand and
// the check of new panel names.

#include "tests/app/users/StartupFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "TestBytes.h"
#include "TestDialogs.h"
#include "app/faceplates/Faceplates.h"
#include "app/commands/FormCommunication.h"
#include "app/commands/FormTFTPServer.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/project/ProjectTree.h"
#include "comm/firmware/FirmwareTransfer.h"
#include "comm/firmware/TftpPacket.h"
#include "core/FolderRoutines.h"
#include "core/RegIniObj.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"
#include "tests/app/project/PlantProject.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QUdpSocket>

namespace zel::test {
namespace {

// A file that cannot be opened reads as empty, so a file that was never fetched compares as no
// bytes.
QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- The TFTP dialog ----

class TftpDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSettings.IsValid() && fRoot.isValid());
        // The closing slash belongs to the value: file names are appended to it directly, and the
        // dialog shows the folder in this form.
        Folder = fRoot.filePath(QStringLiteral("fw")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(Folder));
        // With TFTP's default block of 512 bytes this image takes three blocks, 512, 512 and 276,
        // and the short last one marks the end.
        Image = QByteArray(1300, '\0');
        // The product is cut to one byte, so 20 * 13 = 260 is stored as 4. All 256 byte values
        // occur, including those a text-mode transfer would alter.
        for (int i = 0; i < Image.size(); ++i)
            Image[i] = char(i * 13);
        ASSERT_TRUE(WriteFileAtomically(Folder + QStringLiteral("Image.bin"), {Image}));
        // This file lies beside the served folder, so "../x" names something that really exists
        // and must still be refused.
        ASSERT_TRUE(WriteFileAtomically(fRoot.filePath(QStringLiteral("x")), {QByteArray("outside")}));
        // The folder and the port are stored before the dialog is made, because it is expected to
        // be listening as soon as it exists.
        TRegIniObj().SetFirmwarePath(Folder);
        TRegIniObj::WriteInteger(QStringLiteral("TFTPPort"), 0); // any free port
        Dialog = std::make_unique<TFormTFTPServer>(&Dialogs, nullptr, QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(Dialog->Transfer().ServerActive());
    }
    // The dialog and its server go while the sandbox, the folder and the test dialogs are all
    // still there.
    void TearDown() override { Dialog.reset(); }

    // tftp-hpa fetches the name into "got" while the event loop serves it; its output.
    QString Get(const QString& name)
    {
        QProcess process;
        // The client writes "got" into its working folder, which puts it next to the served folder
        // and not inside it.
        process.setWorkingDirectory(fRoot.path());
        // Error text and normal output arrive in one stream, so a failed check can print all that
        // the client said.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("tftp"), {QStringLiteral("-m"), QStringLiteral("octet"), QStringLiteral("127.0.0.1"),
                                               QString::number(Dialog->Transfer().ListeningPort()), QStringLiteral("-c"),
                                               QStringLiteral("get"), name, QStringLiteral("got")});
        EXPECT_TRUE(process.waitForStarted(5000));
        // The server lives in this thread and needs the event loop; waiting for the client with a
        // blocking call would leave its requests unanswered.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // An upper limit, so a client that hangs does not hang the test.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        // If the client has ended already, its finished signal has passed, and the loop would sit
        // there until the time limit.
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        // Handles what is still queued, so the dialog's status is up to date when the test reads
        // it.
        QCoreApplication::processEvents();
        return QString::fromLocal8Bit(process.readAll());
    }

    TestSandbox fSettings;
    QTemporaryDir fRoot;
    QString Folder;
    QByteArray Image;
    // Declared before the dialog, which holds a pointer to it, and so destroyed after it.
    TTestDialogs Dialogs;
    std::unique_ptr<TFormTFTPServer> Dialog;
};

struct TftpCase {
    const char* name;
    const char* requested;
    // Decides both what "got" must hold and which sound must be the last one played.
    bool served;
    const char* status;
};
void PrintTo(const TftpCase& c, std::ostream* os) { *os << c.name; }

class TftpDialogRequests : public TftpDialog, public ::testing::WithParamInterface<TftpCase> {};

TEST_P(TftpDialogRequests, StatusBarAndFileReceived)
{
    // Without the client on the path there is nothing to drive the server, so the case counts as
    // skipped and not as failed.
    if (QStandardPaths::findExecutable(QStringLiteral("tftp")).isEmpty())
        GTEST_SKIP() << "tftp-hpa is not installed (scripts/deps.sh)";
    const TftpCase& c = GetParam();
    const QString output = Get(QString::fromUtf8(c.requested));
    EXPECT_EQ(Dialog->StatusText(), QString::fromUtf8(c.status)) << output.toStdString();
    // A served file must match byte for byte. For a refused one it does not matter whether "got"
    // exists, only that the outside content is not in it.
    if (c.served)
        EXPECT_EQ(Bytes(fRoot.filePath(QStringLiteral("got"))), Image);
    else
        EXPECT_NE(Bytes(fRoot.filePath(QStringLiteral("got"))), QByteArray("outside")) << "nothing outside the folder";
    EXPECT_TRUE(Dialog->edFilePath->isEnabled()) << "the folder is editable again once the request ended";
    EXPECT_EQ(Dialog->SoundsPlayed().last(), c.served ? QStringLiteral("SystemAsterisk") : QStringLiteral("SystemExclamation"));
}

// "fw/Image.bin" asks for a folder part that the served path already ends with, and the image is
// still found. The parent path gets the same words as a name that does not exist, so the reply
// does not tell that the file is there.
INSTANTIATE_TEST_SUITE_P(
    Requests, TftpDialogRequests,
    ::testing::Values(TftpCase{"image_under_a_folder_part", "fw/Image.bin", true, "Transfer completed successfully"},
                      TftpCase{"missing_name", "Missing.bin", false,
                               "The file \"Missing.bin\" cannot be found at the specified location."},
                      TftpCase{"parent_folder_refused", "../x", false,
                               "The file \"../x\" cannot be found at the specified location."}),
    [](const ::testing::TestParamInfo<TftpCase>& info) { return std::string(info.param.name); });

TEST_F(TftpDialog, ClosingMidTransferAsksAndIdleDoesNot)
{
    Dialog->show();
    EXPECT_EQ(Dialog->StatusText(), QStringLiteral("Listening..."));
    EXPECT_EQ(Dialog->edFilePath->text(), Folder);
    EXPECT_FALSE(SnapshotWidget(*Dialog, QStringLiteral("TFTPFirmwareTransfer")).isEmpty());

    // A client that takes the first block and never acknowledges it.
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    // The length is given because the request contains zero bytes: 2 for the opcode, 9 for the
    // name, 1 zero, 5 for "octet" and 1 zero make 18.
    QByteArray request("\0\1Image.bin\0octet\0", 18);
    client.writeDatagram(request, QHostAddress::LocalHost, Dialog->Transfer().ListeningPort());
    QDeadlineTimer deadline(10000);
    bool data = false;
    // Events are processed here by hand, since server and client share this thread. Once a data
    // packet has been seen the flag stays true, and the deadline ends the loop if none comes.
    while (!data && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while (client.hasPendingDatagrams())
            data = data || tftp::OpcodeOf(client.receiveDatagram().data()) == tftp::opDATA;
    }
    // Only with the first block out and unacknowledged is the transfer sure to be under way for
    // the checks below.
    ASSERT_TRUE(data);
    EXPECT_EQ(Dialog->StatusText(), QStringLiteral("Transferring: Image.bin"));
    EXPECT_FALSE(Dialog->edFilePath->isEnabled());
    EXPECT_FALSE(Dialog->sbLaunchFilePicker->isEnabled());

    // The answer is set before the click, because the question is asked while the click is
    // handled.
    Dialogs.Answer = false;
    Dialog->btbnClose->click();
    EXPECT_TRUE(Dialog->isVisible()) << "No keeps the dialog open";
    EXPECT_EQ(Dialogs.Asked, QStringList{QStringLiteral("A file transfer is in progress.  Are you sure that you want to exit?")});
    Dialogs.Answer = true;
    Dialog->btbnClose->click();
    EXPECT_FALSE(Dialog->isVisible());
    // Yes must also stop the server, not only hide the window.
    EXPECT_FALSE(Dialog->Transfer().ServerActive());

    // Idle: closes without a question; the folder stays in the setting.
    Dialog.reset();
    // Cleared so that the check at the end sees only questions from the idle dialog.
    Dialogs.Asked.clear();
    Dialog = std::make_unique<TFormTFTPServer>(&Dialogs, nullptr, QStringLiteral("127.0.0.1"));
    // Replaces the file picker. The user picks a file, but it is the folder holding it that is
    // stored, with a closing slash: picking x in the root gives the root.
    Dialog->ChooseFile = [this](const QString&) { return fRoot.filePath(QStringLiteral("x")); };
    Dialog->sbLaunchFilePicker->click();
    Dialog->show();
    Dialog->btbnClose->click();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_EQ(TRegIniObj().FirmwarePath(), fRoot.path() + QLatin1Char('/'));
}

// ---- The main window's commands ----

class FirmwareWindow : public StartupFixture {
protected:
    // The window is freed before the base class takes down what it was built on.
    void TearDown() override
    {
        Window.reset();
        StartupFixture::TearDown();
    }

    // A panel added by the Add Panel item of that tag to a new site of a new region; its name.
    QString AddPanelInASite(int tag)
    {
        Tree().setCurrentItem(Tree().ProjectNode());
        Window->mnuAddRegionClick();
        // The selection is cleared before the current item moves, so that only the new node counts
        // for the next command.
        Tree().clearSelection();
        Tree().setCurrentItem(Tree().ProjectNode()->child(0));
        Window->mnuAddSiteClick();
        Tree().clearSelection();
        Tree().setCurrentItem(Tree().ProjectNode()->child(0)->child(0));
        return Window->mnuAddPanelClick(tag);
    }

    // The window of the executable with the new project "Plant" open.
    TFormZelcor& Start(const char* executable)
    {
        // The scripted answers have to be loaded before the window starts, as the start and its
        // log-on use them up.
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home(executable));
        TFormZelcor& w = *Window;
        StartWithNewProjectPlant(w);
        return w;
    }
    TProjectTree& Tree() { return *Window->ProjectTree(); }
    TPropProject& Project() { return *Window->Model().Project(); }
    // The result is used with a file name appended directly, so it has to end in a separator.
    static QString VersionFolder()
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }
    // Reads the type from the project's own record of the panel at the current node, not from the
    // open panel, so a test can tell whether both were changed.
    QString PanelType() const
    {
        const TNodePosition at = Window->ProjectTree()->NodePosition(
            TProjectTree::PanelNodeOf(Window->ProjectTree()->currentItem()));
        return Window->Model().Project()->GetPanelInfo(at.Region, at.Site, at.Panel, QStringLiteral("PANELTYPE"));
    }
    void RunPosted() { QCoreApplication::sendPostedEvents(); }

    std::unique_ptr<TFormZelcor> Window;
};

TEST_F(FirmwareWindow, TransferFirmwareOnlyWithTheSetting)
{
    TFormZelcor& w = Start("zelcor");
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("mnuADXCommunication"));
    ASSERT_NE(menu, nullptr);
    // Separators are written as "-", so a test can also see that the divider appears and goes
    // together with the item.
    const auto visibleItems = [menu] {
        QStringList out;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    int dialogs = 0;
    // Takes the place of running the dialog, which would otherwise wait for a user; here it is
    // only counted and its title checked.
    w.RunFirmwareDialog = [&dialogs](TFormTFTPServer& dialog) {
        ++dialogs;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TFTP Firmware Transfer"));
    };
    TRegIniObj::WriteInteger(QStringLiteral("TFTPPort"), 0);

    TRegIniObj().SetFirmware(false);
    // Opening the menu is what brings its items into line with the setting, so it is called after
    // each change.
    w.mnuADXCommunicationClick();
    EXPECT_EQ(visibleItems().last(), QStringLiteral("Write To Panel"));
    // The handler is called directly, past the hidden menu item, to show that it checks the
    // setting itself.
    w.mnuTransferFirmwareClick();
    EXPECT_EQ(dialogs, 0) << "not offered, not run";

    TRegIniObj().SetFirmware(true);
    w.mnuADXCommunicationClick();
    EXPECT_EQ(visibleItems().mid(visibleItems().size() - 3),
              (QStringList{QStringLiteral("Write To Panel"), QStringLiteral("-"), QStringLiteral("Transfer Firmware")}));
    w.MenuAction(QStringLiteral("Transfer Firmware"))->trigger();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(FirmwareWindow, HangUpItemHidesTheIdleCommunicationWindow)
{
    TFormZelcor& w = Start("zelcor");
    ASSERT_NE(w.ConvCommands(), nullptr) << "made with the conventional link after the log-on";
    TFormCommunication* window = w.CommunicationWindow();
    ASSERT_NE(window, nullptr);
    window->show();
    // Started by hand, so that the check below sees the command stop it and not a timer that never
    // ran.
    w.Faceplates().ModemTimer()->start();
    w.MenuAction(QStringLiteral("&Hang Up"))->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(w.Faceplates().ModemTimer()->isActive());
}

TEST_F(FirmwareWindow, OpeningUpgradesAVersionOnePanelAndLeavesACurrentOneAlone)
{
    TFormZelcor& w = Start("zelcor");
    ASSERT_TRUE(Project().NewPanel(TPanelType::KvrC, QStringLiteral("Plant")));
    ASSERT_TRUE(Project().NewPanel(TPanelType::KvrC, QStringLiteral("Fresh")));
    const QString old = VersionFolder() + QStringLiteral("Plant");
    // The old file of a panel of the project's model.
    QByteArray v1 = Bytes(QStringLiteral(":/upgrade/Panel_v1.XML"));
    // Twelve characters are replaced by twelve: Model= is 6, the two quotes 2 and the name 4. Only
    // the model changes, so the file fits the panel that the project lists.
    v1.replace(v1.indexOf("Model=\"QorC\""), 12, "Model=\"KvrC\"");
    ASSERT_TRUE(WriteFileAtomically(old + QStringLiteral(".XML"), {v1}));
    // The extension file that came with the new panel is removed, so finding one later proves that
    // the upgrade wrote it.
    QFile::remove(old + QStringLiteral(".EXT"));
    const QString current = VersionFolder() + QStringLiteral("Fresh.XML");

    // Opening the panel is all it takes: the upgrade runs on the way, and no message may appear.
    ASSERT_TRUE(w.DisplayPanel(TPanelType::KvrC, QStringLiteral("Plant"), TPanelPosition{}));
    const QByteArray upgraded = Bytes(old + QStringLiteral(".XML"));
    EXPECT_TRUE(upgraded.contains("CUDBVersion=\"6\"")) << "all four steps ran";
    EXPECT_TRUE(QFile::exists(old + QStringLiteral(".EXT"))) << "the first step writes the missing extension file";
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();

    // A current file: opened once (and saved when left), then opened again untouched.
    ASSERT_TRUE(w.DisplayPanel(TPanelType::KvrC, QStringLiteral("Fresh"), TPanelPosition{}));
    ASSERT_TRUE(w.DisplayPanel(TPanelType::KvrC, QStringLiteral("Plant"), TPanelPosition{}));
    // Read after switching to the other panel, because leaving a panel saves it. Taken earlier,
    // the bytes could differ for that reason alone.
    const QByteArray currentBefore = Bytes(current);
    ASSERT_TRUE(currentBefore.contains("CUDBVersion=\"6\""));
    ASSERT_TRUE(w.DisplayPanel(TPanelType::KvrC, QStringLiteral("Fresh"), TPanelPosition{}));
    // Comparing inside EXPECT_TRUE keeps two whole panel files out of the failure message.
    EXPECT_TRUE(Bytes(current) == currentBefore) << "a current file is not rewritten";
    EXPECT_TRUE(QDir(VersionFolder()).entryList({QStringLiteral("*.BAK")}).isEmpty());
}

struct MigrationCase {
    const char* name;
    // Passed to Start as the program's name; with the same menu tag, the two names lead to
    // different starting models.
    const char* executable;
    TPanelType from;
    const char* to;
    // Whether the Releasing Report item must be gone after the migration; the test shows it first,
    // so a hidden item is the migration's doing.
    bool releasingHidden;
    // A QorB's modules move up by 200: the technician is told so in a warning box.
    bool addressesMoved;
};
void PrintTo(const MigrationCase& c, std::ostream* os) { *os << c.name; }

class PanelMigration : public FirmwareWindow, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(PanelMigration, FilesFirstThenTheProject)
{
    const MigrationCase& c = GetParam();
    TFormZelcor& w = Start(c.executable);
    // Tag 10 adds a QorB under Qor-CU and a KvrB under zelcor, which the type check below confirms
    // before anything is migrated.
    const QString name = AddPanelInASite(10);
    ASSERT_FALSE(name.isEmpty());
    ASSERT_NE(w.Model().Panel(), nullptr);
    ASSERT_EQ(w.Model().Panel()->Panel_Type(), c.from);
    // Shown here whatever the channel decided, to see what the migration does with it.
    w.MenuAction(QStringLiteral("Releasing Report"))->setVisible(true);

    w.Session().PanelMigration(true);

    // The new model has to be found in every place that keeps it: the project in memory, the
    // panel's file, the project's file and the reopened panel. One left behind would make project
    // and panel disagree.
    EXPECT_EQ(PanelType(), QString::fromUtf8(c.to));
    EXPECT_TRUE(Bytes(VersionFolder() + name + QStringLiteral(".XML")).contains(QByteArray("Model=\"") + c.to + '"'));
    EXPECT_TRUE(Bytes(TADXFiles::Instance().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00")))
                    .contains(QByteArray("PanelType=\"") + c.to + '"'));
    ASSERT_NE(w.Model().Panel(), nullptr);
    EXPECT_EQ(PanelTypeName(w.Model().Panel()->Panel_Type()), QString::fromUtf8(c.to)) << "reopened as the new model";
    // The copies read from the panel before keep the old model and stay in use.
    EXPECT_NE(w.Model().ActualPanel(), nullptr);
    EXPECT_NE(w.Model().ActualMapPanel(), nullptr);
    EXPECT_NE(w.Model().DiagnosticPanel(), nullptr);
    // The tree keeps its own picture for each node, so it has to be changed along with the model.
    EXPECT_EQ(TProjectTree::ImageIndex(TProjectTree::PanelNodeOf(Tree().currentItem())),
              PanelImageIndex(w.Model().Panel()->Panel_Type()));
    EXPECT_EQ(w.MenuAction(QStringLiteral("Releasing Report"))->isVisible(), !c.releasingHidden);
    // Nothing is deleted from an empty panel: no list of deleted devices.
    ASSERT_EQ(Dialogs.Shown.size(), c.addressesMoved ? 1 : 0) << Dialogs.Shown.join('\n').toStdString();
    // The highest address shows the shift too: 125 + 200 = 325. The size check above makes the
    // first entry certain to exist.
    if (c.addressesMoved) {
        EXPECT_TRUE(Dialogs.Shown[0].contains(
            QStringLiteral("Module addresses from 1 to 125 will be reassigned to new addresses 201 to 325 in QorC project.")));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, PanelMigration,
                         ::testing::Values(MigrationCase{"QorB_to_QorC", "Qor-CU", TPanelType::QorB, "QorC", true, true},
                                           MigrationCase{"KvrB_to_KvrC", "zelcor", TPanelType::KvrB, "KvrC", false, false}),
                         [](const ::testing::TestParamInfo<MigrationCase>& info) { return std::string(info.param.name); });

TEST_F(FirmwareWindow, MigrationThatCannotSaveTheProjectLeavesEverythingAsItWas)
{
    TFormZelcor& w = Start("Qor-CU");
    const QString name = AddPanelInASite(10);
    ASSERT_FALSE(name.isEmpty());
    // Saves first, so that the bytes noted next hold the panel as it is open.
    ASSERT_TRUE(w.Model().SaveOpenPanels(false));
    const QString file = VersionFolder() + name + QStringLiteral(".XML");
    const QByteArray before = Bytes(file);
    // The project file cannot be replaced: a folder stands in its place.
    const QString projectFile = TADXFiles::Instance().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    // Kept so that the project file can be put back at the end.
    const QByteArray projectBefore = Bytes(projectFile);
    // A file cannot be written over a folder of the same name, which makes the project's save fail
    // after the panel's file has already been dealt with.
    ASSERT_TRUE(QFile::remove(projectFile));
    ASSERT_TRUE(QDir().mkpath(projectFile));

    // The panel file is migrated before the project, so this failure comes late and the change to
    // the panel has to be taken back.
    EXPECT_FALSE(w.Do_PanelTypeMigration(TPanelType::QorB));
    // The migration saves the open panel first (a new save stamp), then puts that file back.
    EXPECT_TRUE(WithoutSaveStamp(Bytes(file)) == WithoutSaveStamp(before)) << "the panel file is put back";
    // File, project record and open panel must all still say QorB, and the user must have been
    // told something.
    EXPECT_EQ(PanelType(), QStringLiteral("QorB"));
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    ASSERT_NE(w.Model().Panel(), nullptr);
    EXPECT_EQ(w.Model().Panel()->Panel_Type(), TPanelType::QorB);
    // The folder gives way to the saved file again, so that closing the window finds an ordinary
    // project.
    QDir(projectFile).removeRecursively();
    ASSERT_TRUE(WriteFileAtomically(projectFile, {projectBefore}));
}

TEST_F(FirmwareWindow, ModelWithoutTargetIsNotMigrated)
{
    TFormZelcor& w = Start("Qor-CU");
    const QString name = AddPanelInASite(11); // QorC
    ASSERT_FALSE(name.isEmpty());
    const QByteArray before = Bytes(VersionFolder() + name + QStringLiteral(".XML"));
    // QorC is where a QorB ends up, and there is no model beyond it. The call must end with one
    // message and leave the file's bytes alone.
    w.Session().PanelMigration(true);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Invalid Paneltype Cannot able to Migrate!")});
    EXPECT_TRUE(Bytes(VersionFolder() + name + QStringLiteral(".XML")) == before);
    EXPECT_EQ(PanelType(), QStringLiteral("QorC"));
}

struct NameCase {
    const char* name;
    const char* candidate;
    bool refused;
    // Null means that no message may appear at all.
    const char* message;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NewPanelNames : public FirmwareWindow, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NewPanelNames, UniqueAndValid)
{
    const NameCase& c = GetParam();
    TFormZelcor& w = Start("zelcor");
    ASSERT_TRUE(Project().NewPanel(TPanelType::KvrC, QStringLiteral("Lobby")));
    // The result is true for any name that may not be used, an invalid one as well as a duplicate.
    EXPECT_EQ(w.IsDuplicatePnl(QString::fromUtf8(c.candidate)), c.refused);
    // The message is only queued by the check, so the queue has to run before the shown texts are
    // compared.
    RunPosted();
    EXPECT_EQ(Dialogs.Shown, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
}

// "LOBBY" counts as taken because letter case is ignored. "../Lobby" is refused for its form, with
// a different message, although a panel called Lobby exists.
INSTANTIATE_TEST_SUITE_P(
    Names, NewPanelNames,
    ::testing::Values(NameCase{"same_name", "Lobby", true, "Panel name must be unique"},
                      NameCase{"other_letter_case", "LOBBY", true, "Panel name must be unique"},
                      NameCase{"new_name", "Annex", false, nullptr},
                      NameCase{"path_outside_the_folder", "../Lobby", true, "Invalid panel name"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zel::test
