// Leaving a panel as the technician does, by clicking another node of the tree: the panel on show
// is saved first, and nothing typed into it is lost on the way. A save that fails keeps the
// panel on show with the reason; a value its file refused keeps nothing else from being saved;
// a panel whose files cannot be brought up to date, or whose file holds another model, is not
// opened.

#include "tests/FullDisk.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "app/project/FormSaveAs.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/FolderRoutines.h"
#include "core/PropADXPanel.h"
#include "core/PropAccount.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/InspectorRows.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"
#include "schemas/ConvPanelDocument.h"
#include "schemas/ConvPanelTemplates.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace zel::test {
namespace {

constexpr int kKvrCPanelCode = 9;
constexpr int kTorBPanelCode = 4;

class LeavingPanel : public TechnicianFixture {
protected:
    // The program ends before its disk goes.
    void TearDown() override
    {
        Program.reset();
        Disk.reset();
        TechnicianFixture::TearDown();
    }

    QString PanelFile(const char* name) const { return TADXFiles::Instance().GetPanelFileName(QString::fromUtf8(name)); }

    static QByteArray ReadAll(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The project node: what was open is saved and closed, so its files can be changed.
    void LeaveEveryPanel()
    {
        Click(Tree().ProjectNode());
        ASSERT_EQ(Window->Model().Panel(), nullptr);
        Dialogs.Shown.clear();
        Dialogs.Asked.clear();
    }

    QStringList ShownContaining(const QString& part) const { return Dialogs.Shown.filter(part); }

    // The projects live on a small file system of their own; false where none can be mounted.
    bool MountProjectsDisk()
    {
        Disk = std::make_unique<TFullDisk>(Home("Projects"), 16 * 1024);
        return Disk->IsValid();
    }

    // The program started, the panel opened from its node and its banner edited; then the disk
    // is full.
    TPanelBase* EditThenFillTheDisk(const char* panelName, int code, const char* line)
    {
        StartWithPlant();
        Click(Node(QString::fromUtf8(panelName), code));
        TPanelBase* panel = Window->Model().Panel();
        if (!panel || panel->GetPanelName() != QString::fromUtf8(panelName)) {
            ADD_FAILURE() << panelName << " did not open";
            return nullptr;
        }
        panel->PropBanner()->SetLine_1(QString::fromUtf8(line));
        Disk->Fill();
        Dialogs.Asked.clear();
        return panel;
    }

    std::unique_ptr<TFullDisk> Disk;
};

TEST_F(LeavingPanel, AFailedSaveKeepsThePanelAndItsEditOnShowUntilRetrySavesIt)
{
    if (!MountProjectsDisk())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    TPanelBase* panel1 = EditThenFillTheDisk("PANEL1", kKvrCPanelCode, "North wing");
    ASSERT_NE(panel1, nullptr);

    // Cancel: the technician stays with the panel and its edit.
    Click(Node(QStringLiteral("PANEL2"), kTorBPanelCode));
    ASSERT_EQ(Dialogs.Asked.size(), 1) << Dialogs.Said.join('\n').toStdString();
    const QStringList lines = Dialogs.Asked[0].split(u'\n');
    ASSERT_GE(lines.size(), 2) << Dialogs.Asked[0].toStdString();
    EXPECT_EQ(lines[0], "Cannot save the open panel");
    EXPECT_TRUE(lines[1].contains("PANEL1.XML")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("no space left on the device")) << lines[1].toStdString();
    ASSERT_EQ(Window->Model().Panel(), panel1);
    EXPECT_EQ(panel1->PropBanner()->Line_1(), "North wing");
    EXPECT_EQ(Tree().currentItem(), Node(QStringLiteral("PANEL1"), kKvrCPanelCode));
    EXPECT_EQ(Tree().SelectedNode(), Node(QStringLiteral("PANEL1"), kKvrCPanelCode));
    EXPECT_EQ(Window->ObjectInspector()->Rows().Prop(), static_cast<TPropBase*>(dynamic_cast<TADXPanel&>(*panel1).PropPanel()))
        << "the panel node shows its object again";
    EXPECT_FALSE(ReadAll(PanelFile("PANEL1")).contains("North wing"));

    // Space freed, Retry: the panel is saved and the other one opens.
    Dialogs.Asked.clear();
    Dialogs.SaveFailureReply = [&](const QString&) {
        QFile::remove(Disk->Path() + QStringLiteral("/.filler"));
        return TSaveFailureChoice::Retry;
    };
    Click(Node(QStringLiteral("PANEL2"), kTorBPanelCode));
    EXPECT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(ReadAll(PanelFile("PANEL1")).contains("North wing"));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), "PANEL2");
}

