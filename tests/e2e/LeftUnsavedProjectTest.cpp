// "Leave Without Saving" of "&Close" when the project's file cannot be written and cannot be
// read back either (removed, cut short, damaged, its version folder moved away): what the
// technician chose to leave is never written afterwards, and the project closed is closed, so
// E&xit asks nothing more about it and says nothing failed.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "tests/FolderBlocks.h"

#include "core/ADXFiles.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QFile>

namespace zel::test {
namespace {

enum class TProjectFile { Removed, CutShort, Damaged, FolderMoved };

struct TLeftCase {
    const char* Name;
    TProjectFile File;
};
void PrintTo(const TLeftCase& c, std::ostream* os) { *os << c.Name; }

class LeftUnsavedProject : public InspectorFixture, public ::testing::WithParamInterface<TLeftCase> {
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
    std::optional<TReadOnlyFolder> Block;
};

TEST_P(LeftUnsavedProject, IsNeverWrittenAndExitAsksNothingMore)
{
    const TLeftCase& c = GetParam();
    StartWithPlant();
    Open(Tree().ProjectNode());
    Window->Model().Project()->SetCity(QStringLiteral("Gent"));
    const QString version = VersionFolder();
    const QString file = version + QStringLiteral("Project.XML");
    // Where the version's files are once the test has done to them what the case says.
    QString folderLeft = version;
    switch (c.File) {
    case TProjectFile::Removed: ASSERT_TRUE(QFile::remove(file)); break;
    case TProjectFile::CutShort:
    case TProjectFile::Damaged: {
        const QByteArray whole = FileBytes(file);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.File == TProjectFile::CutShort ? whole.left(whole.size() / 2) : QByteArray("<Project><<<"));
        out.close();
        Block.emplace(version);
        if (!Block->IsValid())
            GTEST_SKIP() << "no read-only mount here";
        break;
    }
    case TProjectFile::FolderMoved:
        folderLeft = QDir::cleanPath(version) + QStringLiteral(".moved/");
        ASSERT_TRUE(QDir().rename(version, folderLeft));
        break;
    }
    const auto before = FilesBelow(folderLeft);
    Dialogs.SaveFailureReply = [](const QString&) { return TSaveFailureChoice::LeaveWithoutSaving; };
    // A file cut short or damaged behind the program is a change on disk, asked about first:
    // writing over it leads to the save that fails.
    Dialogs.ChangedOnDiskReply = [](const QString&) { return TSaveFailureChoice::WriteOver; };
    const qsizetype asked = c.File == TProjectFile::CutShort || c.File == TProjectFile::Damaged ? 2 : 1;
    Dialogs.Shown.clear();
    Dialogs.Asked.clear();

    Window->MenuAction(QStringLiteral("&Close"))->trigger();
    ASSERT_EQ(Dialogs.Asked.size(), asked) << Dialogs.Asked.join(u'|').toStdString();
    EXPECT_FALSE(Window->ProjectOpen());
    Block.reset();

    Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));
    EXPECT_EQ(Dialogs.Asked.size(), asked) << "nothing more is asked" << Dialogs.Asked.join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Shown, QStringList());
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_TRUE(FilesBelow(folderLeft) == before) << "what was left is not written";
    if (c.File == TProjectFile::FolderMoved) {
        EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is written where the version was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftUnsavedProject,
    ::testing::Values(TLeftCase{"Removed", TProjectFile::Removed}, TLeftCase{"Cut short", TProjectFile::CutShort},
                      TLeftCase{"Damaged", TProjectFile::Damaged}, TLeftCase{"Folder moved", TProjectFile::FolderMoved}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
