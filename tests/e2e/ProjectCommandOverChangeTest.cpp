// The tree's commands that change the project and save it at once (Delete, Add Region, Add Site,
// Add Panel) and a panel's rename in the inspector, while the project's file was changed on disk
// behind the program (its City set by hand). A Delete or a rename is refused and says why; nothing
// is written afterwards and the project in memory is as it was, so E&xit asks nothing. An Add asks
// first in the box of files changed on disk: Cancel (also after a Save As given up) leaves the
// project in memory and on disk as it was and no file of a panel not added; Keep the File on Disk
// reads the project again and adds nothing, and the Add run again keeps the other change; Write
// Over It adds, written over the other change.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"

#include "core/ADXFiles.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

namespace zel::test {
namespace {

class ProjectCommandFixture : public InspectorFixture {
protected:
    static QString Version()
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }
    static QString ProjectFile() { return Version() + QStringLiteral("Project.XML"); }

    // Another program's save of the project: its City is "Gent".
    static void CityByHand()
    {
        QString changed = QString::fromLatin1(FileBytes(ProjectFile()));
        // The project's own City comes first: the regions and sites follow inside its element.
        static const QRegularExpression city(QStringLiteral("City=\"[^\"]*\""));
        const QRegularExpressionMatch found = city.match(changed);
        ASSERT_TRUE(found.hasMatch());
        changed.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("City=\"Gent\""));
        QFile out(ProjectFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed.toLatin1());
    }

    QTreeWidgetItem* Named(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.first() : nullptr;
    }
    QStringList NodeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItem* node : Tree().findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (TProjectTree::NodeCode(node) <= 11)
                texts << node->text(0);
        return texts;
    }

    // The node clicked, then an item of its pop-up menu (or of the pop-up's "Add Panel" menu).
    void Popup(QTreeWidgetItem* node, const char* item, const char* model = nullptr)
    {
        ASSERT_NE(node, nullptr);
        Open(node);
        Window->SetPopupMenus(node);
        QAction* action = Window->PopupAction(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isVisible() && action->isEnabled()) << item;
        if (model) {
            QAction* chosen = nullptr;
            for (QAction* entry : action->menu()->actions())
                if (entry->text().remove(u'&') == QLatin1String(model))
                    chosen = entry;
            ASSERT_NE(chosen, nullptr) << model;
            action = chosen;
        }
        action->trigger();
        Settle();
    }
};

// ---- Refused: Delete and the rename ----

enum class TRefused { PanelDelete, SiteDelete, RegionDelete, PanelRename };
struct TRefusedCase {
    const char* Name;
    TRefused Command;
};
void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }

class RefusedOverChange : public ProjectCommandFixture, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(RefusedOverChange, WritesNothingAfterwardsAndKeepsTheProjectAsItWas)
{
    const TRefusedCase& c = GetParam();
    StartWithPlant();
    QString node = QStringLiteral("PANEL2");
    if (c.Command == TRefused::SiteDelete || c.Command == TRefused::RegionDelete) {
        const QStringList before = NodeTexts();
        ASSERT_NO_FATAL_FAILURE(Popup(Tree().ProjectNode(), c.Command == TRefused::SiteDelete ? "Add &Site" : "Add &Region"));
        QStringList added = NodeTexts();
        for (const QString& text : before)
            added.removeOne(text);
        ASSERT_EQ(added.size(), 1) << added.join(u',').toStdString();
        node = added.first();
    }
    if (c.Command == TRefused::PanelRename)
        Open(Node(node, 4));
    ASSERT_NO_FATAL_FAILURE(CityByHand());
    const auto files = FilesBelow(Version());
    const QStringList nodes = NodeTexts();
    Dialogs.Reply = [](const QString&) { return true; };
    Dialogs.Said.clear();
    Dialogs.Shown.clear();

    if (c.Command == TRefused::PanelRename) {
        auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        Type(QStringLiteral("NORTH\r"));
    } else {
        ASSERT_NO_FATAL_FAILURE(Popup(Named(node), "&Delete"));
    }
    Settle();

    ASSERT_FALSE(Dialogs.Shown.isEmpty()) << "the refusal is told" << Trace();
    EXPECT_TRUE(Dialogs.Shown.last().contains(QDir::toNativeSeparators(ProjectFile()))) << "naming the file" << Trace();
    EXPECT_TRUE(FilesBelow(Version()) == files) << "nothing written after the refusal";
    EXPECT_EQ(NodeTexts(), nodes);
    EXPECT_TRUE(Dialogs.ChangedOnDisk.isEmpty()) << Trace();