// At the exit a panel that cannot be saved says which file failed and why: E&xit asks what
// leaving the panel asks, and Cancel keeps the program; a close nobody answers (a signal) ends
// and reports it, as it does the project.
TEST_F(LeavingPanel, AtTheExitAPanelThatCannotBeSavedSaysWhichFileAndWhy)
{
    if (!MountProjectsDisk())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    TPanelBase* panel1 = EditThenFillTheDisk("PANEL1", kKvrCPanelCode, "North wing");
    ASSERT_NE(panel1, nullptr);
    Window->close();
    ASSERT_EQ(Dialogs.Asked.size(), 1) << Dialogs.Said.join('\n').toStdString();
    EXPECT_TRUE(Dialogs.Asked[0].startsWith("Cannot save the open panel\n")) << Dialogs.Asked[0].toStdString();
    EXPECT_TRUE(Dialogs.Asked[0].endsWith("no space left on the device")) << Dialogs.Asked[0].toStdString();
    EXPECT_FALSE(Window->ExitFailed());
    EXPECT_FALSE(Window->Model().IsShutDown());
    EXPECT_EQ(Window->Model().Panel(), panel1);
    EXPECT_EQ(panel1->PropBanner()->Line_1(), "North wing");

    Program->Close();
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));
    EXPECT_EQ(Dialogs.Asked.size(), 1) << "nothing more is asked";
    ASSERT_TRUE(Window->ExitFailed());
    const QStringList lines = Window->ExitError().split(u'\n');
    const qsizetype at = lines.indexOf(QStringLiteral("Cannot save the open panel"));
    ASSERT_GE(at, 0) << Window->ExitError().toStdString();
    ASSERT_GT(lines.size(), at + 1) << "no reason after the panel: " << Window->ExitError().toStdString();
    EXPECT_TRUE(lines[at + 1].contains("PANEL1.XML")) << lines[at + 1].toStdString();
    EXPECT_TRUE(lines[at + 1].endsWith("no space left on the device")) << lines[at + 1].toStdString();
}

TEST_F(LeavingPanel, SaveAsTakesTheEditsOfAPanelThatCouldNotBeSavedToTheNewProject)
{
    if (!MountProjectsDisk())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    ASSERT_NE(EditThenFillTheDisk("PANEL1", kKvrCPanelCode, "North wing"), nullptr);
    // The new project lands where there is room; the old one stays full.
    TFullDisk room(Home("Projects") + QStringLiteral("/Plant2"), 16 * 1024);
    ASSERT_TRUE(room.IsValid());

    // The program's own Save As dialog, filled in as the technician does.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* dialog = dynamic_cast<TFormSaveAs*>(QApplication::activeModalWidget())) {
            dialog->edProject->setText(QStringLiteral("Plant2"));
            dialog->BitBtnOk->click();
        }
    });
    answer.start();
    Dialogs.SaveFailureReply = [](const QString&) { return TSaveFailureChoice::SaveAs; };
    Click(Node(QStringLiteral("PANEL2"), kTorBPanelCode));
    answer.stop();

    ASSERT_EQ(Dialogs.Asked.size(), 1) << Dialogs.Said.join('\n').toStdString();
    EXPECT_EQ(Window->Model().Project()->Project_Name(), "Plant2");
    EXPECT_TRUE(PanelFile("PANEL1").startsWith(room.Path())) << PanelFile("PANEL1").toStdString();
    EXPECT_TRUE(ReadAll(PanelFile("PANEL1")).contains("North wing"));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), "PANEL2");
}

