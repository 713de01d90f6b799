// File operations of the running program that fail (a full disk, a file system that cannot be
// written): the message names the file that failed and why, under "Invalid file operation".

#include "tests/FullDisk.h"
#include "tests/app/MessageSnapshot.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "app/project/FormPanel.h"
#include "app/project/FormProject.h"
#include "app/project/FormSaveAs.h"
#include "editors/widgets/KVRSpinEdit.h"
#include "core/ADXFiles.h"
#include "core/PropPanel.h"
#include "panels/ConvPanel.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace zel::test {
namespace {

class SaveFailure : public TechnicianFixture {
protected:
    // The projects live on a small file system of their own; false (the test skips) where
    // none can be mounted.
    bool MountProjects()
    {
        Disk = std::make_unique<TFullDisk>(Home("Projects"), 16 * 1024);
        return Disk->IsValid();
    }

    // The message: "Invalid file operation", then a line that names the file and ends with the
    // reason.
    static void ExpectNamed(const QString& message, const QString& file, const char* reason)
    {
        const QStringList lines = message.split(u'\n');
        ASSERT_GE(lines.size(), 2) << message.toStdString();
        EXPECT_EQ(lines[0], "Invalid file operation");
        EXPECT_TRUE(lines[1].contains(file)) << lines[1].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8(reason))) << lines[1].toStdString();
    }
    void ExpectLastNamed(const QString& file, const char* reason) const
    {
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        ExpectNamed(Dialogs.Shown.last(), file, reason);
    }

    // The project manager as the program runs it (its window), opened by the menu item; click
    // works in it.
    void InProjectManager(const QString& menuItem, const std::function<void(TFormProject&)>& click)
    {
        Window->RunProjectManagerDialog = [this](TProjectManager& manager, TFormOperation operation) {
            TFormProject dialog(manager, Window);
            dialog.ApplyFormOperation(operation);
            return dialog.exec() == QDialog::Accepted;
        };
        QAction* item = Window->MenuAction(menuItem);
        ASSERT_NE(item, nullptr);
        Dialogs.Shown.clear();
        Dialogs.Reply = [](const QString&) { return true; };
        const bool seen = CatchWindow<TFormProject>([item] { item->trigger(); }, click);
        EXPECT_TRUE(seen);
    }

    // Runs the action; the first modal window of class W that opens meanwhile is answered
    // (answer closes it as the technician does, with OK). False when none opened.
    template <class W>
    static bool Answer(const std::function<void()>& action, const std::function<void(W&)>& answer)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* window = dynamic_cast<W*>(QApplication::activeModalWidget()); window && !seen) {
                seen = true;
                answer(*window);
            }
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }

    // Save As on a full disk: the dialog filled in by fill, OK clicked; the refusal's text.
    QString SaveAsOnAFullDisk(const std::function<void(TFormSaveAs&)>& fill, const QString& snapshot = {})
    {
        StartWithPlant();
        Disk->Fill();
        QString refusal;
        const bool seen = CatchWindow<TFormSaveAs>(
            [&] { Window->MenuAction(QStringLiteral("Save &As"))->trigger(); },
            [&](TFormSaveAs& dialog) {
                fill(dialog);
                CatchWindow<QMessageBox>([&] { dialog.BitBtnOk->click(); },
                                         [&](QMessageBox& box) {
                                             refusal = box.text();
                                             if (!snapshot.isEmpty())
                                                 SnapshotWidget(box, snapshot);
                                         });
            });
        EXPECT_TRUE(seen);
        return refusal;
    }

    std::unique_ptr<TFullDisk> Disk;
};