    Dialogs.Said.clear();
    ASSERT_TRUE(Exit());
    EXPECT_TRUE(Dialogs.ChangedOnDisk.isEmpty()) << "nothing was typed: nothing is asked" << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_EQ(FileBytes(ProjectFile()), files.at(QStringLiteral("Project.XML"))) << "the other change stays";
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedOverChange,
                         ::testing::Values(TRefusedCase{"Panel Delete", TRefused::PanelDelete},
                                           TRefusedCase{"Site Delete", TRefused::SiteDelete},
                                           TRefusedCase{"Region Delete", TRefused::RegionDelete},
                                           TRefusedCase{"Panel Rename", TRefused::PanelRename}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// ---- Asked: the Add items ----

enum class TAdd { Panel, Region, Site };
struct TAddCase {
    const char* Name;
    TAdd Command;
    TSaveFailureChoice Answer;
};
void PrintTo(const TAddCase& c, std::ostream* os) { *os << c.Name; }

class AddOverChange : public ProjectCommandFixture, public ::testing::WithParamInterface<TAddCase> {
protected:
    void Add(TAdd command)
    {
        switch (command) {
        case TAdd::Panel: Popup(Tree().ProjectNode(), "Add &Panel", "TorB"); break;
        case TAdd::Region: Popup(Tree().ProjectNode(), "Add &Region"); break;
        case TAdd::Site: Popup(Tree().ProjectNode(), "Add &Site"); break;
        }
    }
    QStringList Added(const QStringList& before) const
    {
        QStringList added = NodeTexts();
        for (const QString& text : before)
            added.removeOne(text);
        return added;
    }
};

TEST_P(AddOverChange, AsksFirstAndDoesOnlyWhatTheAnswerSays)
{
    const TAddCase& c = GetParam();
    StartWithPlant();
    Open(Tree().ProjectNode());
    TPropProject& project = *Window->Model().Project();
    const QString city = project.GetProjectInfo(QStringLiteral("City"));
    ASSERT_NE(city, QStringLiteral("Gent"));
    ASSERT_NO_FATAL_FAILURE(CityByHand());
    const auto files = FilesBelow(Version());
    const QStringList nodes = NodeTexts();
    int saveAsRuns = 0;
    AnswerChangedOnDisk(c.Answer, &saveAsRuns);
    Dialogs.Said.clear();

    ASSERT_NO_FATAL_FAILURE(Add(c.Command));

    const qsizetype boxes = c.Answer == TSaveFailureChoice::SaveAs ? 2 : 1;
    ASSERT_EQ(Dialogs.ChangedOnDisk.size(), boxes) << "the technician is asked" << Trace();
    EXPECT_TRUE(Dialogs.ChangedOnDisk.first().contains(QDir::toNativeSeparators(ProjectFile()))) << Trace();
    EXPECT_EQ(Dialogs.Said.size(), boxes) << "nothing else is said" << Trace();
    const QStringList added = Added(nodes);
    if (c.Answer == TSaveFailureChoice::WriteOver) {
        ASSERT_EQ(added.size(), 1) << "the command goes through" << Trace();
        const QByteArray written = FileBytes(ProjectFile());
        EXPECT_TRUE(written.contains(added.first().toLatin1()));
        EXPECT_FALSE(written.contains("Gent")) << "written over";
        if (c.Command == TAdd::Panel) {
            EXPECT_TRUE(QFileInfo::exists(Version() + added.first() + QStringLiteral(".XML")));
        }
    } else {
        EXPECT_EQ(added, QStringList()) << "nothing is added" << Trace();
        EXPECT_TRUE(FilesBelow(Version()) == files) << "the project file as on disk; no file of a panel not added";
        EXPECT_EQ(project.GetProjectInfo(QStringLiteral("City")),
                  c.Answer == TSaveFailureChoice::KeepFileOnDisk ? QStringLiteral("Gent") : city)
            << "kept: the project as on disk; else as it was";
    }
    if (c.Answer == TSaveFailureChoice::KeepFileOnDisk) {
        // The project is as its file holds it: the command run again asks nothing and keeps the
        // other change.
        ASSERT_NO_FATAL_FAILURE(Add(c.Command));
        EXPECT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
        ASSERT_EQ(Added(nodes).size(), 1) << Trace();
        const QByteArray written = FileBytes(ProjectFile());
        EXPECT_TRUE(written.contains("Gent"));
        EXPECT_TRUE(written.contains(Added(nodes).first().toLatin1()));
    }

    const QByteArray left = FileBytes(ProjectFile());
    const qsizetype asked = Dialogs.ChangedOnDisk.size();
    ASSERT_TRUE(Exit());
    EXPECT_EQ(Dialogs.ChangedOnDisk.size(), asked) << "nothing more is asked" << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_EQ(FileBytes(ProjectFile()), left);
}

constexpr auto kCancel = TSaveFailureChoice::Cancel;
constexpr auto kKeep = TSaveFailureChoice::KeepFileOnDisk;
constexpr auto kOver = TSaveFailureChoice::WriteOver;

INSTANTIATE_TEST_SUITE_P(
    Answers, AddOverChange,
    ::testing::Values(TAddCase{"Panel Cancel", TAdd::Panel, kCancel}, TAddCase{"Panel Keep", TAdd::Panel, kKeep},
                      TAddCase{"Panel WriteOver", TAdd::Panel, kOver},
                      TAddCase{"Panel SaveAs given up", TAdd::Panel, TSaveFailureChoice::SaveAs},
                      TAddCase{"Region Cancel", TAdd::Region, kCancel}, TAddCase{"Region WriteOver", TAdd::Region, kOver},
                      TAddCase{"Site Cancel", TAdd::Site, kCancel}, TAddCase{"Site Keep", TAdd::Site, kKeep}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A project file that cannot be written at all (removed behind the program): the panel is not
// added, and the technician is told why, with the file; no file of it stays.
TEST_F(ProjectCommandFixture, AnAddThatCannotBeSavedIsToldAndLeavesNoFile)
{
    StartWithPlant();
    Open(Tree().ProjectNode());
    ASSERT_TRUE(QFile::remove(ProjectFile()));
    const auto files = FilesBelow(Version());
    const QStringList nodes = NodeTexts();
    Dialogs.Shown.clear();

    ASSERT_NO_FATAL_FAILURE(Popup(Tree().ProjectNode(), "Add &Panel", "TorB"));

    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QDir::toNativeSeparators(ProjectFile()))) << Trace();
    EXPECT_EQ(NodeTexts(), nodes);
    EXPECT_TRUE(FilesBelow(Version()) == files) << "no file of the panel not added";
}

} // namespace
} // namespace zel::test