TEST_F(LeavingPanel, AFailedSaveKeepsThePanelWhenTheProjectNodeIsClicked)
{
    if (!MountProjectsDisk())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    TPanelBase* panel2 = EditThenFillTheDisk("PANEL2", kTorBPanelCode, "South wing");
    ASSERT_NE(panel2, nullptr);
    Click(Tree().ProjectNode());
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(Dialogs.Asked[0].startsWith("Cannot save the open panel\n")) << Dialogs.Asked[0].toStdString();
    EXPECT_EQ(Window->Model().Panel(), panel2);
    EXPECT_EQ(Tree().currentItem(), Node(QStringLiteral("PANEL2"), kTorBPanelCode));
    EXPECT_EQ(panel2->PropBanner()->Line_1(), "South wing");
}

TEST_F(LeavingPanel, AValueTheFileRefusedIsToldOnceAndTheOtherEditsAreSaved)
{
    StartWithPlant();
    LeaveEveryPanel();
    {
        // A hand-edited file whose dialer lists one account only.
        IXMLConvPanel root = LoadConvPanel(PanelFile("PANEL2"));
        root.Get_Dialer().Get_Accounts().Delete(1);
        root.OwnerDocument().Save();
    }
    Click(Node(QStringLiteral("PANEL2"), kTorBPanelCode));
    TPanelBase* panel2 = Window->Model().Panel();
    ASSERT_NE(panel2, nullptr);
    panel2->GetPropAccount(2)->SetAccount_ID(QStringLiteral("1234"));
    ASSERT_EQ(ShownContaining(QStringLiteral("Account_ID")).size(), 1) << Dialogs.Said.join('\n').toStdString();
    panel2->PropBanner()->SetLine_1(QStringLiteral("South wing"));

    Click(Node(QStringLiteral("PANEL1"), kKvrCPanelCode));
    EXPECT_TRUE(Dialogs.Asked.filter(QStringLiteral("Cannot save")).isEmpty()) << Dialogs.Said.join('\n').toStdString();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), "PANEL1");
    const QByteArray saved = ReadAll(PanelFile("PANEL2"));
    EXPECT_TRUE(saved.contains("South wing"));
    EXPECT_FALSE(saved.contains("1234"));
    EXPECT_EQ(ShownContaining(QStringLiteral("Account_ID")).size(), 1) << "told when refused, not at every save";
}

TEST_F(LeavingPanel, APanelWhoseUpgradeFailsIsNotOpened)
{
    StartWithPlant();
    LeaveEveryPanel();
    const QString file = PanelFile("PANEL1");
    QByteArray old = ReadAll(file);
    old.replace(QByteArray("CUDBVersion=\"6\""), QByteArray("CUDBVersion=\"x4\""));
    ASSERT_TRUE(WriteFileAtomically(file, {old}));

    Click(Node(QStringLiteral("PANEL1"), kKvrCPanelCode));
    EXPECT_EQ(Window->Model().Panel(), nullptr);
    ASSERT_EQ(Dialogs.Shown.size(), 2) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_TRUE(Dialogs.Shown[1].startsWith(Tr("Cannot open panel: "))) << Dialogs.Shown[1].toStdString();
    EXPECT_TRUE(Dialogs.Shown[1].endsWith("PANEL1"));
    EXPECT_TRUE(ReadAll(file) == old) << "the files are as they were";
}

TEST_F(LeavingPanel, AFileOfAnotherModelUnderThePanelsNameIsRefused)
{
    StartWithPlant();
    LeaveEveryPanel();
    const QString file = PanelFile("PANEL2");
    ASSERT_TRUE(WriteTextFile(file, GetConvPanelTemplate(TPanelType::VoxB)));
    const QByteArray before = ReadAll(file);

    Click(Node(QStringLiteral("PANEL2"), kTorBPanelCode));
    EXPECT_EQ(Window->Model().Panel(), nullptr);
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains("PANEL2.XML")) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains("VoxB")) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains("TorB")) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(ReadAll(file) == before) << "the file is left as it is";
}

} // namespace
} // namespace zel::test
