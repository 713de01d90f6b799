// The commands that read the project from its files (export, Save As, validation, the reports of
// the saved configuration and of the project, the start of training) first leave the open editor
// and save the panels and the project as "&Save" does: what was typed, Enter pressed or not, is in
// the files they read. A save that fails asks once; Cancel stops the command and keeps what was
// typed; Save As... saves it all in a new version, where the command goes on. A Save As that
// cannot be made says why, naming the file.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "tests/FolderBlocks.h"

#include "app/project/FormSaveAs.h"
#include "core/ADXFiles.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <cstring>

namespace zel::test {
namespace {

enum class TCommand { Export, SaveAs, Validate, ConfigurationReport, ProjectReport, Training };

struct TCommandCase {
    const char* Name;
    TCommand Command;
};
void PrintTo(const TCommandCase& c, std::ostream* os) { *os << c.Name; }

class SavedBeforeCommands : public InspectorFixture {
protected:
    void TearDown() override
    {
        Block.reset();
        InspectorFixture::TearDown();
    }

    static QString VersionFolder()
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }
    // The file the command reads what was typed from: the project's, or PANEL2's for the
    // commands of the panel on show.
    static bool OfThePanel(TCommand command)
    {
        return command == TCommand::Validate || command == TCommand::ConfigurationReport;
    }
    static QString FileRead(TCommand command)
    {
        return VersionFolder() + FileName(command);
    }
    static QString FileName(TCommand command)
    {
        return OfThePanel(command) ? QStringLiteral("PANEL2.XML") : QStringLiteral("Project.XML");
    }
    // The version the window works in now.
    QString FolderOnShow() const { return Window->Model().Project()->Folder(); }

    // What was typed as TypeWithoutEnter types it, then the version mounted read-only (Block, not
    // valid where no mount can be had); the box of a save that fails is answered choice, its
    // texts kept in Asked.
    void TypeInAVersionThatCannotBeWritten(TCommand command, TSaveFailureChoice choice)
    {
        StartWithPlant();
        TypeWithoutEnter(command);
        Before = FilesBelow(VersionFolder());
        Block.emplace(VersionFolder());
        Dialogs.SaveFailureReply = [this, choice](const QString& text) {
            Asked << text;
            return choice;
        };
    }

    // "Save As" answered as the technician does in its dialog: the project named name, the
    // version offered, OK. Refusals holds what the dialog said instead.
    void AnswerSaveAs(const QString& name)
    {
        Window->RunSaveAsDialog = [this, name](const QString& projectName) -> std::optional<TFormZelcor::TSaveAsChoice> {
            TFormSaveAs dialog(Window->Model().Project(), Window);
            dialog.ShowRefusal = [this](const QString& text) { Refusals << text; };
            dialog.AssignProject(projectName);
            dialog.edProject->setText(name);
            dialog.accept();
            if (dialog.result() != QDialog::Accepted)
                return std::nullopt;
            return TFormZelcor::TSaveAsChoice{dialog.ProjectNameText(), dialog.Version};
        };
    }

    // "Gent" typed at the end, without Enter, in the City row of the project or in the first banner line of
    // PANEL2.
    void TypeWithoutEnter(TCommand command)
    {
        QTreeWidgetItem* node = OfThePanel(command) ? Node(QStringLiteral("PANEL2"), 41) : Tree().ProjectNode();
        ASSERT_NE(node, nullptr);
        Open(node);
        QWidget* editor = ClickValue(OfThePanel(command) ? "Line_1" : "City");
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        Type(QStringLiteral("Gent"));
        Dialogs.Shown.clear();
    Dialogs.Asked.clear();
        Dialogs.Said.clear();
    }

