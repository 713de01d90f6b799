// The commands that read the project from its files (export, Save As, validation, the reports of
// the saved configuration and of the project, the start of training) first leave the open editor
// and save the panels and the project as "&Save" does: what was typed, Enter pressed or not, is in
// the files they read. A save that fails asks once; Cancel stops the command and keeps what was
// typed.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "tests/FolderBlocks.h"

#include "app/project/FormSaveAs.h"
#include "core/ADXFiles.h"
#include "panels/PropProject.h"

#include <QLineEdit>

namespace zel::test {
namespace {

enum class TCommand { Export, SaveAs, Validate, ConfigurationReport, ProjectReport, Training };

struct TCommandCase {
    const char* Name;
    TCommand Command;
};
void PrintTo(const TCommandCase& c, std::ostream* os) { *os << c.Name; }

class SavedBeforeCommand : public InspectorFixture, public ::testing::WithParamInterface<TCommandCase> {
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
        return VersionFolder() + (OfThePanel(command) ? QStringLiteral("PANEL2.XML") : QStringLiteral("Project.XML"));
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
        const QString file = FileRead(command);
        const auto capture = [this, file] {
            if (!Reached) {
                Reached = true;
                Read = FileBytes(file);
            }
        };
        Window->RunExportDialog = [capture](TPropProject&) { capture(); };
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
        }, [capture](QWidget&) { capture(); });
        Settle();
    }

    bool Reached = false;
    QByteArray Read;
    std::optional<TReadOnlyFolder> Block;
};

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
    StartWithPlant();
    TypeWithoutEnter(c.Command);
    const auto before = FilesBelow(VersionFolder());
    Block.emplace(VersionFolder());
    if (!Block->IsValid())
        GTEST_SKIP() << "no read-only mount here";
    QStringList asked;
    Dialogs.SaveFailureReply = [&asked](const QString& text) {
        asked << text;
        return TSaveFailureChoice::Cancel;
    };

    Run(c.Command);

    EXPECT_FALSE(Reached) << "the command stopped";
    ASSERT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
    EXPECT_TRUE(asked[0].contains(OfThePanel(c.Command) ? QStringLiteral("Cannot save the open panel")
                                                        : QStringLiteral("Cannot save the project Plant")))
        << asked[0].toStdString();
    EXPECT_TRUE(Dialogs.LeaveOffered.isEmpty()) << "nothing is left: no Leave Without Saving";
    if (OfThePanel(c.Command))
        EXPECT_TRUE(Window->Model().Panel()->HasUnsavedChanges());
    else
        EXPECT_EQ(Window->Model().Project()->City(), QStringLiteral("Gent"));
    Block.reset();
    EXPECT_TRUE(FilesBelow(VersionFolder()) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SavedBeforeCommand,
    ::testing::Values(TCommandCase{"Export", TCommand::Export}, TCommandCase{"Save As", TCommand::SaveAs},
                      TCommandCase{"Validate", TCommand::Validate},
                      TCommandCase{"Configuration report", TCommand::ConfigurationReport},
                      TCommandCase{"Project report", TCommand::ProjectReport},
                      TCommandCase{"Training", TCommand::Training}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
