// A panel renamed in the inspector while its project cannot be saved (its file locked by another
// tool, or removed): the rename is told and undone whole, so the panel's files and the project's
// entry for it keep naming it alike, also after the project is left without saving.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "tests/FolderBlocks.h"

#include "core/ADXFiles.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace zel::test {
namespace {

struct TRenameCase {
    const char* Name;
    bool Removed; // the project's file removed, else made immutable
};
void PrintTo(const TRenameCase& c, std::ostream* os) { *os << c.Name; }

class RenameWithoutProjectSave : public InspectorFixture, public ::testing::WithParamInterface<TRenameCase> {
protected:
    void TearDown() override
    {
        Locked.reset();
        InspectorFixture::TearDown();
    }
    std::optional<TImmutableFile> Locked;
};

TEST_P(RenameWithoutProjectSave, IsToldAndUndoneWhole)
{
    const TRenameCase& c = GetParam();
    StartWithPlant();
    const QString version =
        TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    const QString projectFile = version + QStringLiteral("Project.XML");
    Open(Node(QStringLiteral("PANEL2"), 4));
    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
    ASSERT_NE(editor, nullptr);
    if (c.Removed) {
        ASSERT_TRUE(QFile::remove(projectFile));
    } else {
        Locked.emplace(projectFile);
        if (!Locked->IsValid())
            GTEST_SKIP() << "no immutable files here";
    }
    Dialogs.Shown.clear();
    Dialogs.Asked.clear();

    Press(Qt::Key_End);
    while (!editor->text().isEmpty())
        Press(Qt::Key_Backspace);
    Type(QStringLiteral("NORTH\r"));
    Settle();

    ASSERT_FALSE(Dialogs.Shown.isEmpty()) << "the rename is told";
    EXPECT_TRUE(Dialogs.Shown.last().startsWith(
        QStringLiteral("The panel keeps the name PANEL2: the project could not be saved.\n")))
        << Dialogs.Shown.last().toStdString();
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL2"));
    EXPECT_NE(Node(QStringLiteral("PANEL2"), 4), nullptr) << "the tree keeps the name";
    EXPECT_TRUE(QFileInfo::exists(version + QStringLiteral("PANEL2.XML")));
    EXPECT_TRUE(QDir(version).entryList({QStringLiteral("NORTH.*")}, QDir::Files).isEmpty());
    TPropProject& project = *Window->Model().Project();
    QStringList entries;
    for (int r = 0; r < project.NumRegion(); ++r)
        for (int s = 0; s < project.NumSite(r); ++s)
            for (int n = 0; n < project.NumPanel(r, s); ++n)
                entries << project.GetPanelInfo(r, s, n, QStringLiteral("ItemName"));
    EXPECT_EQ(entries, (QStringList{QStringLiteral("PANEL1"), QStringLiteral("PANEL2")}));

    // The project left without saving: its file names the panel as its files do.
    Locked.reset();
    Dialogs.SaveFailureReply = [](const QString&) { return TSaveFailureChoice::LeaveWithoutSaving; };
    Window->MenuAction(QStringLiteral("&Close"))->trigger();
    if (!c.Removed) {
        const QByteArray saved = FileBytes(projectFile);
        EXPECT_TRUE(saved.contains("\"PANEL2\"")) << saved.constData();
        EXPECT_FALSE(saved.contains("NORTH"));
    }
    EXPECT_TRUE(QFileInfo::exists(version + QStringLiteral("PANEL2.XML")));
    EXPECT_TRUE(QDir(version).entryList({QStringLiteral("NORTH.*")}, QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, RenameWithoutProjectSave,
                         ::testing::Values(TRenameCase{"Locked", false}, TRenameCase{"Removed", true}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