    // Runs the command; Read holds the file the command reads as it was when the command began
    // to read it (its dialog, its report or its box), empty when it never did.
    void Run(TCommand command)
    {
        // Read in the version the command works in (a new one after Save As).
        const QString file = FileName(command);
        const auto capture = [this, file] {
            if (!Reached) {
                Reached = true;
                ReadFrom = FolderOnShow();
                Read = FileBytes(ReadFrom + file);
            }
        };
        Window->RunExportDialog = [capture](TPropProject&) { capture(); };
        if (command == TCommand::SaveAs)
            Window->RunSaveAsDialog = [capture](const QString&) -> std::optional<TFormZelcor::TSaveAsChoice> {
                capture();
                return std::nullopt;
            };
        Dialogs.WhileShown = [capture](const QString&) { capture(); };
        CatchWindow<QWidget>([&] {
            switch (command) {
            case TCommand::Export: Window->MenuAction(QStringLiteral("&Export..."))->trigger(); break;
            case TCommand::SaveAs: Window->MenuAction(QStringLiteral("Save &As"))->trigger(); break;
            case TCommand::Validate: Window->MenuAction(QStringLiteral("Validate Project"))->trigger(); break;
            case TCommand::ConfigurationReport: Window->MenuAction(QStringLiteral("&Configuration"))->trigger(); break;
            case TCommand::ProjectReport: Window->MenuAction(QStringLiteral("&Project"))->trigger(); break;
            case TCommand::Training:
                // The training project is left out of the sandbox: what counts is what was saved
                // before the program tried to open it.
                Window->EnterTrainingMode();
                capture();
                break;
            }
        }, [this, capture](QWidget& window) {
            if (!Reached)
                Caught = window.windowTitle();
            capture();
        });
        Settle();
    }

    bool Reached = false;
    QString ReadFrom;
    // The title of the window the command showed first, if any.
    QString Caught;
    QByteArray Read;
    QStringList Refusals;
    QStringList Asked;
    std::optional<TReadOnlyFolder> Block;
    std::map<QString, QByteArray> Before;
};

class SavedBeforeCommand : public SavedBeforeCommands, public ::testing::WithParamInterface<TCommandCase> {};

TEST_P(SavedBeforeCommand, WhatWasTypedIsInTheFilesItReads)
{
    const TCommandCase& c = GetParam();
    StartWithPlant();
    TypeWithoutEnter(c.Command);

    Run(c.Command);

    ASSERT_TRUE(Reached) << "the command ran";
    // Typed at the end of what the row held.
    EXPECT_TRUE(Read.contains("Gent\"")) << FileRead(c.Command).toStdString();
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join(u'|').toStdString();
}

// In a version that cannot be written the save asks once; Cancel stops the command, and what
// was typed stays.
TEST_P(SavedBeforeCommand, ASaveThatFailsAsksAndCancelStopsTheCommand)
{
    const TCommandCase& c = GetParam();
    if (c.Command == TCommand::SaveAs || c.Command == TCommand::Training)
        GTEST_SKIP() << "Save As saves elsewhere; training leaves the project as Close does";
    TypeInAVersionThatCannotBeWritten(c.Command, TSaveFailureChoice::Cancel);
    if (!Block->IsValid())
        GTEST_SKIP() << "no read-only mount here";

    Run(c.Command);

    EXPECT_FALSE(Reached) << "the command stopped";
    ASSERT_EQ(Asked.size(), 1) << Asked.join(u'|').toStdString();
    EXPECT_TRUE(Asked[0].contains(OfThePanel(c.Command) ? QStringLiteral("Cannot save the open panel")
                                                        : QStringLiteral("Cannot save the project Plant")))
        << Asked[0].toStdString();
    EXPECT_TRUE(Dialogs.LeaveOffered.isEmpty()) << "nothing is left: no Leave Without Saving";
    if (OfThePanel(c.Command))
        EXPECT_TRUE(Window->Model().Panel()->HasUnsavedChanges());
    else
        EXPECT_EQ(Window->Model().Project()->City(), QStringLiteral("Gent"));
    Block.reset();
    EXPECT_TRUE(FilesBelow(VersionFolder()) == Before);
}

// Save As... in the box of a save that failed saves what was typed in a new version, and the
// command goes on there, with the panel on show open again (Export as well as the commands of the
// panel); the version that cannot be written keeps its files.
TEST_P(SavedBeforeCommand, ASaveThatFailsAnsweredSaveAsGoesOnInTheNewVersion)
{
    const TCommandCase& c = GetParam();
    if (c.Command == TCommand::SaveAs || c.Command == TCommand::Training)
        GTEST_SKIP() << "Save As saves elsewhere; training leaves the project as Close does";
    TypeInAVersionThatCannotBeWritten(c.Command, TSaveFailureChoice::SaveAs);
    if (!Block->IsValid())
        GTEST_SKIP() << "no read-only mount here";
    AnswerSaveAs(QStringLiteral("Plant2"));

    Run(c.Command);

    EXPECT_EQ(Asked.size(), 1) << Asked.join(u'|').toStdString();
    EXPECT_TRUE(Refusals.isEmpty()) << Refusals.join(u'|').toStdString();
    const QString plant2 = TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant2"), QStringLiteral("01_00_00"));
    EXPECT_EQ(FolderOnShow(), plant2);
    ASSERT_TRUE(Reached) << "the command ran; said: " << Dialogs.Said.join(u'|').toStdString();
    if (c.Command == TCommand::ConfigurationReport) {
        EXPECT_EQ(Caught, QStringLiteral("Conventional Panel Configuration Report"));
    }
    EXPECT_EQ(ReadFrom, plant2);
    EXPECT_TRUE(Read.contains("Gent\"")) << "what was typed is in the new version";
    if (OfThePanel(c.Command)) {
        ASSERT_NE(Window->Model().Panel(), nullptr) << "the panel on show is open again";
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL2"));
    }
    if (c.Command == TCommand::Validate) {
        EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("No warnings found in project")))
            << Dialogs.Said.join(u'|').toStdString();
    }
    Block.reset();
    EXPECT_TRUE(FilesBelow(VersionFolder()) == Before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SavedBeforeCommand,
    ::testing::Values(TCommandCase{"Export", TCommand::Export}, TCommandCase{"Save As", TCommand::SaveAs},
                      TCommandCase{"Validate", TCommand::Validate},
                      TCommandCase{"Configuration report", TCommand::ConfigurationReport},
                      TCommandCase{"Project report", TCommand::ProjectReport},
                      TCommandCase{"Training", TCommand::Training}),
    [](const auto& info) { return CaseName(info.param.Name); });