TEST_F(SaveFailure, AFullDiskIsNamedWithTheFile)
{
    if (!MountProjects())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL2"), 4));
    auto* panel = dynamic_cast<TConvPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    // A change, which the save has to write.
    panel->PropPanel()->SetVersion(QStringLiteral("4.0"));
    Disk->Fill();
    QAction* save = Window->MenuAction(QStringLiteral("&Save"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    Dialogs.Shown.clear();
    save->trigger();
    ExpectLastNamed(QStringLiteral("PANEL2.XML"), "no space left on the device");
}

// The first start makes a project; on a full disk its project file cannot be written.
TEST_F(SaveFailure, ANewProjectOnAFullDiskIsNamed)
{
    if (!MountProjects())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    Disk->Fill();
    StartProgram();
    RunUntil([this] { return !ManagerRuns.isEmpty(); });
    EXPECT_FALSE(Window->ProjectOpen());
    ExpectLastNamed(QStringLiteral("Project.XML"), "no space left on the device");
    EXPECT_FALSE(QFileInfo::exists(Home("Projects/Plant"))) << "the name stays free for another try";
}

TEST_F(SaveFailure, SaveAsOnAFullDiskIsNamed)
{
    if (!MountProjects())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString refusal = SaveAsOnAFullDisk(
        [](TFormSaveAs& dialog) {
            // The next major version, as Up on its number gives it.
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(dialog.seMajorVersion, &up);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(dialog.seMajorVersion, &release);
        },
        QStringLiteral("SaveAsFullDisk"));
    ExpectNamed(refusal, QStringLiteral("Plant"), "no space left on the device");
}

// A Save As under a new project name that fails leaves no folder of its own: neither the new
// version nor the project folder it made for it.
TEST_F(SaveFailure, ASaveAsThatFailsLeavesNoFolderOfItsOwn)
{
    if (!MountProjects())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString refusal =
        SaveAsOnAFullDisk([](TFormSaveAs& dialog) { dialog.edProject->setText(QStringLiteral("Annex")); });
    ExpectNamed(refusal, QStringLiteral("Annex"), "no space left on the device");
    EXPECT_FALSE(QFileInfo::exists(Home("Projects/Annex"))) << "no empty project or version is left";
    EXPECT_TRUE(Window->ProjectOpen());
}

TEST_F(SaveFailure, SaveAsTemplateOnAFullDiskIsNamed)
{
    StartWithPlant();
    TFullDisk templates(TADXFiles::Instance().TemplateDir(), 16 * 1024);
    if (!templates.IsValid())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    templates.Fill();
    Click(Node(QStringLiteral("PANEL1"), 9));
    QAction* item = Window->PopupAction(QStringLiteral("Save As &Template ..."));
    ASSERT_NE(item, nullptr);
    Dialogs.Shown.clear();
    const bool seen = Answer<TFormPanel>([item] { item->trigger(); }, [](TFormPanel& dialog) {
        dialog.EditPanelName->setText(QStringLiteral("Office"));
        dialog.BitBtnOk->click();
    });
    ASSERT_TRUE(seen);
    ExpectLastNamed(QStringLiteral("Office.XML"), "no space left on the device");
    SnapshotMessage(TDialogKind::Error, Dialogs.Shown.last(), QStringLiteral("SaveAsTemplateFullDisk"));
}

// A macro of the name asked for exists on a file system that cannot be written: it cannot be
// erased, and the message says which file and why.
TEST_F(SaveFailure, AMacroThatCannotBeErasedIsNamed)
{
    StartWithPlant();
    TFullDisk training(TADXFiles::Instance().TrainingDir(), 256);
    if (!training.IsValid())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString macro = TADXFiles::Instance().GetMacroFileName(QStringLiteral("Demo"));
    QFile file(macro);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Macro/>");
    file.close();
    ASSERT_TRUE(training.MakeReadOnly());
    QAction* item = Window->MenuAction(QStringLiteral("New Macro"));
    ASSERT_NE(item, nullptr);
    Dialogs.Shown.clear();
    Dialogs.Reply = [](const QString&) { return true; };
    const bool seen = Answer<QInputDialog>([item] { item->trigger(); }, [](QInputDialog& dialog) {
        dialog.setTextValue(QStringLiteral("Demo"));
        dialog.accept();
    });
    ASSERT_TRUE(seen);
    ExpectLastNamed(QStringLiteral("Demo.MAC"), "not writable");
    EXPECT_TRUE(QFileInfo::exists(macro));
}

// A projects folder that cannot be written: deleting a project or a version says which folder
// and why, and the project stays.
struct DeleteCase {
    const char* name;
    const char* folder;
    bool version;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyProjects : public SaveFailure, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ReadOnlyProjects, DeletingNamesTheFolderAndWhy)
{
    const DeleteCase& c = GetParam();
    if (!MountProjects())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    StartWithPlant();
    ASSERT_TRUE(Disk->MakeReadOnly());
    InProjectManager(QStringLiteral("&Delete..."), [&c](TFormProject& manager) {
        ASSERT_GT(manager.lvProject->topLevelItemCount(), 0);
        manager.lvProject->setCurrentItem(manager.lvProject->topLevelItem(0));
        ASSERT_GT(manager.lvVersion->topLevelItemCount(), 0);
        manager.lvVersion->setCurrentItem(manager.lvVersion->topLevelItem(0));
        QPushButton* button = c.version ? manager.btnDeleteVersion : manager.btnDelete;
        ASSERT_TRUE(button->isEnabled());
        button->click();
    });
    ExpectLastNamed(QStringLiteral("Projects/") + QString::fromUtf8(c.folder) + QStringLiteral("\". not writable"),
                    "not writable");
    EXPECT_TRUE(Dialogs.Shown.last().split(u'\n').value(1).startsWith(QStringLiteral("Cannot delete ")));
    EXPECT_TRUE(QFileInfo::exists(Home("Projects/Plant/01_00_00/Project.XML")));
    EXPECT_TRUE(Window->ProjectOpen());
}

INSTANTIATE_TEST_SUITE_P(Operations, ReadOnlyProjects,
                         ::testing::Values(DeleteCase{"Project", "Plant", false},
                                           DeleteCase{"Version", "Plant/01_00_00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zel::test
