// Only what the technician changed, or a read he accepted that is not in the file yet, counts as
// unsaved. A panel after a status read, or after a read answered No or Yes (the call stored what
// it took), is left at Exit in a version made read-only afterwards with nothing asked or told and
// no file changed; so is a panel whose file lacks what opening fills in (an older file without
// "LastModified"), and one whose Passcode row refused what was typed or was left by Esc.

#include "ConventionalPanelFixture.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "tests/FolderBlocks.h"

#include "core/ADXFiles.h"

#include <QLineEdit>

#include <optional>

namespace zel::test {
namespace {

// E&xit in the version made read-only now: the program ends with nothing asked or told and no
// file changed.
void ExpectExitLeavesAtOnce(TFormZelcor& window, TRecordingDialogs& dialogs, const QString& folder)
{
    const auto before = FilesBelow(folder);
    std::optional<TReadOnlyFolder> block(std::in_place, folder);
    if (!block->IsValid())
        GTEST_SKIP() << "no read-only mount here";
    dialogs.Said.clear();
    window.MenuAction(QStringLiteral("E&xit"))->trigger();
    ASSERT_TRUE(RunUntil([&window] { return window.Model().IsShutDown(); }));
    EXPECT_EQ(dialogs.Said, QStringList()) << "nothing asked or told";
    EXPECT_FALSE(window.ExitFailed()) << window.ExitError().toStdString();
    block.reset();
    EXPECT_TRUE(FilesBelow(folder) == before) << "no file changed";
}

// ---- After a call ----

class UntouchedAfterACall : public ConventionalPanelChecks {
protected:
    // The panel as added (nothing typed since), read and the question answered; the call ended.
    void ReadAnswered(bool yes)
    {
        Answer(kOverwrite, yes);
        ClearDialogs();
        ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        Settle();
        ASSERT_NE(Window->Model().Panel(), nullptr);
        EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
    }
};

TEST_P(UntouchedAfterACall, AStatusReadLeavesNothingUnsaved)
{
    ASSERT_NO_FATAL_FAILURE(ReadPanelStatus());
    ASSERT_NO_FATAL_FAILURE(HangUp());
    Settle();
    EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
    ExpectExitLeavesAtOnce(*Window, Dialogs, ProjectFolder());
}

TEST_P(UntouchedAfterACall, AReadAnsweredNoThenYesLeavesNothingUnsaved)
{
    ASSERT_NO_FATAL_FAILURE(WriteThenReadAnsweredNoThenYes());
    ASSERT_NO_FATAL_FAILURE(HangUp());
    Settle();
    EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
    ExpectExitLeavesAtOnce(*Window, Dialogs, ProjectFolder());
}

// One read, answered No or Yes, with nothing typed: what the read records whatever the answer
// (the panel's remote modules and versions) is in the panel's file when the read ends, so Exit in
// a version that can no longer be written has nothing to save.
TEST_P(UntouchedAfterACall, AReadAnsweredNoLeavesNothingUnsaved)
{
    ASSERT_NO_FATAL_FAILURE(ReadAnswered(false));
    ExpectExitLeavesAtOnce(*Window, Dialogs, ProjectFolder());
}

TEST_P(UntouchedAfterACall, AReadAnsweredYesLeavesNothingUnsaved)
{
    ASSERT_NO_FATAL_FAILURE(ReadAnswered(true));
    ExpectExitLeavesAtOnce(*Window, Dialogs, ProjectFolder());
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, UntouchedAfterACall,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// ---- Opened and looked at ----

class UntouchedPanel : public InspectorFixture {
protected:
    QString VersionFolder() const
    {
        return QFileInfo(TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL2"))).absolutePath();
    }
    // PANEL2 (TorB) opened again from its file, as an older file or another tool's has it:
    // without "LastModified".
    void OpenWithoutStamp()
    {
        StartWithPlant();
        Open(Tree().ProjectNode());
        const QString file = TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL2"));
        const QByteArray bytes = QString::fromLatin1(FileData(file))
                                     .remove(QRegularExpression(QStringLiteral(" LastModified=\"[^\"]*\"")))
                                     .toLatin1();
        ASSERT_FALSE(bytes.contains("LastModified"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        Open(Node(QStringLiteral("PANEL2"), 4));
        ASSERT_NE(Window->Model().Panel(), nullptr);
        ASSERT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL2"));
        Dialogs.Said.clear();
    }
};

TEST_F(UntouchedPanel, AFileWithoutItsSaveStampCountsAsUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithoutStamp());
    EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
    ExpectExitLeavesAtOnce(*Window, Dialogs, VersionFolder());
}

// A code the Passcode row refuses, or one typed and taken back by Esc, changes nothing.
TEST_F(UntouchedPanel, ARefusedOrTakenBackPasscodeChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithoutStamp());
    ClickValue("Passcode");
    Type(QStringLiteral("123"));
    ClickCaption("Panel_Name");
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Access code must be 7 digits long")});
    ClickValue("Passcode");
    Type(QStringLiteral("12"));
    Press(Qt::Key_Escape);
    ClickCaption("Panel_Name");
    EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
    ExpectExitLeavesAtOnce(*Window, Dialogs, VersionFolder());
}

} // namespace
} // namespace zel::test