// E&xit with the project's folder moved away: the save fails, and Save As... cannot copy the
// version on show. The box of the failed save names the files and why; the Save As dialog
// says once, naming the folder and the system's reason, that it cannot make the version, and
// makes no folder.
TEST_F(SavedBeforeCommands, SaveAsOfAVersionMovedAwaySaysWhichFolderAndWhy)
{
    StartWithPlant();
    TypeWithoutEnter(TCommand::Validate);
    const QString projects = Sandbox.Home() + QStringLiteral("/Projects/");
    ASSERT_TRUE(QDir().rename(projects + QStringLiteral("Plant"), projects + QStringLiteral("Elsewhere")));
    int asks = 0;
    Dialogs.SaveFailureReply = [&asks](const QString&) {
        return ++asks == 1 ? TSaveFailureChoice::SaveAs : TSaveFailureChoice::Cancel;
    };
    AnswerSaveAs(QStringLiteral("Plant"));

    Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    Settle();

    const QString reason = QString::fromLocal8Bit(std::strerror(ENOENT));
    const QString folder = QDir::toNativeSeparators(VersionFolder());
    EXPECT_EQ(Refusals, QStringList{QStringLiteral("Invalid file operation\nCannot read \"%1\": %2").arg(folder, reason)});
    ASSERT_EQ(Dialogs.Asked.size(), 2) << Dialogs.Said.join(u'|').toStdString();
    for (const QString& box : Dialogs.Asked) {
        EXPECT_TRUE(box.contains(VersionFolder() + QStringLiteral("PANEL2.XML"))) << box.toStdString();
        EXPECT_TRUE(box.contains(reason)) << box.toStdString();
    }
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("Plant"))) << "no folder was made";
    EXPECT_FALSE(Window->Model().IsShutDown()) << "Cancel keeps the program";
    EXPECT_TRUE(Window->Model().Panel()->HasUnsavedChanges()) << "and what was typed";
}

} // namespace
} // namespace zel::test
